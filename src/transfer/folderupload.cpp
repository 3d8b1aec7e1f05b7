/*
 * Lists a local folder's files for the blog upload, resolves the remote folder the user typed, and
 * runs the upload. The run hands both folders to UploadSync::runFolder with default-constructed
 * SyncOptions. An adapter forwards each SyncProgress call to the caller's FolderUploadProgress.
 * The remote folder is stored in settings per server, keyed by protocol, host and port.
 * outcomeText turns a run's result into the window's last line.
 */
#include "transfer/folderupload.h"

#include "platform/settingsvalues.h"
#include "platform/transferclient.h"
#include "platform/transferstatus.h"
#include "transfer/uploadsync.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tidewell::transfer {

using platform::Result;
using platform::Status;
using platform::TransferClient;

namespace {

// How a server is named among the remembered folders: protocol, host and port.
QString serverName(const platform::TransferServer &server) {
    // Any protocol other than SFTP or FTPS is named ftp.
    const QString scheme = server.protocol == platform::TransferProtocol::Sftp   ? QStringLiteral("sftp")
                           : server.protocol == platform::TransferProtocol::Ftps ? QStringLiteral("ftps")
                                                                                 : QStringLiteral("ftp");
    // Lowercasing the host and port makes differently cased spellings of one server share one
    // remembered folder.
    return scheme + QStringLiteral("://") + server.hostPort().toLower();
}

} // namespace

Result<FolderFiles> FolderUpload::filesBelow(const QString &folder) {
    const QFileInfo info(folder);
    // isDir is false both for a missing path and for a plain file, so both fail here.
    if (!info.isDir()) {
        return Result<FolderFiles>::failure(tr("The folder %1 does not exist.").arg(folder));
    }
    const QDir root(info.absoluteFilePath());
    FolderFiles found;
    // Without FollowSymlinks a linked folder is not entered; System lists links that lead nowhere,
    // devices and sockets, so they are named rather than silently left out.
    QDirIterator it(root.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // Paths are relative to the absolute root, such as "posts/a.html", so they name the same
        // place below the remote folder.
        const QString relative = root.relativeFilePath(entry.absoluteFilePath());
        // Real folders are only walked through, never listed; a link to a folder falls through and
        // lands in skipped.
        if (!entry.isSymLink() && entry.isDir()) {
            continue;
        }
        // A relative path holding a control character below 0x20 or DEL makes the entry
        // unsendable, so it is skipped.
        const bool sendable = std::none_of(relative.cbegin(), relative.cend(),
                                           [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        // Only a sendable regular file that is not a link goes into files; links, devices, sockets
        // and unsendable names go into skipped.
        QStringList &list = !entry.isSymLink() && entry.isFile() && sendable ? found.files : found.skipped;
        // The limit counts skipped entries too and is checked before appending, so 100000 entries
        // pass and the 100001st stops the scan with nothing returned.
        if (found.files.size() + found.skipped.size() >= kMaxFiles) {
            return Result<FolderFiles>::failure(
                tr("The folder %1 holds more than %2 files; nothing was uploaded.")
                    .arg(folder)
                    .arg(kMaxFiles));
        }
        list.append(relative);
    }
    // A folder whose entries were all skipped counts as holding no files.
    if (found.files.isEmpty()) {
        return Result<FolderFiles>::failure(tr("The folder %1 holds no files to upload.").arg(folder));
    }
    // Sorting makes the result independent of the order the iterator visits entries.
    found.files.sort();
    found.skipped.sort();
    return found;
}

QString FolderUpload::remoteFolder(const QString &folder, const QString &startDirectory) {
    // Example with startDirectory "/home/u": " blog\site " becomes "blog/site" and resolves to
    // "/home/u/blog/site"; "." and "" both resolve to "/home/u".
    QString path = folder.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/'))) {
        path = startDirectory + QLatin1Char('/') + path;
    }
    // SkipEmptyParts collapses doubled slashes and drops a trailing one; with no parts left the
    // result is "/".
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

namespace {

// A folder upload's progress as a sync reports it.
class SyncAsFolderProgress final : public SyncProgress {
public:
    explicit SyncAsFolderProgress(FolderUploadProgress &progress) : m_progress(progress) {}
    void status(const QString &text) override { m_progress.status(text); }
    void setMaximum(int maximum) override { m_progress.setMaximum(maximum); }
    void setPosition(int position) override { m_progress.setPosition(position); }
    bool cancelled() const override { return m_progress.cancelled(); }
    void fileStarted(const QString &relativePath, qint64 size) override {
        m_progress.fileStarted(relativePath, size);
    }
    void fileProgress(qint64 sent, qint64 total) override { m_progress.fileProgress(sent, total); }

private:
    // Held by reference, so the adapter must not outlive the progress it wraps; run keeps it on
    // its own stack for the one call.
    FolderUploadProgress &m_progress;
};

} // namespace

Result<int> FolderUpload::run(TransferClient &client, const platform::TransferServer &server,
                              const QString &localFolder, const QString &remoteFolder,
                              FolderUploadProgress &progress) {
    SyncAsFolderProgress syncProgress(progress);
    const Result<SyncOutcome> outcome =
        UploadSync::runFolder(client, server, localFolder, remoteFolder, SyncOptions(), syncProgress);
    if (!outcome) {
        // A failure is passed on as it is; on success only the count of files sent is kept.
        return outcome;
    }
    return outcome->sent;
}

QString FolderUpload::rememberedFolder(const platform::TransferServer &server) {
    // Looked up under serverName, so a folder remembered for one protocol, host and port is not
    // offered for another.
    return platform::settings::blogUploadFolder(serverName(server)).value();
}

platform::Status FolderUpload::rememberFolder(const platform::TransferServer &server, const QString &folder) {
    return platform::settings::blogUploadFolder(serverName(server)).write(folder);
}

QString FolderUpload::outcomeText(const Result<int> &outcome, const QString &remoteFolder) {
    if (!outcome) {
        // A failure is worded by the shared transfer status text from its error.
        return platform::transferOutcomeText(false, outcome.error());
    }
    const QString where =
        remoteFolder.trimmed().isEmpty() ? tr("the server's starting folder") : remoteFolder;
    // The count picks the wording: 1 gives "1 file stored in /blog.", 3 gives "3 files stored in
    // /blog.".
    return *outcome == 1 ? tr("1 file stored in %1.").arg(where)
                         : tr("%1 files stored in %2.").arg(*outcome).arg(where);
}

} // namespace tidewell::transfer
