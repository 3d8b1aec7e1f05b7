#include "transfer/folderupload.h"

#include "platform/settingsvalues.h"
#include "platform/transferclient.h"
#include "platform/transferstatus.h"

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
    const QString scheme = server.protocol == platform::TransferProtocol::Sftp   ? QStringLiteral("sftp")
                           : server.protocol == platform::TransferProtocol::Ftps ? QStringLiteral("ftps")
                                                                                 : QStringLiteral("ftp");
    return scheme + QStringLiteral("://") + server.hostPort().toLower();
}

} // namespace

Result<FolderFiles> FolderUpload::filesBelow(const QString &folder) {
    const QFileInfo info(folder);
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
        const QString relative = root.relativeFilePath(entry.absoluteFilePath());
        if (!entry.isSymLink() && entry.isDir()) {
            continue;
        }
        const bool sendable = std::none_of(relative.cbegin(), relative.cend(),
                                           [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        QStringList &list = !entry.isSymLink() && entry.isFile() && sendable ? found.files : found.skipped;
        if (found.files.size() + found.skipped.size() >= kMaxFiles) {
            return Result<FolderFiles>::failure(
                tr("The folder %1 holds more than %2 files; nothing was uploaded.")
                    .arg(folder)
                    .arg(kMaxFiles));
        }
        list.append(relative);
    }
    if (found.files.isEmpty()) {
        return Result<FolderFiles>::failure(tr("The folder %1 holds no files to upload.").arg(folder));
    }
    found.files.sort();
    found.skipped.sort();
    return found;
}

QString FolderUpload::remoteFolder(const QString &folder, const QString &startDirectory) {
    QString path = folder.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/'))) {
        path = startDirectory + QLatin1Char('/') + path;
    }
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

Result<int> FolderUpload::run(TransferClient &client, const platform::TransferServer &server,
                              const QString &localFolder, const QString &remoteFolder,
                              FolderUploadProgress &progress) {
    if (remoteFolder.trimmed().isEmpty()) {
        return Result<int>::failure(tr("Name the remote folder to upload into (\".\" is the folder the "
                                       "server starts in, \"/\" its top)."));
    }
    const Result<FolderFiles> files = filesBelow(localFolder);
    if (!files) {
        return Result<int>::failure(files.error());
    }
    for (const QString &skipped : files->skipped) {
        progress.status(
            tr("Not uploaded: %1 is a symbolic link, a device or has a control character in its name.")
                .arg(skipped));
    }
    progress.setMaximum(int(files->files.size()));
    progress.setPosition(0);
    client.listAtLogin = false; // nothing shows that listing
    client.login(server);
    if (const platform::Status loggedIn = client.waitWhileBusy(); !loggedIn) {
        client.logout();
        return Result<int>::failure(tr("Nothing was uploaded: %1").arg(loggedIn.error()));
    }
    QString error;
    if (!rememberFolder(server, remoteFolder.trimmed(), &error)) {
        progress.status(error);
    }
    const QString target = FolderUpload::remoteFolder(remoteFolder, client.currentDirectory());
    QStringList folders{target};
    for (const QString &file : files->files) {
        const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? target
                                         : (target == QLatin1String("/") ? QString() : target) +
                                               QLatin1Char('/') + file.left(slash);
        if (!folders.contains(folder)) {
            folders.append(folder);
        }
    }
    Result<int> stored = Result<int>::failure(QString());
    if (const platform::Status cleared = removeLeftovers(client, folders); !cleared) {
        stored = Result<int>::failure(tr("Nothing was uploaded: %1").arg(cleared.error()));
    } else {
        stored = uploadFiles(client, localFolder, files->files, target, progress);
    }
    client.logout();
    return stored;
}

Status FolderUpload::removeLeftovers(TransferClient &client, const QStringList &folders) {
    for (const QString &folder : folders) {
        // A folder the server does not have yet holds no leftovers.
        if (!client.changeDirectory(folder) || !client.waitWhileBusy()) {
            if (client.state() != TransferClient::State::Ready) {
                return Status::failure(tr("the connection was closed."));
            }
            continue;
        }
        const QList<platform::RemoteEntry> entries = client.entries();
        for (const platform::RemoteEntry &entry : entries) {
            if (entry.kind != platform::RemoteEntry::Kind::File ||
                !entry.name.startsWith(TransferClient::kPartPrefix)) {
                continue;
            }
            const QString path =
                (folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + entry.name;
            if (!client.remove(path)) {
                continue; // a name no command can carry
            }
            if (const Status removed = client.waitWhileBusy(); !removed) {
                return Status::failure(
                    tr("Cannot delete the leftover %1 on the server: %2").arg(path, removed.error()));
            }
        }
    }
    return {};
}

QString FolderUpload::rememberedFolder(const platform::TransferServer &server) {
    return platform::settings::blogUploadFolder(serverName(server)).value();
}

bool FolderUpload::rememberFolder(const platform::TransferServer &server, const QString &folder,
                                  QString *error) {
    return platform::settings::blogUploadFolder(serverName(server)).write(folder, error);
}

Result<int> FolderUpload::uploadFiles(TransferClient &client, const QString &localFolder,
                                      const QStringList &files, const QString &remoteFolder,
                                      FolderUploadProgress &progress) {
    const QDir local(localFolder);
    const QString base =
        remoteFolder.endsWith(QLatin1Char('/')) ? remoteFolder : remoteFolder + QLatin1Char('/');
    // The bytes of each file as libcurl sends them; gone when the run ends.
    QObject context;
    QObject::connect(&client, &TransferClient::storeProgress, &context,
                     [&progress](qint64 sent, qint64 total) { progress.fileProgress(sent, total); });
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        const QString &file = files[i];
        const auto stopped = [&](const QString &reason) {
            return Result<int>::failure(
                tr("%1 of %2 files stored; %3 was not: %4").arg(i).arg(total).arg(file, reason));
        };
        if (progress.cancelled()) {
            return stopped(tr("the upload was cancelled."));
        }
        const QString path = local.filePath(file);
        progress.status(tr("Storing %1 (%2 of %3)").arg(file).arg(i + 1).arg(total));
        progress.fileStarted(file, QFileInfo(path).size());
        TransferClient::StoreOptions options;
        options.createFolders = true;
        if (!client.store(base + file, path, options)) {
            if (client.state() != TransferClient::State::Ready) {
                return stopped(progress.cancelled() ? tr("the upload was cancelled.")
                                                    : tr("the connection was closed."));
            }
            return stopped(tr("Cannot open file %1").arg(path));
        }
        if (const platform::Status stored = client.waitWhileBusy(); !stored) {
            return stopped(progress.cancelled() ? tr("the upload was cancelled.") : stored.error());
        }
        progress.setPosition(i + 1);
    }
    return total;
}

QString FolderUpload::outcomeText(const Result<int> &outcome, const QString &remoteFolder) {
    if (!outcome) {
        return platform::transferOutcomeText(false, outcome.error());
    }
    const QString where =
        remoteFolder.trimmed().isEmpty() ? tr("the server's starting folder") : remoteFolder;
    return *outcome == 1 ? tr("1 file stored in %1.").arg(where)
                         : tr("%1 files stored in %2.").arg(*outcome).arg(where);
}

} // namespace tidewell::transfer
