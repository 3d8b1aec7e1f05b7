/*
 * Keeps two small text files of servers the user has accepted. One holds SSH host keys as lines of
 * name, key type and base64 key blob. The other holds TLS certificates as lines of host:port and
 * fingerprint. Both append through appendLine, which reads the whole file, adds one line and
 * rewrites it through SafeFile with owner-only access.
 */
#include "platform/knownhosts.h"

#include "platform/folders.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace tidewell::platform {

namespace {
// Small files of one line per server; a larger one is not ours.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// A file above 4 MiB, or one that cannot be opened, reads as empty.
QByteArray readSmallFile(const QString &file) {
    QFile in(file);
    if (in.size() > kMaxFileSize || !in.open(QIODevice::ReadOnly)) {
        return {};
    }
    return readAtMost(in, kMaxFileSize);
}

Status appendLine(const QString &file, const QByteArray &line) {
    QByteArray text = readSmallFile(file);
    // Supplies the newline a last line lacks, so the new entry never joins it.
    if (!text.isEmpty() && !text.endsWith('\n')) {
        text += '\n';
    }
    text += line + '\n';
    QDir().mkpath(QFileInfo(file).absolutePath());
    return SafeFile::writeWhole(file, text, SafeFile::Access::OwnerOnly);
}
} // namespace

QString KnownHosts::defaultFile() {
    return Folders::userFolder() + QStringLiteral("/known_hosts");
}

QString KnownHosts::entryName(const QString &host, int port) {
    // Port 0 and port 22 use the bare host; port 2222 on host srv gives "[srv]:2222".
    if (port == 0 || port == 22) {
        return host;
    }
    return QStringLiteral("[%1]:%2").arg(host).arg(port);
}

QString KnownHosts::fingerprint(const QByteArray &keyBlob) {
    const QByteArray digest = QCryptographicHash::hash(keyBlob, QCryptographicHash::Sha256);
    // A SHA-256 digest is 32 bytes, so the unpadded base64 text after "SHA256:" is 43 characters.
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString KnownHosts::keyType(const QByteArray &keyBlob) {
    if (keyBlob.size() < 4) {
        return {};
    }
    // The blob starts with a 4-byte big-endian length of the type name. A length of 0, a length
    // above 64, or one longer than the bytes that follow gives an empty type. So does any byte
    // that is not printable ASCII.
    const quint32 length = qFromBigEndian<quint32>(keyBlob.constData());
    if (length == 0 || length > 64 || length > quint32(keyBlob.size() - 4)) {
        return {};
    }
    const QByteArray type = keyBlob.mid(4, length);
    for (const char c : type) {
        if (c <= ' ' || c > '~') {
            return {};
        }
    }
    return QString::fromLatin1(type);
}

Status KnownHosts::add(const QString &file, const QString &host, int port, const QByteArray &keyBlob) {
    const QString type = keyType(keyBlob);
    if (type.isEmpty()) {
        return Status::failure(
            QCoreApplication::translate("KnownHosts", "The server's host key is malformed."));
    }
    return appendLine(file,
                      entryName(host, port).toUtf8() + ' ' + type.toLatin1() + ' ' + keyBlob.toBase64());
}

QString TrustedCertificates::defaultFile() {
    return Folders::userFolder() + QStringLiteral("/trusted_certificates");
}

QString TrustedCertificates::fingerprint(const QByteArray &der) {
    // Upper-case hex pairs joined by colons: the 32 digest bytes give 95 characters.
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

bool TrustedCertificates::contains(const QString &file, const QString &hostPort, const QString &fingerprint) {
    const QByteArray wanted = hostPort.toUtf8() + ' ' + fingerprint.toLatin1();
    const QList<QByteArray> lines = readSmallFile(file).split('\n');
    for (const QByteArray &line : lines) {
        // Only a whole line equal to "hostPort fingerprint" after trimming counts; a missing or
        // oversized file matches nothing.
        if (line.trimmed() == wanted) {
            return true;
        }
    }
    return false;
}

Status TrustedCertificates::add(const QString &file, const QString &hostPort, const QString &fingerprint) {
    return appendLine(file, hostPort.toUtf8() + ' ' + fingerprint.toLatin1());
}

} // namespace tidewell::platform
