/*
 * Keeps the login fields in step with the settings store and the keyring. loadSettings, run once
 * by the constructor, fills server, user and protocol from the settings, then asks UploadLogin for
 * the password of that login and keeps in m_stored the address and password it found. saveSettings
 * compares the typed address and password with m_stored: unchanged, they stay where they are;
 * otherwise the keyring is written, and when none exists the user is asked once per widget whether
 * the password may stay in the settings file. server() builds the login from the fields as typed,
 * without touching any store.
 */
#include "transfer/serverfields.h"

#include "feeds/keyupfilter.h"
#include "platform/prompts.h"
#include "platform/usersettings.h"
#include "transfer/uploadlogin.h"
#include "transfer/uploadsync.h"
#include "ui_serverfields.h"

namespace tidewell::transfer {

using platform::TransferProtocol;

ServerFields::ServerFields(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::ServerFields>()) {
    m_ui->setupUi(this);
    // The order of the entries is the order of TransferProtocol.
    m_ui->protocol->setCurrentIndex(int(TransferProtocol::Ftp));
    feeds::KeyUpFilter::install(m_ui->pw, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT passwordEntered();
        }
    });
    loadSettings();
}

ServerFields::~ServerFields() = default;

void ServerFields::loadSettings() {
    const platform::FtpDetailsLoad load = platform::loadFtpDetails();
    m_ui->sname->setText(load.details.server);
    m_ui->uname->setText(load.details.user);
    // Filled before the status is checked, so whatever the load returned shows even beside an
    // error box.
    m_ui->protocol->setCurrentIndex(int(UploadLogin::protocolFromName(load.details.protocol)));
    if (!load.status) {
        platform::Prompts::error(load.status.error());
        return;
    }
    const auto server = UploadLogin::server(load.details);
    if (!server) {
        return; // no login to find a password for
    }
    const platform::Result<LoginPassword> password = UploadLogin::loadPassword(*server);
    if (!password) {
        platform::Prompts::error(password.error());
        return;
    }
    m_ui->pw->setText(password->password.value_or(QString()));
    // Lets saveSettings tell an untouched password from a new one: address A with password x,
    // loaded and then saved unchanged, is not written again.
    m_stored = {UploadSync::targetName(*server), m_ui->pw->text()};
    // Without a keyring, a password in the file is one the user chose to keep there.
    m_keepInFile = password->keyringMissing && password->password.has_value();
}

void ServerFields::saveSettings() {
    platform::FtpDetails details;
    details.server = m_ui->sname->text();
    details.user = m_ui->uname->text();
    details.protocol = UploadLogin::protocolName(protocol());
    const QString password = m_ui->pw->text();
    const auto server = this->server();
    // Stays false without a valid server, when the keyring took the password, for an empty
    // password without a keyring (nothing is stored then), or when the user answered No.
    bool keepInFile = false;
    if (server) {
        const std::pair<QString, QString> typed{UploadSync::targetName(*server), password};
        if (typed == m_stored) {
            keepInFile = m_keepInFile; // where it already is
        } else if (const auto stored = UploadLogin::storePassword(*server, password); !stored) {
            platform::Prompts::error(stored.error());
        } else if (*stored == platform::PasswordStore::Keyring::Used) {
            m_stored = typed;
            m_keepInFile = false;
        } else if (!password.isEmpty()) {
            // No keyring: the user decides, once per window.
            if (!m_askedAboutFile) {
                m_askedAboutFile = true;
                m_keepInFile = platform::Prompts::current().message(
                                   platform::PromptType::Confirmation, window()->windowTitle(),
                                   UploadLogin::keepInSettingsFileQuestion(),
                                   platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes;
            }
            // The one answer is reused for every later save from this widget, including one with a
            // different password.
            keepInFile = m_keepInFile;
            m_stored = typed;
        }
    }
    details.password = keepInFile ? password : QString();
    if (const platform::Status saved = platform::saveFtpDetails(details); !saved) {
        platform::Prompts::error(saved.error());
    }
}

TransferProtocol ServerFields::protocol() const {
    // Any other index, including -1 for an empty combo, gives FTP.
    switch (m_ui->protocol->currentIndex()) {
    case int(TransferProtocol::Ftps):
        return TransferProtocol::Ftps;
    case int(TransferProtocol::Sftp):
        return TransferProtocol::Sftp;
    default:
        return TransferProtocol::Ftp;
    }
}

platform::Result<platform::TransferServer> ServerFields::server() const {
    platform::FtpDetails details;
    details.server = m_ui->sname->text();
    details.user = m_ui->uname->text();
    details.password = m_ui->pw->text();
    details.protocol = UploadLogin::protocolName(protocol());
    return UploadLogin::server(details);
}

void ServerFields::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        // Taken before and set after retranslateUi so a language change keeps the chosen protocol.
        const int index = m_ui->protocol->currentIndex();
        m_ui->retranslateUi(this);
        m_ui->protocol->setCurrentIndex(index);
    }
    QWidget::changeEvent(event);
}

} // namespace tidewell::transfer
