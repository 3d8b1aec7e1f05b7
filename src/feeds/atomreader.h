#pragma once

#include "feeds/feedtree.h"

#include <QByteArray>

namespace tidewell::feeds {

// Maps an Atom 1.0 or Atom 0.3 feed onto an RSS 2.0 document of the same content: the feed's fields on
// the channel lines, each entry an item (id as guid, dates in RFC 822, summary as description, content as
// content:encoded, authors, categories, enclosures), the self link as atom:link, and every element
// without an RSS line copied as an extension element.
class AtomReader final {
public:
    static QByteArray toRss(const FeedElement &feed);
};

} // namespace tidewell::feeds
