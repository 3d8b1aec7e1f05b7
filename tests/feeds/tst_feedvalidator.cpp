/*
 * Tests for feed validation. The marker checks scan the text line by line for the RSS frame
 * markers, item start and end counts, and elements opened on one line and closed on another. The
 * feed check parses the XML and returns rows of line, severity and message. Smaller rules are
 * checked on their own: language tags, RFC 822 dates and web addresses. Line splitting by
 * LinePieces is compared with splitLines for every small block size. Further tests cover the
 * shipped element list, non-regular files, other feed formats, round trips through the RSS writer
 * and import, and a memory bound on a 50 MB file. Each helper wraps a byte array in a read-only
 * QBuffer and passes it to the check.
 */
#include "channel/channelopen.h"
#include "channel/newchannel.h"
#include "channel/rsswriter.h"
#include "feeds/feedcheck.h"
#include "feeds/feedvalidator.h"
#include "feeds/indentedtext.h"
#include "feeds/linepieces.h"
#include "feeds/rssimport.h"
#include "oddfiles.h"
#include "peakmemory.h"
#include "platform/folders.h"
#include "platform/progress.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using tidewell::feeds::FeedCheck;
using tidewell::feeds::FeedValidator;
using tidewell::feeds::LinePieces;
using tidewell::platform::Progress;

namespace {
// Passed to the marker checks in place of the shipped list, so these cases do not depend on the
// program folder.
const QStringList kElements{QStringLiteral("title"), QStringLiteral("link"), QStringLiteral("description")};

QByteArray feed(const QByteArray &items) {
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n<channel>\n<title>T</title>\n" + items +
           "</channel>\n</rss>\n";
}

// Records every progress call, so a test can check the maximum and each position the validator
// reported.
class RecordingProgress final : public Progress {
public:
    void status(const QString &text) override { texts << text; }
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { positions << p; }
    QStringList texts;
    // Stays -1 unless setMaximum was called.
    int maximum = -1;
    QList<int> positions;
};

tidewell::feeds::ValidationReport markerChecks(const QByteArray &text,
                                               Progress &progress = Progress::silent()) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return FeedValidator::markerChecks(buffer, kElements, progress);
}

QStringList feedCheck(const QByteArray &text) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QStringList rows;
    // Each row becomes "line message"; the tests compare these by prefix.
    for (const auto &row : FeedCheck::run(buffer)) {
        rows << QString::number(row.line) + QLatin1Char(' ') + row.message;
    }
    return rows;
}

// The feed check's rows as "line severity message".
QStringList feedCheckWithSeverity(const QByteArray &text) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QStringList rows;
    for (const auto &row : FeedCheck::run(buffer)) {
        // Severity is turned into its display word through severityText, so rows read like "11
        // Warning ...".
        rows << QStringLiteral("%1 %2 %3")
                    .arg(row.line)
                    .arg(FeedCheck::severityText(row.severity), row.message);
    }
    return rows;
}

// A podcast feed as they come: pretty-printed, namespaces, CDATA holding indented HTML with blank lines,
// entities, an enclosure with all its attributes.
const QByteArray kPodcast =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"\r\n"
    "     xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\r\n"
    "     xmlns:atom=\"http://www.w3.org/2005/Atom\">\r\n"
    "  <channel>\r\n"
    "    <title>Caf&#233; Talk &amp; Friends</title>\r\n"
    "    <link>https://cafe.example.org/</link>\r\n"
    "    <description>Weekly talk</description>\r\n"
    "    <atom:link href=\"https://cafe.example.org/feed\" rel=\"self\" "
    "type=\"application/rss+xml\"/>\r\n"
    "    <lastBuildDate>Mon, 06 Sep 2010 00:01:00 +0000</lastBuildDate>\r\n"
    "    <itunes:author>Cafe</itunes:author>\r\n"
    "    <item>\r\n"
    "      <title>Episode 1</title>\r\n"
    "      <link>https://cafe.example.org/1?a=1&amp;b=2</link>\r\n"
    "      <content:encoded><![CDATA[\r\n"
    "        <p>Hello</p>\r\n"
    "\r\n"
    "        <p>World</p>\r\n"
    "      ]]></content:encoded>\r\n"
    "      <enclosure url=\"https://cafe.example.org/1.mp3\" length=\"1234\" "
    "type=\"audio/mpeg\"/>\r\n"
    "      <guid isPermaLink=\"false\">cafe-1</guid>\r\n"
    "      <pubDate>Sun, 05 Sep 2010 10:00:00 EST</pubDate>\r\n"
    "    </item>\r\n"
    "  </channel>\r\n"
    "</rss>\r\n";

// The podcast with one line replaced (line numbers from 1).
QByteArray podcastWith(int line, const QByteArray &text) {
    QList<QByteArray> lines = kPodcast.split('\n');
    lines[line - 1] = text + '\r';
    return lines.join('\n');
}
} // namespace

class TestFeedValidator final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linePieces_splitLikeForEachLine_data();
    void linePieces_splitLikeForEachLine();
    void rows_data();
    void rows();
    void perLineCheck_coversTrimmedLines();
    void elementList_readFromProgramFolder();
    void feedCheck_data();
    void feedCheck();
    void feedCheckRows_data();
    void feedCheckRows();
    void languageTags_data();
    void languageTags();
    void exportedMultiLineValue_validatesAndReadsBack();
    void rfc822Dates_data();
    void rfc822Dates();
    void webAddresses_data();
    void webAddresses();
    void ownWriterFeed_passesBothLists_data();
    void ownWriterFeed_passesBothLists();
    void oddFiles_refusedBeforeReading_data();
    void oddFiles_refusedBeforeReading();
    void lineBreaks50MB_boundedMemory();
    void otherFormat_namedWithTheWayIn_data();
    void otherFormat_namedWithTheWayIn();
};

void TestFeedValidator::linePieces_splitLikeForEachLine_data() {
    QTest::addColumn<QByteArray>("text");
    // Empty input has to yield the same number of lines as splitLines gives, with no stray empty
    // line.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("LF, CR LF, lone CR") << QByteArray("a\nb\r\nc\rd");
    QTest::newRow("final break adds no line") << QByteArray("a\r\n");
    QTest::newRow("blank lines") << QByteArray("\n\r\n\r\r\n\n");
    QTest::newRow("long line") << QByteArray(40, 'x') + "\r\n" + QByteArray(17, 'y');
}

void TestFeedValidator::linePieces_splitLikeForEachLine() {
    QFETCH(QByteArray, text);
    // splitLines works on the whole text at once and serves as the reference for the piecewise
    // reader.
    const auto expected =
        tidewell::feeds::splitLines(std::string_view(text.constData(), size_t(text.size())));
    // Every block size, so a CR LF and a line cut between two blocks are met.
    for (qsizetype block = 1; block <= 8; ++block) {
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        // LinePieces reads the given number of bytes at a time. next() yields pieces, and lineEnds
        // marks the last piece of a line.
        LinePieces lines(buffer, block);
        std::vector<std::string> got;
        std::string line;
        std::string_view piece;
        bool lineEnds = false;
        while (lines.next(piece, lineEnds)) {
            line.append(piece);
            if (lineEnds) {
                got.push_back(line);
                line.clear();
            }
        }
        // Counts are compared first, so a missing or extra line fails before any content check.
        QCOMPARE(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i], std::string(expected[i]));
        }
    }
}

void TestFeedValidator::rows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("stopped");

    // With nothing to read, all five markers are reported in this order and the check stops before
    // any per-line work.
    QTest::newRow("empty buffer: five markers, stopped")
        << QByteArray()
        << QStringList{QStringLiteral("Missing XML tag (<?xml version=1.0\"?>)"),
                       QStringLiteral("Missing <rss version=\"\"> field"),
                       QStringLiteral("Missing RSS end marker (</rss>)"),
                       QStringLiteral("Missing channel tag (<channel>)"),
                       QStringLiteral("Missing channel end marker (</channel>)")}
        << true;
    // Only </rss> is missing; the report names just that one and the check goes on.
    QTest::newRow("no </rss>") << QByteArray(
                                      "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n</channel>")
                               << QStringList{QStringLiteral("Missing RSS end marker (</rss>)")} << false;
    QTest::newRow("clean feed") << feed("<item>\n<title>a</title>\n<link>b</link>\n</item>\n")
                                << QStringList() << false;
    // The start and end counts are compared over the whole file and both numbers are named in the
    // row.
    QTest::newRow("3 starts, 2 ends")
        << feed("<item>\n<title>a</title>\n</item>\n<item>\n</item>\n<item>\n")
        << QStringList{QStringLiteral("Difference in item start and end markers (3 <item> and 2 </item>)")}
        << false;
    // A title left open at the end of its line gives this row; the message ends in a blank.
    QTest::newRow("opened on one line, closed on the next")
        << feed("<item>\n<title>a\n</title>\n</item>\n")
        << QStringList{QStringLiteral("error in title marker ")} << false;
    // Both CR LF and a lone CR end a line, so "a\r</title>" puts the open and close tags on two
    // lines.
    QTest::newRow("CR LF and lone CR lines")
        << feed("<item>\r\n<title>a\r</title>\r\n</item>\r\n")
        << QStringList{QStringLiteral("error in title marker ")} << false;
    // The open <title> sits on the <item> line itself, and no row results.
    QTest::newRow("first trimmed line never tested")
        << feed("<item><title>a\n</title>\n</item>\n") << QStringList() << false;
    // Only the bare <link> form counts as an opening tag, so this unclosed link with attributes
    // gives no row.
    QTest::newRow("opening tag with attributes not counted")
        << feed("<item>\n<link rel=\"x\">a\n</item>\n") << QStringList() << false;
    // All five markers sit on one line and are found there; the open <title> gives no row.
    QTest::newRow("single line") << QByteArray(
                                        "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item><title>"
                                        "</item></channel></rss>")
                                 << QStringList() << false;
    // </channel> above the first <item>: the second cut finds nothing and cuts nothing, so the lines
    // below the first item are all checked.
    QTest::newRow("</channel> above the items")
        << QByteArray("<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel></channel>\n<item>\n<title>x\n"
                      "</item>\n</rss>\n")
        << QStringList{QStringLiteral("error in title marker ")} << false;
    // A marker cut in two by the reader's block boundary (64 KB) is still found on its line.
    QTest::newRow("marker across a block boundary")
        << feed("<item>\n<title>a</title>\n</item>\n" + QByteArray(64 * 1024 - 120, ' ') + "</channel>\n")
        << QStringList() << false;
    // A 200 KB line is much longer than one read block; its open and close tags still count as the
    // same line.
    QTest::newRow("long line holding open and close")
        << feed("<item>\n<description>" + QByteArray(200 * 1024, 'x') + "</description>\n</item>\n")
        << QStringList() << false;
}

void TestFeedValidator::rows() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    QFETCH(bool, stopped);
    // The rows must match exactly, in order, and so must the stopped flag.
    const auto report = markerChecks(text);
    QCOMPARE(report.rows, rows);
    QCOMPARE(report.stopped, stopped);
}

void TestFeedValidator::perLineCheck_coversTrimmedLines() {
    // Without any <item> line only the first line goes: the check starts at the file's third line.
    RecordingProgress progress;
    const auto report = markerChecks("<?xml version=\"1.0\"?>\n<title>skipped\n<title>checked\n<rss "
                                     "version=\"2.0\"><channel>\n<link>x\n</channel>\n<title>below\n</rss>",
                                     progress);
    QCOMPARE(report.rows, (QStringList{QStringLiteral("error in title marker "),
                                       QStringLiteral("error in link marker ")}));
    // The maximum and the positions count the three checked lines, one step per line.
    QCOMPARE(progress.maximum, 3);
    QCOMPARE(progress.positions, (QList<int>{1, 2, 3}));
}

void TestFeedValidator::elementList_readFromProgramFolder() {
    const auto shipped = FeedValidator::elementList();
    QVERIFY(shipped.has_value());
    // The shipped list must hold at least these common RSS element names.
    for (const char *name : {"title", "link", "description", "pubDate", "guid", "category", "author"}) {
        QVERIFY2(shipped->contains(QLatin1String(name)), name);
    }
    QTemporaryDir empty;
    // Pointing the program folder at an empty directory makes the data file unreadable. Both
    // elementList and validateText must then fail, and validateText must give the reinstall
    // message.
    tidewell::platform::Folders::setProgramFolderOverride(empty.path());
    QVERIFY(!FeedValidator::elementList().has_value());
    const auto report = FeedValidator::validateText(feed(QByteArray()), Progress::silent());
    QCOMPARE(report.error(), QStringLiteral("Cannot load datafile, reinstall program please!"));
    tidewell::platform::Folders::setProgramFolderOverride(QString());
}

void TestFeedValidator::feedCheck_data() {
    QTest::addColumn<QByteArray>("text");
    // Each expected entry is the line number and the start of the message.
    QTest::addColumn<QStringList>("rows"); // "line fragment-of-the-message"

    // The realistic podcast feed must give no row at all.
    QTest::newRow("wild podcast: clean") << kPodcast << QStringList();
    // The itunes, content and atom prefixes are declared on <rss>, but "dc" is not.
    QTest::newRow("undeclared prefix") << podcastWith(11, "    <dc:creator>Ann</dc:creator>")
                                       << QStringList{QStringLiteral("11 The prefix \"dc\"")};
    // &nbsp; is not one of XML's predefined entities, so without a DTD the feed is not
    // well-formed.
    QTest::newRow("HTML entity without a DTD")
        << podcastWith(8, "    <description>Weekly&nbsp;talk</description>")
        << QStringList{QStringLiteral("8 The feed is not well-formed XML")};
    QTest::newRow("mismatched end tag") << podcastWith(13, "      <title>Episode 1</titel>")
                                        << QStringList{QStringLiteral("13 The feed is not well-formed XML")};
    QTest::newRow("channel without description")
        << podcastWith(8, QByteArray()) << QStringList{QStringLiteral("5 The channel lacks <description>.")};
    QTest::newRow("item with neither title nor description")
        << podcastWith(13, QByteArray()) << QStringList{QStringLiteral("12 The item has neither")};
    // pubDate must use the RFC 822 form; an ISO 8601 date gets a row on its line.
    QTest::newRow("ISO 8601 date") << podcastWith(22, "      <pubDate>2010-09-05T10:00:00Z</pubDate>")
                                   << QStringList{QStringLiteral("22 The date \"2010-09-05T10:00:00Z\"")};
    QTest::newRow("relative link") << podcastWith(14, "      <link>/1.html</link>")
                                   << QStringList{
                                          QStringLiteral("14 The address \"/1.html\" in <item/link>")};
    // Only web addresses pass, so an ftp address in the channel link gets a row.
    QTest::newRow("ftp channel link")
        << podcastWith(7, "    <link>ftp://cafe.example.org/</link>")
        << QStringList{QStringLiteral("7 The address \"ftp://cafe.example.org/\"")};
    QTest::newRow("enclosure without length and type")
        << podcastWith(20, "      <enclosure url=\"https://cafe.example.org/1.mp3\"/>")
        << QStringList{QStringLiteral("20 The enclosure lacks length, type.")};
    // A guid without isPermaLink counts as a permanent link, and this value is not a web address.
    QTest::newRow("guid taken as permanent link")
        << podcastWith(21, "      <guid>tag:cafe.example.org,2010:1</guid>")
        << QStringList{
               QStringLiteral("21 The guid \"tag:cafe.example.org,2010:1\" counts as a permanent link")};
    // A guid marked as a permanent link that holds an absolute web address gives no row.
    QTest::newRow("permanent link guid that is an address")
        << podcastWith(21, "      <guid isPermaLink=\"true\">https://cafe.example.org/1</guid>")
        << QStringList();
    const QByteArray twoItems = kPodcast.left(kPodcast.indexOf("  </channel>")) +
                                "    <item>\r\n      <title>Episode 2</title>\r\n"
                                "      <guid isPermaLink=\"false\">cafe-1</guid>\r\n    </item>\r\n"
                                "  </channel>\r\n</rss>\r\n";
    QTest::newRow("duplicate guid") << twoItems
                                    << QStringList{QStringLiteral(
                                           "26 The guid \"cafe-1\" was already used on line 21.")};
    QTest::newRow("RSS 1.0 root") << QByteArray("<?xml version=\"1.0\"?>\n<rdf:RDF "
                                                "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                                                "</rdf:RDF>\n")
                                  << QStringList{
                                         QStringLiteral("2 The root element is <rdf:RDF>, not <rss>.")};
    // Long runs of blank lines are read short; the rows still name the file's lines.
    for (const QByteArray &lineBreak : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        QTest::addRow("10000 blank lines ending %d", int(lineBreak.size() + lineBreak.at(0)))
            << "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">" + lineBreak.repeated(10000) +
                   "<channel><title>t</title><link>http://x/</link><description>d</description>" +
                   lineBreak.repeated(9000) + "<dc:x/><item><title>a</titel></item></channel></rss>\n"
            << QStringList{QStringLiteral("19002 The prefix \"dc\""),
                           QStringLiteral("19002 The feed is not well-formed XML")};
    }
    QTest::newRow("empty document") << QByteArray()
                                    << QStringList{QStringLiteral("1 The feed is not well-formed")};
}

void TestFeedValidator::feedCheck() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    const QStringList got = ::feedCheck(text);
    // The counts must match first; on a mismatch all rows are printed to help finding the cause.
    QVERIFY2(got.size() == rows.size(), qPrintable(got.join(QLatin1Char('\n'))));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVERIFY2(got[i].startsWith(rows[i]), qPrintable(got[i]));
    }
}

void TestFeedValidator::otherFormat_namedWithTheWayIn_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("format");
    QTest::newRow("Atom") << QByteArray("<?xml version=\"1.0\"?>\n<!-- a comment -->\n<feed "
                                        "xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title></feed>\n")
                          << QStringLiteral("Atom");
    QTest::newRow("RSS 1.0") << QByteArray(
                                    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                                    "</rdf:RDF>\n")
                             << QStringLiteral("RSS 1.0");
    QTest::newRow("JSON Feed") << QByteArray(
                                      "{\"version\": \"https://jsonfeed.org/version/1.1\", \"items\": []}\n")
                               << QStringLiteral("JSON Feed");
    // A plain RSS 2.0 feed must not get the "other format" row.
    QTest::newRow("RSS 2.0") << kPodcast << QString();
}

void TestFeedValidator::otherFormat_namedWithTheWayIn() {
    QFETCH(QByteArray, text);
    QFETCH(QString, format);
    const auto report = FeedValidator::validateText(text, Progress::silent());
    // Validation itself succeeds for these inputs; the format is reported as a feed-check row and
    // not as a failure.
    QVERIFY(report);
    const bool named = !report->feedCheck.isEmpty() &&
                       report->feedCheck.first().message.startsWith(QLatin1String("This is a feed in the "));
    QCOMPARE(named, !format.isEmpty());
    if (named) {
        QVERIFY2(report->feedCheck.first().message.contains(format),
                 qPrintable(report->feedCheck.first().message));
        QVERIFY(report->feedCheck.first().message.contains(QLatin1String("import it")));
        // The naming row counts as the first error, so the report does not pass.
        QCOMPARE(report->firstFeedCheckError(), 0);
        QVERIFY(!report->passed());
    }
}

void TestFeedValidator::feedCheckRows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows"); // "line severity fragment-of-the-message"

    // Line 11 is a harmless channel line, 22 a harmless item line of the podcast.
    const auto channelLine = [](const char *text) { return podcastWith(11, QByteArray("    ") + text); };
    const auto itemLine = [](const char *text) { return podcastWith(22, QByteArray("      ") + text); };
    // A null row means the case must give no row at all.
    const auto rows = [](const char *row) {
        return row ? QStringList{QString::fromUtf8(row)} : QStringList();
    };
    QTest::newRow("language as a word")
        << channelLine("<language>english</language>") << rows("11 Warning The language \"english\"");
    QTest::newRow("registered language and region")
        << channelLine("<language>en-GB</language>") << rows(nullptr);
    // A word and a negative number are errors; the whole number 60 gives no row.
    QTest::newRow("ttl as a word") << channelLine("<ttl>soon</ttl>") << rows("11 Error The ttl \"soon\"");
    QTest::newRow("negative ttl") << channelLine("<ttl>-5</ttl>") << rows("11 Error The ttl \"-5\"");
    QTest::newRow("ttl in minutes") << channelLine("<ttl>60</ttl>") << rows(nullptr);
    QTest::newRow("unknown channel element")
        << channelLine("<flavour>vanilla</flavour>")
        << rows("11 Error <flavour> is not an element of RSS 2.0 in <channel>");
    QTest::newRow("unknown item element")
        << itemLine("<flavour>vanilla</flavour>")
        << rows("22 Error <flavour> is not an element of RSS 2.0 in <item>");
    QTest::newRow("second channel title")
        << channelLine("<title>Again</title>")
        << rows("11 Error <channel> holds a second <title> (the first is on line 6).");
    QTest::newRow("second item guid")
        << itemLine("<guid isPermaLink=\"false\">cafe-1b</guid>")
        << rows("22 Error <item> holds a second <guid> (the first is on line 21).");
    // Unlike title and guid, category may appear more than once in an item.
    QTest::newRow("categories may repeat")
        << itemLine("<category>a</category><category>b</category>") << rows(nullptr);
    // managingEditor, webMaster and author expect an e-mail address, and anything else gets a
    // warning. An address followed by a name in parentheses gives no row.
    QTest::newRow("managingEditor without address")
        << channelLine("<managingEditor>Ann Example</managingEditor>")
        << rows("11 Warning The value \"Ann Example\" of <managingEditor> is not an e-mail address.");
    QTest::newRow("webMaster with name")
        << channelLine("<webMaster>ann@example.com (Ann)</webMaster>") << rows(nullptr);
    QTest::newRow("author as a name") << itemLine("<author>ann</author>")
                                      << rows("22 Warning The value \"ann\" of <author> is not an e-mail");
    // A template where %1 is the width and %2 is the height.
    const char *image = "<image><url>https://cafe.example.org/i.png</url><title>t</title>"
                        "<link>https://cafe.example.org/</link><width>%1</width><height>%2</height></image>";
    // A width of 144 is the upper bound named in the too-wide row, and a height of 400 also
    // passes.
    QTest::newRow("image within limits")
        << channelLine(QString::fromLatin1(image).arg(144).arg(400).toLatin1().constData()) << rows(nullptr);
    QTest::newRow("image too wide")
        << channelLine(QString::fromLatin1(image).arg(200).arg(40).toLatin1().constData())
        << rows("11 Error The image width \"200\" is not a whole number of pixels from 1 to 144.");
    QTest::newRow("image height not a number")
        << channelLine(QString::fromLatin1(image).arg(88).arg(QStringLiteral("tall")).toLatin1().constData())
        << rows("11 Error The image height \"tall\"");
    QTest::newRow("relative docs address")
        << channelLine("<docs>/rss-help</docs>")
        << rows("11 Error The address \"/rss-help\" in <channel/docs> is relative");
    QTest::newRow("atom:link that is not self")
        << podcastWith(9, "    <atom:link href=\"https://cafe.example.org/\" rel=\"alternate\"/>")
        << rows("5 Hint The channel has no atom:link rel=\"self\".");
    // Elements with a namespace prefix are not compared with the RSS 2.0 element list.
    QTest::newRow("extension elements are their own business")
        << channelLine("<itunes:flavour>any</itunes:flavour>") << rows(nullptr);
}

void TestFeedValidator::feedCheckRows() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);
    const QStringList got = feedCheckWithSeverity(text);
    QVERIFY2(got.size() == rows.size(), qPrintable(got.join(QLatin1Char('\n'))));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVERIFY2(got[i].startsWith(rows[i]), qPrintable(got[i]));
    }
}

void TestFeedValidator::languageTags_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("registered");
    QTest::newRow("language") << QStringLiteral("de") << true;
    // Subtags are compared without regard to case.
    QTest::newRow("language and region, any case") << QStringLiteral("EN-us") << true;
    QTest::newRow("UN region") << QStringLiteral("es-419") << true;
    QTest::newRow("script and region") << QStringLiteral("zh-Hant-TW") << true;
    QTest::newRow("variant") << QStringLiteral("de-CH-1901") << true;
    QTest::newRow("private use") << QStringLiteral("x-klingon") << true;
    QTest::newRow("grandfathered") << QStringLiteral("i-klingon") << true;
    QTest::newRow("a word") << QStringLiteral("english") << false;
    QTest::newRow("unknown language") << QStringLiteral("zz") << false;
    QTest::newRow("unknown region") << QStringLiteral("en-QQQ") << false;
    // A trailing hyphen leaves an empty subtag, which fails.
    QTest::newRow("empty subtag") << QStringLiteral("en-") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestFeedValidator::languageTags() {
    QFETCH(QString, tag);
    QFETCH(bool, registered);
    QCOMPARE(tidewell::feeds::isRegisteredLanguageTag(tag), registered);
}

// A new channel with an item whose values span lines, exported by the writer: the marker checks pass on
// it (each element on one line), the feed check finds no error, and the import gets the values back.
void TestFeedValidator::exportedMultiLineValue_validatesAndReadsBack() {
    using namespace tidewell::channel;
    // A fixed UTC time is passed, so the new channel does not take its time from the clock.
    ChannelTree tree =
        newChannelTree(NewChannelBoxes::defaults(), QDateTime(QDate(2024, 3, 5), QTime(8, 30), Qt::UTC));
    // Holds CR LF, a lone LF, leading blanks, a blank line and markup, and all of it must come
    // back unchanged after the import.
    const std::string description = "First line\r\n  indented second\n\nlast <b>bold</b>";
    // A null parent adds a top-level node. Each element is a child of the item and holds its value
    // in its own child.
    TreeNode *item = tree.append(nullptr, "Item - a", ItemNode);
    tree.append(tree.append(item, "title"), "Two\nlines");
    tree.append(tree.append(item, "link"), "http://www.example.com/a");
    tree.append(tree.append(item, "description"), description);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("multi"));
    const auto exported = export_rssfile(tree, name, Progress::silent());
    QVERIFY2(exported, qPrintable(exported.error()));

    // The export is read under two names: the ".rss" file is validated and the ".xml" file is
    // imported below.
    const auto report = FeedValidator::validateFile(name + QStringLiteral(".rss"), Progress::silent());
    QVERIFY(report.ok());
    QVERIFY2(report->rows.isEmpty(), qPrintable(report->rows.join(QLatin1Char('\n'))));
    QCOMPARE(report->firstFeedCheckError(), qsizetype(-1));
    QVERIFY(report->passed());

    const auto imported =
        tidewell::feeds::RssImport::importFile(name + QStringLiteral(".xml"), Progress::silent());
    QVERIFY2(imported.status.ok(), qPrintable(imported.status.error()));
    ChannelTree back;
    QVERIFY(loadChannelDocument(back, imported.outputPath));
    // The item added above is read back as the last top-level node.
    TreeNode *backItem = back.topLevel(back.topLevelCount() - 1);
    QCOMPARE(sectionValue(findnode(backItem, "description")), description);
    QCOMPARE(sectionValue(findnode(backItem, "title")), std::string("Two\nlines"));
}

void TestFeedValidator::rfc822Dates_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("valid");
    QTest::newRow("our writer's form") << QStringLiteral("Tue, 09 Dec 2003 14:05:09 GMT") << true;
    QTest::newRow("no day name, offset, no seconds") << QStringLiteral("9 Dec 2003 14:05 +0100") << true;
    // A two-digit year is accepted, and no blank is needed after the comma.
    QTest::newRow("two-digit year, US zone") << QStringLiteral("Tue,09 Dec 03 14:05:09 EST") << true;
    QTest::newRow("military zone, blanks around") << QStringLiteral("  Sat, 07 Sep 2002 00:00:01 Z ") << true;
    QTest::newRow("ISO 8601") << QStringLiteral("2003-12-09T14:05:09Z") << false;
    QTest::newRow("no zone") << QStringLiteral("Tue, 09 Dec 2003 14:05:09") << false;
    // The date is checked against the calendar, so 31 February fails even though its form is
    // right.
    QTest::newRow("31 February") << QStringLiteral("Mon, 31 Feb 2003 10:00:00 GMT") << false;
    QTest::newRow("hour 25") << QStringLiteral("Tue, 09 Dec 2003 25:00:00 GMT") << false;
    QTest::newRow("long day name") << QStringLiteral("Tuesday, 09 Dec 2003 14:05:09 GMT") << false;
    // Offset minutes above 59 are refused.
    QTest::newRow("offset minutes 75") << QStringLiteral("Tue, 09 Dec 2003 14:05:09 +0175") << false;
    QTest::newRow("trailing words") << QStringLiteral("Tue, 09 Dec 2003 14:05:09 GMT today") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("accented month") << QStringLiteral("Tue, 09 D\u00e9c 2003 14:05:09 GMT") << false;
    // Sixty leading blanks plus the date, which is accepted as in the blanks-around case.
    QTest::newRow("longer than the short form")
        << QString(60, u' ') + QStringLiteral("9 Dec 2003 14:05 GMT") << true;
}

void TestFeedValidator::rfc822Dates() {
    QFETCH(QString, date);
    QFETCH(bool, valid);
    // Both overloads, for std::string and for QStringView, must agree on every case.
    QCOMPARE(tidewell::feeds::isRfc822Date(date.toStdString()), valid);
    QCOMPARE(tidewell::feeds::isRfc822Date(QStringView(date)), valid);
}

void TestFeedValidator::webAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("web");
    QTest::newRow("plain") << QStringLiteral("http://example.com") << true;
    QTest::newRow("path, query, fragment") << QStringLiteral("https://a.example.org/c/d.mp3?e=1&f#g") << true;
    QTest::newRow("upper case, port") << QStringLiteral("HTTP://EXAMPLE.COM:8080/x") << true;
    // A port above 65535 is refused.
    QTest::newRow("port out of range") << QStringLiteral("http://example.com:99999/") << false;
    QTest::newRow("no host") << QStringLiteral("http:///path") << false;
    QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/") << false;
    QTest::newRow("blank in the host") << QStringLiteral("http://ex ample.com/") << false;
    QTest::newRow("blank in the path") << QStringLiteral("http://example.com/a b") << false;
    QTest::newRow("no scheme") << QStringLiteral("example.com/feed") << false;
    // A host with a non-ASCII letter is accepted, and so is a bracketed IPv6 host.
    QTest::newRow("international host") << QStringLiteral("http://m\u00fcnchen.de/") << true;
    QTest::newRow("IPv6 host") << QStringLiteral("http://[::1]:8080/feed") << true;
    QTest::newRow("escaped path") << QStringLiteral("https://example.com/a%20b") << true;
}

void TestFeedValidator::webAddresses() {
    QFETCH(QString, text);
    QFETCH(bool, web);
    QCOMPARE(tidewell::feeds::isAbsoluteWebAddress(text), web);
}

void TestFeedValidator::ownWriterFeed_passesBothLists_data() {
    QTest::addColumn<QString>("golden");
    QTest::newRow("items") << QStringLiteral("items");
    QTest::newRow("new channel") << QStringLiteral("newchannel");
}

void TestFeedValidator::ownWriterFeed_passesBothLists() {
    // The writer's own expected output, kept in step with it by the writer's tests.
    QFETCH(QString, golden);
    // The golden files sit in the channel tests' folder, found from the test source directory.
    const QString path =
        QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/../channel/golden/%1/expected.rss").arg(golden);
    // Fails at once if the golden file is missing, before validating a path that does not exist.
    QVERIFY(QFile::exists(path));
    const auto report = FeedValidator::validateFile(path, Progress::silent());
    QVERIFY(report.ok());
    QVERIFY2(report->rows.isEmpty(), qPrintable(report->rows.join(QLatin1Char('\n'))));
    // Hints (no atom:link rel="self" in a document made here) and warnings about what the user typed
    // (the items' author "me") may come; no error.
    QStringList findings;
    // Only rows of severity Error are collected; hints and warnings are allowed here.
    for (const auto &row : report->feedCheck) {
        if (row.severity == tidewell::feeds::FeedCheckSeverity::Error) {
            findings << QString::number(row.line) + QLatin1Char(' ') + row.message;
        }
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    QVERIFY(report->passed());
    // The verdict text is compared exactly.
    QCOMPARE(report->verdict(), QStringLiteral("Congratulations, this file seems to checks out ok"));
}

void TestFeedValidator::oddFiles_refusedBeforeReading_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("endless device") << false;
    QTest::newRow("FIFO without writer") << true;
}

void TestFeedValidator::oddFiles_refusedBeforeReading() {
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    // Each helper returns the path of the odd file, or an empty string when it could not make one.
    const QString path = fifo ? tidewell::test::makeFifo(dir.filePath(QStringLiteral("feed.xml")))
                              : tidewell::test::endlessDevice();
    QVERIFY(!path.isEmpty());
    // The file exists, so it is not refused as missing but only as a non-regular file.
    QVERIFY(FeedValidator::missingFileNotice(path).isEmpty());
    const auto report = FeedValidator::validateFile(path, Progress::silent());
    QVERIFY(!report.ok());
    QCOMPARE(report.error(), QStringLiteral("%1 is not a regular file").arg(path));
}

void TestFeedValidator::lineBreaks50MB_boundedMemory() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("breaks.xml"));
    // Writes a 50 MB file of nothing but line breaks.
    QVERIFY(tidewell::test::writeLineBreaks(path, qint64(50) * 1024 * 1024));
    tidewell::test::PeakMemory peak;
    // The rise can only be measured after the peak has been reset.
    if (!peak.start()) {
        QSKIP("the peak memory of this process cannot be reset here");
    }
    const auto report = FeedValidator::validateFile(path, Progress::silent());
    const qint64 rise = peak.riseKb();
    QVERIFY(report.ok());
    // No markers are present, so the same five rows come as for an empty buffer, and the check
    // stops.
    QCOMPARE(report->rows.size(), 5); // every marker missing
    QVERIFY(report->stopped);
    // The feed check still runs and gives exactly one row.
    QCOMPARE(report->feedCheck.size(), 1);
    // Reading the file whole would take 50 MB, a line index hundreds more.
    QVERIFY2(rise < 16 * 1024, qPrintable(QStringLiteral("peak rose by %1 kB").arg(rise)));
}

// Runs without a GUI application, since no widget is used here.
QTEST_GUILESS_MAIN(TestFeedValidator)
#include "tst_feedvalidator.moc"
