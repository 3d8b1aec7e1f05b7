/*
 * Runs the single-feed import dialog. A source path reaches the hidden Edit1 field from the file
 * chooser, the typed local field, a preset, or a fetch whose body RssImport stores on disk.
 * Button1Click hands Edit1 to RssImport::importFile. Fetches go through http1, whose callbacks
 * report on the main status line and, on success, store the body and process it. A preset with
 * CheckBox1 set is processed by the single-shot Timer1 after the first showing. The dialog accepts
 * only after an import without error.
 */
#include "feeds/rss_import.h"

#include "feeds/keyupfilter.h"
#include "feeds/rssimport.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "ui_rss_import.h"

#include <QFileInfo>

namespace tidewell::feeds {

namespace {
// The fetch's steps, on the line the import itself reports to.
void statusmsg(const QString &text) {
    // Every fetch message goes to the application's main status line, the one importFile reports
    // to, not to a widget of this dialog.
    platform::Progress::mainStatusLine().status(text);
}
} // namespace

Tfrm_import::Tfrm_import(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_import>()) {
    m_ui->setupUi(this);
    if (parent) {
        // Places the dialog 30 pixels right of and 50 below the parent's top-left corner, in
        // global coordinates.
        move(parent->mapToGlobal(QPoint(30, 50)));
    }
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(250);
    // Timer1 is started only from showEvent, so a preset is processed 250 ms after the dialog is
    // shown, outside showEvent itself.
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_import::Timer1Timer);

    connect(m_ui->localresourceBrowse, &QToolButton::clicked, this, [this] {
        const QString current = m_ui->localresource->text();
        const QString chosen = platform::Prompts::current().openFile(
            tr("Open"), current.isEmpty() ? QString() : QFileInfo(current).path(),
            tr("RSS files (*.rss);;Xml files (*.xml);;RDF files (*.rdf);;"
               "All channel files (*.xml *.rss *.rdf);;All files (*)"));
        // A cancelled chooser returns the field's current text.
        localresourceAfterDialog(chosen.isEmpty() ? current : chosen);
    });
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tfrm_import::SpeedButton1Click);
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_import::processFileClick);
    KeyUpFilter::install(m_ui->remoteresource, [this](int key) { remoteresourceKeyUp(key); });

    http1.onConnect = [this] { http1Connect(); };
    http1.onConnectionFailed = [this] { http1ConnectionFailed(); };
    http1.onInvalidHost = [this](bool &handled) { http1InvalidHost(handled); };
    // The redirect's status code and target are ignored; only the message is shown.
    http1.onRedirect = [this](int, const QUrl &, bool &handled) { http1Redirect(handled); };
    http1.onSuccess = [this] { http1Success(); };
    http1.onFailure = [this](int) { http1Failure(); };
}

Tfrm_import::~Tfrm_import() {
    // Cancelled first because every http1 callback set in the constructor captures this.
    http1.cancel();
}

void Tfrm_import::presetSource(const QString &path) {
    // Both the visible field and the hidden source get the path, so Button1Click finds it in Edit1
    // when Timer1 fires.
    m_ui->localresource->setText(path);
    m_ui->Edit1->setText(path);
    m_ui->CheckBox1->setChecked(true);
}

QString Tfrm_import::Edit1() const {
    return m_ui->Edit1->text();
}

QString Tfrm_import::Edit2() const {
    return m_ui->Edit2->text();
}

bool Tfrm_import::CheckBox1() const {
    return m_ui->CheckBox1->isChecked();
}

void Tfrm_import::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first showing arms the timer, so showing the dialog again does not process the
    // preset a second time.
    if (!m_shown) {
        m_shown = true;
        Timer1.start();
    }
}

void Tfrm_import::Timer1Timer() {
    Timer1.stop();
    // An unchecked CheckBox1 leaves the preset path in the fields for the user to process.
    if (CheckBox1()) {
        Button1Click();
    }
}

void Tfrm_import::localresourceAfterDialog(const QString &name) {
    // A cancelled chooser over an empty field passes an empty name, which changes nothing.
    if (name.isEmpty()) {
        return;
    }
    m_ui->localresource->setText(name);
    m_ui->Edit1->setText(name);
    Button1Click();
}

void Tfrm_import::SpeedButton1Click() {
    fetch();
}

void Tfrm_import::remoteresourceKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        fetch();
    }
}

void Tfrm_import::fetch() {
    const QString address = m_ui->remoteresource->text();
    // Two refusal checks run before any request: a warning first, then an information notice.
    // Either one ends the fetch with a box.
    if (const QString warning = RssImport::refusedAddressWarning(address); !warning.isEmpty()) {
        platform::Prompts::warning(warning);
        return;
    }
    if (const QString information = RssImport::refusedAddressInformation(address); !information.isEmpty()) {
        platform::Prompts::information(information);
        return;
    }
    // Only an error returned by the call itself is shown here; the body arrives through the
    // onSuccess callback, which runs http1Success.
    if (const auto fetched = http1.fetch(address); !fetched) {
        platform::Prompts::error(fetched.error());
    }
}

void Tfrm_import::processFileClick() {
    // What the user typed into the local field is the file to process, as if the chooser had set it.
    if (const QString typed = m_ui->localresource->text().trimmed(); !typed.isEmpty()) {
        m_ui->Edit1->setText(typed);
    }
    Button1Click();
}

void Tfrm_import::Button1Click() {
    const QString source = Edit1();
    // With nothing chosen, typed or fetched, a click does nothing and the dialog stays open.
    if (source.isEmpty()) {
        return;
    }
    // A fetched feed's relative addresses are read against the address it came from.
    const RssImport::Result result =
        RssImport::importFile(source, platform::Progress::mainStatusLine(), RssImport::Road::Direct,
                              source == m_fetchedPath ? m_fetchedAddress : QString());
    // Edit2 takes the written path even when importFile reports an error, but only a later
    // accept() lets importRssResource return it.
    if (!result.outputPath.isEmpty()) {
        m_ui->Edit2->setText(result.outputPath);
    }
    if (!result.status.ok()) {
        platform::Prompts::error(result.status.error());
        return;
    }
    // A warning does not stop the import: it is shown and the dialog still accepts.
    if (!result.warning.isEmpty()) {
        platform::Prompts::warning(result.warning);
    }
    accept();
}

void Tfrm_import::http1Connect() {
    statusmsg(tr("Connecting to server.."));
}

void Tfrm_import::http1ConnectionFailed() {
    statusmsg(tr("Connection has failed, try again.."));
}

void Tfrm_import::http1InvalidHost(bool &handled) {
    statusmsg(tr("Invalid host name, make sure name is correct."));
    handled = false;
}

void Tfrm_import::http1Redirect(bool &handled) {
    statusmsg(tr("Site is redirecting us.. hold on Zub.."));
    handled = false;
}

void Tfrm_import::http1Success() {
    statusmsg(tr("File succesfully retrieved, commence parsing.."));
    m_memo1 = http1.body();
    // The stored copy gets a usable name even for an address ending in "/" or holding a query; the
    // field keeps the address as typed, so a second try fetches the same thing.
    const platform::Result<QString> stored =
        RssImport::storeFetchedFeed(m_ui->remoteresource->text(), m_memo1);
    // Cleared whether or not the store succeeded, so the body is not held past this call.
    m_memo1.clear();
    if (!stored) {
        platform::Prompts::error(stored.error());
        return;
    }
    // Remembering both lets Button1Click pass the address as the base for relative links, but only
    // while Edit1 still holds this stored path.
    m_fetchedPath = *stored;
    m_fetchedAddress = m_ui->remoteresource->text();
    m_ui->Edit1->setText(*stored);
    Button1Click();
}

void Tfrm_import::http1Failure() {
    platform::Prompts::error(tr("cannot retrieve requested file, check url for accuracy"));
    // A failed fetch closes the whole dialog as rejected, so importRssResource returns an empty
    // string.
    reject();
}

void Tfrm_import::reject() {
    // Escape, the close button and a failed fetch all end here; any fetch still running is
    // cancelled before the dialog closes.
    http1.cancel();
    QDialog::reject();
}

void Tfrm_import::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

QString importRssResource(QWidget *parent, const QString &presetFile) {
    // Lives on the stack for one modal run; its destructor cancels any fetch left over.
    Tfrm_import dialog(parent);
    if (!presetFile.isEmpty()) {
        dialog.presetSource(presetFile);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    // Edit2 is read before the dialog is destroyed at the end of this call.
    return dialog.Edit2();
}

} // namespace tidewell::feeds
