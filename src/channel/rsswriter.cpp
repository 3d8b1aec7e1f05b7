#include "channel/rsswriter.h"

#include "channel/documentfile.h"
#include "platform/clock.h"
#include "platform/eventpump.h"
#include "platform/fileerrors.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstring>
#include <QCoreApplication>
#include <QSaveFile>
#include <QScopeGuard>
#include <unistd.h>

namespace tidewell::channel {

namespace {

using platform::Status;

// The context of the texts below, as the translation tools see it.
struct WriterText {
    Q_DECLARE_TR_FUNCTIONS(Tchannelchild)
};

// Finishes writing a temporary file without committing it: what is buffered is written and synced, so the
// commits at the end only rename, and a full disk is noticed before any file is replaced.
Status finishWriting(QSaveFile &file) {
    if (file.error() == QFileDevice::NoError && file.flush() && ::fsync(file.handle()) == 0) {
        return {};
    }
    const QString reason =
        file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(strerror(errno));
    return Status::failure(platform::FileErrors::cannotCreate(file.fileName(), reason));
}

Status commit(QSaveFile &file) {
    if (file.commit()) {
        return {};
    }
    return Status::failure(platform::FileErrors::cannotCreate(file.fileName(), file.errorString()));
}

} // namespace

Status export_rssfile(const ChannelTree &tree, const QString &fileName, platform::Progress &progress) {
    // However the export ends, the bar is left at rest.
    const auto atRest = qScopeGuard([&progress] { progress.finished(); });
    const QString rssPath = platform::replaceExtension(fileName, QStringLiteral(".rss"));
    const QString xmlPath = platform::replaceExtension(fileName, QStringLiteral(".xml"));
    const QString chfPath = platform::replaceExtension(fileName, QStringLiteral(".chf"));
    if (platform::fileNamePart(rssPath) == QLatin1String(".rss")) {
        const QString message = WriterText::tr(
            "Cannot export to \"%1\": the file name is empty. Choose a name such as news.rss.");
        return Status::failure(message.arg(fileName));
    }

    progress.status(WriterText::tr("Exporting and saving RSS file"));

    // Everything goes to temporary files first; nothing replaces a file before all three are written.
    QSaveFile rssFile(rssPath);
    if (!rssFile.open(QIODevice::WriteOnly)) {
        return Status::failure(platform::FileErrors::cannotCreate(rssPath, rssFile.errorString()));
    }
    QSaveFile xmlFile(xmlPath);
    if (!xmlFile.open(QIODevice::WriteOnly)) {
        return Status::failure(platform::FileErrors::cannotCreate(xmlPath, xmlFile.errorString()));
    }
    // Write errors are kept by the files and reported when they are finished.
    writeRssText(
        tree, platform::Clock::now(),
        [&](std::string_view piece) {
            rssFile.write(piece.data(), qint64(piece.size()));
            xmlFile.write(piece.data(), qint64(piece.size()));
            platform::letPendingEventsRun();
        },
        progress);
    for (QSaveFile *file : {&rssFile, &xmlFile}) {
        if (Status finished = finishWriting(*file); !finished) {
            return finished;
        }
    }

    // The document first: once it is committed, the feed written from it may follow, never precede it.
    DocumentFile document;
    if (!document.SaveTreeToFile(tree, chfPath)) {
        return Status::failure(document.errorString());
    }
    for (QSaveFile *file : {&rssFile, &xmlFile}) {
        if (Status committed = commit(*file); !committed) {
            return committed;
        }
    }
    progress.setPosition(0);
    progress.status(WriterText::tr("File %1 succesfully exported to RSS format, Data has been saved.")
                        .arg(platform::fileNamePart(chfPath)));
    return {};
}

} // namespace tidewell::channel
