/*
 * Probes an episode's media, either a local file or a web address, into a MediaFacts of length,
 * enclosure type and, for local files only, duration. probeMediaFile checks that the path is a
 * regular file, opens it, judges its type from its content through QMimeDatabase, takes its size,
 * and maps the MIME name through enclosureType. It then closes the file before TagLib reads the
 * duration from the path. probeMediaAddress takes length and type only from the answer to a HEAD
 * request.
 */
#include "channel/mediaprobe.h"

#include "channel/episodefields.h"
#include "platform/regularfile.h"

#include <cmath>
#include <fileref.h>
#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>

namespace tidewell::channel {

namespace {

struct ProbeText {
    Q_DECLARE_TR_FUNCTIONS(MediaProbe)
};

// Any audio/ or video/ name passes. inherits() also admits types the MIME database derives from
// PDF, MPEG audio, MP4 video or Ogg audio.
bool isMediaType(const QMimeType &type) {
    return type.name().startsWith(u"audio/") || type.name().startsWith(u"video/") ||
           type.inherits(QStringLiteral("application/pdf")) || type.inherits(QStringLiteral("audio/mpeg")) ||
           type.inherits(QStringLiteral("video/mp4")) || type.inherits(QStringLiteral("audio/ogg"));
}

// The duration TagLib reads, rounded to whole seconds; empty when it reads none.
QString readDuration(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // The true argument makes TagLib read audio properties; Accurate may scan more of the file for
    // a correct length.
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || !file.audioProperties()) {
        return {};
    }
    const int milliseconds = file.audioProperties()->lengthInMilliseconds();
    if (milliseconds <= 0) {
        return {};
    }
    // Rounds to the nearest second: 61499 ms gives 61, 61500 ms gives 62.
    return durationText(std::llround(milliseconds / 1000.0));
}

} // namespace

QString enclosureType(const QString &mimeName) {
    // Built once on first call. value() returns the name unchanged when it has no entry, so
    // unknown types pass through.
    static const QHash<QString, QString> directoryTypes = {
        {QStringLiteral("audio/mp4"), QStringLiteral("audio/x-m4a")},
        {QStringLiteral("audio/m4a"), QStringLiteral("audio/x-m4a")},
        {QStringLiteral("audio/x-mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("audio/mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("audio/x-vorbis+ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("audio/x-opus+ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("audio/x-flac+ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("audio/x-speex+ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("audio/x-flac"), QStringLiteral("audio/flac")},
        {QStringLiteral("video/x-m4v"), QStringLiteral("video/x-m4v")},
    };
    return directoryTypes.value(mimeName, mimeName);
}

platform::Result<MediaFacts> probeMediaFile(const QString &path) {
    if (const platform::Status regular = platform::requireRegularFile(path); !regular) {
        return platform::Result<MediaFacts>::failure(regular.error());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return platform::Result<MediaFacts>::failure(
            ProbeText::tr("Cannot open file %1: %2").arg(path, file.errorString()));
    }
    // The type comes from the bytes read from the open device, never from the file name, so a
    // misnamed file is judged by what it holds.
    const QMimeType type = QMimeDatabase().mimeTypeForData(&file);
    if (!type.isValid() || !isMediaType(type)) {
        return platform::Result<MediaFacts>::failure(
            ProbeText::tr("%1 is not an audio or video file (its content is %2).")
                .arg(path, type.isValid() ? type.comment() : ProbeText::tr("unknown")));
    }
    MediaFacts facts;
    facts.length = file.size();
    facts.type = enclosureType(type.name());
    // The handle is released before TagLib opens the same path on its own.
    file.close();
    // A duration TagLib cannot read leaves the field empty; the probe still succeeds with length
    // and type.
    facts.duration = readDuration(path);
    return facts;
}

platform::Result<MediaFacts> probeMediaAddress(const QString &address, const platform::HeadLimits &limits) {
    const auto answer = platform::httpHead(address, limits);
    if (!answer) {
        return platform::Result<MediaFacts>::failure(answer.error());
    }
    if (!answer->found()) {
        return platform::Result<MediaFacts>::failure(
            ProbeText::tr("The server answers %1 for %2.").arg(QString::number(answer->status), address));
    }
    // A negative length means the server sent none; a length of 0 is accepted.
    if (answer->contentLength < 0) {
        return platform::Result<MediaFacts>::failure(
            ProbeText::tr("The server does not tell the length of %1.").arg(address));
    }
    MediaFacts facts;
    facts.length = answer->contentLength;
    // Nothing sets duration for an address, so it stays empty.
    facts.type = enclosureType(answer->mediaType());
    return facts;
}

} // namespace tidewell::channel
