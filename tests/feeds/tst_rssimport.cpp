/*
 * Tests the feed import, which turns RSS, RDF, Atom and JSON Feed files into a channel document
 * written beside the source with the extension ".chf". The helpers copy a fixture or write raw
 * bytes into a temporary folder, run RssImport::importFile, load the result with loadChannelTree
 * and flatten it with dump into indented text, so each case compares plain strings. Other tests
 * cover the conversion of feed dates into RFC 822 text and epoch seconds, the choice of output and
 * download file names, the reader of indented lines, and the storage of fetched feeds with CRLF
 * line ends. Tests that open, export or store documents first create a TestHome.
 */
#include "channel/channelopen.h"
#include "channel/documentfile.h"
#include "channel/rsswriter.h"
#include "feeds/feedfilename.h"
#include "feeds/feedtree.h"
#include "feeds/indentedtext.h"
#include "feeds/jsonfeedreader.h"
#include "feeds/rssimport.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

using namespace tidewell;
using channel::ChannelTree;
using channel::TreeNode;
using feeds::RssImport;
using platform::Progress;

namespace {
// The source folder comes from the compile-time macro TIDEWELL_TEST_SOURCE_DIR through literal
// concatenation, so fixtures are read from the source tree and not from the build folder;
// fixture("sample.rss") gives ".../fixtures/sample.rss".
QString fixture(const char *name) {
    return QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name);
}

// A tree as text: one line per node, two blanks per level.
QString dump(const ChannelTree &tree) {
    QStringList lines;
    // Walks the whole tree in document order through first() and next(). A node at level 2 gets
    // four blanks. The continuation lines of a value that spans several lines are not indented by
    // dump, so any blanks at their start belong to the value itself. A top-level node with empty
    // text gives an empty line.
    for (TreeNode *node = tree.first(); node; node = ChannelTree::next(node)) {
        lines << QString(node->level() * 2, QLatin1Char(' ')) + QString::fromStdString(node->text);
    }
    return lines.join(QLatin1Char('\n'));
}

// Copies a fixture into dir so the import writes its document there.
QString copied(const QTemporaryDir &dir, const char *name, const QString &as = QString()) {
    // An empty "as" keeps the fixture's own name. A given name sets the source's file name, and
    // with it the name of the document the import derives from it.
    const QString target = dir.filePath(as.isEmpty() ? QLatin1String(name) : as);
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(fixture(name), target)) {
        // qFatal ends the whole test run, because every later check depends on the source file
        // being in place.
        qFatal("cannot copy fixture %s", name);
    }
    return target;
}

// Writes content into dir as a file of that name.
QString written(const QTemporaryDir &dir, const QByteArray &content, const char *name = "in.rss") {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    // A short write counts as a failure as well, so a fixture is never left partly written.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write %s", name);
    }
    return path;
}

ChannelTree loaded(const QString &path) {
    ChannelTree tree;
    // A failed load only logs a warning and returns the tree as it stands, so the comparison that
    // follows fails and shows the load error in the log.
    if (const platform::Status read = channel::loadChannelTree(tree, path); !read) {
        qWarning("%s", qPrintable(read.error()));
    }
    return tree;
}

std::vector<std::string> linesOf(const QString &text) {
    std::vector<std::string> lines;
    // split keeps empty parts, so "a\n" gives two lines, the second one empty. Each line becomes a
    // std::string because readIndentedLines takes them in that form.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}
} // namespace

// QtTest runs each private slot as a test case. A slot ending in "_data" supplies rows, and the
// slot of the same name without that suffix runs once for each row, reading the row's columns with
// QFETCH.
class TestRssImport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleFeed_givesChannelTreeShape();
    void importedDocument_opensAndExportsAgain();
    void realWorldFeeds_data();
    void realWorldFeeds();
    void wildFeed_keepsEveryField();
    void otherFormats_readEntryByEntry_data();
    void feedDates_data();
    void feedDates();
    void feedDates_agreeWithTheCalendar();
    void otherFormats_readEntryByEntry();
    void refused_data();
    void refused();
    void invalidLevel_writesNothing();
    void jsonFeedPastTheLimit_refused();
    void roads_giveTheSameDocument_data();
    void roads_giveTheSameDocument();
    void existingDocument_isReplaced();
    void outputPath_data();
    void outputPath();
    void readIndentedLines_data();
    void readIndentedLines();
    void feedFileName_data();
    void feedFileName();
    void batchNames_neverRepeat();
    void fetchedFeed_storedWithCrLf();
};

// The import of the sample writes "sample.chf" next to the source and reports no warning. The full
// dump is then compared, including how each RSS field, attribute and special case is laid out as
// nodes.
void TestRssImport::sampleFeed_givesChannelTreeShape() {
    QTemporaryDir dir;
    const RssImport::Result result = RssImport::importFile(copied(dir, "sample.rss"), Progress::silent());
    QVERIFY2(result.status.ok(), qPrintable(result.status.error()));
    QCOMPARE(result.outputPath, dir.filePath(QStringLiteral("sample.chf")));
    QCOMPARE(result.warning, QString());
    // generator and lastBuildDate of the channel gone, the item's own generator kept; the channel's
    // comment a top-level "Comment"; a text over several lines one value with its line breaks; the
    // enclosure's attributes as "@" sections; "Item"/"Title" not renamed; a title without text gives
    // "item - ".
    QCOMPARE(dump(loaded(result.outputPath)), QStringLiteral("title\n"
                                                             "  Fish & Chips\n"
                                                             "link\n"
                                                             "  http://example.com/\n"
                                                             "description\n"
                                                             "  All about\n"
                                                             "      fish and\n"
                                                             "      chips\n"
                                                             "Comment\n"
                                                             "item - First post\n"
                                                             "  title\n"
                                                             "    First post\n"
                                                             "  link\n"
                                                             "    http://example.com/1\n"
                                                             "  enclosure\n"
                                                             "    @url\n"
                                                             "      http://example.com/a.mp3\n"
                                                             "    @length\n"
                                                             "      123\n"
                                                             "    @type\n"
                                                             "      audio/mpeg\n"
                                                             "  generator\n"
                                                             "    item keeps this\n"
                                                             "item\n"
                                                             "  link\n"
                                                             "    http://example.com/2\n"
                                                             "  description\n"
                                                             "    No title here\n"
                                                             "Item\n"
                                                             "  title\n"
                                                             "    Capital item\n"
                                                             "item\n"
                                                             "  Title\n"
                                                             "    Capital title\n"
                                                             "item - \n"
                                                             "  title\n"
                                                             "  link\n"
                                                             "    http://example.com/5"));
}

void TestRssImport::importedDocument_opensAndExportsAgain() {
    // The TestHome is created before loadChannelDocument and export_rssfile run, because both work
    // with the application's home.
    test::TestHome home;
    QTemporaryDir dir;
    const RssImport::Result first = RssImport::importFile(copied(dir, "sample.rss"), Progress::silent());
    QVERIFY(first.status.ok());
    ChannelTree opened;
    QVERIFY(channel::loadChannelDocument(opened, first.outputPath));
    // Opened as a document, the first top-level node reads "Title", although loadChannelTree gives
    // "title" for the same file in the sample test.
    QCOMPARE(QString::fromStdString(opened.topLevel(0)->text), QStringLiteral("Title"));
    const QString exported = dir.filePath(QStringLiteral("again.rss"));
    const auto written = channel::export_rssfile(opened, exported, Progress::silent());
    QVERIFY2(written, qPrintable(written.error()));
    QFile rss(exported);
    QVERIFY(rss.open(QIODevice::ReadOnly));
    const QByteArray text = rss.readAll();
    // The export escapes the ampersand of the title, so the text read back from the file contains
    // "&amp;".
    QVERIFY(text.contains("Fish &amp; Chips"));
    // The exported feed imports again with the same items.
    const RssImport::Result second = RssImport::importFile(exported, Progress::silent());
    QVERIFY2(second.status.ok(), qPrintable(second.status.error()));
    const QString again = dump(loaded(second.outputPath));
    // Only fragments are checked after the round trip, because the exported feed need not bring
    // back every field in the same form.
    QVERIFY2(again.contains(QLatin1String("item - First post")), qPrintable(again));
    QVERIFY(again.contains(QLatin1String("Fish & Chips")));
}

void TestRssImport::realWorldFeeds_data() {
    // Each row names a fixture, substrings that must occur in the dump of the result, and whether
    // the feed should import without a warning.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("fragments"); // parts of the result's dump
    QTest::addColumn<bool>("wellFormed");

    // The root's namespace declarations come first as top-level "@xmlns:..." sections. Prefixed
    // elements keep their prefix in the node name, and an element's "@" attribute sections come
    // before its own text, as guid shows with isPermaLink before "e1".
    QTest::newRow("namespaces, CDATA, style sheet")
        << QStringLiteral("namespaces.rss")
        << QStringList{QStringLiteral("@xmlns:content\n  http://purl.org/rss/1.0/modules/content/\n"
                                      "@xmlns:dc\n  http://purl.org/dc/elements/1.1/\n@xmlns:itunes\n"),
                       QStringLiteral("@xmlns:media\n  http://search.yahoo.com/mrss/\n"
                                      "title\n  Pod & Blog\nlink\n  https://example.org/\nitunes:author"),
                       QStringLiteral(
                           "itunes:image\n  @href\n    https://example.org/cover.jpg\nimage\n  url\n"
                           "    https://example.org/logo.png"),
                       QStringLiteral("item - Episode 1\n  title\n    Episode 1\n  dc:creator\n    Ann"),
                       QStringLiteral("  description\n    <p>Hello <b>world</b> &amp; more</p>"),
                       QStringLiteral("  content:encoded\n    <p>Full text</p>\n  media:content\n    @url\n"
                                      "      https://example.org/e1.mp4\n    @type\n      video/mp4\n"
                                      "    media:title\n      Clip\n  guid\n    @isPermaLink\n      false\n"
                                      "    e1")}
        << true;
    // The declared encoding is honoured, so the Latin-1 bytes of the fixture arrive as the same
    // accented Unicode characters in the tree.
    QTest::newRow("ISO-8859-1") << QStringLiteral("latin1.rss")
                                << QStringList{QStringLiteral("title\n  Caf\u00e9 Cr\u00e8me"),
                                               QStringLiteral("item - Na\u00efve r\u00e9sum\u00e9")}
                                << true;
    QTest::newRow("UTF-8") << QStringLiteral("utf8.rss")
                           << QStringList{QStringLiteral("title\n  Z\u00fcrich \u2013 \u65e5\u672c"),
                                          QStringLiteral("item - \u20ac 5")}
                           << true;
    // Text never changes the tree: a text over several lines is one value with its line breaks.
    QTest::newRow("multi-line CDATA")
        << QStringLiteral("multiline-cdata.rss")
        << QStringList{QStringLiteral("item - A\n  title\n    A\n  description\n    line one\nline two")}
        << true;
    QTest::newRow("CDATA with indented lines")
        << QStringLiteral("deep-cdata.rss")
        << QStringList{QStringLiteral("item - A\n  title\n    A\n  description\n    <div>\n"
                                      "            <p>indented</p>\n</div>")}
        << true;
    // HTML's entities need no DTD; the channel's entity is the broken spot, the title's stray br the
    // other (it closes nothing, so the link lands in the title as markup).
    QTest::newRow("HTML entity and stray br")
        << QStringLiteral("broken.rss")
        << QStringList{QStringLiteral("title\n  Broken\u00a0feed\nitem - One<br>")} << false;
    // The HTML entity names of an old feed resolve to their characters without any warning,
    // although XML itself predefines only five entities.
    QTest::newRow("RSS 0.91 with HTML entities")
        << QStringLiteral("rss091-entities.rss")
        << QStringList{QStringLiteral(
                           "title\n  Caf\u00e9 & cr\u00e8me\nlink\n  http://bistro.example/?a=1&b=2\n"
                           "description\n  Menu\u00a0du jour \u2014 <fresh> \u00a9 2003\nlanguage"),
                       QStringLiteral("item - Cr\u00e8me br\u00fbl\u00e9e \u2013 \u20ac5\n"),
                       QStringLiteral("  link\n    http://bistro.example/menu?item=7&lang=fr\n  description\n"
                                      "    \u00abD\u00e9licieux\u00bb says Ren\u00e9")}
        << true;
    // After the broken spot (an entity nobody declares) every later reference is kept.
    QTest::newRow("recovered after an unknown entity")
        << QStringLiteral("recovered.rss")
        << QStringList{QStringLiteral("title\n  Night\u00a0Market"),
                       QStringLiteral("description\n    Opening soon  and more"),
                       QStringLiteral("item - Stall & stand\n  title\n    Stall & stand\n  link\n"
                                      "    http://market.example/s?a=1&b=2\n  description\n"
                                      "    <b>bold</b> & plain, caf\u00e9")}
        << false;
    // Markup put unescaped into a description is its text; a broken byte spoils only itself.
    QTest::newRow("markup inside a text element, broken byte")
        << QStringLiteral("markup-in-text.rss")
        << QStringList{QStringLiteral("item - Raw markup\n  title\n    Raw markup\n  description\n"
                                      "    <p class=\"x\">Hi <b>there</b> &amp; welcome<br/>\n"
                                      "  second line</p>\n  pubDate\n    Wed, 04 Jun 2025 10:00:00 GMT"),
                       QStringLiteral(
                           "item - Bad byte \u00e9 here\n  title\n    Bad byte \u00e9 here\n  link\n"
                           "    http://blog.example/2?x=1&y=2\n  description\n"
                           "    Z\u00fcrich \u2013 caf\u00e9")}
        << false;
}

// A pretty-printed podcast: every attribute, namespace declaration and text comes back in its place,
// texts whole with their line breaks and leading TABs, and the fields after them stay in their item.
void TestRssImport::wildFeed_keepsEveryField() {
    QTemporaryDir dir;
    const RssImport::Result result =
        RssImport::importFile(copied(dir, "podcast-pretty.rss"), Progress::silent());
    QVERIFY2(result.status.ok(), qPrintable(result.status.error()));
    QCOMPARE(result.warning, QString());
    QCOMPARE(
        dump(loaded(result.outputPath)),
        QStringLiteral("@xmlns:itunes\n  http://www.itunes.com/dtds/podcast-1.0.dtd\n"
                       "@xmlns:content\n  http://purl.org/rss/1.0/modules/content/\n"
                       "@xmlns:atom\n  http://www.w3.org/2005/Atom\n"
                       "@xmlns:dc\n  http://purl.org/dc/elements/1.1/\n"
                       "title\n  Harbour Talk\n"
                       "link\n  https://harbour.example/\n"
                       "atom:link\n  @href\n    https://harbour.example/feed/\n  @rel\n    self\n"
                       "  @type\n    application/rss+xml\n"
                       "description\n  Weekly talk\n   from the harbour.\n"
                       "itunes:image\n  @href\n    https://harbour.example/cover.jpg\n"
                       "item - Tides & times\n"
                       "  @xml:lang\n    en-GB\n"
                       "  title\n    Tides & times\n"
                       "  content:encoded\n    \n\t<div class=\"entry\">\n\t\t<p>First paragraph.</p>\n\n"
                       "    <pre>\n  indented code\n\ttabbed line\n    </pre>\n\t</div>\n\n"
                       "  description\n    Line one of the notes\n\t\t\t\t  still indented\n"
                       "  enclosure\n    @url\n      https://harbour.example/ep1.mp3?src=rss&n=1\n"
                       "    @length\n      24986239\n    @type\n      audio/mpeg\n"
                       "  pubDate\n    Tue, 03 Jun 2025 09:00:00 +0000\n"
                       "  guid\n    @isPermaLink\n      false\n    harbour-ep-1\n"
                       "  category\n    @domain\n      https://harbour.example/tags\n    boats\n"
                       "  dc:creator\n    Ann Example"));
}

void TestRssImport::otherFormats_readEntryByEntry_data() {
    // Each row holds the raw bytes of a feed, substrings that must occur in the dump of the
    // result, and whether a warning is expected.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<bool>("warning");
    // This start of a feed and this one entry are shared by several rows and joined to each row's
    // own bytes.
    const QByteArray atom = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>F</title>";
    const QByteArray entry =
        "<entry><title>E</title><id>urn:e</id><updated>2024-05-01T10:00:00Z</updated></entry>";
    // A namespace first used after the first entry is declared wherever it is used.
    QTest::newRow("namespace of later entries")
        << atom + entry +
               "<entry><title>A</title><r:rating xmlns:r=\"urn:rate\">5</r:rating></entry>"
               "<entry><title>B</title><r:rating xmlns:r=\"urn:rate\">4</r:rating></entry></feed>"
        << QStringList{QStringLiteral(
                           "item - A\n  title\n    A\n  r:rating\n    @xmlns:r\n      urn:rate\n    5"),
                       QStringLiteral(
                           "item - B\n  title\n    B\n  r:rating\n    @xmlns:r\n      urn:rate\n    4")}
        << false;
    // One used in the first entry is declared once, on the channel.
    QTest::newRow("namespace of the first entry")
        << atom + "<entry><title>A</title><r:rating xmlns:r=\"urn:rate\">5</r:rating></entry>" + entry +
               "</feed>"
        << QStringList{QStringLiteral("@xmlns:r\n  urn:rate\ntitle\n  F\n"),
                       QStringLiteral("item - A\n  title\n    A\n  r:rating\n    5\nitem - E")}
        << false;
    // The feed's own elements after the entries are kept where they stand; without a date of its own the
    // feed takes its newest entry's, known only at the end.
    QTest::newRow("feed element after the entries")
        << atom + entry + "<rights>Late</rights></feed>"
        << QStringList{QStringLiteral("item - E"),
                       QStringLiteral("  guid\n    @isPermaLink\n      false\n    urn:e\n  pubDate\n"
                                      "    Wed, 01 May 2024 10:00:00 GMT\natom:rights\n  @xmlns:atom\n"
                                      "    http://www.w3.org/2005/Atom\n  Late\n"
                                      "pubDate\n  Wed, 01 May 2024 10:00:00 GMT")}
        << false;
    // Each entry is read into the elements of the one before: nothing of an earlier entry (its base, its
    // links' relations, the type of its title) carries over.
    QTest::newRow("entries read one after another")
        << QByteArray(
               "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:base=\"http://feed.example/\">"
               "<title>F</title><entry xml:base=\"http://one.example/d/\"><title type=\"xhtml\">"
               "<div xmlns=\"http://www.w3.org/1999/xhtml\">A <b>bold</b></div></title><link href=\"p\"/>"
               "<id>urn:a</id><link href=\"a.mp3\" length=\"9\" type=\"audio/mpeg\" rel=\"enclosure\"/>"
               "</entry><entry><title>B &amp; &lt;i&gt;</title><link href=\"q\"/></entry>"
               "<entry><title>C</title></entry></feed>")
        << QStringList{QStringLiteral("item - A <b>bold</b>\n  title\n    A <b>bold</b>\n  link\n"
                                      "    http://one.example/d/p\n"),
                       QStringLiteral("    http://one.example/d/a.mp3\n"),
                       QStringLiteral(
                           "item - B & <i>\n  title\n    B & <i>\n  link\n    http://feed.example/q\n"
                           "item - C\n  title\n    C")}
        << false;
    // An element of the same name as one of the entry before is no copy of it: its prefix may stand for
    // another namespace there, and its attributes may differ.
    QTest::newRow("same names, other namespaces")
        << atom +
               "<entry><title>A</title><r:rating xmlns:r=\"urn:one\" r:scale=\"5\">4</r:rating></entry>"
               "<entry><title>B</title><r:rating xmlns:r=\"urn:two\" r:scale=\"9\">7</r:rating></entry>"
               "<entry><title>C</title><r:rating xmlns:r=\"urn:two\" scale=\"3\">2</r:rating></entry></feed>"
        << QStringList{QStringLiteral("item - A\n  title\n    A\n  r:rating\n    @r:scale\n      5\n    4\n"),
                       QStringLiteral("item - B\n  title\n    B\n  ns1:rating\n    @ns1:scale\n      9\n"
                                      "    @xmlns:ns1\n      urn:two\n    7\n"),
                       QStringLiteral("item - C\n  title\n    C\n  ns1:rating\n    @scale\n      3\n"
                                      "    @xmlns:ns1\n      urn:two\n    2")}
        << false;
    // Blanks around a field's text are no part of it, also where a reference splits the text; a field of
    // blanks alone gives no line.
    QTest::newRow("blanks around texts")
        << atom + "<entry><title>\n  T &amp; U  </title><id>  urn:x\t</id><published> 2024-05-01T10:00:00Z\n"
                  "</published><author><name> N </name><email> n@e.example </email></author>"
                  "<summary>   </summary><category term=\"c\"/></entry></feed>"
        << QStringList{QStringLiteral(
               "item - T & U\n  title\n    T & U\n  guid\n    @isPermaLink\n      false\n"
               "    urn:x\n  pubDate\n    Wed, 01 May 2024 10:00:00 GMT\n  author\n"
               "    n@e.example (N)\n  category\n    c")}
        << false;
    // One entry carries 20005 empty "x:i" elements before its summary, followed by a normal entry,
    // so the warning and the whole next entry can both be checked.
    QByteArray huge = atom + "<entry xmlns:x=\"urn:x\"><title>Huge</title>";
    for (int i = 0; i < 20005; ++i) {
        huge += "<x:i/>";
    }
    huge += "<summary>cut</summary></entry>" + entry + "</feed>";
    // One entry of more elements than are held keeps its first ones and says so; the next is whole.
    QTest::newRow("entry past the bound")
        << huge
        << QStringList{QStringLiteral("item - Huge\n  title\n    Huge\n  x:i\n"),
                       QStringLiteral("item - E\n  title\n    E")}
        << true;
    // A broken spot that leaves an element without a name makes no nameless section.
    QTest::newRow("nameless element of a broken feed")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
               "xmlns:media=\"<http:/s/e\"\n xml:lang=\"en-US\" xml:base=\"https:?xml version=\"1.0\"?>\n"
               "<f//c.example.org/t xmlns=\"http://+dw")
        << QStringList() << true;
    // RSS 1.0's list of item addresses is not held, however long.
    QByteArray rdf = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                     "xmlns=\"http://purl.org/rss/1.0/\"><channel rdf:about=\"urn:c\"><title>R</title>"
                     "<items><rdf:Seq>";
    for (int i = 0; i < 25000; ++i) {
        rdf += "<rdf:li rdf:resource=\"urn:i\"/>";
    }
    rdf += "</rdf:Seq></items></channel><item rdf:about=\"urn:i\"><title>I</title></item></rdf:RDF>";
    QTest::newRow("RSS 1.0 with a long item list")
        << rdf
        << QStringList{QStringLiteral("title\n  R\nitem - I\n  title\n    I\n  guid\n    @isPermaLink\n"
                                      "      false\n    urn:i")}
        << false;
}

// Feeds of other formats are read one entry at a time: what only shows late (a namespace, a feed field,
// the feed's date) still lands in a channel that exports as a namespace-correct RSS feed.
void TestRssImport::otherFormats_readEntryByEntry() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fragments);
    QFETCH(bool, warning);
    test::TestHome home;
    QTemporaryDir dir;
    // The bytes are written as "in.xml", so the format is found from the content and not from an
    // ".rss" name.
    const RssImport::Result result =
        RssImport::importFile(written(dir, content, "in.xml"), Progress::silent());
    QVERIFY2(result.status.ok(), qPrintable(result.status.error()));
    // The warning column only states whether a warning is expected, never its text.
    QCOMPARE(!result.warning.isEmpty(), warning);
    const QString tree = dump(loaded(result.outputPath));
    for (const QString &fragment : fragments) {
        QVERIFY2(tree.contains(fragment), qPrintable(tree.left(2000)));
    }
    // An empty line in the dump means a top-level node without text. An empty tree is allowed,
    // because splitting an empty dump gives one empty part.
    QVERIFY2(tree.isEmpty() || !tree.split(QLatin1Char('\n')).contains(QString()),
             qPrintable(tree.left(2000))); // no nameless node
    ChannelTree opened;
    QVERIFY(channel::loadChannelDocument(opened, result.outputPath));
    const QString exported = dir.filePath(QStringLiteral("out.rss"));
    // The document is opened and exported again, so whatever the import built must also make a
    // valid RSS file.
    const platform::Status written = channel::export_rssfile(opened, exported, Progress::silent());
    QVERIFY2(written, qPrintable(written.error()));
    QFile rss(exported);
    QVERIFY(rss.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&rss);
    int items = 0;
    // QXmlStreamReader processes namespaces, so a prefix the export fails to declare ends the
    // reading with an error, and hasError below catches it.
    while (!reader.atEnd()) {
        reader.readNext();
        items += reader.isStartElement() && reader.name() == QLatin1String("item");
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The expected number of items counts the item and entry start tags in the input. "namespace
    // of later entries" has three "<entry>" tags, so it gives 3. The RSS 1.0 row gives 1, because
    // "<items>" does not match "<item ". The garbage row gives 0.
    QCOMPARE(items, content.count("<item ") + content.count("<entry>") + content.count("<entry "));
}

void TestRssImport::feedDates_data() {
    QTest::addColumn<QString>("date");
    // When the input is no date, the rfc822 column holds the input text unchanged.
    QTest::addColumn<QString>("rfc822"); // the text itself when it is no date
    QTest::newRow("UTC") << "2024-05-01T10:00:00Z"
                         << "Wed, 01 May 2024 10:00:00 GMT";
    // Blanks around the text are removed, a lower-case "t" is accepted and the fraction is
    // dropped. 10:00 at +02:30 is 07:30 GMT.
    QTest::newRow("offset, fraction, lower case") << " 2024-05-01t10:00:00.123+02:30\n"
                                                  << "Wed, 01 May 2024 07:30:00 GMT";
    // 00:30 at +01:00 is 23:30 UTC on the day before, which here also falls in the year before.
    QTest::newRow("offset into the day before") << "2024-01-01T00:30:00+01:00"
                                                << "Sun, 31 Dec 2023 23:30:00 GMT";
    QTest::newRow("west of UTC into the next year") << "2023-12-31T23:00:00-05:00"
                                                    << "Mon, 01 Jan 2024 04:00:00 GMT";
    QTest::newRow("no zone is UTC") << "2024-05-01 10:00:00"
                                    << "Wed, 01 May 2024 10:00:00 GMT";
    QTest::newRow("date alone") << "2024-02-29"
                                << "Thu, 29 Feb 2024 00:00:00 GMT";
    // 2023 is no leap year, so there is no such date and the text comes back unchanged.
    QTest::newRow("no such day") << "2023-02-29"
                                 << "2023-02-29";
    QTest::newRow("hour 24 is the next midnight") << "2024-05-01T24:00:00Z"
                                                  << "Thu, 02 May 2024 00:00:00 GMT";
    QTest::newRow("before 1970") << "1969-12-31T23:59:59Z"
                                 << "Wed, 31 Dec 1969 23:59:59 GMT";
    // A zone given by name is read as its offset: 04:00 EDT, four hours behind GMT, becomes 08:00
    // GMT.
    QTest::newRow("RFC 822 with a zone name") << "Tue, 10 Jun 2003 04:00:00 EDT"
                                              << "Tue, 10 Jun 2003 08:00:00 GMT";
    QTest::newRow("not a date") << "yesterday"
                                << "yesterday";
}

void TestRssImport::feedDates() {
    QFETCH(QString, date);
    QFETCH(QString, rfc822);
    // rfc822Date takes and returns std::string, so the data columns are converted both ways.
    QCOMPARE(QString::fromStdString(feeds::rfc822Date(date.toStdString())), rfc822);
}

// Dates across two centuries, every 37 hours and 7 seconds, read as Qt's calendar reads them.
void TestRssImport::feedDates_agreeWithTheCalendar() {
    const QString format = QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    // The limit needs qint64 because it is larger than an int can hold. The step of 133207 seconds
    // is not a whole number of days or minutes, so the time of day and the seconds change from one
    // step to the next.
    for (qint64 at = 0; at < qint64(4102444800); at += 37 * 3600 + 7) {
        const QDateTime date = QDateTime::fromSecsSinceEpoch(at, QTimeZone::utc());
        // Qt::ISODate on a UTC QDateTime gives text ending in "Z", the same form as the first
        // feedDates row.
        const std::string iso = date.toString(Qt::ISODate).toStdString();
        // QLocale::c() gives English day and month names whatever the system locale is, which is
        // the form RFC 822 expects.
        QCOMPARE(QString::fromStdString(feeds::rfc822Date(iso)), QLocale::c().toString(date, format));
        // dateInstant must give back the same seconds since the epoch that the date was made from.
        QCOMPARE(feeds::dateInstant(iso), at);
    }
}

void TestRssImport::realWorldFeeds() {
    QFETCH(QString, file);
    QFETCH(QStringList, fragments);
    QFETCH(bool, wellFormed);
    QTemporaryDir dir;
    const RssImport::Result result =
        RssImport::importFile(copied(dir, file.toLatin1().constData()), Progress::silent());
    QVERIFY2(result.status.ok(), qPrintable(result.status.error()));
    // A feed counts as well formed exactly when the import reports no warning.
    QCOMPARE(result.warning.isEmpty(), wellFormed);
    const QString tree = dump(loaded(result.outputPath));
    for (const QString &fragment : fragments) {
        QVERIFY2(tree.contains(fragment), qPrintable(tree));
    }
}

void TestRssImport::refused_data() {
    // An empty content selects the "page.html" fixture. Every other row's bytes are written to a
    // file.
    QTest::addColumn<QByteArray>("content"); // empty: the HTML page fixture
    QTest::addColumn<QString>("error");
    const QString notRss = QStringLiteral("This does not seem to be a valid RSS file");
    // %1 is filled with the name of the format the content seems to have, and the reader's own
    // error is appended to the message.
    const QString unreadable =
        notRss + QStringLiteral("\nIt looks like a feed in the %1 format, but it cannot be read: ");
    QTest::newRow("HTML page") << QByteArray()
                               << notRss + QStringLiteral("\nIt is an HTML page, not a feed.");
    QTest::newRow("Atom namespace missing")
        << QByteArray(
               "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made <here> -->\n<feed><title>A</title></feed>")
        << unreadable.arg(QStringLiteral("Atom")) +
               QStringLiteral("The root element is not the one of the format");
    QTest::newRow("JSON without a version")
        << QByteArray("{\"title\": \"J\", \"items\": []}")
        << unreadable.arg(QStringLiteral("JSON Feed")) + QStringLiteral("No JSON Feed version");
    // An XML document with an html root gets the same message as the HTML page fixture.
    QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                               << notRss + QStringLiteral("\nIt is an HTML page, not a feed.");
    // The content is a single blank rather than an empty array, because an empty array would
    // select the HTML fixture; refused trims it, so the file written has zero bytes.
    QTest::newRow("empty file") << QByteArray(" ") << notRss + QStringLiteral("\nThe file is empty.");
    QTest::newRow("truncated before rss")
        << QByteArray("<?xml version=\"1.0\"?><rs") << notRss + QStringLiteral("\nIt is not a feed.");
    // A document that only declares an external entity and uses it inside an unknown root is
    // refused as "not a feed".
    QTest::newRow("external entity only")
        << QByteArray("<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/hostname\">]><x>&e;</x>")
        << notRss + QStringLiteral("\nIt is not a feed.");
}

void TestRssImport::refused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // trimmed removes surrounding whitespace before writing, so the " " row becomes an empty file.
    const QString path = content.isEmpty() ? copied(dir, "page.html") : written(dir, content.trimmed());
    const RssImport::Result result = RssImport::importFile(path, Progress::silent());
    QVERIFY(!result.status.ok());
    QCOMPARE(result.status.error(), error);
    // Only the source file remains in the folder, so a refused import writes no document and
    // leaves nothing else behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // nothing written beside the source
}

// A JSON Feed is read whole: one past the size limit is refused, saying why (the file is sparse, so the test
// writes almost nothing).
void TestRssImport::jsonFeedPastTheLimit_refused() {
    QTemporaryDir dir;
    const QString path =
        written(dir, "{\"version\": \"https://jsonfeed.org/version/1.1\", \"items\": []}", "big.json");
    QFile file(path);
    // resize grows the file past JsonFeedReader::kMaxSize without writing that data, so the size
    // check is reached on a small file.
    QVERIFY(file.resize(feeds::JsonFeedReader::kMaxSize + 1));
    const RssImport::Result result = RssImport::importFile(path, Progress::silent());
    QVERIFY(!result.status.ok());
    QCOMPARE(result.status.error(),
             QStringLiteral("This does not seem to be a valid RSS file\nIt looks like a feed in the "
                            "JSON Feed format, but it cannot be read: The file is larger than 64 MB "
                            "and is not read"));
    // No document named after the source may exist after the refusal.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("big.chf"))));
}

// Elements still make levels: a feed without a channel whose first element has children jumps one.
void TestRssImport::invalidLevel_writesNothing() {
    QTemporaryDir dir;
    const RssImport::Result result = RssImport::importFile(copied(dir, "no-channel.rss"), Progress::silent());
    QVERIFY(!result.status.ok());
    // The error names the level that was reached, 2, and the text of the node at which it
    // happened.
    QCOMPARE(result.status.error(), QStringLiteral("Invalid level (2) for item \"title\""));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no-channel.chf"))));
}

void TestRssImport::roads_giveTheSameDocument_data() {
    // An empty fixture name means that the content column is written as "in.rss" and imported.
    QTest::addColumn<QString>("fixtureName"); // empty: content
    QTest::addColumn<QByteArray>("content");
    for (const char *name :
         {"sample.rss", "namespaces.rss", "multiline-cdata.rss", "broken.rss", "deep-cdata.rss", "latin1.rss",
          "podcast-pretty.rss", "rss091-entities.rss", "recovered.rss", "markup-in-text.rss"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray();
    }
    QByteArray items;
    // 300 items, each with a nested category. Every seventh item, from i = 0 to 294, 43 items in
    // all, also has a CDATA description over two lines whose second line starts with a TAB.
    for (int i = 0; i < 300; ++i) {
        items += "<item><title>t" + QByteArray::number(i) + "</title><category><x>deep</x></category>" +
                 (i % 7 == 0 ? "<description><![CDATA[one\n\ttwo]]></description>" : "") + "</item>";
    }
    QTest::newRow("many items") << QString() << "<rss><channel><title>T</title>" + items + "</channel></rss>";
    QTest::newRow("no channel") << QString()
                                << QByteArray("<rss><title>T</title><item><title>A</title></item></rss>");
    QTest::newRow("two channels")
        << QString()
        << QByteArray("<rss><channel><title>A</title><item><title>x</title></item></channel>"
                      "<channel><title>B</title></channel></rss>");
    // The description has a line holding "channel" after a TAB. It is text, but as an indented
    // line it looks like a channel node, and both roads must still agree.
    QTest::newRow("text line reading as the channel")
        << QString()
        << QByteArray("<rss><channel><title>T</title><item><description><![CDATA[a\n\tchannel\nb]]>"
                      "</description></item></channel></rss>");
    // The description's lines start with one and two blanks, which the lines road could take as
    // levels. The item that follows must stay a sibling of the one before.
    QTest::newRow("text lines starting with blanks")
        << QString()
        << QByteArray(
               "<rss><channel><title>T</title><item><title>A</title><description><![CDATA[x\n y\n  z]]>"
               "</description></item><item><title>B</title></item></channel></rss>");
    QTest::newRow("item inside item")
        << QString()
        << QByteArray(
               "<rss><channel><item><title>a</title><item><title>b</title></item></item></channel></rss>");
    QTest::newRow("element after the channel")
        << QString() << QByteArray("<rss><channel><title>T</title></channel><extra>e</extra></rss>");
    QTest::newRow("empty rss") << QString() << QByteArray("<rss/>");
    QTest::newRow("namespaces without a channel")
        << QString() << QByteArray("<rss xmlns:dc=\"urn:dc\"><dc:x a=\"1\">v</dc:x></rss>");
    QTest::newRow("attributes of a dropped generator")
        << QString()
        << QByteArray("<rss><channel><generator uri=\"u\" version=\"1\"/><title x=\"1\">T</title>"
                      "</channel></rss>");
    QTest::newRow("text, CDATA and markup in one element")
        << QString()
        << QByteArray("<rss><channel><item><description>\n  a &amp; <![CDATA[<i>b</i>]]>\n\t<p>c\n d</p>  "
                      "</description><title>\tT\n</title></item></channel></rss>");
    // The undeclared entity comes before the channel, so the recovery must hold from the broken
    // spot on, and both roads must give the same result, warning included.
    QTest::newRow("broken before the channel")
        << QString() << QByteArray("<rss><x>&bad;</x><channel><title>T &amp; U</title></channel></rss>");
    QTest::newRow("item titles with attributes, twice, empty and nested")
        << QString()
        << QByteArray(
               "<rss><channel><item><title a=\"1\">A</title><title>B</title></item>"
               "<item><title b=\"2\"/><link>l</link></item><item><title/></item>"
               "<item><x><item><title>deep</title></item></x></item><item>bare</item></channel></rss>");
    QTest::newRow("lines ahead of rss")
        << QString() << QByteArray("<?a x?><?b y?><rss><channel><title>T</title></channel></rss>");
}

// The import builds the usual feed's document while it scans and takes the road through the whole lines
// only for unusual shapes; both must give the same bytes, or the same error.
void TestRssImport::roads_giveTheSameDocument() {
    QFETCH(QString, fixtureName);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path =
        fixtureName.isEmpty() ? written(dir, content) : copied(dir, fixtureName.toLatin1().constData());
    // Each run imports with the road given, reads the document's bytes, or none when no document
    // exists, and removes it so the second run starts without it. The status, error, warning and
    // the bytes as hex are gathered into one list, so a difference is printed readably.
    const auto run = [&path](RssImport::Road road) {
        const RssImport::Result result = RssImport::importFile(path, Progress::silent(), road);
        QFile document(result.outputPath);
        const QByteArray bytes = document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
        document.remove();
        return QStringList{QString::number(result.status.ok()), result.status.error(), result.warning,
                           QString::fromLatin1(bytes.toHex())};
    };
    // The lines road runs first and the direct road second, and their lists must be equal, whether
    // both succeed or both fail with the same error.
    const QStringList lines = run(RssImport::Road::Lines);
    const QStringList direct = run(RssImport::Road::Direct);
    QCOMPARE(direct, lines);
    // Both documents were removed in the runs, so only the source may be left, which shows that
    // neither road leaves a scratch file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no scratch file left behind
}

void TestRssImport::existingDocument_isReplaced() {
    QTemporaryDir dir;
    // The fixture is copied as "news.rss", so the import writes "news.chf", the file that is made
    // stale here.
    const QString source = copied(dir, "utf8.rss", QStringLiteral("news.rss"));
    const QString old = dir.filePath(QStringLiteral("news.chf"));
    QFile stale(old);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    QVERIFY(RssImport::importFile(source, Progress::silent()).status.ok());
    // The five bytes of "stale" are gone; the file now loads as a tree whose first node is
    // "title".
    QVERIFY(dump(loaded(old)).startsWith(QLatin1String("title")));
}

void TestRssImport::outputPath_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension replaced") << QStringLiteral("/d/news.rss") << QStringLiteral("/d/news.chf");
    // Commas are dropped from the file name only: "n,ews.xml" becomes "news.chf", while the folder
    // "a,b" keeps its comma.
    QTest::newRow("commas in the name only")
        << QStringLiteral("/a,b/n,ews.xml") << QStringLiteral("/a,b/news.chf");
    // "f,.rss" loses both its comma and its extension, which gives "f.chf".
    QTest::newRow("relative folder with comma")
        << QStringLiteral("x,y/f,.rss") << QStringLiteral("x,y/f.chf");
    QTest::newRow("no extension") << QStringLiteral("/d/feed") << QStringLiteral("/d/feed.chf");
    // A dot in the folder is no extension, so ".chf" is added to "feed".
    QTest::newRow("dot in folder only") << QStringLiteral("/d.x/feed") << QStringLiteral("/d.x/feed.chf");
}

void TestRssImport::outputPath() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(RssImport::outputPathFor(source), expected);
}

void TestRssImport::readIndentedLines_data() {
    // Lines are joined with '\n'. Each line's leading TABs or blanks give its level, one character
    // per level.
    QTest::addColumn<QString>("lines"); // '\n' between lines
    QTest::addColumn<QString>("tree");  // dump, or the error text
    QTest::newRow("nesting and back")
        << QStringLiteral("a\n\tb\n\t\tc\n\td\ne") << QStringLiteral("a\n  b\n    c\n  d\ne");
    QTest::newRow("blanks count as levels")
        << QStringLiteral("a\n b\n  c") << QStringLiteral("a\n  b\n    c");
    // The indentation of the first line is not counted, so "\t\tx" is top level and "\ty" after it
    // becomes its child.
    QTest::newRow("first line always top level") << QStringLiteral("\t\tx\n\ty") << QStringLiteral("x\n  y");
    QTest::newRow("jump back several levels")
        << QStringLiteral("a\n\tb\n\t\tc\n\t\t\td\n\te") << QStringLiteral("a\n  b\n    c\n      d\n  e");
    // Going from level 1 straight to level 3 fails, and the error names level 3 and the text "c".
    QTest::newRow("level jump") << QStringLiteral("a\n\tb\n\t\t\tc")
                                << QStringLiteral("Invalid level (3) for item \"c\"");
}

void TestRssImport::readIndentedLines() {
    QFETCH(QString, lines);
    QFETCH(QString, tree);
    ChannelTree result;
    const platform::Status read = feeds::readIndentedLines(linesOf(lines), result);
    if (read) {
        QCOMPARE(dump(result), tree);
    } else {
        QCOMPARE(read.error(), tree);
        // A failed read must leave the tree empty, with no partly built nodes.
        QVERIFY(result.isEmpty());
    }
}

void TestRssImport::feedFileName_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    // When the address has a final path segment, that segment is the name, without the host.
    QTest::newRow("plain") << QStringLiteral("http://example.com/news/feed.rss")
                           << QStringLiteral("feed.rss");
    QTest::newRow("with port") << QStringLiteral("http://127.0.0.1:8080/a.xml") << QStringLiteral("a.xml");
    // Without a last segment, the host and the path parts are joined with '_' and ".xml" is added.
    QTest::newRow("final slash") << QStringLiteral("https://example.com/feed/")
                                 << QStringLiteral("example.com_feed.xml");
    // The query's '?', '=' and '&' also become '_', which gives
    // "example.com_rss.php_id_3_x_y.xml".
    QTest::newRow("query") << QStringLiteral("http://example.com/rss.php?id=3&x=y")
                           << QStringLiteral("example.com_rss.php_id_3_x_y.xml");
    QTest::newRow("host only") << QStringLiteral("http://example.com/") << QStringLiteral("example.com.xml");
}

void TestRssImport::feedFileName() {
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(feeds::feedFileName(address), name);
}

void TestRssImport::batchNames_neverRepeat() {
    // One BatchFileNames object remembers every name it has handed out, including the ones it made
    // up.
    feeds::BatchFileNames names;
    QCOMPARE(names.claim(QStringLiteral("feed.rss")), QStringLiteral("feed.rss"));
    // Repeated claims add "-2", then "-3", before the extension.
    QCOMPARE(names.claim(QStringLiteral("feed.rss")), QStringLiteral("feed-2.rss"));
    QCOMPARE(names.claim(QStringLiteral("feed.rss")), QStringLiteral("feed-3.rss"));
    // "feed-2.rss" was already handed out by the second claim, so this claim gets "feed-2-2.rss".
    QCOMPARE(names.claim(QStringLiteral("feed-2.rss")), QStringLiteral("feed-2-2.rss"));
}

void TestRssImport::fetchedFeed_storedWithCrLf() {
    // The TestHome is created first, because the feed is stored in the data folder of the home.
    test::TestHome home;
    const auto stored =
        RssImport::storeFetchedFeed(QStringLiteral("http://example.com/a/news.rss"), "a\nb\r\nc\rd");
    QVERIFY2(stored, qPrintable(stored.error()));
    const QString &path = *stored;
    // The stored file is named after the address's last segment, "news.rss", inside a "data"
    // folder.
    QVERIFY(path.endsWith(QLatin1String("/data/news.rss")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each kind of line end becomes CRLF, and a final CRLF is added after "d".
    QCOMPARE(file.readAll(), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
}

// Creates a main function that runs the tests without a GUI application. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRssImport)
#include "tst_rssimport.moc"
