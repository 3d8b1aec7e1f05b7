#pragma once

#include "platform/result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tidewell::platform {
class TransferClient;
}

namespace tidewell::transfer {

class SyncProgress;
struct SyncOptions;
struct SyncOutcome;

// The steps of the feed upload that are not widgets, shared by the "Upload feed" dialog and
// `tidewell-cli upload`.
class FeedUpload final {
    Q_DECLARE_TR_FUNCTIONS(FeedUpload)

public:
    // Brings the client's current directory up to date with the feed localFile and the local files it
    // references (UploadSync::feedFiles, UploadSync::run): what is new or changed since the last upload
    // there goes, the feed under its own name and last. The bytes go as they are (binary), so the feed
    // arrives with its CR LF line ends. Files uploaded there before that the set no longer has are
    // removed when options ask for it. A failure when the client is not logged in and ready, when
    // localFile cannot be opened, or when the server refuses a file or the transfer breaks off; the
    // caller logs out either way.
    static platform::Result<SyncOutcome> storeInCurrentDirectory(platform::TransferClient &client,
                                                                 const QString &localFile,
                                                                 const SyncOptions &options,
                                                                 SyncProgress &progress);

    // A remote directory as the dialog shows it: '\' separators, no trailing '\', the root as "".
    static QString shownDirectory(const QString &remoteDirectory);
    // The folder names from the root down to a remote directory ('/' or '\' separators).
    static QStringList directoryNames(const QString &remoteDirectory);
};

} // namespace tidewell::transfer
