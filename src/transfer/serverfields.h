#pragma once

#include "platform/result.h"
#include "platform/transferclient.h"

#include <memory>
#include <QWidget>
#include <utility>

namespace Ui {
class ServerFields;
}

namespace tidewell::transfer {

// The login fields of the upload windows: "Protocol" (FTP, FTP over TLS, SFTP), "Server address"
// (sname), "Username" (uname) and "Password" (pw, masked). Filled from the settings store and the
// password from the desktop keyring when created (a value that cannot be read is shown in an error box; it
// and the fields after it stay empty) and written back by saveSettings(). Without a keyring service the
// user is asked, once, whether the password may stay in the settings file as before. Enter released in
// the password field raises passwordEntered().
class ServerFields final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerFields)

public:
    explicit ServerFields(QWidget *parent = nullptr);
    ~ServerFields() override;

    // Writes the login under the FTP settings key and the password to the keyring; an error box when
    // either refuses.
    void saveSettings();
    // The server the fields name, or what is wrong with the address.
    platform::Result<platform::TransferServer> server() const;
    platform::TransferProtocol protocol() const;

Q_SIGNALS:
    void passwordEntered();

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadSettings();

    std::unique_ptr<Ui::ServerFields> m_ui;
    // The login address and password as the keyring or the file holds them, so an unchanged password is
    // not written again.
    std::pair<QString, QString> m_stored;
    bool m_keepInFile = false;
    bool m_askedAboutFile = false;
};

} // namespace tidewell::transfer
