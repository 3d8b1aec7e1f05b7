/*
 * Stores, reads and removes one keyring password per server address through QtKeychain, under the
 * service name Tidewell. Each public call first asks serviceAvailable over a private session bus
 * connection. When no keyring service is found, it reports Keyring::Missing without touching
 * QtKeychain. Otherwise it runs a job on the stack to its end with runToEnd and maps the job's
 * error code to Used, Missing or a failure text.
 */
#include "platform/passwordstore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace tidewell::platform {

namespace {

// The name the entries carry in the keyring, beside each server address.
const QString kService = QStringLiteral("Tidewell");

// Starts job and waits for its end.
void runToEnd(QKeychain::Job &job) {
    // The job lives on the caller's stack, so the library must not delete it when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before start so the finished signal ends the loop; ExcludeUserInputEvents holds
    // back clicks and keys while windows still repaint.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString failureText(const QKeychain::Job &job) {
    return PasswordStore::tr("The desktop keyring refused the password of %1: %2")
        .arg(job.key(), job.errorString());
}

} // namespace

bool PasswordStore::serviceAvailable() {
    // A connection of its own each time, to the address the environment names now: the session bus may
    // come or go while the program runs, and the shared connection would keep its first answer.
    const QString name = QStringLiteral("tidewell-keyring-probe");
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    bool available = false;
    {
        const QDBusConnection bus = address.isEmpty()
                                        ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                        : QDBusConnection::connectToBus(address, name);
        if (bus.isConnected() && bus.interface()) {
            const QStringList services = {QStringLiteral("org.freedesktop.secrets"),
                                          QStringLiteral("org.kde.kwalletd6"),
                                          QStringLiteral("org.kde.kwalletd5")};
            const QStringList activatable = bus.interface()->activatableServiceNames().value();
            // A service counts when it is running now or when the bus can start it on demand.
            available = std::any_of(services.cbegin(), services.cend(), [&](const QString &service) {
                return bus.interface()->isServiceRegistered(service).value() || activatable.contains(service);
            });
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return available;
}

Result<PasswordStore::Lookup> PasswordStore::read(const QString &address) {
    if (!serviceAvailable()) {
        return Lookup{Keyring::Missing, std::nullopt};
    }
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(address);
    runToEnd(job);
    switch (job.error()) {
    case QKeychain::NoError:
        return Lookup{Keyring::Used, job.textData()};
    case QKeychain::EntryNotFound:
        return Lookup{Keyring::Used, std::nullopt};
    case QKeychain::NoBackendAvailable:
        // QtKeychain may still find no backend after the probe succeeded; that gives the same
        // outcome as no keyring.
        return Lookup{Keyring::Missing, std::nullopt};
    default:
        return Result<Lookup>::failure(failureText(job));
    }
}

Result<PasswordStore::Keyring> PasswordStore::write(const QString &address, const QString &password) {
    if (!serviceAvailable()) {
        return Keyring::Missing;
    }
    QKeychain::WritePasswordJob job(kService);
    job.setKey(address);
    job.setTextData(password);
    runToEnd(job);
    switch (job.error()) {
    case QKeychain::NoError:
        return Keyring::Used;
    case QKeychain::NoBackendAvailable:
        return Keyring::Missing;
    default:
        return Result<Keyring>::failure(failureText(job));
    }
}

Result<PasswordStore::Keyring> PasswordStore::forget(const QString &address) {
    if (!serviceAvailable()) {
        return Keyring::Missing;
    }
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(address);
    runToEnd(job);
    switch (job.error()) {
    case QKeychain::NoError:
    // An absent entry counts as removed.
    case QKeychain::EntryNotFound:
        return Keyring::Used;
    case QKeychain::NoBackendAvailable:
        return Keyring::Missing;
    default:
        return Result<Keyring>::failure(failureText(job));
    }
}

} // namespace tidewell::platform
