#pragma once

#include "feeds/feedtree.h"
#include "platform/result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tidewell::feeds {

// Maps a JSON Feed (1.0 or 1.1) onto the parts of an RSS 2.0 document: the feed's and items' fields on
// their lines, content_html as content:encoded, authors, tags as categories, attachments as enclosures.
// The parts of one item are made at a time.
class JsonFeedReader final {
public:
    // Larger documents are refused: the whole text is held in memory while it is read.
    static constexpr qint64 kMaxSize = qint64(64) * 1024 * 1024;

    explicit JsonFeedReader(RssOutput &out) : m_out(out) {}

    // Reads the file and makes the channel's parts; fails when the file is no JSON Feed or is too large.
    platform::Status open(const QString &path);
    // Makes the next item's parts (after the last, the document's end); false when all are made.
    bool next();

private:
    RssOutput &m_out;
    QJsonArray m_items;
    qsizetype m_next = 0;
    bool m_ended = false;
};

} // namespace tidewell::feeds
