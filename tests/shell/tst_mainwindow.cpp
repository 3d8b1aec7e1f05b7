// Test tables use plain string literals.
#undef QT_NO_CAST_FROM_ASCII

#include "channel/documentfile.h"
#include "channel/mdi_newchannel.h"
#include "channel/newchannel.h"
#include "channel/rss_global.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/shellopen.h"
#include "scriptedprompts.h"
#include "shell/maincommands.h"
#include "shell/rss_main.h"
#include "shell/rss_splash.h"
#include "testhome.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

using namespace tidewell;
using shell::Tmain;

// Each test builds its own Tmain from an argument list, with "/NOSPLASH" to skip the modal splash,
// and drives it through actions found by object name. Questions the window would ask go to
// m_prompts, which answers what a test queued and counts the rest as unexpected. init and cleanup
// run around every test function and every data row.
class TestMainWindow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so every test starts with a
    // new home folder and a new prompt script.
    void init();
    // Runs after each test: it clears the fake clock and the recording shell opener that some
    // tests install, so a fake from one test cannot leak into the next.
    void cleanup();
    void splash_data();
    void splash();
    void newFile_titlesCountOpenChildren();
    void commandLine_opensDocumentsInOrderAndIgnoresOthers();
    void save_exportsAnyChannelWindow_data();
    void save_exportsAnyChannelWindow();
    void upload_askedFirstAndPresetFromActiveWindow();
    void recentFiles_menuAndRestart();
    void failedOpen_keepsWindowUntitledAndPathInList();
    void statusLine_data();
    void statusLine();
    void menus_followChildWindows();
    void help_opensManualFromProgramFolder();
    void exit_closesChildrenAndEnds();
    void placement_firstAt5050ThenRemembered();
    void exit_keptOpenWhileAChildRefusesToClose();
    void openFile_usesChooserFilterAndOpensChosenPath();
    void dialogEntries_openTheirDialog_data();
    void dialogEntries_openTheirDialog();
    void firstStartSize_maximisedWindowsNeedNoScrolling();
    void arrangements_keepWindowsUsable_data();
    void arrangements_keepWindowsUsable();
    void statusLine_clearedWhenTheNextCommandStarts();

private:
    // Writes a default new channel as a document under the test home and returns its path, or an
    // empty string if saving failed; callers check with isEmpty.
    QString writeDocument(const QString &name);
    // Finds a window action by object name. Callers dereference the result directly, so the name
    // has to match an action in the window.
    QAction *action(Tmain &w, const char *name) { return w.findChild<QAction *>(QString::fromLatin1(name)); }
    // Titles of the child windows' widgets, in the order childWindows() returns them.
    QStringList titles(Tmain &w);

    // Replaced in init for every test.
    std::unique_ptr<test::TestHome> m_home;
    // Holds scripted answers and records every question asked, so tests can count questions and
    // check their type, buttons and text.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// Each row pairs an action's object name with the fully qualified class name of the modal dialog
// it should open, as metaObject()->className() reports it.
void TestMainWindow::dialogEntries_openTheirDialog_data() {
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("RSS import") << "ImportRSSfile1"
                                << "tidewell::feeds::Tfrm_import";
    QTest::newRow("OPML import") << "OPMLfile1"
                                 << "tidewell::feeds::Tfrm_importopml";
    QTest::newRow("validator") << "FeedValidator1"
                               << "tidewell::feeds::Tfrm_validator";
    QTest::newRow("configuration") << "Configuration1"
                                   << "tidewell::shell::Tfrm_config";
}

void TestMainWindow::dialogEntries_openTheirDialog() {
    QFETCH(QString, actionName);
    QFETCH(QString, dialogClass);
    Tmain w({"/NOSPLASH"});
    w.show();
    // Stays empty if no modal dialog came up, which makes the comparison below fail.
    QString shown;
    // Runs inside the dialog's modal loop: note which dialog it is, then close it.
    QTimer::singleShot(0, this, [&shown] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            // Closing the dialog ends its modal loop, so trigger() returns and the test goes on.
            dialog->close();
        }
    });
    action(w, actionName.toLatin1().constData())->trigger();
    QCOMPARE(shown, dialogClass);
    // Opening and closing one of these dialogs adds no child window.
    QVERIFY(w.childWindows().isEmpty());
}

void TestMainWindow::init() {
    m_home.reset();
    m_home = std::make_unique<test::TestHome>();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
}

void TestMainWindow::cleanup() {
    platform::Clock::setSource({});
    platform::ShellOpen::setHandler({});
    m_prompts.reset();
}

QString TestMainWindow::writeDocument(const QString &name) {
    const QString path = m_home->filePath(name);
    channel::DocumentFile file;
    const bool ok = file.SaveTreeToFile(channel::newChannelTree(channel::NewChannelBoxes::defaults(),
                                                                QDateTime::currentDateTime()),
                                        path)
                        .ok();
    return ok ? path : QString();
}

QStringList TestMainWindow::titles(Tmain &w) {
    QStringList out;
    for (const QMdiSubWindow *sub : w.childWindows()) {
        out.append(sub->widget()->windowTitle());
    }
    return out;
}

// The flag is matched only in this exact spelling, anywhere in the list: "/nosplash" in lower case
// still shows the splash, and a file argument next to the flag changes nothing.
void TestMainWindow::splash_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no arguments") << QStringList{} << true;
    QTest::newRow("/NOSPLASH") << QStringList{"x.txt", "/NOSPLASH"} << false;
    QTest::newRow("/nosplash") << QStringList{"/nosplash"} << true;
}

void TestMainWindow::splash() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    // The timer is queued before the constructor runs, so it fires inside the splash's modal loop
    // if there is one.
    bool seen = false;
    int interval = 0;
    // Runs inside the splash's modal loop when there is one, else right after the constructor.
    QTimer::singleShot(0, this, [&] {
        if (auto *splash = qobject_cast<shell::Tfrm_splash *>(QApplication::activeModalWidget())) {
            seen = true;
            interval = splash->findChild<QTimer *>("Timer1")->interval();
            splash->close();
        }
    });
    Tmain w(arguments);
    // Lets events run, so the timer also fires when there was no splash and the constructor
    // returned at once.
    QTest::qWait(10);
    QCOMPARE(seen, shown);
    if (shown) {
        // The splash's closing timer is 4000 ms.
        QCOMPARE(interval, 4000);
    }
    QCOMPARE(w.windowTitle(), channel::kVersionText);
    // Without show(), the window opens no documents, so "x.txt" in the arguments leaves it without
    // children.
    QVERIFY(w.childWindows().isEmpty());
}

void TestMainWindow::newFile_titlesCountOpenChildren() {
    Tmain w({"/NOSPLASH"});
    w.show();
    action(w, "New1")->trigger();
    QCOMPARE(titles(w), QStringList{"Untitled 1"});
    // This toolbar action also creates a new channel, which takes the next number.
    action(w, "ToolButton1")->trigger();
    action(w, "New1")->trigger();
    QCOMPARE(titles(w), (QStringList{"Untitled 1", "Untitled 2", "Untitled 3"}));

    // Numbers follow the count of open windows, so they can repeat after a close.
    w.childWindows().first()->close();
    // Two windows remain after the close, so the new one is numbered 2 + 1 = 3, the same number as
    // an open window.
    action(w, "New1")->trigger();
    QCOMPARE(titles(w), (QStringList{"Untitled 2", "Untitled 3", "Untitled 3"}));
    QVERIFY(w.recentFiles().paths().isEmpty()); // new channels are not recent files
    // No question was asked that the test had not scripted.
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestMainWindow::commandLine_opensDocumentsInOrderAndIgnoresOthers() {
    const QString a = writeDocument("a.chf");
    // An upper-case extension also counts as a document.
    const QString b = writeDocument("b.CHF");
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QString feed = m_home->filePath("feed.rss");
    QFile rss(feed);
    QVERIFY(rss.open(QIODevice::WriteOnly));
    rss.write("<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Imported</title>"
              "<link>http://example.org/</link><description>d</description>"
              "<item><title>One</title><link>http://example.org/1</link></item></channel></rss>\n");
    rss.close();

    // Only documents and the feed open; "notes.txt" is skipped and "/NOSPLASH" is taken as the
    // flag, not as a file.
    Tmain w({a, "notes.txt", "/NOSPLASH", feed, b});
    QVERIFY(w.childWindows().isEmpty()); // nothing opens before the window is shown
    w.show();
    // The feed goes through the RSS import, which processes it by itself and hands back the document it
    // wrote; that opens like any other, between a and b.
    QTRY_COMPARE_WITH_TIMEOUT(w.childWindows().size(), 3, 10000);
    // Prints every question asked, to help find out why a run failed.
    for (const auto &q : m_prompts->asked())
        qDebug() << q.kind << q.text;
    const QStringList shown = titles(w);
    // Windows open in command-line order, and the imported feed takes the middle place under the
    // name of the document it wrote.
    QCOMPARE(shown[0], a);
    QVERIFY2(shown[1].endsWith(".chf") && shown[1] != a, qPrintable(shown[1]));
    QCOMPARE(shown[2], b);
    // The recent list is newest first, so b, opened last, heads it.
    QCOMPARE(w.recentFiles().paths(), (QStringList{b, shown[1], a}));
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestMainWindow::save_exportsAnyChannelWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("untitled");
    // Rows with untitled false put the path in the window title, so saving uses it without asking.
    QTest::newRow("document") << "news.chf" << false;
    QTest::newRow("document in upper case") << "NEWS.CHF" << false;
    // A title ending in .rss still leads to both a .rss and a .chf file, named by replacing the
    // extension.
    QTest::newRow("named by its first export") << "news.rss" << false;
    // The window keeps its untitled title, so Ctrl+S asks for a name through the text prompt
    // answered below.
    QTest::newRow("untitled asks for a name") << "fresh.chf" << true;
}

void TestMainWindow::save_exportsAnyChannelWindow() {
    QFETCH(QString, name);
    QFETCH(bool, untitled);
    Tmain w({"/NOSPLASH"});
    w.show();
    // The key click below has to reach a focused widget in the active window for the shortcut to
    // fire.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    action(w, "New1")->trigger();
    const QString path = m_home->filePath(name);
    if (untitled) {
        m_prompts->answerText(path);
    } else {
        w.childWindows().first()->widget()->setWindowTitle(path);
    }

    QWidget *focus = QApplication::focusWidget();
    // Sends Ctrl+S to whatever has focus, or to the main window if nothing has.
    QTest::keyClick(focus ? focus : &w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(platform::replaceExtension(path, ".rss")));
    QVERIFY(QFile::exists(platform::replaceExtension(path, ".chf")));
    // One question, the file name, for the untitled window; none otherwise.
    QCOMPARE(m_prompts->asked().size(), untitled ? 1 : 0);
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestMainWindow::upload_askedFirstAndPresetFromActiveWindow() {
    Tmain w({"/NOSPLASH"});
    w.show();
    action(w, "New1")->trigger();
    action(w, "New1")->trigger();
    const QList<QMdiSubWindow *> subs = w.childWindows();
    subs[0]->widget()->setWindowTitle("/feeds/news.chf");
    subs[1]->widget()->setWindowTitle("/feeds/other.CHF");
    w.findChild<QMdiArea *>()->setActiveSubWindow(subs[0]);
    // The preset is the active window's title with its extension replaced by .xml; the check on
    // the extension ignores case, as "/feeds/other.CHF" below shows.
    QCOMPARE(w.uploadFeedPreset(), QString("/feeds/news.xml"));
    w.findChild<QMdiArea *>()->setActiveSubWindow(subs[1]);
    QCOMPARE(w.uploadFeedPreset(), QString("/feeds/other.xml"));
    subs[1]->widget()->setWindowTitle("Untitled 2");
    // An untitled window gives no preset.
    QCOMPARE(w.uploadFeedPreset(), QString());

    // No: the question is all that happens.
    m_prompts->answer(platform::PromptAnswer::No);
    // The scripted No answers the warning, and the upload dialog does not appear.
    action(w, "Uploadfeed1")->trigger();
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->asked()[0].type, platform::PromptType::Warning);
    QCOMPARE(m_prompts->asked()[0].buttons, platform::PromptButtons::YesNo);
    QVERIFY(m_prompts->asked()[0].text.startsWith("Make sure the current feed is up to date and saved."));
    QVERIFY(m_prompts->asked()[0].text.endsWith("Do you want to upload this feed now?"));

    // Yes: the upload dialog, modal, with the active document's feed selected.
    w.findChild<QMdiArea *>()->setActiveSubWindow(subs[0]);
    // subs[0] is active again, so the dialog should preset its feed to "/feeds/news.xml".
    m_prompts->answer(platform::PromptAnswer::Yes);
    QString shown;
    QString selected;
    // Runs inside the upload dialog's modal loop: reads the dialog's name and the feed it shows,
    // then closes it so trigger() can return.
    QTimer::singleShot(0, &w, [&shown, &selected] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = dialog->objectName();
            if (auto *sfeed = dialog->findChild<QLineEdit *>("sfeed")) {
                selected = sfeed->text();
            }
            dialog->close();
        }
    });
    action(w, "Uploadfeed1")->trigger();
    // Counts the first warning as well as this one.
    QCOMPARE(m_prompts->asked().size(), 2);
    QCOMPARE(shown, QString("Tfrm_upload"));
    QCOMPARE(selected, QString("/feeds/news.xml"));
}

void TestMainWindow::recentFiles_menuAndRestart() {
    QStringList paths;
    // Six documents for a list that keeps five, so the oldest drops off.
    for (int i = 0; i < 6; ++i) {
        paths.append(writeDocument(QString("doc%1.chf").arg(i)));
    }
    {
        Tmain w({"/NOSPLASH"});
        for (const QString &p : paths) {
            w.file_open(p);
        }
        w.file_open(paths[2]); // reopened: moves to the top, not listed twice
        // Opening 0 to 5 leaves 5, 4, 3, 2, 1 (paths[0] pushed out); reopening paths[2] moves it
        // to the front without a second entry: 2, 5, 4, 3, 1.
        QCOMPARE(w.recentFiles().paths(), (QStringList{paths[2], paths[5], paths[4], paths[3], paths[1]}));

        // Shown after "&Exit" as "&1 path" ... "&5 path".
        const QList<QAction *> entries = w.findChild<QMenu *>("File1")->actions();
        // Close1 is the "&Exit" entry; the recent entries follow it after a separator.
        const qsizetype exit = entries.indexOf(action(w, "Close1"));
        QVERIFY(entries[exit + 1]->isSeparator());
        // Exit, a separator, then five recent entries are the last in the menu.
        QCOMPARE(entries.size(), exit + 2 + 5);
        QCOMPARE(entries[exit + 2]->text(), shell::RecentFiles::menuCaption(0, paths[2]));
        QVERIFY(entries[exit + 6]->text().startsWith("&5 "));

        // Choosing an entry of a document already open brings its window to the front and moves it up.
        const int before = int(w.childWindows().size());
        // The entry at exit + 5 is the fourth recent file: with the list 2, 5, 4, 3, 1 that is
        // paths[3], which is already open.
        entries[exit + 5]->trigger();
        QCOMPARE(w.childWindows().size(), before);
        // No window was added, but paths[3] moved to the front and its window became current.
        QCOMPARE(w.recentFiles().paths().first(), paths[3]);
        QCOMPARE(w.findChild<QMdiArea *>()->currentSubWindow()->widget()->windowTitle(), paths[3]);
    }
    // The list written by the first window, now destroyed, is read back by a new one in the same
    // order.
    Tmain again({"/NOSPLASH"});
    QCOMPARE(again.recentFiles().paths(), (QStringList{paths[3], paths[2], paths[5], paths[4], paths[1]}));
    // mrulist0 is the object name of the first recent entry.
    QCOMPARE(action(again, "mrulist0")->text(), shell::RecentFiles::menuCaption(0, paths[3]));
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestMainWindow::failedOpen_keepsWindowUntitledAndPathInList() {
    Tmain w({"/NOSPLASH"});
    const QString missing = m_home->filePath("gone.chf");
    // The window is not shown, yet file_open still opens a child window for a path it cannot read.
    w.file_open(missing);
    QCOMPARE(w.childWindows().size(), 1);
    QCOMPARE(titles(w), QStringList{shell::newChannelTitle(1)});
    // The failed path still goes into the recent list and becomes channel::filetoopen().
    QCOMPARE(w.recentFiles().paths(), QStringList{missing});
    QCOMPARE(channel::filetoopen(), missing);
    // Exactly one question: an error that names the missing path.
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->asked()[0].type, platform::PromptType::Error);
    QVERIFY(m_prompts->asked()[0].text.contains(missing));
}

void TestMainWindow::statusLine_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("shown");
    // A twelve-hour clock with a zero-padded hour and no seconds: 21:05:59 shows as "09:05 PM".
    QTest::newRow("evening") << QTime(21, 5, 59) << "09:05 PM - Parsing RSS file";
    // Hour 0 shows as 12 AM and hour 12 as 12 PM.
    QTest::newRow("after midnight") << QTime(0, 30) << "12:30 AM - Parsing RSS file";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM - Parsing RSS file";
}

void TestMainWindow::statusLine() {
    QFETCH(QTime, time);
    QFETCH(QString, shown);
    // Only the time of day reaches the status text; the fixed date just completes the QDateTime.
    platform::Clock::setSource([time] { return QDateTime(QDate(2003, 12, 9), time); });
    Tmain w({"/NOSPLASH"});
    auto *line = w.findChild<QLabel *>("StatusLine1");
    auto *progress = w.findChild<QProgressBar *>("ProgressBar1");
    QVERIFY(line && progress);
    // Until logic reports progress, the bar runs from 0 to 100 at 0.
    QCOMPARE(progress->maximum(), 100);
    QCOMPARE(progress->value(), 0);

    // Logic elsewhere reports through the seam the window installed.
    platform::StatusLine::current().statusmsg("Parsing RSS file");
    // statusmsg puts the clock time before the text, while setStatusText below shows its text as
    // given.
    QCOMPARE(line->text(), shown);
    platform::StatusLine::current().setStatusText("Compacting database..");
    QCOMPARE(line->text(), QString("Compacting database.."));
    platform::StatusLine::current().setProgressMaximum(7);
    platform::StatusLine::current().setProgressPosition(3);
    QCOMPARE(progress->maximum(), 7);
    QCOMPARE(progress->value(), 3);
}

void TestMainWindow::menus_followChildWindows() {
    Tmain w({"/NOSPLASH"});
    w.show();
    // With no child window, every command that acts on child windows is off.
    for (const char *name : {"Close2", "Close3", "ToolButton6", "Cascade1", "TileVertically1", "Arrange1"}) {
        QVERIFY2(!action(w, name)->isEnabled(), name);
    }
    // These are off at start as well.
    for (const char *name : {"Closeallfiles1", "FromDatabase1", "Credits1"}) {
        QVERIFY2(!action(w, name)->isEnabled(), name);
    }
    // "Save" and "Save as" stand in the File menu, for a channel window only.
    QVERIFY(w.findChild<QMenu *>("File1")->actions().contains(action(w, "Save1")));
    // Ctrl+S is the Save action's shortcut, the one the save test presses.
    QCOMPARE(action(w, "Save1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // With no channel window open there is nothing to save or undo.
    for (const char *name : {"Save1", "SaveAs1", "Undo1", "Redo1"}) {
        QVERIFY2(!action(w, name)->isEnabled(), name);
    }

    action(w, "New1")->trigger();
    action(w, "New1")->trigger();
    // Two channels make the window commands available.
    for (const char *name : {"Close2", "Close3", "ToolButton6", "Cascade1", "TileVertically1", "Arrange1"}) {
        QVERIFY2(action(w, name)->isEnabled(), name);
    }
    // The Window menu lists the children after its commands; choosing one activates it.
    QMenu *windowMenu = w.findChild<QMenu *>("Window1");
    // Emitting aboutToShow makes the menu rebuild its child entries without opening it on screen.
    QMetaObject::invokeMethod(windowMenu, "aboutToShow");
    QList<QAction *> entries = windowMenu->actions();
    // Six commands, a separator and one entry for each of the two children; entry 8 is the second
    // channel, active as the last one opened.
    QCOMPARE(entries.size(), 6 + 1 + 2);
    QCOMPARE(entries[7]->text(), QString("Untitled 1"));
    QVERIFY(entries[8]->isChecked());
    entries[7]->trigger();
    QCOMPARE(w.findChild<QMdiArea *>()->currentSubWindow(), w.childWindows().first());

    // Vertical tiling puts the two side by side at the same top; horizontal tiling stacks them at
    // the same left.
    action(w, "TileVertically1")->trigger();
    const QList<QMdiSubWindow *> subs = w.childWindows();
    QCOMPARE(subs[0]->geometry().top(), subs[1]->geometry().top());
    QVERIFY(subs[0]->geometry().right() < subs[1]->geometry().left());
    action(w, "TileHorizontally1")->trigger();
    QCOMPARE(subs[0]->geometry().left(), subs[1]->geometry().left());
    QVERIFY(subs[0]->geometry().bottom() < subs[1]->geometry().top());

    // After these two commands no child remains and the window commands are off again.
    action(w, "Close3")->trigger();
    action(w, "ToolButton6")->trigger();
    QVERIFY(w.childWindows().isEmpty());
    QVERIFY(!action(w, "Close2")->isEnabled());
    QVERIFY(!action(w, "Cascade1")->isEnabled());
}

void TestMainWindow::help_opensManualFromProgramFolder() {
    QList<QUrl> opened;
    // Records each URL instead of opening it.
    platform::ShellOpen::setHandler([&](const QUrl &url) { opened.append(url); });
    Tmain w({"/NOSPLASH"});
    const QString elsewhere = QDir::currentPath();
    // With the current folder elsewhere, the manual path has to come from the program folder and
    // not from the working folder.
    QDir::setCurrent(m_home->path());
    action(w, "Help2")->trigger();
    QDir::setCurrent(elsewhere);
    action(w, "Tidewellforums1")->trigger();

    // One open for the manual, one for the forum link.
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened[0].isLocalFile());
    QCOMPARE(opened[0].toLocalFile(), platform::Folders::programFile("tidewell.html"));
    // The manual has to exist beside the program for this test to pass.
    QVERIFY(QFile::exists(opened[0].toLocalFile()));
    QCOMPARE(opened[1].scheme(), QString("https"));
    QCOMPARE(action(w, "Help2")->shortcut(), QKeySequence(Qt::Key_F1));

    // With no browser to open it, the manual's path is given instead.
    platform::ShellOpen::setOpener([](const QUrl &) { return false; });
    // A second prompt script created now takes the questions asked from here on, as the checks on
    // it show.
    test::ScriptedPrompts prompts;
    // An opener reporting failure makes Help tell the manual's path in a message, answered Ok
    // here.
    prompts.answer(platform::PromptAnswer::Ok);
    action(w, "Help2")->trigger();
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(prompts.lastText().contains(platform::Folders::programFile("tidewell.html")));
    // Clears the recording handler before w goes; cleanup clears it again.
    platform::ShellOpen::setHandler({});
}

void TestMainWindow::exit_closesChildrenAndEnds() {
    // Made on the heap with delete-on-close, so Exit can destroy it; the QPointer turns null once
    // that happens.
    auto *w = new Tmain({"/NOSPLASH"});
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Tmain> guard(w);
    w->show();
    action(*w, "New1")->trigger();
    action(*w, "New1")->trigger();
    // While it lives, the main window is the status line that other code reports to.
    QCOMPARE(&platform::StatusLine::current(), static_cast<platform::StatusLine *>(w));
    action(*w, "Close1")->trigger();
    // Deletion is deferred to the event loop, so the check polls until the guard is null.
    QTRY_VERIFY(guard.isNull());
    // The silent status line is back once the window is gone.
    QVERIFY(&platform::StatusLine::current() != nullptr);
    // After the window is gone, reporting still finds a status line and asks no question.
    platform::StatusLine::current().statusmsg("no window");
    QCOMPARE(m_prompts->unexpected(), 0);
}

namespace {
// Stands for a channel window whose user answered Cancel to the unsaved-changes question.
class RefuseClose final : public QObject {
public:
    using QObject::QObject;
    // Cleared by a test to let the window close on the next try.
    bool refuse = true;

protected:
    // Marks a Close event as not accepted and stops it while refuse is set; every other event
    // passes through.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Close && refuse) {
            event->ignore();
            return true;
        }
        return false;
    }
};
} // namespace

void TestMainWindow::exit_keptOpenWhileAChildRefusesToClose() {
    Tmain w({"/NOSPLASH"});
    w.show();
    action(w, "New1")->trigger();
    action(w, "New1")->trigger();
    RefuseClose refuse;
    // The filter sits on the second child's widget, so the first child closes and the second
    // refuses.
    w.childWindows()[1]->widget()->installEventFilter(&refuse);

    // Exit closes what it can and stops at the refusing child; the main window stays visible.
    action(w, "Close1")->trigger();
    QVERIFY(w.isVisible());
    QCOMPARE(titles(w), QStringList{"Untitled 2"});

    refuse.refuse = false;
    // Once the child accepts, Exit closes it and hides the main window.
    action(w, "Close1")->trigger();
    QVERIFY(!w.isVisible());
    QVERIFY(w.childWindows().isEmpty());
}

void TestMainWindow::openFile_usesChooserFilterAndOpensChosenPath() {
    const QString doc = writeDocument("chosen.chf");
    Tmain w({"/NOSPLASH"});
    // The queued text is what the file chooser returns.
    m_prompts->answerText(doc);
    action(w, "ToolButton2")->trigger();
    QCOMPARE(m_prompts->asked().size(), 1);
    // The question is a file chooser whose text carries the *.chf filter.
    QCOMPARE(m_prompts->asked()[0].kind, QString("openFile"));
    QVERIFY(m_prompts->asked()[0].text.contains("*.chf"));
    QCOMPARE(titles(w), QStringList{doc});
    QCOMPARE(w.recentFiles().paths(), QStringList{doc});
    // The status line ends with the opened file's name, after the time that statusmsg puts before
    // it.
    QVERIFY(w.findChild<QLabel *>("StatusLine1")->text().endsWith(QString("Opened chosen.chf")));

    // Cancelled: nothing opens.
    m_prompts->answerText(QString());
    // An empty answer stands for a cancelled chooser: nothing opens, from the menu entry either.
    action(w, "Openfile1")->trigger();
    QCOMPARE(w.childWindows().size(), 1);
}

void TestMainWindow::placement_firstAt5050ThenRemembered() {
    {
        Tmain w({"/NOSPLASH"});
        // With a fresh home no position is stored yet, so the window starts at 50,50.
        QCOMPARE(w.pos(), QPoint(50, 50));
        w.move(120, 80);
        w.resize(700, 520);
        w.show();
        // Closing stores the position and size that the next window reads back.
        QVERIFY(w.close());
    }
    {
        Tmain w({"/NOSPLASH"});
        QCOMPARE(w.pos(), QPoint(120, 80));
        QCOMPARE(w.size(), QSize(700, 520));
        w.show();
        // Closing while maximised stores that state, and the third window starts maximised.
        w.showMaximized();
        QVERIFY(w.close());
    }
    Tmain w({"/NOSPLASH"});
    QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(m_prompts->unexpected(), 0);
}

// At the main window's first-start size a maximised channel window and blog tool show everything: their
// scroll bars have nothing to scroll.
void TestMainWindow::firstStartSize_maximisedWindowsNeedNoScrolling() {
    // Shown at its first-start size, since the home is new for this test.
    Tmain w({"/NOSPLASH"});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *command : {"New1", "Newarticle1"}) {
        action(w, command)->trigger();
        // A short wait lets the new child finish its layout before the scroll bars are read.
        QTest::qWait(20);
        QMdiSubWindow *sub = w.findChild<QMdiArea *>()->currentSubWindow();
        QVERIFY(sub->isMaximized());
        auto *scroll = sub->widget()->findChild<QScrollArea *>("childScroll");
        QVERIFY2(scroll, command);
        // A scroll bar maximum of 0 means the form fits without scrolling.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    }
}

void TestMainWindow::arrangements_keepWindowsUsable_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::newRow("cascade") << "Cascade1";
    QTest::newRow("tile vertically") << "TileVertically1";
    QTest::newRow("tile horizontally") << "TileHorizontally1";
}

// Four windows (three channels and the blog tool) in the main window at its first-start size: arranged,
// none is crushed below the size its controls need, and in a cascade every title bar can be clicked.
void TestMainWindow::arrangements_keepWindowsUsable() {
    QFETCH(QString, arrangement);
    Tmain w({"/NOSPLASH"});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Three channels and the blog tool, with a new channel activated last.
    for (const char *command : {"New1", "New1", "Newarticle1", "New1"}) {
        action(w, command)->trigger();
    }
    action(w, arrangement.toLatin1().constData())->trigger();
    QTest::qWait(20);

    auto *area = w.findChild<QMdiArea *>();
    const QList<QMdiSubWindow *> subs = w.childWindows();
    QCOMPARE(subs.size(), 4);
    // The style's title bar height locates the middle of each title bar in the cascade check.
    const int titleHeight = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first());
    // In a cascade the window in front fills the area to its bottom-right corner.
    if (arrangement == QLatin1String("Cascade1")) {
        // The window in front reaches the far corner of the area: the cascade uses the room there is.
        QCOMPARE(area->activeSubWindow()->geometry().bottomRight(), area->viewport()->rect().bottomRight());
    }
    for (QMdiSubWindow *sub : subs) {
        const QString title = sub->windowTitle();
        // Every window keeps a size where its title bar and a few lines of its form show.
        QVERIFY2(sub->minimumWidth() >= 200 && sub->minimumHeight() >= 120, qPrintable(title));
        // Below its minimum the window's form scrolls: every control keeps the room it needs.
        for (QWidget *control : sub->widget()->findChildren<QWidget *>()) {
            // (An editable combo box's own line edit is sized by the box.)
            if (!control->isVisible() || qobject_cast<QComboBox *>(control->parentWidget()) ||
                !(qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control) ||
                  qobject_cast<QComboBox *>(control))) {
                // Skips hidden widgets, the line edit of an editable combo box, and everything
                // that is not a line edit, button or combo box.
                continue;
            }
            // (A control of fixed size, such as a square format button, has the size it was given.)
            const QSize least = control->minimumSizeHint().boundedTo(control->maximumSize());
            QVERIFY2(control->width() >= least.width() && control->height() >= least.height(),
                     qPrintable(QStringLiteral("%1: %2 is %3x%4, needs %5x%6")
                                    .arg(title, control->objectName())
                                    .arg(control->width())
                                    .arg(control->height())
                                    .arg(least.width())
                                    .arg(least.height())));
        }
        if (arrangement == QLatin1String("Cascade1")) {
            // The middle of the title bar is inside the area and belongs to this window, not one above.
            const QPoint middle = sub->mapTo(area->viewport(), QPoint(sub->width() / 2, titleHeight / 2));
            QVERIFY2(area->viewport()->rect().contains(middle), qPrintable(title));
            // childAt gives the topmost widget at that point, which has to be this window or part
            // of it, or another window covers the title.
            QWidget *hit = area->viewport()->childAt(middle);
            QVERIFY2(hit == sub || sub->isAncestorOf(hit), qPrintable(title));
        } else {
            for (QMdiSubWindow *other : subs) {
                // Tiled windows share no pixel with one another.
                QVERIFY2(other == sub || !other->geometry().intersects(sub->geometry()), qPrintable(title));
            }
        }
    }
}

void TestMainWindow::statusLine_clearedWhenTheNextCommandStarts() {
    Tmain w({"/NOSPLASH"});
    w.show();
    auto *line = w.findChild<QLabel *>("StatusLine1");
    action(w, "New1")->trigger();
    action(w, "New1")->trigger();
    platform::StatusLine::current().statusmsg("Exporting and saving RSS file");
    // A main-window command that reports nothing (an open, cancelled) leaves the line empty, not with
    // the text before it.
    m_prompts->answerText(QString());
    // A cancelled open reports nothing, yet the earlier text is gone.
    action(w, "Openfile1")->trigger();
    QCOMPARE(line->text(), QString());

    // So does a command of a channel window, and a text about one window goes when another comes forward.
    platform::StatusLine::current().statusmsg("Item \"a\" added to the channel.");
    // The last child is a channel window, opened by the second New.
    auto *channel = qobject_cast<channel::Tchannelchild *>(w.childWindows().last()->widget());
    // A command button of the channel window clears the line when it starts.
    channel->findChild<QAbstractButton *>("SpeedButton2")->click();
    QCOMPARE(line->text(), QString());
    platform::StatusLine::current().statusmsg("Opened a.chf");
    // Bringing another child forward clears a text that was about the one before.
    w.findChild<QMdiArea *>()->setActiveSubWindow(w.childWindows().first());
    QCOMPARE(line->text(), QString());
}

// Provides main(), which creates the QApplication the windows need and runs every test function.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
