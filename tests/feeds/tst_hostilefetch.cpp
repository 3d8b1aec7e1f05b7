/*
 * Tries each way of fetching a feed against the misbehaving routes that
 * FixtureServer::serveHostile sets up. addHostileRows feeds the same six rows to every slot. Each
 * slot pairs a TestHome with a fresh server and, for the dialogs, ScriptedPrompts. It then checks
 * three things: how many boxes appeared and of what kind, that the reason is in the text, and what
 * landed in the data directory. Every fetch gets the stall limit kStallWindowMs. The two dialogs
 * and the OPML batch run in this process. The command line runs as a child process while this
 * thread's event loop keeps the fixture server answering.
 */
#include "feeds/opmlimport.h"
#include "feeds/rss_import.h"
#include "feeds/rss_validator.h"
#include "fixtureserver.h"
#include "platform/httpclient.h"
#include "scriptedprompts.h"
#include "testhome.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tidewell;
using platform::PromptType;
using test::FixtureServer;
using test::ScriptedPrompts;

// Every road that fetches a feed (the import dialog, the validator, the OPML batch, the command line)
// against a server that misbehaves: nothing is stored, the user is told why, a batch goes on.
namespace {

// The batch's messages, in order.
class MessageLog final : public tidewell::feeds::OpmlProgress {
public:
    // Each status call is appended, so a test can search every message the batch gave, not only
    // the last.
    void status(const QString &text) override { messages << text; }
    QStringList messages;
};

// The stall limit handed to every road: the dialogs' http1.timeoutMs, the batch's HttpClient and
// the child process's TIDEWELL_HTTP_STALL_MS. The trickle row expects it to end in "Time-out".
constexpr int kStallWindowMs = 2000;

// The rows every road is tried with: a hostile path of FixtureServer::serveHostile and a part of the
// reason the user must be told.
void addHostileRows() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("redirect to file://")
        << QByteArray("/hostile/redirect-file") << QStringLiteral("redirected to file:///etc/passwd");
    QTest::newRow("second hop to file://")
        << QByteArray("/hostile/redirect-chain") << QStringLiteral("redirected to file:///etc/passwd");
    QTest::newRow("one byte per second") << QByteArray("/hostile/trickle") << QStringLiteral("Time-out");
    QTest::newRow("shorter than Content-Length")
        << QByteArray("/hostile/cut-short") << QStringLiteral("broke off");
    QTest::newRow("broken gzip") << QByteArray("/hostile/broken-gzip") << QStringLiteral("cannot be decoded");
    QTest::newRow("gzip stream cut short")
        << QByteArray("/hostile/cut-gzip") << QStringLiteral("cannot be decoded");
}

// Lists only files, sorted by name, so it can be compared with a literal list; an empty list means
// nothing was stored.
QStringList dataFiles(const test::TestHome &home) {
    return QDir(home.filePath(QStringLiteral("data"))).entryList(QDir::Files, QDir::Name);
}

// Types text over the field's text the way a keyboard does (into the focused control), then Return.
void typeIntoFocused(QLineEdit *field, const QString &text) {
    field->window()->activateWindow();
    field->setFocus();
    // Falls back to the field itself when no widget has focus, so the keys still reach the
    // control.
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    // Ctrl+A selects whatever the field holds, so the typed address replaces it instead of being
    // appended.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
    QTest::keyClick(focused, Qt::Key_Return);
}

struct Run {
    // Stays -1 when the process hung or did not exit normally, so the tests' status == 1 checks
    // fail for those cases.
    int status = -1;
    QString out;
    QString err;
};

// Runs the command line while this thread's event loop serves the fixture server.
Run runCli(const QStringList &args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TIDEWELL_HTTP_STALL_MS"), QString::number(kStallWindowMs));
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    // The loop ends either when the process finishes or when the 60-second timer fires, whichever
    // comes first.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(TIDEWELL_CLI), args);
    // The loop is entered only for a process that started and is still running; otherwise the
    // state checks below decide at once.
    if (process.waitForStarted() && process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    Run run;
    // Still running means the 60-second timer ended the loop; an abnormal exit means a crash.
    // Either way the process is killed and reaped, and the default Run with status -1 is returned.
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray opmlOf(const QStringList &addresses) {
    QByteArray opml = "<?xml version=\"1.0\"?>\n<opml version=\"1.1\">\n  <body>\n";
    for (const QString &address : addresses) {
        // Each address goes into xmlUrl as it is, with no XML escaping, one outline per address in
        // the order given.
        opml += "    <outline text=\"Feed\" type=\"rss\" xmlUrl=\"" + address.toUtf8() + "\"/>\n";
    }
    return opml + "  </body>\n</opml>\n";
}
} // namespace

class TestHostileFetch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importDialog_refusesWithReason_data() { addHostileRows(); }
    void importDialog_refusesWithReason();
    void validator_refusesWithReason_data() { addHostileRows(); }
    void validator_refusesWithReason();
    void opmlBatch_marksRowAndGoesOn_data() { addHostileRows(); }
    void opmlBatch_marksRowAndGoesOn();
    void commandLine_failsWithReason_data() { addHostileRows(); }
    void commandLine_failsWithReason();
};

void TestHostileFetch::importDialog_refusesWithReason() {
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);
    test::TestHome home;
    FixtureServer server;
    server.serveHostile();
    ScriptedPrompts prompts;
    feeds::Tfrm_import dialog;
    // The dialog's own http1 client gets the stall limit, so the trickle row ends within it.
    dialog.http1.timeoutMs = kStallWindowMs;
    dialog.show();
    typeIntoFocused(dialog.findChild<QLineEdit *>(QStringLiteral("remoteresource")), server.url(path));

    // Exactly one box, and it must be an Error whose text holds the row's reason.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().type, PromptType::Error);
    QVERIFY2(prompts.lastText().contains(reason), qPrintable(prompts.lastText()));
    QCOMPARE(dataFiles(home), QStringList());
    // An empty Edit2 means no channel document was written, and the still-visible dialog lets the
    // user try again.
    QVERIFY(dialog.Edit2().isEmpty());
    QVERIFY(dialog.isVisible()); // the user may try another address
}

void TestHostileFetch::validator_refusesWithReason() {
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);
    FixtureServer server;
    server.serveHostile();
    ScriptedPrompts prompts;
    feeds::Tfrm_validator dialog;
    dialog.http1.timeoutMs = kStallWindowMs;
    dialog.show();
    typeIntoFocused(dialog.findChild<QLineEdit *>(QStringLiteral("feedname")), server.url(path));

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().constFirst().type, PromptType::Error);
    QVERIFY2(prompts.lastText().contains(reason), qPrintable(prompts.lastText()));
    // After the refusal the validator is not in remote mode and ListView1 holds no rows.
    QVERIFY(!dialog.remoteMode());
    QCOMPARE(dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"))->topLevelItemCount(), 0);
}

void TestHostileFetch::opmlBatch_marksRowAndGoesOn() {
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);
    test::TestHome home;
    FixtureServer server;
    server.serveHostile();
    server.serve("/before.rss", "<rss version=\"2.0\"><channel><title>1</title></channel></rss>\n");
    server.serve("/after.rss", "<rss version=\"2.0\"><channel><title>2</title></channel></rss>\n");
    feeds::OpmlImport batch;
    MessageLog log;
    // A reference into the log, so the checks below read the messages the batch added.
    const QStringList &messages = log.messages;
    platform::HttpClient client;
    client.timeoutMs = kStallWindowMs;
    // The hostile address sits between two good feeds, so the batch must go past the failure to
    // reach "/after.rss".
    batch.processurls({server.url("/before.rss"), server.url(path), server.url("/after.rss")}, client, log);

    QStringList rows;
    for (const feeds::OpmlImport::Row &row : batch.rows()) {
        // Each row becomes "status/handled", e.g. "Error/No" for the hostile one.
        rows << row.status + QLatin1Char('/') + row.handled;
    }
    QCOMPARE(rows, (QStringList{QStringLiteral("Done/Yes"), QStringLiteral("Error/No"),
                                QStringLiteral("Done/Yes")}));
    QVERIFY2(!messages.filter(reason).isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    // Only the two good feeds are stored, named after their last path segment and sorted by name.
    QCOMPARE(dataFiles(home), (QStringList{QStringLiteral("after.rss"), QStringLiteral("before.rss")}));
}

void TestHostileFetch::commandLine_failsWithReason() {
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);
    test::TestHome home;
    FixtureServer server;
    server.serveHostile();
    server.serve("/after.rss", "<rss version=\"2.0\"><channel><title>2</title></channel></rss>\n");

    // Both single-feed commands must exit with 1, put the reason on stderr and store nothing.
    for (const char *command : {"import", "validate"}) {
        const Run run = runCli({QLatin1String(command), server.url(path)});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(dataFiles(home), QStringList());
    }

    QTemporaryDir lists;
    QFile list(lists.filePath(QStringLiteral("feeds.opml")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(opmlOf({server.url(path), server.url("/after.rss")}));
    list.close();
    // The opml command reads the list written into a temporary directory; that directory is also
    // passed as the last argument.
    const Run run = runCli({QStringLiteral("opml"), list.fileName(), lists.path()});
    QCOMPARE(run.status, 1);
    // The report's first line is tab-separated: status, handled, then the hostile address.
    QVERIFY2(run.out.startsWith(QStringLiteral("Error\tNo\t") + server.url(path)), qPrintable(run.out));
    // Even though the exit status is 1, the good feed after the hostile one is still stored.
    QCOMPARE(dataFiles(home), QStringList{QStringLiteral("after.rss")});
}

QTEST_MAIN(TestHostileFetch)
#include "tst_hostilefetch.moc"
