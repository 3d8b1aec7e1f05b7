#pragma once

#include "platform/remotelisting.h"
#include "platform/result.h"
#include "platform/transferserver.h"
#include "platform/transfertrust.h"

#include <curl/curl.h>
#include <functional>
#include <memory>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace tidewell::platform {

class CurlPump;

// The file transfer client of the upload windows and tidewell-cli, on libcurl: FTP (passive), FTP over
// explicit TLS (control and data channel protected, the certificate verified) and SFTP (password login,
// host key checked against known_hosts). Every operation starts at once and returns; libcurl runs in
// the Qt event loop (CurlPump), and the events below are raised on the caller's thread while it does.
//
//   Idle --login--> Busy --> Ready --changeDirectory / store--> Busy --> Ready ... --logout--> Idle
//
// A file is stored under a temporary name in its folder (kPartPrefix and its name), its size checked
// where the protocol tells it (FTP SIZE, SFTP stat), and renamed to its name only then: a broken or
// killed transfer never leaves a half file under the final name, and a server that confirms a store it
// did not make is caught. A transfer that receives or sends fewer than kStallBytes in the stall window
// (listings included) ends with a time-out error.
//
// A login that fails (refused, unknown host, wrong password, time-out, untrusted server) returns to
// Idle. An operation that the server refuses returns to Ready with the connection kept. logout() closes
// the connection at once, also in the middle of an operation (which then ends as cancelled); it is how a
// closing window cancels a wait.
//
// Questions to the user (an unknown SSH host key, a TLS certificate that cannot be verified) go to
// onQuestion, or to Prompts when it is unset; a changed host key is refused with a warning. Which
// servers are trusted is TransferTrust's decision; where to log in is a TransferServer.
class TransferClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransferClient)

public:
    enum class State { Idle, Busy, Ready };
    using Question = TransferQuestion;
    enum class TransferType { Binary, Ascii };
    struct StoreOptions {
        // Binary keeps the bytes exactly as they are; ASCII lets the server rewrite line ends.
        TransferType type = TransferType::Binary;
        // Creates missing folders of the remote path (the path then goes to the server folder by folder).
        bool createFolders = false;
    };

    // The name a file has on the server while it is being sent: this prefix and its own name.
    static constexpr QLatin1String kPartPrefix{".tw-part-"};
    // A transfer moving fewer bytes than this in the stall window ends with a time-out error.
    static constexpr int kStallBytes = 1024;

    explicit TransferClient(QObject *parent = nullptr);
    ~TransferClient() override;

    // 60 s, or the seconds TIDEWELL_STALL_SECONDS gives (so a test of the whole program can shorten it).
    static int defaultStallWindowMs();

    // Settings, read when an operation starts.
    int connectTimeoutMs = 30000; // connecting and logging in
    // An operation moving fewer than kStallBytes in this time, or waiting this long for a reply, ends
    // with an error.
    int stallWindowMs = defaultStallWindowMs();
    // The login lists the starting directory for a window that shows it; without, it only logs in (and
    // entries() stays empty).
    bool listAtLogin = true;
    QString knownHostsFile;          // empty: known_hosts in the user folder
    QString trustedCertificatesFile; // empty: trusted_certificates in the user folder
    qint64 maxListingSize = 16 * 1024 * 1024;
    // Returns true when the user accepts; text is the whole question.
    std::function<bool(Question question, const QString &text)> onQuestion;

    State state() const { return m_state; }
    bool isBusy() const { return m_state == State::Busy; }
    bool isConnected() const { return m_connected; }
    const TransferServer &server() const { return m_server; }

    // Connects, logs in and lists the directory the server starts in. Does nothing unless Idle.
    void login(const TransferServer &server);
    // Lists directory (an absolute path with '/' separators; empty: the starting directory) and makes
    // it the current one. Only when Ready; returns false when nothing was started.
    bool changeDirectory(const QString &directory);
    // Sends localPath to remotePath (absolute, '/' separators), replacing a file of that name once the
    // whole file arrived (see above). Only when Ready, with a remote path free of control characters and
    // an existing local file; returns false when nothing was started.
    bool store(const QString &remotePath, const QString &localPath, StoreOptions options);
    bool store(const QString &remotePath, const QString &localPath) {
        return store(remotePath, localPath, {});
    }
    // Deletes the file remotePath (absolute). Only when Ready; returns false when nothing was started.
    bool remove(const QString &remotePath);
    // Closes the connection at once; an operation in progress ends as cancelled.
    void logout();

    // Lets events run until the client is no longer busy; the outcome of the last operation.
    Status waitWhileBusy();
    const Status &lastResult() const { return m_result; }

    // The current directory (absolute, '/' separators) and its entries, from the last listing.
    const QString &currentDirectory() const { return m_directory; }
    const QList<RemoteEntry> &entries() const { return m_entries; }

    // The remote path of a local file stored into directory: directory, '/', the local file's name.
    // '\' separators of directory are taken as '/'; the root directory is "" or "/".
    static QString remoteFilePath(const QString &directory, const QString &localPath);

Q_SIGNALS:
    void connected();
    void disconnected();
    void errorReply(int code, const QString &line);
    void loginError(int code, const QString &text);
    void status(int code, const QString &info);
    void reply(int code, const QString &line);
    // A command line sent to the server (a password shown as "****").
    void commandSent(const QString &line);
    // A listing completed; currentDirectory() and entries() hold it.
    void directoryListed(const QString &directory);
    // Bytes sent of a file being stored.
    void storeProgress(qint64 sent, qint64 total);
    void stateChanged(tidewell::platform::TransferClient::State state);

private:
    // A store is three operations in a row: Store (to the temporary name), Verify, Rename (and
    // RenameReplacing where the server does not rename over an existing file).
    enum class Operation { None, Login, List, Store, Verify, Rename, RenameReplacing, Remove };
    friend struct TransferCallbacks;

    CURL *newHandle(const QString &path, bool directory);
    CURL *newListingHandle(const QString &directory);
    CURL *newCommandHandle(const QStringList &commands);
    void start(Operation operation, CURL *easy);
    void startRename(bool replacing);
    // The stall rule where libcurl does not apply it (SFTP listings and commands): ends the operation.
    void checkStall();
    // The step after a store's part succeeded; false when the store is complete.
    bool continueStore(Operation done, qint64 remoteSize);
    void onFinished(CURL *easy, CURLcode code);
    void finishOperation(CURLcode code);
    void closeConnection();
    void setState(State state);
    void deliverEvents();
    void queue(std::function<void()> event);
    QString urlFor(const QString &path, bool directory) const;
    QString errorText(CURLcode code) const;
    QString quotedPath(const QString &path) const;

    // Callbacks of libcurl (run inside libcurl, so they only queue events).
    void debugText(curl_infotype type, const char *data, size_t size);
    void replyLine(const QString &line);
    int hostKey(const curl_khkey *found, curl_khmatch match);
    bool certificateFailed(const QByteArray &der, const QString &reason);
    bool ask(Question question, const QString &text);
    // Keeps a refusal for the error text and puts a note on the status line; false when refused.
    bool settleTrust(const Result<QString> &trusted);

    CurlPump *m_pump = nullptr;
    CURL *m_easy = nullptr;
    Operation m_operation = Operation::None;
    State m_state = State::Idle;
    bool m_connected = false;
    TransferServer m_server;
    Status m_result;
    QString m_directory;
    QString m_pendingDirectory;
    QString m_entryDirectory;
    QList<RemoteEntry> m_entries;
    QByteArray m_listing;
    bool m_listingTooLarge = false;
    QString m_refusal; // why a host key or certificate was refused
    QByteArray m_partialIn;
    int m_lastReplyCode = 0;
    QList<std::function<void()>> m_events;
    std::unique_ptr<QFile> m_upload;
    TransferTrust m_trust;
    qint64 m_lastProgress = 0;
    QString m_storePath;
    QString m_partPath;
    qint64 m_storeSize = 0;
    bool m_checkSize = true;
    QString m_storeFailure; // why a store's verification failed
    curl_slist *m_commands = nullptr;
    // FTP: the size of the part asked right after its transfer, on the same turn (POSTQUOTE).
    curl_slist *m_afterStore = nullptr;
    bool m_sizeAfterStore = false;
    bool m_awaitingSize = false;
    int m_sizeReplyCode = 0;
    qint64 m_sizeAnswer = -1;
    QTimer *m_stallTimer = nullptr;
    qint64 m_movedBytes = 0; // since the stall timer last looked
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    bool m_delivering = false;
};

} // namespace tidewell::platform
