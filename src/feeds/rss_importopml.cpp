/*
 * Runs the OPML import dialog. An OPML list, opened from disk or fetched through http2, is read by
 * OpmlImport::readList, which writes a copy under the output folder and leaves the list's outline
 * lines in m_memo1. Button1Click turns those lines into addresses, and processurls hands them,
 * together with http1, to the batch m_batch. The batch reports through a BatchProgress made for
 * each run, which writes the message panel, the progress bar, and the list rows built from
 * m_batch.rows(). Closing stops the batch and cancels both clients.
 */
#include "feeds/rss_importopml.h"

#include "feeds/keyupfilter.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "ui_rss_importopml.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

namespace tidewell::feeds {

Tfrm_importopml::Tfrm_importopml(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_importopml>()) {
    m_ui->setupUi(this);
    if (parent) {
        move(parent->mapToGlobal(QPoint(30, 50)));
    }
    // The status bar is built in code rather than in the form; its four labels are the panels
    // panelText reads.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const QString fixed[4] = {tr("Status"), QString(), tr("Files"), QString()};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(fixed[i], StatusBar1);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        // Panel 1, the message panel, gets stretch factor 1 and takes the spare width; the others
        // keep their texts' size.
        StatusBar1->addWidget(m_panels[i], i == 1 ? 1 : 0);
    }
    m_ui->mainLayout->addWidget(StatusBar1);
    // Status and Handled fit their texts; the address takes the rest of the width.
    QHeaderView *header = m_ui->ListView1->header();
    // Turned off so that column 1's Stretch, not the last column, takes the spare width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    m_stored = style()->standardIcon(QStyle::SP_DialogApplyButton);
    m_failed = style()->standardIcon(QStyle::SP_MessageBoxCritical);

    // The output folder starts as the data directory with a trailing '/', the same form
    // outdirAfterDialog gives a chosen folder.
    QString data = platform::Folders::dataDirectory();
    if (!data.endsWith(QLatin1Char('/'))) {
        data += QLatin1Char('/');
    }
    m_ui->outdir->setText(data);

    connect(m_ui->localresourceBrowse, &QToolButton::clicked, this, [this] {
        const QString current = m_ui->localresource->text();
        const QString chosen = platform::Prompts::current().openFile(
            tr("Open"), current.isEmpty() ? QString() : QFileInfo(current).path(), tr("OPML Files (*.opml)"));
        // A cancelled chooser returns the field's current text.
        localresourceAfterDialog(chosen.isEmpty() ? current : chosen);
    });
    connect(m_ui->outdirBrowse, &QToolButton::clicked, this, [this] {
        const QString chosen =
            platform::Prompts::current().chooseDirectory(tr("Output Directory"), m_ui->outdir->text());
        // A cancelled directory chooser leaves the output folder as it was.
        if (!chosen.isEmpty()) {
            outdirAfterDialog(chosen);
        }
    });
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_importopml::Button1Click);
    KeyUpFilter::install(m_ui->remoteresource, [this](int key) { remoteresourceKeyUp(key); });

    // Both clients share these message handlers. Only http2, the OPML fetch, gets a success
    // handler in this constructor; http1 is handed to the batch in processurls.
    for (platform::HttpClient *client : {&http1, &http2}) {
        client->localMailAddress = QStringLiteral("none");
        client->referer = QStringLiteral("none");
        client->onConnect = [this] { http1Connect(); };
        client->onConnectionFailed = [this] { http1ConnectionFailed(); };
        client->onFailure = [this](int) { http1Failure(); };
        client->onInvalidHost = [this](bool &handled) { http1InvalidHost(handled); };
        client->onStatus = [this](int, const QString &text) { http1Status(text); };
    }
    http2.onSuccess = [this] { http2Success(); };
}

// The batch's reports on the dialog: its messages in the message panel, its rows in the list, the bar.
class Tfrm_importopml::BatchProgress final : public OpmlProgress {
public:
    // Holds the dialog by reference and, as a nested class, reaches its private members; each one
    // lives only for one processurls call.
    explicit BatchProgress(Tfrm_importopml &dialog) : m_dialog(dialog) {}

    void status(const QString &text) override { m_dialog.statusmsg(text); }
    // A bar whose maximum is 0 would show a busy animation; with a single address it shows 0 of 1.
    void setMaximum(int maximum) override { m_dialog.m_ui->ProgressBar2->setRange(0, qMax(maximum, 1)); }
    void setPosition(int position) override { m_dialog.m_ui->ProgressBar2->setValue(position); }
    // Rebuilds the list from the batch's rows: one item per row with its address in column 1.
    // showRow then fills the other columns, with no row focused.
    void rowsReset() override {
        QTreeWidget &list = *m_dialog.m_ui->ListView1;
        list.clear();
        for (const OpmlImport::Row &row : m_dialog.m_batch.rows()) {
            auto *item = new QTreeWidgetItem(&list);
            item->setText(1, row.address);
        }
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            m_dialog.showRow(i, false);
        }
    }
    void rowChanged(int row, bool focused) override { m_dialog.showRow(row, focused); }

private:
    Tfrm_importopml &m_dialog;
};

Tfrm_importopml::~Tfrm_importopml() {
    // The batch is stopped before the clients are cancelled, the same order reject() uses.
    m_batch.stop();
    http1.cancel();
    http2.cancel();
}

QString Tfrm_importopml::panelText(int panel) const {
    // A panel outside 0 to 3 reads as empty instead of indexing past the array.
    return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString();
}

void Tfrm_importopml::statusmsg(const QString &text) {
    m_panels[1]->setText(text);
}

// A row's status or handled word ("Queue", "Http", "Done", "Error", "Yes", "No") as the list shows it.
QString Tfrm_importopml::shownWord(const QString &word) {
    // QT_TR_NOOP only marks the words for translation; tr(known) looks the translation up at run
    // time. For example, "Done" returns tr("Done"), while any word not in the list is returned
    // unchanged.
    static const char *const words[] = {QT_TR_NOOP("Queue"), QT_TR_NOOP("Http"), QT_TR_NOOP("Done"),
                                        QT_TR_NOOP("Error"), QT_TR_NOOP("Yes"),  QT_TR_NOOP("No")};
    for (const char *known : words) {
        if (word == QLatin1String(known)) {
            return tr(known);
        }
    }
    return word;
}

void Tfrm_importopml::showRow(int row, bool focused) {
    QTreeWidgetItem *item = m_ui->ListView1->topLevelItem(row);
    // A row with no list item, or past the batch's rows, is ignored.
    if (!item || row >= m_batch.rows().size()) {
        return;
    }
    const OpmlImport::Row &r = m_batch.rows()[row];
    item->setText(0, shownWord(r.status));
    item->setText(2, shownWord(r.handled));
    item->setText(3, r.reason);
    // NoMark clears the icon; any other mark gets markIcon's stored or failed icon.
    item->setIcon(0, r.mark == OpmlImport::NoMark ? QIcon() : markIcon(r.mark));
    if (focused) {
        m_ui->ListView1->setCurrentItem(item);
        m_ui->ListView1->scrollToItem(item);
    } else if (m_ui->ListView1->currentItem() == item) {
        m_ui->ListView1->setCurrentItem(nullptr);
    }
}

void Tfrm_importopml::localresourceAfterDialog(const QString &name) {
    // The previous outline lines are dropped before opening, so a failed open leaves no stale
    // lines behind.
    m_memo1.clear();
    QFile file(name);
    if (const platform::Status opened = OpmlImport::openList(file); !opened) {
        platform::Prompts::error(opened.error());
        return;
    }
    m_ui->localresource->setText(name);
    // The copy is named after the file's name part, not its full path.
    storeSourceAndRun(file, platform::fileNamePart(name));
}

void Tfrm_importopml::remoteresourceKeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return;
    }
    http2.reportLevel = 2;
    // Success arrives later through onSuccess, which runs http2Success; only an error returned by
    // the call is shown here.
    if (const auto fetched = http2.fetch(m_ui->remoteresource->text()); !fetched) {
        platform::Prompts::error(fetched.error());
    }
}

void Tfrm_importopml::http2Success() {
    // The body is wrapped in a read-only buffer, so readList reads it the same way it reads a
    // local file.
    QBuffer body;
    body.setData(http2.body());
    body.open(QIODevice::ReadOnly);
    storeSourceAndRun(body, OpmlImport::remoteFileName(m_ui->remoteresource->text()));
}

void Tfrm_importopml::storeSourceAndRun(QIODevice &list, const QString &name) {
    auto source = OpmlImport::readList(list, m_ui->outdir->text(), name);
    // When readList fails, m_memo1 is left untouched and the batch does not start.
    if (!source) {
        platform::Prompts::error(source.error());
        return;
    }
    m_memo1 = std::move(source->outlineLines);
    m_ui->Edit1->setText(source->copyPath);
    m_ui->Button1->setEnabled(true);
    // The batch starts at once, without waiting for a click; Button1Click disables the button
    // again as its first step.
    Button1Click();
}

void Tfrm_importopml::Button1Click() {
    m_ui->Button1->setEnabled(false);
    // Each of these messages replaces the one before it in the message panel.
    statusmsg(tr("Parsing file.."));
    // extractAddresses keeps the "<outline" lines only, then cuts each to its address.
    statusmsg(tr("Parsing RSS links.."));
    m_memo1 = OpmlImport::extractAddresses(m_memo1);
    statusmsg(tr("Starting retrieval of RSS urls.."));
    // For example, five addresses show 4 in the Files panel.
    m_panels[3]->setText(QString::number(m_memo1.size() - 1));
    processurls(m_memo1);
}

void Tfrm_importopml::processurls(const QStringList &addresses) {
    const QStringList list = addresses; // addresses may be memo1 itself, which the batch empties
    // Cleared before the batch starts, so m_memo1 is empty once the run is under way.
    m_memo1.clear();
    BatchProgress progress(*this);
    m_batch.processurls(list, http1, progress);
}

void Tfrm_importopml::outdirAfterDialog(const QString &folder) {
    // For example, a chosen folder "feeds" becomes "feeds/"; a folder already ending in '/' is
    // kept as it is.
    m_ui->outdir->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

void Tfrm_importopml::http1Connect() {
    statusmsg(tr("Connecting to server.."));
}

void Tfrm_importopml::http1ConnectionFailed() {
    statusmsg(tr("Connection failed.."));
}

void Tfrm_importopml::http1Failure() {
    statusmsg(tr("Error.."));
}

void Tfrm_importopml::http1InvalidHost(bool &handled) {
    statusmsg(tr("Invalid hostname!.."));
    handled = true;
}

void Tfrm_importopml::http1Status(const QString &text) {
    statusmsg(text);
}

void Tfrm_importopml::reject() {
    // Stops the batch first, then cancels both fetches, and only then closes the dialog.
    m_batch.stop();
    http1.cancel();
    http2.cancel();
    QDialog::reject();
}

void Tfrm_importopml::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::feeds
