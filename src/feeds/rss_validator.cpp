/*
 * Runs the feed validator dialog. A feed file named in feedname, or a feed fetched through http1
 * after Enter in that field, goes to FeedValidator. The report fills three lists: the numbered
 * messages, the feed check and the podcast check. m_remote picks the source a run reads: the
 * fetched body in m_memo1 or the named file. The podcast list and its media command appear only
 * for a podcast, and the media check appends PodcastCheck's findings after the report's own
 * podcast rows.
 */
#include "feeds/rss_validator.h"

#include "feeds/keyupfilter.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "ui_rss_validator.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace tidewell::feeds {

Tfrm_validator::Tfrm_validator(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_validator>()) {
    m_ui->setupUi(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Panel 0 holds the fixed "Status" caption and panel 1 the messages statmsg writes; only panel
    // 1 stretches.
    m_panel0 = new QLabel(tr("Status"), StatusBar1);
    m_panel1 = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_panel0);
    StatusBar1->addWidget(m_panel1, 1);
    m_ui->mainLayout->addWidget(StatusBar1);
    // pbar1 stays hidden until a run sets its maximum, and each run hides it again.
    m_ui->pbar1->hide();
    // The row number needs little room; the message takes the rest.
    m_ui->ListView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_ui->FeedCheck->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_ui->FeedCheck->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_ui->PodcastCheck->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_ui->PodcastCheck->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Hidden until a report says the feed is a podcast.
    showPodcastCheck(false);
    if (parent) {
        move(parent->mapToGlobal(QPoint(30, 50)));
    }
    KeyUpFilter::install(m_ui->feedname, [this](int key) { feednameKeyUp(key); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_validator::Button1Click);
    connect(m_ui->CheckMedia, &QPushButton::clicked, this, &Tfrm_validator::CheckMediaClick);
    connect(m_ui->feednameBrowse, &QToolButton::clicked, this, [this] {
        const QString name = platform::Prompts::current().openFile(tr("Open"), QFileInfo(feedname()).path(),
                                                                   tr("Feed files (*.rss *.xml)"));
        // A cancelled chooser leaves the field as it was.
        if (!name.isEmpty()) {
            setFeedname(name);
        }
    });
    http1.onSuccess = [this] { http1Success(); };
    http1.onStatus = [this](int, const QString &text) { http1Status(text); };
}

Tfrm_validator::~Tfrm_validator() {
    http1.cancel();
}

QString Tfrm_validator::feedname() const {
    return m_ui->feedname->text();
}

void Tfrm_validator::setFeedname(const QString &text) {
    m_ui->feedname->setText(text);
}

void Tfrm_validator::statmsg(const QString &text) {
    m_panel1->setText(text);
}

void Tfrm_validator::adderror(const QString &message) {
    auto *row = new QTreeWidgetItem(m_ui->ListView1);
    // The item is already in the list when counted, so rows are numbered from 1: the first message
    // gets 1, the third gets 3.
    row->setText(0, QString::number(m_ui->ListView1->topLevelItemCount()));
    row->setText(1, message);
}

void Tfrm_validator::addCheckRow(QTreeWidget &list, const FeedCheckRow &row) {
    auto *item = new QTreeWidgetItem(&list);
    item->setText(0, QString::number(row.line));
    item->setText(1, FeedCheck::severityText(row.severity));
    item->setText(2, row.message);
}

// The podcast check's caption, list and command, shown only for a podcast.
void Tfrm_validator::showPodcastCheck(bool shown) {
    m_ui->PodcastCheckLabel->setVisible(shown);
    m_ui->PodcastCheck->setVisible(shown);
    m_ui->CheckMedia->setVisible(shown);
    // The media command can be used only for a podcast that has enclosures to check.
    m_ui->CheckMedia->setEnabled(shown && !m_enclosures.isEmpty());
}

namespace {
// The run's progress on the dialog: texts on the message panel, the per-line check on pbar1; a media
// check stops when stop is set.
class DialogProgress final : public platform::Progress {
public:
    DialogProgress(Tfrm_validator &dialog, QProgressBar &bar, const bool *stop = nullptr)
        : m_dialog(dialog), m_bar(bar), m_stop(stop) {}
    void status(const QString &text) override { m_dialog.statmsg(text); }
    void setMaximum(int maximum) override {
        m_bar.setMaximum(maximum);
        m_bar.show();
    }
    void setPosition(int position) override { m_bar.setValue(position); }
    bool cancelled() const override {
        // The stop button is pressed while a request waits; its click is seen between two files.
        platform::letPendingEventsRun();
        // A progress built without a stop flag never reports cancelled; only the media check
        // passes one.
        return m_stop && *m_stop;
    }

private:
    Tfrm_validator &m_dialog;
    QProgressBar &m_bar;
    const bool *m_stop;
};
} // namespace

void Tfrm_validator::Button1Click() {
    if (!m_remote) {
        // A missing local file gives a notice on the status panel instead of a run; a fetched feed
        // skips this check.
        if (const QString notice = FeedValidator::missingFileNotice(feedname()); !notice.isEmpty()) {
            statmsg(notice);
            return;
        }
    }
    m_ui->ListView1->clear();
    m_ui->FeedCheck->clear();
    m_ui->PodcastCheck->clear();
    platform::letPendingEventsRunNow();
    processfile();
}

void Tfrm_validator::processfile() {
    // No stop flag is passed, so a validation run cannot be stopped from the dialog.
    DialogProgress progress(*this, *m_ui->pbar1);
    const auto report = m_remote ? FeedValidator::validateText(m_memo1, progress)
                                 : FeedValidator::validateFile(feedname(), progress);
    m_ui->pbar1->hide();
    // On error the lists stay empty, as Button1Click cleared them.
    if (!report) {
        platform::Prompts::error(report.error());
        return;
    }
    for (const QString &row : report->rows) {
        adderror(row);
    }
    for (const FeedCheckRow &row : report->feedCheck) {
        addCheckRow(*m_ui->FeedCheck, row);
    }
    for (const FeedCheckRow &row : report->podcastCheck) {
        addCheckRow(*m_ui->PodcastCheck, row);
    }
    // The count marks where the media check's rows begin, so CheckMediaClick can drop an earlier
    // media run's rows and scroll to the first new one.
    m_podcastRows = int(report->podcastCheck.size());
    m_enclosures = report->enclosures;
    showPodcastCheck(report->podcast);
    // When only a check list found errors, the message names that list: its first error is shown.
    const auto showFirst = [](QTreeWidget &list, qsizetype index) {
        QTreeWidgetItem *first = list.topLevelItem(int(index));
        list.setCurrentItem(first);
        list.scrollToItem(first);
    };
    // For example, no messages and the feed check's first error at index 4 selects row 4 of
    // FeedCheck. The podcast list is consulted only when the feed check has no error.
    if (report->rows.isEmpty() && report->firstFeedCheckError() >= 0) {
        showFirst(*m_ui->FeedCheck, report->firstFeedCheckError());
    } else if (report->rows.isEmpty() && report->firstPodcastCheckError() >= 0) {
        showFirst(*m_ui->PodcastCheck, report->firstPodcastCheckError());
    }
    endvalidation(*report);
}

void Tfrm_validator::endvalidation(const ValidationReport &report) {
    // Validate is disabled after every run; CheckMediaClick restores whatever state it found.
    m_ui->Button1->setEnabled(false);
    // A stopped run shows its stop text. Its verdict then gets a box only if it passed, so a
    // stopped failure shows one error box, not two. The status panel always shows the verdict.
    if (report.stopped) {
        platform::Prompts::error(report.stopText());
    }
    if (report.passed()) {
        platform::Prompts::information(report.verdict());
    } else if (!report.stopped) {
        platform::Prompts::error(report.verdict());
    }
    statmsg(report.verdict());
}

void Tfrm_validator::CheckMediaClick() {
    // A click during a running check acts as the Stop button: it only sets the flag, which the
    // check reads through DialogProgress::cancelled, whose event pumping is what lets this click
    // run.
    if (m_checkingMedia) {
        m_stopMedia = true;
        return;
    }
    // A second run replaces the rows of the first.
    while (m_ui->PodcastCheck->topLevelItemCount() > m_podcastRows) {
        delete m_ui->PodcastCheck->takeTopLevelItem(m_ui->PodcastCheck->topLevelItemCount() - 1);
    }
    m_checkingMedia = true;
    m_stopMedia = false;
    m_ui->CheckMedia->setText(tr("&Stop"));
    // Validate is disabled during the check and afterwards set back to its earlier state, enabled
    // or not.
    const bool validateWasEnabled = m_ui->Button1->isEnabled();
    m_ui->Button1->setEnabled(false);
    // The stop flag is passed by address, so a click that sets it during the check ends the check.
    DialogProgress progress(*this, *m_ui->pbar1, &m_stopMedia);
    const QList<FeedCheckRow> rows = PodcastCheck::checkMedia(m_enclosures, progress);
    for (const FeedCheckRow &row : rows) {
        addCheckRow(*m_ui->PodcastCheck, row);
    }
    m_ui->pbar1->hide();
    m_ui->CheckMedia->setText(tr("Check &media"));
    m_ui->Button1->setEnabled(validateWasEnabled);
    m_checkingMedia = false;
    if (!rows.isEmpty()) {
        // Scrolls to the first media finding, which sits right after the report's podcast rows.
        m_ui->PodcastCheck->scrollToItem(m_ui->PodcastCheck->topLevelItem(m_podcastRows));
    }
    // %n picks the singular or plural form for the number of findings.
    statmsg(m_stopMedia ? tr("Media check stopped; %n finding(s) until then", nullptr, int(rows.size()))
                        : tr("Media check done: %n finding(s)", nullptr, int(rows.size())));
}

void Tfrm_validator::feednameKeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return;
    }
    const auto outcome = http1.fetch(feedname());
    // A returned error is shown. Cancelled and Busy leave m_remote as it was; any other outcome
    // makes Validate read m_memo1 from then on.
    if (!outcome) {
        platform::Prompts::error(outcome.error());
    } else if (*outcome != platform::HttpClient::Outcome::Cancelled &&
               *outcome != platform::HttpClient::Outcome::Busy) {
        m_remote = true;
    }
}

void Tfrm_validator::http1Success() {
    // The fetched body replaces any earlier one, and the validation starts at once.
    m_memo1 = http1.body();
    m_remote = true;
    Button1Click();
}

void Tfrm_validator::http1Status(const QString &text) {
    statmsg(text);
}

void Tfrm_validator::reject() {
    http1.cancel();
    // Setting the stop flag also ends a media check still running, the next time it asks
    // cancelled().
    m_stopMedia = true;
    QDialog::reject();
}

void Tfrm_validator::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // panel0 is built in code rather than in the form, so retranslateUi does not reach it and
        // its caption is set again here.
        m_panel0->setText(tr("Status"));
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::feeds
