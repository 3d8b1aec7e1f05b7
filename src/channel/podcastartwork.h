#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tidewell::channel {

// What a podcast directory demands of the show's artwork: a JPEG or PNG picture, square, 1400 to 3000
// pixels a side, in RGB colours. Read from the picture's header only, so a check is instant whatever the
// picture's size.
class PodcastArtwork final {
    Q_DECLARE_TR_FUNCTIONS(PodcastArtwork)

public:
    static constexpr int kMinimumSide = 1400;
    static constexpr int kMaximumSide = 3000;

    QByteArray format; // "jpeg", "png", or empty when neither
    int width = 0;
    int height = 0;
    // What to change, on screen; empty when the picture is as the directory wants it.
    QString problem;

    bool ok() const { return problem.isEmpty(); }

    // The picture in a local file (regular files only; its first part is read).
    static PodcastArtwork checkFile(const QString &path);
    // The picture whose first bytes are head (the first 256 KiB are enough for any usual header).
    static PodcastArtwork checkBytes(const QByteArray &head);
};

} // namespace tidewell::channel
