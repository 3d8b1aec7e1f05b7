// Test tables use plain string literals.
#undef QT_NO_CAST_FROM_ASCII

#include "channel/channeltreemodel.h"
#include "channel/mdi_newchannel.h"
#include "channel/ttreeviewex.h"
#include "feeds/rssimport.h"
#include "keyboard.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "scriptedprompts.h"
#include "shell/rss_main.h"
#include "testfiles.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell;
using namespace tidewell::channel;
using platform::PromptAnswer;

namespace {

// The clock that init installs returns this fixed time, so anything the program stamps with the
// current time is the same in every run.
const QDateTime kNow(QDate(2003, 12, 9), QTime(14, 5, 9), Qt::UTC);

// A podcast feed as another program wrote it: the source an import reads.
const QByteArray kHarbourFeed = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<rss version=\"2.0\"><channel><title>Harbour</title>"
                                "<link>http://harbour.example/</link>"
                                "<item><title>One</title><link>http://harbour.example/1</link>"
                                "<guid>h-1</guid><enclosure url=\"http://harbour.example/1.mp3\" "
                                "length=\"9\" type=\"audio/mpeg\"/></item>"
                                "<item><title>Two</title><link>http://harbour.example/2</link>"
                                "<description>second</description></item>"
                                "</channel></rss>\n";

// Looks up a child widget by object name and stops the whole run with qFatal when it is absent, so
// callers use the pointer without a null check.
template <typename T> T *find(QWidget *window, const char *name) {
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

// "level|text" per node in pre-order.
QStringList dump(const ChannelTree &tree) {
    QStringList lines;
    // The walk is in pre-order through ChannelTree::next. Because each line holds the level as
    // well as the text, comparing two dumps checks that an undo restores the same nodes in the
    // same order.
    for (const TreeNode *node = tree.first(); node; node = ChannelTree::next(node)) {
        lines << QStringLiteral("%1|%2").arg(node->level()).arg(QString::fromStdString(node->text));
    }
    return lines;
}

// Keys as a user presses them, where the keyboard focus is.
void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to whichever widget has focus. Where a shortcut lands, a box's own typing
    // history or the channel's undo, depends on the focus the test set up first.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Ctrl+Z and Ctrl+Shift+Z are the shortcuts that editMenu_followsTheActiveChannelWindow checks on
// the Undo1 and Redo1 actions.
void undoKey() {
    keys(Qt::Key_Z, Qt::ControlModifier);
}

void redoKey() {
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

// Drives a full main window through key presses and mouse clicks. It checks that each edit of a
// channel becomes one undo step, that the Edit menu follows the active window, and that saving
// over an imported feed asks first.
class TestChannelUndo final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void undoRedo_eachKindOfChange_data();
    void undoRedo_eachKindOfChange();
    void undo_channelBoxShowsTheValueAgain();
    void undo_keysInABoxUndoItsTypingFirst();
    void editMenu_followsTheActiveChannelWindow();
    void update_keepsItemInPlaceAndUndoesAsOneStep();
    void save_importedSourceFeedNotOverwrittenWithoutAsking_data();
    void save_importedSourceFeedNotOverwrittenWithoutAsking();
    void fileMenu_saveAs_exportsUnderTheChosenName();

private:
    // A main window with one channel window opened from the imported harbour feed, shown and active.
    Tchannelchild *openHarbour(shell::Tmain &main);
    // Finds a menu action of the main window by its object name, such as "Undo1" or "Save1".
    QAction *action(shell::Tmain &w, const char *name) {
        return w.findChild<QAction *>(QString::fromLatin1(name));
    }

    // Recreated for each test function and data row by init and dropped by cleanup, so no home
    // folder or prompt script carries over from one test to the next.
    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // Path of the harbour feed written into the test home; openHarbour imports it, and the save
    // tests check whether its bytes stay unchanged.
    QString m_source;
};

// Runs before every test function and data row: it creates a fresh home folder and a fresh prompt
// script, installs the fixed clock and writes the feed file anew.
void TestChannelUndo::init() {
    m_home = std::make_unique<test::TestHome>();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    platform::Clock::setSource([] { return kNow; });
    m_source = m_home->filePath("harbour.rss");
    QVERIFY(writeFile(m_source, kHarbourFeed));
}

void TestChannelUndo::cleanup() {
    // This check runs before the prompts object is destroyed, so any prompt the test did not
    // script fails the test here.
    QCOMPARE(m_prompts->unexpected(), 0);
    // Clears the fixed source that init installed.
    platform::Clock::setSource({});
    m_prompts.reset();
    m_home.reset();
}

// The import writes a channel document, harbour.chf in the test home as the save test checks, and
// returns its path. The main window is shown and made active before the open so that focus and key
// presses reach it.
Tchannelchild *TestChannelUndo::openHarbour(shell::Tmain &main) {
    const feeds::RssImport::Result imported =
        feeds::RssImport::importFile(m_source, platform::Progress::silent());
    if (!imported.status.ok()) {
        qFatal("import failed");
    }
    main.show();
    if (!QTest::qWaitForWindowActive(&main)) {
        qFatal("main window not active");
    }
    main.file_open(imported.outputPath);
    return main.activeChannel();
}

// Each row names one kind of edit that undoRedo_eachKindOfChange makes through the user interface.
// It pairs that edit with the text the Undo entry must show afterwards, which names the box, the
// item title or the deleted node.
void TestChannelUndo::undoRedo_eachKindOfChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("undoText"); // the Edit menu's entry after the change
    QTest::newRow("channel box") << "box"
                                 << "&Undo Change Title";
    QTest::newRow("time to live, typed") << "ttl"
                                         << "&Undo Change ttl";
    QTest::newRow("language") << "language"
                              << "&Undo Change Language";
    QTest::newRow("add item") << "add"
                              << "&Undo Add item \"Three\"";
    QTest::newRow("update item") << "update"
                                 << "&Undo Update item \"One, again\"";
    QTest::newRow("delete item (Delete key)") << "delete"
                                              << "&Undo Delete \"Item - One\"";
    QTest::newRow("add image section") << "image"
                                       << "&Undo Add image section";
}

// Makes the edit and checks that it marked the channel modified under one Undo entry. It then
// undoes and redoes the edit twice, once with the keys from the tree view and once through the
// Edit menu, comparing the full dump each time.
void TestChannelUndo::undoRedo_eachKindOfChange() {
    QFETCH(QString, change);
    QFETCH(QString, undoText);
    shell::Tmain main({"/NOSPLASH"});
    Tchannelchild *window = openHarbour(main);
    QVERIFY(window);
    // This is a reference into the model, so each dump below reads the tree as it stands after the
    // latest step.
    const ChannelTree &tree = window->channelModel()->tree();
    auto *rsstree = find<TTreeViewEx>(window, "rsstree");
    const QStringList before = dump(tree);
    QVERIFY(!window->isChannelModified());
    QVERIFY(!action(main, "Undo1")->isEnabled());

    // Returns the top-level node with exactly that text. Because qFatal does not return, every
    // path of the lambda yields a node.
    const auto itemRow = [&tree](const char *label) {
        for (int i = 0; i < tree.topLevelCount(); ++i) {
            if (tree.topLevel(i)->text == label) {
                return tree.topLevel(i);
            }
        }
        qFatal("no item %s", label);
    };
    if (change == "box") {
        // Selecting all first makes the typed text replace the title. Tab then moves focus out of
        // the box, which writes the box back as one step.
        QVERIFY(test::focusField(find<QLineEdit>(window, "title")));
        find<QLineEdit>(window, "title")->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "Harbour news");
        keys(Qt::Key_Tab);
    } else if (change == "ttl") {
        auto *ttl = find<QComboBox>(window, "ttl");
        QVERIFY(test::focusField(ttl));
        ttl->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "120");
        keys(Qt::Key_Tab);
    } else if (change == "language") {
        QVERIFY(test::focusField(find<QComboBox>(window, "langualist")));
        // Down picks the next entry of the language list, and that alone is a change.
        keys(Qt::Key_Down);
    } else if (change == "add") {
        QVERIFY(test::focusField(find<QLineEdit>(window, "itemtitle")));
        QTest::keyClicks(QApplication::focusWidget(), "Three");
        keys(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "http://harbour.example/3");
        // SpeedButton1 adds an item from the title and link typed into the two boxes, giving the
        // entry Add item "Three".
        QTest::mouseClick(find<QPushButton>(window, "SpeedButton1"), Qt::LeftButton);
    } else if (change == "update") {
        rsstree->selectNode(itemRow("Item - One"));
        QVERIFY(test::focusField(rsstree));
        // Return on the selected item opens it for update and puts focus in u_title. The typed
        // text is appended to the existing title, which gives "One, again".
        keys(Qt::Key_Return);
        QVERIFY(test::focusField(find<QLineEdit>(window, "u_title")));
        QTest::keyClicks(QApplication::focusWidget(), ", again");
        QTest::mouseClick(find<QPushButton>(window, "SpeedButton5"), Qt::LeftButton);
    } else if (change == "delete") {
        rsstree->selectNode(itemRow("Item - One"));
        QVERIFY(test::focusField(rsstree));
        keys(Qt::Key_Delete);
    } else if (change == "image") {
        // The image dialog opens on the new section; its Cancel leaves the section as added.
        QTimer::singleShot(0, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                dialog->close();
            }
        });
        find<QAction>(window, "Addimagesection1")->trigger();
    }
    const QStringList after = dump(tree);
    QVERIFY(after != before);
    QVERIFY(window->isChannelModified());
    QVERIFY(window->isWindowModified());
    QCOMPARE(action(main, "Undo1")->text(), undoText);
    // m_prompts records every question asked; none of these edits may have asked one.
    QVERIFY(m_prompts->asked().isEmpty()); // a delete asks nothing

    // Keys where the focus is: the tree view for the item commands, a box for the others.
    QVERIFY(test::focusField(rsstree));
    // Focus goes to the tree view first so that Ctrl+Z reaches the channel's undo stack and not
    // the typing history of a box.
    undoKey();
    QCOMPARE(dump(tree), before);
    // Undoing back to the state the channel was opened in clears both the channel's modified flag
    // and the window's modified mark.
    QVERIFY(!window->isChannelModified());
    QVERIFY(!window->isWindowModified());
    redoKey();
    QCOMPARE(dump(tree), after);
    QVERIFY(window->isChannelModified());
    // The Edit menu's entries do the same.
    action(main, "Undo1")->trigger();
    QCOMPARE(dump(tree), before);
    action(main, "Redo1")->trigger();
    QCOMPARE(dump(tree), after);
}

// Each box that is written back becomes one undo step. Undoing a step puts the old value back into
// the box as well as into the tree.
void TestChannelUndo::undo_channelBoxShowsTheValueAgain() {
    shell::Tmain main({"/NOSPLASH"});
    Tchannelchild *window = openHarbour(main);
    auto *title = find<QLineEdit>(window, "title");
    auto *ttl = find<QComboBox>(window, "ttl");
    QVERIFY(test::focusField(title));
    title->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Renamed");
    keys(Qt::Key_Tab);
    QVERIFY(test::focusField(ttl));
    ttl->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "45");
    QCOMPARE(window->undoStack()->count(), 2); // each box one step, whatever the keystrokes

    QVERIFY(test::focusField(find<QTreeView>(window, "rsstree")));
    undoKey();
    // The first undo takes back the ttl step, the last one made, and the box shows again the value
    // the document was opened with.
    QCOMPARE(ttl->currentText(), QString("30"));
    undoKey();
    QCOMPARE(title->text(), QString("Harbour"));
    // The tree's Title section holds the old value again, not just the box.
    QCOMPARE(QString::fromStdString(sectionValue(window->channelModel()->findnode("Title"))), "Harbour");
    // Showing the old value again is no change of its own.
    QCOMPARE(window->undoStack()->count(), 2);
    QVERIFY(!window->isChannelModified());
    redoKey();
    QCOMPARE(title->text(), QString("Renamed"));
}

void TestChannelUndo::undo_keysInABoxUndoItsTypingFirst() {
    shell::Tmain main({"/NOSPLASH"});
    Tchannelchild *window = openHarbour(main);
    auto *link = find<QLineEdit>(window, "link");
    auto *copyright = find<QLineEdit>(window, "copyright");
    QVERIFY(test::focusField(link));
    QTest::keyClicks(QApplication::focusWidget(), "news");
    keys(Qt::Key_Tab); // written back: one step
    QVERIFY(test::focusField(copyright));
    QTest::keyClicks(QApplication::focusWidget(), "(c)");

    // The box has typing to undo: Ctrl+Z is the box's.
    undoKey();
    QCOMPARE(copyright->text(), QString());
    QCOMPARE(link->text(), QString("http://harbour.example/news"));
    // Nothing more to undo in the box: Ctrl+Z undoes the channel's last step.
    undoKey();
    QCOMPARE(link->text(), QString("http://harbour.example/"));
    QVERIFY(!window->isChannelModified());
}

// The Edit menu holds only Undo1 and Redo1, and their state follows the active subwindow. Each
// channel window has its own history, and a window that is not a channel disables Undo.
void TestChannelUndo::editMenu_followsTheActiveChannelWindow() {
    shell::Tmain main({"/NOSPLASH"});
    QMenu *edit = main.findChild<QMenu *>("Edit1");
    QVERIFY(edit);
    QCOMPARE(edit->actions(), (QList<QAction *>{action(main, "Undo1"), action(main, "Redo1")}));
    QCOMPARE(action(main, "Undo1")->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(action(main, "Redo1")->shortcut(), QKeySequence("Ctrl+Shift+Z"));

    Tchannelchild *first = openHarbour(main);
    QVERIFY(test::focusField(find<QLineEdit>(first, "itemtitle")));
    QTest::keyClicks(QApplication::focusWidget(), "Three");
    // setText fills the link without key presses; only the title typing and the button click go
    // through events.
    find<QLineEdit>(first, "itemlink")->setText("http://x/3");
    QTest::mouseClick(find<QPushButton>(first, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(action(main, "Undo1")->isEnabled());

    // A second channel window in front: its own (empty) history; the first one's stays.
    action(main, "New1")->trigger();
    Tchannelchild *second = main.activeChannel();
    QVERIFY(second && second != first);
    QVERIFY(!action(main, "Undo1")->isEnabled());
    QCOMPARE(action(main, "Undo1")->text(), QString("&Undo"));
    // A blog tool window in front has no channel steps at all.
    action(main, "Newarticle1")->trigger();
    QVERIFY(!action(main, "Undo1")->isEnabled());
    // The first subwindow is the harbour channel window. Bringing it back to the front enables
    // Undo again with its history intact.
    main.findChild<QMdiArea *>()->setActiveSubWindow(main.childWindows().first());
    QVERIFY(action(main, "Undo1")->isEnabled());
    const int items = first->channelModel()->tree().topLevelCount();
    action(main, "Undo1")->trigger();
    // Undo from the menu acts on the front window's history: the added item goes, which leaves one
    // top-level row fewer.
    QCOMPARE(first->channelModel()->tree().topLevelCount(), items - 1);
}

// An update replaces the item at its own row instead of appending a new one. It keeps the item's
// existing sections and attributes, and undoes as a single step.
void TestChannelUndo::update_keepsItemInPlaceAndUndoesAsOneStep() {
    shell::Tmain main({"/NOSPLASH"});
    Tchannelchild *window = openHarbour(main);
    const ChannelTree &tree = window->channelModel()->tree();
    int row = -1;
    for (int i = 0; i < tree.topLevelCount(); ++i) {
        if (tree.topLevel(i)->text == "Item - One") {
            row = i;
        }
    }
    // The item must exist and must have a row after it, so the end of the test can see that Item -
    // Two still follows it.
    QVERIFY(row >= 0 && row + 1 < tree.topLevelCount());
    const QStringList before = dump(tree);
    auto *rsstree = find<TTreeViewEx>(window, "rsstree");
    rsstree->selectNode(tree.topLevel(row));
    QVERIFY(test::focusField(rsstree));
    keys(Qt::Key_Return);
    auto *title = find<QLineEdit>(window, "u_title");
    QVERIFY(test::focusField(title));
    title->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "One (corrected)");
    find<QLineEdit>(window, "u_author")->setText("ed@harbour.example (Ed)");
    QTest::mouseClick(find<QPushButton>(window, "SpeedButton5"), Qt::LeftButton);

    // Same place, sections in their order with the changed title, the guid and the enclosure with its
    // attributes; the new field at the end.
    const TreeNode *item = tree.topLevel(row);
    // Takes the 15 dump lines that start at the updated item. They hold its label, the sections
    // from the feed with their values, the enclosure's attributes as @ nodes, and then the Author
    // section that the update added.
    QCOMPARE(dump(tree).mid(dump(tree).indexOf("0|Item - One (corrected)")).mid(0, 15),
             (QStringList{"0|Item - One (corrected)", "1|title", "2|One (corrected)", "1|link",
                          "2|http://harbour.example/1", "1|guid", "2|h-1", "1|enclosure", "2|@url",
                          "3|http://harbour.example/1.mp3", "2|@length", "3|9", "2|@type", "3|audio/mpeg",
                          "1|Author"}));
    QCOMPARE(item->text, std::string("Item - One (corrected)"));
    QCOMPARE(tree.topLevel(row + 1)->text, std::string("Item - Two"));

    QVERIFY(test::focusField(rsstree));
    undoKey();
    QCOMPARE(dump(tree), before);
}

// Saving a channel opened from an imported feed would write over that feed, so a Warning with Yes,
// No and Cancel comes first. After No, a Save as dialog follows, and otherName is its answer.
void TestChannelUndo::save_importedSourceFeedNotOverwrittenWithoutAsking_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("otherName"); // the Save as dialog's answer after No
    QTest::addColumn<bool>("sourceKept");
    QTest::addColumn<QString>("writtenAs"); // the .rss the export wrote, empty for none
    QTest::newRow("cancel") << int(PromptAnswer::Cancel) << QString() << true << QString();
    QTest::newRow("no, another name")
        << int(PromptAnswer::No) << "harbour-edit.rss" << true << "harbour-edit.rss";
    // When the Save as dialog gives an empty file name, nothing is written and the window title
    // stays as it was.
    QTest::newRow("no, then the dialog cancelled") << int(PromptAnswer::No) << "" << true << QString();
    QTest::newRow("yes replaces it") << int(PromptAnswer::Yes) << QString() << false << "harbour.rss";
}

void TestChannelUndo::save_importedSourceFeedNotOverwrittenWithoutAsking() {
    QFETCH(int, answer);
    QFETCH(QString, otherName);
    QFETCH(bool, sourceKept);
    QFETCH(QString, writtenAs);
    shell::Tmain main({"/NOSPLASH"});
    Tchannelchild *window = openHarbour(main);
    const QString document = window->windowTitle();
    // The import put the channel document beside the feed in the test home, and the window title
    // shows that document's path.
    QCOMPARE(document, m_home->filePath("harbour.chf"));

    m_prompts->answer(PromptAnswer(answer));
    if (answer == int(PromptAnswer::No)) {
        // A file name is asked for only after No, and an empty otherName is passed on as an empty
        // answer.
        m_prompts->answerText(otherName.isEmpty() ? QString() : m_home->filePath(otherName));
    }
    QVERIFY(test::focusField(find<QTreeView>(window, "rsstree")));
    QVERIFY(action(main, "Save1")->isEnabled());
    keys(Qt::Key_S, Qt::ControlModifier);

    QVERIFY(!m_prompts->asked().isEmpty());
    const test::ScriptedPrompts::Asked &question = m_prompts->asked().first();
    QCOMPARE(question.type, platform::PromptType::Warning);
    QCOMPARE(question.buttons, platform::PromptButtons::YesNoCancel);
    // Only the source is named: the import wrote no harbour.xml.
    QVERIFY(question.text.contains(m_source));
    QVERIFY(!question.text.contains(m_home->filePath("harbour.xml")));
    // The source keeps its original bytes unless the answer was Yes.
    QCOMPARE(readFile(m_source) == kHarbourFeed, sourceKept);
    if (writtenAs.isEmpty()) {
        QCOMPARE(window->windowTitle(), document);
        return;
    }
    // The test takes the text "Generated with" in the written feed as the mark of this program's
    // own export.
    QVERIFY(readFile(m_home->filePath(writtenAs)).contains("Generated with"));
    // After Yes the window keeps its document title; after No the title becomes the chosen .rss
    // path.
    QCOMPARE(window->windowTitle(),
             answer == int(PromptAnswer::Yes) ? document : m_home->filePath(writtenAs));
    // The feed there is this program's now: the next save asks nothing.
    const qsizetype questions = m_prompts->asked().size();
    keys(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->asked().size(), questions);
}

// Save as is disabled while no channel window is open and becomes enabled once a new channel
// exists. The export writes the chosen .rss and also a .chf of the same name.
void TestChannelUndo::fileMenu_saveAs_exportsUnderTheChosenName() {
    shell::Tmain main({"/NOSPLASH"});
    QMenu *file = main.findChild<QMenu *>("File1");
    QVERIFY(file->actions().contains(action(main, "Save1")));
    QVERIFY(file->actions().contains(action(main, "SaveAs1")));
    QVERIFY(!action(main, "SaveAs1")->isEnabled());
    action(main, "New1")->trigger();
    QVERIFY(action(main, "SaveAs1")->isEnabled());
    Tchannelchild *window = main.activeChannel();
    QVERIFY(test::focusField(find<QLineEdit>(window, "description")));
    // The typed words are appended to the default description that the new channel starts with.
    QTest::keyClicks(QApplication::focusWidget(), " of mine");
    keys(Qt::Key_Tab);
    QVERIFY(window->isChannelModified());

    const QString target = m_home->filePath("mine.rss");
    m_prompts->answerText(target);
    action(main, "SaveAs1")->trigger();
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->asked().first().kind, QString("saveFile"));
    // Next to the chosen .rss, the channel document is written under the same name with the .chf
    // extension.
    QVERIFY(QFile::exists(platform::replaceExtension(target, ".chf")));
    QCOMPARE(window->windowTitle(), target);
    // The export marks the channel clean; undoing the step before it changes it again.
    QVERIFY(!window->isChannelModified());
    QVERIFY(test::focusField(find<QTreeView>(window, "rsstree")));
    undoKey();
    QVERIFY(window->isChannelModified());
    // Undo puts back the default description that a new channel starts with.
    QCOMPARE(find<QLineEdit>(window, "description")->text(), QString("Description of feed"));
}

QTEST_MAIN(TestChannelUndo)
#include "tst_channelundo.moc"
