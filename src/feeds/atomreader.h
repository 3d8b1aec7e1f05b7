#pragma once

#include "feeds/feedtree.h"

#include <memory>

namespace tidewell::feeds {

// Maps an Atom 1.0 or Atom 0.3 feed, element by element as FeedTreeReader hands them over, onto the parts
// of an RSS 2.0 document of the same content: the feed's fields on the channel lines, each entry an item
// (id as guid, dates in RFC 822, summary as description, content as content:encoded, authors,
// categories, enclosures), the self link as atom:link, and every element without an RSS line copied as an
// extension element. The feed's own elements are held until the first entry (or until they grow past the
// reader's bound); any that come later are copied where they stand.
class AtomReader final : public FeedElementSink {
public:
    explicit AtomReader(RssOutput &out);
    ~AtomReader() override;
    AtomReader(const AtomReader &) = delete;
    AtomReader &operator=(const AtomReader &) = delete;

    bool root(const FeedElement &root) override;
    std::unique_ptr<FeedElement> child(std::unique_ptr<FeedElement> element) override;
    bool skipped(const FeedElement &, const FeedElement &) const override { return false; }
    void end() override;

private:
    class Mapper;
    std::unique_ptr<Mapper> m_mapper;
};

} // namespace tidewell::feeds
