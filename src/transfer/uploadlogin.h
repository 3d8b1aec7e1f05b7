#pragma once

#include "platform/passwordstore.h"
#include "platform/result.h"
#include "platform/transferclient.h"
#include "platform/usersettings.h"

#include <optional>
#include <QCoreApplication>
#include <QString>

namespace tidewell::transfer {

// The password of a login, and whether a keyring holds it.
struct LoginPassword {
    std::optional<QString> password; // none known
    bool keyringMissing = false;     // no keyring service: the password, if any, came from the settings file
};

// The login of the upload windows as the settings store keeps it (platform::FtpDetails): the protocol's
// stored name, and the server the client logs in to. Its password lives in the desktop keyring
// (platform::PasswordStore) under the login's address (UploadSync::targetName); the settings file holds
// one only when no keyring service exists and the user chose so.
class UploadLogin final {
    Q_DECLARE_TR_FUNCTIONS(UploadLogin)

public:
    // "ftp", "ftps", "sftp".
    static QString protocolName(platform::TransferProtocol protocol);
    // FTP for an empty or unknown name (a fresh installation has none).
    static platform::TransferProtocol protocolFromName(const QString &name);
    // The server of the details: the address may carry a port and a scheme ("sftp://host:2222"), which
    // then wins over the stored protocol. The error says what is wrong with the address.
    static platform::Result<platform::TransferServer> server(const platform::FtpDetails &details);

    // The password of server from the keyring. A password the settings file still holds for this login
    // (an older version kept it there) moves into the keyring and leaves the file. Without a keyring
    // service the settings file's, as before. The error says what the keyring or the file refused.
    static platform::Result<LoginPassword> loadPassword(const platform::TransferServer &server);
    // Keeps password as the password of server in the keyring; an empty one is forgotten there.
    // Keyring::Missing without a keyring service: nothing was stored.
    static platform::Result<platform::PasswordStore::Keyring>
    storePassword(const platform::TransferServer &server, const QString &password);
    // The question asked when no keyring can hold a password, and its answer Yes keeps it in the file.
    static QString keepInSettingsFileQuestion();
};

} // namespace tidewell::transfer
