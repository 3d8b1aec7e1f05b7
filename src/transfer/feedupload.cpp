/*
 * Implements the feed upload steps that have no widgets. storeInCurrentDirectory checks that the
 * client is logged in and ready. It then gathers the feed and its files through
 * UploadSync::feedFiles and passes them to UploadSync::run aimed at the client's current
 * directory. directoryNames and shownDirectory turn a remote path into folder names and into the
 * dialog's backslash form.
 */
#include "transfer/feedupload.h"

#include "platform/transferclient.h"
#include "transfer/uploadsync.h"

#include <QFileInfo>

namespace tidewell::transfer {

using platform::Result;
using platform::TransferClient;

Result<SyncOutcome> FeedUpload::storeInCurrentDirectory(TransferClient &client, const QString &localFile,
                                                        const SyncOptions &options, SyncProgress &progress) {
    // A busy client is told apart from any other state that is not ready, so the message says
    // whether to wait or to connect.
    if (client.state() != TransferClient::State::Ready) {
        return Result<SyncOutcome>::failure(
            client.isBusy() ? tr("The server is still busy; upload again when it is ready.")
                            : tr("Not connected to a server: connect first."));
    }
    const platform::Result<QList<SyncFile>> files = UploadSync::feedFiles(localFile);
    if (!files) {
        return files;
    }
    return UploadSync::run(client, client.server(), *files, client.currentDirectory(), options, progress);
}

QStringList FeedUpload::directoryNames(const QString &remoteDirectory) {
    QString path = remoteDirectory;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "\blog\feed\" becomes "/blog/feed/" and splits into {"blog", "feed"}; leading,
    // trailing and doubled separators vanish, so "/" gives an empty list.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString FeedUpload::shownDirectory(const QString &remoteDirectory) {
    const QStringList names = directoryNames(remoteDirectory);
    // The root's empty list gives "", otherwise one leading backslash and none trailing, as in
    // "\blog\feed".
    return names.isEmpty() ? QString() : QLatin1Char('\\') + names.join(QLatin1Char('\\'));
}

} // namespace tidewell::transfer
