/*
 * Holds the pieces the page writers share. Template files are looked up in the user's folder first
 * and the shipped one second, and each is cached as lines. Placeholders in those lines are
 * replaced in a single pass, with values built for an entry and for the blog, and every plain
 * value is escaped as HTML. Files are written into the new site folder. Values go through
 * resolvedOnce before they are escaped, so text a placeholder brings into a plain value is escaped
 * with it. PageFolder opens the folder on its first write and falls back to staged writes by full
 * path when that open fails.
 */
#include "blog/blogpublisherpages.h"

#include "blog/blogentries.h"
#include "blog/bloginformation.h"
#include "platform/fileerrors.h"
#include "platform/markupescape.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace tidewell::blog {

using platform::Result;
using platform::Status;

namespace {

// A template larger than this is not a page template; reading stops there.
constexpr qint64 kTemplateLimit = 16 * 1024 * 1024;
// The number of characters shortened keeps; a text of up to 44 characters is returned whole.
constexpr qsizetype kShownLength = 44;
// The length of an entry's short text, before escaping, from which shortText adds the read-more
// link.
constexpr qsizetype kReadMoreFrom = 200;

const QLatin1String kLinkDescription("{$BLOG_LINK_DESC}");
const QLatin1String kAuthor("{$BLOG_AUTHOR}");
const QLatin1String kDate("{$BLOG_DATE}");
const QLatin1String kLink("{$BLOG_LINK}");
const QLatin1String kTitle("{$BLOG_TITLE}");
const QLatin1String kText("{$BLOG_TEXT}");

// The text of a template file: UTF-8, or Windows-1252 for a file saved by an older editor.
QString decodeTemplate(const QByteArray &bytes) {
    // Bytes that are valid UTF-8 as a whole are read as UTF-8, so a pure ASCII file reads the same
    // either way; anything else is decoded as Windows-1252.
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    return platform::isValidUtf8(view) ? QString::fromUtf8(bytes) : platform::decodeWindows1252(view);
}

} // namespace

TemplateFiles::TemplateFiles(QString userFolder, QString shippedFolder)
    : m_userFolder(std::move(userFolder)), m_shippedFolder(std::move(shippedFolder)) {}

QStringList TemplateFiles::folders() const {
    // An empty user folder is left out, so only the shipped folder is listed.
    return m_userFolder.isEmpty() ? QStringList{m_shippedFolder} : QStringList{m_userFolder, m_shippedFolder};
}

QString TemplateFiles::pathOf(const QString &name) const {
    if (!m_userFolder.isEmpty()) {
        const QString own = m_userFolder + QLatin1Char('/') + name;
        // Only a name the user's folder does not hold at all falls back: a file there that cannot be
        // read is the user's to mend, not to be replaced without a word.
        if (QFileInfo::exists(own) || QFileInfo(own).isSymLink()) {
            return own;
        }
    }
    return m_shippedFolder + QLatin1Char('/') + name;
}

Result<QStringList> TemplateFiles::lines(const QString &name) {
    // A later call returns the cached lines even if the file changed on disk. A failure is never
    // cached, so the next call tries the file again.
    if (const auto found = m_loaded.constFind(name); found != m_loaded.constEnd()) {
        return *found;
    }
    const QString path = pathOf(name);
    QFile file(path);
    // A directory or other non-regular file at the path fails the same way as a missing one.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return Result<QStringList>::failure(tr("Cannot open file %1").arg(path));
    }
    const QByteArray bytes = platform::readAtMost(file, kTemplateLimit);
    // At most 16 MiB is read; a read error after opening is reported with the same message as a
    // failed open.
    if (file.error() != QFileDevice::NoError) {
        return Result<QStringList>::failure(tr("Cannot open file %1").arg(path));
    }
    QStringList result;
    // An empty file gives an empty list, not a list holding one empty line.
    if (!bytes.isEmpty()) {
        result = decodeTemplate(bytes).split(QLatin1Char('\n'));
        // A last line end does not start another line.
        if (bytes.endsWith('\n')) {
            result.removeLast();
        }
        for (QString &line : result) {
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
        }
    }
    m_loaded.insert(name, result);
    return result;
}

Result<QByteArray> TemplateFiles::text(const QString &name) {
    const Result<QStringList> read = lines(name);
    if (!read) {
        return read;
    }
    // The lines are joined by LF with no final line end, so "a" and "b" give "a\nb".
    return read->join(QLatin1Char('\n')).toUtf8();
}

namespace placeholders {

namespace {

QString escaped(const QString &text) {
    // Escaped as for an attribute, which reads the same in element text: a template may put any value
    // into either.
    return escapedMarkup(text, platform::MarkupEscape::Attribute);
}

const QString &valueOf(const Values &values, QLatin1String placeholder) {
    // The static empty string keeps the returned reference valid when no placeholder matches.
    static const QString none;
    for (const auto &[name, value] : values) {
        if (name == placeholder) {
            return value;
        }
    }
    return none;
}

// What the link of an entry is shown as: its description, else its address. The editor's old default
// description was stored as if typed; it is no description.
QString linkDescription(const BlogEntry &entry) {
    const QString description = entry.linkdes.trimmed();
    // The comparison uses the trimmed text, but a real description is returned untrimmed.
    if (description.isEmpty() || description == QLatin1String("Enter link description here")) {
        return entry.link;
    }
    return entry.linkdes;
}

} // namespace

void substitute(QString &out, QStringView line, const Values &values) {
    // The scan jumps from one "{$" to the next. At each, the first pair in values whose
    // placeholder starts the rest of the line wins, so the order of values matters. An unmatched
    // "{$" is copied and the scan resumes two characters on. For example, "by {$BLOG_AUTHOR}!"
    // with author "Ann" gives "by Ann!".
    qsizetype from = 0;
    while (from < line.size()) {
        const qsizetype at = line.indexOf(QLatin1String("{$"), from);
        if (at < 0) {
            break;
        }
        out += line.mid(from, at - from);
        const QStringView rest = line.mid(at);
        const auto match = std::find_if(values.cbegin(), values.cend(),
                                        [&rest](const auto &value) { return rest.startsWith(value.first); });
        if (match == values.cend()) {
            out += QLatin1String("{$");
            from = at + 2;
            continue;
        }
        out += match->second;
        // The scan continues after the placeholder, so the value just appended is never scanned
        // again.
        from = at + match->first.size();
    }
    out += line.mid(from);
}

Values resolvedOnce(const Values &plain) {
    Values resolved;
    resolved.reserve(plain.size());
    for (const auto &[placeholder, value] : plain) {
        // The usual value holds no placeholder: shared as it is, not copied.
        if (!value.contains(QLatin1String("{$"))) {
            resolved.append({placeholder, value});
            continue;
        }
        QString text;
        // Each value is substituted against the original plain list, not against values already
        // resolved. A title "x {$BLOG_AUTHOR}" with author "{$BLOG_DATE}" becomes "x
        // {$BLOG_DATE}", and that text is never replaced again.
        substitute(text, value, plain);
        resolved.append({placeholder, text});
    }
    return resolved;
}

QString shortened(const QString &text, const QString &suffix) {
    if (text.size() <= kShownLength) {
        return text;
    }
    // Never cut a character outside the basic plane in two.
    const qsizetype cut = text.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength;
    return text.left(cut) + suffix;
}

QString titleLink(const QString &page, const QString &title) {
    // The title is shortened before it is escaped, so an entity is never cut; the title attribute
    // keeps the whole escaped title.
    return QLatin1String("<a href=\"") + escaped(page) + QLatin1String(".htm\" title=\"") + escaped(title) +
           QLatin1String("\">") + escaped(shortened(title, QStringLiteral(" >>"))) + QLatin1String("</a>");
}

QString shortText(const BlogEntry &entry, const QString &page) {
    QString text = escaped(entry.shortblogtext);
    // The threshold counts characters of the raw short text, not of its escaped form.
    if (entry.shortblogtext.size() >= kReadMoreFrom) {
        text += QLatin1String(" <a href=\"") + escaped(page) +
                QLatin1String(".htm\" title=\"Read more here..\">&gt;&gt;</a>");
    }
    return text;
}

Values entryValues(const BlogEntry &entry, const QString &page, const QString &text, bool dateWithTime) {
    // Placeholders inside these plain values are resolved first, against each other only;
    // "{$BLOG_TEXT}" takes no part.
    const Values plain = resolvedOnce({
        {kLinkDescription, linkDescription(entry)},
        {kAuthor, entry.row.author},
        {kDate, dateWithTime ? entry.row.date + QLatin1String(" - ") + entry.row.time : entry.row.date},
        {kLink, entry.link},
        {kTitle, entry.row.title},
    });
    // Escaping follows resolution. The link description is cut to 44 characters plus ".." before
    // it is escaped, and the title becomes a link through titleLink. text is taken as markup and
    // is not escaped.
    return {
        {kLinkDescription, escaped(shortened(valueOf(plain, kLinkDescription), QStringLiteral("..")))},
        {kAuthor, escaped(valueOf(plain, kAuthor))},
        {kDate, escaped(valueOf(plain, kDate))},
        {kLink, escaped(valueOf(plain, kLink))},
        {kTitle, titleLink(page, valueOf(plain, kTitle))},
        {kText, text},
    };
}

void setText(Values &values, const QString &text) {
    // The first "{$BLOG_TEXT}" pair takes the new text; with none present, one is appended.
    for (auto &[placeholder, value] : values) {
        if (placeholder == kText) {
            value = text;
            return;
        }
    }
    values.append({kText, text});
}

Values blogValues(const BlogInformation &information, const QString &lastUpdate) {
    // "{$BLOG_ARCHIVES}" always stands for an empty string here.
    Values values = resolvedOnce({
        {QStringLiteral("{$BLOG_NAME}"), information.name},
        {QStringLiteral("{$BLOG_OWNER}"), information.owner},
        {QStringLiteral("{$BLOG_MAIL}"), information.email},
        {QStringLiteral("{$BLOG_ARCHIVES}"), QString()},
        {QStringLiteral("{$BLOG_LASTUPDATE}"), lastUpdate},
    });
    for (auto &value : values) {
        // Every value is escaped after resolution, including text that resolution brought in.
        value.second = escaped(value.second);
    }
    return values;
}

QString entryLines(const QStringList &lines, const BlogEntry &entry, const Values &values) {
    // A link made only of whitespace counts as no link. A line with "{$BLOG_LINK_DESC}" but no
    // "{$BLOG_LINK}" is still kept, because the shorter placeholder with its closing brace is not
    // contained in the longer one.
    const bool noLink = entry.link.trimmed().isEmpty();
    QString out;
    for (const QString &line : lines) {
        if (noLink && line.contains(kLink)) {
            continue;
        }
        substitute(out, line, values);
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace placeholders

QString escapedMarkup(const QString &text, platform::MarkupEscape mode) {
    const bool attribute = mode == platform::MarkupEscape::Attribute;
    const auto special = [](char16_t c) { return c < 0x20 || c == '&' || c == '<' || c == '>' || c == '"'; };
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // The first scan looks for a special character; when none is found, the text itself is
    // returned.
    while (i < size && !special(chars[i].unicode())) {
        ++i;
    }
    if (i == size) {
        return text;
    }
    QString out;
    out.reserve(size + 16);
    // The prefix scanned above needs no escaping and is copied in one piece.
    out.append(chars, i);
    for (; i < size; ++i) {
        // What needs no escaping goes over in runs, not character by character.
        qsizetype plain = i;
        while (plain < size && !special(chars[plain].unicode())) {
            ++plain;
        }
        if (plain > i) {
            out.append(chars + i, plain - i);
            i = plain;
            if (i == size) {
                break;
            }
        }
        // Here chars[i] is special. After the switch, the loop's ++i steps past it.
        const char16_t c = chars[i].unicode();
        switch (c) {
        case '&':
            out.append(QLatin1String("&amp;"));
            break;
        case '<':
            out.append(QLatin1String("&lt;"));
            break;
        case '>':
            out.append(QLatin1String("&gt;"));
            break;
        case '"':
            out.append(attribute ? QLatin1String("&quot;") : QLatin1String("\""));
            break;
        case '\t':
            // Attribute mode turns tab, LF and CR into numeric references. Element mode keeps tab
            // and the quote as they are.
            out.append(attribute ? QLatin1String("&#9;") : QLatin1String("\t"));
            break;
        case '\n':
            out.append(attribute ? QLatin1String("&#10;") : QLatin1String("\r\n"));
            break;
        case '\r':
            if (attribute) {
                out.append(QLatin1String("&#13;"));
            } else {
                out.append(QLatin1String("\r\n"));
                // In element mode, a CR LF pair gives one CR LF, not two.
                if (i + 1 < size && chars[i + 1] == QLatin1Char('\n')) {
                    ++i;
                }
            }
            break;
        default:
            break; // a control character: left out
        }
    }
    return out;
}

void appendLine(QString &out, const QString &line) {
    out += line;
    out += QLatin1String("\r\n");
}

Status writeTextFile(const QString &path, const QString &text) {
    return writeTextFile(path, text.toUtf8());
}

Status writeTextFile(const QString &path, const QByteArray &bytes) {
    // A run writes thousands of small pages into a folder of its own that is swapped in whole when the
    // run is complete, so a page needs no temporary file of its own.
    return platform::SafeFile::writeStaged(path, bytes);
}

PageFolder::~PageFolder() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

Status PageFolder::write(const QString &name, QByteArrayView bytes) {
    // -2 means the folder has not been opened yet. A failed open leaves -1, so the open is tried
    // only once per PageFolder.
    if (m_fd == -2) {
        m_fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    const QString path = m_folder + QLatin1Char('/') + name;
    if (m_fd < 0) {
        return platform::SafeFile::writeStaged(path, bytes);
    }
    const auto failed = [&path](int error) {
        return Status::failure(
            platform::FileErrors::cannotCreate(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    const int fd =
        ::openat(m_fd, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failed(errno);
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        // A write interrupted by a signal before writing anything is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns zero is reported as ENOSPC, so the loop cannot spin forever.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failed(error);
        }
        written += n;
    }
    // An error reported by close fails the write too, since data may not have reached the file.
    if (::close(fd) != 0) {
        return failed(errno);
    }
    return {};
}

} // namespace tidewell::blog
