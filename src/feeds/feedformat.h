#pragma once

#include "feeds/feedtree.h"
#include "feeds/jsonfeedreader.h"

#include <memory>
#include <QByteArray>
#include <QString>

namespace tidewell::feeds {

// What a file holds, read from its first bytes: the feed formats the import reads, and the usual things
// that are no feed, so a refusal can say what the file is.
enum class FeedFormat { Rss, Atom, Rdf, JsonFeed, Html, Empty, Other };

FeedFormat detectFeedFormat(const QString &path);
// The same for the first bytes of a document (the root comes within the first few kilobytes, after the
// declaration, comments and a doctype: kFormatHead of them are enough).
FeedFormat detectFeedFormatOf(QByteArray head);
inline constexpr qint64 kFormatHead = 64 * 1024;

// The format's name for messages ("Atom", "RSS 1.0 (RDF)", "JSON Feed"); empty for RSS and non-feeds.
QString feedFormatName(FeedFormat format);

// The feed of another format at path read as the parts of an RSS 2.0 document of the same content (the
// XML scanner's parts, so the RSS import scans it as it scans an RSS file), one entry at a time: memory
// holds an entry, not the document. address is where it was fetched from (the base of relative
// addresses), empty for a file.
class ConvertedFeed final {
public:
    ConvertedFeed(const QString &path, FeedFormat format, const QString &address);
    ~ConvertedFeed();
    ConvertedFeed(const ConvertedFeed &) = delete;
    ConvertedFeed &operator=(const ConvertedFeed &) = delete;

    // Moves to the next part; false at the end.
    bool next();
    const platform::XmlScanner::Part &part() const { return *m_current; }
    // Failed with why the file cannot be read as its format.
    platform::Status readable() const {
        return m_refusal.isEmpty() ? platform::Status() : platform::Status::failure(m_refusal);
    }
    // Failed with what was wrong in a document read past its errors, or left out of it.
    platform::Status status() const;

private:
    bool produce();

    FeedFormat m_format;
    QString m_path;
    QString m_address;
    const platform::XmlScanner::Part *m_current = nullptr;
    RssOutput m_out;
    std::unique_ptr<FeedElementSink> m_mapper;
    std::unique_ptr<FeedTreeReader> m_reader;
    std::unique_ptr<JsonFeedReader> m_json;
    QString m_refusal;
    bool m_started = false;
    bool m_mapperEnded = false;
    bool m_ended = false;
};

} // namespace tidewell::feeds
