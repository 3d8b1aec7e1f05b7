/*
 * Turns a transfer client's signals into translated status lines for the upload dialog.
 * showTransferEvents connects six signals to lambdas that put "Error : " or "Info : " before the
 * text and pass it to show. The signals' integer arguments are ignored. Each connection uses
 * context, so it ends when that object is destroyed. The other two functions give the dialog's
 * final outcome text and its login-failure message.
 */
#include "platform/transferstatus.h"

#include "platform/transferclient.h"

#include <QCoreApplication>

namespace tidewell::platform {

namespace {
// The texts belong to the upload dialog, so they are translated in its context (each marked where it is
// written, so that lupdate finds it).
QString trUpload(const char *text) {
    // A text with no translation comes back as its source text.
    return QCoreApplication::translate("Tfrm_upload", text);
}
} // namespace

void showTransferEvents(TransferClient &client, QObject *context, std::function<void(const QString &)> show) {
    // show is copied into each lambda, so it lives on after this call returns.
    QObject::connect(&client, &TransferClient::connected, context,
                     [show] { show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Connected to server"))); });
    QObject::connect(&client, &TransferClient::disconnected, context, [show] {
        show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Disconnected from server..")));
    });
    QObject::connect(&client, &TransferClient::errorReply, context, [show](int, const QString &line) {
        show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Error : ")) + line);
    });
    QObject::connect(&client, &TransferClient::loginError, context, [show](int, const QString &text) {
        show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Error : ")) + text);
    });
    QObject::connect(&client, &TransferClient::status, context, [show](int, const QString &info) {
        show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Info : ")) + info);
    });
    QObject::connect(&client, &TransferClient::reply, context, [show](int, const QString &line) {
        // The leading space makes this a separate source text from the status line's "Info : ",
        // translated on its own.
        show(trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", " Info : ")) + line);
    });
}

// When stored is true, reason is not used.
QString transferOutcomeText(bool stored, const QString &reason) {
    return stored ? trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Operation completed.."))
                  : trUpload(QT_TRANSLATE_NOOP("Tfrm_upload", "Error : ")) + reason;
}

QString loginErrorBoxText() {
    return trUpload(QT_TRANSLATE_NOOP(
        "Tfrm_upload", "Login error, please check servername and user details, then try \r\nagain."));
}

} // namespace tidewell::platform
