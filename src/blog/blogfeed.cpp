/*
 * Writes the RSS 2.0 feed "news.xml" in the output folder through a SafeFile, in three calls that
 * must come in order. begin opens the file and writes the channel header, add writes one item per
 * entry, and commit writes the closing lines and then commits the file. Every element value goes
 * through markup escaping as text. entryMoment turns an entry's stored date and time into a local
 * QDateTime, which add writes in UTC. addressProblem and remotePath check and shape the blog
 * address that every item link starts from.
 */
#include "blog/blogfeed.h"

#include "blog/blogentries.h"
#include "blog/blogpublisherpages.h"
#include "channel/rss_global.h"
#include "channel/rssdate.h"
#include "platform/clock.h"
#include "platform/markupescape.h"

#include <QDate>
#include <QUrl>

namespace tidewell::blog {

using platform::Result;
using platform::Status;

const QString BlogFeed::kFileName = QStringLiteral("news.xml");
const QString BlogFeed::kHomePage = QStringLiteral("https://tidewell.invalid/");

namespace {

QString escaped(const QString &text) {
    return escapedMarkup(text, platform::MarkupEscape::Text);
}

// "HH:mm:ss" as QTime::fromString reads it; the usual stored time is read here without a format parser.
QTime timeOfDay(const QString &text) {
    // The character's code minus that of '0'; it is only called on positions isDigit has already
    // accepted.
    const auto digit = [&text](qsizetype i) { return text.at(i).unicode() - '0'; };
    const auto isDigit = [&text](qsizetype i) {
        return text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    };
    // Fast path for exactly eight characters with colons at positions 2 and 5 and digits
    // elsewhere: "09:05:30" gives hour 9, minute 5, second 30.
    if (text.size() == 8 && text.at(2) == QLatin1Char(':') && text.at(5) == QLatin1Char(':') && isDigit(0) &&
        isDigit(1) && isDigit(3) && isDigit(4) && isDigit(6) && isDigit(7)) {
        const int hour = digit(0) * 10 + digit(1);
        const int minute = digit(3) * 10 + digit(4);
        const int second = digit(6) * 10 + digit(7);
        // Out-of-range fields such as "25:00:00" skip the fast path; they and any other text go to
        // QTime::fromString with the same format, and an invalid result there makes entryMoment
        // take midnight.
        if (hour < 24 && minute < 60 && second < 60) {
            return QTime(hour, minute, second);
        }
    }
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}

// One element line: indent, <name>, the escaped value, </name>.
void appendElement(QString &out, QLatin1String indent, QLatin1String name, const QString &value,
                   QLatin1String attributes = QLatin1String()) {
    out += indent;
    // Attributes follow the name directly, so they must begin with a space, as the guid's "
    // isPermaLink" does.
    out += QLatin1Char('<') + name + attributes + QLatin1Char('>');
    out += escaped(value);
    out += QLatin1String("</") + name + QLatin1String(">\r\n");
}

} // namespace

FeedOptions defaultFeedOptions(const QString &blogName, const QString &site) {
    // The description is fixed text; the path goes through remotePath, so it ends in "/" unless
    // the site setting is empty.
    return {blogName, QStringLiteral("Description of the contents of this channel"), remotePath(site)};
}

QString remotePath(const QString &site) {
    // A site of "host/blog" becomes "host/blog/"; "host/blog/" and an empty site come back
    // unchanged.
    return site.isEmpty() || site.endsWith(QLatin1Char('/')) ? site : site + QLatin1Char('/');
}

QString BlogFeed::addressProblem(const QString &path) {
    // Parsed in strict mode; only an http or https scheme, compared in lower case so "HTTPS"
    // passes, with a non-empty host counts as an address.
    const QUrl url(path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty()) {
        return {};
    }
    return tr("No feed written: the remote path to the blog \"%1\" is not a web address beginning with "
              "http:// or https://, so its links would lead nowhere. The pages are published.")
        .arg(path);
}

Result<QDateTime> BlogFeed::entryMoment(const BlogEntry &entry) {
    // The stored date must be in ISO form ("yyyy-MM-dd"); anything else fails with the date and
    // the entry's title, and add then writes no item.
    const QDate day = QDate::fromString(entry.row.date, Qt::ISODate);
    if (!day.isValid()) {
        return Result<QDateTime>::failure(
            tr("'%1' is not a valid date (entry \"%2\")").arg(entry.row.date, entry.row.title));
    }
    // A time that does not read (an old or hand-made record) counts as the start of the day.
    const QTime time = timeOfDay(entry.row.time);
    return QDateTime(day, time.isValid() ? time : QTime(0, 0), Qt::LocalTime);
}

BlogFeed::BlogFeed(const QString &outputFolder, FeedOptions options)
    : m_file(outputFolder + QLatin1Char('/') + kFileName), m_options(std::move(options)) {}

Status BlogFeed::write(const QString &text) {
    return m_file.write(text.toUtf8());
}

Status BlogFeed::begin() {
    TW_TRY(m_file.open());
    // One timestamp serves both lastBuildDate and pubDate, so the two channel dates always match.
    const QString now = channel::rssDate(platform::Clock::now());
    QString out;
    appendLine(out, QStringLiteral("<?xml version=\"1.0\"?>"));
    appendLine(out, QStringLiteral(" <rss version=\"2.0\">"));
    appendLine(out, QStringLiteral("  <channel>"));
    const QLatin1String channelIndent("  ");
    appendElement(out, channelIndent, QLatin1String("generator"),
                  channel::kVersionText + QLatin1String(", ") + kHomePage);
    appendElement(out, channelIndent, QLatin1String("lastBuildDate"), now);
    appendElement(out, channelIndent, QLatin1String("title"), m_options.title);
    appendElement(out, channelIndent, QLatin1String("link"), m_options.path);
    appendElement(out, channelIndent, QLatin1String("description"), m_options.description);
    appendElement(out, channelIndent, QLatin1String("pubDate"), now);
    return write(out);
}

Status BlogFeed::add(const BlogEntry &entry, const QString &page) {
    const Result<QDateTime> moment = entryMoment(entry);
    if (!moment) {
        return moment;
    }
    // The page name is percent-encoded before ".htm" is added: a page "my entry" under path
    // "host/blog/" links to "host/blog/my%20entry.htm".
    const QString address =
        m_options.path + QString::fromUtf8(QUrl::toPercentEncoding(page)) + QLatin1String(".htm");
    const QLatin1String itemIndent("    ");
    QString out;
    appendLine(out, QStringLiteral("   <item>"));
    appendElement(out, itemIndent, QLatin1String("title"), entry.row.title);
    appendElement(out, itemIndent, QLatin1String("link"), address);
    // The item description is the entry's short text followed by " ...".
    appendElement(out, itemIndent, QLatin1String("description"), entry.shortblogtext + QLatin1String(" ..."));
    appendElement(out, itemIndent, QLatin1String("pubDate"), channel::rssDate(moment->toUTC()));
    // The guid repeats the link address and is marked as a permalink, so it stays stable as long
    // as the page name does.
    appendElement(out, itemIndent, QLatin1String("guid"), address, QLatin1String(" isPermaLink=\"true\""));
    appendLine(out, QStringLiteral("   </item>"));
    return write(out);
}

Status BlogFeed::commit() {
    QString out;
    appendLine(out, QStringLiteral("  </channel>"));
    appendLine(out, QStringLiteral(" </rss>"));
    // The file is committed only after the closing lines are written; a failed write returns
    // before commit.
    if (Status written = write(out); !written) {
        return written;
    }
    return m_file.commit();
}

} // namespace tidewell::blog
