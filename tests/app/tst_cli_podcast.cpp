/*
 * Drives the "new", "podcast", "export" and "dump" commands of the command-line program in a
 * temporary folder. It checks both the stored channel document and what the feedparser Python
 * library reads from the exported feed. Before each test, init() creates show.chf with "new show";
 * every test then changes it through the CLI and reads the result back. refused() compares the
 * document's bytes before and after a rejected run, so a refusal that saved anything fails.
 * Artwork files are bare PNG headers whose side, 1400 or 600 pixels, decides whether --image
 * accepts them.
 */
#include "channel/channelopen.h"
#include "channel/channeltree.h"
#include "channel/documentfile.h"
#include "channel/mediabase.h"
#include "clirun.h"
#include "testfiles.h"
#include "treetext.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::CliRun;
using tidewell::test::readFile;
using tidewell::test::runCli;

namespace {

// Four bytes, most significant first, as PNG stores its integers; 1400 gives 0x00 0x00 0x05 0x78.
QByteArray be32(quint32 v) {
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// The first bytes of an RGB PNG of the given side: all the artwork check reads.
void writePng(const QString &path, int side) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The PNG signature, then the IHDR chunk: length 13, width and height both equal to side,
        // bit depth 8, colour type 2, three zero bytes for compression, filter and interlace, and
        // a CRC written as zero.
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(side) + be32(side) +
                   char(8) + char(2) + QByteArray(3, '\0') + be32(0));
    }
}

// What feedparser reads from a feed ("bozo" when it is not well-formed), one "key=value" row each.
QStringList feedValues(const QString &path) {
    QProcess python;
    // The script prints its rows in a fixed order with ids last, which
    // export_givesEachItemALastingGuid relies on. Values that are absent print as None.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, feedparser
d = feedparser.parse(sys.argv[1]); f = d.feed
print('bozo=%s' % d.bozo)
owner = f.get('publisher_detail', {})
print('owner=%s <%s>' % (owner.get('name'), owner.get('email')))
print('image=%s' % f.get('image', {}).get('href'))
print('tags=%s' % '|'.join(t.term for t in f.get('tags', [])))
print('type=%s' % f.get('itunes_type'))
print('self=%s' % '|'.join(l.href for l in f.get('links', []) if l.rel == 'self'))
print('guid=%s' % f.get('podcast_guid'))
print('lockedOwner=%s' % f.get('podcast_locked', {}).get('owner'))
print('ids=%s' % '|'.join(e.id for e in d.entries))
)"),
                                                      path});
    // A missing interpreter or library, or a script error, yields an empty list, which fails any
    // comparison with expected rows.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    // SkipEmptyParts drops the empty string left after the final newline.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Builds a QStringList from UTF-8 literals, which keeps the argument lists in the tests short.
QStringList args(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *a : list) {
        out.append(QString::fromUtf8(a));
    }
    return out;
}

} // namespace

// Tests of the "podcast" command: its options reaching the exported feed, its refusals, and values
// it keeps in the document only.
class TestCliPodcast final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyOption_reachesTheFeed();
    void refused_data();
    void refused();
    void emptyValueRemoves_guidStays();
    void export_givesEachItemALastingGuid();
    void mediaBase_keptInDocumentNotFeed();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Runs the program with m_dir passed as both folder arguments of runCli.
    CliRun run(const QStringList &arguments) { return runCli(arguments, m_dir->path(), m_dir->path()); }
};

void TestCliPodcast::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Every test starts from the document that "new show" creates as show.chf.
    QCOMPARE(run(args({"new", "show"})).status, 0);
}

void TestCliPodcast::everyOption_reachesTheFeed() {
    // 1400 pixels is the smallest side --image accepts; the "small picture" refusal names the
    // range 1400 to 3000.
    writePng(m_dir->filePath(QStringLiteral("cover.png")), 1400);
    const CliRun set = run(args({"podcast",       "show.chf",
                                 "--author",      "Ann & Bo",
                                 "--owner-name",  "Ann",
                                 "--owner-email", "ann@show.example",
                                 "--image",       "cover.png",
                                 "--category",    "Society & Culture/Documentary",
                                 "--explicit",    "false",
                                 "--type",        "serial",
                                 "--feed-url",    "https://mp3s.nashownotes.com/pc20rss.xml",
                                 "--locked",      "yes"}));
    QCOMPARE(set.status, 0);
    // The podcast command prints the channel's guid, and the same value must reach the feed's guid
    // row below.
    QVERIFY2(set.out.contains(QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810")), qPrintable(set.out));
    QCOMPARE(run(args({"export", "show.chf"})).status, 0);
    const QByteArray rss = readFile(m_dir->filePath(QStringLiteral("show.rss")));
    // Raw RSS checks: the ampersand must be escaped as &amp;, and explicit must be written as the
    // word false.
    QVERIFY(rss.contains("<itunes:author>Ann &amp; Bo</itunes:author>"));
    QVERIFY(rss.contains("<itunes:explicit>false</itunes:explicit>"));
    // Rows in feedValues' order. The category splits at "/" into two tags, the locked owner equals
    // the owner e-mail, and ids is empty because the new document has no items.
    const QStringList expected = {
        QStringLiteral("bozo=False"),
        QStringLiteral("owner=Ann <ann@show.example>"),
        QStringLiteral("image=") + m_dir->filePath(QStringLiteral("cover.png")),
        QStringLiteral("tags=Society & Culture|Documentary"),
        QStringLiteral("type=serial"),
        QStringLiteral("self=https://mp3s.nashownotes.com/pc20rss.xml"),
        QStringLiteral("guid=917393e3-1b1e-5cef-ace4-edaa54e1f810"),
        QStringLiteral("lockedOwner=ann@show.example"),
        QStringLiteral("ids="),
    };
    QCOMPARE(feedValues(m_dir->filePath(QStringLiteral("show.rss"))), expected);
}

// Each row must fail with the given status and with stderr containing the message. Status 2 means
// a value the option never allows; status 1 means a value checked against data or files.
void TestCliPodcast::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // A category name that only differs in case and wording is refused, and the exact name is
    // suggested.
    QTest::newRow("category in the wrong case")
        << args({"podcast", "show.chf", "--category", "society and culture/documentary"}) << 1
        << "Did you mean 'Society & Culture/Documentary'?";
    QTest::newRow("subcategory of another category")
        << args({"podcast", "show.chf", "--category", "Arts/Documentary"}) << 1 << "not in the podcast";
    QTest::newRow("explicit yes") << args({"podcast", "show.chf", "--explicit", "yes"}) << 2 << "true|false";
    QTest::newRow("unknown type") << args({"podcast", "show.chf", "--type", "daily"}) << 2
                                  << "episodic|serial";
    QTest::newRow("locked true") << args({"podcast", "show.chf", "--locked", "true"}) << 2 << "yes|no";
    QTest::newRow("small picture") << args({"podcast", "show.chf", "--image", "small.png"}) << 1
                                   << "1400 to 3000";
    QTest::newRow("missing picture") << args({"podcast", "show.chf", "--image", "none.png"}) << 1
                                     << "cannot be read";
    QTest::newRow("missing document") << args({"podcast", "none.chf", "--author", "A"}) << 1 << "none.chf";
    // Without a document name, the usage text naming DOC.chf is printed with status 2.
    QTest::newRow("no document") << args({"podcast", "--author", "A"}) << 2 << "DOC.chf";
}

void TestCliPodcast::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // 600 pixels is below the 1400 minimum; only the "small picture" row uses this file.
    writePng(m_dir->filePath(QStringLiteral("small.png")), 600);
    const QByteArray before = readFile(m_dir->filePath(QStringLiteral("show.chf")));
    // Every row also sets a valid author, so the document would change if the refused run saved
    // anything at all.
    const CliRun refused = run(arguments << QStringLiteral("--author") << QStringLiteral("Not saved"));
    QCOMPARE(refused.status, status);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(readFile(m_dir->filePath(QStringLiteral("show.chf"))), before);
}

// The second run clears the author with an empty value and moves the feed URL. dump must then show
// no author node, the new URL and an unchanged guid.
void TestCliPodcast::emptyValueRemoves_guidStays() {
    QCOMPARE(
        run(args({"podcast", "show.chf", "--author", "Ann", "--feed-url", "https://a.example/feed"})).status,
        0);
    QCOMPARE(
        run(args({"podcast", "show.chf", "--author", "", "--feed-url", "https://b.example/feed"})).status, 0);
    // dump prints the document tree as text, with node names such as Itunes:author.
    const CliRun dump = run(args({"dump", "show.chf"}));
    QVERIFY(!dump.out.contains(QStringLiteral("Itunes:author")));
    QVERIFY(dump.out.contains(QStringLiteral("https://b.example/feed")));
    // The guid of the first address, kept when the feed moved.
    QVERIFY2(dump.out.contains(QStringLiteral("Podcast:guid\n\t[0] ") +
                               QStringLiteral("3908aa83-eed0-5818-a220-bbc8523ee34f")),
             qPrintable(dump.out));
}

// The first export stores a guid for each item in the document. A later export must give the same
// ids even after an item's title has changed.
void TestCliPodcast::export_givesEachItemALastingGuid() {
    const QString document = m_dir->filePath(QStringLiteral("items.chf"));
    QVERIFY(tidewell::channel::saveChannelDocument(
        tidewell::test::treeFromText(
            "[1] Title\n\tShow\n[1] Link\n\thttps://show.example/\n"
            "[2] Item - One\n\ttitle\n\t\tOne\n\tlink\n\t\thttps://show.example/1\n"
            "[2] Item - Two\n\ttitle\n\t\tTwo\n\tlink\n\t\thttps://show.example/2\n"),
        document));
    QCOMPARE(run(args({"export", "items.chf"})).status, 0);
    const QStringList first = feedValues(m_dir->filePath(QStringLiteral("items.rss")));
    // ids is the last row feedValues prints: both items' ids joined with '|'.
    const QString ids = first.value(first.size() - 1);
    // Each of the two ids contains "TW".
    QCOMPARE(ids.count(QStringLiteral("TW")), 2);
    // A corrected title: the item keeps the guid its first export stored in the document.
    tidewell::channel::ChannelTree tree;
    QVERIFY(tidewell::channel::loadChannelTree(tree, document));
    // topLevel(2) is the first item, after Title and Link. Its first child is the title node, and
    // that node's first child holds the text.
    tree.topLevel(2)->child(0)->child(0)->text = "One, corrected";
    QVERIFY(tidewell::channel::saveChannelDocument(tree, document));
    QCOMPARE(run(args({"export", "items.chf"})).status, 0);
    const QStringList second = feedValues(m_dir->filePath(QStringLiteral("items.rss")));
    // The ids row must match the first export's exactly.
    QCOMPARE(second.value(second.size() - 1), ids);
}

QTEST_GUILESS_MAIN(TestCliPodcast)

// The media base address is the document's: stored, replaced, removed by an empty value, never in the feed.
void TestCliPodcast::mediaBase_keptInDocumentNotFeed() {
    // Reloads show.chf after each run. "<not loaded>" makes a load failure show up as distinct
    // from an empty base.
    const auto storedBase = [this] {
        tidewell::channel::ChannelTree tree;
        const auto loaded =
            tidewell::channel::loadChannelDocument(tree, m_dir->filePath(QStringLiteral("show.chf")));
        return loaded ? tidewell::channel::mediaBaseAddress(tree) : QStringLiteral("<not loaded>");
    };
    QCOMPARE(run(args({"podcast", "show.chf", "--media-base", "https://media.example.com/eps"})).status, 0);
    QCOMPARE(storedBase(), QStringLiteral("https://media.example.com/eps"));
    // Setting another option leaves the stored base alone.
    QCOMPARE(run(args({"podcast", "show.chf", "--author", "Ann"})).status, 0);
    QCOMPARE(storedBase(), QStringLiteral("https://media.example.com/eps"));
    QCOMPARE(run(args({"export", "show.chf"})).status, 0);
    // The exported feed must not mention the media host anywhere.
    QVERIFY(!readFile(m_dir->filePath(QStringLiteral("show.rss"))).contains("media.example.com"));
    // An empty value removes the base, which then reads back as an empty string.
    QCOMPARE(run(args({"podcast", "show.chf", "--media-base", ""})).status, 0);
    QCOMPARE(storedBase(), QString());
}
#include "tst_cli_podcast.moc"
