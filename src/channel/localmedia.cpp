#include "channel/localmedia.h"

#include "platform/fileerrors.h"
#include "platform/folders.h"
#include "platform/markupescape.h"
#include "platform/safefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QUrl>
#include <sys/stat.h>

namespace tidewell::channel {

namespace {

constexpr qsizetype kHashDigits = 12;
constexpr qsizetype kMaxNameLength = 100;
constexpr qint64 kCopyChunk = 64 * 1024;

bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One attribute value of a start tag: where it stands in the page (quotes included) and its text as
// written (character references not yet decoded).
struct AttributeSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringView tag;   // lower case
    QStringView name;  // as written
    QStringView value; // without the quotes
};

// True for the attributes that may take a file from the local disk into the page.
bool mayReferToMedia(QStringView tag, QStringView name) {
    const auto is = [](QStringView a, const char *b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is(name, "src")) {
        return tag == u"img" || tag == u"audio" || tag == u"video" || tag == u"source" || tag == u"embed";
    }
    if (is(name, "poster")) {
        return tag == u"video";
    }
    return is(name, "href") && tag == u"a";
}

// A tolerant scanner of start tags in the manner of HTML's tokenizer: comments, declarations, end tags
// and the raw text of script, style, textarea, title and xmp are passed over; a tag or value left open
// runs to the end of the page. Every character is looked at a bounded number of times, so any page,
// however broken, is scanned in linear time. onAttribute returns false to stop.
template <typename OnAttribute> void scanAttributes(const QString &html, OnAttribute onAttribute) {
    const qsizetype n = html.size();
    const QStringView page(html);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= n) {
            return;
        }
        if (page.mid(lt).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        const QChar first = html.at(lt + 1);
        if (first == u'!' || first == u'?' || first == u'/') {
            const qsizetype close = html.indexOf(u'>', lt + 2);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (!isAsciiLetter(first)) {
            i = lt + 1;
            continue;
        }
        qsizetype j = lt + 1;
        while (j < n && !isHtmlSpace(html.at(j)) && html.at(j) != u'/' && html.at(j) != u'>') {
            ++j;
        }
        const QString tag = html.mid(lt + 1, j - lt - 1).toLower();
        bool tagClosed = false;
        while (j < n) {
            while (j < n && (isHtmlSpace(html.at(j)) || html.at(j) == u'/')) {
                ++j;
            }
            if (j >= n) {
                break;
            }
            if (html.at(j) == u'>') {
                ++j;
                tagClosed = true;
                break;
            }
            const qsizetype nameStart = j;
            // A name may begin with '=' (the tokenizer takes it as a letter of the name).
            ++j;
            while (j < n && !isHtmlSpace(html.at(j)) && html.at(j) != u'/' && html.at(j) != u'>' &&
                   html.at(j) != u'=') {
                ++j;
            }
            const QStringView name = page.mid(nameStart, j - nameStart);
            qsizetype k = j;
            while (k < n && isHtmlSpace(html.at(k))) {
                ++k;
            }
            if (k >= n || html.at(k) != u'=') {
                j = k;
                continue;
            }
            ++k;
            while (k < n && isHtmlSpace(html.at(k))) {
                ++k;
            }
            AttributeSpan span;
            span.tag = tag;
            span.name = name;
            span.start = k;
            if (k < n && (html.at(k) == u'"' || html.at(k) == u'\'')) {
                const qsizetype close = html.indexOf(html.at(k), k + 1);
                const qsizetype valueEnd = close < 0 ? n : close;
                span.value = page.mid(k + 1, valueEnd - k - 1);
                span.end = close < 0 ? n : close + 1;
            } else {
                qsizetype e = k;
                while (e < n && !isHtmlSpace(html.at(e)) && html.at(e) != u'>') {
                    ++e;
                }
                span.value = page.mid(k, e - k);
                span.end = e;
            }
            j = span.end;
            if (!span.value.isEmpty() && mayReferToMedia(span.tag, span.name) && !onAttribute(span)) {
                return;
            }
        }
        i = j;
        if (tagClosed &&
            (tag == u"script" || tag == u"style" || tag == u"textarea" || tag == u"title" || tag == u"xmp")) {
            const qsizetype close = html.indexOf(QString(QLatin1String("</") + tag), i, Qt::CaseInsensitive);
            i = close < 0 ? n : close;
        }
    }
}

// The value of an attribute with its character references decoded (the numeric ones and those of the
// markup characters; any other stays as written, as no file path needs it).
QString decodeAttribute(QStringView value) {
    if (!value.contains(u'&')) {
        return value.toString();
    }
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (value.at(i) != u'&') {
            out.append(value.at(i));
            continue;
        }
        const qsizetype semicolon = value.indexOf(u';', i + 1);
        if (semicolon < 0 || semicolon - i > 12) {
            out.append(value.at(i));
            continue;
        }
        const QStringView entity = value.mid(i + 1, semicolon - i - 1);
        char32_t code = 0;
        bool ok = false;
        if (entity.startsWith(u'#')) {
            const bool hex = entity.size() > 1 && (entity.at(1) == u'x' || entity.at(1) == u'X');
            code = entity.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            ok = ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        } else {
            static const struct {
                const char *name;
                char32_t code;
            } named[] = {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}};
            for (const auto &e : named) {
                if (entity == QLatin1String(e.name)) {
                    code = e.code;
                    ok = true;
                }
            }
        }
        if (!ok) {
            out.append(value.at(i));
            continue;
        }
        out.append(QString::fromUcs4(&code, 1));
        i = semicolon;
    }
    return out;
}

// The local file a reference names: an absolute path, or the path of a file: URL (percent-decoded);
// empty for anything else (relative references, web addresses, data:, fragments, "//host/..." links).
QString localPath(const QString &reference) {
    if (reference.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(reference);
        if (!url.isValid()) {
            return {};
        }
        const QString path =
            url.host().isEmpty() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                ? url.path(QUrl::FullyDecoded)
                : url.toLocalFile();
        // "file:photo.png" names no place on the disk (it would depend on the current directory).
        return path.startsWith(u'/') ? path : QString();
    }
    if (reference.startsWith(u'/') && !reference.startsWith(QLatin1String("//"))) {
        return reference;
    }
    return {};
}

bool isPictureAudioOrVideo(const QMimeType &type) {
    const auto media = [](const QString &name) {
        return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("audio/")) ||
               name.startsWith(QLatin1String("video/")) || name == QLatin1String("application/ogg");
    };
    if (media(type.name())) {
        return true;
    }
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(), media);
}

// A file's own name as it may stand in a web address on any server: ASCII letters, digits, '.', '-'
// and '_', everything else '_'; long names are cut before their extension.
QString safeFileName(const QString &name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool keep = isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
        out.append(keep ? c : QChar(u'_'));
    }
    if (out.isEmpty()) {
        out = QStringLiteral("file");
    }
    if (out.size() > kMaxNameLength) {
        const qsizetype dot = out.lastIndexOf(u'.');
        const QString extension = dot > 0 && out.size() - dot <= 12 ? out.mid(dot) : QString();
        out = out.left(kMaxNameLength - extension.size()) + extension;
    }
    return out;
}

bool isHexPrefix(QStringView text) {
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace

LocalMedia::LocalMedia(QString folder, QString subfolder)
    : m_folder(std::move(folder)), m_subfolder(std::move(subfolder)) {}

platform::Result<PublishedMedia> LocalMedia::publish(const QString &html) {
    PublishedMedia result;
    result.html.reserve(html.size());
    qsizetype copiedUpTo = 0;
    QSet<QString> named;
    QString failure;
    scanAttributes(html, [&](const AttributeSpan &span) {
        const QString path = localPath(decodeAttribute(span.value).trimmed());
        if (path.isEmpty()) {
            return true;
        }
        platform::Result<Outcome> outcome = publishFile(path, result.writtenFiles);
        if (!outcome) {
            failure = outcome.error();
            return false;
        }
        if (outcome->reference.isEmpty()) {
            if (!named.contains(path)) {
                named.insert(path);
                result.messages.append(outcome->message);
            }
            return true;
        }
        result.html.append(QStringView(html).mid(copiedUpTo, span.start - copiedUpTo));
        result.html.append(u'"');
        result.html.append(platform::escapeMarkup(outcome->reference, platform::MarkupEscape::Attribute));
        result.html.append(u'"');
        copiedUpTo = span.end;
        return true;
    });
    if (!failure.isEmpty()) {
        return platform::Result<PublishedMedia>::failure(failure);
    }
    result.html.append(QStringView(html).mid(copiedUpTo));
    return result;
}

platform::Result<LocalMedia::Outcome> LocalMedia::publishFile(const QString &path, QStringList &written) {
    if (const auto known = m_done.constFind(path); known != m_done.constEnd()) {
        return *known;
    }
    const auto refuse = [this, &path](const QString &message) {
        Outcome outcome{QString(), message};
        m_done.insert(path, outcome);
        return outcome;
    };

    // Asked before anything opens the file: a FIFO would block the open, a device never ends.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return refuse(tr("Not published: %1 was not found").arg(path));
        }
        return refuse(tr("Not published: %1 cannot be read (%2)")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(tr("Not published: %1 is not a regular file").arg(path));
    }
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        return refuse(tr("Not published: %1 cannot be read (%2)").arg(path, source.errorString()));
    }
    // The content decides, never the name: a text file called photo.png stays behind.
    if (!isPictureAudioOrVideo(QMimeDatabase().mimeTypeForData(&source))) {
        return refuse(tr("Not published: %1 is not a picture, audio or video file").arg(path));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!source.seek(0) || !hash.addData(&source)) {
        return refuse(tr("Not published: %1 cannot be read (%2)").arg(path, source.errorString()));
    }
    const QString digits = QString::fromLatin1(hash.result().toHex().left(kHashDigits));
    QString ownName = safeFileName(platform::fileNamePart(path));
    // A file published before keeps its name when it is published again from where it was copied to.
    if (ownName.size() > kHashDigits + 1 && ownName.at(kHashDigits) == u'-' &&
        isHexPrefix(QStringView(ownName).left(kHashDigits))) {
        ownName = ownName.mid(kHashDigits + 1);
    }
    const QString name = digits + u'-' + ownName;

    const QString targetFolder = m_subfolder.isEmpty() ? m_folder : QDir(m_folder).filePath(m_subfolder);
    const QString target = QDir(targetFolder).filePath(name);
    const QFileInfo existing(target);
    // The name is made from the content, so a file of that name and size is this file already.
    if (!(existing.isFile() && existing.size() == qint64(info.st_size))) {
        if (!QDir().mkpath(targetFolder)) {
            return platform::Result<Outcome>::failure(platform::FileErrors::cannotCreate(
                targetFolder, QString::fromLocal8Bit(std::strerror(errno))));
        }
        platform::SafeFile copy(target);
        TW_TRY(copy.open());
        if (!source.seek(0)) {
            return refuse(tr("Not published: %1 cannot be read (%2)").arg(path, source.errorString()));
        }
        for (;;) {
            const QByteArray buffer = source.read(kCopyChunk);
            if (buffer.isEmpty()) {
                if (source.error() == QFileDevice::NoError) {
                    break;
                }
                return refuse(tr("Not published: %1 cannot be read (%2)").arg(path, source.errorString()));
            }
            TW_TRY(copy.write(buffer));
        }
        TW_TRY(copy.commit());
        written.append(target);
    }

    Outcome outcome{m_subfolder.isEmpty() ? name : m_subfolder + u'/' + name, QString()};
    m_done.insert(path, outcome);
    return outcome;
}

platform::Result<PublishedMedia> publishLocalMedia(const QString &html, const QString &folder,
                                                   const QString &subfolder) {
    return LocalMedia(folder, subfolder).publish(html);
}

} // namespace tidewell::channel
