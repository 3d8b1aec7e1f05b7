#pragma once

#include "platform/result.h"
#include "transfer/uploadsync.h"

#include <memory>
#include <QElapsedTimer>
#include <QWidget>

namespace Ui {
class SyncPanel;
}

namespace tidewell::platform {
struct TransferServer;
}

namespace tidewell::transfer {

// The part of the upload windows that shows a sync: the choice to remove files gone from the local set,
// the plan (files to send, new and changed, to remove, left as they are, with sizes) before anything
// changes, then during the run the file being sent with a bar for its bytes, bars for the files and all
// bytes, the time left, and the final line saying what was sent and removed or what failed. The feed
// upload and the blog upload both use it, so the two read alike.
class SyncPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncPanel)

public:
    explicit SyncPanel(QWidget *parent = nullptr);
    ~SyncPanel() override;

    // The plan of files against what the record of server and remoteFolder says was uploaded there,
    // before any connection; without a server or folder everything is new. A failure to list the local
    // files, or a record that cannot be read, shows on the final line.
    void planFromRecord(const platform::Result<QList<SyncFile>> &files,
                        const platform::Result<platform::TransferServer> &server,
                        const QString &remoteFolder);
    // No plan yet; placeholder says why.
    void clearPlan(const QString &placeholder);
    const SyncPlan &plan() const { return m_plan; }

    // Starts a run: the bars at zero, the final line cleared, the choices locked. The options carry the
    // removal choice and ask about removals beyond the cap in a box titled caption.
    SyncOptions startRun(const QString &caption);
    // The run's progress on the panel; cancelled() once cancel() was called during the run.
    SyncProgress &progress();
    void cancel() { m_cancelled = true; }
    // Ends a run: the final line, the choices unlocked.
    void finishRun(const platform::Result<SyncOutcome> &outcome, const QString &remoteFolder);
    void showResult(const QString &text);

Q_SIGNALS:
    // The panel's own texts are in the new language; a placeholder given to clearPlan() is not.
    void retranslated();

protected:
    void changeEvent(QEvent *event) override;

private:
    class Progress;

    void showPlan();

    std::unique_ptr<Ui::SyncPanel> m_ui;
    std::unique_ptr<Progress> m_progress;
    SyncPlan m_plan;
    bool m_cancelled = false;
};

} // namespace tidewell::transfer
