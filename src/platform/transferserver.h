#pragma once

#include "platform/result.h"

#include <QString>

namespace tidewell::platform {

enum class TransferProtocol { Ftp, Ftps, Sftp };

// Where to log in: protocol, host, port and the user's credentials.
struct TransferServer {
    TransferProtocol protocol = TransferProtocol::Ftp;
    QString host;
    int port = 0; // 0: the protocol's own port (21, 22)
    QString user;
    QString password;

    // "host", "host:port" or "[ipv6]:port", optionally behind "ftp://", "ftps://" or "sftp://" (which
    // then decides the protocol; without one, fallback does). The error names what is wrong.
    static Result<TransferServer> parse(const QString &address,
                                        TransferProtocol fallback = TransferProtocol::Ftp);
    int effectivePort() const;
    // "host:port" as the trusted-certificate list names a server.
    QString hostPort() const;
};

} // namespace tidewell::platform
