/*
 * Tests the podcast check of the feed validator. A clean podcast, kClean, produces no row, and
 * each data row blanks or replaces lines of it, counted from 1, to raise a particular message.
 * podcastRows passes the text through FeedCheck with a PodcastCheck, then calls finish with a
 * reader that returns the given picture bytes or an HTTP 404 failure, and prints each row as line,
 * severity and message. Pictures are built as bare PNG and JPEG heads, so width, height and colour
 * components can be chosen freely. The other tests go through FeedValidator for the verdict, for
 * artwork beside a feed file and for a ranged HTTP fetch of a picture's head.
 */
#include "feeds/feedcheck.h"
#include "feeds/feedvalidator.h"
#include "feeds/podcastcheck.h"
#include "fixtureserver.h"
#include "platform/progress.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::feeds::FeedCheck;
using tidewell::feeds::FeedValidator;
using tidewell::feeds::PodcastCheck;
using tidewell::platform::Progress;
using tidewell::platform::Result;
using tidewell::test::FixtureServer;

namespace {

// A podcast that every directory takes; the rows of the table break it one line at a time.
const QByteArray kClean =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
    "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" xmlns:atom=\"http://www.w3.org/2005/Atom\" "
    "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">\n"
    "<channel>\n"
    "<title>Harbour Talk</title>\n"
    "<link>https://harbour.example.org/</link>\n"
    "<description>Weekly talk from the harbour</description>\n"
    "<atom:link href=\"https://mp3s.nashownotes.com/pc20rss.xml\" rel=\"self\" "
    "type=\"application/rss+xml\"/>\n"
    "<itunes:image href=\"https://harbour.example.org/art.png\"/>\n"
    "<itunes:category text=\"Society &amp; Culture\"><itunes:category "
    "text=\"Documentary\"/></itunes:category>\n"
    "<itunes:explicit>false</itunes:explicit>\n"
    "<podcast:guid>917393e3-1b1e-5cef-ace4-edaa54e1f810</podcast:guid>\n"
    "<podcast:locked owner=\"ann@example.org\">yes</podcast:locked>\n"
    "<podcast:funding url=\"https://harbour.example.org/support\">Support the show</podcast:funding>\n"
    "<item>\n"
    "<title>Episode 1</title>\n"
    "<enclosure url=\"https://harbour.example.org/1.mp3\" length=\"24986239\" type=\"audio/mpeg\"/>\n"
    "<guid isPermaLink=\"false\">harbour-1</guid>\n"
    "<pubDate>Sun, 05 Sep 2010 10:00:00 GMT</pubDate>\n"
    "<itunes:duration>1:02:03</itunes:duration>\n"
    "<itunes:explicit>false</itunes:explicit>\n"
    "<podcast:transcript url=\"https://harbour.example.org/1.vtt\" type=\"text/vtt\"/>\n"
    "<podcast:chapters url=\"https://harbour.example.org/1.json\" type=\"application/json+chapters\"/>\n"
    "</item>\n"
    "<item>\n"
    "<title>Episode 2</title>\n"
    "<enclosure url=\"https://harbour.example.org/2.m4a\" length=\"31000000\" type=\"audio/x-m4a\"/>\n"
    "<guid isPermaLink=\"false\">harbour-2</guid>\n"
    "<pubDate>Sun, 12 Sep 2010 10:00:00 GMT</pubDate>\n"
    "</item>\n"
    "</channel>\n"
    "</rss>\n";

using Lines = QList<QPair<int, QByteArray>>;

// The clean podcast with the given lines (counted from 1) replaced; an empty text empties the line.
QByteArray podcastWith(const Lines &changes) {
    QList<QByteArray> lines = kClean.split('\n');
    for (const auto &[line, text] : changes) {
        // A change keeps the line in place, even when emptied, so every later line number stays
        // valid.
        lines[line - 1] = text;
    }
    // The empty entry left by the final LF is joined back, so the text still ends in LF.
    return lines.join('\n');
}

// Writes the low size bytes of value, most significant first: bigEndian(1400, 4) gives 00 00 05
// 78.
QByteArray bigEndian(quint32 value, int size) {
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i) {
        bytes += char((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The head of a PNG: signature and IHDR (colour type 2 is RGB, 0 grey).
QByteArray png(int width, int height, int colourType = 2) {
    // Width and height follow the IHDR tag as 4-byte big-endian numbers, then bit depth 8 and the
    // colour type.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + char(8) + char(colourType) + QByteArray(7, '\0');
}

// The head of a JPEG: an APP0 segment before the frame header, as cameras and editors write it.
QByteArray jpeg(int width, int height, int components = 3) {
    // The APP0 length of 16 covers its own two bytes plus 14 bytes of tag and filler, so a reader
    // has to skip the segment by its length to reach the FFC0 frame header. The frame length is 8
    // plus 3 per component, and height comes before width.
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) + QByteArray("JFIF\0", 5) +
           QByteArray(9, '\1') + QByteArray("\xFF\xC0", 2) + bigEndian(8 + 3 * components, 2) + char(8) +
           bigEndian(height, 2) + bigEndian(width, 2) + char(components) + QByteArray(3 * components, '\1');
}

// The podcast check's rows of text, as "line severity message"; the artwork comes from picture.
QStringList podcastRows(const QByteArray &text, const QByteArray &picture, bool *applies = nullptr) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    PodcastCheck check;
    // run passes the buffer through the check before finish is called; applies then tells whether
    // the feed was taken as a podcast.
    FeedCheck::run(buffer, &check);
    if (applies) {
        *applies = check.applies();
    }
    QStringList rows;
    // finish uses this reader for the artwork address. The reader ignores the address and returns
    // picture, or fails with "HTTP 404" when picture is empty.
    const auto reader = [&](const QString &) -> Result<QByteArray> {
        if (picture.isEmpty()) {
            return Result<QByteArray>::failure(QStringLiteral("HTTP 404"));
        }
        return picture;
    };
    // Each row from finish is printed as its line, its severity text and its message.
    for (const auto &row : check.finish(reader)) {
        rows << QStringLiteral("%1 %2 %3")
                    .arg(row.line)
                    .arg(FeedCheck::severityText(row.severity), row.message);
    }
    return rows;
}

} // namespace

class TestPodcastCheck final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
    void podcastGuid_madeFromTheFeedAddress_data();
    void podcastGuid_madeFromTheFeedAddress();
    void plainFeed_noPodcastList();
    void podcastErrors_failTheValidation();
    void localArtwork_besideTheFeed_isLookedAt();
    void artworkByHttp_onlyItsHeadIsAsked();
};

void TestPodcastCheck::rows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("picture"); // the artwork's bytes; empty: it cannot be read
    QTest::addColumn<QStringList>("rows");   // "line severity start-of-the-message", in order

    // A 1400 x 1400 RGB PNG raises no artwork row, so every row not about artwork uses it.
    const QByteArray square = png(1400, 1400);
    // row applies the line changes to the clean podcast and packs the text, the picture and the
    // expected rows together.
    const auto row = [](const Lines &changes, const QByteArray &picture,
                        std::initializer_list<const char *> rows) {
        QStringList expected;
        for (const char *text : rows) {
            expected << QString::fromUtf8(text);
        }
        return std::make_tuple(podcastWith(changes), picture, expected);
    };
    const auto add = [](const char *name, const std::tuple<QByteArray, QByteArray, QStringList> &row) {
        QTest::newRow(name) << std::get<0>(row) << std::get<1>(row) << std::get<2>(row);
    };
    const auto enclosure = [](const char *url, const char *length, const char *type) -> QByteArray {
        return QByteArray("<enclosure url=\"") + url + "\" length=\"" + length + "\" type=\"" + type + "\"/>";
    };
    const QByteArray mp3 = "https://harbour.example.org/1.mp3";

    // A 3000 x 3000 JPEG passes, while the 3001 row below fails.
    add("clean podcast", row({}, square, {}));
    add("clean with a JPEG of 3000", row({}, jpeg(3000, 3000), {}));

    // Namespaces.
    add("itunes declared with another address",
        row({{2, "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/DTDs/Podcast-1.0.dtd\" "
                 "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
                 "xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                 "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">"}},
            square,
            {"2 Error The itunes prefix is declared with the namespace \"http://www.itunes.com/DTDs/"}));
    add("no content namespace",
        row({{2, "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
                 "xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                 "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">"}},
            square, {"2 Warning The feed does not declare the content namespace."}));
    add("enclosures without any itunes tag",
        row({{2, "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
                 "xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                 "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">"},
             {8, ""},
             {9, ""},
             {10, ""},
             {19, ""},
             {20, ""}},
            square,
            {"2 Error The feed does not declare the itunes namespace.",
             "3 Error The channel has no <itunes:image>.", "3 Error The channel has no <itunes:category>.",
             "3 Error The channel has no <itunes:explicit>."}));

    // Artwork.
    add("no artwork", row({{8, ""}}, square, {"3 Error The channel has no <itunes:image>."}));
    add("artwork without href",
        row({{8, "<itunes:image/>"}}, square, {"8 Error The <itunes:image> has no href."}));
    add("artwork relative", row({{8, "<itunes:image href=\"art.png\"/>"}}, square,
                                {"8 Error The artwork address \"art.png\" is not an absolute web address."}));
    add("artwork not square",
        row({}, png(1400, 1500), {"8 Error The artwork is 1400 x 1500 pixels: it must be square."}));
    add("artwork too small",
        row({}, png(1000, 1000), {"8 Error The artwork is 1000 x 1000 pixels; directories take"}));
    add("artwork too large",
        row({}, jpeg(3001, 3001), {"8 Error The artwork is 3001 x 3001 pixels; directories take"}));
    // PNG colour type 0 and a one-component JPEG are greyscale; a four-component JPEG is CMYK.
    add("artwork greyscale PNG",
        row({}, png(1400, 1400, 0), {"8 Error The artwork is a greyscale picture."}));
    add("artwork greyscale JPEG",
        row({}, jpeg(2000, 2000, 1), {"8 Error The artwork is a greyscale picture."}));
    add("artwork CMYK JPEG", row({}, jpeg(2000, 2000, 4), {"8 Error The artwork has CMYK colours"}));
    // Bytes that are neither a PNG head nor a JPEG head.
    add("artwork GIF", row({}, QByteArray("GIF89a") + QByteArray(20, '\0'),
                           {"8 Error The artwork is not a JPEG or PNG picture."}));
    // An unreadable picture gives only a hint, carrying the reader's error in parentheses.
    add("artwork unreadable", row({}, QByteArray(), {"8 Hint The artwork could not be read (HTTP 404)"}));

    // Category.
    add("no category", row({{9, ""}}, square, {"3 Error The channel has no <itunes:category>."}));
    // The name is matched without case to find the right spelling, and the message shows &amp;
    // decoded.
    add("category in the wrong case", row({{9, "<itunes:category text=\"society &amp; culture\"/>"}}, square,
                                          {"9 Error The category \"society & culture\" must be written "
                                           "\"Society & Culture\""}));
    add("category not in the list",
        row({{9, "<itunes:category text=\"Knitting Patterns\"/>"}}, square,
            {"9 Error \"Knitting Patterns\" is no category of the directory's list. Pick one"}));
    // Documentary passes under Society & Culture in kClean but is refused under Technology.
    add("subcategory under the wrong parent",
        row({{9, "<itunes:category text=\"Technology\"><itunes:category "
                 "text=\"Documentary\"/></itunes:category>"}},
            square, {"9 Error \"Documentary\" is no subcategory of \"Technology\""}));
    add("subcategory in the wrong case",
        row({{9, "<itunes:category text=\"Society &amp; Culture\"><itunes:category text=\"documentary\"/>"
                 "</itunes:category>"}},
            square, {"9 Error The category \"documentary\" must be written \"Documentary\""}));
    add("category without text",
        row({{9, "<itunes:category/>"}}, square, {"9 Error The <itunes:category> has no text."}));

    // Explicit and description.
    add("no explicit", row({{10, ""}}, square, {"3 Error The channel has no <itunes:explicit>."}));
    add("explicit yes", row({{10, "<itunes:explicit>yes</itunes:explicit>"}}, square,
                            {"10 Error <itunes:explicit> holds \"yes\". Write true or false."}));
    add("episode explicit clean", row({{20, "<itunes:explicit>clean</itunes:explicit>"}}, square,
                                      {"20 Error <itunes:explicit> holds \"clean\"."}));
    // 2,001 characters of two bytes each: the limit counts bytes.
    add("description over 4000 bytes",
        row({{6, "<description>" + QString(2001, QChar(0xE9)).toUtf8() + "</description>"}}, square,
            {"6 Error The description is 4002 bytes long; directories take at most 4000."}));
    // Exactly 4000 bytes raise nothing, so the limit includes 4000.
    add("description of 4000 bytes",
        row({{6, "<description>" + QByteArray(4000, 'a') + "</description>"}}, square, {}));

    // Episodes and their enclosures.
    add("item without enclosure", row({{16, ""}}, square, {"14 Warning The item has no <enclosure>"}));
    add("no enclosure at all",
        row({{16, ""}, {26, ""}}, square,
            {"3 Error The podcast has no episode", "14 Warning The item has no <enclosure>",
             "24 Warning The item has no <enclosure>"}));
    add("second enclosure",
        row({{21, enclosure("https://harbour.example.org/1b.mp3", "24986239", "audio/mpeg")}}, square,
            {"21 Error The item holds a second <enclosure> (the first is on line 16)."}));
    add("media file used twice",
        row({{26, enclosure(mp3, "31000000", "audio/mpeg")}}, square,
            {"26 Error The media file \"https://harbour.example.org/1.mp3\" is already the "
             "enclosure of the item on line 16."}));
    add("enclosure without url", row({{16, "<enclosure length=\"24986239\" type=\"audio/mpeg\"/>"}}, square,
                                     {"16 Error The enclosure has no url."}));
    add("length missing",
        row({{16, "<enclosure url=\"https://harbour.example.org/1.mp3\" type=\"audio/mpeg\"/>"}}, square,
            {"16 Error The enclosure's length is missing or 0."}));
    add("length 0", row({{16, enclosure(mp3, "0", "audio/mpeg")}}, square,
                        {"16 Error The enclosure's length is missing or 0."}));
    add("length in seconds (the duration)",
        row({{16, enclosure(mp3, "3723", "audio/mpeg")}}, square,
            {"16 Error The enclosure's length 3723 looks like the episode's "
             "duration in seconds."}));
    // With the duration blanked, 2700 for an audio type is still flagged as seconds.
    add("length in seconds (no duration)", row({{16, enclosure(mp3, "2700", "audio/mpeg")}, {19, ""}}, square,
                                               {"16 Error The enclosure's length 2700 looks like"}));
    // With a duration of 3 seconds, a length of 6595 raises nothing.
    add("length of a short clip, in bytes",
        row({{16, enclosure(mp3, "6595", "audio/mpeg")}, {19, "<itunes:duration>00:00:03</itunes:duration>"}},
            square, {}));
    // The same 2700 with type application/pdf gives no row at all.
    add("length of a small document",
        row({{16, enclosure("https://harbour.example.org/1.pdf", "2700", "application/pdf")}}, square, {}));
    add("length as text", row({{16, enclosure(mp3, "24 MB", "audio/mpeg")}}, square,
                              {"16 Error The enclosure's length \"24 MB\" is no number of bytes."}));
    add("no type", row({{16, "<enclosure url=\"https://harbour.example.org/1.mp3\" length=\"24986239\"/>"}},
                       square, {"16 Error The enclosure has no type."}));
    // Ogg, Opus and FLAC give warnings, not errors. Opus is recognised by the file ending even
    // when the type is audio/ogg or audio/mpeg.
    add("Ogg episode",
        row({{16, enclosure("https://harbour.example.org/1.ogg", "24986239", "audio/ogg")}}, square,
            {"16 Warning The episode is an Ogg file: Apple Podcasts does not take it."}));
    add("Opus in an Ogg type",
        row({{16, enclosure("https://harbour.example.org/1.opus", "24986239", "audio/ogg")}}, square,
            {"16 Warning The episode is an Opus file"}));
    add("FLAC episode", row({{16, enclosure("https://harbour.example.org/1.flac", "24986239", "audio/flac")}},
                            square, {"16 Warning The episode is an FLAC file"}));
    add("type directories do not take",
        row({{16, enclosure("https://harbour.example.org/1.avi", "24986239", "video/x-msvideo")}}, square,
            {"16 Error The media type \"video/x-msvideo\" is not one that directories take."}));
    // File endings are compared without case, so .MP3 passes.
    add("ending in capitals",
        row({{16, enclosure("https://harbour.example.org/1.MP3", "24986239", "audio/mpeg")}}, square, {}));
    add("Opus ending in capitals",
        row({{16, enclosure("https://harbour.example.org/1.Opus", "24986239", "audio/mpeg")}}, square,
            {"16 Warning The episode is an Opus file"}));
    add("address without a file ending",
        row({{16, enclosure("https://harbour.example.org/play?id=1", "24986239", "audio/mpeg")}}, square,
            {"16 Warning The media address \"https://harbour.example.org/play?id=1\" does not end in"}));
    // A missing guid or date is reported on the item's line, 14.
    add("episode without guid", row({{17, ""}}, square, {"14 Error The episode has no <guid>."}));
    add("episode without date", row({{18, ""}}, square, {"14 Warning The episode has no <pubDate>."}));
    add("two-digit year", row({{18, "<pubDate>Sun, 05 Sep 10 10:00:00 GMT</pubDate>"}}, square,
                              {"18 Warning The date \"Sun, 05 Sep 10 10:00:00 GMT\" has a two-digit year"}));
    // A single-letter zone raises a warning, while a numeric offset passes.
    add("military zone", row({{18, "<pubDate>Sun, 05 Sep 2010 10:00:00 Z</pubDate>"}}, square,
                             {"18 Warning The date \"Sun, 05 Sep 2010 10:00:00 Z\""}));
    add("numeric zone", row({{18, "<pubDate>Sun, 05 Sep 2010 10:00:00 +0200</pubDate>"}}, square, {}));
    add("episode artwork without href",
        row({{21, "<itunes:image/>"}}, square, {"21 Warning The episode's <itunes:image> has no href."}));

    // Podcasting 2.0.
    add("podcast:guid no UUID", row({{11, "<podcast:guid>harbour-talk</podcast:guid>"}}, square,
                                    {"11 Warning The podcast:guid \"harbour-talk\" is not a UUID."}));
    add("podcast:guid of another address",
        row({{11, "<podcast:guid>c0ffee00-1b1e-5cef-ace4-edaa54e1f810</podcast:guid>"}}, square,
            {"11 Warning The podcast:guid \"c0ffee00-1b1e-5cef-ace4-edaa54e1f810\" is not the one made from "
             "the "
             "feed's address https://mp3s.nashownotes.com/pc20rss.xml, which is "
             "\"917393e3-1b1e-5cef-ace4-edaa54e1f810\"."}));
    add("locked maybe", row({{12, "<podcast:locked owner=\"ann@example.org\">maybe</podcast:locked>"}},
                            square, {"12 Warning <podcast:locked> holds \"maybe\"."}));
    add("locked without owner", row({{12, "<podcast:locked>no</podcast:locked>"}}, square,
                                    {"12 Warning <podcast:locked> names no owner."}));
    // 128 characters is the most accepted, so 129 raises a warning.
    add("funding of 129 characters",
        row({{13, "<podcast:funding url=\"https://harbour.example.org/s\">" + QByteArray(129, 'x') +
                      "</podcast:funding>"}},
            square, {"13 Warning The funding text is 129 characters long; apps show at most 128."}));
    add("funding without url", row({{13, "<podcast:funding>Support us</podcast:funding>"}}, square,
                                   {"13 Warning <podcast:funding> has no url."}));
    add("transcript without type",
        row({{21, "<podcast:transcript url=\"https://harbour.example.org/1.vtt\"/>"}}, square,
            {"21 Warning <podcast:transcript> lacks type."}));
    // The url is a space and a tab written as references. Decoded, it is blank and counts as
    // missing, as does the plain blank funding url below.
    add("transcript url of blanks by reference",
        row({{21, "<podcast:transcript url=\"&#32;&#9;\" type=\"text/vtt\"/>"}}, square,
            {"21 Warning <podcast:transcript> lacks url."}));
    add("funding url of blanks", row({{13, "<podcast:funding url=\"  \">Support us</podcast:funding>"}},
                                     square, {"13 Warning <podcast:funding> has no url."}));
    // All missing attributes are named together in one row, separated by commas.
    add("chapters without url and type",
        row({{22, "<podcast:chapters/>"}}, square, {"22 Warning <podcast:chapters> lacks url, type."}));
}

// Each expected text must be the start of the produced row, so data rows give only the opening of
// long messages. The number of rows must match exactly, and on a mismatch all produced rows are
// printed.
void TestPodcastCheck::rows() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, picture);
    QFETCH(QStringList, rows);
    const QStringList got = podcastRows(text, picture);
    QVERIFY2(got.size() == rows.size(), qPrintable(got.join(QLatin1Char('\n'))));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVERIFY2(got[i].startsWith(rows[i]), qPrintable(got[i]));
    }
}

// Three spellings of one feed address must give the same guid: with or without a scheme, and with
// trailing slashes.
void TestPodcastCheck::podcastGuid_madeFromTheFeedAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("guid");
    const QString published = QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810");
    QTest::newRow("bare") << QStringLiteral("mp3s.nashownotes.com/pc20rss.xml") << published;
    QTest::newRow("with scheme") << QStringLiteral("https://mp3s.nashownotes.com/pc20rss.xml") << published;
    QTest::newRow("trailing slashes")
        << QStringLiteral("http://mp3s.nashownotes.com/pc20rss.xml//") << published;
}

void TestPodcastCheck::podcastGuid_madeFromTheFeedAddress() {
    QFETCH(QString, address);
    QFETCH(QString, guid);
    QCOMPARE(PodcastCheck::podcastGuidFor(address), guid);
}

// A plain RSS feed with no podcast namespace and no enclosure. The check does not apply and
// produces no rows, and the validator does not mark the feed a podcast.
void TestPodcastCheck::plainFeed_noPodcastList() {
    const QByteArray plain = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n<channel>\n<title>T</title>\n"
                             "<link>https://example.org/</link>\n<description>D</description>\n"
                             "<item><title>A</title></item>\n</channel>\n</rss>\n";
    bool applies = true;
    QVERIFY(podcastRows(plain, QByteArray(), &applies).isEmpty());
    QVERIFY(!applies);
    // The reader here always fails with "not asked"; the podcastCheck list must still be empty.
    const auto report = FeedValidator::validateText(plain, Progress::silent(), [](const QString &) {
        return Result<QByteArray>::failure(QStringLiteral("not asked"));
    });
    QVERIFY(report);
    QVERIFY(!report->podcast);
    QVERIFY(report->podcastCheck.isEmpty());
}

void TestPodcastCheck::podcastErrors_failTheValidation() {
    const auto squareArt = [](const QString &) { return Result<QByteArray>(png(1400, 1400)); };
    const auto clean = FeedValidator::validateText(kClean, Progress::silent(), squareArt);
    QVERIFY(clean);
    QVERIFY(clean->podcast);
    QVERIFY2(clean->passed(), qPrintable(clean->verdict()));
    QCOMPARE(clean->enclosures.size(), 2);
    QCOMPARE(clean->enclosures[1].url, QStringLiteral("https://harbour.example.org/2.m4a"));
    QCOMPARE(clean->enclosures[1].length, qint64(31000000));
    QCOMPARE(clean->enclosures[1].line, 26);

    // Warnings alone pass; an error of the podcast check fails and the verdict names its list.
    const auto warned = FeedValidator::validateText(podcastWith({{18, ""}}), Progress::silent(), squareArt);
    QVERIFY(warned->passed());
    // Blanking the channel's explicit is a podcast-check error. The general rows stay empty, yet
    // the feed fails, the first error sits at index 0 of podcastCheck, and the verdict names that
    // list.
    const auto failed = FeedValidator::validateText(podcastWith({{10, ""}}), Progress::silent(), squareArt);
    QVERIFY(!failed->passed());
    QVERIFY(failed->rows.isEmpty());
    QCOMPARE(failed->firstPodcastCheckError(), 0);
    QCOMPARE(failed->verdict(), QStringLiteral("Errors in file, details are in the Podcast check list"));
}

// validateFile reads artwork found beside the feed file. The relative href is still reported, yet
// art.png next to feed.xml is read and found to be greyscale.
void TestPodcastCheck::localArtwork_besideTheFeed_isLookedAt() {
    QTemporaryDir dir;
    QFile art(dir.filePath(QStringLiteral("art.png")));
    QVERIFY(art.open(QIODevice::WriteOnly));
    art.write(png(1400, 1400, 0) + QByteArray(1000, '\0'));
    art.close();
    QFile feed(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(feed.open(QIODevice::WriteOnly));
    feed.write(podcastWith({{8, "<itunes:image href=\"art.png\"/>"}}));
    feed.close();
    const auto report = FeedValidator::validateFile(feed.fileName(), Progress::silent());
    QVERIFY(report);
    QStringList messages;
    for (const auto &row : report->podcastCheck) {
        messages << row.message;
    }
    // Exactly two rows: the address error and the picture's colour.
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith(QStringLiteral("The artwork address \"art.png\" is not an absolute")),
             qPrintable(messages[0]));
    QVERIFY2(messages[1].startsWith(QStringLiteral("The artwork is a greyscale picture.")),
             qPrintable(messages[1]));
}

// The reply is over a megabyte, but readPictureHead asks for bytes 0 to 262143, that is 262,144
// bytes or 256 kB, so the head it returns is capped at that size.
void TestPodcastCheck::artworkByHttp_onlyItsHeadIsAsked() {
    FixtureServer server;
    // More than the head: the transfer ends once the frame header is in.
    server.serve("/art.jpg", jpeg(2000, 1500) + QByteArray(1024 * 1024, '\0'));
    const auto head = PodcastCheck::readPictureHead(server.url("/art.jpg"));
    QVERIFY2(head, qPrintable(head.error()));
    QVERIFY(head->size() <= 256 * 1024);
    QCOMPARE(server.requests().value(0).headers.value("range"), QByteArray("bytes=0-262143"));

    const QByteArray feed =
        podcastWith({{8, "<itunes:image href=\"" + server.url("/art.jpg").toUtf8() + "\"/>"}});
    // Without a reader argument, validateText fetches the artwork over HTTP, and the 2000 x 1500
    // head gives the not-square error as the only row.
    auto report = FeedValidator::validateText(feed, Progress::silent());
    QVERIFY(report);
    QCOMPARE(report->podcastCheck.size(), 1);
    QVERIFY2(report->podcastCheck[0].message.startsWith(
                 QStringLiteral("The artwork is 2000 x 1500 pixels: it must")),
             qPrintable(report->podcastCheck[0].message));

    const QByteArray missing =
        podcastWith({{8, "<itunes:image href=\"" + server.url("/none.jpg").toUtf8() + "\"/>"}});
    // A 404 for the artwork gives a single hint, and the feed still passes.
    report = FeedValidator::validateText(missing, Progress::silent());
    QVERIFY2(report->podcastCheck.size() == 1, qPrintable(report->podcastCheck.value(1).message));
    QCOMPARE(report->podcastCheck[0].severity, tidewell::feeds::FeedCheckSeverity::Hint);
    QVERIFY(report->passed());
}

QTEST_GUILESS_MAIN(TestPodcastCheck)
#include "tst_podcastcheck.moc"
