#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tidewell::test {

// A desktop keyring of its own for one test program: a private D-Bus session (dbus-run-session) with
// gnome-keyring-daemon, its login keyring made and unlocked with an empty password, all in a temporary
// folder. While it lives, DBUS_SESSION_BUS_ADDRESS names that session, for this process and the programs
// it starts. It stops when the object goes (its standard input closes, and the bus takes the daemon
// with it), or by itself after fifteen minutes. Keep it until the test program ends: a session bus that
// goes away under a library connected to it ends the process.
class KeyringSession final {
public:
    KeyringSession() : m_before(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
        // The script waits until the keyring answers on the bus, prints the bus address, then waits for
        // its standard input to close.
        static const QString script = QStringLiteral(
            "export HOME=\"$1\" XDG_DATA_HOME=\"$1/data\" XDG_RUNTIME_DIR=\"$1/run\"\n"
            "mkdir -p \"$XDG_DATA_HOME\" \"$XDG_RUNTIME_DIR\" && chmod 700 \"$XDG_RUNTIME_DIR\"\n"
            "echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1\n"
            "for i in $(seq 50); do\n"
            "  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
            "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true "
            "&& break\n"
            "  sleep 0.1\n"
            "done\n"
            "echo \"$DBUS_SESSION_BUS_ADDRESS\"\n"
            "timeout 900 cat >/dev/null\n");
        m_process.start(QStringLiteral("dbus-run-session"),
                        {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                         QStringLiteral("keyring"), m_folder.path()});
        while (m_process.waitForReadyRead(10000) && !m_process.canReadLine()) {
        }
        m_address = QString::fromUtf8(m_process.readLine()).trimmed();
        if (m_address.isEmpty()) {
            m_errors = QString::fromUtf8(m_process.readAllStandardError());
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }
    ~KeyringSession() {
        if (m_before.isNull()) {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_before);
        }
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
    KeyringSession(const KeyringSession &) = delete;
    KeyringSession &operator=(const KeyringSession &) = delete;

    bool started() const { return !m_address.isEmpty(); }
    QString errorOutput() const { return m_errors; }

    // Points this process and the programs it starts at a session bus that does not exist: no keyring
    // service, as on a machine without a desktop.
    static void withoutService() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/tidewell-no-bus"));
    }

private:
    QByteArray m_before;
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_address;
    QString m_errors;
};

} // namespace tidewell::test
