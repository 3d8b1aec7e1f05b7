/*
 * Drives the feed validator dialog through Qt Test the way a user would. Each test sets a feed
 * path or URL and triggers validation with Return in the feedname field or a click on Button1. It
 * then reads the dialog's widgets, found by object name, and the boxes captured by
 * ScriptedPrompts. Remote feeds come from a FixtureServer, whose request log lets tests count
 * fetches and HEAD requests; local feeds are written into a QTemporaryDir. Tests queue a prompt
 * answer before the action that raises a box, then check the box count, type and text together
 * with the rows of ListView1, FeedCheck and PodcastCheck.
 */
#include "feeds/rss_validator.h"
#include "fixtureserver.h"
#include "keyboard.h"
#include "oddfiles.h"
#include "scriptedprompts.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using tidewell::feeds::Tfrm_validator;
using tidewell::test::FixtureServer;
using tidewell::test::ScriptedPrompts;

// QTest runs each private slot as one test case, in the order they are declared.
class TestValidatorDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorAnswer_thenValidate_listsFiveMarkersWithOneBox();
    void fetchedFeed_isValidatedInsideTheFetch();
    void localFile_feedCheckListedWithLines();
    void onlyHintsInFeedCheck_passes();
    void oddFile_refusedWithABox();
    void enterReleasedByTheBoxItOpened_runsNothingAgain();
    void podcast_thirdListAndCheckMedia();
    void checkMedia_stopsBetweenFiles();
};

namespace {
// The explicit size of 26 is needed because the literal contains NUL bytes, which would otherwise
// end the QByteArray early. The 26 bytes plus 20 zero bytes give a 46-byte body for /art.png.
QByteArray png1400() {
    QByteArray head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x05\x78\0\0\x05\x78\x08\x02", 26);
    return head + QByteArray(20, '\0');
}

// A podcast on the server whose channel lacks itunes:explicit; its three episodes: one right, one whose
// length is not the file's and whose server does not resume, one missing.
void servePodcast(FixtureServer &server) {
    server.serve("/art.png", png1400());
    // Only ep1 gets the Accept-Ranges header, so it is the episode that should draw no row from
    // the media check.
    FixtureServer::Reply right;
    right.body = QByteArray(90000, 'a');
    right.headers = {{"Accept-Ranges", "bytes"}};
    server.route("/ep1.mp3", right);
    // ep2 is served with 90000 bytes and no Accept-Ranges header, while its enclosure below claims
    // 95000. This yields both the length error and the resume warning on its line.
    server.serve("/ep2.mp3", QByteArray(90000, 'b'));
    // The lambda captures the server by reference so that each enclosure URL points at this
    // server; /ep3.mp3 is given no route at all.
    const auto episode = [&](int n, const char *path, int length) -> QByteArray {
        return "<item><title>E" + QByteArray::number(n) + "</title><enclosure url=\"" +
               server.url(path).toUtf8() + "\" length=\"" + QByteArray::number(length) +
               "\" type=\"audio/mpeg\"/><guid isPermaLink=\"false\">e" + QByteArray::number(n) +
               "</guid><pubDate>Sun, 05 Sep 2010 10:00:00 GMT</pubDate></item>\n";
    };
    server.serve("/podcast.xml",
                 "<?xml version=\"1.0\"?>\n"
                 "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
                 "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">\n"
                 "<channel>\n<title>Pod</title>\n<link>https://pod.example.org/</link>\n"
                 "<description>d</description>\n"
                 "<itunes:image href=\"" +
                     server.url("/art.png").toUtf8() +
                     "\"/>\n"
                     "<itunes:category text=\"Technology\"/>\n" +
                     episode(1, "/ep1.mp3", 90000) + episode(2, "/ep2.mp3", 95000) +
                     episode(3, "/ep3.mp3", 90000) + "</channel>\n</rss>\n");
}

// Joins the first three columns with single spaces, for example "3 Error The channel has no ...".
// This lets the checks use startsWith on the number, kind and message together.
QStringList rowsOf(const QTreeWidget &list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        rows << item->text(0) + QLatin1Char(' ') + item->text(1) + QLatin1Char(' ') + item->text(2);
    }
    return rows;
}
} // namespace

// Return on a URL only switches the dialog to remote mode. The click on Button1 runs the
// validation that lists the five marker rows, raises one box and disables Button1.
void TestValidatorDialog::errorAnswer_thenValidate_listsFiveMarkersWithOneBox() {
    FixtureServer server;
    ScriptedPrompts prompts;
    Tfrm_validator dialog;
    dialog.setFeedname(server.url("/missing.rss"));
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("feedname")), Qt::Key_Return);
    QVERIFY(dialog.remoteMode());
    // No answer is queued yet, so this proves that Return alone raised no box.
    QVERIFY(prompts.asked().isEmpty());
    // The answer is queued only now, for the single box the Button1 click raises.
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItemCount(), 5);
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItem(4)->text(0),
             QStringLiteral("5"));
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.lastText(),
             QStringLiteral("Important markers are missing, validation cannot be continued."));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
}

// The title's text runs onto a second line, so the fetch must itself produce the title-marker row
// and the box without any Button1 click.
void TestValidatorDialog::fetchedFeed_isValidatedInsideTheFetch() {
    FixtureServer server;
    server.serve("/feed.xml",
                 "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n<item>\n<title>a\n</title>\n"
                 "</item>\n</channel></rss>\n");
    ScriptedPrompts prompts;
    // The answer is queued before Return because the box appears during the fetch.
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(server.url("/feed.xml"));
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("feedname")), Qt::Key_Return);
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItemCount(), 1);
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItem(0)->text(1),
             QStringLiteral("error in title marker "));
    QCOMPARE(prompts.lastText(), QStringLiteral("Errors in file, details are in the error display"));
}

void TestValidatorDialog::localFile_feedCheckListedWithLines() {
    // Every marker is there and every element closes on its line, but dc: is never declared and the date
    // is not RFC 822: only the feed check lists them.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
               "<rss version=\"2.0\">\r\n"
               "  <channel>\r\n"
               "    <title>Notes</title>\r\n"
               "    <link>https://notes.example.net/</link>\r\n"
               "    <description><![CDATA[<p>Short notes</p>]]></description>\r\n"
               "    <item>\r\n"
               "      <title>First</title>\r\n"
               "      <dc:creator>Ann</dc:creator>\r\n"
               "      <pubDate>2024-05-01</pubDate>\r\n"
               "    </item>\r\n"
               "  </channel>\r\n"
               "</rss>\r\n");
    file.close();
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(file.fileName());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    // The marker list stays empty; all findings go to FeedCheck.
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItemCount(), 0);
    const auto *check = dialog.findChild<QTreeWidget *>(QStringLiteral("FeedCheck"));
    // The rows carry file line numbers: 3 for channel (hint about atom:link), 9 for dc:creator and
    // 10 for the non-RFC 822 pubDate.
    QCOMPARE(check->topLevelItemCount(), 3);
    QCOMPARE(check->topLevelItem(0)->text(0), QStringLiteral("3"));
    QCOMPARE(check->topLevelItem(0)->text(1), QStringLiteral("Hint"));
    QVERIFY(check->topLevelItem(0)->text(2).contains(QLatin1String("atom:link")));
    QCOMPARE(check->topLevelItem(1)->text(0), QStringLiteral("9"));
    QCOMPARE(check->topLevelItem(1)->text(1), QStringLiteral("Error"));
    QVERIFY(check->topLevelItem(1)->text(2).contains(QLatin1String("\"dc\"")));
    QCOMPARE(check->topLevelItem(2)->text(0), QStringLiteral("10"));
    QVERIFY(check->topLevelItem(2)->text(2).contains(QLatin1String("2024-05-01")));
    // A clean marker list is no success while the feed check found errors; the message points at the
    // list that holds them, and its first error is selected.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().type, tidewell::platform::PromptType::Error);
    QCOMPARE(prompts.lastText(), QStringLiteral("Errors in file, details are in the Feed check list"));
    // Row 1 is selected, not row 0, because row 0 is a Hint and the selection goes to the first
    // Error.
    QCOMPARE(check->currentItem(), check->topLevelItem(1));
    QVERIFY(check->topLevelItem(1)->isSelected());
    // No podcast: no podcast list.
    QVERIFY(!dialog.findChild<QTreeWidget *>(QStringLiteral("PodcastCheck"))->isVisibleTo(&dialog));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("CheckMedia"))->isVisibleTo(&dialog));
}

// A channel with no items leaves one FeedCheck row. The Information box shows that this row does
// not block success.
void TestValidatorDialog::onlyHintsInFeedCheck_passes() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n<title>t</title>\r\n"
               "<link>http://example.com/</link>\r\n<description>d</description>\r\n</channel>\r\n"
               "</rss>\r\n");
    file.close();
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(file.fileName());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("FeedCheck"))->topLevelItemCount(), 1);
    QCOMPARE(prompts.asked().constFirst().type, tidewell::platform::PromptType::Information);
    QCOMPARE(prompts.lastText(), QStringLiteral("Congratulations, this file seems to checks out ok"));
}

void TestValidatorDialog::oddFile_refusedWithABox() {
    QTemporaryDir dir;
    // makeFifo returns an empty string when it cannot create the FIFO, so that case fails here
    // rather than later.
    const QString fifo = tidewell::test::makeFifo(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(!fifo.isEmpty());
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(fifo);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(prompts.lastText(), QStringLiteral("%1 is not a regular file").arg(fifo));
    // Unlike a failed marker check, this refusal leaves Button1 enabled.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
}

void TestValidatorDialog::enterReleasedByTheBoxItOpened_runsNothingAgain() {
    FixtureServer server;
    server.serve("/feed.xml", "<rss version=\"2.0\"><channel>\n<title>a\n</channel></rss>\n");
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(server.url("/feed.xml"));
    // The focus must really be in the field for the Enter helpers below to reach it.
    QVERIFY(tidewell::test::focusField(dialog.findChild<QLineEdit *>(QStringLiteral("feedname"))));
    tidewell::test::pressEnter();
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(prompts.lastText(), QStringLiteral("Errors in file, details are in the error display"));
    // The user closes that box with Enter: its release arrives at the path field.
    tidewell::test::releaseEnterThatClosedABox();
    // The request count and box count stay at one: the stray release neither refetched nor raised
    // a box. unexpected() at zero shows no box appeared without a queued answer.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.unexpected(), 0);
    // Enter pressed in the field fetches and validates again.
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    tidewell::test::pressEnter();
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(prompts.asked().size(), 2);
}

void TestValidatorDialog::podcast_thirdListAndCheckMedia() {
    FixtureServer server;
    servePodcast(server);
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("PodcastCheck"));
    auto *checkMedia = dialog.findChild<QPushButton *>(QStringLiteral("CheckMedia"));
    // The podcast list stays hidden until a podcast feed has been loaded.
    QVERIFY(!list->isVisibleTo(&dialog));
    dialog.setFeedname(server.url("/podcast.xml"));
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("feedname")), Qt::Key_Return);
    QVERIFY(list->isVisibleTo(&dialog));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("PodcastCheckLabel"))->isVisibleTo(&dialog));
    QStringList rows = rowsOf(*list);
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith(QStringLiteral("3 Error The channel has no <itunes:explicit>.")),
             qPrintable(rows[0]));
    QCOMPARE(prompts.lastText(), QStringLiteral("Errors in file, details are in the Podcast check list"));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));

    QVERIFY(checkMedia->isEnabled());
    QTest::mouseClick(checkMedia, Qt::LeftButton);
    rows = rowsOf(*list);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[1].startsWith(QStringLiteral("10 Error The enclosure gives 95000 as the length of ")) &&
                 rows[1].contains(QLatin1String("the server 90000 bytes")),
             qPrintable(rows[1]));
    QVERIFY2(
        rows[2].startsWith(QStringLiteral("10 Warning The server does not send \"Accept-Ranges: bytes\"")),
        qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith(QStringLiteral("11 Error The server answers 404 for the media file")),
             qPrintable(rows[3]));
    // The media check must send one HEAD per enclosure, so three in total.
    qsizetype heads = 0;
    for (const auto &request : server.requests()) {
        heads += request.method == "HEAD" ? 1 : 0;
    }
    QCOMPARE(heads, 3);
    // The progress bar is hidden again once the run ends.
    QVERIFY(!dialog.findChild<QProgressBar *>(QStringLiteral("pbar1"))->isVisibleTo(&dialog));

    // Asked again, the media rows are replaced, not added twice.
    QTest::mouseClick(checkMedia, Qt::LeftButton);
    // Four again, not seven: a second run drops the earlier media rows first.
    QCOMPARE(list->topLevelItemCount(), 4);
}

void TestValidatorDialog::checkMedia_stopsBetweenFiles() {
    FixtureServer server;
    servePodcast(server);
    ScriptedPrompts prompts;
    prompts.answer(tidewell::platform::PromptAnswer::Ok);
    Tfrm_validator dialog;
    dialog.setFeedname(server.url("/podcast.xml"));
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("feedname")), Qt::Key_Return);
    auto *checkMedia = dialog.findChild<QPushButton *>(QStringLiteral("CheckMedia"));
    // Taken after the feed fetch, so only the media check's requests are counted.
    const qsizetype before = server.requests().size();
    // The second click lands while the first file is asked: the button stops the run.
    QTimer::singleShot(0, checkMedia, [checkMedia] { QTest::mouseClick(checkMedia, Qt::LeftButton); });
    QTest::mouseClick(checkMedia, Qt::LeftButton);
    // Exactly one request after the baseline means the run stopped after the first file and never
    // asked the other two.
    QCOMPARE(server.requests().size() - before, 1);
    // The button label returns to its idle text; the & marks the mnemonic letter.
    QCOMPARE(checkMedia->text(), QStringLiteral("Check &media"));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestValidatorDialog)
#include "tst_validatordialog.moc"
