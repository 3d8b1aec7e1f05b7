/*
 * Drives the panel through a run. planFromRecord fills the plan before any connection; startRun
 * resets the bars, locks the removal choice and hands out options; progress() gives the run a
 * Progress that writes straight into the panel's widgets; finishRun shows the outcome and unlocks
 * the choice. Progress reaches into the panel's private members, and its cancelled() reads the
 * flag cancel() sets. Toggling the removal choice redraws the plan text from m_plan, which the run
 * may replace through planned().
 */
#include "transfer/syncpanel.h"

#include "platform/prompts.h"
#include "platform/transferclient.h"
#include "transfer/uploadrecord.h"
#include "ui_syncpanel.h"

#include <limits>

namespace tidewell::transfer {

// The run's progress on the panel: the plan, the file and its bytes, the files and bytes done and the
// time left.
class SyncPanel::Progress final : public SyncProgress {
public:
    explicit Progress(SyncPanel &panel) : m_panel(panel) {}

    void restart() { m_clock.invalidate(); }

    void status(const QString &text) override { m_panel.m_ui->filename->setText(text); }
    void setMaximum(int maximum) override { m_panel.m_ui->totalbar->setMaximum(maximum); }
    void setPosition(int position) override { m_panel.m_ui->totalbar->setValue(position); }
    bool cancelled() const override { return m_panel.m_cancelled; }
    // A 3 GiB file of 3221225472 bytes is above 2147483647, so the bar counts KiB with a maximum
    // of 3145728.
    void fileStarted(const QString &, qint64 size) override {
        // A bar counts in int; large files are shown in KiB.
        m_scale = size > std::numeric_limits<int>::max() ? 1024 : 1;
        // An empty file gets a maximum of 1, not 0, since a bar with both ends at 0 shows as busy.
        m_panel.m_ui->filebar->setMaximum(int(std::max<qint64>(size / m_scale, 1)));
        m_panel.m_ui->filebar->setValue(0);
    }
    void fileProgress(qint64 sent, qint64) override {
        // Clamped so a count beyond the announced size cannot push past the bar's end.
        m_panel.m_ui->filebar->setValue(
            int(std::min<qint64>(sent / m_scale, m_panel.m_ui->filebar->maximum())));
    }
    void planned(const SyncPlan &plan, const SyncOptions &) override {
        // The plan as the server's listings corrected it.
        m_panel.m_plan = plan;
        m_panel.showPlan();
    }
    void bytesDone(qint64 done, qint64 total) override {
        QProgressBar *bar = m_panel.m_ui->bytebar;
        // Chosen again on every call, since total may change as the run goes.
        const qint64 scale = total > std::numeric_limits<int>::max() ? 1024 : 1;
        bar->setMaximum(int(std::max<qint64>(total / scale, 1)));
        // With total 0 the bar shows 1 of 1, full, as there is nothing left to send.
        bar->setValue(int(std::min<qint64>(total > 0 ? done / scale : 1, bar->maximum())));
        // The clock starts at the first report of bytes after restart(), not at startRun, so the
        // time before sending begins does not count.
        if (!m_clock.isValid()) {
            m_clock.start();
        }
        const qint64 elapsed = m_clock.elapsed();
        if (done <= 0 || elapsed < 1000) {
            return; // too early for a rate worth showing
        }
        // Multiplied before dividing to keep precision: total 10000000, done 2000000 after 4000 ms
        // gives 8000000 * 4000 / 2000000 / 1000 = 16 seconds, shown as 0:16.
        const qint64 seconds = (total - done) * elapsed / done / 1000;
        m_panel.m_ui->timeLeft->setText(
            QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }

private:
    SyncPanel &m_panel;
    qint64 m_scale = 1;
    QElapsedTimer m_clock;
};

SyncPanel::SyncPanel(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SyncPanel>()),
      m_progress(std::make_unique<Progress>(*this)) {
    m_ui->setupUi(this);
    m_ui->filebar->setValue(0);
    m_ui->totalbar->setValue(0);
    m_ui->bytebar->setValue(0);
    // The plan text depends on the removal choice, so toggling it redraws.
    connect(m_ui->deleteGone, &QCheckBox::toggled, this, &SyncPanel::showPlan);
}

SyncPanel::~SyncPanel() = default;

void SyncPanel::planFromRecord(const platform::Result<QList<SyncFile>> &files,
                               const platform::Result<platform::TransferServer> &server,
                               const QString &remoteFolder) {
    m_ui->result->clear();
    // Without a local file list the record is not read, and the plan stays empty beside the error.
    if (!files) {
        m_plan = {};
        m_ui->plan->clear();
        m_ui->result->setText(files.error());
        return;
    }
    // An empty file name, from an invalid server or a blank folder, skips loading, and the plan
    // then counts every file as new.
    UploadRecord record(server && !remoteFolder.trimmed().isEmpty()
                            ? UploadRecord::fileFor(UploadSync::targetName(*server), remoteFolder)
                            : QString());
    // Without a server and folder, or with a record that cannot be read, everything is new.
    if (!record.file().isEmpty()) {
        if (const platform::Status loaded = record.load(); !loaded) {
            // The error shows but planning goes on; load() has emptied the record, so every file
            // counts as new.
            m_ui->result->setText(loaded.error());
        }
    }
    m_plan = UploadSync::plan(*files, record);
    showPlan();
    // At least 1 so a plan with nothing to send does not leave the bar busy.
    m_ui->totalbar->setMaximum(std::max(int(m_plan.sendCount()), 1));
    m_ui->totalbar->setValue(0);
}

void SyncPanel::clearPlan(const QString &placeholder) {
    m_plan = {};
    m_ui->plan->clear();
    m_ui->plan->setPlaceholderText(placeholder);
}

void SyncPanel::showPlan() {
    m_ui->plan->setPlainText(m_plan.lines(m_ui->deleteGone->isChecked()).join(QLatin1Char('\n')));
}

SyncOptions SyncPanel::startRun(const QString &caption) {
    // Reset so a cancel from an earlier run does not stop this one at once.
    m_cancelled = false;
    // The time left is measured from this run's first bytes.
    m_progress->restart();
    m_ui->deleteGone->setEnabled(false);
    m_ui->result->clear();
    m_ui->filebar->setValue(0);
    m_ui->totalbar->setValue(0);
    m_ui->bytebar->setValue(0);
    m_ui->timeLeft->clear();
    SyncOptions options;
    options.deleteGone = m_ui->deleteGone->isChecked();
    options.confirmDeletes = [caption, cap = options.maxDeletes](int count) {
        return platform::Prompts::current().message(
                   platform::PromptType::Confirmation, caption,
                   tr("%1 files that are no longer published would be removed from the server, more than %2. "
                      "Remove them?")
                       .arg(count)
                       .arg(cap),
                   platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes;
    };
    return options;
}

SyncProgress &SyncPanel::progress() {
    return *m_progress;
}

void SyncPanel::finishRun(const platform::Result<SyncOutcome> &outcome, const QString &remoteFolder) {
    // Unlocked whether the run succeeded, failed or was cancelled.
    m_ui->deleteGone->setEnabled(true);
    m_ui->filename->clear();
    m_ui->timeLeft->clear();
    m_ui->result->setText(UploadSync::outcomeText(outcome, remoteFolder));
}

void SyncPanel::showResult(const QString &text) {
    m_ui->result->setText(text);
}

void SyncPanel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        Q_EMIT retranslated();
    }
    QWidget::changeEvent(event);
}

} // namespace tidewell::transfer
