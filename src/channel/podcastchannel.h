#pragma once

#include "channel/channeltree.h"

#include <QString>

namespace tidewell::channel {

class ChannelTreeModel;

// The channel-level values a podcast directory reads, kept as the channel's own extension sections in
// the shape an import of a podcast feed makes (top-level "Itunes:author", attributes as "@" sections), so
// an imported podcast shows its values and the writer writes them like any other extension section.
struct PodcastValues {
    QString author;       // itunes:author
    QString ownerName;    // itunes:owner / itunes:name
    QString ownerEmail;   // itunes:owner / itunes:email
    QString image;        // itunes:image @href: an address, or a local picture's path
    QString category;     // itunes:category @text
    QString subcategory;  // the nested itunes:category @text
    QString explicitness; // itunes:explicit ("true" / "false")
    QString type;         // itunes:type ("episodic" / "serial")
    QString feedUrl;      // atom:link rel="self" @href
    QString guid;         // podcast:guid; stored once, never changed
    QString locked;       // podcast:locked ("yes" / "no")
    QString lockedOwner;  // podcast:locked @owner
    QString funding;      // podcast:funding text
    QString fundingUrl;   // podcast:funding @url

    bool operator==(const PodcastValues &) const = default;
};

// The values of the channel's sections; the first section of each name (the first atom:link whose rel
// is "self"); empty where there is none.
PodcastValues readPodcastValues(const ChannelTree &tree);

// Writes the values that differ from the tree's through the model (so a window can record them as one
// step): a changed value is set in its section, an emptied one removes its section (or the attribute),
// a new one adds the section before the first item. The guid is never changed once stored; when none is
// stored and a feed address is given, the address's podcast guid is stored with it.
void writePodcastValues(ChannelTreeModel &model, const PodcastValues &values);

// The podcast guid of a feed address: the name-based UUID (version 5) of the address without its scheme
// and trailing slashes, in the podcast namespace's fixed namespace; lower case, without braces.
QString podcastGuid(const QString &feedUrl);

// The podcast:funding text is shown by apps in one short line: at most this many characters.
inline constexpr int kFundingTextLimit = 128;

} // namespace tidewell::channel
