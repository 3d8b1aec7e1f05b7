/*
 * Parses a typed server address into a TransferServer and gives back its port and its "host:port"
 * name. An optional scheme picks the protocol, and the rest is split as a bracketed IPv6 host, a
 * "host:port" pair or a bare host. The host is then checked for characters that cannot belong to
 * it, and a given port is range-checked. Each rejection is a translated Failure that names the
 * text at fault. effectivePort and hostPort use the protocol's default port (22 for SFTP, 21
 * otherwise) when none was given; hostPort is the name under which the trust code looks servers
 * up.
 */
#include "platform/transferserver.h"

#include <QCoreApplication>

namespace tidewell::platform {

namespace {

QString trServer(const char *text) {
    return QCoreApplication::translate("TransferServer", text);
}

} // namespace

Result<TransferServer> TransferServer::parse(const QString &address, TransferProtocol fallback) {
    QString rest = address.trimmed();
    TransferServer server;
    server.protocol = fallback;
    const qsizetype schemeEnd = rest.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        const QString scheme = rest.left(schemeEnd).toLower();
        if (scheme == QLatin1String("ftp")) {
            server.protocol = TransferProtocol::Ftp;
        } else if (scheme == QLatin1String("ftps")) {
            server.protocol = TransferProtocol::Ftps;
        } else if (scheme == QLatin1String("sftp")) {
            server.protocol = TransferProtocol::Sftp;
        } else {
            return Failure(
                trServer(QT_TRANSLATE_NOOP("TransferServer",
                                           "Unknown protocol \"%1\": use ftp://, ftps:// or sftp://."))
                    .arg(scheme));
        }
        // Skips the three characters of "://".
        rest = rest.mid(schemeEnd + 3);
    }
    // Only one trailing slash is dropped, so "host/" parses as "host".
    if (rest.endsWith(QLatin1Char('/'))) {
        rest.chop(1);
    }
    QString portText;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return Failure(
                trServer(QT_TRANSLATE_NOOP("TransferServer", "The server address \"%1\" lacks a \"]\"."))
                    .arg(address));
        }
        // The host is what lies between the brackets: "[::1]:2121" gives host "::1" and port text
        // "2121".
        server.host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':'))) {
                return Failure(
                    trServer(QT_TRANSLATE_NOOP("TransferServer", "The server address \"%1\" is not valid."))
                        .arg(address));
            }
            portText = after.mid(1);
        }
    } else if (rest.count(QLatin1Char(':')) == 1) {
        server.host = rest.section(QLatin1Char(':'), 0, 0);
        portText = rest.section(QLatin1Char(':'), 1);
    } else {
        server.host = rest; // a name, an IPv4 address or a bare IPv6 address
    }
    if (server.host.isEmpty()) {
        return Failure(trServer(QT_TRANSLATE_NOOP("TransferServer", "No server address given.")));
    }
    for (const QChar c : std::as_const(server.host)) {
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('@') ||
            c == QLatin1Char('\\') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            return Failure(
                trServer(QT_TRANSLATE_NOOP("TransferServer", "The server address \"%1\" is not valid."))
                    .arg(address));
        }
    }
    // portText stays null when no port part was found; port then keeps 0, meaning the protocol's
    // default.
    if (!portText.isNull()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        // toInt takes only a whole integer, so "21x" fails; 0 and 65536 are out of range.
        if (!ok || port < 1 || port > 65535) {
            return Failure(
                trServer(QT_TRANSLATE_NOOP("TransferServer", "\"%1\" is not a port number (1 to 65535)."))
                    .arg(portText));
        }
        server.port = port;
    }
    return server;
}

int TransferServer::effectivePort() const {
    if (port != 0) {
        return port;
    }
    // FTPS shares port 21 with FTP here.
    return protocol == TransferProtocol::Sftp ? 22 : 21;
}

QString TransferServer::hostPort() const {
    // The host is used as it stands, without brackets: host "::1" over SFTP with no port gives
    // "::1:22".
    return QStringLiteral("%1:%2").arg(host).arg(effectivePort());
}

} // namespace tidewell::platform
