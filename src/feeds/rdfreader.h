#pragma once

#include "feeds/feedtree.h"

#include <memory>

namespace tidewell::feeds {

// Maps an RSS 1.0 (RDF) or RSS 0.90 document, element by element as FeedTreeReader hands them over, onto
// the parts of an RSS 2.0 document: the channel's and items' fields on their lines (Dublin Core's date,
// language, rights and subject on RSS's own), the item's rdf:about as its guid, the image block, and the
// other modules' elements (dc:, syn:, content:) kept as extensions. The channel's list of item addresses
// is not kept: the items themselves follow.
class RdfReader final : public FeedElementSink {
public:
    explicit RdfReader(RssOutput &out);
    ~RdfReader() override;
    RdfReader(const RdfReader &) = delete;
    RdfReader &operator=(const RdfReader &) = delete;

    bool root(const FeedElement &root) override;
    std::unique_ptr<FeedElement> child(std::unique_ptr<FeedElement> element) override;
    bool skipped(const FeedElement &parent, const FeedElement &element) const override;
    void end() override;

private:
    class Mapper;
    std::unique_ptr<Mapper> m_mapper;
};

} // namespace tidewell::feeds
