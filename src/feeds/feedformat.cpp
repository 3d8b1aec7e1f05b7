/*
 * Tells a file's format from its first bytes, and serves Atom, RSS 1.0 and JSON Feed files as the
 * parts of an RSS 2.0 document. detectFeedFormatOf skips the declaration, comments and a doctype,
 * then names the format by the root element's local name. ConvertedFeed::next hands out parts
 * queued in m_out. When that queue is empty, produce reads on, through the JSON reader or through
 * a FeedTreeReader whose Atom or RDF mapper writes into the same queue. It records in m_refusal
 * why a file cannot be read.
 */
#include "feeds/feedformat.h"

#include "feeds/atomreader.h"
#include "feeds/rdfreader.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QFile>

namespace tidewell::feeds {

FeedFormat detectFeedFormat(const QString &path) {
    QFile file(path);
    // A path that is no regular file, or that cannot be opened, counts as Other, not Empty.
    if (!platform::requireRegularFile(path) || !file.open(QIODevice::ReadOnly)) {
        return FeedFormat::Other;
    }
    return detectFeedFormatOf(file.read(kFormatHead));
}

FeedFormat detectFeedFormatOf(QByteArray head) {
    // The UTF-8 byte-order mark is dropped, so a file that holds only the mark counts as Empty.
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
    // The first tag that is not a declaration, processing instruction, comment or doctype decides.
    // For "<?xml version="1.0"?><!-- x --><rdf:RDF>" the name read is "rdf:RDF", so the result is
    // Rdf.
    while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size()) {
        const char next = head.at(at + 1);
        if (next == '?' || next == '!') {
            const bool comment = head.mid(at, 4) == "<!--";
            if (!comment && head.mid(at, 14).toLower() == "<!doctype html") {
                return FeedFormat::Html;
            }
            // A declaration or comment cut off by the end of the head leaves the format unknown.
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
        // A name without a colon stays whole: indexOf gives -1, and mid(0) keeps all of it.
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

ConvertedFeed::ConvertedFeed(const QString &path, FeedFormat format, const QString &address)
    : m_format(format), m_path(path), m_address(address) {}

ConvertedFeed::~ConvertedFeed() = default;

platform::Status ConvertedFeed::status() const {
    return m_reader ? m_reader->status() : platform::Status();
}

bool ConvertedFeed::next() {
    // A call of produce may queue no part (a JSON Feed just opened) or several, so the queue is
    // tried again until it yields or produce has nothing more. Once m_ended is set, produce is
    // never called again.
    while (!(m_current = m_out.take())) {
        if (m_ended || !produce()) {
            m_ended = true;
            return false;
        }
    }
    return true;
}

// Makes more parts; false when there are no more.
bool ConvertedFeed::produce() {
    if (!m_started) {
        m_started = true;
        if (m_format == FeedFormat::JsonFeed) {
            m_json = std::make_unique<JsonFeedReader>(m_out);
            if (const platform::Status opened = m_json->open(m_path); !opened) {
                m_refusal = opened.error();
                return false;
            }
            return true;
        }
        if (m_format == FeedFormat::Atom) {
            m_mapper = std::make_unique<AtomReader>(m_out);
        } else if (m_format == FeedFormat::Rdf) {
            m_mapper = std::make_unique<RdfReader>(m_out);
        } else {
            m_refusal = QCoreApplication::translate("FeedFormat", "The format cannot be read");
            return false;
        }
        m_reader = std::make_unique<FeedTreeReader>(m_path, m_address, *m_mapper);
    }
    if (m_json) {
        return m_json->next();
    }
    if (m_reader->step()) {
        return true;
    }
    if (m_reader->refused()) {
        m_refusal =
            QCoreApplication::translate("FeedFormat", "The root element is not the one of the format");
        return false;
    }
    if (!m_reader->sawRoot()) {
        m_refusal = m_reader->status().error();
        if (m_refusal.isEmpty()) {
            m_refusal = QCoreApplication::translate("FeedFormat", "The document has no root element");
        }
        return false;
    }
    // After the document's last element, the mapper's end runs once and true is returned, so the
    // closing parts it queues are still handed out.
    if (!m_mapperEnded) {
        m_mapperEnded = true;
        m_mapper->end();
        return true;
    }
    return false;
}

} // namespace tidewell::feeds
