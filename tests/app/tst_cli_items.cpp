/*
 * Runs the tidewell-cli binary as a child process against a temporary channel document and checks
 * what its "item add" and "episode" commands write back into that document. Before each test,
 * init() saves a two-item document with a media base address, places an MP3 and an M4A beside it
 * and starts a local HTTP fixture server. runCli waits for the child while spinning this thread's
 * event loop. item() reloads the saved document from disk, so every check sees what the process
 * wrote rather than an in-memory copy. The last test exports the feed and has an external Python
 * script read it back.
 */
#include "channel/channeledit.h"
#include "channel/channelopen.h"
#include "channel/documentfile.h"
#include "channel/episodefields.h"
#include "channel/mediabase.h"
#include "channel/rssdate.h"
#include "episodemedia.h"
#include "fixtureserver.h"
#include "treetext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell;
using namespace tidewell::channel;

namespace {

// Outcome of one CLI run. status stays -1 when the process timed out or did not exit normally, so
// a comparison against any real exit code fails.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// tidewell-cli run in folder while this thread's event loop runs, so a test server here can answer it.
Run runCli(const QStringList &args, const QString &folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TIDEWELL_HOME points the child at the test folder, so whatever it keeps under its home lands
    // in the temporary directory and goes away with it.
    environment.insert(QStringLiteral("TIDEWELL_HOME"), folder);
    environment.insert(QStringLiteral("TIDEWELL_HTTP_STALL_MS"), QStringLiteral("500"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TIDEWELL_CLI), args);
    Run run;
    // qWaitFor keeps processing events while it polls, which a blocking waitForFinished would not,
    // so the fixture server living in this process can answer the child; the limit is 60000 ms.
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 60000) ||
        process.exitStatus() != QProcess::NormalExit) {
        // On a timeout or crash the output fields stay empty and status stays -1.
        return run;
    }
    // Both pipes are read only after the process has ended, so they hold everything it wrote.
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The channel document of these tests: a channel with two items, and a media base address.
const QByteArray kShow = "[1] Title\n\tShow\n[1] Link\n\thttps://example.com/\n[1] Description\n\tAbout\n"
                         "[2] Item - one\n\tTitle\n\t\tone\n\tLink\n\t\thttps://example.com/1\n"
                         "[2] Item - two\n\tTitle\n\t\ttwo\n\tLink\n\t\thttps://example.com/2\n";

} // namespace

// Data-driven tests of "item add" and "episode". Each row gives arguments and an expected exit
// status, and a refused run must leave the document as it was.
class TestCliItems final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void itemAdd_data();
    void itemAdd();
    void episode_data();
    void episode();
    void episodeExported_readByFeedReaders();

private:
    // Reloads show.chf into m_tree and returns the number-th top-level item node, counted from 1.
    // Returns nullptr when the document cannot be loaded or has fewer items.
    const TreeNode *item(int number);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::FixtureServer> m_server;
    // Holds the document last loaded by item(). Returned pointers point into it, and each later
    // item() call reloads it underneath them.
    ChannelTree m_tree;
};

// Runs before every test function, so each data row gets a fresh folder, document, media files and
// server.
void TestCliItems::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    ChannelTree tree = test::treeFromText(kShow);
    // The "episode" command joins this base with a local media file's name to form the file's
    // public address.
    setMediaBaseAddress(tree, QStringLiteral("https://media.example.com/show"));
    QVERIFY(saveChannelDocument(tree, m_dir->filePath(QStringLiteral("show.chf"))));
    // The copy's name contains a space, which the first episode row expects percent-encoded as %20
    // in the address.
    QVERIFY(QFile::copy(test::episodeMp3Path(), m_dir->filePath(QStringLiteral("ep 1.mp3"))));
    QFile m4a(m_dir->filePath(QStringLiteral("ep2.m4a")));
    // The generated M4A is expected to read back with duration 00:01:02, which is 62 seconds
    // written as hh:mm:ss.
    QVERIFY(m4a.open(QIODevice::WriteOnly) && m4a.write(test::m4aBytes(62)) > 0);
    m4a.close();
    m_server = std::make_unique<test::FixtureServer>();
    test::FixtureServer::Reply served;
    served.body = QByteArray(777, 'a');
    served.headers = {{"Content-Type", "audio/mpeg"}};
    // Only /served.mp3 is routed: a HEAD request for it sees a 777-byte body typed audio/mpeg. The
    // "address not found" row asks for /gone.mp3, which has no route.
    m_server->route("/served.mp3", served);
}

const TreeNode *TestCliItems::item(int number) {
    if (const tidewell::platform::Status loaded =
            loadChannelDocument(m_tree, m_dir->filePath(QStringLiteral("show.chf")));
        !loaded) {
        qWarning("%s", qPrintable(loaded.error()));
        return nullptr;
    }
    for (int i = 0, seen = 0; i < m_tree.topLevelCount(); ++i) {
        // seen counts item nodes only, so number 1 is the first item even though Title, Link and
        // Description come before it.
        if (m_tree.topLevel(i)->kind == ItemNode && ++seen == number) {
            return m_tree.topLevel(i);
        }
    }
    return nullptr;
}

// Rows for "item add". Status 0 is success, 2 is a refused argument and 1 is a document that
// cannot be opened; each failing row carries the stderr fragment that must explain it.
void TestCliItems::itemAdd_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("date");    // the new item's PubDate
    QTest::addColumn<QString>("message"); // part of stderr on failure

    const QStringList base{QStringLiteral("item"),
                           QStringLiteral("add"),
                           QStringLiteral("show.chf"),
                           QStringLiteral("--title"),
                           QStringLiteral("Three & more"),
                           QStringLiteral("--link"),
                           QStringLiteral("https://example.com/3")};
    // with() appends extra options to the base arguments, which already carry the required title
    // and link.
    const auto with = [&base](std::initializer_list<QString> more) { return base + QStringList(more); };
    // Expected PubDate for a time of day on 2024-05-01 taken as local time and formatted by
    // rssDate, the form a date without a zone must end up in.
    const auto local = [](int h, int m, int s) {
        return rssDate(QDateTime(QDate(2024, 5, 1), QTime(h, m, s), Qt::LocalTime));
    };
    // Without --date the new item gets no PubDate, so the expected date is empty.
    QTest::newRow("no date") << base << 0 << ""
                             << "";
    QTest::newRow("date") << with({QStringLiteral("--date"), QStringLiteral("2024-05-01")}) << 0
                          << local(0, 0, 0) << "";
    QTest::newRow("date and time") << with({QStringLiteral("--date"), QStringLiteral("2024-05-01T09:30")})
                                   << 0 << local(9, 30, 0) << "";
    QTest::newRow("date and time with seconds")
        << with({QStringLiteral("--date"), QStringLiteral("2024-05-01T09:30:15")}) << 0 << local(9, 30, 15)
        << "";
    // An explicit zone is honoured: 11:30 at +0200 is 09:30 GMT, which is the expected PubDate.
    QTest::newRow("RFC 822 with zone")
        << with({QStringLiteral("--date"), QStringLiteral("Wed, 01 May 2024 11:30:00 +0200"),
                 QStringLiteral("--description"), QStringLiteral("Words")})
        << 0 << "Wed, 01 May 2024 09:30:00 GMT"
        << "";
    // A day.month.year date with dots is none of the accepted forms, so the run stops with usage
    // status 2.
    QTest::newRow("unreadable date") << with({QStringLiteral("--date"), QStringLiteral("01.05.2024")}) << 2
                                     << ""
                                     << "'--date' takes";
    // mid(0, 5) keeps "item add show.chf --title" and the title, dropping --link and its value.
    QTest::newRow("no link") << base.mid(0, 5) << 2 << ""
                             << "--link";
    // An empty QString given as the title counts as no title.
    QTest::newRow("empty title") << QStringList{QStringLiteral("item"),
                                                QStringLiteral("add"),
                                                QStringLiteral("show.chf"),
                                                QStringLiteral("--title"),
                                                QString(),
                                                QStringLiteral("--link"),
                                                QStringLiteral("https://example.com/3")}
                                 << 2 << ""
                                 << "--title";
    // Status is 1, not 2: the arguments are valid, but none.chf does not exist in the folder.
    QTest::newRow("missing document")
        << QStringList{QStringLiteral("item"),    QStringLiteral("add"), QStringLiteral("none.chf"),
                       QStringLiteral("--title"), QStringLiteral("t"),   QStringLiteral("--link"),
                       QStringLiteral("l")}
        << 1 << ""
        << "none.chf";
}

// Runs one row and checks either the refusal message with an unchanged document, or the added
// item's heading, link and date.
void TestCliItems::itemAdd() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, date);
    QFETCH(QString, message);
    const Run run = runCli(args, m_dir->path());
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // item(3) is null when the document still holds only its two items, and also when it fails
        // to load.
        QVERIFY(!item(3)); // the document as it was
        return;
    }
    QCOMPARE(run.out, QStringLiteral("Item 3 added: Three & more\n"));
    const TreeNode *added = item(3);
    QVERIFY(added);
    // The node text is "Item - " followed by the title, with the ampersand kept as typed.
    QCOMPARE(added->text, std::string("Item - Three & more"));
    const ItemFields fields = readItemFields(added);
    QCOMPARE(fields.link, QStringLiteral("https://example.com/3"));
    QCOMPARE(fields.pubDate, date);
    // Adding an item must not drop the media base address that init() stored.
    QCOMPARE(mediaBaseAddress(m_tree), QStringLiteral("https://media.example.com/show")); // kept
}

// Rows for "episode": the item number comes first, then the options. fields holds the nine
// expected episode values in the order episode() joins them, or, for a failing row, a fragment of
// stderr.
void TestCliItems::episode_data() {
    QTest::addColumn<QStringList>("args"); // after "episode show.chf"; {server} is the test server's address
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>(
        "fields"); // the item's episode values afterwards, '|'-separated; or stderr's part

    // The address is the media base, a slash, and the file name with its space encoded: ep 1.mp3
    // becomes .../show/ep%201.mp3. Values that were not set leave the trailing fields empty.
    QTest::newRow("MP3, public address from the media base")
        << QStringList{QStringLiteral("1"), QStringLiteral("--media"), QStringLiteral("ep 1.mp3")} << 0
        << "https://media.example.com/show/ep%201.mp3|6595|audio/mpeg|00:00:03|||||";
    // --url gives the public address outright, so the media base plays no part. The expected
    // length is the byte count of the generated M4A.
    QTest::newRow("M4A with every value")
        << QStringList{QStringLiteral("2"),
                       QStringLiteral("--media"),
                       QStringLiteral("ep2.m4a"),
                       QStringLiteral("--url"),
                       QStringLiteral("https://cdn.example.net/2.m4a"),
                       QStringLiteral("--episode"),
                       QStringLiteral("2"),
                       QStringLiteral("--season"),
                       QStringLiteral("1"),
                       QStringLiteral("--episode-type"),
                       QStringLiteral("trailer"),
                       QStringLiteral("--explicit"),
                       QStringLiteral("true")}
        << 0
        << QStringLiteral("https://cdn.example.net/2.m4a|%1|audio/x-m4a|00:01:02|2|1|trailer|true|")
               .arg(test::m4aBytes(62).size());
    // For a remote address only the length and type are filled, from the 777-byte body and its
    // Content-Type; the duration stays empty.
    QTest::newRow("address asked with HEAD")
        << QStringList{QStringLiteral("1"), QStringLiteral("--media"), QStringLiteral("{server}/served.mp3")}
        << 0 << "{server}/served.mp3|777|audio/mpeg||||||";
    QTest::newRow("address not found")
        << QStringList{QStringLiteral("1"), QStringLiteral("--media"), QStringLiteral("{server}/gone.mp3")}
        << 1 << "The server answers 404";
    QTest::newRow("not media") << QStringList{QStringLiteral("1"), QStringLiteral("--media"),
                                              QStringLiteral("show.chf")}
                               << 1 << "is not an audio or video file";
    // The document has only two items, so item 3 is not found and the run exits with status 1.
    QTest::newRow("no such item") << QStringList{QStringLiteral("3"), QStringLiteral("--media"),
                                                 QStringLiteral("ep 1.mp3")}
                                  << 1 << "has no item 3";
    // Item numbers start at 1, so 0 is a usage error with status 2.
    QTest::newRow("item zero") << QStringList{QStringLiteral("0"), QStringLiteral("--media"),
                                              QStringLiteral("ep 1.mp3")}
                               << 2 << "counted from 1";
    QTest::newRow("bad episode type")
        << QStringList{QStringLiteral("1"), QStringLiteral("--media"), QStringLiteral("ep 1.mp3"),
                       QStringLiteral("--episode-type"), QStringLiteral("special")}
        << 2 << "not full, trailer or bonus";
    QTest::newRow("bad explicit") << QStringList{QStringLiteral("1"), QStringLiteral("--media"),
                                                 QStringLiteral("ep 1.mp3"), QStringLiteral("--explicit"),
                                                 QStringLiteral("clean")}
                                  << 2 << "true or false";
    // --media is required for this command.
    QTest::newRow("no media") << QStringList{QStringLiteral("1")} << 2 << "--media";
}

void TestCliItems::episode() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, fields);
    // url("") is the server's base address. It replaces the {server} placeholder in both the
    // arguments and the expected fields.
    const QString server = m_server->url("");
    for (QString &arg : args) {
        arg.replace(QStringLiteral("{server}"), server);
    }
    fields.replace(QStringLiteral("{server}"), server);
    const Run run =
        runCli(QStringList{QStringLiteral("episode"), QStringLiteral("show.chf")} + args, m_dir->path());
    QCOMPARE(run.status, status);
    // The item number is always the first argument after the document name.
    const int number = args.first().toInt();
    if (status != 0) {
        QVERIFY2(run.err.contains(fields), qPrintable(run.err));
        // After a failure, item 1 must carry no episode values. A document that fails to load also
        // passes this check.
        QVERIFY(!item(1) || readEpisodeFields(item(1)) == EpisodeFields{}); // nothing written
        return;
    }
    const EpisodeFields got = readEpisodeFields(item(number));
    // The values are joined with '|' in the same order as the rows' fields, so an empty value
    // shows as two adjacent bars.
    QCOMPARE(QStringList({got.mediaAddress, got.mediaLength, got.mediaType, got.duration, got.episode,
                          got.season, got.episodeType, got.explicitContent, got.image})
                 .join(u'|'),
             fields);
    // stdout begins with the item number, the address and the length in bytes.
    QVERIFY2(run.out.startsWith(
                 QStringLiteral("Item %1: %2, %3 bytes").arg(number).arg(got.mediaAddress, got.mediaLength)),
             qPrintable(run.out));
}

// Gives item 2 the MP3 and an episode number, then exports the document. An external Python script
// must parse the resulting show.rss cleanly and find those values in it.
void TestCliItems::episodeExported_readByFeedReaders() {
    QCOMPARE(runCli({QStringLiteral("episode"), QStringLiteral("show.chf"), QStringLiteral("2"),
                     QStringLiteral("--media"), QStringLiteral("ep 1.mp3"), QStringLiteral("--episode"),
                     QStringLiteral("7")},
                    m_dir->path())
                 .status,
             0);
    // export writes show.rss beside show.chf; the script below reads that file.
    QCOMPARE(runCli({QStringLiteral("export"), QStringLiteral("show.chf")}, m_dir->path()).status, 0);
    QProcess parser;
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/../channel/check_episodefeed.py"),
                  m_dir->filePath(QStringLiteral("show.rss"))});
    QVERIFY(parser.waitForFinished(60000));
    const QJsonObject feed = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    // A true bozo means the parser found the feed malformed. The script's stderr becomes the
    // failure message.
    QVERIFY2(!feed.isEmpty() && !feed[QLatin1String("bozo")].toBool(),
             parser.readAllStandardError().constData());
    const QJsonArray items = feed[QLatin1String("items")].toArray();
    QCOMPARE(items.size(), 2);
    // Item 1 got no media, so it must have no enclosure; the item with media is second in document
    // order.
    QVERIFY(items[0].toObject()[QLatin1String("enclosures")].toArray().isEmpty());
    const QJsonObject episode = items[1].toObject();
    const QJsonObject enclosure = episode[QLatin1String("enclosures")].toArray().first().toObject();
    // The enclosure length is the byte size of the fixture MP3 that init() copied.
    QCOMPARE(enclosure[QLatin1String("length")].toString(),
             QString::number(QFile(test::episodeMp3Path()).size()));
    QCOMPARE(enclosure[QLatin1String("url")].toString(),
             QStringLiteral("https://media.example.com/show/ep%201.mp3"));
    QCOMPARE(episode[QLatin1String("duration")].toString(), QStringLiteral("00:00:03"));
    QCOMPARE(episode[QLatin1String("episode")].toString(), QStringLiteral("7"));
}

QTEST_GUILESS_MAIN(TestCliItems)
#include "tst_cli_items.moc"
