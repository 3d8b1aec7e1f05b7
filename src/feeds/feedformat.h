#pragma once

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

// The feed of another format at path as an RSS 2.0 document of the same content. address is where it was
// fetched from (the base of relative addresses), empty for a file. Empty with error set when it cannot be
// read as that format.
QByteArray convertToRss(const QString &path, FeedFormat format, const QString &address, QString *error);

} // namespace tidewell::feeds
