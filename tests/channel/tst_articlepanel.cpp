/*
 * Tests ArticlePanel, the article editor panel used on both item tabs of a channel window, through
 * its buttons and public methods. The ChannelWindow fixture builds two panels that share one
 * channel link box, each with its own item link box, so every case can check that an action
 * touches its own tab and leaves the other alone. Prompts come from ScriptedPrompts, status output
 * is captured by RecordingStatusLine, and pages are served by FixtureServer. initTestCase installs
 * the real standard dialogs, so the busy window and the history picker are genuine widgets. The
 * cases cover formatting, the button bar, saving, clearing, linking local files, picking from
 * history and loading.
 */
#include "channel/articleeditor.h"
#include "channel/articlepanel.h"
#include "feeds/rss_iehistory.h"
#include "fixtureserver.h"
#include "historyfixture.h"
#include "platform/statusline.h"
#include "recordingstatusline.h"
#include "scriptedprompts.h"
#include "shell/rss_busy.h"
#include "shell/standarddialogs.h"

#include <functional>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tidewell;
using channel::ArticleEditor;
using channel::ArticlePanel;
using platform::PromptAnswer;
using platform::PromptType;
using test::FixtureServer;
using test::ScriptedPrompts;

namespace {

using test::RecordingStatusLine;

// The parts of a channel window the panels work with: the channel link box and the two item tabs.
struct ChannelWindow {
    ChannelWindow() {
        // Error boxes use this title as their caption, which the save-failure case checks.
        window.setWindowTitle(QStringLiteral("Untitled 1"));
        auto *layout = new QVBoxLayout(&window);
        // Loops over pointers to the three members so each one receives its widget; all are
        // children of window and are destroyed with it.
        for (QLineEdit **box : {&link, &itemlink, &u_link}) {
            *box = new QLineEdit(&window);
            layout->addWidget(*box);
        }
        // Both panels get the shared channel link box. The new-item tab writes itemlink and the
        // edit tab writes u_link.
        newPanel = new ArticlePanel(ArticlePanel::Tab::NewItem, itemlink, link, &window);
        editPanel = new ArticlePanel(ArticlePanel::Tab::EditItem, u_link, link, &window);
        layout->addWidget(newPanel);
        layout->addWidget(editPanel);
        // Prompts raised by the panels refer to this window, which is where their caption comes
        // from.
        newPanel->setMessageWindow(&window);
        editPanel->setMessageWindow(&window);
        window.resize(600, 700);
        window.show();
    }
    QToolButton *button(const char *name) {
        // Returns null unless exactly one button has the name, so a name used in both panels fails
        // the test instead of matching either.
        const auto found = window.findChildren<QToolButton *>(QLatin1String(name));
        return found.size() == 1 ? found.constFirst() : nullptr;
    }
    ArticlePanel *panel(bool editTab) { return editTab ? editPanel : newPanel; }

    QWidget window;
    QLineEdit *link = nullptr;
    QLineEdit *itemlink = nullptr;
    QLineEdit *u_link = nullptr;
    ArticlePanel *newPanel = nullptr;
    ArticlePanel *editPanel = nullptr;
};

QTextCharFormat firstCharFormat(const ArticleEditor *editor) {
    QTextCursor cursor(editor->textEdit()->document());
    // A cursor's char format is that of the character before it, so position 1 reads the first
    // character; position 0 would not.
    cursor.setPosition(1);
    return cursor.charFormat();
}

Qt::Alignment alignmentOf(const ArticleEditor *editor) {
    // Masks out the vertical flags so the result can be compared exactly with Qt::AlignLeft and
    // the other alignments.
    return editor->textEdit()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

const QString kLinkTarget = QStringLiteral("http://example.com/target.htm");

// Whether the effect of a formatting button shows in editor.
bool effectShows(const QString &effect, const ArticleEditor *editor) {
    // Character effects are read from the first character only, which works because the whole text
    // is selected before the button is clicked.
    const QTextCharFormat format = firstCharFormat(editor);
    if (effect == QLatin1String("bold")) {
        // Bold means any weight at or above QFont::Bold.
        return format.fontWeight() >= QFont::Bold;
    }
    if (effect == QLatin1String("italic")) {
        return format.fontItalic();
    }
    if (effect == QLatin1String("underline")) {
        return format.fontUnderline();
    }
    if (effect == QLatin1String("strike")) {
        return format.fontStrikeOut();
    }
    if (effect == QLatin1String("left")) {
        return alignmentOf(editor) == Qt::AlignLeft;
    }
    if (effect == QLatin1String("center")) {
        return alignmentOf(editor) == Qt::AlignHCenter;
    }
    if (effect == QLatin1String("right")) {
        return alignmentOf(editor) == Qt::AlignRight;
    }
    if (effect == QLatin1String("hyperlink")) {
        // The link counts only if it points at kLinkTarget, the text the scripted prompt answered.
        return format.anchorHref() == kLinkTarget;
    }
    if (effect == QLatin1String("image")) {
        // A picture is not a character format, so the image effect is detected in the editor's
        // HTML.
        return editor->html().contains(QLatin1String("<img"));
    }
    // Unknown effect names give false, so a mistyped name in the data fails the positive check.
    return false;
}

// Answers the history picker once it is up: picks the row with url (none: no row) and presses OK.
void pickFromHistoryWhenShown(const QString &url) {
    // The zero-delay timer fires inside the event loop of whatever modal dialog is running. Until
    // the picker is the active modal widget it reschedules itself, which lets it be armed before
    // the blocking call that opens the picker.
    QTimer::singleShot(0, qApp, [url] {
        auto *picker = qobject_cast<feeds::Tfrm_iehistory *>(QApplication::activeModalWidget());
        if (!picker) {
            pickFromHistoryWhenShown(url);
            return;
        }
        auto *list = picker->findChild<QTreeWidget *>(QStringLiteral("ListView1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            // With an empty url no row becomes current, so OK is pressed with nothing chosen.
            if (!url.isEmpty() && list->topLevelItem(i)->text(1) == url) {
                list->setCurrentItem(list->topLevelItem(i));
            }
        }
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    });
}

// Counts top-level busy windows, so the load case can require exactly one during the wait and none
// afterwards.
int busyWindows() {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<shell::Tfrm_busy *>(widget) ? 1 : 0;
    }
    return count;
}

const QByteArray kPage = "<html><body><h1>Today</h1><p>Fresh news</p></body></html>";

} // namespace

class TestArticlePanel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formattingButton_changesOwnTabOnly_data();
    void formattingButton_changesOwnTabOnly();
    void bar_letteredAndPicturedButtons();
    void saveArticle_writesReferencesAndCrLf();
    void saveArticle_failureShowsErrorNamingFile();
    void saveArticle_namesPicturesNotPublished();
    void clearArticle_data();
    void clearArticle();
    void linkLocalDocument_data();
    void linkLocalDocument();
    void historyPick_data();
    void historyPick();
    void loadArticle_data();
    void loadArticle();
};

// The real busy window and history picker, as the main window installs them.
void TestArticlePanel::initTestCase() {
    // Static so the installed dialogs live for the whole run, not just until initTestCase returns.
    static shell::StandardDialogs dialogs;
    platform::DialogSeams::install(&dialogs);
}

void TestArticlePanel::formattingButton_changesOwnTabOnly_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("editTab");
    QTest::addColumn<QString>("effect");

    // Each formatting button exists once per tab under a different name. The new tab uses
    // descriptive names and the edit tab uses SpeedButton15 to SpeedButton23, in the same order of
    // effects.
    const struct {
        const char *newName;
        const char *editName;
        const char *effect;
    } buttons[] = {
        {"boldbutton", "SpeedButton15", "bold"},           {"italicbutton", "SpeedButton16", "italic"},
        {"underlinebutton", "SpeedButton17", "underline"}, {"strikeoutbutton", "SpeedButton18", "strike"},
        {"alignleftbutton", "SpeedButton19", "left"},      {"aligncenterbutton", "SpeedButton20", "center"},
        {"alignrightbutton", "SpeedButton21", "right"},    {"hyperlinkbutton", "SpeedButton22", "hyperlink"},
        {"imagebutton", "SpeedButton23", "image"}};
    for (const auto &b : buttons) {
        // Two rows per effect, one per tab, with editTab telling which editor must show the
        // change.
        QTest::newRow(b.newName) << QString::fromLatin1(b.newName) << false << QString::fromLatin1(b.effect);
        QTest::newRow(b.editName) << QString::fromLatin1(b.editName) << true << QString::fromLatin1(b.effect);
    }
}

void TestArticlePanel::formattingButton_changesOwnTabOnly() {
    QFETCH(QString, button);
    QFETCH(bool, editTab);
    QFETCH(QString, effect);
    ScriptedPrompts prompts;
    ChannelWindow w;
    for (ArticlePanel *panel : {w.newPanel, w.editPanel}) {
        // Justified: no button gives that, so every alignment button shows its effect.
        panel->editor()->setHtml(QStringLiteral("<p align=\"justify\">hello world</p>"));
        panel->editor()->selectAll();
    }
    // Only the hyperlink and image buttons prompt for text: one answer supplies the link target,
    // the other the picture name. Any other prompt is counted by unexpected(), which must stay at
    // zero.
    if (effect == QLatin1String("hyperlink")) {
        prompts.answerText(kLinkTarget);
    } else if (effect == QLatin1String("image")) {
        prompts.answerText(QStringLiteral("pic.png"));
    }

    QToolButton *pressed = w.button(button.toLatin1().constData());
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);

    // Both editors have the same content and selection, so the effect showing in one and not the
    // other proves the button is tied to its own tab.
    QVERIFY(effectShows(effect, w.panel(editTab)->editor()));
    QVERIFY(!effectShows(effect, w.panel(!editTab)->editor()));
    QCOMPARE(prompts.unexpected(), 0);
}

void TestArticlePanel::bar_letteredAndPicturedButtons() {
    ChannelWindow w;
    const struct {
        const char *name;
        const char *text;
        // A pointer to a QFont getter. Each lettered button's font must have the style it stands
        // for, for example "I" must be italic.
        bool (QFont::*style)() const;
    } lettered[] = {{"boldbutton", "B", &QFont::bold},           {"SpeedButton15", "B", &QFont::bold},
                    {"italicbutton", "I", &QFont::italic},       {"SpeedButton16", "I", &QFont::italic},
                    {"underlinebutton", "U", &QFont::underline}, {"SpeedButton17", "U", &QFont::underline},
                    {"strikeoutbutton", "S", &QFont::strikeOut}, {"SpeedButton18", "S", &QFont::strikeOut}};
    for (const auto &l : lettered) {
        QToolButton *b = w.button(l.name);
        QVERIFY2(b, l.name);
        QCOMPARE(b->text(), QLatin1String(l.text));
        QVERIFY2((b->font().*l.style)(), l.name);
    }
    // All the other buttons show an icon with no text, and each needs a tooltip.
    for (const char *name :
         {"alignleftbutton", "aligncenterbutton", "alignrightbutton", "hyperlinkbutton", "imagebutton",
          "SpeedButton10", "SpeedButton11", "SpeedButton19", "SpeedButton20", "SpeedButton21",
          "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton25"}) {
        QToolButton *b = w.button(name);
        QVERIFY2(b, name);
        QVERIFY2(!b->icon().isNull() && b->text().isEmpty(), name);
        QVERIFY2(!b->toolTip().isEmpty(), name);
    }
    // The editors are found by object name, new_article and edit_article, and must be the ones the
    // panels expose.
    QVERIFY(w.window.findChild<ArticleEditor *>(QStringLiteral("new_article")) == w.newPanel->editor());
    QVERIFY(w.window.findChild<ArticleEditor *>(QStringLiteral("edit_article")) == w.editPanel->editor());
}

void TestArticlePanel::saveArticle_writesReferencesAndCrLf() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    RecordingStatusLine status;
    ChannelWindow w;
    w.editPanel->editor()->setHtml(QStringLiteral("<p>caf\u00e9</p><p>second line</p>"));
    const QString path = dir.filePath(QStringLiteral("article.htm"));
    prompts.answerText(path);
    // SpeedButton24 saves the edit tab. The status message names the file only, without its
    // folder.
    QTest::mouseClick(w.button("SpeedButton24"), Qt::LeftButton);
    QCOMPARE(status.messages, QStringList{QStringLiteral("Article saved as article.htm")});

    // Exactly one prompt, a save-file chooser with this caption; its scripted answer is the chosen
    // path.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().kind, QStringLiteral("saveFile"));
    QCOMPARE(prompts.asked().constFirst().caption, QStringLiteral("Save feed article"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("caf&#233;"));
    QVERIFY(bytes.contains("second line"));
    QVERIFY(bytes.endsWith("\r\n"));
    // Checks every byte: each must be below 0x80, and each LF must come right after a CR.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QVERIFY2(uchar(bytes[i]) < 0x80, "only 7-bit ASCII");
        if (bytes[i] == '\n') {
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', "every line ends in CR LF");
        }
    }
}

void TestArticlePanel::saveArticle_failureShowsErrorNamingFile() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    ChannelWindow w;
    w.newPanel->editor()->setHtml(QStringLiteral("<p>text</p>"));
    const QString path = dir.filePath(QStringLiteral("no such folder/article.htm"));
    prompts.answerText(path);
    // SpeedButton10 saves the new tab. The chosen folder does not exist, so the write fails.
    QTest::mouseClick(w.button("SpeedButton10"), Qt::LeftButton);

    // The second prompt is the error box after the chooser. Its text joins the full path with the
    // system's reason.
    QCOMPARE(prompts.asked().size(), 2);
    const auto &box = prompts.asked().at(1);
    QCOMPARE(box.type, PromptType::Error);
    QCOMPARE(box.caption, QStringLiteral("Untitled 1"));
    QCOMPARE(box.text, QStringLiteral("Cannot create file %1: No such file or directory").arg(path));
    QVERIFY(!QFile::exists(path));

    // Cancelling the dialog writes nothing and asks nothing more.
    prompts.reset();
    QTest::mouseClick(w.button("SpeedButton10"), Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
}

void TestArticlePanel::saveArticle_namesPicturesNotPublished() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    ChannelWindow w;
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    w.newPanel->editor()->setHtml(QStringLiteral("<p>text</p><img src=\"%1\">").arg(gone));
    const QString path = dir.filePath(QStringLiteral("article.htm"));
    prompts.answerText(path);
    // The write succeeds, but the missing picture raises a warning box, answered Ok here. The
    // article file is still created.
    prompts.answer(PromptAnswer::Ok);
    QTest::mouseClick(w.button("SpeedButton10"), Qt::LeftButton);

    QVERIFY(QFile::exists(path));
    QCOMPARE(prompts.asked().size(), 2);
    const auto &box = prompts.asked().at(1);
    QCOMPARE(box.type, PromptType::Warning);
    QVERIFY2(box.text.contains(gone), qPrintable(box.text));
}

void TestArticlePanel::clearArticle_data() {
    QTest::addColumn<bool>("editTab");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("new tab, No") << false << int(PromptAnswer::No) << false;
    QTest::newRow("new tab, Yes") << false << int(PromptAnswer::Yes) << true;
    QTest::newRow("edit tab, Yes") << true << int(PromptAnswer::Yes) << true;
}

void TestArticlePanel::clearArticle() {
    QFETCH(bool, editTab);
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    ScriptedPrompts prompts;
    ChannelWindow w;
    w.newPanel->editor()->setHtml(QStringLiteral("<p>new article</p>"));
    w.editPanel->editor()->setHtml(QStringLiteral("<p>edit article</p>"));
    // The answer is carried through the data table as an int and cast back to PromptAnswer.
    prompts.answer(PromptAnswer(answer));
    // SpeedButton25 clears the edit tab and SpeedButton11 clears the new tab.
    QTest::mouseClick(w.button(editTab ? "SpeedButton25" : "SpeedButton11"), Qt::LeftButton);

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().type, PromptType::Confirmation);
    QCOMPARE(prompts.lastText(), QStringLiteral("Are you sure you want to clear the complete feed article?"));
    const QString ownBefore = editTab ? QStringLiteral("edit article") : QStringLiteral("new article");
    // Only the own editor is affected by the answer; the other keeps its text in every row.
    QCOMPARE(w.panel(editTab)->editor()->plainText(), cleared ? QString() : ownBefore);
    QCOMPARE(w.panel(!editTab)->editor()->plainText(),
             editTab ? QStringLiteral("new article") : QStringLiteral("edit article"));
}

void TestArticlePanel::linkLocalDocument_data() {
    QTest::addColumn<bool>("editTab");
    QTest::addColumn<QString>("channelLink");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected"); // empty: the box keeps its text, no message

    QTest::newRow("ends in slash") << false << "http://example.com/news/"
                                   << "/home/u/site/today.htm"
                                   << "http://example.com/news/today.htm";
    QTest::newRow("no final slash") << true << "http://example.com/news"
                                    << "/home/u/site/today.htm"
                                    << "http://example.com/news/today.htm";
    QTest::newRow("empty channel link") << false << ""
                                        << "/home/u/site/today.htm"
                                        << "/today.htm";
    // An empty chosen path is the chooser returning nothing, which is expected to leave the box
    // unchanged.
    QTest::newRow("cancelled") << true << "http://example.com/"
                               << ""
                               << "";
}

void TestArticlePanel::linkLocalDocument() {
    QFETCH(bool, editTab);
    QFETCH(QString, channelLink);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    ScriptedPrompts prompts;
    ChannelWindow w;
    w.link->setText(channelLink);
    w.itemlink->setText(QStringLiteral("old new-item link"));
    w.u_link->setText(QStringLiteral("old edit link"));
    prompts.answerText(chosen);
    w.panel(editTab)->linkLocalDocument();

    QLineEdit *own = editTab ? w.u_link : w.itemlink;
    QLineEdit *other = editTab ? w.itemlink : w.u_link;
    QCOMPARE(prompts.asked().constFirst().kind, QStringLiteral("openFile"));
    QCOMPARE(other->text(), editTab ? QStringLiteral("old new-item link") : QStringLiteral("old edit link"));
    if (expected.isEmpty()) {
        // This literal fits only because the single cancelled row uses the edit tab.
        QCOMPARE(own->text(), QStringLiteral("old edit link"));
        QCOMPARE(prompts.asked().size(), 1);
        return;
    }
    QCOMPARE(own->text(), expected);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.asked().at(1).type, PromptType::Information);
    QCOMPARE(prompts.lastText(),
             QStringLiteral("The local filename has been linked to the main channel link.\n"
                            "Make sure you upload this file to that exact location!"));
    QVERIFY(w.panel(editTab)->editor()->plainText().isEmpty()); // linking does not load
}

void TestArticlePanel::historyPick_data() {
    QTest::addColumn<bool>("editTab");
    QTest::addColumn<bool>("loadSetting");
    QTest::addColumn<bool>("pickRow");

    QTest::newRow("setting off: link only") << false << false << true;
    QTest::newRow("setting on: link and article") << true << true << true;
    QTest::newRow("OK without a row") << false << true << false;
}

void TestArticlePanel::historyPick() {
    QFETCH(bool, editTab);
    QFETCH(bool, loadSetting);
    QFETCH(bool, pickRow);
    FixtureServer server;
    server.serve("/today.htm", kPage);
    const QString url = server.url("/today.htm");
    QTemporaryDir home;
    // Writes a Firefox history into the temporary home with two entries, one of them the served
    // page, so picking it can trigger a real fetch.
    test::HistoryFixture(home.path())
        .firefox(QStringLiteral("p.default"),
                 {{url, QStringLiteral("Today")},
                  {QStringLiteral("http://example.com/other"), QStringLiteral("Other")}});

    ChannelWindow w;
    QLineEdit *own = editTab ? w.u_link : w.itemlink;
    QLineEdit *other = editTab ? w.itemlink : w.u_link;
    own->setText(QStringLiteral("typed before"));
    ArticlePanel *panel = w.panel(editTab);
    // The history location and the load setting are given to the panel directly for this test.
    panel->setHistoryHome(home.path());
    panel->setLoadArticleSetting(loadSetting);

    // Must be armed before retrieveLinkFromHistory, because that call blocks in the picker's modal
    // loop.
    pickFromHistoryWhenShown(pickRow ? url : QString());
    panel->retrieveLinkFromHistory();

    // When OK is pressed without a row, the box keeps what was typed. The other tab's box stays
    // empty in every row.
    QCOMPARE(own->text(), pickRow ? url : QStringLiteral("typed before"));
    QVERIFY(other->text().isEmpty());
    const bool loads = pickRow && loadSetting;
    QCOMPARE(panel->editor()->plainText().contains(QStringLiteral("Fresh news")), loads);
    // The server sees a request only when a row is picked and the load setting is on.
    QCOMPARE(server.requests().size(), loads ? 1 : 0);
    QVERIFY(w.panel(!editTab)->editor()->plainText().isEmpty());
}

void TestArticlePanel::loadArticle_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expectedText"); // in the article, or for a failed load in its error box
    QTest::addColumn<bool>("fails");
    QTest::newRow("page") << QByteArray("/today.htm") << QStringLiteral("Fresh news") << false;
    QTest::newRow("missing page") << QByteArray("/gone.htm") << QStringLiteral("/gone.htm") << true;
}

void TestArticlePanel::loadArticle() {
    QFETCH(QByteArray, path);
    QFETCH(QString, expectedText);
    QFETCH(bool, fails);
    FixtureServer server;
    server.serve("/today.htm", kPage);
    RecordingStatusLine status;
    ScriptedPrompts prompts;
    if (fails) {
        // A failed load shows one box, answered Ok in advance.
        prompts.answer(platform::PromptAnswer::Ok);
    }
    ChannelWindow w;

    // The initial values are the opposite of those expected, so if the callback never runs, the
    // checks after the load fail.
    bool loadingDuringWait = false;
    bool secondLoadStarted = true;
    int busyDuringWait = 0;
    // The first status message comes while the load waits for the server. The callback records the
    // loading state and the busy window count, then tries a load on the other panel, which has to
    // be refused.
    status.onFirstMessage = [&] {
        loadingDuringWait = w.newPanel->isLoading();
        busyDuringWait = busyWindows();
        secondLoadStarted = w.editPanel->loadArticle(server.url("/today.htm"));
    };
    // Returns true in both rows, the missing page included. A failure shows up in the box and on
    // the status line instead.
    QVERIFY(w.newPanel->loadArticle(server.url(path)));

    if (fails) {
        // The reason in a box and on the status line, never inside the article.
        QCOMPARE(prompts.asked().size(), 1);
        QVERIFY(prompts.asked().constFirst().text.contains(expectedText));
        QVERIFY(w.newPanel->editor()->plainText().isEmpty());
    } else {
        QVERIFY(w.newPanel->editor()->plainText().contains(expectedText));
        QCOMPARE(prompts.asked().size(), 0);
    }
    QVERIFY(loadingDuringWait);
    QCOMPARE(busyDuringWait, 1);
    QVERIFY(!secondLoadStarted); // loads never nest
    QVERIFY(w.editPanel->editor()->plainText().isEmpty());
    QVERIFY(!w.newPanel->isLoading());
    // The class-wide flag must also clear once the load ends, whatever the outcome.
    QVERIFY(!ArticlePanel::anyLoadInProgress());
    QCOMPARE(busyWindows(), 0); // the busy window never stays behind
    QVERIFY(!status.calls.isEmpty());
    // The recorder prefixes each call with its kind, "msg:" or "text:". After success the last
    // call clears the status text to empty.
    QCOMPARE(status.calls.constFirst(), QStringLiteral("msg:Loading article, one moment please..."));
    // The loading text never stays behind; a failure's reason does.
    QCOMPARE(status.calls.constLast().startsWith(QStringLiteral("msg:Cannot load ")), fails);
    QCOMPARE(status.calls.constLast() == QStringLiteral("text:"), !fails);
}

QTEST_MAIN(TestArticlePanel)
#include "tst_articlepanel.moc"
