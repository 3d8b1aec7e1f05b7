#pragma once

#include <QByteArray>
#include <QString>

namespace tidewell::feeds {

// Maps a JSON Feed (1.0 or 1.1) onto an RSS 2.0 document: the feed's and items' fields on their lines,
// content_html as content:encoded, authors, tags as categories, attachments as enclosures.
class JsonFeedReader final {
public:
    // Larger documents are refused: the whole text is held in memory while it is read.
    static constexpr qint64 kMaxSize = qint64(64) * 1024 * 1024;

    // The RSS document, or empty with error set when the file is no JSON Feed.
    static QByteArray toRss(const QString &path, QString *error);
};

} // namespace tidewell::feeds
