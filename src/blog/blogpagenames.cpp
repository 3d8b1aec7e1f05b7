/*
 * Gives each entry of a publishing run a page name. The name is the guid when it is a usable file
 * name and no other page has it yet, compared in lower case; otherwise it is a numbered variant,
 * and a note records the change. The constructor reserves the fixed page names and the month names
 * before any entry asks. Each name given is reserved in turn and remembered per table and id, so
 * asking again for the same entry returns the same name.
 */
#include "blog/blogpagenames.h"

#include "channel/rss_global.h"

namespace tidewell::blog {

namespace {

// Longer names are refused by common file systems (255 bytes) once ".htm" and a suffix are added.
constexpr qsizetype kLongestGuid = 200;

} // namespace

BlogPageNames::BlogPageNames() {
    for (const char *page : {"index", "blogentries", "months", "news"}) {
        m_taken.insert(QLatin1String(page));
    }
    const QStringList &months = channel::monthNames();
    // Index 0 of monthNames is skipped; every later name is reserved in lower case, the same form
    // isTaken compares against.
    for (qsizetype i = 1; i < months.size(); ++i) {
        m_taken.insert(months.at(i).toLower());
    }
}

bool BlogPageNames::isUsable(const QString &guid) {
    if (guid.isEmpty() || guid.size() > kLongestGuid || guid.startsWith(QLatin1Char('.'))) {
        return false;
    }
    // Path separators of either platform, the C0 controls and DEL make a guid unusable; any other
    // character, non-ASCII included, is accepted.
    return std::none_of(guid.cbegin(), guid.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

bool BlogPageNames::isTaken(const QString &name) const {
    return m_taken.contains(name.toLower());
}

QString BlogPageNames::nameFor(EntryTable table, const BlogEntry &entry) {
    QHash<qint64, QString> &given = m_given[table == EntryTable::Active ? 0 : 1];
    if (const auto found = given.constFind(entry.row.id); found != given.constEnd()) {
        return *found;
    }
    QString name = entry.guid;
    QString lowered = name.toLower();
    if (!isUsable(name) || m_taken.contains(lowered)) {
        // The base is the guid itself when only a clash stops it, else a prefix for the table and
        // the id. For example, guid "index" becomes "index-2", and an unusable guid of active row
        // 17 becomes "entry-17", or "entry-17-2" if that is taken.
        const QString base =
            isUsable(entry.guid)
                ? entry.guid
                : (table == EntryTable::Active ? QStringLiteral("entry-") : QStringLiteral("archived-")) +
                      QString::number(entry.row.id);
        name = base;
        for (int n = 2; isTaken(name); ++n) {
            name = base + QLatin1Char('-') + QString::number(n);
        }
        m_notes.append(tr("The entry \"%1\" of %2 is published as %3.htm: its guid \"%4\" would overwrite "
                          "another page or is no file name.")
                           .arg(entry.row.title, entry.row.date, name, entry.guid));
        lowered = name.toLower();
    }
    // Reserving the chosen name here makes a later entry with the same guid get a suffix.
    m_taken.insert(lowered);
    given.insert(entry.row.id, name);
    return name;
}

} // namespace tidewell::blog
