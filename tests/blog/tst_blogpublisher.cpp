/*
 * Tests the blog publisher end to end. Each test makes a fresh home with TestHome and fills the
 * blog table through BlogFixture. It then calls BlogPublisher::run with publish options and a
 * progress sink, and checks the outcome, its notes, the progress texts and the files in the
 * published folder. Pages are compared with golden files, handed to outside checkers (a Python
 * html5lib script, xmllint, a feedparser script) or searched byte by byte. initTestCase pins the
 * time zone and the platform clock so that dates and the last-update line repeat from run to run,
 * and tests that change either one call it again to restore them. Failure tests snapshot the
 * folder before a run and require it unchanged afterwards, with no .published.* entries left
 * beside it.
 */
#include "blog/blogentries.h"
#include "blog/blogpublisher.h"
#include "blog/blogpublisherpages.h"
#include "blogfixture.h"
#include "foldersnapshot.h"
#include "peakmemory.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "testfiles.h"
#include "testhome.h"

#include <ctime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell;
using blog::BlogPublisher;
using test::BlogFixture;
using test::FixtureEntry;

namespace {

// Golden pages live in the source tree, not the build tree, so that regenerating them (see
// TIDEWELL_REGENERATE_GOLDEN below) updates the copies that are kept.
const QString kGoldenDir = QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/golden/publish");

// Progress sink that keeps everything the publisher reports, so tests can assert on exact messages
// and on how many months were started.
class RecordingProgress final : public blog::PublishProgress {
public:
    // Every status line, in the order the run sent it; tests look up single lines with contains()
    // and the final one with last().
    void status(const QString &text) override { texts.append(text); }
    // Count lines such as the processed-records totals, kept apart from status texts so they can
    // be compared as a whole list.
    void recordCount(const QString &text) override { counts.append(text); }
    // Counts month starts only; the standard blog expects 2 because its archived entries fall in
    // two calendar months.
    void monthStarted() override { ++beeps; }
    QStringList texts;
    QStringList counts;
    int beeps = 0;
};

// Path of a file inside the publisher's published folder; the name may hold a subfolder, as in
// "photos/boat.jpg".
QString publishedFile(const QString &name) {
    return QDir(BlogPublisher::publishedFolder()).filePath(name);
}

// A 32-character guid of one repeated character, e.g. guid('a') gives thirty-two 'a's; pages are
// then found as that guid plus ".htm".
QString guid(char digit) {
    return QString(32, QLatin1Char(digit));
}

// A body as the entry editor saves it: lines joined by CR LF, with one after the last.
const QString kBody = QStringLiteral(
    "<p>The spring tide came in <b>early</b> this morning &amp; flooded the lower quay.</p>\r\n"
    "<p><img src=\"https://example.org/quay.jpg\" alt=\"The quay\"></p>\r\n"
    "<ul>\r\n  <li>High water 06:12</li>\r\n  <li>Low water 12:40</li>\r\n</ul>\r\n");

// Three active entries and three archived ones (March 2003, March 2004, July 2004), stored out of date
// order so that "newest first" has work to do.
void fillStandardBlog() {
    BlogFixture blog;
    blog.setInformation(QStringLiteral("Harbour Notes"), QStringLiteral("Ana Costa"),
                        QStringLiteral("ana@example.org"));
    // 180 'x' with the first 20 replaced by a 20-character phrase, plus a 20-character tail: 200
    // characters, the length at which entryValues shows the short text gets a read-more link.
    const QString longShort =
        QString(180, QLatin1Char('x')).replace(0, 20, QStringLiteral("Two hundred letters:")) +
        QStringLiteral(" and twenty more ...");
    // Fields in order are date, time, author, title, link, link description, body, short text and
    // guid; the bool marks the entry as archived. The title and link carry &, quotes and a query
    // string so escaping shows in the golden pages.
    blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana Costa"),
              QStringLiteral("Spring tides & the \"supermoon\""),
              QStringLiteral("https://example.org/tides?station=4&day=20"), QStringLiteral("Tide tables"),
              kBody, QStringLiteral("The spring tide came in early this morning & flooded the lower quay."),
              guid('a')},
             false);
    // Non-ASCII letters, a '<' and a currency sign in the title exercise UTF-8 output and text
    // escaping; this entry has the newest date and so leads the feed.
    blog.add({QStringLiteral("2026-12-01"), QStringLiteral("18:40:05"), QStringLiteral("João Pires"),
              QStringLiteral("Crème brûlée at the harbour café < 5 €"),
              QStringLiteral("https://example.org/cafe"), QStringLiteral("The café's menu"),
              QStringLiteral("<p>Dessert by the water.</p>\r\n"), QStringLiteral("Dessert by the water."),
              guid('b')},
             false);
    blog.add({QStringLiteral("2026-10-05"), QStringLiteral("07:00:00"), QStringLiteral("Ana Costa"),
              QStringLiteral("A very long title about the lighthouse keeper's log"),
              QStringLiteral("https://example.org/lighthouse"),
              QStringLiteral("The lighthouse keeper's log, scanned in full."),
              QStringLiteral("<p>Pages of the log.</p>\r\n"), longShort, guid('c')},
             false);
    // The three archived entries: two in March of different years and one in July, so month
    // grouping ignores the year and only two months get started.
    blog.add({QStringLiteral("2003-03-12"), QStringLiteral("09:30:00"), QStringLiteral("Ana Costa"),
              QStringLiteral("First storm of 2003"), QStringLiteral("https://example.org/2003"),
              QStringLiteral("Storm report"), QStringLiteral("<p>Wind from the west.</p>\r\n"),
              QStringLiteral("Wind from the west."), guid('d')},
             true);
    blog.add({QStringLiteral("2004-07-19"), QStringLiteral("21:05:00"), QStringLiteral("Ana Costa"),
              QStringLiteral("Regatta day"), QStringLiteral("https://example.org/regatta"),
              QStringLiteral("Results"), QStringLiteral("<p>Blue sails won.</p>\r\n"),
              QStringLiteral("Blue sails won."), guid('e')},
             true);
    blog.add({QStringLiteral("2004-03-02"), QStringLiteral("12:00:00"), QStringLiteral("Ana Costa"),
              QStringLiteral("Nets mended, March 2004"), QStringLiteral("https://example.org/2004"),
              QStringLiteral("Workshop"), QStringLiteral("<p>New nets.</p>\r\n"), QStringLiteral("New nets."),
              guid('f')},
             true);
}

// Feed settings whose title and description hold &, < and >, so the feed must escape them; the
// path is an absolute https address, which the feed needs (see feed_notWrittenWithoutWebAddress).
blog::PublishOptions feedOptions() {
    blog::PublishOptions options;
    options.feed = true;
    options.feedOptions = {QStringLiteral("Harbour Notes & News"), QStringLiteral("Tides, boats <and> café"),
                           QStringLiteral("https://example.org/blog/")};
    return options;
}

// Map of relative path to file contents for the whole folder, so that equal snapshots mean no file
// was added, removed or changed.
QMap<QString, QByteArray> snapshot(const QString &folder) {
    return test::folderSnapshot(folder);
}

// What the run left beside the published folder: nothing, once it ended.
QStringList leftovers() {
    // Looks in the published folder's parent, including hidden entries, for anything named
    // .published.*; tests expect an empty list once a run has ended, whether it succeeded or
    // failed.
    return QFileInfo(BlogPublisher::publishedFolder())
        .dir()
        .entryList({QStringLiteral(".published.*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// html5lib, as a browser's parser, finds no error on any page of the folder.
void verifyHtml5(const QString &folder) {
    // Runs the check script with the folder path; a non-zero exit fails the test with the script's
    // stdout and stderr joined as the message.
    QProcess parser;
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/check_html5.py"), folder});
    // Two minutes covers parsing every page of the folder; a timeout fails before the exit code is
    // read.
    QVERIFY(parser.waitForFinished(120000));
    QVERIFY2(parser.exitCode() == 0,
             QByteArray(parser.readAllStandardOutput() + parser.readAllStandardError()).constData());
}

// Builds an entry in memory only, without the blog table, for testing placeholder expansion
// directly. The author is fixed, so a {$BLOG_AUTHOR} in the title has a known value, and the short
// text is shortLength copies of 's', so its length alone picks whether a read-more link appears.
blog::BlogEntry entryOf(const QString &title, const QString &linkdes, int shortLength) {
    blog::BlogEntry entry;
    entry.row.title = title;
    entry.row.author = QStringLiteral("Ana");
    entry.row.date = QStringLiteral("2026-11-20");
    entry.row.time = QStringLiteral("10:15:00");
    entry.linkdes = linkdes;
    entry.link = QStringLiteral("https://example.org/");
    entry.guid = guid('a');
    entry.shortblogtext = QString(shortLength, QLatin1Char('s'));
    return entry;
}

} // namespace

// Each slot is one QtTest case; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
class TstBlogPublisher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void standardBlog_matchesGoldenFiles();
    void standardBlog_pagesParseAsHtml5();
    void newsFeed_parsesAsXmlAndRss();
    void entryValues_data();
    void entryValues();
    void escapedMarkup_asPlatformEscape_data();
    void escapedMarkup_asPlatformEscape();
    void plainTexts_escapedOnEveryPage_data();
    void plainTexts_escapedOnEveryPage();
    void placeholderTitle_staysBounded();
    void feed_datesAndOrder();
    void feed_notWrittenWithoutWebAddress_data();
    void feed_notWrittenWithoutWebAddress();
    void clashingGuids_renamedAndSaid();
    void localMedia_publishedBesideThePages();
    void referencedFiles_copiedFromTemplateFolders();
    void userTemplate_fallsBackFileByFile();
    void emptyBlogtable_leavesSiteAsItWas();
    void failedRun_leavesPreviousSite_data();
    void failedRun_leavesPreviousSite();
};

void TstBlogPublisher::initTestCase() {
    // Setting TZ and calling tzset makes the C library's local time follow the new zone within
    // this process, which the publisher's local-to-UTC conversions then use.
    qputenv("TZ", "Europe/Lisbon");
    tzset();
    // Winter in Lisbon is UTC: a summer time would show in the last-update line, not in the feed.
    platform::Clock::setSource([] { return QDateTime(QDate(2026, 12, 10), QTime(23, 5, 9), Qt::UTC); });
}

void TstBlogPublisher::cleanupTestCase() {
    // An empty source hands the clock back to its default for anything that runs after this test
    // class.
    platform::Clock::setSource({});
}

void TstBlogPublisher::standardBlog_matchesGoldenFiles() {
    test::TestHome home;
    fillStandardBlog();
    // A page of the last run goes; what a run never writes (hidden files, subfolders) stays.
    writeFile(publishedFile(QStringLiteral("stale.htm")), "old page\r\n");
    writeFile(publishedFile(QStringLiteral(".htaccess")), "AddCharset utf-8 .htm\n");
    writeFile(publishedFile(QStringLiteral("photos/boat.jpg")), "boat");
    RecordingProgress progress;
    // References to the sink's members, so the later comparisons read as plain values.
    const QStringList &counts = progress.counts;
    const int &beeps = progress.beeps;
    const auto outcome = BlogPublisher::run(feedOptions(), progress);
    QVERIFY2(outcome, qPrintable(outcome.error()));
    QCOMPARE(outcome->outcome, BlogPublisher::Outcome::Published);
    QCOMPARE(outcome->notes, QStringList());
    // Three active and three archived entries in the standard blog, reported as two separate
    // totals.
    QCOMPARE(counts, QStringList({QStringLiteral("3 Records processed.."),
                                  QStringLiteral("3 archived records processed..")}));
    // Two month starts for three archived entries: the two March entries of different years share
    // one month.
    QCOMPARE(beeps, 2); // March and July
    QVERIFY(progress.texts.contains(QStringLiteral("Removing old file called stale.htm")));
    QVERIFY(progress.texts.contains(QStringLiteral("Publishing feeditem # 2")));
    // Month scanning reaches the twelfth month, so all twelve months are walked even though only
    // two have entries.
    QVERIFY(progress.texts.contains(QStringLiteral("Scanning month #12")));
    // The closing status is the run's last message, after every page and the feed are written.
    QCOMPARE(progress.texts.last(), QStringLiteral("Publishing done.."));

    QDir published(BlogPublisher::publishedFolder());
    QVERIFY(!published.exists(QStringLiteral("stale.htm")));
    QCOMPARE(readFile(publishedFile(QStringLiteral(".htaccess"))), QByteArray("AddCharset utf-8 .htm\n"));
    QCOMPARE(readFile(publishedFile(QStringLiteral("photos/boat.jpg"))), QByteArray("boat"));
    // No .published.* entry may remain once a successful run returns.
    QCOMPARE(leftovers(), QStringList());
    // Only generated pages and the feed are compared; copied style sheets and pictures are checked
    // by name just below.
    QStringList pages = published.entryList({QStringLiteral("*.htm"), QStringLiteral("*.xml")}, QDir::Files);
    // The style sheet and the pictures of the shipped template came along.
    for (const char *copied : {"standardblue.css", "tidelogo.svg", "linkmark.svg"}) {
        QVERIFY2(published.exists(QLatin1String(copied)), copied);
    }
    // With the variable set, the current output becomes the new golden set and the comparison
    // below passes trivially, so the variable is left unset for a real test run.
    if (qEnvironmentVariableIsSet("TIDEWELL_REGENERATE_GOLDEN")) {
        QDir(kGoldenDir).removeRecursively();
        QDir().mkpath(kGoldenDir);
        for (const QString &page : pages) {
            QFile::copy(published.filePath(page), kGoldenDir + QLatin1Char('/') + page);
        }
    }
    const QStringList golden =
        QDir(kGoldenDir).entryList({QStringLiteral("*.htm"), QStringLiteral("*.xml")}, QDir::Files);
    // index, entries, three entry pages, months, twelve month pages, three archived pages, news.xml.
    QCOMPARE(golden.size(), 22);
    // QDir::entryList sorts by name by default, so both lists come in the same order and the loop
    // below compares page against page.
    QCOMPARE(pages, golden);
    for (const QString &page : pages) {
        const QByteArray actual = readFile(published.filePath(page));
        const QByteArray expected = readFile(kGoldenDir + QLatin1Char('/') + page);
        // On a mismatch, report the first differing line (1-based, split on '\n') before failing.
        // QList::value gives an empty array past the end, so a file shorter than the other still
        // shows where it stops.
        if (actual != expected) {
            const QList<QByteArray> a = actual.split('\n');
            const QList<QByteArray> e = expected.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
                if (a.value(i) != e.value(i)) {
                    qWarning("%s line %lld:\n  actual:   %s\n  expected: %s", qPrintable(page), i + 1,
                             a.value(i).constData(), e.value(i).constData());
                    break;
                }
            }
            QFAIL(qPrintable(page + QStringLiteral(" differs from its golden file")));
        }
    }

    // An unchanged entry's page comes out byte for byte the same on the next run, a minute later.
    const QByteArray entryPage = readFile(publishedFile(guid('a') + QStringLiteral(".htm")));
    // Moves the clock one minute forward; only index-type pages that show the update time may
    // change, while an entry's own page must not.
    platform::Clock::setSource([] { return QDateTime(QDate(2026, 12, 10), QTime(23, 6, 9), Qt::UTC); });
    QVERIFY(BlogPublisher::run(feedOptions(), platform::Progress::silent()));
    // Puts the original fixed clock back for the tests that follow.
    initTestCase();
    QCOMPARE(readFile(publishedFile(guid('a') + QStringLiteral(".htm"))), entryPage);
}

void TstBlogPublisher::standardBlog_pagesParseAsHtml5() {
    test::TestHome home;
    fillStandardBlog();
    // A body as the command line may store it: markup left open, a stray end tag, a comment never closed.
    BlogFixture().add(
        {QStringLiteral("2026-12-02"), QStringLiteral("08:00:00"), QStringLiteral("Ana"),
         QStringLiteral("Broken markup"), QString(), QString(),
         QStringLiteral("<p>Wrap words in <b>bold\r\n<div>a block</span>\r\n<!-- unfinished\r\n"),
         QStringLiteral("Wrap words"), guid('9')},
        false);
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    // Broken bodies must be contained, so that html5lib reports no error on any page, this one
    // included.
    verifyHtml5(BlogPublisher::publishedFolder());
    // Every page names its character set, the style sheet and the feed.
    const QDir published(BlogPublisher::publishedFolder());
    for (const QString &page : published.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        const QByteArray html = readFile(published.filePath(page));
        QVERIFY2(html.startsWith("<!DOCTYPE html>"), qPrintable(page));
        QVERIFY2(html.contains("<meta charset=\"utf-8\">"), qPrintable(page));
        QVERIFY2(html.contains("href=\"standardblue.css\""), qPrintable(page));
        // No page may carry a javascript: address, whatever the entries hold.
        QVERIFY2(!html.contains("javascript:"), qPrintable(page));
        // months.htm is the one page that is not required to advertise the feed.
        if (page != QLatin1String("months.htm")) {
            QVERIFY2(html.contains("<link rel=\"alternate\" type=\"application/rss+xml\""), qPrintable(page));
        }
    }
    // An entry's page and an archived entry's page carry the masthead and a way back to the index.
    for (const QChar digit : {QLatin1Char('a'), QLatin1Char('d')}) {
        const QByteArray html = readFile(published.filePath(QString(32, digit) + QStringLiteral(".htm")));
        QVERIFY(html.contains("<header class=\"masthead\">"));
        QVERIFY(html.contains("<a href=\"index.htm\">Harbour Notes</a>"));
        QVERIFY(!html.contains("Updated "));
    }
}

void TstBlogPublisher::newsFeed_parsesAsXmlAndRss() {
    test::TestHome home;
    fillStandardBlog();
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    const QString feed = publishedFile(QStringLiteral("news.xml"));

    QProcess lint;
    // --noout prints nothing on success and --nonet stops xmllint from fetching anything, so the
    // exit code only reports whether news.xml is well formed.
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), feed});
    QVERIFY(lint.waitForFinished(30000));
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());

    // feedparser reads it without a complaint and gets the titles back as they were typed, newest first.
    QProcess parser;
    // Arguments after the feed path are the expected channel title and then the item titles,
    // newest first by date; the script compares them with what feedparser decodes, so an entity
    // that is escaped twice or not at all fails.
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/check_newsfeed.py"), feed,
                  QStringLiteral("Harbour Notes & News"),
                  QStringLiteral("Crème brûlée at the harbour café < 5 €"),
                  QStringLiteral("Spring tides & the \"supermoon\""),
                  QStringLiteral("A very long title about the lighthouse keeper's log")});
    QVERIFY(parser.waitForFinished(60000));
    QVERIFY2(parser.exitCode() == 0,
             QByteArray(parser.readAllStandardOutput() + parser.readAllStandardError()).constData());
}

void TstBlogPublisher::escapedMarkup_asPlatformEscape_data() {
    QTest::addColumn<QString>("text");
    // A non-ASCII letter with nothing to escape checks that plain runs pass through unchanged.
    QTest::newRow("nothing to escape") << QStringLiteral("Harbour log, day 7: caf\u00e9");
    QTest::newRow("markup and quotes") << QStringLiteral("a < b && c > \"d\" 'e'");
    // CR LF, lone CR, lone LF, a tab and a trailing CR, since attribute escaping may treat
    // whitespace differently from text escaping.
    QTest::newRow("line breaks and tab") << QStringLiteral("one\r\ntwo\rthree\nfour\tfive\r");
    // Control characters, including the ones at each end of the C0 range and DEL.
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001fc\u007f");
    // Escapable characters at the very first and last positions check the boundaries of the copy
    // between escapes.
    QTest::newRow("escape at both ends") << QStringLiteral("&middle<");
    QTest::newRow("runs between escapes")
        << QStringLiteral("caf\u00e9 & tea \U0001F30A <br> \"waves\"\r\n\r\nnext line & more");
}

// The pages' own escaper gives what the platform's does, in both modes, for every kind of character.
void TstBlogPublisher::escapedMarkup_asPlatformEscape() {
    QFETCH(QString, text);
    // Both escaping modes must give identical strings, so the pages' escaper can replace the
    // platform's call without changing output.
    for (const auto mode : {platform::MarkupEscape::Text, platform::MarkupEscape::Attribute}) {
        QCOMPARE(blog::escapedMarkup(text, mode), platform::escapeMarkup(text, mode));
    }
}

void TstBlogPublisher::entryValues_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("linkdes");
    QTest::addColumn<int>("shortLength");
    QTest::addColumn<QString>("line");

    // 44 is the longest title and link description shown whole; one character more is cut back to
    // 44 with a marker.
    const QString t44 = QString(44, QLatin1Char('t'));
    const QString d44 = QString(44, QLatin1Char('d'));
    const QString s199 = QString(199, QLatin1Char('s'));
    // After arg(guid), %2 and %3 remain: link.arg(full, shown) puts the full title in the title
    // attribute and the possibly shortened one in the link text.
    const QString link = QStringLiteral("<a href=\"%1.htm\" title=\"%2\">%3</a>").arg(guid('a'));
    const QString readMore =
        QStringLiteral(" <a href=\"%1.htm\" title=\"Read more here..\">&gt;&gt;</a>").arg(guid('a'));
    QTest::newRow("44 characters shown whole")
        << t44 << d44 << 199 << link.arg(t44, t44) + QLatin1Char('|') + d44 + QLatin1Char('|') + s199;
    // 45-character title: link text is its first 44 plus " &gt;&gt;" while the attribute keeps all
    // 45. A 45-character description becomes its first 44 plus "..". A 200-character short text is
    // kept whole and followed by the read-more link, which 199 does not get.
    QTest::newRow("45 characters shortened, 200 get read-more")
        << t44 + QLatin1Char('T') << d44 + QLatin1Char('D') << 200
        << link.arg(t44 + QLatin1Char('T'), t44 + QStringLiteral(" &gt;&gt;")) + QLatin1Char('|') + d44 +
               QStringLiteral("..|") + s199 + QLatin1Char('s') + readMore;
    // Placeholders inside a title are expanded with the entry's own values; here the author from
    // entryOf.
    QTest::newRow("placeholder in a title")
        << QStringLiteral("Notes by {$BLOG_AUTHOR}") << QStringLiteral("x") << 3
        << link.arg(QStringLiteral("Notes by Ana"), QStringLiteral("Notes by Ana")) +
               QStringLiteral("|x|sss");
    // Expansion runs once. {$BLOG_TITLE} in the title gives the raw title back and
    // {$BLOG_LINK_DESC} gives "{$BLOG_TITLE}", and neither result is scanned again, so the braces
    // reach the output unchanged instead of looping.
    QTest::newRow("a placeholder's value is not looked at again")
        << QStringLiteral("{$BLOG_TITLE}{$BLOG_LINK_DESC}") << QStringLiteral("{$BLOG_TITLE}") << 1
        << link.arg(QStringLiteral("{$BLOG_TITLE}{$BLOG_LINK_DESC}{$BLOG_TITLE}"),
                    QStringLiteral("{$BLOG_TITLE}{$BLOG_LINK_DESC}{$BLOG_TITLE}")) +
               QStringLiteral("|{$BLOG_TITLE}{$BLOG_LINK_DESC}|s");
    // An empty description falls back to the link address itself.
    QTest::newRow("no description: the address")
        << QStringLiteral("t") << QString() << 1
        << link.arg(QStringLiteral("t"), QStringLiteral("t")) + QStringLiteral("|https://example.org/|s");
    // The editor's stock description counts as no description and also falls back to the address.
    QTest::newRow("the old default description: the address")
        << QStringLiteral("t") << QStringLiteral("Enter link description here") << 1
        << link.arg(QStringLiteral("t"), QStringLiteral("t")) + QStringLiteral("|https://example.org/|s");
    // Title and description are escaped as text, both in the attribute and in the link text.
    QTest::newRow("text stays text") << QStringLiteral("Q&A: \"tides\" <live>") << QStringLiteral("a & <b>")
                                     << 1
                                     << link.arg(QStringLiteral("Q&amp;A: &quot;tides&quot; &lt;live&gt;"),
                                                 QStringLiteral("Q&amp;A: &quot;tides&quot; &lt;live&gt;")) +
                                            QStringLiteral("|a &amp; &lt;b&gt;|s");
}

void TstBlogPublisher::entryValues() {
    QFETCH(QString, title);
    QFETCH(QString, linkdes);
    QFETCH(int, shortLength);
    QFETCH(QString, line);
    const blog::BlogEntry entry = entryOf(title, linkdes, shortLength);
    // A text brought in by {$BLOG_TEXT} keeps its placeholders.
    const QString text = blog::placeholders::shortText(entry, entry.guid);
    // A one-line template with the three values separated by '|'; entryLines ends every produced
    // line with CR LF.
    QCOMPARE(blog::placeholders::entryLines({QStringLiteral("{$BLOG_TITLE}|{$BLOG_LINK_DESC}|{$BLOG_TEXT}")},
                                            entry, blog::placeholders::entryValues(entry, entry.guid, text)),
             line + QStringLiteral("\r\n"));
}

void TstBlogPublisher::plainTexts_escapedOnEveryPage_data() {
    QTest::addColumn<QString>("text");
    // Each row is a plain text that would change the page's structure if it went out unescaped.
    QTest::newRow("angle brackets") << QStringLiteral("HTML <entry> & \"quotes\"");
    QTest::newRow("script") << QStringLiteral("\"><script>alert(1)</script>");
    QTest::newRow("comment") << QStringLiteral("wrap words in <b> and <!-- this");
    // Already-escaped entities must be escaped again: the raw "&lt;" may not appear, only
    // "&amp;lt;", so text is never taken as markup.
    QTest::newRow("entity") << QStringLiteral("&lt;b&gt; is &amp;");
}

void TstBlogPublisher::plainTexts_escapedOnEveryPage() {
    QFETCH(QString, text);
    test::TestHome home;
    {
        BlogFixture blog;
        // The same text goes into the blog name, the author and the e-mail, and below into each
        // entry's author, title, link description and short text, so every page field that shows a
        // plain text is covered.
        blog.setInformation(text, text, text);
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), text, text,
                  QStringLiteral("https://example.org/"), text, QStringLiteral("<p>Body</p>\r\n"), text,
                  guid('a')},
                 false);
        blog.add({QStringLiteral("2026-11-21"), QStringLiteral("10:15:00"), text, text,
                  QStringLiteral("https://example.org/"), text, QStringLiteral("<p>Later</p>\r\n"), text,
                  guid('b')},
                 false);
        // An archived entry without a link puts the text on the archived entry page and on
        // March.htm.
        blog.add({QStringLiteral("2025-03-02"), QStringLiteral("10:15:00"), text, text, QString(), text,
                  QStringLiteral("<p>Old</p>\r\n"), text, guid('c')},
                 true);
    }
    blog::PublishOptions options = feedOptions();
    // The feed title carries the text too, since pages name the feed in their alternate link.
    options.feedOptions.title = text;
    const auto outcome = BlogPublisher::run(options, platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    verifyHtml5(BlogPublisher::publishedFolder());
    const QDir published(BlogPublisher::publishedFolder());
    // QString::toHtmlEscaped turns &, <, > and " into entities; that form must be on every page
    // listed below and the raw form on none.
    const QByteArray escaped = text.toHtmlEscaped().toUtf8();
    for (const QString &page : QStringList{QStringLiteral("index.htm"), QStringLiteral("blogentries.htm"),
                                           guid('a') + QStringLiteral(".htm"),
                                           guid('c') + QStringLiteral(".htm"), QStringLiteral("March.htm")}) {
        const QByteArray html = readFile(published.filePath(page));
        QVERIFY2(!html.contains(text.toUtf8()), qPrintable(page));
        QVERIFY2(html.contains(escaped), qPrintable(page));
        QVERIFY2(!html.contains("<script>"), qPrintable(page));
    }
    // The second entry's heading is not made bold, nor swallowed, by the first one's text.
    QCOMPARE(
        readFile(published.filePath(QStringLiteral("blogentries.htm"))).count("<h2 class=\"entry-title\">"),
        2);
}

void TstBlogPublisher::placeholderTitle_staysBounded() {
    test::TestHome home;
    // 254 characters, the column's size: nineteen placeholders, each of which would bring the title in again.
    const QString title = QStringLiteral("{$BLOG_TITLE}").repeated(19) + QStringLiteral("{$BLOG_");
    QCOMPARE(title.size(), 254);
    {
        BlogFixture blog;
        for (int i = 0; i < 3; ++i) {
            // Dates differ by the last digit (20, 21, 22) and guids run a, b, c; only the third
            // entry is archived.
            blog.add({QStringLiteral("2026-11-2%1").arg(i), QStringLiteral("10:15:00"), title, title,
                      QStringLiteral("https://example.org/") + title, title, QStringLiteral("<p>x</p>\r\n"),
                      title, guid(char('a' + i))},
                     i == 2);
        }
    }
    test::PeakMemory memory;
    // start() reports whether peak memory can be read here; the memory limit below is only checked
    // when it can.
    const bool measured = memory.start();
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    if (measured) {
        // A memory rise under 64 MiB means the title was expanded a bounded number of times.
        QVERIFY2(memory.riseKb() < 64 * 1024, qPrintable(QString::number(memory.riseKb())));
    }
    const QDir published(BlogPublisher::publishedFolder());
    // No entry falls in January, so January.htm gives the size of a page with no entry content as
    // the baseline.
    const QByteArray baseline = readFile(published.filePath(QStringLiteral("January.htm")));
    for (const QString &page : published.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        // Every page stays under 64 KiB plus four baseline pages, which a title multiplied by
        // repeated expansion would exceed.
        QVERIFY2(QFileInfo(published.filePath(page)).size() < 64 * 1024 + baseline.size() * 4,
                 qPrintable(page));
    }
}

void TstBlogPublisher::feed_datesAndOrder() {
    // A zone behind UTC shows whether feed dates are converted from the entry's local time rather
    // than printed as stored.
    qputenv("TZ", "America/New_York");
    tzset();
    test::TestHome home;
    {
        BlogFixture blog;
        // Three entries of one day, stored oldest first, and one of the day before.
        for (const auto &[time, digit] : {std::pair{"08:00:00", 'a'}, {"23:30:00", 'b'}, {"12:00:00", 'c'}}) {
            blog.add({QStringLiteral("2026-01-02"), QLatin1String(time), QStringLiteral("Ana"),
                      QLatin1String("At ") + QLatin1String(time), QString(), QString(),
                      QStringLiteral("<p>x</p>\r\n"), QStringLiteral("x"), guid(digit)},
                     false);
        }
        blog.add({QStringLiteral("2026-01-01"), QStringLiteral("23:59:59"), QStringLiteral("Ana"),
                  QStringLiteral("New year's day"), QString(), QString(), QStringLiteral("<p>x</p>\r\n"),
                  QStringLiteral("x"), guid('d')},
                 false);
    }
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    // Restores the Lisbon zone and the fixed clock at once, before any check can end the test
    // early.
    initTestCase();
    QVERIFY2(outcome, qPrintable(outcome.error()));
    const QByteArray feed = readFile(publishedFile(QStringLiteral("news.xml")));
    // The entry's own time, New York's winter time being five hours behind UTC.
    const QByteArrayList dates = {"Sat, 03 Jan 2026 04:30:00 GMT", "Fri, 02 Jan 2026 17:00:00 GMT",
                                  "Fri, 02 Jan 2026 13:00:00 GMT", "Fri, 02 Jan 2026 04:59:59 GMT"};
    // The search starts at the first <item>, so a date outside the items cannot match. Each date
    // must come after the one before it, which checks newest-first order along with the values.
    qsizetype from = feed.indexOf("<item>");
    for (const QByteArray &date : dates) {
        const qsizetype at = feed.indexOf(QByteArray("<pubDate>" + date + "</pubDate>"), from);
        QVERIFY2(at > from, date.constData());
        from = at;
    }
    // An item's guid is the feed path joined to the entry's page name, and it is marked as a
    // permalink.
    QVERIFY(feed.contains(QByteArray("<guid isPermaLink=\"true\">https://example.org/blog/" +
                                     guid('b').toLatin1() + ".htm</guid>")));
    // Newest first on the entries page too.
    const QByteArray entries = readFile(publishedFile(QStringLiteral("blogentries.htm")));
    // The entries page uses the same order as the feed.
    QVERIFY(entries.indexOf("At 23:30:00") < entries.indexOf("At 12:00:00"));
    QVERIFY(entries.indexOf("At 12:00:00") < entries.indexOf("At 08:00:00"));
    QVERIFY(entries.indexOf("At 08:00:00") < entries.indexOf("New year's day"));
}

void TstBlogPublisher::feed_notWrittenWithoutWebAddress_data() {
    QTest::addColumn<QString>("path");
    // Each row is a feed path that is not an absolute web address with a host: empty, relative, a
    // non-web scheme, and https without a host.
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("blog/");
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/blog/");
    QTest::newRow("no host") << QStringLiteral("https:///blog/");
}

void TstBlogPublisher::feed_notWrittenWithoutWebAddress() {
    QFETCH(QString, path);
    test::TestHome home;
    fillStandardBlog();
    blog::PublishOptions options = feedOptions();
    options.feedOptions.path = path;
    const auto outcome = BlogPublisher::run(options, platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    // The run still succeeds, but leaves exactly one note saying that no feed was written.
    QCOMPARE(outcome->notes.size(), 1);
    QVERIFY2(outcome->notes.first().contains(QLatin1String("No feed written")),
             qPrintable(outcome->notes.first()));
    QVERIFY(!QFile::exists(publishedFile(QStringLiteral("news.xml"))));
    QVERIFY(QFile::exists(publishedFile(QStringLiteral("index.htm"))));
    // With no feed written, the index must not link to one either.
    QVERIFY(!readFile(publishedFile(QStringLiteral("index.htm"))).contains("application/rss+xml"));
}

void TstBlogPublisher::clashingGuids_renamedAndSaid() {
    test::TestHome home;
    {
        BlogFixture blog;
        // Each entry's body and short text repeat its title, so the page written for each entry
        // can be recognised by its content.
        const auto add = [&blog](const char *date, const QString &title, const QString &id, bool archived) {
            blog.add({QLatin1String(date), QStringLiteral("10:00:00"), QStringLiteral("Ana"), title,
                      QString(), QString(), QStringLiteral("<p>") + title + QStringLiteral("</p>\r\n"), title,
                      id},
                     archived);
        };
        add("2026-11-03", QStringLiteral("First"), guid('a'), false);
        // A second entry with the guid already used by "First"; the newer entry keeps the plain
        // name and this one gets "-2".
        add("2026-11-02", QStringLiteral("Same guid"), guid('a'), false);
        // A guid that would overwrite the generated index.htm.
        add("2026-11-01", QStringLiteral("Named index"), QStringLiteral("index"), false);
        // A guid that differs from the generated March.htm only in letter case.
        add("2025-03-01", QStringLiteral("Named March"), QStringLiteral("march"), true);
        // A guid that cannot be used as a file name at all; the page gets a generic name and
        // nothing is written outside the folder.
        add("2025-03-02", QStringLiteral("No file name"), QStringLiteral("../up"), true);
    }
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    // One note for each of the four renamed entries; the first names the duplicate by its quoted
    // title.
    QCOMPARE(outcome->notes.size(), 4);
    QVERIFY(outcome->notes.at(0).contains(QLatin1String("\"Same guid\"")));
    const QDir published(BlogPublisher::publishedFolder());
    QVERIFY(readFile(published.filePath(guid('a') + QStringLiteral(".htm"))).contains("<p>First</p>"));
    QVERIFY(readFile(published.filePath(guid('a') + QStringLiteral("-2.htm"))).contains("<p>Same guid</p>"));
    QVERIFY(readFile(published.filePath(QStringLiteral("index-2.htm"))).contains("<p>Named index</p>"));
    // index.htm is still the generated index (it holds the entries frame), not the entry that was
    // named "index".
    QVERIFY(readFile(published.filePath(QStringLiteral("index.htm"))).contains("<iframe"));
    QVERIFY(readFile(published.filePath(QStringLiteral("march-2.htm"))).contains("<p>Named March</p>"));
    QVERIFY(readFile(published.filePath(QStringLiteral("archived-2.htm"))).contains("<p>No file name</p>"));
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("up.htm"))));
    // The links follow the pages.
    QVERIFY(readFile(published.filePath(QStringLiteral("blogentries.htm")))
                .contains(QByteArray(guid('a').toLatin1() + "-2.htm")));
    // The feed and the month page link to the renamed files, so the renaming reaches every page
    // that refers to an entry.
    QVERIFY(readFile(published.filePath(QStringLiteral("news.xml"))).contains("/index-2.htm</guid>"));
    QVERIFY(readFile(published.filePath(QStringLiteral("March.htm"))).contains("href=\"march-2.htm\""));
}

void TstBlogPublisher::localMedia_publishedBesideThePages() {
    test::TestHome home;
    // A space in the name checks that a percent-encoded file URL is decoded back to this path.
    const QString photo = home.filePath(QStringLiteral("pictures/quay photo.png"));
    const QString song = home.filePath(QStringLiteral("sounds/gulls.mp3"));
    const QString fake = home.filePath(QStringLiteral("pictures/notes.png"));
    // Bytes written as the photo's content, which is later compared byte for byte with its
    // published copy.
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0";
    writeFile(photo, QByteArray(png, sizeof png - 1));
    // The sound's content, later compared byte for byte with its copy.
    writeFile(song, QByteArray("ID3\x04\0\0\0\0\0\x0f") + QByteArray(64, '\0'));
    // A .png name holding plain text, which the publisher must reject as a picture.
    writeFile(fake, "just words");
    const QString body =
        QStringLiteral(
            "<p><img src=\"file://%1\" alt=\"Quay\"></p>\r\n<audio controls src=\"%2\"></audio>\r\n"
            "<p><img src=\"%3\"></p>\r\n")
            .arg(QString::fromUtf8(QUrl::toPercentEncoding(photo, "/")), song, fake);
    {
        BlogFixture blog;
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Gulls"), QString(), QString(), body, QStringLiteral("Gulls"), guid('a')},
                 false);
        // The archived entry shows the same body, so media must also be rewritten on archived
        // pages.
        blog.add({QStringLiteral("2025-03-02"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Old gulls"), QString(), QString(), body, QStringLiteral("Gulls"),
                  guid('b')},
                 true);
    }
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    // The picture that is no picture is named, once for each entry that shows it.
    QCOMPARE(outcome->notes.size(), 2);
    QVERIFY2(outcome->notes.at(0).contains(fake) && outcome->notes.at(0).contains(QLatin1String("\"Gulls\"")),
             qPrintable(outcome->notes.at(0)));
    const QDir media(publishedFile(QStringLiteral("media")));
    const QStringList copies = media.entryList(QDir::Files);
    // Each real medium is copied once even though two pages use it, and the fake one is not
    // copied.
    QCOMPARE(copies.size(), 2);
    // Copy names are looked up by a fragment only, since the exact names given to the copies are
    // not pinned here.
    const QString photoCopy = copies.filter(QStringLiteral("quay")).value(0);
    const QString songCopy = copies.filter(QStringLiteral("gulls.mp3")).value(0);
    QCOMPARE(readFile(media.filePath(photoCopy)), readFile(photo));
    QCOMPARE(readFile(media.filePath(songCopy)), readFile(song));
    for (const QChar digit : {QLatin1Char('a'), QLatin1Char('b')}) {
        const QByteArray page = readFile(publishedFile(QString(32, digit) + QStringLiteral(".htm")));
        QVERIFY(page.contains(QByteArray("src=\"media/" + photoCopy.toUtf8() + '"')));
        QVERIFY(page.contains(QByteArray("src=\"media/" + songCopy.toUtf8() + '"')));
        // The rejected picture's reference stays as it was in the body, while the copied photo's
        // original path is gone from the page.
        QVERIFY(page.contains(fake.toUtf8()));
        QVERIFY(!page.contains(photo.toUtf8()));
    }
    // A republish gives the same names; media of the last run are not carried over beside them.
    writeFile(publishedFile(QStringLiteral("media/stale.png")), "old");
    QVERIFY(BlogPublisher::run(feedOptions(), platform::Progress::silent()));
    // Same names as the first run and no stale.png, so media copies are named the same way on
    // every run and the folder is rebuilt each time.
    QCOMPARE(media.entryList(QDir::Files), copies);
}

void TstBlogPublisher::referencedFiles_copiedFromTemplateFolders() {
    test::TestHome home;
    fillStandardBlog();
    // The user's own template wins over the shipped one.
    const QString folder = home.filePath(QStringLiteral("template"));
    // top.htm references an ordinary stylesheet in a subfolder, an upper-case LINK tag, a
    // background picture, a picture with a backslash path, a web address and a file outside the
    // template folder.
    writeFile(folder + QStringLiteral("/top.htm"),
              "<html>\n<head>\n  <link rel=\"stylesheet\" href=\"css/site.css\">\n"
              "  <LINK REL=stylesheet HREF=\"print.CSS\">\n</head>\n"
              "<body background=\"paper.png\">\n  <img src='pictures\\logo.png' alt=\"\">\n"
              "  <img src=\"http://example.org/remote.png\">\n  <img src=\"../secret.txt\">\n"
              "  <h1>{$BLOG_NAME}</h1>\n");
    writeFile(folder + QStringLiteral("/bottom.htm"), "</body>\n</html>\n");
    writeFile(folder + QStringLiteral("/blogs.htm"), "<div>{$BLOG_TITLE}</div>\n<div>{$BLOG_TEXT}</div>\n");
    writeFile(folder + QStringLiteral("/archives.htm"), "<p>{$BLOG_DATE} {$BLOG_TITLE}</p>\n");
    writeFile(folder + QStringLiteral("/months.htm"), "<h2>Archives</h2>\n");
    writeFile(folder + QStringLiteral("/masthead.htm"), "<header><img src=\"pictures/logo.png\"></header>\n");
    // Each referenced file holds its own relative path, so each copy shows which source it came
    // from.
    for (const char *file : {"css/site.css", "print.CSS", "paper.png", "pictures/logo.png"}) {
        writeFile(folder + QLatin1Char('/') + QLatin1String(file), file);
    }
    writeFile(home.filePath(QStringLiteral("secret.txt")), "private");

    RecordingProgress progress;
    // Default options leave the feed off, so no news.xml is expected below.
    const auto outcome = BlogPublisher::run({}, progress);
    QVERIFY2(outcome, qPrintable(outcome.error()));
    QDir published(BlogPublisher::publishedFolder());
    // Copies are flattened into the published folder by file name: css/site.css becomes site.css,
    // and pictures\logo.png and pictures/logo.png both end up as logo.png.
    QCOMPARE(readFile(published.filePath(QStringLiteral("site.css"))), QByteArray("css/site.css"));
    QCOMPARE(readFile(published.filePath(QStringLiteral("paper.png"))), QByteArray("paper.png"));
    QCOMPARE(readFile(published.filePath(QStringLiteral("logo.png"))), QByteArray("pictures/logo.png"));
    // Not copied: the upper-case LINK reference, the web address and the file outside the template
    // folder.
    QVERIFY(!published.exists(QStringLiteral("print.CSS")));
    QVERIFY(!published.exists(QStringLiteral("remote.png")));
    QVERIFY(!published.exists(QStringLiteral("secret.txt")));
    // site.css, paper.png, logo.png, the web address and the one outside: five references, numbered.
    QVERIFY(progress.texts.contains(QStringLiteral("Copying image file # 4")));
    QVERIFY(!progress.texts.contains(QStringLiteral("Copying image file # 5")));
    QVERIFY(!published.exists(QStringLiteral("news.xml")));
    QVERIFY(readFile(published.filePath(QStringLiteral("index.htm"))).contains("<h1>Harbour Notes</h1>"));
    // The generated pages use the index page's style sheet.
    QVERIFY(readFile(published.filePath(guid('a') + QStringLiteral(".htm")))
                .contains("<link rel=\"stylesheet\" href=\"site.css\">"));
}

void TstBlogPublisher::userTemplate_fallsBackFileByFile() {
    test::TestHome home;
    fillStandardBlog();
    // Only blogs.htm is overridden; every other template file must come from the shipped template.
    writeFile(home.filePath(QStringLiteral("template/blogs.htm")),
              "<article class=\"mine\">{$BLOG_TITLE}\n{$BLOG_TEXT}</article>\n");
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    const QDir published(BlogPublisher::publishedFolder());
    QVERIFY(
        readFile(published.filePath(QStringLiteral("blogentries.htm"))).contains("<article class=\"mine\">"));
    // The index still comes from the shipped template, with its entries frame, and the shipped
    // style sheet and logo are still copied.
    QVERIFY(readFile(published.filePath(QStringLiteral("index.htm")))
                .contains("<iframe class=\"entries-frame\""));
    QVERIFY(published.exists(QStringLiteral("standardblue.css")));
    QVERIFY(published.exists(QStringLiteral("tidelogo.svg")));
}

void TstBlogPublisher::emptyBlogtable_leavesSiteAsItWas() {
    test::TestHome home;
    { BlogFixture blog; }
    // Files from an earlier run, a page and a picture in a subfolder, that the run must leave
    // exactly as they are.
    writeFile(publishedFile(QStringLiteral("index.htm")), "old\r\n");
    writeFile(publishedFile(QStringLiteral("pictures/kept.png")), "kept");
    const auto before = snapshot(BlogPublisher::publishedFolder());
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    QVERIFY2(outcome, qPrintable(outcome.error()));
    // Having no entries is a successful outcome of its own, not an error, and the snapshot shows
    // that nothing was written or removed.
    QCOMPARE(outcome->outcome, BlogPublisher::Outcome::NothingToPublish);
    QCOMPARE(snapshot(BlogPublisher::publishedFolder()), before);
}

void TstBlogPublisher::failedRun_leavesPreviousSite_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("error");
    // A template that is not a file, met at each stage of the run.
    QTest::newRow("top.htm") << QStringLiteral("template/top.htm") << QStringLiteral("Cannot open file");
    QTest::newRow("bottom.htm") << QStringLiteral("template/bottom.htm")
                                << QStringLiteral("Cannot open file");
    QTest::newRow("archives.htm") << QStringLiteral("template/archives.htm")
                                  << QStringLiteral("Cannot open file");
    // A stored date that is no date, found by the feed half way through the entries.
    QTest::newRow("bad date") << QString()
                              << QStringLiteral("'12/03/2004' is not a valid date (entry \"Old date\")");
}

void TstBlogPublisher::failedRun_leavesPreviousSite() {
    QFETCH(QString, broken);
    QFETCH(QString, error);
    test::TestHome home;
    fillStandardBlog();
    writeFile(publishedFile(QStringLiteral(".htaccess")), "kept");
    // A good first run gives the site that a failed run must leave in place, the hidden .htaccess
    // included.
    QVERIFY(BlogPublisher::run(feedOptions(), platform::Progress::silent()));
    const auto before = snapshot(BlogPublisher::publishedFolder());
    // The earlier site includes the feed, so a failure part way through the feed is covered by the
    // snapshot too.
    QVERIFY(before.contains(QStringLiteral("news.xml")));
    if (broken.isEmpty()) {
        BlogFixture().add({QStringLiteral("12/03/2004"), QStringLiteral("10:00:00"), QStringLiteral("Ana"),
                           QStringLiteral("Old date"), QString(), QString(), QStringLiteral("<p>x</p>\r\n"),
                           QStringLiteral("x"), guid('9')},
                          false);
    } else {
        // Creating a folder at the template's path is what makes that template unreadable.
        QVERIFY(QDir().mkpath(home.filePath(broken)));
    }
    const auto outcome = BlogPublisher::run(feedOptions(), platform::Progress::silent());
    // The run must fail and return an error rather than a published outcome.
    QVERIFY(!outcome);
    QVERIFY2(outcome.error().startsWith(error), qPrintable(outcome.error()));
    // The folder is byte for byte as before and nothing .published.* is left beside it, so a
    // failed run changes nothing that is visible.
    QCOMPARE(snapshot(BlogPublisher::publishedFolder()), before);
    QCOMPARE(leftovers(), QStringList());
}

// Runs the tests without a GUI application, since none of them shows a window.
QTEST_GUILESS_MAIN(TstBlogPublisher)
#include "tst_blogpublisher.moc"
