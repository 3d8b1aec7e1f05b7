#include "transfer/rss_uploadblog.h"

#include "platform/prompts.h"
#include "platform/transferstatus.h"
#include "transfer/folderupload.h"
#include "transfer/uploadrecord.h"
#include "ui_rss_uploadblog.h"

#include <QDir>
#include <QElapsedTimer>

namespace tidewell::transfer {

using platform::TransferClient;

// The run's progress on the window: the plan, the file and its bytes, the files and bytes done and the
// time left.
class Tfrm_uploadblog::WindowProgress final : public SyncProgress {
public:
    explicit WindowProgress(Tfrm_uploadblog &window) : m_window(window) {}

    void status(const QString &text) override { m_window.m_ui->filename->setText(text); }
    void setMaximum(int maximum) override { m_window.m_ui->totalbar->setMaximum(maximum); }
    void setPosition(int position) override { m_window.m_ui->totalbar->setValue(position); }
    bool cancelled() const override { return m_window.m_cancelled; }
    void fileStarted(const QString &, qint64 size) override {
        // A bar counts in int; large files are shown in KiB.
        m_scale = size > std::numeric_limits<int>::max() ? 1024 : 1;
        m_window.m_ui->filebar->setMaximum(int(std::max<qint64>(size / m_scale, 1)));
        m_window.m_ui->filebar->setValue(0);
    }
    void fileProgress(qint64 sent, qint64) override {
        m_window.m_ui->filebar->setValue(
            int(std::min<qint64>(sent / m_scale, m_window.m_ui->filebar->maximum())));
    }
    void planned(const SyncPlan &plan, const SyncOptions &) override {
        // The plan as the server's listings corrected it.
        m_window.m_plan = plan;
        m_window.showPlan();
    }
    void bytesDone(qint64 done, qint64 total) override {
        QProgressBar *bar = m_window.m_ui->bytebar;
        const qint64 scale = total > std::numeric_limits<int>::max() ? 1024 : 1;
        bar->setMaximum(int(std::max<qint64>(total / scale, 1)));
        bar->setValue(int(std::min<qint64>(total > 0 ? done / scale : 1, bar->maximum())));
        if (!m_clock.isValid()) {
            m_clock.start();
        }
        const qint64 elapsed = m_clock.elapsed();
        if (done <= 0 || elapsed < 1000) {
            return; // too early for a rate worth showing
        }
        const qint64 seconds = (total - done) * elapsed / done / 1000;
        m_window.m_ui->timeLeft->setText(
            QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }

private:
    Tfrm_uploadblog &m_window;
    qint64 m_scale = 1;
    QElapsedTimer m_clock;
};

Tfrm_uploadblog::Tfrm_uploadblog(QWidget *parent, const QString &publishedFolder)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_uploadblog>()), m_publishedFolder(publishedFolder) {
    m_ui->setupUi(this);
    if (parent) {
        move(parent->mapToGlobal(QPoint(30, 30)));
    }
    m_ui->folder->setText(QDir::toNativeSeparators(publishedFolder));
    m_ui->filebar->setValue(0);
    m_ui->totalbar->setValue(0);
    m_ui->bytebar->setValue(0);
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_uploadblog::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &Tfrm_uploadblog::Button2Click);
    connect(m_ui->Button3, &QPushButton::clicked, this, &Tfrm_uploadblog::reject);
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
    connect(m_ui->deleteGone, &QCheckBox::toggled, this, &Tfrm_uploadblog::showPlan);
    setUploading(false);
}

void Tfrm_uploadblog::planFromRecord() {
    if (m_uploading) {
        return;
    }
    const auto files = UploadSync::folderFiles(m_publishedFolder, nullptr);
    if (!files) {
        m_plan = {};
        m_ui->plan->clear();
        m_ui->result->setText(files.error());
        return;
    }
    const auto server = m_ui->serverFields->server();
    const QString remote = m_ui->rfolder->text();
    UploadRecord record(server && !remote.trimmed().isEmpty()
                            ? UploadRecord::fileFor(UploadSync::targetName(*server), remote)
                            : QString());
    // Without a server and folder, or with a record that cannot be read, everything is new.
    if (!record.file().isEmpty()) {
        if (const platform::Status loaded = record.load(); !loaded) {
            m_ui->result->setText(loaded.error());
        }
    }
    m_plan = UploadSync::plan(*files, record);
    showPlan();
    m_ui->totalbar->setMaximum(std::max(int(m_plan.sendCount()), 1));
    m_ui->totalbar->setValue(0);
}

void Tfrm_uploadblog::showPlan() {
    m_ui->plan->setPlainText(m_plan.lines(m_ui->deleteGone->isChecked()).join(QLatin1Char('\n')));
}

Tfrm_uploadblog::~Tfrm_uploadblog() = default;

void Tfrm_uploadblog::setUploading(bool uploading) {
    m_uploading = uploading;
    m_ui->Button1->setEnabled(!uploading);
    m_ui->Button2->setEnabled(uploading);
    m_ui->serverFields->setEnabled(!uploading);
    m_ui->rfolder->setEnabled(!uploading);
    m_ui->deleteGone->setEnabled(!uploading);
}

void Tfrm_uploadblog::Button1Click() {
    if (m_uploading) {
        return;
    }
    m_ui->serverFields->saveSettings();
    m_ui->result->clear();
    const auto server = m_ui->serverFields->server();
    if (!server) {
        m_ui->result->setText(platform::transferOutcomeText(false, server.error()));
        return;
    }
    m_cancelled = false;
    setUploading(true);
    m_ui->filebar->setValue(0);
    m_ui->totalbar->setValue(0);
    m_ui->bytebar->setValue(0);
    m_ui->timeLeft->clear();
    WindowProgress progress(*this);
    const QString remote = m_ui->rfolder->text();
    SyncOptions options;
    options.deleteGone = m_ui->deleteGone->isChecked();
    options.confirmDeletes = [this, &options](int count) {
        return platform::Prompts::current().message(
                   platform::PromptType::Confirmation, windowTitle(),
                   tr("%1 files that are no longer published would be removed from the server, more than %2. "
                      "Remove them?")
                       .arg(count)
                       .arg(options.maxDeletes),
                   platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes;
    };
    const platform::Result<SyncOutcome> outcome =
        UploadSync::runFolder(ftp1, *server, m_publishedFolder, remote, options, progress);
    setUploading(false);
    m_ui->filename->clear();
    m_ui->timeLeft->clear();
    m_ui->result->setText(UploadSync::outcomeText(outcome, remote));
}

void Tfrm_uploadblog::Button2Click() {
    if (m_uploading) {
        m_cancelled = true;
        ftp1.logout();
    }
}

void Tfrm_uploadblog::reject() {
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
