/*
 * Runs FTP, FTPS and SFTP operations on libcurl easy handles that a CurlPump drives, one handle at
 * a time, held in m_easy. Each public call builds a handle with newHandle, adds listing, command
 * or upload options, passes it to start and returns. libcurl's C callbacks in TransferCallbacks
 * forward to the client, which only queues signal emissions as closures; deliverEvents runs them
 * later, outside libcurl. When the pump reports a finished handle, finishOperation frees it and
 * either chains the next step of a store (Store, then a SIZE answer or a Verify handle, then
 * Rename or RenameReplacing) or settles into Ready or Idle. A stall timer and libcurl's low-speed
 * limit both end transfers that move too little, and failing host keys and certificates go to
 * TransferTrust and the user.
 */
#include "platform/transferclient.h"

#include "platform/curlpump.h"
#include "platform/folders.h"
#include "platform/knownhosts.h"
#include "platform/prompts.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

namespace tidewell::platform {

namespace {

// Upper bound on buffered reply text with no newline. Past 64 KiB, debugText forces a line break,
// so m_partialIn cannot grow without limit.
constexpr qsizetype kMaxReplyLine = 64 * 1024;

// Rounds up to whole seconds, never below 1. For example, 1500 ms gives (1500+999)/1000 = 2, and 0
// ms gives 1, so newHandle's division by the window never divides by zero.
int secondsOf(int milliseconds) {
    return std::max(1, (milliseconds + 999) / 1000);
}

// Shared by checkStall and by errorText when libcurl's own low-speed check fires, so both ways of
// detecting a stall report the same text.
QString stallText(int windowMs) {
    return TransferClient::tr("The server moved fewer than %1 bytes in %2 seconds; the transfer was ended.")
        .arg(TransferClient::kStallBytes)
        .arg(secondsOf(windowMs));
}

// True for any C0 control character or DEL. Such a character could split an FTP command line or a
// quote command in two.
bool hasControlCharacter(const QString &path) {
    return std::any_of(path.cbegin(), path.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// Failures after which the server still holds the connection: it refused one request.
bool keepsConnection(CURLcode code) {
    // Any other code, such as a time-out or a connection error, makes finishOperation close the
    // connection and go to Idle.
    switch (code) {
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_READ_ERROR:
    case CURLE_FTP_COULDNT_USE_REST:
        return true;
    default:
        return false;
    }
}

// One ex-data slot for the whole process, allocated on first use; static local initialisation is
// thread-safe. sslContext stores the client under this index and verifyPeer reads it back.
int sslClientIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

} // namespace

// libcurl's C callbacks, forwarding to the client.
struct TransferCallbacks {
    // Returns 0 as libcurl requires of a debug callback; all parsing of the text happens in the
    // client.
    static int debug(CURL *, curl_infotype type, char *data, size_t size, void *client) {
        static_cast<TransferClient *>(client)->debugText(type, data, size);
        return 0;
    }

    // Appends listing bytes. Returning 0 instead of bytes makes libcurl fail with
    // CURLE_WRITE_ERROR, which errorText turns into the too-large message because
    // m_listingTooLarge is set.
    static size_t listingData(char *data, size_t size, size_t count, void *client) {
        auto *self = static_cast<TransferClient *>(client);
        const size_t bytes = size * count;
        // Checked before appending, so m_listing never exceeds maxListingSize. For example, with
        // 16 MiB allowed and 16 MiB already held, any further chunk is refused.
        if (qint64(self->m_listing.size()) + qint64(bytes) > self->maxListingSize) {
            self->m_listingTooLarge = true;
            return 0;
        }
        self->m_listing.append(data, qsizetype(bytes));
        // Counted here for the stall check, because debugText ignores CURLINFO_DATA_IN.
        self->m_movedBytes += qint64(bytes);
        return bytes;
    }

    // Where the answers of commands without a body go (libcurl makes "headers" of FTP replies).
    static size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

    // Feeds the upload from m_upload. A read of 0 at end of file tells libcurl the upload is
    // complete, and a read error of -1 aborts the transfer.
    static size_t uploadData(char *buffer, size_t size, size_t count, void *client) {
        auto *self = static_cast<TransferClient *>(client);
        const qint64 read = self->m_upload->read(buffer, qint64(size * count));
        // A failed read adds nothing to the stall count.
        self->m_movedBytes += std::max<qint64>(read, 0);
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    // Emits storeProgress only during a Store, only once something was sent, and only when the
    // sent count differs from the last call; std::exchange records the new count in the same step.
    static int progress(void *client, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
        auto *self = static_cast<TransferClient *>(client);
        if (self->m_operation == TransferClient::Operation::Store && sent > 0 &&
            std::exchange(self->m_lastProgress, sent) != sent) {
            // Queued rather than emitted, because this runs inside libcurl.
            self->queue([self, sent, total] { Q_EMIT self->storeProgress(sent, total); });
        }
        return 0;
    }

    // The returned value is a curl_khstat that tells libcurl whether to accept or reject the key.
    static int hostKey(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match,
                       void *client) {
        return static_cast<TransferClient *>(client)->hostKey(found, match);
    }

    // Set only for FTPS, and called by libcurl when it builds the TLS context. Putting the client
    // into the context and installing verifyPeer means a failing certificate reaches
    // certificateFailed instead of ending the handshake outright.
    static CURLcode sslContext(CURL *, void *context, void *client) {
        auto *ctx = static_cast<SSL_CTX *>(context);
        SSL_CTX_set_ex_data(ctx, sslClientIndex(), client);
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &TransferCallbacks::verifyPeer);
        return CURLE_OK;
    }

    // OpenSSL asks here about each certificate of the chain that fails verification.
    static int verifyPeer(int ok, X509_STORE_CTX *store) {
        // Certificates that pass OpenSSL's own checks are accepted without asking.
        if (ok) {
            return 1;
        }
        // The client is reached through this verification's SSL object and its context's ex-data
        // slot; without either one, the certificate is rejected.
        auto *ssl =
            static_cast<SSL *>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        auto *self =
            ssl ? static_cast<TransferClient *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), sslClientIndex()))
                : nullptr;
        // The leaf certificate is what goes to the trust decision, whichever certificate of the
        // chain failed.
        X509 *leaf = X509_STORE_CTX_get0_cert(store);
        if (!self || !leaf) {
            return 0;
        }
        // The first i2d_X509 call only measures the DER length; the second writes the bytes and
        // advances out, which is why a separate pointer is passed.
        const int length = i2d_X509(leaf, nullptr);
        if (length <= 0) {
            return 0;
        }
        QByteArray der(length, Qt::Uninitialized);
        auto *out = reinterpret_cast<unsigned char *>(der.data());
        i2d_X509(leaf, &out);
        const QString reason =
            QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
        // If the user or the trust store refuses, verification fails and the handshake ends.
        if (!self->certificateFailed(der, reason)) {
            return 0;
        }
        // Clearing the error lets OpenSSL continue as if this certificate had verified.
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
};

// Stall timer ticks run checkStall. The pump's settled signal delivers queued events, and its
// finished signal ends the current operation.
TransferClient::TransferClient(QObject *parent)
    : QObject(parent), m_pump(new CurlPump(this)), m_stallTimer(new QTimer(this)) {
    connect(m_stallTimer, &QTimer::timeout, this, &TransferClient::checkStall);
    connect(m_pump, &CurlPump::settled, this, &TransferClient::deliverEvents);
    connect(m_pump, &CurlPump::finished, this, &TransferClient::onFinished);
}

// The handle is removed from the pump before it is cleaned up. The command lists are freed
// afterwards, because the handle's QUOTE and POSTQUOTE options point at them.
TransferClient::~TransferClient() {
    if (m_easy) {
        m_pump->remove(m_easy);
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
    curl_slist_free_all(m_commands);
    curl_slist_free_all(m_afterStore);
}

// For example, TIDEWELL_STALL_SECONDS=5 gives 5000 ms. An unset, non-numeric, zero or negative
// value gives 60000.
int TransferClient::defaultStallWindowMs() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TIDEWELL_STALL_SECONDS", &ok);
    return ok && seconds > 0 ? seconds * 1000 : 60000;
}

// For example, directory "pub\site" and a local file named a.txt give "/pub/site/a.txt", and an
// empty directory gives "/a.txt".
QString TransferClient::remoteFilePath(const QString &directory, const QString &localPath) {
    QString path = directory;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/'))) {
        path.prepend(QLatin1Char('/'));
    }
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    return path + fileNamePart(localPath);
}

QString TransferClient::urlFor(const QString &path, bool directory) const {
    const bool sftp = m_server.protocol == TransferProtocol::Sftp;
    QString url = sftp ? QStringLiteral("sftp://") : QStringLiteral("ftp://");
    url += m_server.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + m_server.host + QLatin1Char(']')
                                                    : m_server.host;
    url += QLatin1Char(':') + QString::number(m_server.effectivePort()) + QLatin1Char('/');
    if (path.isEmpty()) {
        // The directory the server starts in.
        return url + (sftp ? QStringLiteral("~/") : QString());
    }
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Each segment is percent-encoded on its own, so characters such as '#', '?' or '%' in a
        // name stay part of that name in the URL.
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    // An FTP path is absolute when its first '/' is encoded; SFTP paths always are.
    QString encoded = (sftp ? QString() : QStringLiteral("%2F")) + segments.join(QLatin1Char('/'));
    // A trailing slash makes libcurl treat the URL as a directory to list rather than a file.
    if (directory && !segments.isEmpty()) {
        encoded += QLatin1Char('/');
    }
    return url + encoded;
}

// libcurl copies string options at setopt, so the temporary UTF-8 buffers may be dropped at once.
// The low-speed limit spreads kStallBytes over the window: 60 s gives 1024/60 = 17 bytes per
// second for 60 s, and a 2000 s window gives max(1, 0) = 1.
CURL *TransferClient::newHandle(const QString &path, bool directory) {
    CURL *easy = curl_easy_init();
    const auto set = [easy](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
    set(CURLOPT_URL, urlFor(path, directory).toUtf8().constData());
    set(CURLOPT_PROTOCOLS_STR, "ftp,sftp");
    set(CURLOPT_USERNAME, m_server.user.toUtf8().constData());
    set(CURLOPT_PASSWORD, m_server.password.toUtf8().constData());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROXY, "*");
    set(CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    // libcurl measures an average speed: fewer than kStallBytes in the window is below this one.
    const int window = secondsOf(stallWindowMs);
    set(CURLOPT_LOW_SPEED_LIMIT, long(std::max(1, kStallBytes / window)));
    set(CURLOPT_LOW_SPEED_TIME, long(window));
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, long(window));
    set(CURLOPT_FTP_USE_EPSV, 0L);
    set(CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    set(CURLOPT_ERRORBUFFER, m_errorBuffer);
    set(CURLOPT_VERBOSE, 1L);
    set(CURLOPT_DEBUGFUNCTION, &TransferCallbacks::debug);
    set(CURLOPT_DEBUGDATA, this);
    set(CURLOPT_WRITEFUNCTION, &TransferCallbacks::discard);
    set(CURLOPT_HEADERFUNCTION, &TransferCallbacks::discard);
    // FTPS requires TLS on both control and data connections, and the context hook routes
    // certificate failures to verifyPeer.
    if (m_server.protocol == TransferProtocol::Ftps) {
        set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        set(CURLOPT_SSL_CTX_FUNCTION, &TransferCallbacks::sslContext);
        set(CURLOPT_SSL_CTX_DATA, this);
    }
    // SFTP logs in by password only. An unknown or mismatching host key in the known_hosts file
    // goes to hostKey.
    if (m_server.protocol == TransferProtocol::Sftp) {
        const QString knownHosts = knownHostsFile.isEmpty() ? KnownHosts::defaultFile() : knownHostsFile;
        set(CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD));
        set(CURLOPT_SSH_KNOWNHOSTS, knownHosts.toUtf8().constData());
        set(CURLOPT_SSH_KEYFUNCTION, &TransferCallbacks::hostKey);
        set(CURLOPT_SSH_KEYDATA, this);
    }
    CurlPump::watchSockets(easy, m_pump);
    // m_errorBuffer is shared by every handle, so it is cleared here and errorText reads only this
    // handle's message.
    m_errorBuffer[0] = '\0';
    return easy;
}

// Resets the per-operation state and adds the handle last, once everything its callbacks read has
// been set. setState emits stateChanged directly, so Busy is reported before any queued event.
void TransferClient::start(Operation operation, CURL *easy) {
    m_operation = operation;
    m_easy = easy;
    m_refusal.clear();
    m_partialIn.clear();
    m_result = Status();
    setState(State::Busy);
    m_movedBytes = 0;
    // A login's connecting is bounded by the connect time-out; the watch starts once it is in.
    if (operation == Operation::Login) {
        // For a login, debugText starts the timer when it sees "Authentication complete" or "Entry
        // path is".
        m_stallTimer->stop();
    } else {
        m_stallTimer->start(stallWindowMs);
    }
    m_pump->add(easy);
}

// Runs once per stall window. With kStallBytes at 1024, a window that moved 900 bytes ends the
// operation, while 1024 or more resets the count and waits another window.
void TransferClient::checkStall() {
    if (!m_easy || m_pump->insideCurl()) {
        m_movedBytes = 0; // a question to the user is no stall
        return;
    }
    // The count restarts for each window whether or not the check passes.
    if (std::exchange(m_movedBytes, 0) >= kStallBytes) {
        return;
    }
    // Tears down the operation like logout, but with the stall text as the result. The connection
    // is closed as well, since the operation was cut off mid-way.
    m_pump->remove(m_easy);
    curl_easy_cleanup(m_easy);
    m_easy = nullptr;
    m_upload.reset();
    m_operation = Operation::None;
    m_stallTimer->stop();
    const QString text = stallText(stallWindowMs);
    m_result = Status::failure(text);
    queue([this, text] { Q_EMIT status(0, text); });
    closeConnection();
    queue([this] { setState(State::Idle); });
    // Called directly because a timer tick comes from outside the pump, so no settled signal
    // follows.
    deliverEvents();
}

// Listing bytes go through listingData into m_listing in text mode, and the too-large flag
// restarts for this listing.
CURL *TransferClient::newListingHandle(const QString &directory) {
    m_listing.clear();
    m_listingTooLarge = false;
    CURL *easy = newHandle(directory, true);
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TransferCallbacks::listingData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    return easy;
}

// Clears everything held from a previous server, including m_trust and the last reply code that a
// login error reports.
void TransferClient::login(const TransferServer &server) {
    if (m_state != State::Idle) {
        return;
    }
    m_server = server;
    m_directory.clear();
    m_entryDirectory.clear();
    m_entries.clear();
    m_trust.forget();
    m_lastReplyCode = 0;
    // The login is a listing handle on the starting directory; finishOperation reads its entry
    // path.
    CURL *easy = newListingHandle(QString());
    if (!listAtLogin) {
        // Logs in and learns the starting directory, without a listing nobody would see.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    // Queued ahead of anything libcurl reports for this handle.
    queue([this] { Q_EMIT status(0, tr("Connecting to %1").arg(m_server.hostPort())); });
    start(Operation::Login, easy);
    deliverEvents();
}

// For example, "pub\site/" becomes "/pub/site", "/" stays "/", and "" lists m_entryDirectory. The
// directory becomes current only when the listing succeeds, in finishOperation.
bool TransferClient::changeDirectory(const QString &directory) {
    if (m_state != State::Ready) {
        return false;
    }
    QString path = directory;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    m_pendingDirectory = path.isEmpty() ? m_entryDirectory : QLatin1Char('/') + parts.join(QLatin1Char('/'));
    CURL *easy = newListingHandle(m_pendingDirectory);
    queue([this] { Q_EMIT status(0, tr("Listing %1").arg(m_pendingDirectory)); });
    start(Operation::List, easy);
    deliverEvents();
    return true;
}

// For example, remotePath "/pub/a.txt" is sent as "/pub/.tw-part-a.txt" and renamed only after its
// size checks out.
bool TransferClient::store(const QString &remotePath, const QString &localPath, StoreOptions options) {
    QString path = remotePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = fileNamePart(path);
    // A line break in a name would end the command it is sent in.
    if (m_state != State::Ready || name.isEmpty() || hasControlCharacter(path)) {
        return false;
    }
    auto file = std::make_unique<QFile>(localPath);
    // Only regular files that open for reading start a store; a directory or an unreadable file
    // starts nothing.
    if (!QFileInfo(localPath).isFile() || !file->open(QIODevice::ReadOnly)) {
        return false;
    }
    m_storePath = path;
    m_partPath = path.left(path.size() - name.size()) + kPartPrefix + name;
    m_storeSize = file->size();
    // In ASCII the server may rewrite line ends, so its size says nothing (and some refuse SIZE then).
    m_checkSize = options.type == TransferType::Binary;
    m_storeFailure.clear();
    m_upload = std::move(file);
    m_lastProgress = 0;
    CURL *easy = newHandle(m_partPath, false);
    // FTP: the size is asked on the store's own turn, right after the transfer, rather than by a request
    // of its own ('*': an answer other than 213 is looked at below, not an error of libcurl's).
    curl_slist_free_all(std::exchange(m_afterStore, nullptr));
    // SFTP binary stores check their size through a separate Verify handle in continueStore
    // instead.
    m_sizeAfterStore = m_checkSize && m_server.protocol != TransferProtocol::Sftp;
    m_awaitingSize = false;
    m_sizeReplyCode = 0;
    m_sizeAnswer = -1;
    if (m_sizeAfterStore) {
        m_afterStore = curl_slist_append(
            nullptr, (QStringLiteral("*SIZE ") + quotedPath(m_partPath)).toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, m_afterStore);
    }
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &TransferCallbacks::uploadData);
    curl_easy_setopt(easy, CURLOPT_READDATA, this);
    // A known total size lets libcurl pass it to progress as the total for storeProgress.
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_storeSize));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, options.type == TransferType::Ascii ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &TransferCallbacks::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // MULTICWD walks the path folder by folder, which creating missing folders needs, and
    // CREATE_DIR_RETRY retries the CWD after making the folder.
    if (options.createFolders) {
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    }
    queue([this] { Q_EMIT status(0, tr("Storing %1").arg(m_storePath)); });
    start(Operation::Store, easy);
    deliverEvents();
    return true;
}

// SFTP uses libcurl's rm quote command with a quoted path, and FTP sends DELE. The command runs on
// a no-body handle for the starting directory, and success queues no status message.
bool TransferClient::remove(const QString &remotePath) {
    QString path = remotePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_state != State::Ready || fileNamePart(path).isEmpty() || hasControlCharacter(path)) {
        return false;
    }
    const bool sftp = m_server.protocol == TransferProtocol::Sftp;
    CURL *easy =
        newCommandHandle({(sftp ? QStringLiteral("rm ") : QStringLiteral("DELE ")) + quotedPath(path)});
    start(Operation::Remove, easy);
    deliverEvents();
    return true;
}

// For SFTP, a path like /a "b".txt becomes "/a \"b\".txt" inside quotes. Backslashes are doubled
// before quotes are escaped, so the escaping backslashes are not doubled.
QString TransferClient::quotedPath(const QString &path) const {
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    if (m_server.protocol != TransferProtocol::Sftp) {
        return absolute; // an FTP command takes the rest of its line
    }
    QString quoted = absolute;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// libcurl keeps only the pointer to a QUOTE list, so m_commands has to outlive the handle. It is
// freed only when the next command handle replaces it, or in the destructor.
CURL *TransferClient::newCommandHandle(const QStringList &commands) {
    curl_slist_free_all(std::exchange(m_commands, nullptr));
    for (const QString &command : commands) {
        m_commands = curl_slist_append(m_commands, command.toUtf8().constData());
    }
    // The starting directory without a listing: only the commands go to the server.
    CURL *easy = newHandle(QString(), true);
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_QUOTE, m_commands);
    return easy;
}

// A plain rename onto an existing name can fail with CURLE_QUOTE_ERROR; finishOperation answers
// that by calling this again with replacing true.
void TransferClient::startRename(bool replacing) {
    const bool sftp = m_server.protocol == TransferProtocol::Sftp;
    QStringList commands;
    if (replacing) {
        // '*': a file that is not there is no failure.
        commands << (sftp ? QStringLiteral("*rm ") : QStringLiteral("*DELE ")) + quotedPath(m_storePath);
    }
    if (sftp) {
        commands << QStringLiteral("rename ") + quotedPath(m_partPath) + QLatin1Char(' ') +
                        quotedPath(m_storePath);
    } else {
        commands << QStringLiteral("RNFR ") + m_partPath << QStringLiteral("RNTO ") + m_storePath;
    }
    start(replacing ? Operation::RenameReplacing : Operation::Rename, newCommandHandle(commands));
}

// Returns true when it started the next step. For an FTP binary store, a SIZE answer of "213
// 12345" reaches Verify as 12345 at once, and 550 means the part is missing. An SFTP binary store
// starts a Verify handle, and an ASCII store goes straight to the rename.
bool TransferClient::continueStore(Operation done, qint64 remoteSize) {
    switch (done) {
    case Operation::Store:
        if (m_sizeAfterStore) {
            if (m_sizeReplyCode == 550) {
                m_storeFailure = tr("The server confirmed %1 but does not have it: the file was not stored.")
                                     .arg(m_storePath);
                return false;
            }
            // Another answer than 213: the server does not tell sizes.
            return continueStore(Operation::Verify, m_sizeReplyCode == 213 ? m_sizeAnswer : -1);
        }
        if (m_checkSize) {
            CURL *easy = newHandle(m_partPath, false);
            // A no-body handle on the part's file makes libcurl learn its size without its
            // content; finishOperation reads that size as CONTENT_LENGTH_DOWNLOAD.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            start(Operation::Verify, easy);
        } else {
            startRename(false);
        }
        return true;
    case Operation::Verify:
        // -1: the server does not tell sizes.
        if (remoteSize >= 0 && remoteSize != m_storeSize) {
            m_storeFailure =
                tr("The server holds %1 bytes of %2 after the transfer, not %3: the file was not "
                   "stored whole.")
                    .arg(remoteSize)
                    .arg(m_storePath)
                    .arg(m_storeSize);
            return false;
        }
        startRename(false);
        return true;
    // Login, List, Rename and the others have no further step, so finishOperation reports them.
    default:
        return false;
    }
}

// The result becomes "cancelled" only when an operation was running, so logging out of an idle
// connection keeps the last result.
void TransferClient::logout() {
    if (m_pump->insideCurl()) {
        // A window closed while libcurl waits on a question: log out once libcurl has returned.
        QMetaObject::invokeMethod(this, &TransferClient::logout, Qt::QueuedConnection);
        return;
    }
    m_stallTimer->stop();
    if (m_easy) {
        m_pump->remove(m_easy);
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
        m_upload.reset();
        m_operation = Operation::None;
        m_result = Status::failure(tr("The transfer was cancelled."));
    }
    closeConnection();
    queue([this] { setState(State::Idle); });
    deliverEvents();
}

// Runs a nested event loop until stateChanged reports Ready or Idle; if the client is not Busy, it
// returns the last result at once. The connection to the loop ends when the loop is destroyed.
Status TransferClient::waitWhileBusy() {
    if (m_state == State::Busy) {
        QEventLoop loop;
        connect(this, &TransferClient::stateChanged, &loop, [&loop](State state) {
            if (state != State::Busy) {
                loop.quit();
            }
        });
        loop.exec();
    }
    return m_result;
}

// Only the current handle ends an operation; reports for any other handle are ignored.
void TransferClient::onFinished(CURL *easy, CURLcode code) {
    if (easy != m_easy) {
        return;
    }
    finishOperation(code);
}

// Order matters here. Data is read from the handle before cleanup, the handle is freed, its queued
// events are delivered, and only then does the next store step start or the outcome get reported.
void TransferClient::finishOperation(CURLcode code) {
    const Operation operation = std::exchange(m_operation, Operation::None);
    m_stallTimer->stop();
    const char *entryPath = nullptr;
    if (operation == Operation::Login && code == CURLE_OK) {
        curl_easy_getinfo(m_easy, CURLINFO_FTP_ENTRY_PATH, &entryPath);
    }
    curl_off_t remoteSize = -1;
    if (operation == Operation::Verify && code == CURLE_OK) {
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &remoteSize);
    }
    // Copied now: libcurl's text goes with the handle.
    const QString entryDirectory =
        entryPath && *entryPath ? QString::fromUtf8(entryPath) : QStringLiteral("/");
    m_pump->remove(m_easy);
    curl_easy_cleanup(m_easy);
    m_easy = nullptr;
    m_upload.reset();
    // Delivers what the finished handle queued, such as replies and sent commands, before the next
    // step adds its own events.
    deliverEvents();

    if (code == CURLE_OK && continueStore(operation, qint64(remoteSize))) {
        deliverEvents();
        return;
    }
    if (code == CURLE_QUOTE_ERROR && operation == Operation::Rename) {
        // Some servers (SFTP ones in particular) do not rename over an existing file.
        startRename(true);
        deliverEvents();
        return;
    }

    // A failed store check arrives with CURLE_OK and a non-empty m_storeFailure. Taking the text
    // with std::exchange leaves the next store starting clean.
    if (code != CURLE_OK || !m_storeFailure.isEmpty()) {
        QString text = code == CURLE_OK ? std::exchange(m_storeFailure, QString()) : errorText(code);
        if (operation == Operation::Verify && code == CURLE_REMOTE_FILE_NOT_FOUND) {
            text =
                tr("The server confirmed %1 but does not have it: the file was not stored.").arg(m_storePath);
        } else if (operation == Operation::Rename || operation == Operation::RenameReplacing) {
            text = tr("%1 arrived whole but could not be renamed to %2 on the server: %3")
                       .arg(m_partPath, m_storePath, text);
        }
        m_result = Status::failure(text);
        if (operation == Operation::Login) {
            // A login error carries the last server reply code if it was an error code (400 or
            // above), and the libcurl code otherwise. A 530 after PASS gives 530, and a refused
            // connection with no reply gives CURLE_COULDNT_CONNECT's number.
            const int replyCode = m_lastReplyCode >= 400 ? m_lastReplyCode : int(code);
            queue([this, replyCode, text] { Q_EMIT loginError(replyCode, text); });
        } else {
            queue([this, text] { Q_EMIT status(0, text); });
        }
        // Stays Ready only after a single refused request on a connection still known to be open;
        // everything else closes it.
        if (operation == Operation::Login || !m_connected || (code != CURLE_OK && !keepsConnection(code))) {
            closeConnection();
            queue([this] { setState(State::Idle); });
        } else {
            queue([this] { setState(State::Ready); });
        }
        deliverEvents();
        return;
    }

    if (operation == Operation::Rename || operation == Operation::RenameReplacing) {
        queue([this] { Q_EMIT status(0, tr("%1 stored").arg(m_storePath)); });
    } else if (operation == Operation::Login || operation == Operation::List) {
        // On login the entry path becomes both the starting and the current directory; a listing
        // commits the directory that changeDirectory asked for.
        if (operation == Operation::Login) {
            m_entryDirectory = entryDirectory;
            m_directory = m_entryDirectory;
        } else {
            m_directory = m_pendingDirectory;
        }
        m_entries = parseRemoteListing(m_listing);
        m_listing.clear();
        if (operation == Operation::Login) {
            queue([this] { Q_EMIT status(0, tr("Logged in to %1").arg(m_server.hostPort())); });
        }
        // With listAtLogin off, the login announces no listing.
        if (operation == Operation::List || listAtLogin) {
            queue([this] { Q_EMIT directoryListed(m_directory); });
        }
    }
    queue([this] { setState(State::Ready); });
    deliverEvents();
}

// The pump's connections are always closed, but disconnected is queued only if the client was
// connected, so it is not queued twice.
void TransferClient::closeConnection() {
    m_pump->closeConnections();
    if (m_connected) {
        m_connected = false;
        queue([this] { Q_EMIT disconnected(); });
    }
}

// Emits directly rather than queueing, which waitWhileBusy's loop relies on; setting the same
// state again emits nothing.
void TransferClient::setState(State state) {
    if (m_state == state) {
        return;
    }
    m_state = state;
    Q_EMIT stateChanged(state);
}

void TransferClient::queue(std::function<void()> event) {
    m_events.append(std::move(event));
}

// Events run in the order they were queued. Each closure is taken off the list before it runs, so
// an event that queues more only extends this same loop.
void TransferClient::deliverEvents() {
    if (m_delivering) {
        return; // the loop further up delivers what was added
    }
    m_delivering = true;
    while (!m_events.isEmpty()) {
        const std::function<void()> event = m_events.takeFirst();
        event();
    }
    m_delivering = false;
}

// Order of precedence: a trust refusal, then the listing limit, then libcurl's low-speed time-out,
// then libcurl's error buffer, then the generic text for the code.
QString TransferClient::errorText(CURLcode code) const {
    if (!m_refusal.isEmpty()) {
        return m_refusal;
    }
    if (code == CURLE_WRITE_ERROR && m_listingTooLarge) {
        return tr("The directory listing is larger than %1 bytes.").arg(maxListingSize);
    }
    const QString detail = QString::fromUtf8(m_errorBuffer).trimmed();
    if (code == CURLE_OPERATION_TIMEDOUT && detail.startsWith(QLatin1String("Operation too slow"))) {
        return stallText(stallWindowMs);
    }
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

void TransferClient::debugText(curl_infotype type, const char *data, size_t size) {
    const QByteArray bytes(data, qsizetype(size));
    switch (type) {
    case CURLINFO_TEXT:
        // A login's stall watch starts once authentication completes, so the slower connecting
        // phase is bounded only by the connect time-out.
        if (m_operation == Operation::Login && !m_stallTimer->isActive() &&
            (bytes.startsWith("Authentication complete") || bytes.startsWith("Entry path is"))) {
            m_movedBytes = 0;
            m_stallTimer->start(stallWindowMs);
        }
        // Connection state is tracked from libcurl's informational text lines.
        if (bytes.startsWith("Connected to ") && !m_connected) {
            m_connected = true;
            queue([this] { Q_EMIT connected(); });
        } else if (bytes.startsWith("Closing connection") && m_connected) {
            m_connected = false;
            queue([this] { Q_EMIT disconnected(); });
        }
        break;
    case CURLINFO_DATA_IN:
    case CURLINFO_DATA_OUT:
        break; // counted where they are read and written
    case CURLINFO_HEADER_IN: {
        m_movedBytes += bytes.size();
        m_partialIn += bytes;
        // For example, a 70000-byte reply with no newline gets one appended and is shown as one
        // line, while shorter pieces wait for more data.
        if (m_partialIn.size() > kMaxReplyLine && !m_partialIn.contains('\n')) {
            m_partialIn += '\n'; // a reply line without end is shown in pieces
        }
        qsizetype end;
        while ((end = m_partialIn.indexOf('\n')) >= 0) {
            QByteArray line = m_partialIn.left(end);
            m_partialIn.remove(0, end + 1);
            // FTP reply lines end in CRLF; the CR is stripped before the line is shown.
            while (line.endsWith('\r')) {
                line.chop(1);
            }
            replyLine(QString::fromUtf8(line));
        }
        break;
    }
    case CURLINFO_HEADER_OUT: {
        QString line = QString::fromUtf8(bytes).trimmed();
        // The password never reaches commandSent.
        if (line.startsWith(QLatin1String("PASS "), Qt::CaseInsensitive)) {
            line = QStringLiteral("PASS ****");
        }
        // Marks the next coded reply as the answer to the SIZE sent after a store.
        if (m_sizeAfterStore && m_operation == Operation::Store && line.startsWith(QLatin1String("SIZE "))) {
            m_awaitingSize = true;
        }
        queue([this, line] { Q_EMIT commandSent(line); });
        break;
    }
    default:
        break;
    }
}

// Lines without a three-digit code, such as the middle lines of a multi-line reply, keep the last
// code. For example, "213 4096" gives 213 and a size of 4096 when a size is awaited, and "550 No
// such file" gives 550 and a size of -1.
void TransferClient::replyLine(const QString &line) {
    int code = m_lastReplyCode;
    if (line.size() >= 3 && line.at(0).isDigit() && line.at(1).isDigit() && line.at(2).isDigit()) {
        code = line.left(3).toInt();
        m_lastReplyCode = code;
        if (std::exchange(m_awaitingSize, false)) {
            m_sizeReplyCode = code;
            bool ok = false;
            const qint64 size = line.mid(4).trimmed().toLongLong(&ok);
            m_sizeAnswer = code == 213 && ok ? size : -1;
        }
    }
    queue([this, code, line] { Q_EMIT reply(code, line); });
    if (code >= 400) {
        queue([this, code, line] { Q_EMIT errorReply(code, line); });
    }
}

bool TransferClient::ask(Question question, const QString &text) {
    // A set onQuestion replaces the prompt entirely, for tidewell-cli and tests.
    if (onQuestion) {
        return onQuestion(question, text);
    }
    return Prompts::current().message(PromptType::Confirmation, tr("Unknown server"), text,
                                      PromptButtons::YesNo) == PromptAnswer::Yes;
}

// A refusal is kept in m_refusal for errorText. A non-empty accepted text becomes a status
// message.
bool TransferClient::settleTrust(const Result<QString> &trusted) {
    if (!trusted) {
        m_refusal = trusted.error();
        return false;
    }
    if (!trusted->isEmpty()) {
        queue([this, text = *trusted] { Q_EMIT status(0, text); });
    }
    return true;
}

// A key that matches known_hosts is accepted without asking.
int TransferClient::hostKey(const curl_khkey *found, curl_khmatch match) {
    if (match == CURLKHMATCH_OK) {
        return CURLKHSTAT_FINE;
    }
    QByteArray blob;
    // When len is 0, libcurl gives the key as zero-terminated base64, so it is decoded into raw
    // bytes.
    if (found && found->key) {
        blob = found->len ? QByteArray(found->key, qsizetype(found->len))
                          : QByteArray::fromBase64(QByteArray(found->key));
    }
    const bool changed = match == CURLKHMATCH_MISMATCH;
    const Result<QString> trusted = TransferTrust::hostKey(
        m_server, blob, changed, knownHostsFile,
        [this](Question question, const QString &text) { return ask(question, text); });
    // Only a refused key that really changed, with known key bytes, also gets a warning prompt;
    // the prompt is queued because this runs inside libcurl.
    if (!trusted && changed && !blob.isEmpty()) {
        queue([warning = trusted.error()] { Prompts::warning(warning); });
    }
    return settleTrust(trusted) ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

// Returns true when the certificate is accepted, which makes verifyPeer clear the verification
// error.
bool TransferClient::certificateFailed(const QByteArray &der, const QString &reason) {
    return settleTrust(
        m_trust.certificate(m_server, der, reason, trustedCertificatesFile,
                            [this](Question question, const QString &text) { return ask(question, text); }));
}

} // namespace tidewell::platform
