/*
 * Checks the dbexport command, which writes a channel document into a new SQLite file. It covers
 * the defaults and options, the refusal cases, and a second export after the process is killed
 * mid-write. initTestCase imports a podcast fixture into m_dir as chan.chf, which every dbexport
 * row reads. The kill test imports its own 40,000-item feed there. runCli gets m_dir's path twice;
 * the kill test starts its own process with that folder as both its working directory and
 * TIDEWELL_HOME.
 */
#include "clirun.h"
#include "dbexporthelpers.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::CliRun;
using tidewell::test::runCli;

class TestCliExport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dbexport_data();
    void dbexport();
    void killedExport_leavesNoFileAndDoesNotBlockTheNext();

private:
    QTemporaryDir m_dir;
};

// An imported podcast feed with one item: the document the exports below read.
void TestCliExport::initTestCase() {
    QVERIFY(QFile::copy(QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/../feeds/fixtures/podcast-pretty.rss"),
                        m_dir.filePath(QStringLiteral("chan.rss"))));
    QCOMPARE(
        runCli({QStringLiteral("import"), QStringLiteral("chan.rss")}, m_dir.path(), m_dir.path()).status, 0);
}

// Rows for failures leave table and format unused; rows for successes leave message empty.
void TestCliExport::dbexport_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("table");   // the item table, its last row the feed's item
    QTest::addColumn<int>("format");      // user_version of the file, when it was written
    QTest::addColumn<QString>("message"); // part of stderr on failure
    // Without options, the items go to tw_feeditems and the file's user_version is 40.
    QTest::newRow("defaults") << QStringList{QStringLiteral("chan.chf"), QStringLiteral("a.sqlite")} << 0
                              << QStringLiteral("tw_feeditems") << 40 << QStringLiteral("");
    QTest::newRow("table and format")
        << QStringList{QStringLiteral("chan.chf"), QStringLiteral("b.sqlite"), QStringLiteral("--format"),
                       QStringLiteral("30"),       QStringLiteral("--table"),  QStringLiteral("rows")}
        << 0 << QStringLiteral("rows") << 30 << QStringLiteral("");
    // The output is named after the existing document, so the export is refused with 1. The test
    // then shows that the document's bytes are unchanged.
    QTest::newRow("existing file") << QStringList{QStringLiteral("chan.chf"), QStringLiteral("chan.chf")} << 1
                                   << QStringLiteral("") << 0 << QStringLiteral("already exists");
    QTest::newRow("missing document") << QStringList{QStringLiteral("none.chf"), QStringLiteral("c.sqlite")}
                                      << 1 << QStringLiteral("") << 0 << QStringLiteral("none.chf");
    QTest::newRow("no output") << QStringList{QStringLiteral("chan.chf")} << 2 << QStringLiteral("") << 0
                               << QStringLiteral("OUT.sqlite");
    QTest::newRow("bad format") << QStringList{QStringLiteral("chan.chf"), QStringLiteral("d.sqlite"),
                                               QStringLiteral("--format"), QStringLiteral("35")}
                                << 2 << QStringLiteral("") << 0 << QStringLiteral("30 or 40");
    QTest::newRow("format without value")
        << QStringList{QStringLiteral("chan.chf"), QStringLiteral("e.sqlite"), QStringLiteral("--format")}
        << 2 << QStringLiteral("") << 0 << QStringLiteral("needs a value");
}

void TestCliExport::dbexport() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, table);
    QFETCH(int, format);
    QFETCH(QString, message);
    // Holds the output path's bytes before the run, so a failing run can be shown to leave them
    // untouched. value(1) gives an empty string when the row has no second argument.
    const QByteArray before = tidewell::test::readFile(m_dir.filePath(args.value(1)));
    const CliRun run = runCli(QStringList{QStringLiteral("dbexport")} + args, m_dir.path(), m_dir.path());
    QCOMPARE(run.status, status);
    const QString out = m_dir.filePath(args.value(1));
    if (status == 0) {
        QVERIFY2(run.out.endsWith(QLatin1String("Done.. data exported..\n")), qPrintable(run.out));
        QCOMPARE(tidewell::test::queryInteger(out, "PRAGMA user_version"), qint64(format));
        QCOMPARE(tidewell::test::readTable(out, QStringLiteral("ChannelInfo")).size(), 1);
        // A successful export holds three tables: ChannelInfo with a single row, the item table,
        // and one more.
        QCOMPARE(tidewell::test::queryInteger(out, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
                 3);
        const QList<QVariantMap> items = tidewell::test::readTable(out, table);
        QVERIFY(!items.isEmpty());
        // The feed's item is the last row of the chosen item table.
        QCOMPARE(items.last().value(QStringLiteral("title")), QVariant(QStringLiteral("Tides & times")));
    } else {
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(tidewell::test::readFile(out), before);
    }
}

void TestCliExport::killedExport_leavesNoFileAndDoesNotBlockTheNext() {
    // A channel large enough that the export is still writing when it is killed.
    QFile feed(m_dir.filePath(QStringLiteral("big.rss")));
    QVERIFY(feed.open(QIODevice::WriteOnly));
    feed.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Big</title>"
               "<link>http://example.org/</link><description>d</description>\n");
    // 40,000 items make the import large enough that the export is still writing after its first
    // line.
    for (int i = 0; i < 40000; ++i) {
        feed.write(QStringLiteral("<item><title>Item %1</title><link>http://example.org/%1</link>"
                                  "<description>Text of item %1</description></item>\n")
                       .arg(i)
                       .toUtf8());
    }
    feed.write("</channel></rss>\n");
    feed.close();
    QCOMPARE(runCli({QStringLiteral("import"), QStringLiteral("big.rss")}, m_dir.path(), m_dir.path()).status,
             0);

    const QString out = m_dir.filePath(QStringLiteral("killed.sqlite"));
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TIDEWELL_HOME"), m_dir.path());
    process.setProcessEnvironment(environment);
    // The program is started directly with QProcess, so the test can read its first line while it
    // runs and then kill it.
    process.start(QStringLiteral(TIDEWELL_CLI),
                  {QStringLiteral("dbexport"), QStringLiteral("big.chf"), QStringLiteral("killed.sqlite")});
    // Waits up to 30 seconds for a whole line of output.
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 30000);
    QCOMPARE(process.readLine(), QByteArray("Database created..\n"));
    process.kill(); // SIGKILL, as a crash or a power cut would end it
    QVERIFY(process.waitForFinished(10000));
    // The file must be gone only if the kill ended the process as a crash. A process that had
    // already finished normally may leave a complete file.
    if (process.exitStatus() == QProcess::CrashExit) {
        QVERIFY(!QFile::exists(out));
    }

    // A second export to the same name must succeed after a crash, so nothing left behind by the
    // killed run blocks it.
    const CliRun next =
        runCli({QStringLiteral("dbexport"), QStringLiteral("big.chf"), QStringLiteral("killed.sqlite")},
               m_dir.path(), m_dir.path());
    if (process.exitStatus() == QProcess::CrashExit) {
        QVERIFY2(next.status == 0, qPrintable(next.err));
    }
    // Whichever run wrote the file, it must hold all 40,000 items.
    QCOMPARE(tidewell::test::queryInteger(out, "SELECT count(*) FROM tw_feeditems"), 40000);
}

QTEST_GUILESS_MAIN(TestCliExport)
#include "tst_cli_export.moc"
