/*
 * Translates between the stored login and the client's server, and moves passwords between the
 * settings file and the keyring, each keyed by UploadSync::targetName of the server. loadPassword
 * reads the keyring first, then checks whether the settings file holds a password for the same
 * address and moves it over; storePassword writes or forgets the keyring entry.
 */
#include "transfer/uploadlogin.h"

#include "transfer/uploadsync.h"

namespace tidewell::transfer {

using platform::PasswordStore;
using platform::Result;
using platform::TransferProtocol;

QString UploadLogin::protocolName(TransferProtocol protocol) {
    switch (protocol) {
    case TransferProtocol::Ftps:
        return QStringLiteral("ftps");
    case TransferProtocol::Sftp:
        return QStringLiteral("sftp");
    // Falls through to the shared return, which also covers any value outside the enum.
    case TransferProtocol::Ftp:
        break;
    }
    return QStringLiteral("ftp");
}

TransferProtocol UploadLogin::protocolFromName(const QString &name) {
    // Trimmed and lowered, so " SFTP " gives Sftp.
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("ftps")) {
        return TransferProtocol::Ftps;
    }
    if (lower == QLatin1String("sftp")) {
        return TransferProtocol::Sftp;
    }
    return TransferProtocol::Ftp;
}

platform::Result<platform::TransferServer> UploadLogin::server(const platform::FtpDetails &details) {
    auto server = platform::TransferServer::parse(details.server, protocolFromName(details.protocol));
    if (!server) {
        return server;
    }
    server->user = details.user;
    // Copied only after the address parsed; a parse error returns at once with the details' user
    // and password unused.
    server->password = details.password;
    return server;
}

Result<LoginPassword> UploadLogin::loadPassword(const platform::TransferServer &server) {
    const QString address = UploadSync::targetName(server);
    const Result<PasswordStore::Lookup> lookup = PasswordStore::read(address);
    if (!lookup) {
        return Result<LoginPassword>::failure(lookup.error());
    }
    // The settings file's password counts only for the login it was typed with.
    const platform::FtpDetailsLoad file = platform::loadFtpDetails();
    const auto fileServer = UploadLogin::server(file.details);
    // True only for a non-empty password in a file whose address parses to this same login, so a
    // password typed for another server is never returned.
    const bool fileHasIt =
        !file.details.password.isEmpty() && fileServer && UploadSync::targetName(*fileServer) == address;
    // No keyring: the file's password for this login, or none, with keyringMissing set.
    if (lookup->keyring == PasswordStore::Keyring::Missing) {
        return LoginPassword{fileHasIt ? std::optional(file.details.password) : std::nullopt, true};
    }
    // The keyring's answer, which may be no password at all.
    if (!fileHasIt) {
        return LoginPassword{lookup->password, false};
    }
    // Into the keyring first: the password is never lost between the two.
    if (const Result<PasswordStore::Keyring> moved = PasswordStore::write(address, file.details.password);
        !moved) {
        return Result<LoginPassword>::failure(moved.error());
    }
    // A failure here returns the error with the keyring already holding the password; the file
    // keeps its copy and the next load moves it again.
    TW_TRY(platform::forgetFtpPassword());
    return LoginPassword{file.details.password, false};
}

Result<PasswordStore::Keyring> UploadLogin::storePassword(const platform::TransferServer &server,
                                                          const QString &password) {
    const QString address = UploadSync::targetName(server);
    // Empty means forget, so clearing the field removes the keyring entry.
    return password.isEmpty() ? PasswordStore::forget(address) : PasswordStore::write(address, password);
}

QString UploadLogin::keepInSettingsFileQuestion() {
    return tr("No keyring service is running, so the password cannot be kept in the desktop's keyring.\n\n"
              "Keep it in the settings file as before? Any program you run can read it there. With No it "
              "is not stored, and you type it again next time.");
}

} // namespace tidewell::transfer
