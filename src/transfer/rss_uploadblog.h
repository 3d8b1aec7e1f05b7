#pragma once

#include "platform/transferclient.h"

#include <memory>
#include <QDialog>

namespace Ui {
class Tfrm_uploadblog;
}

namespace tidewell::transfer {

// The "Upload blog" window of the publishing run: brings a remote folder the user names up to date with
// the published folder (UploadSync), over the same login as the feed upload (the fields come filled from
// the settings and are written back on Upload). The plan before anything changes, the bars while
// uploading and the final line are a SyncPanel's. Cancel, or closing the window, stops the upload at
// once. Created for one use, shown modally.
class Tfrm_uploadblog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfrm_uploadblog)

public:
    Tfrm_uploadblog(QWidget *parent, const QString &publishedFolder);
    ~Tfrm_uploadblog() override;

    Ui::Tfrm_uploadblog *ui() const { return m_ui.get(); }
    bool uploading() const { return m_uploading; }

    void Button1Click(); // upload
    void Button2Click(); // cancel

    platform::TransferClient ftp1;

public Q_SLOTS:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void setUploading(bool uploading);
    // The plan from the record of the server and folder the fields name, before any connection.
    void planFromRecord();

    std::unique_ptr<Ui::Tfrm_uploadblog> m_ui;
    QString m_publishedFolder;
    bool m_uploading = false;
};

} // namespace tidewell::transfer
