/*
 * Runs the upload and upload-blog commands of the command-line program as child processes against
 * loopback FTP and SFTP servers started by TransferServer, and checks byte for byte what lands on
 * the server. Each test uses its own TestHome and server, and the CLI keeps its state under that
 * home: its uploads record, known host keys and settings. Helpers turn folders into path-to-bytes
 * maps and pick the "Storing PATH (i of n)" lines from stdout. A test can then compare exactly
 * which files a run sent with which files changed locally. Two tests kill a run mid-transfer on a
 * throttled server and check what the next run does. Passwords go to a private keyring session
 * started once for the whole test case.
 */
#include "clirun.h"
#include "keyringsession.h"
#include "platform/settingsvalues.h"
#include "testfiles.h"
#include "testhome.h"
#include "transferserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using tidewell::test::readFile;
using tidewell::test::TestHome;
using tidewell::test::writeFile;
using Server = tidewell::test::TransferServer;

namespace {
// CRLF line endings and non-ASCII bytes in the title mean a byte-for-byte comparison on the server
// shows that no line-ending or text conversion took place.
const QByteArray kFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
    "<title>T\xc3\xaate</title>\r\n</channel>\r\n</rss>\r\n";

// Every file below folder: relative path -> bytes.
QMap<QString, QByteArray> treeOf(const QString &folder) {
    // Hidden files are included, so dot-named leftovers such as the .tw-part- files of an
    // interrupted run also appear. QMap keeps the keys sorted.
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return tree;
}

// The files a run printed as stored ("Storing PATH (i of n)"), sorted.
QStringList storedBy(const QString &out) {
    // Multiline mode lets ^ and $ match at every line of stdout. For "Storing a.htm (1 of 3)" the
    // capture is "a.htm".
    static const QRegularExpression storing(QStringLiteral("^Storing (.+) \\(\\d+ of \\d+\\)$"),
                                            QRegularExpression::MultilineOption);
    QStringList stored;
    for (auto it = storing.globalMatch(out); it.hasNext();) {
        stored << it.next().captured(1);
    }
    // Sorted so the result compares directly with the sorted keys of a map from treeOf.
    stored.sort();
    return stored;
}

// The paths whose bytes differ between two trees, or that only after has.
QStringList changedBetween(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // value() of an absent key is an empty array, so a new empty file would compare equal; the
        // contains() test catches that case.
        if (before.value(it.key()) != it.value() || !before.contains(it.key())) {
            changed << it.key();
        }
    }
    return changed;
}

// upload-blog of folder to the server's /blog, with the password file of home and more arguments.
tidewell::test::CliRun runUploadBlog(const Server &server, const TestHome &home, const QString &folder,
                                     const QStringList &more = {}) {
    // The password file is written once per home and reused by later runs in the same test.
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    if (!QFile::exists(passwordFile)) {
        writeFile(passwordFile, Server::password().toUtf8() + "\n");
    }
    // --accept-new-host-key lets SFTP runs pass their first contact with the server. The folder
    // goes last, after any extra options.
    const QStringList arguments = QStringList{QStringLiteral("upload-blog"),
                                              QStringLiteral("--server"),
                                              server.address(),
                                              QStringLiteral("--user"),
                                              Server::user(),
                                              QStringLiteral("--dir"),
                                              QStringLiteral("/blog"),
                                              QStringLiteral("--password-file"),
                                              passwordFile,
                                              QStringLiteral("--accept-new-host-key")} +
                                  more + QStringList{folder};
    return tidewell::test::runCli(arguments, {}, {}, 120000);
}

// Runs the "blog" command, whose add, edit, delete and publish subcommands produce the site that
// upload-blog sends.
tidewell::test::CliRun blog(const QStringList &args) {
    return tidewell::test::runCli(QStringList{QStringLiteral("blog")} + args);
}
} // namespace

// tidewell-cli upload run as a process against loopback servers.
class TestCliUpload final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void upload_data();
    void upload();
    void uploadBlog_data();
    void uploadBlog();
    void killedUploadBlog_leavesNoHalfFileAndNextRunClearsLeftovers();
    void uploadBlog_sendsOnlyWhatPublishingChanged_data();
    void uploadBlog_sendsOnlyWhatPublishingChanged();
    void uploadBlog_sync_data();
    void uploadBlog_sync();
    void killedUploadBlog_nextRunSendsOnlyWhatIsLeft();
    void upload_sendsTheFeedWithItsMediaOnlyWhenChanged();
    void password_keptInTheKeyringOrByChoiceInTheFile_data();
    void password_keptInTheKeyringOrByChoiceInTheFile();

private:
    // Passwords go to a keyring of the test's own, never to the desktop's of whoever runs it; kept until
    // the program ends.
    std::unique_ptr<tidewell::test::KeyringSession> m_keyring;
};

void TestCliUpload::initTestCase() {
    // Started once for all test functions. If the keyring cannot start, the whole case stops with
    // the keyring's error output as the message.
    m_keyring = std::make_unique<tidewell::test::KeyringSession>();
    QVERIFY2(m_keyring->started(), qPrintable(m_keyring->errorOutput()));
}

// Rows for "upload": the protocol, extra server arguments, the password put in the password file,
// extra CLI options, the expected exit code, and where the feed must arrive.
void TestCliUpload::upload_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("serverArguments");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("storedAs"); // empty: nothing may arrive

    const QStringList none;
    const QStringList intoHtdocs{QStringLiteral("--dir"), QStringLiteral("/htdocs")};
    QTest::newRow("ftp into a folder")
        << int(Server::Protocol::Ftp) << none << "secret" << intoHtdocs << 0 << "htdocs/news.xml";
    QTest::newRow("ftp at the root") << int(Server::Protocol::Ftp) << none << "secret" << none << 0
                                     << "news.xml";
    QTest::newRow("ftp wrong password") << int(Server::Protocol::Ftp) << none << "wrong" << none << 1 << "";
    // The server runs read-only, so the upload is refused and the exit code is 1.
    QTest::newRow("ftp upload refused")
        << int(Server::Protocol::Ftp) << QStringList{QStringLiteral("--readonly")} << "secret" << none << 1
        << "";
    // /nowhere does not exist on the server; upload() only creates htdocs.
    QTest::newRow("ftp missing folder")
        << int(Server::Protocol::Ftp) << none << "secret"
        << QStringList{QStringLiteral("--dir"), QStringLiteral("/nowhere")} << 1 << "";
    // Without --accept-new-host-key, an SFTP server whose key is not yet known is refused.
    QTest::newRow("sftp first key refused")
        << int(Server::Protocol::Sftp) << none << "secret" << intoHtdocs << 1 << "";
    QTest::newRow("sftp first key accepted")
        << int(Server::Protocol::Sftp) << none << "secret"
        << (intoHtdocs + QStringList{QStringLiteral("--accept-new-host-key")}) << 0 << "htdocs/news.xml";
}

void TestCliUpload::upload() {
    QFETCH(int, protocol);
    QFETCH(QStringList, serverArguments);
    QFETCH(QString, password);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, storedAs);

    TestHome home;
    // The protocol is carried as an int in the rows and cast back here.
    Server server(Server::Protocol(protocol), serverArguments);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // htdocs is made beforehand, so the rows with --dir /htdocs have a target, unlike /nowhere.
    QDir(server.root()).mkpath(QStringLiteral("htdocs"));
    const QString feed = home.filePath(QStringLiteral("news.xml"));
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    const QList<std::pair<QString, QByteArray>> files{{feed, kFeed},
                                                      {passwordFile, password.toUtf8() + "\n"}};
    for (const auto &[path, bytes] : files) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    const tidewell::test::CliRun cli =
        tidewell::test::runCli(QStringList{QStringLiteral("upload"), feed, QStringLiteral("--server"),
                                           server.address(), QStringLiteral("--user"), Server::user(),
                                           QStringLiteral("--password-file"), passwordFile} +
                                   options,
                               {}, {}, 120000);
    const QString &out = cli.out;
    QVERIFY2(cli.status == exitCode, qPrintable(out + cli.err));

    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // The password must never be printed, whether the run succeeds or fails.
    QVERIFY(!out.contains(QLatin1String("secret")));
    if (exitCode == 0) {
        QVERIFY2(lines.contains(QStringLiteral("Connected to server")), qPrintable(out));
        // The last line of a successful run is the completion message, including its two dots.
        QCOMPARE(lines.last(), QStringLiteral("Operation completed.."));
        QCOMPARE(readFile(server.filePath(storedAs)), kFeed);
    } else {
        QVERIFY2(!out.contains(QLatin1String("Operation completed..")), qPrintable(out));
        QVERIFY2(lines.last().startsWith(QLatin1String("Error : ")), qPrintable(out));
        // A failed run must store the feed in neither place.
        QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
        QVERIFY(!QFile::exists(server.filePath(QStringLiteral("htdocs/news.xml"))));
    }
    // Only an accepted host key is written to known_hosts under the test home, so the check
    // expects it exactly when the run succeeded.
    if (protocol == int(Server::Protocol::Sftp)) {
        // The key is kept only when it was accepted.
        QCOMPARE(readFile(home.filePath(QStringLiteral("known_hosts"))).contains(server.hostKey().toLatin1()),
                 exitCode == 0);
    }
    // For the wrong-password row, an "Error : " line must appear in stdout.
    if (storedAs.isEmpty() && exitCode == 1 && password == QLatin1String("wrong")) {
        QVERIFY2(out.contains(QLatin1String("Error : ")), qPrintable(out));
    }
}

// upload-blog over FTP, with the folder either given or taken from published/ under the user
// folder, and a server that refuses writes.
void TestCliUpload::uploadBlog_data() {
    QTest::addColumn<QStringList>("serverArguments");
    QTest::addColumn<bool>("folderGiven"); // else published/ of the user folder
    QTest::addColumn<int>("exitCode");

    QTest::newRow("folder given") << QStringList() << true << 0;
    QTest::newRow("published folder of the user") << QStringList() << false << 0;
    QTest::newRow("server refuses") << QStringList{QStringLiteral("--readonly")} << true << 1;
}

void TestCliUpload::uploadBlog() {
    QFETCH(QStringList, serverArguments);
    QFETCH(bool, folderGiven);
    QFETCH(int, exitCode);

    TestHome home;
    Server server(Server::Protocol::Ftp, serverArguments);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // published/ under the home is the folder the CLI uses when none is given.
    const QString folder = home.filePath(folderGiven ? QStringLiteral("site") : QStringLiteral("published"));
    // A nested file and a binary file with a zero byte check that subfolders are created and that
    // bytes pass through unchanged.
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("index.htm"), "<html>\r\n</html>\r\n"},
        {QStringLiteral("archive/months.htm"), "<p>May</p>\r\n"},
        {QStringLiteral("images/logo.png"), QByteArray("\x89PNG\r\n\x1a\n\0", 9)}};
    for (const auto &[name, bytes] : files) {
        writeFile(folder + QLatin1Char('/') + name, bytes);
    }
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    writeFile(passwordFile, Server::password().toUtf8() + "\n");

    // www/blog is a relative target, unlike /blog in the other tests.
    QStringList arguments{QStringLiteral("upload-blog"),
                          QStringLiteral("--server"),
                          server.address(),
                          QStringLiteral("--user"),
                          Server::user(),
                          QStringLiteral("--dir"),
                          QStringLiteral("www/blog"),
                          QStringLiteral("--password-file"),
                          passwordFile};
    if (folderGiven) {
        arguments << folder;
    }
    const tidewell::test::CliRun cli = tidewell::test::runCli(arguments, {}, {}, 120000);
    const QString &out = cli.out;
    QVERIFY2(cli.status == exitCode, qPrintable(out + cli.err));
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    if (exitCode == 0) {
        // The summary counts three stored files, none removed and none unchanged, and names the
        // target folder.
        QVERIFY2(lines.last().startsWith(QLatin1String("3 files stored (")) &&
                     lines.last().endsWith(QLatin1String(", 0 removed, 0 unchanged in www/blog.")),
                 qPrintable(lines.last()));
        for (const auto &[name, bytes] : files) {
            QCOMPARE(readFile(server.filePath(QStringLiteral("www/blog/") + name)), bytes);
        }
    } else {
        QVERIFY2(lines.last().startsWith(QLatin1String("Error : ")), qPrintable(out));
        QVERIFY(!out.contains(QLatin1String("stored in")));
        // A refused run must not even create the target folder.
        QVERIFY(!QFile::exists(server.filePath(QStringLiteral("www"))));
    }
}

// A run killed mid-file must leave the server's old file whole, and the next run must remove the
// partial upload it left behind.
void TestCliUpload::killedUploadBlog_leavesNoHalfFileAndNextRunClearsLeftovers() {
    TestHome home;
    // The server reads 64 KiB a second: the big file takes seconds, long enough to kill the run.
    Server server(Server::Protocol::Ftp, {QStringLiteral("--throttle"), QStringLiteral("65536")});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // An older file already sits under the name this run will replace.
    writeFile(server.filePath(QStringLiteral("blog/big.bin")), "the old file");
    const QString folder = home.filePath(QStringLiteral("published"));
    // 1 MiB at 65536 bytes a second takes about 16 seconds to send.
    writeFile(folder + QStringLiteral("/big.bin"), QByteArray(1024 * 1024, 'b'));
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    writeFile(passwordFile, Server::password().toUtf8() + "\n");
    const QStringList arguments{QStringLiteral("upload-blog"),
                                QStringLiteral("--server"),
                                server.address(),
                                QStringLiteral("--user"),
                                Server::user(),
                                QStringLiteral("--dir"),
                                QStringLiteral("/blog"),
                                QStringLiteral("--password-file"),
                                passwordFile};

    QProcess killed;
    killed.start(QStringLiteral(TIDEWELL_CLI), arguments);
    // The upload first writes to this dot-named file beside the target. The kill comes as soon as
    // the file holds any bytes.
    const QString part = server.filePath(QStringLiteral("blog/.tw-part-big.bin"));
    // Polls for up to 30000 ms until part of the file has arrived, so the kill falls mid-transfer.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 30000);
    killed.kill(); // SIGKILL: no chance to clean up
    QVERIFY(killed.waitForFinished(10000));
    // The old file is whole under its name; the part that arrived carries the temporary name only.
    QCOMPARE(readFile(server.filePath(QStringLiteral("blog/big.bin"))), QByteArray("the old file"));

    // The next run sends other files and clears what the killed one left.
    QFile::remove(folder + QStringLiteral("/big.bin"));
    // With big.bin gone locally, the next run has only index.htm to store.
    writeFile(folder + QStringLiteral("/index.htm"), "<p>new</p>\r\n");
    // The same arguments, with no folder given, so published/ is used again.
    const tidewell::test::CliRun cli = tidewell::test::runCli(arguments, {}, {}, 120000);
    QVERIFY2(cli.status == 0, qPrintable(cli.out + cli.err));
    // The leftover temporary file must be gone after the next successful run.
    QVERIFY2(!QFile::exists(part), qPrintable(cli.out));
    QCOMPARE(readFile(server.filePath(QStringLiteral("blog/index.htm"))), QByteArray("<p>new</p>\r\n"));
}

// Both protocols run the same incremental scenario.
void TestCliUpload::uploadBlog_sendsOnlyWhatPublishingChanged_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(Server::Protocol::Ftp);
    QTest::newRow("sftp") << int(Server::Protocol::Sftp);
}

// Publishes a blog with the blog command and uploads it several times. After each change it checks
// that only files whose bytes changed are stored, that pages removed locally stay on the server
// until --delete, and that a file the upload never stored is kept.
void TestCliUpload::uploadBlog_sendsOnlyWhatPublishingChanged() {
    QFETCH(int, protocol);
    TestHome home;
    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString body = home.filePath(QStringLiteral("body.html"));
    writeFile(body, "<p>Low water at noon.</p>\n");
    // Four entries, titled Tide 1 to Tide 4, each with its own date.
    const QStringList dates{QStringLiteral("2024-03-02"), QStringLiteral("2024-04-10"),
                            QStringLiteral("2024-05-20"), QStringLiteral("2024-05-21")};
    for (int i = 0; i < dates.size(); ++i) {
        const tidewell::test::CliRun added =
            blog({QStringLiteral("add"), QStringLiteral("--title"), QStringLiteral("Tide %1").arg(i + 1),
                  QStringLiteral("--text"), body, QStringLiteral("--date"), dates[i]});
        QVERIFY2(added.status == 0, qPrintable(added.err));
    }
    const QStringList publish{QStringLiteral("publish"), QStringLiteral("--feed"), QStringLiteral("--path"),
                              QStringLiteral("http://example.com/blog/")};
    // Publishing writes the site into published/ under the test home, which treeOf then snapshots.
    QVERIFY(blog(publish).status == 0);
    const QString published = home.filePath(QStringLiteral("published"));
    const QMap<QString, QByteArray> first = treeOf(published);
    // Not ours: no run may remove it.
    writeFile(server.filePath(QStringLiteral("blog/visitors.log")), "kept");

    tidewell::test::CliRun run = runUploadBlog(server, home, published);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    // The first run stores every published file; storedBy's sorted list matches the map's sorted
    // keys.
    QCOMPARE(storedBy(run.out), QStringList(first.keys()));
    run = runUploadBlog(server, home, published);
    // An immediate second run stores nothing and reports 0 files stored.
    QVERIFY2(run.status == 0 && storedBy(run.out).isEmpty(), qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral("0 files stored (")), qPrintable(run.out));

    // One entry edited and the blog published again: only the pages whose bytes changed travel.
    writeFile(body, "<p>Low water at one.</p>\n");
    QVERIFY(blog({QStringLiteral("edit"), QStringLiteral("2"), QStringLiteral("--text"), body}).status == 0);
    QVERIFY(blog(publish).status == 0);
    const QMap<QString, QByteArray> second = treeOf(published);
    const QStringList changed = changedBetween(first, second);
    // Some pages changed, but not all: since changed.size() < first.size() - 2, at least three
    // published files kept their bytes.
    QVERIFY2(!changed.isEmpty() && changed.size() < first.size() - 2, qPrintable(changed.join(u' ')));
    run = runUploadBlog(server, home, published);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    // The run stores exactly the files whose bytes differ from the previous publish.
    QCOMPARE(storedBy(run.out), changed);

    // An entry deleted: its page stays without --delete, a dry run changes nothing, --delete removes it.
    QVERIFY(blog({QStringLiteral("delete"), QStringLiteral("4")}).status == 0);
    QVERIFY(blog(publish).status == 0);
    const QMap<QString, QByteArray> third = treeOf(published);
    // gone collects the pages present after the second publish but absent after the third, once
    // entry 4 was deleted.
    QStringList gone;
    for (const QString &path : second.keys()) {
        if (!third.contains(path)) {
            gone << path;
        }
    }
    QVERIFY(!gone.isEmpty());
    // Without --delete the gone pages stay on the server, and the output marks each one as gone.
    run = runUploadBlog(server, home, published);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    for (const QString &path : std::as_const(gone)) {
        QVERIFY2(QFile::exists(server.filePath(QStringLiteral("blog/") + path)), qPrintable(path));
        QVERIFY2(run.out.contains(QStringLiteral("  gone     ") + path), qPrintable(run.out));
    }
    const QMap<QString, QByteArray> before = treeOf(server.filePath(QStringLiteral("blog")));
    // --dry-run with --delete lists the removal, but the server tree must stay byte for byte the
    // same.
    run = runUploadBlog(server, home, published, {QStringLiteral("--dry-run"), QStringLiteral("--delete")});
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral("  remove   ") + gone.first()), qPrintable(run.out));
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))), before);
    // The real --delete run leaves the server equal to the local folder, plus visitors.log, which
    // the upload never stored.
    run = runUploadBlog(server, home, published, {QStringLiteral("--delete")});
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QMap<QString, QByteArray> expected = third;
    expected.insert(QStringLiteral("visitors.log"), "kept");
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))), expected);
}

// Rows for a three-file site that is uploaded, changed in one way, then uploaded again. "server"
// overwrites one file on the server, "remove" deletes two local files, and "record" deletes the
// uploads folder under the home. stored and onServer are the expected results of the second run.
void TestCliUpload::uploadBlog_sync_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("change"); // what happens between the first run and the second
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("onServer"); // after the second run

    // A file name with non-ASCII letters and spaces, inside a subfolder whose name also has a
    // space, tests paths as the server lists them back.
    const QString odd = QStringLiteral("m\u00e4rz notes/caf\u00e9 \u00e9t\u00e9.htm");
    const QStringList all{QStringLiteral("a.htm"), QStringLiteral("b.htm"), odd};
    for (const int protocol : {int(Server::Protocol::Ftp), int(Server::Protocol::Sftp)}) {
        const char *name = protocol == int(Server::Protocol::Ftp) ? "ftp" : "sftp";
        QTest::addRow("%s: nothing changed, odd names found on the server", name)
            << protocol << QString() << QStringList() << 0 << QStringList() << all;
        QTest::addRow("%s: changed on the server behind our back", name)
            << protocol << QStringLiteral("server") << QStringList() << 0 << QStringList{odd} << all;
    }
    const int ftp = int(Server::Protocol::Ftp);
    // Two local files removed with a cap of 1 is over the cap, so the run exits with 1 and removes
    // nothing.
    QTest::newRow("removals over the cap change nothing")
        << ftp << QStringLiteral("remove")
        << QStringList{QStringLiteral("--delete"), QStringLiteral("--max-deletes"), QStringLiteral("1")} << 1
        << QStringList() << all;
    // With a cap of 2 both removals go ahead, and only a.htm stays on the server.
    QTest::newRow("removals within the cap")
        << ftp << QStringLiteral("remove")
        << QStringList{QStringLiteral("--delete"), QStringLiteral("--max-deletes"), QStringLiteral("2")} << 0
        << QStringList() << QStringList{QStringLiteral("a.htm")};
    // Without the uploads folder, the second run stores all three files again.
    QTest::newRow("record lost: everything sent again")
        << ftp << QStringLiteral("record") << QStringList() << 0 << all << all;
}

void TestCliUpload::uploadBlog_sync() {
    QFETCH(int, protocol);
    QFETCH(QString, change);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, onServer);

    TestHome home;
    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString folder = home.filePath(QStringLiteral("site"));
    const QString odd = QStringLiteral("m\u00e4rz notes/caf\u00e9 \u00e9t\u00e9.htm");
    for (const QString &name : {QStringLiteral("a.htm"), QStringLiteral("b.htm"), odd}) {
        // Each file holds its own name, so every file's bytes differ from the others'.
        writeFile(folder + QLatin1Char('/') + name, name.toUtf8() + "\r\n");
    }
    tidewell::test::CliRun run = runUploadBlog(server, home, folder);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QCOMPARE(storedBy(run.out).size(), 3);

    if (change == QLatin1String("server")) {
        // "shorter" replaces the uploaded bytes, so the second run must notice the difference on
        // the server and store that file again.
        writeFile(server.filePath(QStringLiteral("blog/") + odd), "shorter");
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(folder + QStringLiteral("/b.htm")));
        QVERIFY(QFile::remove(folder + QLatin1Char('/') + odd));
    } else if (change == QLatin1String("record")) {
        QVERIFY(QDir(home.filePath(QStringLiteral("uploads"))).removeRecursively());
    }
    run = runUploadBlog(server, home, folder, options);
    QVERIFY2(run.status == exitCode, qPrintable(run.out + run.err));
    QCOMPARE(storedBy(run.out), stored);
    // Both lists are sorted, so the comparison ignores the order the rows give.
    QStringList found = treeOf(server.filePath(QStringLiteral("blog"))).keys();
    std::sort(found.begin(), found.end());
    QStringList expected = onServer;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
    // Contents are compared only for files that still exist locally. In the over-the-cap row, the
    // removed local files remain on the server.
    for (const QString &name : std::as_const(onServer)) {
        if (QFile::exists(folder + QLatin1Char('/') + name)) {
            QCOMPARE(readFile(server.filePath(QStringLiteral("blog/") + name)),
                     readFile(folder + QLatin1Char('/') + name));
        }
    }
}

// Kills a five-file run once the second file has arrived. The next run must store every file still
// missing and at most one more, and must leave server and folder equal.
void TestCliUpload::killedUploadBlog_nextRunSendsOnlyWhatIsLeft() {
    TestHome home;
    // The server reads 64 KiB a second on each data connection: each file takes seconds.
    Server server(Server::Protocol::Ftp, {QStringLiteral("--throttle"), QStringLiteral("65536")});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString folder = home.filePath(QStringLiteral("published"));
    QStringList all;
    for (int i = 0; i < 5; ++i) {
        // Two-digit names page00 to page04: arg(i, 2, 10, '0') turns 1 into "01".
        all << QStringLiteral("page%1.htm").arg(i, 2, 10, QLatin1Char('0'));
        // Each 256 KiB file takes about 4 seconds at the throttle, and each is filled with a
        // different letter.
        writeFile(folder + QLatin1Char('/') + all.last(), QByteArray(256 * 1024, char('a' + i)));
    }
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    writeFile(passwordFile, Server::password().toUtf8() + "\n");
    QProcess killed;
    killed.start(QStringLiteral(TIDEWELL_CLI),
                 {QStringLiteral("upload-blog"), QStringLiteral("--server"), server.address(),
                  QStringLiteral("--user"), Server::user(), QStringLiteral("--dir"), QStringLiteral("/blog"),
                  QStringLiteral("--password-file"), passwordFile, folder});
    // page01.htm is the second file. The check below expects at least two files under their final
    // names, and fewer than all five.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(server.filePath(QStringLiteral("blog/page01.htm"))), 60000);
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));

    QStringList arrived;
    for (const QString &name : std::as_const(all)) {
        if (QFile::exists(server.filePath(QStringLiteral("blog/") + name))) {
            arrived << name;
        }
    }
    QVERIFY(arrived.size() >= 2 && arrived.size() < all.size());
    const tidewell::test::CliRun run = runUploadBlog(server, home, folder);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QStringList left = all;
    for (const QString &name : std::as_const(arrived)) {
        left.removeAll(name);
    }
    // The file whose rename the kill may have beaten its journal line to is sent once more; no other.
    const QStringList stored = storedBy(run.out);
    for (const QString &name : std::as_const(left)) {
        QVERIFY2(stored.contains(name), qPrintable(stored.join(u' ')));
    }
    // At most one file that was already on the server is sent again.
    QVERIFY2(stored.size() <= left.size() + 1, qPrintable(stored.join(u' ')));
    // The server folder must end up exactly equal to the local one, with no temporary files left
    // over.
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))), treeOf(folder));
}

// Uploading a feed also sends the media file its enclosure names, which lies under the channel
// link; media/one.mp3 is sent from beside the feed. Unchanged files are not sent again, and media
// dropped from the feed is removed only with --delete.
void TestCliUpload::upload_sendsTheFeedWithItsMediaOnlyWhenChanged() {
    TestHome home;
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString folder = home.filePath(QStringLiteral("channel"));
    const QByteArray feed = "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel><title>T</title>"
                            "<link>https://example.com/show/</link><item><title>One</title>"
                            "<enclosure url=\"https://example.com/show/media/one.mp3\" length=\"3\" "
                            "type=\"audio/mpeg\"/></item></channel></rss>\r\n";
    writeFile(folder + QStringLiteral("/show.xml"), feed);
    writeFile(folder + QStringLiteral("/media/one.mp3"), "ID3");
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    writeFile(passwordFile, Server::password().toUtf8() + "\n");
    QDir(server.root()).mkpath(QStringLiteral("show"));
    const QStringList arguments{QStringLiteral("upload"),          folder + QStringLiteral("/show.xml"),
                                QStringLiteral("--server"),        server.address(),
                                QStringLiteral("--user"),          Server::user(),
                                QStringLiteral("--password-file"), passwordFile,
                                QStringLiteral("--dir"),           QStringLiteral("/show")};
    tidewell::test::CliRun run = tidewell::test::runCli(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    // The feed and the media file it names are both stored, listed in sorted order.
    QCOMPARE(storedBy(run.out), (QStringList{QStringLiteral("media/one.mp3"), QStringLiteral("show.xml")}));
    QCOMPARE(treeOf(server.filePath(QStringLiteral("show"))), treeOf(folder));
    run = tidewell::test::runCli(arguments);
    QVERIFY2(run.status == 0 && storedBy(run.out).isEmpty(), qPrintable(run.out + run.err));
    // A new item: only the feed changed.
    writeFile(folder + QStringLiteral("/show.xml"),
              QByteArray(feed).replace("<title>One", "<title>One, again"));
    // The title change leaves the media bytes alone, so only show.xml travels.
    run = tidewell::test::runCli(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QCOMPARE(storedBy(run.out), QStringList{QStringLiteral("show.xml")});
    QCOMPARE(treeOf(server.filePath(QStringLiteral("show"))), treeOf(folder));

    // The episode dropped from the feed: its file stays unless --delete; a dry run changes nothing.
    writeFile(
        folder + QStringLiteral("/show.xml"),
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel><title>T</title></channel></rss>\r\n");
    const auto serverTree = [&server] { return treeOf(server.filePath(QStringLiteral("show"))); };
    const auto before = serverTree();
    // The dry run names media/one.mp3 as a removal but changes nothing.
    run = tidewell::test::runCli(arguments +
                                 QStringList{QStringLiteral("--delete"), QStringLiteral("--dry-run")});
    QVERIFY2(run.status == 0 && run.out.contains(QStringLiteral("media/one.mp3")),
             qPrintable(run.out + run.err));
    QCOMPARE(serverTree(), before);
    // A negative cap is a usage error: status 2, with nothing changed.
    run = tidewell::test::runCli(arguments +
                                 QStringList{QStringLiteral("--max-deletes"), QStringLiteral("-1")});
    QCOMPARE(run.status, 2);
    QCOMPARE(serverTree(), before);
    // A cap of 0 refuses the one removal, giving status 1 and an unchanged server.
    run =
        tidewell::test::runCli(arguments + QStringList{QStringLiteral("--delete"),
                                                       QStringLiteral("--max-deletes"), QStringLiteral("0")});
    QVERIFY2(run.status == 1, qPrintable(run.out + run.err));
    QCOMPARE(serverTree(), before);
    // Without --delete the orphaned media file stays.
    run = tidewell::test::runCli(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QVERIFY(serverTree().contains(QStringLiteral("media/one.mp3")));
    run = tidewell::test::runCli(arguments + QStringList{QStringLiteral("--delete")});
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QCOMPARE(serverTree().keys(), QStringList{QStringLiteral("show.xml")});
}

// Rows: whether a keyring service is reachable, whether settings.conf already holds a password,
// and whether --password-in-settings is given.
void TestCliUpload::password_keptInTheKeyringOrByChoiceInTheFile_data() {
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<bool>("oldPasswordInFile"); // an older version left it in settings.conf
    QTest::addColumn<bool>("inSettings");        // --password-in-settings
    QTest::addColumn<int>("firstExit");          // of the run with --password-file (none: the old one)

    QTest::newRow("keyring") << true << false << false << 0;
    QTest::newRow("keyring, old password in the file moves there") << true << true << false << 0;
    // With no keyring and no option, the run must stop without storing the password or sending the
    // feed.
    QTest::newRow("no keyring: stops, stores and sends nothing") << false << false << false << 1;
    QTest::newRow("no keyring, kept in the file by choice") << false << false << true << 0;
}

void TestCliUpload::password_keptInTheKeyringOrByChoiceInTheFile() {
    QFETCH(bool, keyring);
    QFETCH(bool, oldPasswordInFile);
    QFETCH(bool, inSettings);
    QFETCH(int, firstExit);

    TestHome home;
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString feed = home.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);
    const QString settings = home.filePath(QStringLiteral("settings.conf"));
    const QString passwordFile = home.filePath(QStringLiteral("password"));
    writeFile(passwordFile, Server::password().toUtf8() + "\n");
    // Puts the server, user, password and protocol into settings.conf, so the first run can take
    // the password from there alone.
    if (oldPasswordInFile) {
        namespace values = tidewell::platform::settings;
        QVERIFY(values::ftpServer.write(server.address()));
        QVERIFY(values::ftpUser.write(Server::user()));
        QVERIFY(values::ftpPassword.write(Server::password()));
        QVERIFY(values::ftpProtocol.write(QStringLiteral("ftp")));
        QVERIFY(readFile(settings).contains(Server::password().toUtf8()));
    }
    // Saved so it can be put back at the end for later test functions.
    const QByteArray busBefore = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!keyring) {
        tidewell::test::KeyringSession::withoutService(); // for the programs this test starts
    }
    // Every run names the server and user; rows that use --password-in-settings add it to each
    // run.
    const auto run = [&](const QStringList &more) {
        return tidewell::test::runCli(
            QStringList{QStringLiteral("upload"), feed, QStringLiteral("--server"), server.address(),
                        QStringLiteral("--user"), Server::user()} +
                more + (inSettings ? QStringList{QStringLiteral("--password-in-settings")} : QStringList()),
            {}, {}, 120000);
    };
    // The old-settings row runs without a password file, so the password can only come from
    // settings.conf.
    const tidewell::test::CliRun first =
        oldPasswordInFile ? run({}) : run({QStringLiteral("--password-file"), passwordFile});
    QVERIFY2(first.status == firstExit, qPrintable(first.out + first.err));
    if (firstExit == 0) {
        QCOMPARE(readFile(server.filePath(QStringLiteral("news.xml"))), kFeed);
    } else {
        QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
    }
    // The file holds the password only when the user asked for it.
    QCOMPARE(readFile(settings).contains(Server::password().toUtf8()), inSettings);
    // A refusal must point the user to --password-in-settings.
    if (firstExit != 0) {
        QVERIFY2(first.err.contains(QLatin1String("--password-in-settings")), qPrintable(first.err));
    }
    // Whenever settings.conf exists, group and others must not be able to read it.
    if (QFile::exists(settings)) {
        QCOMPARE(QFileInfo(settings).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    // Later runs need no password file: it comes from where it was kept.
    QFile::remove(server.filePath(QStringLiteral("news.xml")));
    // No password file this time. The password must come from where the first run kept it; in the
    // no-keyring row there is none, so this run fails just as the first did.
    const tidewell::test::CliRun second = run({});
    QVERIFY2(second.status == firstExit, qPrintable(second.out + second.err));
    if (firstExit == 0) {
        QCOMPARE(readFile(server.filePath(QStringLiteral("news.xml"))), kFeed);
    } else {
        QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
    }
    // Restores the bus address saved above, so later test functions reach the keyring again.
    qputenv("DBUS_SESSION_BUS_ADDRESS", busBefore);
}

QTEST_GUILESS_MAIN(TestCliUpload)
#include "tst_cli_upload.moc"
