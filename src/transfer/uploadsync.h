#pragma once

#include "platform/result.h"
#include "transfer/folderupload.h"

#include <functional>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace tidewell::platform {
class TransferClient;
struct TransferServer;
} // namespace tidewell::platform

namespace tidewell::transfer {

class UploadRecord;

// One local file of an upload and where it goes: path below the remote folder ('/' separators).
struct SyncFile {
    QString path;
    QString localPath;
    qint64 size = 0;
    QByteArray hash; // filled by the plan
};

// What an upload will do: files to send (new ones and changed ones), files to remove from the server
// (uploaded before, gone from the local set), files left as they are.
struct SyncPlan {
    QList<SyncFile> newFiles;
    QList<SyncFile> changedFiles;
    QList<SyncFile> removedFiles; // size as uploaded; localPath empty
    QList<SyncFile> unchangedFiles;
    QStringList unreadable; // local files that could not be read (sent anyway: the store names the error)

    qsizetype sendCount() const { return newFiles.size() + changedFiles.size(); }
    qint64 sendBytes() const;
    static qint64 bytesOf(const QList<SyncFile> &files);
    // The plan in lines: a summary, then "send (new)", "send (changed)", "remove" and each path.
    QStringList lines(bool withDeletes) const;
};

struct SyncOptions {
    bool dryRun = false;     // plan only: nothing on the server changes
    bool deleteGone = false; // remove files uploaded before that the local set no longer has
    int maxDeletes = 256;    // more removals than this need confirmDeletes
    // Asked with the number of removals when there are more than maxDeletes; unset or false: the run
    // changes nothing.
    std::function<bool(int count)> confirmDeletes;
    // Remembers remoteFolder as the blog's folder on that server (FolderUpload::rememberFolder).
    bool rememberFolder = false;
};

// What a run did.
struct SyncOutcome {
    int sent = 0;
    qint64 sentBytes = 0;
    int removed = 0;
    int unchanged = 0;
    bool dryRun = false;
};

// What a sync reports besides the folder upload's progress: the plan once it is known, and each action.
class SyncProgress : public FolderUploadProgress {
public:
    virtual void planned(const SyncPlan &plan, const SyncOptions &options) {
        (void)plan;
        (void)options;
    }
    // Bytes of the files sent so far, of all to send.
    virtual void bytesDone(qint64 done, qint64 total) {
        (void)done;
        (void)total;
    }
};

// Uploading as a sync: a set of local files goes below a remote folder, and only what changed since the
// last upload to that server and folder travels. The last upload is known from an UploadRecord in the
// user folder; the server's listing of each folder is checked against it, so a file missing there or of
// another size is sent again. Files go first (each under a temporary name and renamed, see
// TransferClient), removals last, so that no page ever links to a removed page that is still
// published. Only files of the record are ever removed: never a file this program did not upload. One
// connection serves the whole run. The blog upload window, the feed upload and `tidewell-cli upload-blog`
// all run it.
class UploadSync final {
    Q_DECLARE_TR_FUNCTIONS(UploadSync)

public:
    // The name of a login among the records: protocol, user, host and port.
    static QString targetName(const platform::TransferServer &server);

    // The files of a local folder (see FolderUpload::filesBelow), each to its own path.
    static platform::Result<QList<SyncFile>> folderFiles(const QString &folder, QStringList *skipped);

    // The feed upload's set: the feed file itself, sent last, and the local files it references that
    // lie beside it or below its folder (episode media, artwork, saved item articles and the pictures
    // those pages take from their media folder), each to the same place below the remote folder. A
    // reference counts when it is relative or begins with the channel's own web address; symbolic links
    // and paths leading out of the feed's folder are never followed. A failure when the feed is no
    // regular file.
    static platform::Result<QList<SyncFile>> feedFiles(const QString &feedPath);

    // Compares files with record (hashing every file), without the server.
    static SyncPlan plan(const QList<SyncFile> &files, const UploadRecord &record);

    // Logs in, checks the plan against the server's listings, reports it, then (unless a dry run) sends,
    // removes and logs out. A client that is logged in already is used as it is and stays logged in. A
    // failure names what stopped the run; what was done until then is recorded.
    static platform::Result<SyncOutcome> run(platform::TransferClient &client,
                                             const platform::TransferServer &server,
                                             const QList<SyncFile> &files, const QString &remoteFolder,
                                             const SyncOptions &options, SyncProgress &progress);

    // run() with the files below localFolder (folderFiles); the files left out are named first.
    static platform::Result<SyncOutcome> runFolder(platform::TransferClient &client,
                                                   const platform::TransferServer &server,
                                                   const QString &localFolder, const QString &remoteFolder,
                                                   const SyncOptions &options, SyncProgress &progress);

    // The last line of a run.
    static QString outcomeText(const platform::Result<SyncOutcome> &outcome, const QString &remoteFolder);
};

} // namespace tidewell::transfer
