/*
 * Runs the blog publishing wizard as a modal dialog. Its pages are stepped with next and previous,
 * an optional RSS feed panel is filled with default values, and Button2 passes the options to
 * BlogPublisher::run along with a progress object that writes to the wizard's labels. While a run
 * is under way both buttons are disabled and reject is ignored, so the dialog cannot close partway
 * through. After a successful run it can start the upload and open the published index.htm, then
 * it accepts.
 */
#include "blog/rss_publishblog.h"

#include "blog/bloginformation.h"
#include "blog/blogpublisher.h"
#include "platform/dialogseams.h"
#include "platform/eventpump.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/settingsvalues.h"
#include "platform/shellopen.h"
#include "ui_rss_publishblog.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QUrl>

namespace tidewell::blog {

namespace {

// The run's status texts on the wizard's status line, painted as they come; its record counts in their
// own field.
class WizardProgress final : public PublishProgress {
public:
    // Keeps references to the dialog's labels. It is created for a single Button2Click run, so it
    // never outlives them.
    WizardProgress(QLabel &line, QLabel &counts) : m_line(line), m_counts(counts) {}
    void status(const QString &text) override {
        m_line.setText(text);
        // Lets pending events run, so each new text is painted during the long run.
        platform::letPendingEventsRun();
    }
    void recordCount(const QString &text) override { m_counts.setText(text); }
    // Beeps as each month's publishing begins.
    void monthStarted() override { QApplication::beep(); }

private:
    QLabel &m_line;
    QLabel &m_counts;
};

} // namespace

Tfrm_publishblog::Tfrm_publishblog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_publishblog>()) {
    m_ui->setupUi(this);
    if (parent) {
        move(parent->window()->pos() + QPoint(30, 50));
    }
    // A failed read is not reported here, and m_blogName then stays empty.
    if (const auto information = BlogInformationRecord::read()) {
        m_blogName = information->name;
    }
    // The site is read only once; gen_rssfeedClick builds its defaults from it.
    m_site = platform::settings::site.value();

    connect(m_ui->nextstep, &QPushButton::clicked, this, &Tfrm_publishblog::nextstepClick);
    connect(m_ui->prevstep, &QPushButton::clicked, this, &Tfrm_publishblog::prevstepClick);
    connect(m_ui->gen_rssfeed, &QCheckBox::toggled, this, &Tfrm_publishblog::gen_rssfeedClick);
    connect(m_ui->Button2, &QPushButton::clicked, this, &Tfrm_publishblog::Button2Click);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_publishblog::~Tfrm_publishblog() = default;

void Tfrm_publishblog::run(QWidget *parent) {
    // Held on the stack: exec blocks until the wizard closes, and the wizard is destroyed on
    // return.
    Tfrm_publishblog wizard(parent);
    wizard.exec();
}

void Tfrm_publishblog::nextstepClick() {
    const int page = m_ui->PageControl1->currentIndex();
    // Clamped to the last page: with 3 pages on index 2, min(3, 2) stays on 2.
    m_ui->PageControl1->setCurrentIndex(std::min(page + 1, m_ui->PageControl1->count() - 1));
}

void Tfrm_publishblog::prevstepClick() {
    // Clamped at the first page, index 0.
    m_ui->PageControl1->setCurrentIndex(std::max(m_ui->PageControl1->currentIndex() - 1, 0));
}

void Tfrm_publishblog::gen_rssfeedClick(bool ticked) {
    m_ui->feedpanel->setVisible(ticked);
    // Unticking empties the feed fields, and ticking again refills them from the defaults.
    if (!ticked) {
        m_ui->chan_title->clear();
        m_ui->chan_des->clear();
        m_ui->blogpath->clear();
        return;
    }
    // Only warns: the defaults are still filled below, and focus goes to blogpath so the full path
    // can be typed.
    if (m_site.isEmpty()) {
        platform::Prompts::error(
            tr("You did not define a remote path to your blog, please enter the complete "
               "path now (eg. %1 ")
                .arg(QStringLiteral("https://www.example.com/blog/")));
        m_ui->blogpath->setFocus(Qt::OtherFocusReason);
    }
    const FeedOptions options = defaultFeedOptions(m_blogName, m_site);
    m_ui->chan_title->setText(options.title);
    m_ui->chan_des->setText(options.description);
    m_ui->blogpath->setText(options.path);
}

void Tfrm_publishblog::Button2Click() {
    // Ignores a second click that arrives while pending events run during a publish.
    if (m_running) {
        return;
    }
    setRunning(true);
    PublishOptions options;
    options.feed = m_ui->gen_rssfeed->isChecked();
    options.feedOptions = {m_ui->chan_title->text(), m_ui->chan_des->text(), m_ui->blogpath->text()};
    WizardProgress progress(*m_ui->statbar, *m_ui->no_recs);
    const auto outcome = BlogPublisher::run(options, progress);
    // Buttons come back on before any prompt, so the dialog can be closed whatever the outcome.
    setRunning(false);
    if (!outcome) {
        platform::Prompts::error(outcome.error());
        return;
    }
    // With nothing to publish, the wizard stays open after the warning.
    if (outcome->outcome == BlogPublisher::Outcome::NothingToPublish) {
        platform::Prompts::warning(BlogPublisher::nothingToPublishMessage());
        return;
    }
    // Notes are shown, but they do not stop the upload or the preview.
    if (!outcome->notes.isEmpty()) {
        platform::Prompts::warning(outcome->notes.join(QLatin1Char('\n')));
    }
    const QString folder = BlogPublisher::publishedFolder();
    if (m_ui->Uploadblog->isChecked()) {
        platform::DialogSeams::current().runBlogUpload(this, folder);
    }
    if (m_ui->preview->isChecked()) {
        // Opens the local index.htm inside the published folder.
        platform::ShellOpen::open(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.htm"))));
    }
    accept();
}

void Tfrm_publishblog::setRunning(bool running) {
    m_running = running;
    m_ui->Button2->setEnabled(!running);
    m_ui->Button1->setEnabled(!running);
}

// Also catches Escape and the window's close button, which are ignored while publishing.
void Tfrm_publishblog::reject() {
    if (!m_running) {
        QDialog::reject();
    }
}

void Tfrm_publishblog::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::blog
