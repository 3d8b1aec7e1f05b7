/*
 * Decides whether to trust an SSH host key or a TLS certificate that the client could not vouch
 * for by itself. hostKey refuses an empty or changed key outright; otherwise it asks the user and
 * adds the accepted key to the known_hosts file. certificate first checks the one fingerprint
 * remembered in this session, then the trusted-certificates file under "host:port", and only then
 * asks. An accepted certificate is remembered in memory and added to the file. A refusal is a
 * Failure; the value is the error text from adding to the list.
 */
#include "platform/transfertrust.h"

#include "platform/knownhosts.h"
#include "platform/transferclient.h"

namespace tidewell::platform {

Result<QString> TransferTrust::hostKey(const TransferServer &server, const QByteArray &keyBlob, bool changed,
                                       const QString &knownHostsFile, const Ask &ask) {
    if (keyBlob.isEmpty()) {
        return Failure(TransferClient::tr("The server %1 sent no host key.").arg(server.hostPort()));
    }
    // The fingerprint is taken before the changed check, so the warning can show the new key.
    const QString fingerprint = KnownHosts::fingerprint(keyBlob);
    // An empty file argument means the default file.
    const QString file = knownHostsFile.isEmpty() ? KnownHosts::defaultFile() : knownHostsFile;
    // A changed key is never offered to the user; the only way on is to remove the old line from
    // the file.
    if (changed) {
        return Failure(
            TransferClient::tr(
                "WARNING: the host key of %1 has changed; it is now %2. The connection was refused: "
                "someone may be listening in. If the server's key was really replaced, remove its "
                "line from %3 and connect again.")
                .arg(server.hostPort(), fingerprint, file));
    }
    const QString question =
        TransferClient::tr("The server %1 is not known yet. Its %2 host key has the fingerprint\n%3\n"
                           "Do you trust this server and want to connect to it?")
            .arg(server.hostPort(), KnownHosts::keyType(keyBlob), fingerprint);
    if (!ask(TransferQuestion::UnknownHostKey, question)) {
        return Failure(TransferClient::tr("The host key of %1 (%2) was not accepted.")
                           .arg(server.hostPort(), fingerprint));
    }
    // The key is recorded with the effective port, so a port left at 0 is stored as 21 or 22.
    const Status added = KnownHosts::add(file, server.host, server.effectivePort(), keyBlob);
    // A failed write does not undo the acceptance: its error text becomes the value, not a
    // Failure.
    return added.error();
}

Result<QString> TransferTrust::certificate(const TransferServer &server, const QByteArray &der,
                                           const QString &reason, const QString &trustedCertificatesFile,
                                           const Ask &ask) {
    const QString fingerprint = TrustedCertificates::fingerprint(der);
    // The match is by fingerprint alone, not by server, and only the latest accepted fingerprint
    // is held.
    if (fingerprint == m_acceptedCertificate) {
        return QString();
    }
    const QString file =
        trustedCertificatesFile.isEmpty() ? TrustedCertificates::defaultFile() : trustedCertificatesFile;
    if (TrustedCertificates::contains(file, server.hostPort(), fingerprint)) {
        // Remembered so that later calls skip reading the file.
        m_acceptedCertificate = fingerprint;
        return QString();
    }
    const QString question = TransferClient::tr("The certificate of the server %1 cannot be verified (%2).\n"
                                                "Its SHA-256 fingerprint is\n%3\n"
                                                "Do you trust this certificate for this server?")
                                 .arg(server.hostPort(), reason, fingerprint);
    if (!ask(TransferQuestion::UntrustedCertificate, question)) {
        return Failure(TransferClient::tr("The certificate of %1 was not accepted (%2).")
                           .arg(server.hostPort(), reason));
    }
    // Remembered before the write, so even when adding to the file fails, this certificate is not
    // asked about again until forget().
    m_acceptedCertificate = fingerprint;
    const Status added = TrustedCertificates::add(file, server.hostPort(), fingerprint);
    return added.error();
}

} // namespace tidewell::platform
