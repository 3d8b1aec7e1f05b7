/*
 * Qt Test cases for the blog tool window (`Tfrm_article`) and the blog configuration dialog
 * (`Tfrm_blogconfig`), driven by object name with keyboard and mouse events as a user would.
 * `init` gives each case a fresh `TestHome`, a fresh `ScriptedPrompts`, a clock fixed at `kNow`
 * and the author name "Ann". `cleanup` deletes any window still open, checks that every prompt had
 * a queued answer, and tears down in reverse order. The helpers read a list as "id:title" rows,
 * type into a field only after giving it focus, and read stored entries back from the Active and
 * Archived tables through `BlogEntries`. Windows are opened through `open`, so `m_window` tracks
 * the one that closes itself.
 */
#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/bloginformation.h"
#include "blog/rss_article.h"
#include "blog/rss_blogconfig.h"
#include "blog/rss_publishblog.h"
#include "channel/articleeditor.h"
#include "keyboard.h"
#include "platform/clock.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"
#include "platform/settingsvalues.h"
#include "recordingstatusline.h"
#include "scriptedprompts.h"
#include "shell/rss_main.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tidewell;
using blog::EntryTable;
using platform::PromptAnswer;
using platform::PromptType;

namespace {

// Every date the window stamps comes from this time, so a new entry gets date "2026-03-12".
const QDateTime kNow(QDate(2026, 3, 12), QTime(21, 5, 9));

// Unlike a null return, a missing control stops the whole run with the control's name.
template <typename T> T *find(QWidget *window, const char *name) {
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

// "id:title" per row of a list.
QStringList rowsOf(QWidget *window, const char *list) {
    QStringList rows;
    auto *tree = find<QTreeWidget>(window, list);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        rows << tree->topLevelItem(i)->text(0) + QLatin1Char(':') + tree->topLevelItem(i)->text(4);
    }
    return rows;
}

void selectRow(QWidget *window, const char *list, int row) {
    auto *tree = find<QTreeWidget>(window, list);
    // Sets the current row by code, with no mouse event.
    tree->setCurrentItem(tree->topLevelItem(row));
}

void trigger(QWidget *window, const char *action) {
    find<QAction>(window, action)->trigger();
}

// Types text where the keyboard focus is, after giving it to field.
bool typeInto(QWidget *field, const QString &text, bool clear = true) {
    // False when the field cannot take focus, so callers wrap this in QVERIFY.
    if (!test::focusField(field)) {
        return false;
    }
    if (clear) {
        // Ctrl+A then Delete clears the old text through the field's own key handling, as a user
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }
    QTest::keyClicks(QApplication::focusWidget(), text);
    return true;
}

QTextEdit *editorText(QWidget *window) {
    return find<channel::ArticleEditor>(window, "editor")->textEdit();
}

// Writes an entry through the window: title and body typed, then "Add entry".
bool addEntry(QWidget *window, const QString &title, const QString &body) {
    // The body is not typed when the title could not be.
    if (!typeInto(find<QLineEdit>(window, "blogtitle"), title) || !typeInto(editorText(window), body)) {
        return false;
    }
    find<QToolButton>(window, "addtoblog")->click();
    return true;
}

std::optional<blog::BlogEntry> stored(EntryTable table, qint64 id) {
    blog::BlogEntries entries;
    const auto found = entries.entry(table, id);
    // A lookup that tests false becomes nullopt; otherwise its contained value is returned.
    return found ? *found : std::nullopt;
}

// The stored entry with that guid, in whichever table it is.
std::optional<blog::BlogEntry> storedByGuid(const QString &guid) {
    blog::BlogEntries entries;
    for (const EntryTable table : {EntryTable::Active, EntryTable::Archived}) {
        const QList<blog::EntryRow> rows = entries.rows(table).value();
        for (const blog::EntryRow &row : rows) {
            // Active is searched before Archived; the first row whose guid matches is returned.
            if (auto entry = stored(table, row.id); entry && entry->guid == guid) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

// Double-clicks a row of a list as a mouse does.
void doubleClickRow(QWidget *window, const char *list, int row) {
    auto *tree = find<QTreeWidget>(window, list);
    const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
    // A click first makes the row current, then the double-click at the same point opens it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// Two entries, "A" with body "one" and "B" with body "two", stored before the window opens.
void storeTwoEntries() {
    // The entries are stored directly, not through a window; `ensureExists` comes first so `add`
    // has a database. Each body is the plain text wrapped in `<p>`, e.g. "<p>one</p>".
    blog::BlogEntries entries;
    QVERIFY(blog::BlogDatabase::ensureExists());
    for (const char *title : {"A", "B"}) {
        blog::EntryDraft draft;
        draft.title = QLatin1String(title);
        draft.plainText = QLatin1String(*title == 'A' ? "one" : "two");
        draft.html = QStringLiteral("<p>") + draft.plainText + QStringLiteral("</p>");
        QVERIFY(entries.add(draft));
    }
}

} // namespace

// The blog tool window and the blog configuration dialog, driven through their controls' names.
class TstBlogWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void deleteSecondOfThree_leavesOneAndTwo();
    void archiveAndRestore_renumberBothLists();
    void calendarDate_setsDateMonthAndYear();
    void saveChanges_listKeepsOldTitleUntilRefresh();
    void createNewInEditMode_keepsEditMode();
    void body_enterIsLineBreak_andShortTextIs200();
    void fontSize_notANumberIsRefused();
    void unwritableUserFolder_showsMessageAndCloses();
    void twoWindows_shareTheDatabase();
    void publish_repairsThenOpensTheWizard_andReconnects();
    void unsavedText_isAskedAbout_data();
    void unsavedText_isAskedAbout();
    void newEntryTyped_yesAddsItBeforeTheOtherIsShown();
    void hints_areNeverStored();
    void dateTimeField_showsAndSavesTheSelectedEntrysDateAndTime();
    void editorKeys_formatBeforeMainWindowShortcuts();
    void formatBar_leavesTheKeyboardInTheText();
    void config_changedTwiceStaysOneRecord();
    void config_emptyTableShowsEmptyFieldsAndAddsTheRecord();
    void config_missingDatabase_closesAtOnce();

private:
    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // A guarded pointer, so it turns null when the window deletes itself on close; tests wait on
    // `isNull` for that.
    QPointer<blog::Tfrm_article> m_window;

    blog::Tfrm_article *open();
};

void TstBlogWindows::init() {
    m_home = std::make_unique<test::TestHome>();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // Fixed clock, so dates and the date-time field compare against `kNow`.
    platform::Clock::setSource([] { return kNow; });
    // The author field of a new window shows this name.
    QVERIFY(platform::settings::name.write(QStringLiteral("Ann")));
}

void TstBlogWindows::cleanup() {
    // Deleting a null pointer does nothing, so a window that already closed itself is fine here.
    delete m_window.data();
    // A prompt with no queued answer counts as unexpected and fails the case.
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
    m_home.reset();
    // Clearing the source takes the fixed time away again after each case.
    platform::Clock::setSource({});
}

blog::Tfrm_article *TstBlogWindows::open() {
    m_window = new blog::Tfrm_article;
    m_window->setWindowTitle(QStringLiteral("Untitled Article - 1"));
    // Closing deletes the window, which `m_window` then reports as null.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->resize(1000, 700);
    m_window->show();
    return m_window;
}

void TstBlogWindows::deleteSecondOfThree_leavesOneAndTwo() {
    QWidget *w = open();
    QCOMPARE(find<QLineEdit>(w, "author")->text(), QStringLiteral("Ann"));
    QVERIFY(addEntry(w, QStringLiteral("A"), QStringLiteral("one")));
    QVERIFY(addEntry(w, QStringLiteral("B"), QStringLiteral("two")));
    QVERIFY(addEntry(w, QStringLiteral("C"), QStringLiteral("three")));
    QCOMPARE(rowsOf(w, "bloglist"),
             QStringList({QStringLiteral("1:A"), QStringLiteral("2:B"), QStringLiteral("3:C")}));
    // The fields are cleared after each add.
    QCOMPARE(find<QLineEdit>(w, "blogtitle")->text(), QString());

    selectRow(w, "bloglist", 1);
    // No keeps all three rows; Yes then deletes B, and the rows are renumbered, so C becomes id 2.
    m_prompts->answer(PromptAnswer::No);
    trigger(w, "Deleteselectedentry1");
    QCOMPARE(rowsOf(w, "bloglist").size(), 3);
    m_prompts->answer(PromptAnswer::Yes);
    trigger(w, "Deleteselectedentry1");
    QCOMPARE(m_prompts->asked().constLast().type, PromptType::Warning);
    QCOMPARE(m_prompts->lastText(), QStringLiteral("Are you sure you want to delete this entry?"));
    QCOMPARE(rowsOf(w, "bloglist"), QStringList({QStringLiteral("1:A"), QStringLiteral("2:C")}));
}

void TstBlogWindows::archiveAndRestore_renumberBothLists() {
    QWidget *w = open();
    for (const char *title : {"A", "B", "C"}) {
        QVERIFY(addEntry(w, QLatin1String(title), QStringLiteral("text")));
    }
    // A's guid is kept to check that it survives the archive and the restore.
    const QString guidA = stored(EntryTable::Active, 1)->guid;
    selectRow(w, "bloglist", 0);
    test::RecordingStatusLine status;
    trigger(w, "Togglearchivestatus1");
    // The renumbering's count with the time, then the compaction without it, then the line cleared.
    QVERIFY(!status.messages.isEmpty());
    QVERIFY(status.messages.constLast().startsWith(QStringLiteral("Scanning record #")));
    QCOMPARE(status.calls.mid(status.calls.size() - 2),
             QStringList({QStringLiteral("text:Compacting database.."), QStringLiteral("text:")}));
    // With A archived the list reads 1:B, 2:C, so row 1 is C.
    selectRow(w, "bloglist", 1);
    trigger(w, "Togglearchivestatus1");
    QCOMPARE(rowsOf(w, "bloglist"), QStringList({QStringLiteral("1:B")}));
    QCOMPARE(rowsOf(w, "archived_blogs"), QStringList({QStringLiteral("1:A"), QStringLiteral("2:C")}));

    // Restoring A puts it after B in the active list as id 2, and C is renumbered to 1 among the
    // archived rows.
    selectRow(w, "archived_blogs", 0);
    trigger(w, "Togglearchivestatus2");
    QCOMPARE(rowsOf(w, "bloglist"), QStringList({QStringLiteral("1:B"), QStringLiteral("2:A")}));
    QCOMPARE(rowsOf(w, "archived_blogs"), QStringList({QStringLiteral("1:C")}));
    const blog::BlogEntry restored = *stored(EntryTable::Active, 2);
    QCOMPARE(restored.row.archived, 0);
    // The entry's page keeps its name through the archive and back.
    QCOMPARE(restored.guid, guidA);
}

// Row 1 is B; the chosen calendar date stored on Enter gives B a new date, month name and year,
// and leaves A's date unchanged.
void TstBlogWindows::calendarDate_setsDateMonthAndYear() {
    QWidget *w = open();
    QVERIFY(addEntry(w, QStringLiteral("A"), QStringLiteral("text")));
    QVERIFY(addEntry(w, QStringLiteral("B"), QStringLiteral("text")));
    selectRow(w, "bloglist", 1);
    auto *calendar = find<QCalendarWidget>(w, "MonthCalendar1");
    QCOMPARE(calendar->selectedDate(), kNow.date());
    calendar->setSelectedDate(QDate(2025, 11, 30));
    // The keyboard goes to the calendar's day grid inside it.
    QVERIFY(test::focusField(calendar->focusProxy() ? calendar->focusProxy() : calendar));
    QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
    test::pressEnter();
    const blog::BlogEntry entry = *stored(EntryTable::Active, 2);
    QCOMPARE(entry.row.date, QStringLiteral("2025-11-30"));
    QCOMPARE(entry.month, QStringLiteral("November"));
    QCOMPARE(entry.year, QStringLiteral("2025"));
    QCOMPARE(find<QTreeWidget>(w, "bloglist")->topLevelItem(1)->text(1), QStringLiteral("2025-11-30"));
    QCOMPARE(stored(EntryTable::Active, 1)->row.date, QStringLiteral("2026-03-12"));
    // Reload shows today again.
    QCOMPARE(calendar->selectedDate(), kNow.date());
}

void TstBlogWindows::saveChanges_listKeepsOldTitleUntilRefresh() {
    QWidget *w = open();
    QVERIFY(addEntry(w, QStringLiteral("Old title"), QStringLiteral("old text")));
    selectRow(w, "bloglist", 0);
    trigger(w, "Editselectedentry1");
    // Edit mode swaps the buttons: adding is disabled, saving changes enabled.
    QVERIFY(!find<QToolButton>(w, "addtoblog")->isEnabled());
    QVERIFY(find<QToolButton>(w, "editblog")->isEnabled());
    QCOMPARE(find<QLineEdit>(w, "blogtitle")->text(), QStringLiteral("Old title"));
    QCOMPARE(editorText(w)->toPlainText(), QStringLiteral("old text"));

    QVERIFY(typeInto(find<QLineEdit>(w, "blogtitle"), QStringLiteral("New title")));
    find<QToolButton>(w, "editblog")->click();
    QVERIFY(find<QToolButton>(w, "addtoblog")->isEnabled());
    QVERIFY(!find<QToolButton>(w, "editblog")->isEnabled());
    QCOMPARE(find<QLineEdit>(w, "blogtitle")->text(), QString());
    QCOMPARE(stored(EntryTable::Active, 1)->row.title, QStringLiteral("New title"));
    // The stored title is already new, but the list still shows the old one until compaction
    // reloads it.
    QCOMPARE(rowsOf(w, "bloglist"), QStringList({QStringLiteral("1:Old title")}));
    trigger(w, "Compactdatabase1");
    QCOMPARE(rowsOf(w, "bloglist"), QStringList({QStringLiteral("1:New title")}));
}

void TstBlogWindows::createNewInEditMode_keepsEditMode() {
    QWidget *w = open();
    QVERIFY(addEntry(w, QStringLiteral("A"), QStringLiteral("text")));
    selectRow(w, "bloglist", 0);
    trigger(w, "Editselectedentry1");
    // Creating a new entry while editing clears the fields but keeps the edit buttons as they
    // were.
    trigger(w, "Createnewentry1");
    QVERIFY(find<QToolButton>(w, "editblog")->isEnabled());
    QVERIFY(!find<QToolButton>(w, "addtoblog")->isEnabled());
    // The title's default is a hint, not a value.
    QCOMPARE(find<QLineEdit>(w, "blogtitle")->text(), QString());
    QCOMPARE(find<QLineEdit>(w, "blogtitle")->placeholderText(), QStringLiteral("Enter title here"));
    QCOMPARE(editorText(w)->toPlainText(), QString());
    QCOMPARE(find<QComboBox>(w, "blogcategory")->currentIndex(), 0);
}

void TstBlogWindows::body_enterIsLineBreak_andShortTextIs200() {
    QWidget *w = open();
    QVERIFY(typeInto(find<QLineEdit>(w, "blogtitle"), QStringLiteral("Long")));
    // The body is 125 'a', a line break and 124 'b'. The short text is cut to 200 characters: 125
    // + 1 newline + 74 'b' = 200.
    QVERIFY(typeInto(editorText(w), QString(125, QLatin1Char('a'))));
    test::pressEnter();
    QTest::keyClicks(QApplication::focusWidget(), QString(124, QLatin1Char('b')));
    find<QToolButton>(w, "addtoblog")->click();
    const blog::BlogEntry entry = *stored(EntryTable::Active, 1);
    // One paragraph with a line break in it, not two paragraphs.
    QCOMPARE(entry.blogtext.count(QStringLiteral("<p")), 1);
    QVERIFY2(entry.blogtext.contains(QStringLiteral("<br>")), qPrintable(entry.blogtext));
    QVERIFY(entry.blogtext.endsWith(QStringLiteral("</p>\r\n")));
    QVERIFY(!entry.blogtext.contains(QStringLiteral("<head")));
    QCOMPARE(entry.shortblogtext.size(), 200);
    QCOMPARE(entry.shortblogtext,
             QString(125, QLatin1Char('a')) + QLatin1Char('\n') + QString(74, QLatin1Char('b')));
}

void TstBlogWindows::fontSize_notANumberIsRefused() {
    QWidget *w = open();
    auto *size = find<QComboBox>(w, "font_size");
    // "1x" is refused with a message and the box goes back to "10".
    QVERIFY(typeInto(size, QStringLiteral("1x")));
    test::pressEnter();
    QCOMPARE(m_prompts->lastText(), QStringLiteral("'1x' is not a valid integer value"));
    QCOMPARE(size->currentText(), QStringLiteral("10"));
    // A valid size reaches the selected text of the editor.
    QVERIFY(typeInto(editorText(w), QStringLiteral("word")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(typeInto(size, QStringLiteral("30")));
    test::pressEnter();
    // Still one prompt, so the valid size "30" was accepted without a message.
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(editorText(w)->textCursor().charFormat().fontPointSize(), 36.0);
}

void TstBlogWindows::unwritableUserFolder_showsMessageAndCloses() {
    // A plain file where the "blog" folder belongs: no folder can be made there, even for root.
    QFile blocker(m_home->filePath(QStringLiteral("blog")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    // The reason and the place, not a reinstall the program does not need.
    QVERIFY2(m_prompts->lastText().contains(m_home->filePath(QStringLiteral("blog"))),
             qPrintable(m_prompts->lastText()));
    QVERIFY2(m_prompts->lastText().contains(QLatin1String("Not a directory")),
             qPrintable(m_prompts->lastText()));
    QVERIFY(!m_prompts->lastText().contains(QLatin1String("reinstall")));
    QCOMPARE(m_prompts->asked().constLast().type, PromptType::Error);
    // The window closes itself after the error; QTRY_VERIFY waits for the deferred delete.
    QTRY_VERIFY(m_window.isNull());
}

void TstBlogWindows::publish_repairsThenOpensTheWizard_andReconnects() {
    QWidget *window = open();
    QVERIFY(addEntry(window, QStringLiteral("First"), QStringLiteral("one")));
    // Repair runs first and lets events run, so the wizard is waited for rather than expected at once.
    bool wizardShown = false;
    QTimer poll;
    // Polls every 20 ms for the wizard as the active modal widget and rejects it. While the action
    // waits in the wizard's event loop, the timer still fires, so `trigger` returns once the
    // wizard is rejected.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *wizard = qobject_cast<blog::Tfrm_publishblog *>(QApplication::activeModalWidget())) {
            wizardShown = true;
            wizard->reject();
        }
    });
    poll.start(20);
    trigger(window, "PublishBlog1");
    poll.stop();
    QVERIFY(wizardShown);
    // After the wizard the window works on: a second entry is stored beside the first.
    QVERIFY(addEntry(window, QStringLiteral("Second"), QStringLiteral("two")));
    QCOMPARE(rowsOf(window, "bloglist"),
             QStringList({QStringLiteral("1:First"), QStringLiteral("2:Second")}));
}

void TstBlogWindows::twoWindows_shareTheDatabase() {
    QWidget *first = open();
    // The second window is created without `open`, so it is deleted by hand at the end.
    QPointer<blog::Tfrm_article> second = new blog::Tfrm_article;
    second->show();
    QVERIFY(addEntry(first, QStringLiteral("From first"), QStringLiteral("one")));
    QVERIFY(addEntry(second, QStringLiteral("From second"), QStringLiteral("two")));
    QCOMPARE(rowsOf(second, "bloglist"),
             QStringList({QStringLiteral("1:From first"), QStringLiteral("2:From second")}));
    // The first window sees the second's entry at its next refresh, and its commands go on working.
    selectRow(first, "bloglist", 0);
    // Archiving in the first window reloads its lists, which then show the second window's entry
    // too.
    trigger(first, "Togglearchivestatus1");
    QCOMPARE(rowsOf(first, "bloglist"), QStringList({QStringLiteral("1:From second")}));
    QCOMPARE(rowsOf(first, "archived_blogs"), QStringList({QStringLiteral("1:From first")}));
    // Compaction in the second window shows the archive the first window made.
    trigger(second, "Compactdatabase1");
    QCOMPARE(rowsOf(second, "archived_blogs"), QStringList({QStringLiteral("1:From first")}));
    delete second.data();
}

void TstBlogWindows::unsavedText_isAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("typed");
    // The answer is a `PromptAnswer` as int; -1 marks rows where nothing is typed and no question
    // is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedBody"); // A's visible text in the database afterwards
    QTest::addColumn<QString>("formBody");   // the editor's text afterwards; "closed" when the window went
    const int yes = int(PromptAnswer::Yes);
    const int no = int(PromptAnswer::No);
    const int cancel = int(PromptAnswer::Cancel);
    QTest::newRow("switch entry, keep editing") << "switch" << true << cancel << "one"
                                                << "one typed";
    QTest::newRow("switch entry, discard") << "switch" << true << no << "one"
                                           << "two";
    QTest::newRow("switch entry, save") << "switch" << true << yes << "one typed"
                                        << "two";
    QTest::newRow("switch entry, nothing typed") << "switch" << false << -1 << "one"
                                                 << "two";
    QTest::newRow("create new, keep editing") << "new" << true << cancel << "one"
                                              << "one typed";
    QTest::newRow("create new, save") << "new" << true << yes << "one typed"
                                      << "";
    QTest::newRow("toggle archive, keep editing") << "archive" << true << cancel << "one"
                                                  << "one typed";
    QTest::newRow("toggle archive, discard") << "archive" << true << no << "one"
                                             << "";
    QTest::newRow("toggle archive, save") << "archive" << true << yes << "one typed"
                                          << "";
    QTest::newRow("close, keep editing") << "close" << true << cancel << "one"
                                         << "one typed";
    QTest::newRow("close, save") << "close" << true << yes << "one typed"
                                 << "closed";
    QTest::newRow("close, nothing typed") << "close" << false << -1 << "one"
                                          << "closed";
    QTest::newRow("exit blog tool, keep editing") << "exit" << true << cancel << "one"
                                                  << "one typed";
    QTest::newRow("exit blog tool, discard") << "exit" << true << no << "one"
                                             << "closed";
    QTest::newRow("load page, keep editing") << "load" << true << cancel << "one"
                                             << "one typed";
}

void TstBlogWindows::unsavedText_isAskedAbout() {
    QFETCH(QString, command);
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(QString, storedBody);
    QFETCH(QString, formBody);
    storeTwoEntries();
    const QString guidA = stored(EntryTable::Active, 1)->guid;
    QWidget *w = open();
    doubleClickRow(w, "bloglist", 0);
    QCOMPARE(editorText(w)->toPlainText(), QStringLiteral("one"));
    // The load command asks for a page address, so a text answer is queued ahead of the save
    // question.
    if (command == QLatin1String("load")) {
        m_prompts->answerText(QStringLiteral("http://127.0.0.1:9/page.html"));
    }
    if (typed) {
        QVERIFY(test::focusField(editorText(w)));
        // Ctrl+End puts the cursor after "one", so the body becomes "one typed".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" typed"));
        // The save question is asked only when text was typed, so the answer is queued only then.
        m_prompts->answer(PromptAnswer(answer));
    }
    if (command == QLatin1String("switch")) {
        doubleClickRow(w, "bloglist", 1);
    } else if (command == QLatin1String("new")) {
        trigger(w, "Createnewentry1");
    } else if (command == QLatin1String("archive")) {
        selectRow(w, "bloglist", 0);
        trigger(w, "Togglearchivestatus1");
    } else if (command == QLatin1String("close")) {
        w->close();
    } else if (command == QLatin1String("exit")) {
        trigger(w, "ExitBlogtool1");
    } else if (command == QLatin1String("load")) {
        find<QToolButton>(w, "loadwebpage")->click();
    }
    if (formBody == QLatin1String("closed")) {
        QTRY_VERIFY(m_window.isNull());
    } else {
        // Gives a deferred close time to happen, so a refused close is shown to stay refused.
        QTest::qWait(20); // a close that was refused stays refused
        QVERIFY(!m_window.isNull());
        QCOMPARE(editorText(w)->toPlainText(), formBody);
    }
    QList<test::ScriptedPrompts::Asked> questions = m_prompts->asked();
    // Only the save question is counted; other prompts such as the address request are left out.
    questions.removeIf([](const test::ScriptedPrompts::Asked &asked) {
        return asked.text != QStringLiteral("The blog entry has changed. Save the changes?");
    });
    QCOMPARE(questions.size(), typed ? 1 : 0);
    if (typed) {
        QCOMPARE(questions.constFirst().buttons, platform::PromptButtons::YesNoCancel);
        QCOMPARE(questions.constFirst().type, PromptType::Confirmation);
    }
    // For these short bodies the short text is the whole visible text, so it shows whether the
    // typed text was saved.
    QCOMPARE(storedByGuid(guidA)->shortblogtext, storedBody);
    // Keeping on editing keeps the entry being edited: saving now stores the typed text.
    if (answer == int(PromptAnswer::Cancel)) {
        // After Cancel the entry is still in edit mode, so saving stores "one typed".
        find<QToolButton>(w, "editblog")->click();
        QCOMPARE(storedByGuid(guidA)->shortblogtext, QStringLiteral("one typed"));
    }
}

void TstBlogWindows::newEntryTyped_yesAddsItBeforeTheOtherIsShown() {
    storeTwoEntries();
    QWidget *w = open();
    QVERIFY(typeInto(editorText(w), QStringLiteral("fresh")));
    // Yes to the save question adds the typed text as a new entry, id 3, before entry B is shown.
    m_prompts->answer(PromptAnswer::Yes);
    doubleClickRow(w, "bloglist", 1);
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(stored(EntryTable::Active, 3)->shortblogtext, QStringLiteral("fresh"));
    QCOMPARE(editorText(w)->toPlainText(), QStringLiteral("two"));
    QCOMPARE(find<QLabel>(w, "idlabel")->text(), QStringLiteral("2"));
    QCOMPARE(rowsOf(w, "bloglist").size(), 3);
}

void TstBlogWindows::hints_areNeverStored() {
    QWidget *w = open();
    auto *title = find<QLineEdit>(w, "blogtitle");
    auto *linkdes = find<QLineEdit>(w, "linkdes");
    QCOMPARE(linkdes->text(), QString());
    QCOMPARE(linkdes->placeholderText(), QStringLiteral("Enter link description here"));
    QCOMPARE(title->placeholderText(), QStringLiteral("Enter your title here"));
    // The title is left empty, so only its hint shows; the stored title and link description stay
    // empty.
    QVERIFY(addEntry(w, QString(), QStringLiteral("body only")));
    trigger(w, "Createnewentry1");
    QVERIFY(typeInto(editorText(w), QStringLiteral("second")));
    find<QToolButton>(w, "addtoblog")->click();
    for (const qint64 id : {1, 2}) {
        const blog::BlogEntry entry = *stored(EntryTable::Active, id);
        QCOMPARE(entry.row.title, QString());
        QCOMPARE(entry.linkdes, QString());
    }
    // Nothing typed yet: the hints alone are nothing to save.
    trigger(w, "Createnewentry1");
    QVERIFY(m_prompts->asked().isEmpty());
}

void TstBlogWindows::dateTimeField_showsAndSavesTheSelectedEntrysDateAndTime() {
    storeTwoEntries();
    QWidget *w = open();
    auto *field = find<QDateTimeEdit>(w, "entrydatetime");
    // No entry selected, no date shown.
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->text().trimmed(), QString());
    selectRow(w, "bloglist", 1);
    QVERIFY(field->isEnabled());
    QCOMPARE(field->dateTime(), kNow);
    QVERIFY(test::focusField(field));
    // Each full section moves on to the next, as the field does for a typing user.
    field->setSelectedSection(QDateTimeEdit::YearSection);
    // Typed from the year section on, the digits fill year, month, day, hour, minute and second in
    // turn: 2024-02-29 08:15:00.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20240229081500"));
    test::pressEnter();
    const blog::BlogEntry entry = *stored(EntryTable::Active, 2);
    QCOMPARE(QStringList({entry.row.date, entry.row.time, entry.month, entry.year}),
             QStringList({QStringLiteral("2024-02-29"), QStringLiteral("08:15:00"),
                          QStringLiteral("February"), QStringLiteral("2024")}));
    auto *list = find<QTreeWidget>(w, "bloglist");
    QCOMPARE(list->topLevelItem(1)->text(1) + QLatin1Char(' ') + list->topLevelItem(1)->text(2),
             QStringLiteral("2024-02-29 08:15:00"));
    QCOMPARE(stored(EntryTable::Active, 1)->row.date, QStringLiteral("2026-03-12"));
    // The other row shows its own; the calendar's date keeps the time typed.
    selectRow(w, "bloglist", 0);
    QCOMPARE(field->dateTime(), kNow);
    selectRow(w, "bloglist", 1);
    // Coming back to row 1 shows its saved date and time, not `kNow`.
    QCOMPARE(field->dateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 15)));
    auto *calendar = find<QCalendarWidget>(w, "MonthCalendar1");
    calendar->setSelectedDate(QDate(2025, 1, 5));
    // The calendar's activation replaces only the date; the saved 08:15 time is kept.
    Q_EMIT calendar->activated(calendar->selectedDate());
    QCOMPARE(field->dateTime(), QDateTime(QDate(2025, 1, 5), QTime(8, 15)));
}

void TstBlogWindows::editorKeys_formatBeforeMainWindowShortcuts() {
    // In the main window, where Ctrl+A starts a blog tool and Ctrl+U uploads the feed.
    shell::Tmain main({QStringLiteral("/NOSPLASH")});
    main.show();
    main.findChild<QAction *>(QStringLiteral("Newarticle1"))->trigger();
    QCOMPARE(main.childWindows().size(), 1);
    QWidget *w = main.childWindows().constFirst()->widget();
    QVERIFY(typeInto(editorText(w), QStringLiteral("word")));
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_I, Qt::Key_U}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    // Still one child window and no prompt, so the editor took all four keys: select all, bold,
    // italic, underline.
    QCOMPARE(main.childWindows().size(), 1);
    QVERIFY(m_prompts->asked().isEmpty());
    QCOMPARE(QApplication::focusWidget(), editorText(w));
    QTextCursor cursor = editorText(w)->textCursor();
    QCOMPARE(cursor.selectedText(), QStringLiteral("word"));
    const QTextCharFormat format = cursor.charFormat();
    QVERIFY(format.fontWeight() > QFont::Normal);
    QVERIFY(format.fontItalic());
    QVERIFY(format.fontUnderline());
    // The same keys again switch the styles off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B a second time turns bold off on the selection.
    QCOMPARE(editorText(w)->textCursor().charFormat().fontWeight(), int(QFont::Normal));
}

void TstBlogWindows::formatBar_leavesTheKeyboardInTheText() {
    QWidget *w = open();
    QVERIFY(typeInto(editorText(w), QStringLiteral("a")));
    // Clicking the bold button leaves focus in the text, so the next 'b' is typed bold.
    QTest::mouseClick(find<QToolButton>(w, "boldbutton"), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    auto *colours = find<QComboBox>(w, "ColorComboBox1");
    QVERIFY(test::focusField(colours));
    // Picking a colour with Down sends the keyboard back to the text.
    QTest::keyClick(colours, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), editorText(w));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("c"));
    QCOMPARE(editorText(w)->toPlainText(), QStringLiteral("abc"));
    QTextCursor cursor(editorText(w)->document());
    // A cursor's format is that of the character before it, so position 2 reads 'b' and position 3
    // reads 'c'.
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x80, 0, 0));
}

void TstBlogWindows::config_changedTwiceStaysOneRecord() {
    QVERIFY(blog::BlogDatabase::ensureExists());
    for (const char *name : {"Harbour notes", "Quay diary"}) {
        // Each pass opens a new dialog and accepts it with `Button1`, so the second name replaces
        // the first.
        blog::Tfrm_blogconfig dialog;
        dialog.show();
        QVERIFY(typeInto(find<QLineEdit>(&dialog, "blogname"), QLatin1String(name)));
        QVERIFY(typeInto(find<QLineEdit>(&dialog, "blogowner"), QStringLiteral("Ann")));
        QVERIFY(typeInto(find<QLineEdit>(&dialog, "emailaddress"), QString()));
        find<QPushButton>(&dialog, "Button1")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    platform::DbConnection connection;
    connection.setFile(blog::BlogDatabase::path());
    // The reads below go through the blog database opened here.
    QVERIFY(connection.connect());
    const auto information = blog::BlogInformationRecord::read();
    QCOMPARE(information->name, QStringLiteral("Quay diary"));
    QCOMPARE(information->email, QString());
    blog::Tfrm_blogconfig shown;
    QCOMPARE(find<QLineEdit>(&shown, "blogname")->text(), QStringLiteral("Quay diary"));
    platform::DbCursor cursor(connection);
    cursor.setTableName(blog::kInformationTable);
    QVERIFY(cursor.open());
    // Two accepted dialogs leave a single information record.
    QCOMPARE(cursor.recordCount(), 1);
    // Cancel stores nothing.
    QVERIFY(typeInto(find<QLineEdit>(&shown, "blogname"), QStringLiteral("Not kept")));
    // `Button2` cancels; the stored name stays "Quay diary".
    find<QPushButton>(&shown, "Button2")->click();
    QCOMPARE(blog::BlogInformationRecord::read()->name, QStringLiteral("Quay diary"));
}

void TstBlogWindows::config_emptyTableShowsEmptyFieldsAndAddsTheRecord() {
    QVERIFY(blog::BlogDatabase::ensureExists());
    {
        platform::DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        // All information rows are removed, so the dialog opens on an empty table.
        QVERIFY(connection.executeScript(QStringLiteral("DELETE FROM bloginformation")));
    }
    blog::Tfrm_blogconfig dialog;
    dialog.show();
    for (const char *field : {"blogname", "blogowner", "emailaddress"}) {
        QCOMPARE(find<QLineEdit>(&dialog, field)->text(), QString());
    }
    QVERIFY(typeInto(find<QLineEdit>(&dialog, "blogowner"), QStringLiteral("Ann")));
    find<QPushButton>(&dialog, "Button1")->click();
    const auto information = blog::BlogInformationRecord::read();
    // Accepting on the empty table adds the record as id 1 with the owner typed.
    QCOMPARE(information->id, 1);
    QCOMPARE(information->owner, QStringLiteral("Ann"));
}

void TstBlogWindows::config_missingDatabase_closesAtOnce() {
    // The same blocking file as for the window: the "blog" folder cannot be made.
    QFile blocker(m_home->filePath(QStringLiteral("blog")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    blog::Tfrm_blogconfig dialog;
    // The reason and the place, not a reinstall the program does not need.
    QVERIFY2(m_prompts->lastText().contains(m_home->filePath(QStringLiteral("blog"))),
             qPrintable(m_prompts->lastText()));
    QVERIFY2(m_prompts->lastText().contains(QLatin1String("Not a directory")),
             qPrintable(m_prompts->lastText()));
    QVERIFY(!m_prompts->lastText().contains(QLatin1String("reinstall")));
    // The dialog gives its error while it is built, and `exec` then returns Rejected at once.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TstBlogWindows)
#include "tst_blogwindows.moc"
