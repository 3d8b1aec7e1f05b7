#pragma once

#include "platform/httphead.h"
#include "platform/result.h"

#include <QString>

namespace tidewell::channel {

// What an episode's enclosure says about its media: length in bytes, type, and (for a local file that
// a tag reader understands) the duration.
struct MediaFacts {
    qint64 length = -1;
    QString type;     // as directories expect it: audio/mpeg, audio/x-m4a, video/mp4 ...
    QString duration; // HH:MM:SS; empty when it cannot be read
};

// A local file: its size, its type from its content (not its name), its duration read with TagLib
// (MP3, M4A/MP4, Ogg Vorbis, Opus, FLAC ...). Fails for what is not a regular file or cannot be read,
// and for content that is neither audio, video nor PDF.
platform::Result<MediaFacts> probeMediaFile(const QString &path);

// An address: length and type as the server announces them to a HEAD request; no duration. Fails as
// httpHead fails, for an answer that is not 2xx, and for an answer without a length.
platform::Result<MediaFacts> probeMediaAddress(const QString &address,
                                               const platform::HeadLimits &limits = {});

// The enclosure type directories expect for a type the MIME database names (aliases resolved by the
// caller): audio/mp4 and audio/m4a become audio/x-m4a, Ogg audio becomes audio/ogg, FLAC audio/flac ...;
// other names are kept.
QString enclosureType(const QString &mimeName);

} // namespace tidewell::channel
