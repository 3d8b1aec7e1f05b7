/*
 * Runs the tidewell-cli "blog publish" command as a separate process against blogs built with
 * BlogFixture in a temporary home, and checks its exit status, printed progress, error text and
 * published files. A successful run with a feed must print its progress lines and write news.xml;
 * malformed arguments exit with status 2 and publish nothing; an empty blog exits with status 1. A
 * feed asked for without a web address still publishes the pages and says why no feed was written.
 * A run killed at chosen moments must leave the previously published folder unchanged, and the
 * next run must succeed and remove the killed run's leftovers.
 */
#include "blog/blogpublisher.h"
#include "blogfixture.h"
#include "clirun.h"
#include "foldersnapshot.h"
#include "testhome.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace tidewell;
using test::CliRun;
using test::runCli;

class TstBlogPublishCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void publish_printsStatusAndWritesFeed();
    void badArguments_data();
    void badArguments();
    void emptyBlog_failsWithMessage();
    void feedWithoutWebAddress_saysWhy();
    void killedRun_leavesPreviousSite_data();
    void killedRun_leavesPreviousSite();
};

void TstBlogPublishCli::publish_printsStatusAndWritesFeed() {
    test::TestHome home;
    {
        // The fixture lives in a block so it is released before the command runs.
        test::BlogFixture blog;
        blog.setInformation(QStringLiteral("Harbour Notes"), QStringLiteral("Ana"), QString());
        // The final false adds the entry to the active table; the 32 letters "a" are the guid that
        // names its page.
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Tides & moon"), QStringLiteral("https://example.org/"),
                  QStringLiteral("Tables"), QStringLiteral("<p>High water.</p>\r\n"),
                  QStringLiteral("High water."), QString(32, QLatin1Char('a'))},
                 false);
    }
    const CliRun run = runCli({QStringLiteral("blog"), QStringLiteral("publish"), QStringLiteral("--feed"),
                               QStringLiteral("--path"), QStringLiteral("https://example.org/blog")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Each progress line must appear whole, ended by a newline.
    for (const char *line : {"1 Records processed..", "Publishing record # 0", "Publishing feeditem # 0",
                             "0 archived records processed..", "Scanning month #12", "Publishing done.."}) {
        QVERIFY2(run.out.contains(QLatin1String(line) + QLatin1Char('\n')), line);
    }
    QFile feed(QDir(blog::BlogPublisher::publishedFolder()).filePath(QStringLiteral("news.xml")));
    QVERIFY(feed.open(QIODevice::ReadOnly));
    const QByteArray xml = feed.readAll();
    // The blog's name by default; the path given gets its "/".
    QVERIFY(xml.contains("  <title>Harbour Notes</title>\r\n"));
    QVERIFY(
        xml.contains("    <link>https://example.org/blog/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.htm</link>\r\n"));
    // The "&" of the entry's title is escaped in the feed.
    QVERIFY(xml.contains("    <title>Tides &amp; moon</title>\r\n"));
}

void TstBlogPublishCli::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("feed option without --feed") << QStringList(
        {QStringLiteral("blog"), QStringLiteral("publish"), QStringLiteral("--title"), QStringLiteral("T")});
    QTest::newRow("value missing") << QStringList({QStringLiteral("blog"), QStringLiteral("publish"),
                                                   QStringLiteral("--feed"), QStringLiteral("--path")});
    QTest::newRow("unknown option") << QStringList(
        {QStringLiteral("blog"), QStringLiteral("publish"), QStringLiteral("--upload")});
}

// Each malformed argument list exits with status 2 and the help hint, and no published folder is
// created.
void TstBlogPublishCli::badArguments() {
    QFETCH(QStringList, args);
    test::TestHome home;
    const CliRun run = runCli(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("Try 'tidewell-cli --help'.")));
    QVERIFY(!QFileInfo::exists(blog::BlogPublisher::publishedFolder()));
}

// A blog without entries exits with status 1 and this exact message on standard error.
void TstBlogPublishCli::emptyBlog_failsWithMessage() {
    test::TestHome home;
    const CliRun run = runCli({QStringLiteral("blog"), QStringLiteral("publish")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("tidewell-cli: Nothing to publish, please enter data first.\n"));
}

void TstBlogPublishCli::feedWithoutWebAddress_saysWhy() {
    test::TestHome home;
    {
        test::BlogFixture blog;
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Tides"), QString(), QString(), QStringLiteral("<p>High water.</p>\r\n"),
                  QStringLiteral("High water."), QString(32, QLatin1Char('a'))},
                 false);
    }
    // No --path and no "site" setting: the pages, and a word on the feed.
    const CliRun run = runCli({QStringLiteral("blog"), QStringLiteral("publish"), QStringLiteral("--feed")});
    // Status 0: the pages are still published when only the feed cannot be.
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.startsWith(QStringLiteral("tidewell-cli: No feed written")), qPrintable(run.err));
    const QDir published(blog::BlogPublisher::publishedFolder());
    QVERIFY(published.exists(QStringLiteral("index.htm")));
    QVERIFY(!published.exists(QStringLiteral("news.xml")));
}

void TstBlogPublishCli::killedRun_leavesPreviousSite_data() {
    QTest::addColumn<QString>("killAt");
    // Moments of a run, as it reports them: early entries, late entries, the archives, the swap.
    QTest::newRow("first entries") << QStringLiteral("Publishing record # 20");
    QTest::newRow("late entries") << QStringLiteral("Publishing record # 700");
    QTest::newRow("archives") << QStringLiteral("Scanning month #3");
    QTest::newRow("before the swap") << QStringLiteral("Removing old file called");
}

// 1200 entries, every fourth archived, days spread over all twelve months, each guid its index
// padded with zeros to 32 digits, so a run prints many lines and can be stopped at each marker.
void TstBlogPublishCli::killedRun_leavesPreviousSite() {
    QFETCH(QString, killAt);
    test::TestHome home;
    {
        test::BlogFixture blog;
        for (int i = 0; i < 1200; ++i) {
            const bool archived = i % 4 == 3;
            blog.add({QStringLiteral("2026-%1-10").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("10:15:00"), QStringLiteral("Ana"), QStringLiteral("Entry %1").arg(i),
                      QStringLiteral("https://example.org/"), QStringLiteral("Link"),
                      QStringLiteral("<p>Body %1</p>\r\n").arg(i), QStringLiteral("Body"),
                      QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0'))},
                     archived);
        }
    }
    const QStringList args = {QStringLiteral("blog"), QStringLiteral("publish"), QStringLiteral("--feed"),
                              QStringLiteral("--path"), QStringLiteral("https://example.org/blog/")};
    QVERIFY(runCli(args).status == 0);
    const QString folder = blog::BlogPublisher::publishedFolder();
    // A file publishing does not write, which must survive both the killed run and the next one.
    QVERIFY(QFile(folder + QStringLiteral("/.htaccess")).open(QIODevice::WriteOnly));
    const auto before = test::folderSnapshot(folder);
    QVERIFY(before.size() > 1000);

    // The run's output goes through a pipe of one page that the test reads itself, a little at a time: once
    // the pipe is full the run waits, so it is never more than a page past the moment when it is killed.
    // (A QProcess reads everything as it comes, and a fast run could end before the kill.)
    const QByteArray fifo = QFile::encodeName(home.filePath(QStringLiteral("run.out")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // The read end is opened first and without blocking, so the child can open the fifo for
    // writing when it starts.
    const int output = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(output >= 0);
    const auto closeOutput = qScopeGuard([output] { ::close(output); });
    QVERIFY(::fcntl(output, F_SETPIPE_SZ, 4096) > 0);
    QProcess run;
    run.setStandardOutputFile(QFile::decodeName(fifo));
    run.start(QStringLiteral(TIDEWELL_CLI), args);
    QVERIFY(run.waitForStarted());
    QByteArray seen;
    // Reads until the marker appears; a quiet pipe for 30 seconds or the end of output stops the
    // loop, and the check after it then fails.
    while (!seen.contains(killAt.toUtf8())) {
        pollfd ready{output, POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0) {
            break;
        }
        char chunk[256];
        const ssize_t size = ::read(output, chunk, sizeof chunk);
        if (size <= 0) {
            break; // the run closed its output: it ended
        }
        // Keep only a tail: the run prints a line for every page.
        seen.append(chunk, size);
        // The tail is trimmed after appending, so a marker split between two reads is still found.
        seen = seen.right(4096);
    }
    QVERIFY2(seen.contains(killAt.toUtf8()), "the run ended before the moment");
    ::kill(pid_t(run.processId()), SIGKILL);
    QVERIFY(run.waitForFinished(10000));
    QCOMPARE(run.exitStatus(), QProcess::CrashExit); // killed half way, not ended
    // The published folder must be identical to before the killed run.
    QCOMPARE(test::folderSnapshot(folder), before);

    // The next run is not disturbed, and clears what the killed one left.
    QVERIFY(runCli(args).status == 0);
    QVERIFY(QFile::exists(folder + QStringLiteral("/.htaccess")));
    // Entries named ".published.*" beside the published folder must all be gone after the next
    // run.
    const QStringList leftovers = QFileInfo(folder).dir().entryList(
        {QStringLiteral(".published.*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(leftovers, QStringList());
}

QTEST_GUILESS_MAIN(TstBlogPublishCli)
#include "tst_blogpublishcli.moc"
