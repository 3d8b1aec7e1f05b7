/*
 * Exercises ArticleEditor from outside: each slot builds an editor, feeds it a local file, a
 * FixtureServer page or inline HTML, drives its formatting and prompt methods, then checks
 * plainText, html, the saved file, busy and loadError. Loads finish asynchronously, so most tests
 * wait on loadFinished through loadAndWait, while one relies on a formatting call to hold until
 * the load ends. Prompts are answered ahead of time through ScriptedPrompts, whose queued answers
 * are taken in order and whose asked list records each prompt shown. Data-driven slots pair an
 * X_data function that adds rows with an X body that fetches the columns by name.
 */
#include "channel/articleeditor.h"
#include "fixtureserver.h"
#include "scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using tidewell::channel::ArticleEditor;
using tidewell::test::FixtureServer;
using tidewell::test::ScriptedPrompts;

// QTest runs each private slot as one test function; a slot named X_data supplies the rows for
// slot X, which runs once per row.
class TestArticleEditor final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadLocalFile_decodes_data();
    void loadLocalFile_decodes();
    void loadWebPage_fillsEditor_leavesImagesUnfetched();
    void failedLoad_endsBusy_showsReason_data();
    void failedLoad_endsBusy_showsReason();
    void emptyName_isRefused();
    void bold_togglesOnSelectionOnly();
    void editingKeys_reachTheTextBeforeWindowShortcuts();
    void insertHyperlink_linksSelection_cancelChangesNothing();
    void formattingWhileLoading_waitsOrDoesNothing();
    void editorDestroyedDuringWebLoad_cancelsFetch();
    void blogFormatting_appliesToSelection_data();
    void blogFormatting_appliesToSelection();
    void html_isPlainPortableMarkup_data();
    void html_isPlainPortableMarkup();
    void save_writesWholePageWithCharacterReferences();
    void insertImage_offersFileChooserThenAddress_data();
    void insertImage_offersFileChooserThenAddress();
    void insertImage_chosenFile_isCopiedBesideSavedArticle();
};

namespace {
// Loads name and waits for the end of the load; returns what loadFinished reported.
bool loadAndWait(ArticleEditor &editor, const QString &name) {
    // The spy is created before load starts so that the emission ending this load cannot be
    // missed.
    QSignalSpy finished(&editor, &ArticleEditor::loadFinished);
    // A refused name emits no loadFinished, so waiting on it would only time out after 20 seconds.
    if (!editor.load(name)) {
        return false;
    }
    if (!finished.wait(20000)) {
        return false;
    }
    // The first argument of the first emission is the success flag, so true means the load both
    // ended and succeeded.
    return finished.constFirst().constFirst().toBool();
}

// The anchor goes to from and the position to to, selecting the half-open range [from, to): on
// "hello world", 0 and 5 select "hello".
void selectText(ArticleEditor &editor, int from, int to) {
    QTextCursor cursor(editor.textEdit()->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.textEdit()->setTextCursor(cursor);
}

// A cursor's charFormat is that of the character before it, so position + 1 reads the character at
// position: formatAt(editor, 4) reads the "o" of "hello".
QTextCharFormat formatAt(const ArticleEditor &editor, int position) {
    QTextCursor cursor(editor.textEdit()->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
} // namespace

void TestArticleEditor::loadLocalFile_decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("UTF-8") << QByteArray("<html><body><p>caf\xc3\xa9</p></body></html>")
                           << QStringLiteral("caf\u00e9");
    // Bytes that are not UTF-8 and declare nothing: Windows-1252 (the euro sign is 0x80 there).
    QTest::newRow("Windows-1252") << QByteArray("<html><body><p>caf\xe9 \x80</p></body></html>")
                                  << QStringLiteral("caf\u00e9 \u20ac");
    // Here the meta charset declaration, not detection, decides how the byte after "caf" is read.
    QTest::newRow("declared Latin-1")
        << QByteArray("<html><head><meta charset=\"iso-8859-1\"></head><body><p>caf\xe9</p></body></html>")
        << QStringLiteral("caf\u00e9");
    // Input with no tags must come back as typed, with "<" kept as a literal character rather than
    // taken for markup.
    QTest::newRow("plain text") << QByteArray("just text, 1 < 2") << QStringLiteral("just text, 1 < 2");
}

void TestArticleEditor::loadLocalFile_decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedText);
    // QTemporaryDir deletes its folder when destroyed, so the page exists only for this test.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    ArticleEditor editor;
    QVERIFY(loadAndWait(editor, file.fileName()));
    QVERIFY(!editor.busy());
    QCOMPARE(editor.plainText(), expectedText);
    // A successful load leaves no stale error behind.
    QVERIFY(editor.loadError().isEmpty());
}

void TestArticleEditor::loadWebPage_fillsEditor_leavesImagesUnfetched() {
    FixtureServer server;
    server.serve("/news/today.htm",
                 "<html><body><h1>Today</h1><p>Fresh news</p><img src=\"pic.png\"></body></html>");
    ArticleEditor editor;
    QVERIFY(loadAndWait(editor, server.url("/news/today.htm")));
    QVERIFY(editor.plainText().contains(QStringLiteral("Fresh news")));
    // A single request proves the page's pic.png reference stayed in the text without being
    // downloaded.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().constFirst().path, QByteArray("/news/today.htm"));
}

// Two local failures and two HTTP failures, each of which load accepts at first and reports only
// later.
void TestArticleEditor::failedLoad_endsBusy_showsReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("404") << "404";
    QTest::newRow("refused connection") << "refused";
}

void TestArticleEditor::failedLoad_endsBusy_showsReason() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    FixtureServer server;
    QString name;
    if (kind == QLatin1String("missing")) {
        name = dir.filePath(QStringLiteral("nothing.htm"));
    } else if (kind == QLatin1String("folder")) {
        // The folder exists but is not a page, so this differs from the missing-file row.
        name = dir.path();
    } else if (kind == QLatin1String("404")) {
        name = server.url("/gone.htm");
    } else {
        // A port that FixtureServer expects to refuse connections, on the loopback address so
        // nothing leaves the machine.
        name = QStringLiteral("http://127.0.0.1:%1/x.htm").arg(FixtureServer::refusedPort());
    }
    ArticleEditor editor;
    // Earlier content that a failed load must leave untouched.
    editor.setHtml(QStringLiteral("<p>previous</p>"));
    QSignalSpy finished(&editor, &ArticleEditor::loadFinished);
    // These names pass load's first check; the failure shows only after the fetch, while busy
    // stays true until loadFinished.
    QVERIFY(editor.load(name));
    QVERIFY(editor.busy());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QVERIFY(!editor.busy());
    // The reason must name what failed to load, and it goes to loadError, not into the article.
    QVERIFY(editor.loadError().contains(name));
    QCOMPARE(editor.plainText(), QStringLiteral("previous")); // no error text inside the article
    // After the failure the text edit still takes edits.
    QVERIFY(!editor.textEdit()->isReadOnly());
}

void TestArticleEditor::emptyName_isRefused() {
    ArticleEditor editor;
    // A name of spaces only counts as empty: refused at once, without ever entering the busy
    // state.
    QVERIFY(!editor.load(QStringLiteral("   ")));
    QVERIFY(!editor.busy());
}

void TestArticleEditor::bold_togglesOnSelectionOnly() {
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>hello world</p>"));
    selectText(editor, 0, 5);
    editor.bold();
    QCOMPARE(formatAt(editor, 0).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(editor, 4).fontWeight(), int(QFont::Bold));
    // Comparing with <= accepts any weight that is not bold for the unselected "w".
    QVERIFY(formatAt(editor, 6).fontWeight() <= int(QFont::Normal));
    // A second call on the same, still bold selection removes the bold again.
    editor.bold();
    QVERIFY(formatAt(editor, 0).fontWeight() <= int(QFont::Normal));
}

void TestArticleEditor::editingKeys_reachTheTextBeforeWindowShortcuts() {
    // A window whose shortcuts use the same keys, as the main window does with Ctrl+A and Ctrl+U.
    QMainWindow window;
    // Allocated with new because setCentralWidget gives the window ownership.
    auto *editor = new ArticleEditor;
    window.setCentralWidget(editor);
    int fired = 0;
    // Five window shortcuts on the same keys the editor handles; any that triggers raises fired.
    for (const char *keys : {"Ctrl+A", "Ctrl+B", "Ctrl+I", "Ctrl+U", "Ctrl+Z"}) {
        auto *action = new QAction(&window);
        action->setShortcut(QKeySequence(QLatin1String(keys)));
        connect(action, &QAction::triggered, &window, [&fired] { ++fired; });
        window.addAction(action);
    }
    window.show();
    window.activateWindow();
    // Key events reach focus widgets only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    // Focus moves through events, so QTRY polls; the inner text edit, not the ArticleEditor
    // wrapper, must hold it.
    QTRY_COMPARE(QApplication::focusWidget(), editor->textEdit());
    // Typing "word" gives Ctrl+A something to select for the format keys that follow.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("word"));
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_I, Qt::Key_U}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    QCOMPARE(fired, 0);
    QCOMPARE(editor->textEdit()->textCursor().selectedText(), QStringLiteral("word"));
    // Position 1 reads the "o" of "word".
    const QTextCharFormat format = formatAt(*editor, 1);
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    QVERIFY(format.fontItalic());
    QVERIFY(format.fontUnderline());
    // Undo is the text's too: the underline goes again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fired, 0);
    QVERIFY(!formatAt(*editor, 1).fontUnderline());
    // Elsewhere in the window the shortcuts are the window's.
    auto *other = new QLineEdit;
    // The line edit sits in the window but outside the editor; the window takes ownership of it.
    window.setMenuWidget(other);
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_U, Qt::ControlModifier);
    // Exactly one trigger: the window shortcut works once focus leaves the text.
    QCOMPARE(fired, 1);
}

void TestArticleEditor::insertHyperlink_linksSelection_cancelChangesNothing() {
    ScriptedPrompts prompts;
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>see the news</p>"));
    // In "see the news", 8 to 12 selects "news".
    selectText(editor, 8, 12);
    prompts.answerText(QStringLiteral("http://example.com/news.htm"));
    editor.insertHyperlink();
    QCOMPARE(formatAt(editor, 8).anchorHref(), QStringLiteral("http://example.com/news.htm"));
    // Position 2 is the "e" of "see", outside the linked word.
    QVERIFY(!formatAt(editor, 2).isAnchor());
    QVERIFY(editor.html().contains(QStringLiteral("href=\"http://example.com/news.htm\"")));

    // Snapshot to show that a cancelled prompt changes nothing.
    const QString before = editor.html();
    selectText(editor, 0, 3);
    editor.insertHyperlink(); // nothing scripted: the box is cancelled
    QCOMPARE(editor.html(), before);
    // Both calls must have asked, even though only the first got an answer.
    QCOMPARE(prompts.asked().size(), 2);
}

void TestArticleEditor::formattingWhileLoading_waitsOrDoesNothing() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>loaded text</p>");
    file.close();

    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>old text</p>"));
    // The old text is selected so that bold would have something to act on.
    editor.selectAll();
    QVERIFY(editor.load(file.fileName()));
    // Bold during the load is expected to do nothing; the check at the end finds the loaded text
    // not bold.
    editor.bold(); // unavailable during the load
    QVERIFY(editor.busy());
    // With no spy or wait, busy being false on the next line shows this call held until the load
    // ended.
    editor.justifyRight(); // waits for the load, then aligns the loaded page
    QVERIFY(!editor.busy());
    QCOMPARE(editor.plainText(), QStringLiteral("loaded text"));
    // The mask drops every flag but the horizontal ones, so only the right alignment is compared.
    QCOMPARE(editor.textEdit()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QVERIFY(formatAt(editor, 0).fontWeight() <= int(QFont::Normal));
}

void TestArticleEditor::editorDestroyedDuringWebLoad_cancelsFetch() {
    FixtureServer server;
    server.hang("/slow.htm");
    auto *editor = new ArticleEditor;
    // The QPointer becomes null when the editor is deleted, so the test can see when that
    // happened.
    QPointer<ArticleEditor> alive(editor);
    QVERIFY(editor->load(server.url("/slow.htm")));
    // Both timers fire inside the fetch's wait; only a cancelled fetch returns before the second.
    bool stillWaiting = false;
    // Deletes the editor 100 ms in, while its page fetch is still pending.
    QTimer::singleShot(100, editor, [editor] { delete editor; });
    // Bound to the test object so it can still fire after the editor is gone; if it fired before
    // the check, the fetch held the event loop for 3 seconds.
    QTimer::singleShot(3000, this, [&stillWaiting] { stillWaiting = true; });
    QTRY_VERIFY(alive.isNull());
    // A short wait lets events queued by the deletion run before the flag is read.
    QTest::qWait(50);
    QVERIFY(!stillWaiting);
    // The fetch was sent once and not repeated.
    QCOMPARE(server.requests().size(), 1);
}

// Steps 1 to 7 map to point sizes; out-of-range steps clamp to the ends, so 0 behaves as 1 (8
// points) and 9 as 7 (36 points).
void TestArticleEditor::blogFormatting_appliesToSelection_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<qreal>("points");
    QTest::newRow("smallest") << 1 << 8.0;
    QTest::newRow("normal") << 3 << 12.0;
    QTest::newRow("largest") << 7 << 36.0;
    QTest::newRow("below range") << 0 << 8.0;
    QTest::newRow("above range") << 9 << 36.0;
}

void TestArticleEditor::blogFormatting_appliesToSelection() {
    QFETCH(int, step);
    QFETCH(qreal, points);
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>hello world</p>"));
    selectText(editor, 0, 5);
    editor.setFontSizeStep(step);
    // Size, family and colour go onto the same selection; each must add to the earlier ones, not
    // replace them.
    editor.setFontName(QStringLiteral("Courier"));
    editor.setColor(Qt::red);
    QCOMPARE(formatAt(editor, 0).fontPointSize(), points);
    QCOMPARE(formatAt(editor, 4).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});
    QCOMPARE(formatAt(editor, 4).foreground().color(), QColor(Qt::red));
    // Position 6 is the "w" of "world", outside the selection.
    QVERIFY(formatAt(editor, 6).foreground().color() != QColor(Qt::red));
    QCOMPARE(editor.plainText(), QStringLiteral("hello world"));
}

// The expected HTML is the bare paragraph with no document wrapper or toolkit styles; each row
// changes "world", positions 6 to 11.
void TestArticleEditor::html_isPlainPortableMarkup_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << ""
                             << "<p>Hello world</p>";
    QTest::newRow("bold") << "bold"
                          << "<p>Hello <b>world</b></p>";
    QTest::newRow("italic") << "italic"
                            << "<p>Hello <i>world</i></p>";
    QTest::newRow("underline") << "underline"
                               << "<p>Hello <u>world</u></p>";
    QTest::newRow("strike") << "strike"
                            << "<p>Hello <s>world</s></p>";
    QTest::newRow("centre") << "centre"
                            << "<p style=\"text-align: center\">Hello world</p>";
    QTest::newRow("colour") << "colour"
                            << "<p>Hello <span style=\"color: #ff0000\">world</span></p>";
    QTest::newRow("line break") << "break"
                                << "<p>Hello <br>world</p>";
    // The & inside the address must come out as &amp; in the attribute.
    QTest::newRow("link") << "link"
                          << "<p>Hello <a href=\"http://example.com/?a=1&amp;b=2\">world</a></p>";
    // Typed "<b> & " must come out as escaped text, never as a tag.
    QTest::newRow("markup in text") << "markup"
                                    << "<p>Hello &lt;b&gt; &amp; world</p>";
}

void TestArticleEditor::html_isPlainPortableMarkup() {
    QFETCH(QString, change);
    QFETCH(QString, expected);
    ScriptedPrompts prompts;
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>Hello world</p>"));
    // A copy of the editor's cursor; setTextCursor then makes its selection the editor's.
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    editor.textEdit()->setTextCursor(cursor);
    if (change == QLatin1String("bold")) {
        editor.bold();
    } else if (change == QLatin1String("italic")) {
        editor.italic();
    } else if (change == QLatin1String("underline")) {
        editor.underline();
    } else if (change == QLatin1String("strike")) {
        editor.strikeThrough();
    } else if (change == QLatin1String("centre")) {
        editor.justifyCenter();
    } else if (change == QLatin1String("colour")) {
        editor.setColor(Qt::red);
    } else if (change == QLatin1String("break")) {
        // The break and markup rows move this copy to 6 and insert through it, editing the
        // document directly.
        cursor.setPosition(6);
        // The line separator character is expected to be written as <br>.
        cursor.insertText(QString(QChar::LineSeparator));
    } else if (change == QLatin1String("link")) {
        prompts.answerText(QStringLiteral("http://example.com/?a=1&b=2"));
        editor.insertHyperlink();
    } else if (change == QLatin1String("markup")) {
        cursor.setPosition(6);
        cursor.insertText(QStringLiteral("<b> & "));
    }
    const QString html = editor.html();
    QCOMPARE(html, expected);
}

// Saving must write a full page: a doctype, CRLF line ends, é as the decimal reference &#233;, and
// each block on its own line.
void TestArticleEditor::save_writesWholePageWithCharacterReferences() {
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<html><head><title>Caf\u00e9</title></head><body><p>Caf\u00e9</p>"
                                  "<ul><li>one</li><li>two</li></ul></body></html>"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.htm"));
    QVERIFY(editor.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("<!DOCTYPE html>\r\n"), bytes.constData());
    QVERIFY(bytes.contains("<title>Caf&#233;</title>"));
    QVERIFY2(bytes.contains("<p>Caf&#233;</p>\r\n<ul>\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>"),
             bytes.constData());
    // Markers of the toolkit's own HTML export must not appear in the saved file.
    for (const char *toolkit : {"qrichtext", "-qt-", "font-family", "font-size"}) {
        QVERIFY2(!bytes.contains(toolkit), toolkit);
    }
}

// An empty chosen cancels the file chooser; a null typed queues no second answer, so the address
// box is cancelled.
void TestArticleEditor::insertImage_offersFileChooserThenAddress_data() {
    QTest::addColumn<QString>("chosen"); // empty: the chooser is cancelled
    QTest::addColumn<QString>("typed");  // null: the address box is cancelled
    QTest::addColumn<QString>("expectedSource");
    QTest::addColumn<QStringList>("asked");

    const QStringList chooserOnly{QStringLiteral("openFile")};
    const QStringList both{QStringLiteral("openFile"), QStringLiteral("inputText")};
    // A chosen file ends the prompts: the address box is never shown, and the path is used as is,
    // space included.
    QTest::newRow("file chosen") << QStringLiteral("/home/u/pics/photo one.png") << QString()
                                 << QStringLiteral("/home/u/pics/photo one.png") << chooserOnly;
    // Spaces around a typed address are trimmed.
    QTest::newRow("address typed") << QString() << QStringLiteral(" http://example.com/a.png ")
                                   << QStringLiteral("http://example.com/a.png") << both;
    // Both prompts are shown and both cancelled, so nothing is inserted.
    QTest::newRow("both cancelled") << QString() << QString() << QString() << both;
}

void TestArticleEditor::insertImage_offersFileChooserThenAddress() {
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, expectedSource);
    QFETCH(QStringList, asked);
    ScriptedPrompts prompts;
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>Hello</p>"));
    // The first answer always goes to the chooser; an empty one cancels it.
    prompts.answerText(chosen);
    if (!typed.isNull()) {
        prompts.answerText(typed);
    }
    editor.insertImage();

    QStringList kinds;
    for (const ScriptedPrompts::Asked &a : prompts.asked()) {
        kinds.append(a.kind);
    }
    QCOMPARE(kinds, asked);
    // The chooser offers pictures.
    QVERIFY2(prompts.asked().constFirst().text.contains(QStringLiteral("*.png")),
             qPrintable(prompts.asked().constFirst().text));
    // An empty expected source means the document must stay exactly as set.
    if (expectedSource.isEmpty()) {
        QCOMPARE(editor.html(), QStringLiteral("<p>Hello</p>"));
    } else {
        QVERIFY2(editor.html().contains(QStringLiteral("<img src=\"%1\"").arg(expectedSource)),
                 qPrintable(editor.html()));
    }
}

void TestArticleEditor::insertImage_chosenFile_isCopiedBesideSavedArticle() {
    QTemporaryDir pictures;
    // A tiny GIF as a literal; the length 43 is explicit because the literal holds NUL bytes that
    // would cut a C-string count short.
    const QByteArray gif(
        "GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02"
        "\x02D\x01\0;",
        43);
    const QString picture = pictures.filePath(QStringLiteral("dot.gif"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(gif), gif.size());
    file.close();

    ScriptedPrompts prompts;
    ArticleEditor editor;
    editor.setHtml(QStringLiteral("<p>Dot:</p>"));
    // The path answers the file chooser, so the address box is never reached.
    prompts.answerText(picture);
    editor.insertImage();

    QTemporaryDir site;
    // save's result tests true on success, gives error() on failure and dereferences to a list of
    // messages, which must be empty here.
    const auto messages = editor.save(site.filePath(QStringLiteral("a.htm")));
    QVERIFY2(messages, qPrintable(messages.error()));
    QVERIFY(messages->isEmpty());
    // Expected copy name: the first 12 hex digits of the content's SHA-256, a dash, then the
    // original name, as in "<12 hex>-dot.gif".
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(gif, QCryptographicHash::Sha256).toHex().left(12)) +
        QStringLiteral("-dot.gif");
    QFile saved(site.filePath(QStringLiteral("a.htm")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The image must point to the copy by a path relative to the article, under media/.
    QVERIFY2(bytes.contains(QByteArray("<img src=\"media/" + name.toLatin1() + '"')), bytes.constData());
    // The original folder's path must not leak into the saved page.
    QVERIFY(!bytes.contains(pictures.path().toUtf8()));
    QFile copy(site.filePath(QStringLiteral("media/") + name));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), gif);
}

// QTEST_MAIN creates the application the widgets need and runs every slot; the moc include is
// needed because the QObject class is declared in this file.
QTEST_MAIN(TestArticleEditor)
#include "tst_articleeditor.moc"
