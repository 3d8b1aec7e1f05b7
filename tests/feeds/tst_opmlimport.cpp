/*
 * Tests the OPML batch without its dialog. extractAddresses pulls xmlUrl values out of lines.
 * readList copies a list with CR LF breaks and keeps its outline lines. openList refuses files
 * that are not regular, and remoteFileName names a downloaded list. processurls fetches every
 * address with an HttpClient into the data directory of a TestHome. Feeds come from a
 * FixtureServer, rows are compared as "status/handled/mark" strings, and one test bounds the peak
 * memory while a 50 MB list of line breaks is read.
 */
#include "feeds/opmlimport.h"
#include "feeds/rssimport.h"
#include "fixtureserver.h"
#include "oddfiles.h"
#include "peakmemory.h"
#include "platform/httpclient.h"
#include "testhome.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using tidewell::feeds::OpmlImport;
using tidewell::feeds::RssImport;
using tidewell::platform::HttpClient;
using tidewell::platform::Progress;
using tidewell::test::FixtureServer;

namespace {

// The batch's messages, in order.
class MessageLog final : public tidewell::feeds::OpmlProgress {
public:
    // Each status call appends, so the last entry is the batch's final message.
    void status(const QString &text) override { messages << text; }
    QStringList messages;
};

QStringList rowTexts(const OpmlImport &batch) {
    QStringList out;
    for (const OpmlImport::Row &row : batch.rows()) {
        // The mark is printed as its number; in these tests 0 goes with Done and 1 with Error.
        out << row.status + QLatin1Char('/') + row.handled + QLatin1Char('/') + QString::number(row.mark);
    }
    return out;
}

// Reads list as a file named list.opml would be read, with its copy written under folderText.
tidewell::platform::Result<OpmlImport::Source> readList(QByteArray list, const QString &folderText) {
    // The list is taken by value because QBuffer needs a non-const QByteArray to wrap.
    QBuffer buffer(&list);
    buffer.open(QIODevice::ReadOnly);
    // The name "list.opml" only names the copy. The copy's path is folderText and the name joined
    // exactly as given, with no separator added.
    return OpmlImport::readList(buffer, folderText, QStringLiteral("list.opml"));
}

QByteArray outline(const QString &url) {
    // The htmlUrl after xmlUrl checks that extraction ends at xmlUrl's closing quote and does not
    // take the rest of the line.
    return "  <outline text=\"x\" type=\"rss\" xmlUrl=\"" + url.toUtf8() + "\" htmlUrl=\"http://h/\"/>\n";
}
} // namespace

class TestOpmlImport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extractAddresses_data();
    void extractAddresses();
    void batch_storesEveryFeed();
    void batch_goesOnAfterFailures();
    void batch_storedFeedKeepsItsAddressAsBase();
    void batch_fetchesTheDecodedAddress();
    void batch_nestedFolders_fetchOnlyTheFeeds();
    void remoteFileName_data();
    void remoteFileName();
    void readList_copiesLinesAndKeepsOutlines_data();
    void readList_copiesLinesAndKeepsOutlines();
    void readList_unwritableCopy_fails();
    void openList_refusesOddFiles_data();
    void openList_refusesOddFiles();
    void readList_lineBreaks50MB_boundedMemory();
};

// Each row places one line between an opml start line and an end line. The address column holds
// what extractAddresses must return for that line.
void TestOpmlImport::extractAddresses_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("address"); // empty: the line gives no address
    QTest::newRow("double quotes") << QStringLiteral(
                                          "<outline text=\"a\" xmlUrl=\"http://x/a.rss\" type=\"rss\"/>")
                                   << QStringLiteral("http://x/a.rss");
    QTest::newRow("folder outline") << QStringLiteral("  <outline text=\"News\">") << QString();
    QTest::newRow("folder outline, empty") << QStringLiteral("<outline text=\"Empty\"/>") << QString();
    // Attribute names are matched with case: xmlurl gives no address.
    QTest::newRow("lower-case attribute: no xmlUrl")
        << QStringLiteral("<outline xmlurl=\"http://x/a.rss\"/>") << QString();
    // Only the first xmlUrl on a line counts.
    QTest::newRow("two outlines: first wins")
        << QStringLiteral("<outline xmlUrl=\"http://x/1\"/><outline xmlUrl=\"http://x/2\"/>")
        << QStringLiteral("http://x/1");
    QTest::newRow("single quotes run to next double quote")
        << QStringLiteral("<outline xmlUrl='http://x/a.rss' title=\"t\"/>")
        << QStringLiteral("http://x/a.rss' title=");
    // Named (&amp; &lt; &gt;), decimal (&#38;) and hex (&#x26;) references are all decoded.
    QTest::newRow("references decoded")
        << QStringLiteral("<outline xmlUrl=\"http://x/f.php?a=1&amp;b=2&#38;c=&lt;3&gt;&#x26;d\"/>")
        << QStringLiteral("http://x/f.php?a=1&b=2&c=<3>&d");
    // A trailing &amp without its semicolon is no reference and stays as written.
    QTest::newRow("bare ampersand kept") << QStringLiteral("<outline xmlUrl=\"http://x/f?a=1&b=2&amp\"/>")
                                         << QStringLiteral("http://x/f?a=1&b=2&amp");
    // With no double quote after it, the value runs to the end of the line.
    QTest::newRow("single quotes to line end")
        << QStringLiteral("<outline xmlUrl='http://x/a.rss'/>") << QStringLiteral("http://x/a.rss'/>");
}

void TestOpmlImport::extractAddresses() {
    QFETCH(QString, line);
    QFETCH(QString, address);
    const QStringList lines{QStringLiteral("<opml version=\"1.0\">"), line, QStringLiteral("</opml>")};
    // An empty address column means the line must give an empty list.
    QCOMPARE(OpmlImport::extractAddresses(lines), address.isEmpty() ? QStringList() : QStringList{address});
}

// Three feeds: two share the file name news.rss and one sits at a folder address. All three are
// stored and none overwrites another.
void TestOpmlImport::batch_storesEveryFeed() {
    tidewell::test::TestHome home;
    FixtureServer server;
    server.serve("/a/news.rss", "<rss>a</rss>\n");
    server.serve("/b/news.rss", "<rss>b</rss>\n"); // same name as the first: must not overwrite it
    server.serve("/c/feed/", "<rss>c</rss>\n");
    const QByteArray opml = "<opml version=\"1.0\"><body>\n" + outline(server.url("/a/news.rss")) +
                            outline(server.url("/b/news.rss")) + outline(server.url("/c/feed/")) +
                            "</body></opml>\n";
    QTemporaryDir copies;
    // The list's copy goes to copies, so the only files in the data directory listed below are the
    // feeds.
    const QStringList addresses = OpmlImport::extractAddresses(readList(opml, copies.path())->outlineLines);
    QCOMPARE(addresses.size() - 1, 2); // the number panel

    OpmlImport batch;
    HttpClient client;
    MessageLog log;
    const QStringList &messages = log.messages;
    // processurls runs the whole batch before it returns and reports each message through log.
    batch.processurls(addresses, client, log);
    QCOMPARE(rowTexts(batch), QStringList(3, QStringLiteral("Done/Yes/0")));
    QCOMPARE(messages.constLast(), QStringLiteral("Importing action done.."));
    const QDir data(home.filePath(QStringLiteral("data")));
    QCOMPARE(data.entryList(QDir::Files),
             (QStringList{QStringLiteral("127.0.0.1_c_feed.xml"), QStringLiteral("news-2.rss"),
                          QStringLiteral("news.rss")}));
    QFile first(data.filePath(QStringLiteral("news.rss")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("<rss>a</rss>\r\n"));
    // This client sends no From header.
    QCOMPARE(server.requests().constFirst().headers.value("from"), QByteArray());
}

// A feed the batch stored, imported later from the data folder, reads its relative links against the
// address it was fetched from.
void TestOpmlImport::batch_storedFeedKeepsItsAddressAsBase() {
    tidewell::test::TestHome home;
    FixtureServer server;
    server.serve("/site/atom.xml",
                 "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>T</title>"
                 "<entry><title>E</title><link href=\"../p/1\"/><id>urn:1</id></entry></feed>\n");
    QTemporaryDir copies;
    const QByteArray opml =
        "<opml version=\"1.0\"><body>\n" + outline(server.url("/site/atom.xml")) + "</body></opml>\n";
    OpmlImport batch;
    HttpClient client;
    batch.processurls(OpmlImport::extractAddresses(readList(opml, copies.path())->outlineLines), client);
    QCOMPARE(rowTexts(batch), QStringList{QStringLiteral("Done/Yes/0")});
    // storedPaths lists the file written for each stored row, and fetchedAddress gives back the
    // address that file came from.
    const QString stored = batch.storedPaths().constFirst();
    QCOMPARE(RssImport::fetchedAddress(stored), server.url("/site/atom.xml"));
    const RssImport::Result result = RssImport::importFile(stored, Progress::silent());
    QVERIFY2(result.status.ok(), qPrintable(result.status.error()));
    QFile document(result.outputPath);
    QVERIFY(document.open(QIODevice::ReadOnly));
    // Against the base /site/atom.xml, ../p/1 resolves to /p/1 on the server. Finding that address
    // in the output shows the fetch address served as the base.
    QVERIFY(document.readAll().contains(server.url("/p/1").toUtf8()));
}

// The middle three addresses fail (a 404, an unresolvable host, a refused port), and the good
// feeds on either side are still stored.
void TestOpmlImport::batch_goesOnAfterFailures() {
    tidewell::test::TestHome home;
    FixtureServer server;
    server.serve("/one.rss", "<rss>1</rss>");
    server.serve("/two.rss", "<rss>2</rss>");
    const QStringList addresses{server.url("/one.rss"), server.url("/gone.rss"),
                                QStringLiteral("http://dead-feed.invalid/x.rss"),
                                QStringLiteral("http://127.0.0.1:%1/r.rss").arg(FixtureServer::refusedPort()),
                                server.url("/two.rss")};
    OpmlImport batch;
    HttpClient client;
    batch.processurls(addresses, client);
    QCOMPARE(rowTexts(batch), (QStringList{QStringLiteral("Done/Yes/0"), QStringLiteral("Error/No/1"),
                                           QStringLiteral("Error/No/1"), QStringLiteral("Error/No/1"),
                                           QStringLiteral("Done/Yes/0")}));
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("data/one.rss"))));
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("data/two.rss"))));
    // Each failed row says why: the answer's status and text, or the network's error.
    QCOMPARE(batch.rows()[0].reason, QString());
    QCOMPARE(batch.rows()[1].reason, QStringLiteral("HTTP 404 Not Found"));
    // The wording of a host error comes from the network layer, so either the host name or the
    // word "host" is accepted.
    QVERIFY2(batch.rows()[2].reason.contains(QLatin1String("dead-feed.invalid")) ||
                 batch.rows()[2].reason.contains(QLatin1String("host"), Qt::CaseInsensitive),
             qPrintable(batch.rows()[2].reason));
    QVERIFY(!batch.rows()[3].reason.isEmpty());
    // A connection failure must give a reason of its own, distinct from the host error.
    QVERIFY(batch.rows()[3].reason != batch.rows()[2].reason);
}

// Folders as OPML editors write them, nested, each outline on its own line: the folders give no row and
// are never fetched, the feeds inside them are.
void TestOpmlImport::batch_nestedFolders_fetchOnlyTheFeeds() {
    tidewell::test::TestHome home;
    FixtureServer server;
    server.serve("/north.rss", "<rss>n</rss>");
    server.serve("/south.rss", "<rss>s</rss>");
    server.serve("/top.rss", "<rss>t</rss>");
    const QByteArray opml = "<?xml version=\"1.0\"?>\n<opml version=\"2.0\">\n<body>\n"
                            "  <outline text=\"Coast\" title=\"Coast\">\n"
                            "    <outline text=\"North\">\n  " +
                            outline(server.url("/north.rss")) +
                            "    </outline>\n"
                            "    <outline text=\"Empty folder\"/>\n  " +
                            outline(server.url("/south.rss")) + "  </outline>\n" +
                            outline(server.url("/top.rss")) + "</body>\n</opml>\n";
    QTemporaryDir copies;
    const QStringList addresses = OpmlImport::extractAddresses(readList(opml, copies.path())->outlineLines);
    // Only the three lines with xmlUrl give addresses, in document order. Folder lines, closing
    // tags and the self-closed empty folder give none.
    QCOMPARE(addresses,
             (QStringList{server.url("/north.rss"), server.url("/south.rss"), server.url("/top.rss")}));
    OpmlImport batch;
    HttpClient client;
    batch.processurls(addresses, client);
    QCOMPARE(rowTexts(batch), QStringList(3, QStringLiteral("Done/Yes/0")));
    // Exactly three requests were made, none of them for a folder.
    QCOMPARE(server.requests().size(), 3);
}

// An OPML list writes "&" in an address as "&amp;": the server must be asked for the address itself.
void TestOpmlImport::batch_fetchesTheDecodedAddress() {
    tidewell::test::TestHome home;
    FixtureServer server;
    // The server knows the path only with a bare '&', so the fetch succeeds only if &amp; was
    // decoded first.
    server.serve("/feed.php?id=7&fmt=rss", "<rss>q</rss>");
    const QByteArray opml = "<opml version=\"1.1\">\n <body>\n" +
                            outline(server.url("/feed.php?id=7&amp;fmt=rss")) + " </body>\n</opml>\n";
    OpmlImport batch;
    HttpClient client;
    // Here the lines come from a plain split on LF rather than from readList, so no copy is
    // written.
    batch.processurls(OpmlImport::extractAddresses(QString::fromUtf8(opml).split(QLatin1Char('\n'))), client);
    QCOMPARE(rowTexts(batch), QStringList{QStringLiteral("Done/Yes/0")});
    QCOMPARE(server.requests().constFirst().path, QByteArray("/feed.php?id=7&fmt=rss"));
}

// When an address ends in a file name, that name is used. Otherwise host and path parts are joined
// with '_', with the query's '?' and '=' also becoming '_', and .xml is added:
// lists.example/export?user=5 gives lists.example_export_user_5.xml.
void TestOpmlImport::remoteFileName_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("file name") << QStringLiteral("http://lists.example/a/subs.opml")
                               << QStringLiteral("subs.opml");
    QTest::newRow("folder address") << QStringLiteral("https://lists.example/opml/")
                                    << QStringLiteral("lists.example_opml.xml");
    QTest::newRow("query") << QStringLiteral("http://lists.example/export?user=5")
                           << QStringLiteral("lists.example_export_user_5.xml");
}

void TestOpmlImport::remoteFileName() {
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(OpmlImport::remoteFileName(address), name);
}

// Each row gives the list's bytes, the copy readList must write, and the outline lines it must
// keep.
void TestOpmlImport::readList_copiesLinesAndKeepsOutlines_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QStringList>("outlines");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // LF breaks become CR LF in the copy. Only lines holding an opening outline are kept, with
    // their indentation and with the UTF-8 é decoded; closing </outline> lines are not kept.
    QTest::newRow("LF lines, nested outlines")
        << head + "\n<opml version=\"1.1\">\n  <body>\n    <outline text=\"News\">\n"
                  "      <outline text=\"Caf\xC3\xA9\" xmlUrl=\"http://x/a.rss\"/>\n    </outline>\n  "
                  "</body>\n</opml>\n"
        << head + "\r\n<opml version=\"1.1\">\r\n  <body>\r\n    <outline text=\"News\">\r\n"
                  "      <outline text=\"Caf\xC3\xA9\" xmlUrl=\"http://x/a.rss\"/>\r\n    </outline>\r\n  "
                  "</body>\r\n"
                  "</opml>\r\n"
        << QStringList{QStringLiteral("    <outline text=\"News\">"),
                       QStringLiteral("      <outline text=\"Caf\u00e9\" xmlUrl=\"http://x/a.rss\"/>")};
    // Lone CR breaks also end lines. The empty line between two CRs is copied as an empty CR LF
    // line, and the last line gains a CR LF. The invalid byte is copied unchanged but reads as
    // U+FFFD in the kept line.
    QTest::newRow("CR lines, last line without break, a byte that is not UTF-8 kept in the copy")
        << QByteArray("<opml>\r<outline xmlUrl=\"http://x/\xE9\"/>\r\r</opml>")
        << QByteArray("<opml>\r\n<outline xmlUrl=\"http://x/\xE9\"/>\r\n\r\n</opml>\r\n")
        << QStringList{QStringLiteral("<outline xmlUrl=\"http://x/\ufffd\"/>")};
    // An empty list writes an empty copy and keeps no lines.
    QTest::newRow("empty list") << QByteArray() << QByteArray() << QStringList();
}

void TestOpmlImport::readList_copiesLinesAndKeepsOutlines() {
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, copy);
    QFETCH(QStringList, outlines);
    QTemporaryDir dir;
    // A typed folder without a final separator is joined directly with the name.
    const auto source = readList(list, dir.filePath(QStringLiteral("out")));
    QVERIFY(source.ok());
    // "out" joined with "list.opml" gives outlist.opml inside dir, not a file inside an out
    // folder.
    QCOMPARE(source->copyPath, dir.filePath(QStringLiteral("outlist.opml")));
    QCOMPARE(source->outlineLines, outlines);
    QFile file(source->copyPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), copy);
}

// The target folder does not exist. The error names the full joined path followed by the system's
// reason.
void TestOpmlImport::readList_unwritableCopy_fails() {
    QTemporaryDir dir;
    const auto source = readList("<opml>\n</opml>\n", dir.filePath(QStringLiteral("missing/")));
    QVERIFY(!source.ok());
    QCOMPARE(source.error(), QStringLiteral("Cannot create file %1: No such file or directory")
                                 .arg(dir.filePath(QStringLiteral("missing/list.opml"))));
}

// Two paths that are not regular files; openList must refuse both.
void TestOpmlImport::openList_refusesOddFiles_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("endless device") << false;
    QTest::newRow("FIFO without writer") << true;
}

void TestOpmlImport::openList_refusesOddFiles() {
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path = fifo ? tidewell::test::makeFifo(dir.filePath(QStringLiteral("list.opml")))
                              : tidewell::test::endlessDevice();
    QVERIFY(!path.isEmpty());
    QFile file(path);
    const tidewell::platform::Status opened = OpmlImport::openList(file);
    QVERIFY(!opened.ok());
    QCOMPARE(opened.error(), QStringLiteral("%1 is not a regular file").arg(path));
    // After a refusal the QFile is left closed.
    QVERIFY(!file.isOpen());
}

// 50 MB of line breaks is opened with openList and read by readList, and the peak memory may rise
// by less than 16 MB.
void TestOpmlImport::readList_lineBreaks50MB_boundedMemory() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("breaks.opml"));
    QVERIFY(tidewell::test::writeLineBreaks(path, qint64(50) * 1024 * 1024));
    QFile file(path);
    QVERIFY(OpmlImport::openList(file).ok());
    tidewell::test::PeakMemory peak;
    // Where the peak cannot be reset, the rise cannot be measured, so the test is skipped.
    if (!peak.start()) {
        QSKIP("the peak memory of this process cannot be reset here");
    }
    const auto source =
        OpmlImport::readList(file, dir.path() + QLatin1Char('/'), QStringLiteral("copy.opml"));
    const qint64 rise = peak.riseKb();
    QVERIFY(source.ok());
    // No line holds an outline, so none is kept.
    QVERIFY(source->outlineLines.isEmpty());
    // Every one-byte break becomes two bytes, so 50 MB of breaks doubles to 100 MB.
    QCOMPARE(QFileInfo(source->copyPath).size(), qint64(100) * 1024 * 1024); // each line now ends in CR LF
    // One string per line would take gigabytes, the whole text 50 MB.
    QVERIFY2(rise < 16 * 1024, qPrintable(QStringLiteral("peak rose by %1 kB").arg(rise)));
}

QTEST_GUILESS_MAIN(TestOpmlImport)
#include "tst_opmlimport.moc"
