#pragma once

#include "channel/channeltree.h"

#include <QString>

namespace tidewell::channel {

class ChannelTreeModel;

// The episode values of one item, held in its sections the way an imported podcast holds them (element
// names as written in a feed, attributes as "@name" sections), so the writer writes them back as
// elements and attributes and an imported episode shows its own values:
//   enclosure @url @length @type, itunes:duration, itunes:episode, itunes:season, itunes:episodeType,
//   itunes:explicit, itunes:image @href, podcast:transcript @url @type, podcast:chapters @url @type.
struct EpisodeFields {
    QString mediaAddress; // enclosure @url
    QString mediaLength;  // enclosure @length: bytes
    QString mediaType;    // enclosure @type
    QString duration;     // HH:MM:SS
    QString episode;
    QString season;
    QString episodeType;     // full, trailer or bonus
    QString explicitContent; // true or false
    QString image;           // itunes:image @href
    QString transcriptAddress;
    QString transcriptType;
    QString chaptersAddress;
    QString chaptersType;

    bool operator==(const EpisodeFields &) const = default;
};

// The values of item's episode sections (the last section of each name, compared ignoring case, as
// the item tab reads its fields); a value without a section is empty. itunes:explicit is read as true
// or false when it says yes / explicit or no / clean.
EpisodeFields readEpisodeFields(const TreeNode *item);

// Why fields cannot be written as they are (an empty text when they can): a length that is not a
// number of bytes, an episode or season number that is not a whole number from 1, an episode type other
// than full / trailer / bonus, explicit other than true / false, a duration not in the forms
// directories read (seconds, MM:SS, HH:MM:SS).
QString episodeFieldsProblem(const EpisodeFields &fields);

// Writes fields into item through the model (so an editing command can record it): a value that
// differs from the section's is set in place, a missing section is added at the end of the item and a
// missing attribute after the element's other attributes, an empty value removes its section or
// attribute. An element goes as a whole when its main value goes (the enclosure and the transcript or
// chapters without an address, the artwork without its address). Unchanged values are not touched.
void writeEpisodeFields(ChannelTreeModel &model, TreeNode *item, const EpisodeFields &fields);

// The type a transcript address is written with, from its extension: text/vtt, application/x-subrip,
// application/json, text/html, else text/plain.
QString transcriptTypeFor(const QString &address);
// The type of a chapters file.
inline constexpr char16_t kChaptersType[] = u"application/json+chapters";

// A duration in seconds as HH:MM:SS (hours not limited to two digits).
QString durationText(qint64 seconds);

} // namespace tidewell::channel
