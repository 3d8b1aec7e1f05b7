#pragma once

#include "channel/channeltree.h"

#include <functional>
#include <QDateTime>
#include <QString>
#include <string>
#include <string_view>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::channel {

class DocumentRecordWriter;

// The RSS 2.0 text of a channel tree, without files: the export writes it, tests compare its bytes.
//
// The feed: channel lines from the channel's own top-level sections only, then every other channel
// section in tree order, then the items. Sections named "@name" are written as attributes of their
// element, top-level "@xmlns..." sections as namespace declarations of the rss element; every prefix used
// and not declared is declared as namespaceForPrefix (xmlnames.h) says, so the output is always
// namespace-well-formed (a declared address is written without blanks around it). Values are XML-escaped
// and written as UTF-8 (a value that is not UTF-8 is read as Windows-1252), a line break inside a value as
// a character reference (&#10;, &#13;), so each element is on one line; every line ends in CR LF.
// buildTime is the channel's lastBuildDate and pubDate. The tree is not changed.

// Receives the text in pieces, in order, so a long channel never needs the whole text in memory; every
// piece but the last is a whole number of 64 KB chunks.
using RssTextSink = std::function<void(std::string_view piece)>;

// Passes the text to sink; sets progress's maximum to the number of item nodes and moves its position
// through the item pass.
void writeRssText(const ChannelTree &tree, const QDateTime &buildTime, const RssTextSink &sink,
                  platform::Progress &progress);
// The same, and the tree's channel document (documentfile.h: the count, every top-level node, the
// properties, then flushed) to records in the same pass over the items, so the export reads each item's
// nodes from memory once for both. The namespaces used inside items are then checked as each item is
// reached rather than before the rss start tag: false, with both outputs incomplete and to be dropped,
// when an item needs a declaration that the start tag does not hold in the place a walk of the whole tree
// would have put it; writeRssText and the document written on its own give the right bytes then.
bool writeRssTextAndRecords(const ChannelTree &tree, const QDateTime &buildTime, const RssTextSink &sink,
                            platform::Progress &progress, DocumentRecordWriter &records);
// The whole text at once.
std::string rssText(const ChannelTree &tree, const QDateTime &buildTime);

// The generated item guid: "TW" and the 32 upper-case hex digits of a name-based UUID (version 5, a fixed
// namespace of this program) of the channel link, the item's link and the item's title. The same channel
// exported again gives the same guid, so feed readers do not show the item as new. The last item gets one
// when no item has a guid field.
QString make_guid(std::string_view channelLink, std::string_view itemLink, std::string_view itemTitle);

} // namespace tidewell::channel
