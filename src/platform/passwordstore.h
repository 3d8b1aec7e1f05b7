#pragma once

#include "platform/result.h"

#include <optional>
#include <QCoreApplication>
#include <QString>

namespace tidewell::platform {

// The passwords of upload servers in the desktop keyring (the Secret Service of GNOME and others, or
// KWallet), one per server address, so that no password lies in a file any program of the user can read.
// Each call waits for the keyring's answer with a local event loop (a locked keyring may ask the user to
// unlock it). No keyring service on the session bus, or no session bus at all, is no error but its own
// outcome: the caller decides whether a settings file may hold the password instead.
class PasswordStore final {
    Q_DECLARE_TR_FUNCTIONS(PasswordStore)

public:
    enum class Keyring { Used, Missing };

    struct Lookup {
        Keyring keyring = Keyring::Used;
        std::optional<QString> password; // none stored for the address (or no keyring)
    };

    static Result<Lookup> read(const QString &address);
    static Result<Keyring> write(const QString &address, const QString &password);
    // Removing a password that is not stored succeeds.
    static Result<Keyring> forget(const QString &address);

    // Whether a keyring service answers on the session bus (running, or started on demand).
    static bool serviceAvailable();
};

} // namespace tidewell::platform
