/*
 * Implements the "Upload feed" dialog. The user logs in and out with a toggle pair and browses
 * remote folders in a tree built from the client's directory listings. The upload goes into the
 * client's current directory through FeedUpload. The TransferClient ftp1 drives the window through
 * its signals: stateChanged enables the upload button and refreshes the sync panel's plan, and
 * directoryListed rebuilds the node of the listed directory. While m_uploading is set, the
 * listings and plan refreshes the run itself causes are ignored, so the tree and plan stay where
 * the user left them.
 */
#include "transfer/rss_upload.h"

#include "feeds/keyupfilter.h"
#include "platform/prompts.h"
#include "platform/transferstatus.h"
#include "transfer/feedupload.h"
#include "transfer/syncpanel.h"
#include "transfer/uploadsync.h"
#include "ui_rss_upload.h"

#include <QButtonGroup>
#include <QStyle>

namespace tidewell::transfer {

using platform::TransferClient;

namespace {
// Each tree node stores its absolute remote path under this role, and ftpdirSelect reads it to
// change directory.
constexpr int kPathRole = Qt::UserRole;
}

Tfrm_upload::Tfrm_upload(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_upload>()) {
    m_ui->setupUi(this);
    if (parent) {
        // The dialog opens 30 pixels right of and below the parent's top-left corner.
        move(parent->mapToGlobal(QPoint(30, 30)));
    }
    // The toggle pair: exactly one shows pressed.
    auto *toggles = new QButtonGroup(this);
    toggles->addButton(m_ui->SpeedButton1);
    toggles->addButton(m_ui->SpeedButton2);
    // SpeedButton2 pressed stands for logged out, so the dialog starts there.
    m_ui->SpeedButton2->setChecked(true);

    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tfrm_upload::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &Tfrm_upload::SpeedButton2Click);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, &Tfrm_upload::SpeedButton3Click);
    // Entering a password presses the login toggle and logs in at once, as a click on it would.
    connect(m_ui->serverFields, &ServerFields::passwordEntered, this, [this] {
        m_ui->SpeedButton1->setChecked(true);
        SpeedButton1Click();
    });
    feeds::KeyUpFilter::install(m_ui->rpath, [this](int key) { rpathKeyUp(key); });
    connect(m_ui->ftpdir, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ftpdirSelect(item); });
    connect(m_ui->ftpdir, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { ftpdirSelect(item); });

    platform::showTransferEvents(ftp1, this, [this](const QString &text) { statusmsg(text); });
    connect(&ftp1, &TransferClient::loginError, this,
            [] { platform::Prompts::error(platform::loginErrorBoxText()); });
    connect(&ftp1, &TransferClient::directoryListed, this, &Tfrm_upload::showListing);
    connect(&ftp1, &TransferClient::stateChanged, this, &Tfrm_upload::clientStateChanged);
    // The panel retranslates after this window, so the placeholder it was given is set again then.
    connect(m_ui->syncPanel, &SyncPanel::retranslated, this, &Tfrm_upload::planFromRecord);
    // The first plan is made before any login, so it shows the no-feed or not-connected
    // placeholder.
    planFromRecord();
}

Tfrm_upload::~Tfrm_upload() = default;

void Tfrm_upload::setSelectedFeed(const QString &path) {
    m_ui->sfeed->setText(path);
    planFromRecord();
}

void Tfrm_upload::planFromRecord() {
    if (m_uploading) {
        return; // the run's own listings move the current directory; the run shows its plan itself
    }
    const QString feed = m_ui->sfeed->text();
    if (feed.isEmpty()) {
        m_ui->syncPanel->clearPlan(tr("No feed selected"));
    } else if (ftp1.state() != TransferClient::State::Ready) {
        // Which files travel depends on what was uploaded to the directory the upload goes to.
        m_ui->syncPanel->clearPlan(tr("Connect and choose a directory to see what the upload will send"));
    } else {
        // Only a ready client gets a real plan, worked out from the feed's files for this server
        // and its current directory.
        m_ui->syncPanel->planFromRecord(UploadSync::feedFiles(feed), ftp1.server(), ftp1.currentDirectory());
    }
}

void Tfrm_upload::statusmsg(const QString &text) {
    m_ui->sbar1->showMessage(text);
}

void Tfrm_upload::SpeedButton1Click() {
    // The fields are saved even when the click then does nothing because the client is not idle.
    m_ui->serverFields->saveSettings();
    if (ftp1.state() != TransferClient::State::Idle) {
        return; // a login in progress or done
    }
    const auto server = m_ui->serverFields->server();
    if (!server) {
        statusmsg(platform::transferOutcomeText(false, server.error()));
        // The toggle drops back to logged out when the fields do not make a server.
        m_ui->SpeedButton2->setChecked(true);
        return;
    }
    // Clearing the tree lets the first listing from the new server build a fresh root node.
    m_ui->ftpdir->clear();
    ftp1.login(*server);
    (void)ftp1.waitWhileBusy(); // the events have shown how it went
}

void Tfrm_upload::SpeedButton2Click() {
    ftp1.logout();
}

void Tfrm_upload::SpeedButton3Click() {
    const QString feed = m_ui->sfeed->text();
    if (feed.isEmpty()) {
        platform::Prompts::information(tr("You have no feed to upload"));
        return;
    }
    // Taken before the run, whose own listings move the current directory, so the panel reports
    // where the feed actually went.
    const QString remote = ftp1.currentDirectory();
    const SyncOptions options = m_ui->syncPanel->startRun(windowTitle());
    // The upload runs to completion inside this call, and the flag covers exactly that span for
    // showListing and planFromRecord.
    m_uploading = true;
    const platform::Result<SyncOutcome> outcome =
        FeedUpload::storeInCurrentDirectory(ftp1, feed, options, m_ui->syncPanel->progress());
    m_uploading = false;
    // Logged out after success and failure alike.
    ftp1.logout();
    m_ui->syncPanel->finishRun(outcome, remote);
    statusmsg(platform::transferOutcomeText(outcome.ok(), outcome.error()));
}

void Tfrm_upload::rpathKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ftp1.changeDirectory(m_ui->rpath->currentText());
    }
}

void Tfrm_upload::ftpdirSelect(QTreeWidgetItem *item) {
    if (item) {
        ftp1.changeDirectory(item->data(0, kPathRole).toString());
    }
}

void Tfrm_upload::ftpdirChanged() {
    // Each directory reached is appended to the path box's history in backslash form and selected.
    m_ui->rpath->addItem(FeedUpload::shownDirectory(ftp1.currentDirectory()));
    m_ui->rpath->setCurrentIndex(m_ui->rpath->count() - 1);
}

QTreeWidgetItem *Tfrm_upload::subdirectoryNode(QTreeWidgetItem *node, const QString &name) {
    for (int i = 0; i < node->childCount(); ++i) {
        // Children are matched by shown name, so a folder seen again reuses its node and keeps
        // what was listed below it.
        if (node->child(i)->text(0) == name) {
            return node->child(i);
        }
    }
    const QString base = node->data(0, kPathRole).toString();
    auto *child = new QTreeWidgetItem(node, {name});
    // Example: under the root "/" the child "blog" gets "/blog"; under "/blog" the child "img"
    // gets "/blog/img".
    child->setData(0, kPathRole,
                   QString((base == QLatin1String("/") ? QString() : base) + QLatin1Char('/') + name));
    child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    return child;
}

QTreeWidgetItem *Tfrm_upload::directoryNode(const QString &directory) {
    // The root node is made on the first listing after the tree is cleared; it is labelled with
    // the host and holds "/".
    if (m_ui->ftpdir->topLevelItemCount() == 0) {
        auto *root = new QTreeWidgetItem(m_ui->ftpdir, {ftp1.server().host});
        root->setData(0, kPathRole, QStringLiteral("/"));
        root->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
    }
    QTreeWidgetItem *node = m_ui->ftpdir->topLevelItem(0);
    // Missing nodes are created on the way down, so listing "/a/b" before "/a" still places b
    // under a.
    for (const QString &name : FeedUpload::directoryNames(directory)) {
        node = subdirectoryNode(node, name);
    }
    return node;
}

void Tfrm_upload::showListing(const QString &directory) {
    if (m_uploading) {
        return; // the run lists the folders it sends into; the tree stays where the user is
    }
    QTreeWidgetItem *node = directoryNode(directory);
    QStringList listed;
    for (const platform::RemoteEntry &entry : ftp1.entries()) {
        // Only directories are shown, and those whose names start with '.' are left out.
        if (entry.kind == platform::RemoteEntry::Kind::Directory &&
            !entry.name.startsWith(QLatin1Char('.'))) {
            listed.append(entry.name);
        }
    }
    // Folders gone from the server go from the tree; the others keep what was listed below them.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        if (!listed.contains(node->child(i)->text(0))) {
            delete node->takeChild(i);
        }
    }
    for (const QString &name : std::as_const(listed)) {
        subdirectoryNode(node, name);
    }
    // New nodes are appended at the end, so the children are sorted again afterwards.
    node->sortChildren(0, Qt::AscendingOrder);
    node->setExpanded(true);
    m_ui->ftpdir->setCurrentItem(node);
    // The path box follows the directory just listed.
    ftpdirChanged();
}

void Tfrm_upload::clientStateChanged(TransferClient::State state) {
    // The upload button is disabled only while busy; when idle, storeInCurrentDirectory itself
    // reports that no server is connected.
    m_ui->SpeedButton3->setEnabled(state != TransferClient::State::Busy);
    if (state == TransferClient::State::Idle) {
        // Any logout, the upload's own included, shows the toggle released.
        m_ui->SpeedButton2->setChecked(true);
    } else if (state == TransferClient::State::Ready) {
        planFromRecord(); // logged in, or in another directory
    }
}

void Tfrm_upload::reject() {
    // Closing cancels the sync panel's run and logs out before the dialog goes away.
    m_ui->syncPanel->cancel();
    ftp1.logout();
    QDialog::reject();
}

void Tfrm_upload::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::transfer
