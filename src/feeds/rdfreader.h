#pragma once

#include "feeds/feedtree.h"

#include <QByteArray>

namespace tidewell::feeds {

// Maps an RSS 1.0 (RDF) or RSS 0.90 document onto RSS 2.0: the channel's and items' fields on their
// lines (Dublin Core's date, language, rights and subject on RSS's own), the item's rdf:about as its
// guid, the image block, and the other modules' elements (dc:, syn:, content:) kept as extensions.
class RdfReader final {
public:
    static QByteArray toRss(const FeedElement &rdf);
};

} // namespace tidewell::feeds
