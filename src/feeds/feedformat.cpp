#include "feeds/feedformat.h"

#include "feeds/atomreader.h"
#include "feeds/feedtree.h"
#include "feeds/jsonfeedreader.h"
#include "feeds/rdfreader.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QFile>

namespace tidewell::feeds {

FeedFormat detectFeedFormat(const QString &path) {
    QFile file(path);
    if (!platform::requireRegularFile(path) || !file.open(QIODevice::ReadOnly)) {
        return FeedFormat::Other;
    }
    return detectFeedFormatOf(file.read(kFormatHead));
}

FeedFormat detectFeedFormatOf(QByteArray head) {
    if (head.startsWith("\xEF\xBB\xBF")) {
        head.remove(0, 3);
    }
    const QByteArray trimmed = head.trimmed();
    if (trimmed.isEmpty()) {
        return FeedFormat::Empty;
    }
    if (trimmed.startsWith('{')) {
        return FeedFormat::JsonFeed;
    }
    qsizetype at = 0;
    while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size()) {
        const char next = head.at(at + 1);
        if (next == '?' || next == '!') {
            const bool comment = head.mid(at, 4) == "<!--";
            if (!comment && head.mid(at, 14).toLower() == "<!doctype html") {
                return FeedFormat::Html;
            }
            const qsizetype end = head.indexOf(comment ? "-->" : ">", at);
            if (end < 0) {
                return FeedFormat::Other;
            }
            at = end + 1;
            continue;
        }
        qsizetype nameEnd = at + 1;
        while (nameEnd < head.size() && !QChar::isSpace(uchar(head.at(nameEnd))) && head.at(nameEnd) != '>' &&
               head.at(nameEnd) != '/') {
            ++nameEnd;
        }
        const QByteArray name = head.mid(at + 1, nameEnd - at - 1);
        const QByteArray local = name.mid(name.indexOf(':') + 1);
        if (local.compare("rss", Qt::CaseInsensitive) == 0) {
            return FeedFormat::Rss;
        }
        if (local == "feed") {
            return FeedFormat::Atom;
        }
        if (local == "RDF") {
            return FeedFormat::Rdf;
        }
        if (local.compare("html", Qt::CaseInsensitive) == 0) {
            return FeedFormat::Html;
        }
        return FeedFormat::Other;
    }
    return FeedFormat::Other;
}

QString feedFormatName(FeedFormat format) {
    switch (format) {
    case FeedFormat::Atom:
        return QStringLiteral("Atom");
    case FeedFormat::Rdf:
        return QStringLiteral("RSS 1.0 (RDF)");
    case FeedFormat::JsonFeed:
        return QStringLiteral("JSON Feed");
    default:
        return {};
    }
}

QByteArray convertToRss(const QString &path, FeedFormat format, const QString &address, QString *error) {
    if (format == FeedFormat::JsonFeed) {
        return JsonFeedReader::toRss(path, error);
    }
    QString scanError;
    const std::unique_ptr<FeedElement> root = readFeedTree(path, address, &scanError);
    if (!root) {
        *error = scanError;
        return {};
    }
    if (format == FeedFormat::Atom && root->local == "feed" &&
        (root->ns == ns::kAtom || root->ns == ns::kAtom03)) {
        return AtomReader::toRss(*root);
    }
    if (format == FeedFormat::Rdf && root->ns == ns::kRdf && root->local == "RDF") {
        return RdfReader::toRss(*root);
    }
    *error = QCoreApplication::translate("FeedFormat", "The root element is not the one of the format");
    return {};
}

} // namespace tidewell::feeds
