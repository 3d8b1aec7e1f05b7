/*
 * Drives the OPML import dialog through its widgets, found by object name, and checks the rows of
 * its list, its status panels, the files it writes and the boxes it raises. Each test builds a
 * TestHome, so the data directory lies under a throwaway home, and ScriptedPrompts, which answers
 * the file chooser and records every box shown. FixtureServer provides the feeds, and where needed
 * the list itself. rowTexts flattens each list row into a "status/handled/mark" string, so a whole
 * batch is compared in one line.
 */
#include "feeds/rss_importopml.h"
#include "fixtureserver.h"
#include "keyboard.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using tidewell::test::readFile;
using namespace tidewell;
using feeds::Tfrm_importopml;
using test::FixtureServer;
using test::ScriptedPrompts;

namespace {
// Builds one outline line with url as its xmlUrl attribute, so each feed sits on a line of its own
// ending in LF.
QByteArray outline(const QString &url) {
    return "    <outline text=\"feed\" type=\"rss\" xmlUrl=\"" + url.toUtf8() + "\"/>\n";
}

QByteArray opmlOf(const QStringList &urls) {
    // The list is written with LF breaks; the local test then checks that the stored copy has CR
    // LF instead.
    QByteArray text = "<?xml version=\"1.0\"?>\n<opml version=\"1.1\">\n<body>\n";
    for (const QString &url : urls) {
        text += outline(url);
    }
    return text + "</body>\n</opml>\n";
}

// Tells the mark icons apart by cache key. A null icon gives '-', the dialog's StoredMark icon
// gives 's', and any other icon gives 'f', so an unexpected icon reads as a failure.
QChar markLetter(const Tfrm_importopml &dialog, const QIcon &icon) {
    if (icon.isNull()) {
        return QLatin1Char('-');
    }
    return icon.cacheKey() == dialog.markIcon(feeds::OpmlImport::StoredMark).cacheKey() ? QLatin1Char('s')
                                                                                        : QLatin1Char('f');
}

// "status/handled/mark" for every row: mark s (stored), f (failed) or - (none).
QStringList rowTexts(const Tfrm_importopml &dialog) {
    // Column 0 holds the status and column 2 the handled text. Column 1 holds the feed address and
    // column 3 the failure reason, and the tests read those two separately.
    const auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << item->text(0) + QLatin1Char('/') + item->text(2) + QLatin1Char('/') +
                    markLetter(dialog, item->icon(0));
    }
    return rows;
}

} // namespace

class TestOpmlDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localOpml_threeFeedsStored();
    void remoteOpml_deadFeedsLeaveTheOthersStored();
    void opmlWithoutOutlines_endsAtOnce();
    void unreadableSource_orFolder_startsNoBatch();
    void enterReleasedByTheBoxItOpened_fetchesNothingAgain();
};

// A local list of three reachable feeds. Choosing the file through the browse button starts the
// batch, and no further prompt appears.
void TestOpmlDialog::localOpml_threeFeedsStored() {
    test::TestHome home;
    FixtureServer server;
    server.serve("/a.rss", "<rss>a</rss>\n");
    server.serve("/b.xml", "<rss>b</rss>\n");
    server.serve("/c.rss", "<rss>c</rss>\n");
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("list.opml"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(opmlOf({server.url("/a.rss"), server.url("/b.xml"), server.url("/c.rss")}));
    }
    ScriptedPrompts prompts;
    prompts.answerText(source);
    Tfrm_importopml dialog;
    const QString data = home.filePath(QStringLiteral("data/"));
    // Before anything runs, the output folder is the home's data directory with a trailing
    // separator, panels 0 and 2 hold their labels, and Button1 is disabled.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("outdir"))->text(), data);
    QCOMPARE(dialog.panelText(0), QStringLiteral("Status"));
    QCOMPARE(dialog.panelText(2), QStringLiteral("Files"));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
    dialog.show();
    // While a feed is fetched, its row is the focused one and shows "Http".
    QStringList fetching;
    // onConnect fires as each fetch connects. Recording the current row at that moment shows the
    // rows are fetched in order 0, 1, 2, each one focused and showing "Http" while its request is
    // open.
    dialog.http1.onConnect = [&] {
        const auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
        QTreeWidgetItem *current = list->currentItem();
        fetching << (current ? QString::number(list->indexOfTopLevelItem(current)) + current->text(0)
                             : QStringLiteral("none"));
    };
    // The checks follow the click with no wait, so the chooser answer, the list's copy and all
    // three fetches are finished by the time mouseClick returns.
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("localresourceBrowse")), Qt::LeftButton);

    QCOMPARE(fetching,
             (QStringList{QStringLiteral("0Http"), QStringLiteral("1Http"), QStringLiteral("2Http")}));
    QCOMPARE(prompts.asked().size(), 1); // the chooser only
    QCOMPARE(rowTexts(dialog), QStringList(3, QStringLiteral("Done/Yes/s")));
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItem(1)->text(1),
             server.url("/b.xml"));
    // Panel 3 shows 2 for three feeds, and ProgressBar2's maximum is also 2: both hold the index
    // of the last row, not the count.
    QCOMPARE(dialog.panelText(3), QStringLiteral("2"));
    QCOMPARE(dialog.panelText(1), QStringLiteral("Importing action done.."));
    QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("ProgressBar2"))->maximum(), 2);
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
    // Once the batch ends, no row stays focused and Button1 is disabled again.
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->currentItem(), nullptr);
    // The copy of the list beside the feeds, and the three feeds with CR LF lines.
    QCOMPARE(QDir(data).entryList(QDir::Files),
             (QStringList{QStringLiteral("a.rss"), QStringLiteral("b.xml"), QStringLiteral("c.rss"),
                          QStringLiteral("list.opml")}));
    // The served LF is rewritten, so the stored feed has CR LF line ends.
    QCOMPARE(readFile(data + QStringLiteral("b.xml")), QByteArray("<rss>b</rss>\r\n"));
    QVERIFY(readFile(data + QStringLiteral("list.opml")).startsWith("<?xml version=\"1.0\"?>\r\n<opml"));
    // Requests sent from the dialog carry both From and Referer headers with the value "none".
    QCOMPARE(server.requests().constFirst().headers.value("from"), QByteArray("none"));
    QCOMPARE(server.requests().constFirst().headers.value("referer"), QByteArray("none"));
}

// A list fetched over HTTP holding five feeds. The middle three fail in different ways (a 404, a
// port where connecting fails, an unresolvable host), and the first and last are still stored.
void TestOpmlDialog::remoteOpml_deadFeedsLeaveTheOthersStored() {
    test::TestHome home;
    FixtureServer server;
    server.serve("/one.rss", "<rss>1</rss>");
    server.serve("/three.rss", "<rss>3</rss>");
    const QString refused = QStringLiteral("http://127.0.0.1:%1/r.rss").arg(FixtureServer::refusedPort());
    server.serve("/lists/feeds.opml",
                 opmlOf({server.url("/one.rss"), server.url("/gone.rss"), refused,
                         QStringLiteral("http://dead-feed.invalid/x.rss"), server.url("/three.rss")}));
    QTemporaryDir out;
    ScriptedPrompts prompts;
    prompts.answerText(out.path()); // chosen without a final separator: one is added
    Tfrm_importopml dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("outdirBrowse")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("outdir"))->text(), out.path() + QLatin1Char('/'));
    auto *remote = dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource"));
    // Typing the address into remoteresource and pressing Return fetches the list and then runs
    // its batch before the checks below.
    QTest::keyClicks(remote, server.url("/lists/feeds.opml"));
    QTest::keyClick(remote, Qt::Key_Return);

    QCOMPARE(prompts.asked().size(), 1); // no error box: the batch went on
    QCOMPARE(rowTexts(dialog), (QStringList{QStringLiteral("Done/Yes/s"), QStringLiteral("Error/No/f"),
                                            QStringLiteral("Error/No/f"), QStringLiteral("Error/No/f"),
                                            QStringLiteral("Done/Yes/s")}));
    // Five rows give 4 in panel 3, the last index, whether or not those rows failed.
    QCOMPARE(dialog.panelText(3), QStringLiteral("4"));
    // A failed row says why; a stored one has nothing to say.
    const auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
    // Column 3 is empty for a stored row and holds the status line for a 404. For the two network
    // failures the wording comes from the network layer, so only a non-empty reason is required.
    QCOMPARE(list->topLevelItem(0)->text(3), QString());
    QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("HTTP 404 Not Found"));
    QVERIFY(!list->topLevelItem(2)->text(3).isEmpty());
    QVERIFY(!list->topLevelItem(3)->text(3).isEmpty());
    // The list's copy goes to the chosen folder, the feeds to the data directory.
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("feeds.opml"))));
    QCOMPARE(readFile(home.filePath(QStringLiteral("data/one.rss"))), QByteArray("<rss>1</rss>\r\n"));
    QCOMPARE(readFile(home.filePath(QStringLiteral("data/three.rss"))), QByteArray("<rss>3</rss>\r\n"));
    // A 404 leaves no file behind in the data directory.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("data/gone.rss"))));
}

// A list whose body has no outline. No row appears, panel 3 shows -1 (the last index of zero
// rows), and the batch still reports done without raising any box.
void TestOpmlDialog::opmlWithoutOutlines_endsAtOnce() {
    test::TestHome home;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("empty.opml"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<opml version=\"1.0\"><body></body></opml>\n");
    }
    ScriptedPrompts prompts;
    Tfrm_importopml dialog;
    // Calling localresourceAfterDialog directly hands over the chooser's result, so no prompt
    // needs answering and none may be asked.
    dialog.localresourceAfterDialog(source);
    QCOMPARE(rowTexts(dialog), QStringList());
    QCOMPARE(dialog.panelText(3), QStringLiteral("-1"));
    QCOMPARE(dialog.panelText(1), QStringLiteral("Importing action done.."));
    QCOMPARE(prompts.asked().size(), 0);
    // Even with nothing to fetch, the list's copy is written to the data directory.
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("data/empty.opml"))));
}

// Two ways the import stops before any row exists: an empty file name, and an output folder that
// does not exist. Each raises exactly one box.
void TestOpmlDialog::unreadableSource_orFolder_startsNoBatch() {
    test::TestHome home;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("list.opml"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(opmlOf({QStringLiteral("http://127.0.0.1:1/a.rss")}));
    }
    ScriptedPrompts prompts;
    Tfrm_importopml dialog;
    // A cancelled chooser with an empty field.
    dialog.localresourceAfterDialog(QString());
    QCOMPARE(prompts.asked().size(), 1);
    // The name is empty, so the message ends right after "file ".
    QCOMPARE(prompts.lastText(), QStringLiteral("Cannot open file "));
    // A typed output folder that does not exist.
    auto *outdir = dialog.findChild<QLineEdit *>(QStringLiteral("outdir"));
    outdir->setText(dir.filePath(QStringLiteral("nowhere/")));
    // The list itself is readable, but its copy cannot be created in the missing folder. That
    // stops the import, and the list's feed is never reached.
    dialog.localresourceAfterDialog(source);
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(prompts.lastText().startsWith(QLatin1String("Cannot create file ")));
    QCOMPARE(rowTexts(dialog), QStringList());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled());
}

// The field points at FixtureServer's refused port, so the fetch fails. The shared helper then
// drives the field with the same prompts and makes its own checks.
void TestOpmlDialog::enterReleasedByTheBoxItOpened_fetchesNothingAgain() {
    test::TestHome home;
    ScriptedPrompts prompts;
    Tfrm_importopml dialog;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource"));
    field->setText(QStringLiteral("http://127.0.0.1:%1/feeds.opml").arg(FixtureServer::refusedPort()));
    test::checkEnterReleasedByTheBoxItOpenedFetchesNothing(field, prompts);
}

QTEST_MAIN(TestOpmlDialog)
#include "tst_opmldialog.moc"
