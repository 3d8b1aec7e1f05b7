/*
 * Builds a formatting bar beside an ArticleEditor for one of two item tabs, and connects the bar,
 * the tab's link box and its link pickers to it. The tool buttons are created from kBar in
 * BarIndex order, so m_buttons is indexed by BarIndex, and each button takes its object name from
 * the tab's column of that table. loadArticle() runs a whole load synchronously in a nested event
 * loop, with a busy window and a repeated status message, guarded by a counter shared by every
 * panel. Save, clear and the link pickers go through Prompts and DialogSeams.
 * installArticlePanel() places a new panel in a tab's area and sets its options.
 */
#include "channel/articlepanel.h"

#include "channel/articleeditor.h"
#include "channel/articlehtml.h"
#include "channel/articleicons.h"
#include "platform/dialogseams.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/statusline.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tidewell::channel {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::Prompts;
using platform::PromptType;

namespace {

// A function-local static shared by every panel, so a load in one tab refuses loads in the other.
int &loadsInProgress() {
    static int count = 0;
    return count;
}

// The formatting bar: object names on the two tabs, and where each button sits (two columns, groups
// separated by an empty row).
struct BarButton {
    // Object name of the button on the new-item tab.
    const char *newTabName;
    // Object name of the same button on the edit-item tab.
    const char *editTabName;
    // Grid row; rows 2, 5 and 7 stay empty as group gaps.
    int row;
    int column;
};
// Order of kBar and of m_buttons; BarCount is their size.
enum BarIndex { Bold, Italic, Underline, Strike, Left, Center, Right, Link, Image, Save, Clear, BarCount };
constexpr BarButton kBar[BarCount] = {
    {"boldbutton", "SpeedButton15", 0, 0},       {"italicbutton", "SpeedButton16", 0, 1},
    {"underlinebutton", "SpeedButton17", 1, 0},  {"strikeoutbutton", "SpeedButton18", 1, 1},
    {"alignleftbutton", "SpeedButton19", 3, 0},  {"aligncenterbutton", "SpeedButton20", 3, 1},
    {"alignrightbutton", "SpeedButton21", 4, 0}, {"hyperlinkbutton", "SpeedButton22", 6, 0},
    {"imagebutton", "SpeedButton23", 6, 1},      {"SpeedButton10", "SpeedButton24", 8, 0},
    {"SpeedButton11", "SpeedButton25", 8, 1},
};

// Interval in milliseconds at which loadArticle() rewrites its loading message.
constexpr int kStatusRepeatMs = 250;

} // namespace

ArticlePanel::ArticlePanel(Tab tab, QLineEdit *linkBox, QLineEdit *channelLinkBox, QWidget *parent)
    : QWidget(parent), m_tab(tab), m_linkBox(linkBox), m_channelLinkBox(channelLinkBox),
      m_editor(new ArticleEditor(this)) {
    setObjectName(tab == Tab::NewItem ? QStringLiteral("newArticlePanel")
                                      : QStringLiteral("editArticlePanel"));
    m_editor->setObjectName(tab == Tab::NewItem ? QStringLiteral("new_article")
                                                : QStringLiteral("edit_article"));

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("articleBar"));
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (const BarButton &b : kBar) {
        auto *button = new QToolButton(bar);
        // The tab chosen at construction picks the column of names.
        button->setObjectName(QLatin1String(tab == Tab::NewItem ? b.newTabName : b.editTabName));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the selection stays in the editor
        button->setFixedSize(26, 24);
        grid->addWidget(button, b.row, b.column);
        m_buttons.append(button);
    }
    // The empty rows get a minimum height so the gaps show. Row 9 takes the spare height, so the
    // buttons stay at the top.
    grid->setRowMinimumHeight(2, 6);
    grid->setRowMinimumHeight(5, 6);
    grid->setRowMinimumHeight(7, 6);
    grid->setRowStretch(9, 1);

    // The lettered buttons show their style in their lettering.
    const struct {
        // Index into m_buttons.
        int index;
        // Font setter, called with true on a copy of the button's font.
        void (QFont::*set)(bool);
    } lettered[] = {{Bold, &QFont::setBold},
                    {Italic, &QFont::setItalic},
                    {Underline, &QFont::setUnderline},
                    {Strike, &QFont::setStrikeOut}};
    for (const auto &l : lettered) {
        QFont font = m_buttons[l.index]->font();
        (font.*l.set)(true);
        m_buttons[l.index]->setFont(font);
    }
    const struct {
        int index;
        ArticleIcon icon;
    } pictured[] = {{Left, ArticleIcon::AlignLeft},   {Center, ArticleIcon::AlignCenter},
                    {Right, ArticleIcon::AlignRight}, {Link, ArticleIcon::Hyperlink},
                    {Image, ArticleIcon::Image},      {Save, ArticleIcon::Save},
                    {Clear, ArticleIcon::Clear}};
    for (const auto &p : pictured) {
        // The remaining buttons show icons; only the lettered ones get text in retranslate().
        m_buttons[p.index]->setIcon(articleIcon(p.icon));
    }

    ArticleEditor *e = m_editor;
    connect(m_buttons[Bold], &QToolButton::clicked, e, &ArticleEditor::bold);
    connect(m_buttons[Italic], &QToolButton::clicked, e, &ArticleEditor::italic);
    connect(m_buttons[Underline], &QToolButton::clicked, e, &ArticleEditor::underline);
    connect(m_buttons[Strike], &QToolButton::clicked, e, &ArticleEditor::strikeThrough);
    connect(m_buttons[Left], &QToolButton::clicked, e, &ArticleEditor::justifyLeft);
    connect(m_buttons[Center], &QToolButton::clicked, e, &ArticleEditor::justifyCenter);
    connect(m_buttons[Right], &QToolButton::clicked, e, &ArticleEditor::justifyRight);
    connect(m_buttons[Link], &QToolButton::clicked, e, &ArticleEditor::insertHyperlink);
    connect(m_buttons[Image], &QToolButton::clicked, e, &ArticleEditor::insertImage);
    // A click on a button that takes no focus still hands it to an ancestor that does (a scroll area, the
    // frame's subwindow): the text gets it back, so typing goes on where it was.
    for (int button = Bold; button <= Image; ++button) {
        // The loop relies on Bold through Image being contiguous in BarIndex; Save and Clear are
        // left out and do not refocus the text.
        connect(m_buttons[button], &QToolButton::clicked, e, [e] { e->setFocus(Qt::OtherFocusReason); });
    }
    connect(m_buttons[Save], &QToolButton::clicked, this, &ArticlePanel::saveArticle);
    connect(m_buttons[Clear], &QToolButton::clicked, this, &ArticlePanel::clearArticle);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(bar);
    layout->addWidget(m_editor, 1);
    // Focus given to the panel passes to the editor and from there to its text.
    setFocusProxy(m_editor);
    // Sets the initial texts and tooltips; changeEvent repeats this on each language change.
    retranslate();
}

ArticlePanel::~ArticlePanel() = default;

void ArticlePanel::attachLinkPickers(QAbstractButton *localDocumentButton, QAbstractButton *historyButton) {
    // Either button may be null and is then skipped.
    if (localDocumentButton) {
        connect(localDocumentButton, &QAbstractButton::clicked, this, &ArticlePanel::linkLocalDocument);
    }
    if (historyButton) {
        connect(historyButton, &QAbstractButton::clicked, this, &ArticlePanel::retrieveLinkFromHistory);
    }
}

void ArticlePanel::retranslate() {
    m_buttons[Bold]->setText(tr("B"));
    m_buttons[Italic]->setText(tr("I"));
    m_buttons[Underline]->setText(tr("U"));
    m_buttons[Strike]->setText(tr("S"));
    m_buttons[Bold]->setToolTip(tr("Bold"));
    m_buttons[Italic]->setToolTip(tr("Italic"));
    m_buttons[Underline]->setToolTip(tr("Underline"));
    m_buttons[Strike]->setToolTip(tr("Strike-through"));
    m_buttons[Left]->setToolTip(tr("Align left"));
    m_buttons[Center]->setToolTip(tr("Center"));
    m_buttons[Right]->setToolTip(tr("Align right"));
    m_buttons[Link]->setToolTip(tr("Insert hyperlink"));
    m_buttons[Image]->setToolTip(tr("Insert image"));
    m_buttons[Save]->setToolTip(tr("Save article"));
    m_buttons[Clear]->setToolTip(tr("Clear article"));
}

void ArticlePanel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

QString ArticlePanel::messageCaption() const {
    // The window set with setMessageWindow while it still exists, else the panel's top-level
    // window. An empty title falls back to the application name.
    const QWidget *window = m_messageWindow ? m_messageWindow.data() : this->window();
    const QString title = window ? window->windowTitle() : QString();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

bool ArticlePanel::anyLoadInProgress() {
    return loadsInProgress() > 0;
}

bool ArticlePanel::loadArticle(const QString &documentName) {
    platform::letPendingEventsRunNow();
    // One load at a time: a second one would wait inside the first one's loop.
    if (anyLoadInProgress()) {
        return false;
    }
    // Checked after the loop, by which time the panel or the editor may have been deleted.
    const QPointer<ArticlePanel> self(this);
    const QPointer<ArticleEditor> editor(m_editor);
    m_loading = true;
    ++loadsInProgress();

    const QString message = tr("Loading article, one moment please...");
    platform::StatusLine &status = platform::StatusLine::current();
    // Held through a QPointer: if the busy window is already gone, the delete below receives null
    // and does nothing.
    const QPointer<QWidget> busy = platform::DialogSeams::current().showBusyWindow(window());
    status.statusmsg(message);

    // load() returns false with nothing started for an empty name or a busy editor; no loop runs
    // then.
    const bool started = editor->load(documentName);
    if (started && editor->busy()) {
        // The loop ends on loadFinished or when the editor is destroyed, so a deleted editor
        // cannot leave it waiting.
        QEventLoop loop;
        connect(editor, &ArticleEditor::loadFinished, &loop, &QEventLoop::quit);
        connect(editor, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer repeat;
        repeat.setInterval(kStatusRepeatMs);
        // Rewrites the message while waiting, so it returns to the line if something else writes
        // there.
        connect(&repeat, &QTimer::timeout, &loop, [&status, message] { status.statusmsg(message); });
        repeat.start();
        loop.exec();
    }

    // A failed load left its reason on the line.
    if (!editor || editor->loadError().isEmpty()) {
        status.setStatusText(QString());
    }
    delete busy.data();
    // Decremented on every path that incremented it, success or failure.
    --loadsInProgress();
    // m_loading is only written while the panel still exists.
    if (self) {
        m_loading = false;
    }
    // Reports whether a load was started, not whether it succeeded; the outcome is in the editor's
    // loadError().
    return started;
}

void ArticlePanel::saveArticle() {
    const QString path = Prompts::current().saveFile(tr("Save feed article"), QString(),
                                                     tr("Html files (*.htm *.htm?);;All files (*)"),
                                                     QStringLiteral("htm"), true);
    if (path.isEmpty()) {
        return;
    }
    // Either an error or the list of local references left as written.
    const platform::Result<QStringList> notPublished = m_editor->save(path);
    if (!notPublished) {
        Prompts::current().message(PromptType::Error, messageCaption(), notPublished.error(),
                                   PromptButtons::Ok);
        return;
    }
    if (!notPublished->isEmpty()) {
        // The references left unpublished are shown one per line.
        Prompts::current().message(PromptType::Warning, messageCaption(), notPublished->join(u'\n'),
                                   PromptButtons::Ok);
    }
    platform::StatusLine::current().statusmsg(tr("Article saved as %1").arg(platform::fileNamePart(path)));
}

void ArticlePanel::clearArticle() {
    const PromptAnswer answer = Prompts::current().message(
        PromptType::Confirmation, messageCaption(),
        tr("Are you sure you want to clear the complete feed article?"), PromptButtons::YesNo);
    // Any answer but Yes keeps the article.
    if (answer != PromptAnswer::Yes) {
        return;
    }
    m_editor->selectAll();
    m_editor->deleteSelection();
}

void ArticlePanel::linkLocalDocument() {
    const QString path = Prompts::current().openFile(tr("Link local document"), QString(),
                                                     tr("Web files (*.htm *.htm? *.asp *.php *.php?)"));
    // Nothing happens when the chooser is cancelled or when the panel was given no link box.
    if (path.isEmpty() || !m_linkBox) {
        return;
    }
    // Without a channel link box, the link becomes "/" plus the file name: choosing
    // C:/site/page.htm gives "/page.htm".
    const QString channelLink = m_channelLinkBox ? m_channelLinkBox->text() : QString();
    m_linkBox->setText(localDocumentLink(channelLink, path));
    Prompts::current().message(PromptType::Information, messageCaption(),
                               tr("The local filename has been linked to the main channel link.") +
                                   QLatin1Char('\n') +
                                   tr("Make sure you upload this file to that exact location!"),
                               PromptButtons::Ok);
}

void ArticlePanel::retrieveLinkFromHistory() {
    const std::optional<QString> picked =
        platform::DialogSeams::current().pickHistoryLink(window(), m_historyHome);
    // No answer leaves the link box as it is.
    if (!picked) {
        return;
    }
    const QString &link = *picked;
    // OK without a picked row hands back nothing: the link box keeps its text.
    if (link.isEmpty() || !m_linkBox) {
        return;
    }
    m_linkBox->setText(link);
    // With the load-article setting on, the picked page is loaded into the editor at once.
    if (m_loadArticleSetting) {
        loadArticle(m_linkBox->text());
    }
}

// parts.area must not be null: the panel is added to the area's layout, or to a new vertical
// layout when the area has none.
ArticlePanel *installArticlePanel(ArticlePanel::Tab tab, const ArticleTabParts &parts,
                                  QLineEdit *channelLinkBox, QWidget *window, bool loadArticleSetting) {
    auto *panel = new ArticlePanel(tab, parts.linkBox, channelLinkBox, parts.area);
    if (parts.area->layout()) {
        parts.area->layout()->addWidget(panel);
    } else {
        (new QVBoxLayout(parts.area))->addWidget(panel);
    }
    // The message window and the setting are set after the panel is in place, before any button
    // can be clicked.
    panel->attachLinkPickers(parts.localDocumentButton, parts.historyButton);
    panel->setMessageWindow(window);
    panel->setLoadArticleSetting(loadArticleSetting);
    return panel;
}

} // namespace tidewell::channel
