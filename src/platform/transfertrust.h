#pragma once

#include "platform/result.h"
#include "platform/transferserver.h"

#include <functional>
#include <QByteArray>
#include <QString>

namespace tidewell::platform {

enum class TransferQuestion { UnknownHostKey, UntrustedCertificate };

// Whether the transfer client may talk to a server it cannot vouch for by itself: an SSH host key that
// known_hosts does not hold, or a TLS certificate that does not verify. What the lists hold is trusted,
// a changed host key never is, and anything else is asked; what the user accepts is added to its list.
// A refusal is the failure's text; an accepted key or certificate that could not be added gives the
// reason as its value (empty when all went well), for the status line.
// Its texts are the transfer client's.
class TransferTrust final {
public:
    // true when the user accepts; text is the whole question.
    using Ask = std::function<bool(TransferQuestion question, const QString &text)>;

    // keyBlob: the key the server sent (empty: none); changed: known_hosts holds another key for it.
    static Result<QString> hostKey(const TransferServer &server, const QByteArray &keyBlob, bool changed,
                                   const QString &knownHostsFile, const Ask &ask);
    // A certificate accepted once is not asked about again in this session (forget() ends it).
    Result<QString> certificate(const TransferServer &server, const QByteArray &der, const QString &reason,
                                const QString &trustedCertificatesFile, const Ask &ask);
    void forget() { m_acceptedCertificate.clear(); }

private:
    QString m_acceptedCertificate;
};

} // namespace tidewell::platform
