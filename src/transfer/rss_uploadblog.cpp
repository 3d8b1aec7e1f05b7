/*
 * Runs the blog upload dialog. The constructor fills the remote folder with the one remembered for
 * the server the fields name, sends the client's events to the status line and shows the plan from
 * the record, and editing the folder plans again. Button1Click saves the login, builds the server
 * and runs UploadSync::runFolder between SyncPanel::startRun and finishRun, with setUploading
 * locking the fields meanwhile. Button2Click, also reached through reject, marks the panel
 * cancelled and logs the client out.
 */
#include "transfer/rss_uploadblog.h"

#include "platform/transferstatus.h"
#include "transfer/folderupload.h"
#include "transfer/syncpanel.h"
#include "transfer/uploadsync.h"
#include "ui_rss_uploadblog.h"

#include <QDir>

namespace tidewell::transfer {

using platform::TransferClient;

Tfrm_uploadblog::Tfrm_uploadblog(QWidget *parent, const QString &publishedFolder)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_uploadblog>()), m_publishedFolder(publishedFolder) {
    m_ui->setupUi(this);
    if (parent) {
        move(parent->mapToGlobal(QPoint(30, 30)));
    }
    m_ui->folder->setText(QDir::toNativeSeparators(publishedFolder));
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_uploadblog::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &Tfrm_uploadblog::Button2Click);
    connect(m_ui->Button3, &QPushButton::clicked, this, &Tfrm_uploadblog::reject);
    // Enter starts an upload only when none is running, so a second Enter during a run does
    // nothing.
    connect(m_ui->serverFields, &ServerFields::passwordEntered, this, [this] {
        if (!m_uploading) {
            Button1Click();
        }
    });
    // The folder used with this server last time.
    if (const auto server = m_ui->serverFields->server()) {
        m_ui->rfolder->setText(FolderUpload::rememberedFolder(*server));
    }
    platform::showTransferEvents(ftp1, this, [this](const QString &text) { m_ui->sbar1->showMessage(text); });
    // What there is to send, before the user sends it.
    planFromRecord();
    connect(m_ui->rfolder, &QLineEdit::editingFinished, this, &Tfrm_uploadblog::planFromRecord);
    setUploading(false);
}

void Tfrm_uploadblog::planFromRecord() {
    // Skipped during a run, so the plan the run reports through the panel is not replaced by one
    // from the record.
    if (!m_uploading) {
        m_ui->syncPanel->planFromRecord(UploadSync::folderFiles(m_publishedFolder, nullptr),
                                        m_ui->serverFields->server(), m_ui->rfolder->text());
    }
}

Tfrm_uploadblog::~Tfrm_uploadblog() = default;

void Tfrm_uploadblog::setUploading(bool uploading) {
    m_uploading = uploading;
    m_ui->Button1->setEnabled(!uploading);
    m_ui->Button2->setEnabled(uploading);
    m_ui->serverFields->setEnabled(!uploading);
    m_ui->rfolder->setEnabled(!uploading);
}

void Tfrm_uploadblog::Button1Click() {
    if (m_uploading) {
        return;
    }
    // Saved before the server is checked, so the typed login is kept even when the address turns
    // out wrong.
    m_ui->serverFields->saveSettings();
    const auto server = m_ui->serverFields->server();
    if (!server) {
        m_ui->syncPanel->showResult(platform::transferOutcomeText(false, server.error()));
        return;
    }
    setUploading(true);
    const QString remote = m_ui->rfolder->text();
    const SyncOptions options = m_ui->syncPanel->startRun(windowTitle());
    // The outcome comes back only when the run ends, and setUploading(false) follows it, so
    // Button2 stays enabled for the whole run.
    const platform::Result<SyncOutcome> outcome =
        UploadSync::runFolder(ftp1, *server, m_publishedFolder, remote, options, m_ui->syncPanel->progress());
    setUploading(false);
    m_ui->syncPanel->finishRun(outcome, remote);
}

void Tfrm_uploadblog::Button2Click() {
    if (m_uploading) {
        // The panel's flag answers the run's cancelled() checks, and logout stops the client
        // itself.
        m_ui->syncPanel->cancel();
        ftp1.logout();
    }
}

void Tfrm_uploadblog::reject() {
    // Closing the window cancels a running upload first.
    Button2Click();
    QDialog::reject();
}

void Tfrm_uploadblog::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::transfer
