#pragma once

#include "platform/result.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tidewell::channel {

// What LocalMedia::publish made of one page.
struct PublishedMedia {
    // The page with each published reference rewritten; every other character as it came.
    QString html;
    // One line per local reference left as written (missing, not a regular file, not a picture, audio
    // or video file), for the run's messages. Each file is named once per page.
    QStringList messages;
    // The files this call copied (absolute paths); a file already in place is not listed.
    QStringList writtenFiles;
};

// Publishes the pictures and media that a page (a blog entry body, a saved article) takes from the local
// disk, so the page keeps working once it is uploaded: the src of img, audio, video, source and embed,
// the poster of video and the href of a, when they hold an absolute path or a file: URL. Each such file
// that is a regular file whose content is a picture, audio or video is copied into <folder>/<subfolder>
// under "<first 12 hex digits of its SHA-256>-<its own name made safe>", and the reference becomes
// "<subfolder>/<that name>". The names depend on the content only, so a republish writes the same names
// and two different files of the same name never meet. Relative references, web addresses, data: URLs
// and fragments stay as they are.
//
// Only attribute values are rewritten; the page is scanned, never re-serialised. One object serves a
// whole run: a file referenced by many pages is read and copied once.
class LocalMedia final {
    Q_DECLARE_TR_FUNCTIONS(LocalMedia)

public:
    // folder: where the pages are written; subfolder: relative to it, where the media go (empty: the
    // folder itself).
    explicit LocalMedia(QString folder, QString subfolder = QStringLiteral("media"));

    // Fails only when a copy cannot be written (the folder cannot be made, the disk is full); files
    // copied before the failure stay, each of them whole.
    platform::Result<PublishedMedia> publish(const QString &html);

private:
    // The outcome for one local file: the reference that replaces it, or why it stays.
    struct Outcome {
        QString reference;
        QString message;
    };
    platform::Result<Outcome> publishFile(const QString &path, QStringList &written);

    QString m_folder;
    QString m_subfolder;
    QHash<QString, Outcome> m_done; // local path -> its outcome in this run
};

// One page on its own: LocalMedia(folder, subfolder).publish(html).
platform::Result<PublishedMedia> publishLocalMedia(const QString &html, const QString &folder,
                                                   const QString &subfolder = QStringLiteral("media"));

} // namespace tidewell::channel
