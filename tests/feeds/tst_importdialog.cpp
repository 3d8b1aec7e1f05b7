/*
 * Drives the feed import dialog Tfrm_import through the ways a user starts an import. These are:
 * picking a file with the chooser, typing a path and pressing Button1, typing a remote address,
 * presetting a source before the dialog is shown, and closing during a fetch. ScriptedPrompts
 * answers and records every box, and RecordingStatusLine records the status line where a test
 * reads it. FixtureServer stands in for remote feeds. Results are read from Edit1 (the source
 * used), Edit2 (the document written), the dialog's result and visibility, and files on disk.
 * Written channel documents are loaded back with loadChannelTree to check their top-level texts
 * and link values.
 */
#include "channel/documentfile.h"
#include "feeds/rss_import.h"
#include "fixtureserver.h"
#include "keyboard.h"
#include "platform/statusline.h"
#include "recordingstatusline.h"
#include "scriptedprompts.h"
#include "testhome.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tidewell;
using feeds::Tfrm_import;
using platform::PromptType;
using test::FixtureServer;
using test::ScriptedPrompts;

// Lets PromptType serve as a QTest data column in refusedOrFailedFetch_data.
Q_DECLARE_METATYPE(tidewell::platform::PromptType)

namespace {
QString fixture(const char *name) {
    // Fixtures are read from the source tree, whose path is compiled in as
    // TIDEWELL_TEST_SOURCE_DIR.
    return QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name);
}

QByteArray fixtureBytes(const char *name) {
    QFile file(fixture(name));
    // A fixture that cannot be opened yields an empty array, so the test fails on a comparison
    // instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using test::RecordingStatusLine;

// The top-level texts of the channel document at path.
QStringList topLevelTexts(const QString &path) {
    channel::ChannelTree tree;
    // On a load failure the error text is returned as the only entry, so the failing comparison
    // prints why.
    if (const platform::Status loaded = channel::loadChannelTree(tree, path); !loaded) {
        return {loaded.error()};
    }
    QStringList texts;
    for (int i = 0; i < tree.topLevelCount(); ++i) {
        texts << QString::fromStdString(tree.topLevel(i)->text);
    }
    return texts;
}

// The values of the document's link nodes, in order.
QStringList linksOf(const QString &path) {
    channel::ChannelTree tree;
    if (const platform::Status loaded = channel::loadChannelTree(tree, path); !loaded) {
        return {loaded.error()};
    }
    QStringList links;
    // Walks every node in document order; a "link" node's value is its first child's text, and
    // link nodes without children are skipped.
    for (channel::TreeNode *node = tree.first(); node; node = channel::ChannelTree::next(node)) {
        if (node->text == "link" && node->childCount() > 0) {
            links << QString::fromStdString(node->child(0)->text);
        }
    }
    return links;
}

void typeAddress(Tfrm_import &dialog, const QString &address) {
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource"));
    // Clearing first makes the typed address replace any earlier text; Return then starts the
    // fetch.
    field->clear();
    QTest::keyClicks(field, address);
    QTest::keyClick(field, Qt::Key_Return);
}
} // namespace

class TestImportDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localFile_data();
    void localFile();
    void remoteFetch_followsRedirectAndStoresInDataDirectory();
    void remoteAtom_relativeLinksReadAgainstItsAddress();
    void refusedOrFailedFetch_data();
    void refusedOrFailedFetch();
    void closingDuringFetch_cancelsIt();
    void presetCommandLineFile_processesOnceShown();
    void processFile_takesTheTypedPath_data();
    void processFile_takesTheTypedPath();
    void enterReleasedByTheBoxItOpened_fetchesNothingAgain();
};

void TestImportDialog::localFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("box");  // the box after the chooser, empty for none
    QTest::addColumn<QString>("item"); // a top-level text of the document written
    // Accepted rows check that the document holds the given item text; refused rows check which
    // box the refusal brings.
    QTest::newRow("rss") << QStringLiteral("sample.rss") << true << QString()
                         << QStringLiteral("item - First post");
    // A feed that is not well-formed is still imported, but the chooser is followed by a Warning
    // box.
    QTest::newRow("not well-formed: imported with a warning")
        << QStringLiteral("recovered.rss") << true << QStringLiteral("The feed is not well-formed (")
        << QStringLiteral("item - Stall & stand");
    QTest::newRow("atom") << QStringLiteral("quirks.atom") << true << QString()
                          << QStringLiteral("item - An episode");
    QTest::newRow("html page refused")
        << QStringLiteral("page.html") << false << QStringLiteral("This does not seem to be a valid RSS file")
        << QString();
    // A feed without a channel is refused with an error naming the level and the item.
    QTest::newRow("invalid level") << QStringLiteral("no-channel.rss") << false
                                   << QStringLiteral("Invalid level (2) for item \"title\"") << QString();
}

void TestImportDialog::localFile() {
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(QString, box);
    QFETCH(QString, item);
    test::TestHome home;
    QTemporaryDir dir;
    const QString source = dir.filePath(file);
    // The source is copied into a temporary directory, because the document is written beside it.
    // Its name is the part before the first '.' plus ".chf", e.g. "sample.rss" gives "sample.chf".
    QVERIFY(QFile::copy(fixture(file.toLatin1().constData()), source));
    const QString document = dir.filePath(file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".chf"));

    ScriptedPrompts prompts;
    // The chooser, the first prompt, is answered with the copied source's path.
    prompts.answerText(source);
    Tfrm_import dialog;
    dialog.show();
    // Clicking the browse button opens the chooser; its answer fills the local field and the
    // import runs without any further click.
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("localresourceBrowse")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("localresource"))->text(), source);
    QCOMPARE(dialog.Edit1(), source);
    // An accepted import closes the dialog; a refused one leaves it open for another try.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(QFile::exists(document), accepted);
    if (accepted) {
        QCOMPARE(dialog.Edit2(), document);
        // Every accepted document starts with a "title" top-level node.
        QCOMPARE(topLevelTexts(document).constFirst(), QStringLiteral("title"));
        QVERIFY2(topLevelTexts(document).contains(item), qPrintable(topLevelTexts(document).join(u'|')));
        QCOMPARE(prompts.asked().size(), box.isEmpty() ? 1 : 2); // the chooser, and the warning if any
        if (!box.isEmpty()) {
            QCOMPARE(prompts.asked().constLast().type, PromptType::Warning);
            QVERIFY2(prompts.lastText().startsWith(box), qPrintable(prompts.lastText()));
        }
    } else {
        // A refusal shows the chooser and then exactly one Error box whose text starts with the
        // row's box.
        QCOMPARE(prompts.asked().size(), 2);
        QCOMPARE(prompts.asked().constLast().type, PromptType::Error);
        QVERIFY2(prompts.lastText().startsWith(box), qPrintable(prompts.lastText()));
    }
}

void TestImportDialog::remoteFetch_followsRedirectAndStoresInDataDirectory() {
    test::TestHome home;
    FixtureServer server;
    server.serve("/feeds/news.rss", fixtureBytes("sample.rss"));
    // The redirect leads from "/old/news.rss" to "/feeds/news.rss", and the stored copy takes its
    // name from the target: data/news.rss, with news.chf beside it.
    server.redirect("/old/news.rss", server.url("/feeds/news.rss").toUtf8());
    RecordingStatusLine status;
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    dialog.show();
    typeAddress(dialog, server.url("/old/news.rss"));

    // A successful remote import shows no box at all.
    QCOMPARE(prompts.asked().size(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString stored = home.filePath(QStringLiteral("data/news.rss"));
    QCOMPARE(dialog.Edit1(), stored);
    QCOMPARE(dialog.Edit2(), home.filePath(QStringLiteral("data/news.chf")));
    QVERIFY(topLevelTexts(dialog.Edit2()).contains(QStringLiteral("item - First post")));
    QFile copy(stored);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The stored copy is checked by its first bytes, so storing the wrong body fails here.
    QVERIFY(copy.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--"));
    QCOMPARE(server.requests().constFirst().headers.value("user-agent"),
             QByteArray("Tidewell RSS import module"));
    // Status texts are matched exactly as the dialog emits them, so changing a message means
    // changing it here as well.
    for (const char *text : {"Connecting to server..", "Site is redirecting us.. hold on Zub..",
                             "File succesfully retrieved, commence parsing..", "Parsing RSS file",
                             "news.chf retrieved and parsed succesfully"}) {
        QVERIFY2(status.messages.contains(QLatin1String(text)), text);
    }
    // The field keeps the address as typed.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource"))->text(),
             server.url("/old/news.rss"));
}

// A fetched feed's relative links are read against the address it was fetched from.
void TestImportDialog::remoteAtom_relativeLinksReadAgainstItsAddress() {
    test::TestHome home;
    FixtureServer server;
    server.serve("/blog/feed.atom",
                 "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>T</title><link href=\"./\"/>"
                 "<entry><title>E</title><link href=\"posts/1.html\"/><id>urn:1</id></entry></feed>");
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    dialog.show();
    typeAddress(dialog, server.url("/blog/feed.atom"));
    QCOMPARE(prompts.asked().size(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Against "/blog/feed.atom", the link "./" resolves to "/blog/" and "posts/1.html" to
    // "/blog/posts/1.html", in document order.
    QCOMPARE(linksOf(dialog.Edit2()), (QStringList{server.url("/blog/"), server.url("/blog/posts/1.html")}));
}

void TestImportDialog::refusedOrFailedFetch_data() {
    QTest::addColumn<QString>("address"); // "%1" is replaced by the server's address
    QTest::addColumn<PromptType>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("requests");
    const QString warning = QStringLiteral("Please fill in complete url of file to be retrieved");
    // An empty address and a bare scheme, in any case, only warn, and no request reaches the
    // server.
    QTest::newRow("empty") << QString() << PromptType::Warning << warning << false << 0;
    QTest::newRow("bare scheme, any case")
        << QStringLiteral("HTTP://") << PromptType::Warning << warning << false << 0;
    // The host is matched without regard to case: "FeedStack" appears lowercased in the box, and
    // no fetch is made.
    QTest::newRow("unsupported aggregator")
        << QStringLiteral("http://www.FeedStack.example/u/1") << PromptType::Information
        << QStringLiteral("Feeds of feedstack.example are not supported at this time.") << false << 0;
    // "/gone.rss" is not served, so the server's error answer closes the dialog after one request.
    QTest::newRow("error answer closes cancelled")
        << QStringLiteral("%1/gone.rss") << PromptType::Error
        << QStringLiteral("cannot retrieve requested file, check url for accuracy") << true << 1;
    // The .invalid host never reaches the fixture server, so no request is counted; the dialog
    // stays open and the status line names the cause.
    QTest::newRow("unknown host keeps the dialog open")
        << QStringLiteral("http://no-such-host.invalid/a.rss") << PromptType::Error
        << QStringLiteral("Host no-such-host.invalid not found") << false << 0;
    // An empty box marks the row checked specially below: one request, then an HTML refusal.
    QTest::newRow("address ending in / imports under a made-up name")
        << QStringLiteral("%1/feed/") << PromptType::Error << QString() << false << 1;
}

void TestImportDialog::refusedOrFailedFetch() {
    QFETCH(QString, address);
    QFETCH(PromptType, type);
    QFETCH(QString, box);
    QFETCH(bool, closes);
    QFETCH(int, requests);
    test::TestHome home;
    FixtureServer server;
    // Served under "/feed/": a web page, so the stored copy is refused after the fetch.
    server.serve("/feed/", fixtureBytes("page.html"));
    RecordingStatusLine status;
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    dialog.show();
    typeAddress(dialog,
                address.contains(QLatin1String("%1")) ? address.arg(server.url(QByteArray())) : address);

    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(dialog.isVisible(), !closes);
    // Every row ends Rejected, whether the dialog closes or stays open.
    QCOMPARE(dialog.result() == QDialog::Rejected, true);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().type, type);
    if (box.isEmpty()) {
        // The fetched copy was stored under a name made from host and path, then refused as not RSS.
        QCOMPARE(
            prompts.lastText(),
            QStringLiteral("This does not seem to be a valid RSS file\nIt is an HTML page, not a feed."));
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("data/127.0.0.1_feed.xml"))));
    } else {
        QCOMPARE(prompts.lastText(), box);
    }
    if (address.contains(QLatin1String(".invalid"))) {
        QVERIFY(status.messages.contains(QStringLiteral("Invalid host name, make sure name is correct.")));
    }
}

void TestImportDialog::closingDuringFetch_cancelsIt() {
    test::TestHome home;
    FixtureServer server;
    server.hang("/slow.rss");
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    dialog.show();
    // The dialog is closed 200 ms into the fetch of the hanging "/slow.rss".
    QTimer::singleShot(200, &dialog, [&dialog] { dialog.close(); });
    QElapsedTimer clock;
    clock.start();
    typeAddress(dialog, server.url("/slow.rss"));
    // typeAddress must return well within 10 seconds, so closing has to end the wait on the fetch.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancelling by closing shows no box.
    QCOMPARE(prompts.asked().size(), 0);
}

void TestImportDialog::processFile_takesTheTypedPath_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("box"); // the start of the error box, empty for none
    QTest::newRow("rss") << QStringLiteral("sample.rss") << true << QString();
    QTest::newRow("atom") << QStringLiteral("quirks.atom") << true << QString();
    QTest::newRow("html page: refused, saying what it is")
        << QStringLiteral("page.html") << false
        << QStringLiteral("This does not seem to be a valid RSS file\nIt is an HTML page, not a feed.");
}

// The user types (or pastes) a path into the local field and presses "Process file": that file is
// imported, without the chooser ever being opened.
void TestImportDialog::processFile_takesTheTypedPath() {
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(QString, box);
    test::TestHome home;
    QTemporaryDir dir;
    const QString source = dir.filePath(file);
    QVERIFY(QFile::copy(fixture(file.toLatin1().constData()), source));
    RecordingStatusLine status;
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("localresource")), source);
    // Button1 imports the file named in the local field, so on success no prompt is asked at all.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(dialog.Edit1(), source);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(QFile::exists(dir.filePath(file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".chf"))),
             accepted);
    if (accepted) {
        QVERIFY(prompts.asked().isEmpty());
    } else {
        QCOMPARE(prompts.asked().size(), 1);
        QCOMPARE(prompts.asked().constFirst().type, PromptType::Error);
        QVERIFY2(prompts.lastText().startsWith(box), qPrintable(prompts.lastText()));
        // The status line ends on the refusal, not on a step that suggests the import goes on.
        QCOMPARE(status.messages.constLast(), QStringLiteral("This does not seem to be a valid RSS file"));
    }
}

void TestImportDialog::presetCommandLineFile_processesOnceShown() {
    test::TestHome home;
    QTemporaryDir dir;
    // A comma in the file name: the document is written without it.
    const QString source = dir.filePath(QStringLiteral("news,today.rss"));
    QVERIFY(QFile::copy(fixture("sample.rss"), source));
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    // presetSource ticks CheckBox1 and fills the local field but processes nothing yet; the 400 ms
    // wait below checks that.
    dialog.presetSource(source);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("localresource"))->text(), source);
    QTest::qWait(400);
    QVERIFY(dialog.Edit2().isEmpty());                   // nothing happens before the dialog is shown
    QTimer::singleShot(5000, &dialog, &QDialog::reject); // a safety net should the import not run
    // exec shows the dialog modally; the preset import must run once it is shown and accept the
    // dialog before the safety net rejects it.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The comma is dropped from the document name: "news,today.rss" gives "newstoday.chf" in the
    // source's directory.
    QCOMPARE(dialog.Edit2(), dir.filePath(QStringLiteral("newstoday.chf")));
    QVERIFY(QFile::exists(dialog.Edit2()));
    QCOMPARE(prompts.asked().size(), 0);
}

void TestImportDialog::enterReleasedByTheBoxItOpened_fetchesNothingAgain() {
    ScriptedPrompts prompts;
    Tfrm_import dialog;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource"));
    // The address points at a port that refuses connections, so the fetch fails and opens a box.
    // The shared check is handed the field and the prompts.
    field->setText(QStringLiteral("http://127.0.0.1:%1/feed.rss").arg(FixtureServer::refusedPort()));
    test::checkEnterReleasedByTheBoxItOpenedFetchesNothing(field, prompts);
}

QTEST_MAIN(TestImportDialog)
#include "tst_importdialog.moc"
