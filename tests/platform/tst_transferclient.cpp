/*
 * Drives TransferClient against local test servers for FTP, FTPS and SFTP, started through the
 * helper aliased as Server, and checks its path helpers too. Server is the test process, while
 * unqualified TransferServer is the client's parsed server description. Each live test logs in
 * through login(), which builds that description from the helper's address and blocks in
 * waitWhileBusy(). The test then calls store, changeDirectory or remove and waits again. EventLog
 * turns the client's signals into text lines, so tests can assert which commands and replies
 * occurred and in what order; init() gives every test a fresh TestHome and ScriptedPrompts.
 */
#include "platform/knownhosts.h"
#include "platform/transferclient.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testhome.h"
#include "transferserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell::platform;
using tidewell::test::ScriptedPrompts;
using tidewell::test::TestHome;
using Server = tidewell::test::TransferServer;

namespace {

// Every event of a client as one line each: "connected", "reply 230 ...", "command STOR /x" ...
class EventLog final : public QObject {
public:
    // Each connection uses the log as its context object, so Qt drops the lambdas when the log is
    // destroyed. The client is declared before the log in every test, so it outlives the log and
    // never calls into a dead log.
    explicit EventLog(TransferClient &client) {
        connect(&client, &TransferClient::connected, this, [this] { lines << QStringLiteral("connected"); });
        connect(&client, &TransferClient::disconnected, this,
                [this] { lines << QStringLiteral("disconnected"); });
        // The code is written before the line, so a prefix such as "error 550" matches on the
        // numeric reply code.
        connect(&client, &TransferClient::errorReply, this, [this](int code, const QString &line) {
            lines << QStringLiteral("error %1 %2").arg(code).arg(line);
        });
        connect(&client, &TransferClient::loginError, this,
                [this](int, const QString &text) { lines << QStringLiteral("loginerror ") + text; });
        // The code argument is ignored; tests still match "reply 220" and "reply 230", so they
        // rely on the line text starting with its code.
        connect(&client, &TransferClient::reply, this,
                [this](int, const QString &line) { lines << QStringLiteral("reply ") + line; });
        connect(&client, &TransferClient::commandSent, this,
                [this](const QString &line) { lines << QStringLiteral("command ") + line; });
        connect(&client, &TransferClient::directoryListed, this,
                [this](const QString &directory) { lines << QStringLiteral("listed ") + directory; });
    }
    // Dumps the whole session only when TRANSFER_TEST_LOG is set, so a failing run can be traced
    // without noise in normal runs.
    ~EventLog() override {
        if (qEnvironmentVariableIsSet("TRANSFER_TEST_LOG")) {
            qDebug().noquote() << lines.join(QLatin1Char('\n'));
        }
    }
    // Keeps the recorded order, so indexOf on the result compares the order in which the client
    // emitted the events.
    QStringList matching(const QString &prefix) const {
        QStringList found;
        for (const QString &line : lines) {
            if (line.startsWith(prefix)) {
                found << line;
            }
        }
        return found;
    }
    // Appended in signal order; tests read first() and last() to check how a session began and
    // ended.
    QStringList lines;
};

// Copies the parsed address and adds the helper's user and a password. The default password is the
// right one, and a test passes another to force a login failure.
TransferServer serverFor(const Server &server, const QString &password = Server::password()) {
    auto parsed = TransferServer::parse(server.address());
    TransferServer result = *parsed;
    result.user = Server::user();
    result.password = password;
    return result;
}

// Starts the login and spins until the client is no longer busy, returning the final status of the
// whole login, including the first listing when one is made.
Status login(TransferClient &client, const Server &server, const QString &password = Server::password()) {
    client.login(serverFor(server, password));
    return client.waitWhileBusy();
}

// Linear scan of the last listing; both name and kind must match, so a file named "htdocs" would
// not count as the folder.
bool hasEntry(const TransferClient &client, const QString &name, RemoteEntry::Kind kind) {
    for (const RemoteEntry &entry : client.entries()) {
        if (entry.name == name && entry.kind == kind) {
            return true;
        }
    }
    return false;
}

// A feed as the writer makes it: UTF-8, CR LF line ends, markup inside CDATA.
const QByteArray kFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
    "<title>Caf\xc3\xa9 news</title>\r\n<description><![CDATA[<p>Two\r\n\r\nlines</p>]]>"
    "</description>\r\n</channel>\r\n</rss>\r\n";

} // namespace

// Qt calls init() before and cleanup() after each test function, including once per data row.
class TestTransferClient final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void serverAddress_data();
    void serverAddress();
    void remoteFilePath_data();
    void remoteFilePath();
    void ftpLogin_listsAndChangesDirectory();
    void ftpStore_sendsWholePathAndExactBytes_data();
    void ftpStore_sendsWholePathAndExactBytes();
    void storeCreatesMissingFolders_data();
    void storeCreatesMissingFolders();
    void loginFailure_endsWaitWithLoginError_data();
    void loginFailure_endsWaitWithLoginError();
    void refusedUpload_isFailureNotSuccess();
    void logoutDuringTransfer_cancelsIt();
    void stalledListing_endsWithinStallWindow_data();
    void stalledListing_endsWithinStallWindow();
    void storeTheServerDidNotMake_isFailure_data();
    void storeTheServerDidNotMake_isFailure();
    void storeOverExistingFile_replacesIt_data();
    void storeOverExistingFile_replacesIt();
    void sftpUnknownHostKey_data();
    void sftpUnknownHostKey();
    void sftpChangedHostKey_isRefusedWithWarning();
    void ftpsSelfSignedCertificate_acceptedOncePerServer();

private:
    // Recreated per test, so files the client writes in its home, such as the known hosts file,
    // start from nothing each time.
    std::unique_ptr<TestHome> m_home;
    // Records every prompt shown and answers with whatever answer() last set; tests count asked()
    // from zero because it is rebuilt in init().
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

void TestTransferClient::init() {
    m_home = std::make_unique<TestHome>();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestTransferClient::cleanup() {
    // Prompts are released before the home, the reverse of their creation order.
    m_prompts.reset();
    m_home.reset();
}

void TestTransferClient::serverAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    // Without a scheme FTP is assumed, and the default port comes from effectivePort(), here 21.
    QTest::newRow("bare host") << "ftp.example.com" << true << int(TransferProtocol::Ftp) << "ftp.example.com"
                               << 21;
    QTest::newRow("host and port") << "example.com:2121" << true << int(TransferProtocol::Ftp)
                                   << "example.com" << 2121;
    // The scheme is matched without regard to case, and a lone trailing slash is accepted; SFTP
    // defaults to 22.
    QTest::newRow("sftp scheme, trailing slash")
        << "SFTP://example.com/" << true << int(TransferProtocol::Sftp) << "example.com" << 22;
    QTest::newRow("ftps with port") << "ftps://10.0.0.1:990" << true << int(TransferProtocol::Ftps)
                                    << "10.0.0.1" << 990;
    // The brackets are stripped from the host; only the text after "]:" is read as the port.
    QTest::newRow("bracketed IPv6 with port")
        << "[::1]:2222" << true << int(TransferProtocol::Ftp) << "::1" << 2222;
    // Unbracketed, the colons of an IPv6 address are not taken as a port separator, so the default
    // 21 applies.
    QTest::newRow("bare IPv6") << "fe80::1" << true << int(TransferProtocol::Ftp) << "fe80::1" << 21;
    // 70000 is above the largest TCP port, 65535, so parsing fails rather than truncating it.
    QTest::newRow("port out of range") << "example.com:70000" << false << 0 << "" << 0;
    QTest::newRow("port not a number") << "example.com:ftp" << false << 0 << "" << 0;
    QTest::newRow("unknown scheme") << "http://example.com" << false << 0 << "" << 0;
    // Unlike the trailing slash above, a real path after the host is rejected: the address names
    // only a server.
    QTest::newRow("a path") << "ftp://example.com/htdocs" << false << 0 << "" << 0;
    // Whitespace alone counts as empty.
    QTest::newRow("empty") << "  " << false << 0 << "" << 0;
}

void TestTransferClient::serverAddress() {
    QFETCH(QString, address);
    QFETCH(bool, ok);
    const Result<TransferServer> server = TransferServer::parse(address);
    QCOMPARE(server.ok(), ok);
    if (!ok) {
        // Every rejected address must carry a message the user can read.
        QVERIFY(!server.error().isEmpty());
        return;
    }
    QFETCH(int, protocol);
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(int(server->protocol), protocol);
    QCOMPARE(server->host, host);
    // effectivePort() fills in the protocol's default when no port was given, as in
    // "ftp.example.com" giving 21.
    QCOMPARE(server->effectivePort(), port);
}

void TestTransferClient::remoteFilePath_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("expected");
    // Backslashes become slashes, and only the local file name is kept; its folder never reaches
    // the server.
    QTest::newRow("subfolder, Windows separators") << "\\htdocs\\rss"
                                                   << "/home/u/feeds/news.xml"
                                                   << "/htdocs/rss/news.xml";
    // An empty directory means the server root, so the result is "/news.xml".
    QTest::newRow("root as empty text") << ""
                                        << "/tmp/news.xml"
                                        << "/news.xml";
    QTest::newRow("root as slash") << "/"
                                   << "news.xml"
                                   << "/news.xml";
    // A Windows local path still yields just "news.xml", so the name is split at backslashes as
    // well, and the trailing slash is not doubled.
    QTest::newRow("trailing slash") << "/htdocs/"
                                    << "C:\\feeds\\news.xml"
                                    << "/htdocs/news.xml";
}

void TestTransferClient::remoteFilePath() {
    QFETCH(QString, directory);
    QFETCH(QString, local);
    QFETCH(QString, expected);
    QCOMPARE(TransferClient::remoteFilePath(directory, local), expected);
}

void TestTransferClient::ftpLogin_listsAndChangesDirectory() {
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    writeFile(server.filePath(QStringLiteral("htdocs/rss/old.xml")), "x");
    writeFile(server.filePath(QStringLiteral("readme.txt")), "hello");

    TransferClient client;
    EventLog log(client);
    // A new client is Idle until login() is called.
    QCOMPARE(client.state(), TransferClient::State::Idle);
    QVERIFY2(login(client, server).ok(), qPrintable(client.lastResult().error()));
    QCOMPARE(client.state(), TransferClient::State::Ready);
    QVERIFY(client.isConnected());
    // The connection event comes before any reply, so "connected" is the first line logged.
    QCOMPARE(log.lines.first(), QStringLiteral("connected"));
    QVERIFY(!log.matching(QStringLiteral("reply 220")).isEmpty());
    QVERIFY(!log.matching(QStringLiteral("reply 230")).isEmpty());
    // commandSent masks the password as "****", and it is sent exactly once.
    QVERIFY(log.lines.contains(QStringLiteral("command PASS ****")));
    QVERIFY(log.matching(QStringLiteral("command PASS ")).size() == 1);
    // After login the client is at the root and has already listed it.
    QCOMPARE(client.currentDirectory(), QStringLiteral("/"));
    QVERIFY(hasEntry(client, QStringLiteral("htdocs"), RemoteEntry::Kind::Directory));
    QVERIFY(hasEntry(client, QStringLiteral("readme.txt"), RemoteEntry::Kind::File));
    // The listing ends the login, so "listed /" is the last event.
    QCOMPARE(log.lines.last(), QStringLiteral("listed /"));

    // A second login while logged in does nothing.
    client.login(serverFor(server));
    // Logging in again while Ready starts nothing, so the state stays Ready.
    QCOMPARE(client.state(), TransferClient::State::Ready);

    // changeDirectory returns true when it starts work, after which the client is busy until the
    // listing completes.
    QVERIFY(client.changeDirectory(QStringLiteral("\\htdocs\\rss")));
    QVERIFY(client.isBusy());
    QVERIFY(client.waitWhileBusy().ok());
    QCOMPARE(client.currentDirectory(), QStringLiteral("/htdocs/rss"));
    QVERIFY(hasEntry(client, QStringLiteral("old.xml"), RemoteEntry::Kind::File));
    // The new folder is listed by full path with LIST, not entered with CWD.
    QVERIFY(log.lines.contains(QStringLiteral("command LIST /htdocs/rss")));
    // Only one "connected" in the log means the login's connection was reused.
    QCOMPARE(log.matching(QStringLiteral("connected")).size(), 1); // the connection was reused

    // A directory the server does not have: an error reply, and the connection stays usable.
    QVERIFY(client.changeDirectory(QStringLiteral("/missing")));
    // Listing a missing folder fails with a 550 reply. The state goes back to Ready, and
    // currentDirectory keeps the last folder that worked.
    const Status missing = client.waitWhileBusy();
    QVERIFY(!missing.ok());
    QVERIFY(!log.matching(QStringLiteral("error 550")).isEmpty());
    QCOMPARE(client.state(), TransferClient::State::Ready);
    QCOMPARE(client.currentDirectory(), QStringLiteral("/htdocs/rss"));
    QVERIFY(client.changeDirectory(QStringLiteral("/")));
    QVERIFY(client.waitWhileBusy().ok());
    QVERIFY(hasEntry(client, QStringLiteral("htdocs"), RemoteEntry::Kind::Directory));

    // logout() is synchronous: the state is Idle and "disconnected" is logged before it returns.
    client.logout();
    QCOMPARE(client.state(), TransferClient::State::Idle);
    QVERIFY(!client.isConnected());
    QCOMPARE(log.lines.last(), QStringLiteral("disconnected"));
    // With no connection, changeDirectory refuses and returns false.
    QVERIFY(!client.changeDirectory(QStringLiteral("/htdocs")));
}

void TestTransferClient::ftpStore_sendsWholePathAndExactBytes_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("arrived");

    // Stored under a temporary name, then renamed: a broken transfer never leaves a half file there.
    QTest::newRow("subfolder") << "\\htdocs\\rss" << false << "/htdocs/rss/.tw-part-news.xml"
                               << "htdocs/rss/news.xml";
    // An empty directory puts the part file at the root, "/.tw-part-news.xml".
    QTest::newRow("root") << "" << false << "/.tw-part-news.xml"
                          << "news.xml";
    QTest::newRow("ascii type") << "/htdocs" << true << "/htdocs/.tw-part-news.xml"
                                << "htdocs/news.xml";
}

// Checks the exact commands of an upload and that the bytes arrive unchanged in binary mode, or
// line by line in ASCII mode.
void TestTransferClient::ftpStore_sendsWholePathAndExactBytes() {
    QFETCH(QString, directory);
    QFETCH(bool, ascii);
    QFETCH(QString, command);
    QFETCH(QString, arrived);

    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QDir(server.root()).mkpath(QStringLiteral("htdocs/rss"));
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    TransferClient client;
    EventLog log(client);
    QVERIFY(login(client, server).ok());
    TransferClient::StoreOptions options;
    options.type = ascii ? TransferClient::TransferType::Ascii : TransferClient::TransferType::Binary;
    // store returns true once the upload has started; the outcome comes from waitWhileBusy().
    QVERIFY(client.store(TransferClient::remoteFilePath(directory, feed), feed, options));
    const Status stored = client.waitWhileBusy();
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(client.state(), TransferClient::State::Ready);

    // All commands in the order sent, so indexOf gives their order on the wire.
    const QStringList commands = log.matching(QStringLiteral("command "));
    const QString part = QStringLiteral("command STOR ") + command;
    // arrived is relative to the server root, so a leading slash is added to match the absolute
    // RNTO path.
    const QString rename = QStringLiteral("command RNTO /") + arrived;
    const QString size = QStringLiteral("command SIZE ") + command;
    QVERIFY2(commands.contains(part) && commands.contains(rename),
             qPrintable(commands.join(QLatin1Char('|'))));
    // The rename must follow the upload, so the final name only ever holds a complete file.
    QVERIFY(commands.indexOf(part) < commands.indexOf(rename));
    // The size is checked before the rename where it means something: not in ASCII.
    QCOMPARE(commands.contains(size), !ascii);
    if (!ascii) {
        QVERIFY(commands.indexOf(size) < commands.indexOf(rename));
    }
    // Data goes over passive mode.
    QVERIFY(commands.contains(QStringLiteral("command PASV")));
    // libcurl sends TYPE only when it changes; the listing of the login used ASCII.
    QCOMPARE(commands.contains(QStringLiteral("command TYPE I")), !ascii);
    // No CWD at all: every command carries the full path.
    QVERIFY(log.matching(QStringLiteral("command CWD")).isEmpty());
    QVERIFY(log.matching(QStringLiteral("error")).isEmpty());
    if (ascii) {
        // The server may write text with its own line ends; every line arrives.
        QCOMPARE(readFile(server.filePath(arrived)).replace("\r\n", "\n"),
                 QByteArray(kFeed).replace("\r\n", "\n"));
    } else {
        // Binary mode must deliver kFeed byte for byte, CR LF and the UTF-8 é included.
        QCOMPARE(readFile(server.filePath(arrived)), kFeed);
    }
}

void TestTransferClient::storeCreatesMissingFolders_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(Server::Protocol::Ftp);
    QTest::newRow("sftp") << int(Server::Protocol::Sftp);
}

// Uploads to a folder two levels deep that does not exist, first with createFolders and then
// without it.
void TestTransferClient::storeCreatesMissingFolders() {
    QFETCH(int, protocol);
    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QTemporaryDir local;
    const QString page = local.filePath(QStringLiteral("index.htm"));
    writeFile(page, "<html>\r\n</html>\r\n");

    TransferClient client;
    // Every question is answered yes, so no question the client raises, such as one about the SFTP
    // host key, can stop the run.
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    QVERIFY(login(client, server).ok());
    TransferClient::StoreOptions options;
    // With createFolders, both /blog and /blog/2024 must be made before the upload.
    options.createFolders = true;
    QVERIFY(client.store(QStringLiteral("/blog/2024/index.htm"), page, options));
    const Status stored = client.waitWhileBusy();
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(readFile(server.filePath(QStringLiteral("blog/2024/index.htm"))),
             QByteArray("<html>\r\n</html>\r\n"));

    // Without the option a missing folder is an error, and nothing claims success.
    QVERIFY(client.store(QStringLiteral("/other/index.htm"), page));
    QVERIFY(!client.waitWhileBusy().ok());
    // Nothing is left under the final name.
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("other/index.htm"))));
}

void TestTransferClient::loginFailure_endsWaitWithLoginError_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("ftp wrong password") << "ftp password";
    QTest::newRow("sftp wrong password") << "sftp password";
    QTest::newRow("refused port") << "refused";
    QTest::newRow("server that never greets") << "silent";
}

void TestTransferClient::loginFailure_endsWaitWithLoginError() {
    QFETCH(QString, kind);
    std::unique_ptr<Server> server;
    QTcpServer silent;
    TransferServer target;
    // Password cases use a real server with a wrong password; the others use a bare QTcpServer
    // that accepts connections but never sends a greeting.
    if (kind.endsWith(QLatin1String("password"))) {
        server = std::make_unique<Server>(kind.startsWith(QLatin1String("ftp")) ? Server::Protocol::Ftp
                                                                                : Server::Protocol::Sftp);
        QVERIFY2(server->started(), qPrintable(server->errorOutput()));
        target = serverFor(*server, QStringLiteral("wrong"));
    } else {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        target.host = QStringLiteral("127.0.0.1");
        target.port = silent.serverPort();
        target.user = QStringLiteral("u");
        if (kind == QLatin1String("refused")) {
            // Closing frees the port after it was chosen, so connecting to it is refused.
            silent.close(); // nothing listens there any more
        }
    }

    TransferClient client;
    client.connectTimeoutMs = 6000; // pyftpdlib answers a wrong password after 3 s
    // Matches the connect timeout, so a silent server is ended by one of the two limits well
    // inside the 20 s bound below.
    client.stallWindowMs = 6000;
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    EventLog log(client);
    QElapsedTimer timer;
    timer.start();
    client.login(target);
    const Status result = client.waitWhileBusy();
    QVERIFY(!result.ok());
    QVERIFY(timer.elapsed() < 20000);
    QCOMPARE(client.state(), TransferClient::State::Idle);
    QVERIFY(!client.isConnected());
    // Each failed login raises loginError exactly once, whichever way it failed.
    QCOMPARE(log.matching(QStringLiteral("loginerror ")).size(), 1);
    QVERIFY(!result.error().isEmpty());
    if (kind == QLatin1String("ftp password")) {
        QVERIFY(!log.matching(QStringLiteral("error 530")).isEmpty());
    }
    // Every connection that opened was closed; in the refused case both counts are zero.
    QCOMPARE(log.matching(QStringLiteral("disconnected")).size(),
             log.matching(QStringLiteral("connected")).size());
    // The local file exists, so only the failed login can make store refuse.
    QVERIFY(
        !client.store(QStringLiteral("/x.xml"), QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/CMakeLists.txt")));
}

void TestTransferClient::refusedUpload_isFailureNotSuccess() {
    // The server refuses writes, so the upload must fail with a 550 and not report success.
    Server server(Server::Protocol::Ftp, {QStringLiteral("--readonly")});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    TransferClient client;
    EventLog log(client);
    QVERIFY(login(client, server).ok());
    QVERIFY(client.store(QStringLiteral("/news.xml"), feed));
    const Status stored = client.waitWhileBusy();
    QVERIFY(!stored.ok());
    QVERIFY(!stored.error().isEmpty());
    QVERIFY(!log.matching(QStringLiteral("error 550")).isEmpty());
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
    // A refused upload does not end the session; the client is Ready for the next command.
    QCOMPARE(client.state(), TransferClient::State::Ready);

    // Nothing to send: nothing starts.
    QVERIFY(!client.store(QStringLiteral("/news.xml"), local.filePath(QStringLiteral("absent.xml"))));
    // An empty remote path is refused before anything starts.
    QVERIFY(!client.store(QString(), feed));
    QCOMPARE(client.state(), TransferClient::State::Ready);
}

void TestTransferClient::logoutDuringTransfer_cancelsIt() {
    // The server is throttled, so the 8 MiB upload lasts long enough for a logout to land in the
    // middle of it.
    Server server(Server::Protocol::Ftp, {QStringLiteral("--throttle"), QStringLiteral("65536")});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QTemporaryDir local;
    const QString big = local.filePath(QStringLiteral("big.bin"));
    writeFile(big, QByteArray(8 * 1024 * 1024, 'x'));

    TransferClient client;
    EventLog log(client);
    QVERIFY(login(client, server).ok());
    // The window closes as soon as the first bytes went out.
    connect(&client, &TransferClient::storeProgress, &client, [&client](qint64 sent, qint64) {
        // Progress fires many times, and the isBusy check skips updates that arrive once the
        // client is idle again.
        if (sent > 0 && client.isBusy()) {
            // A zero timer runs the logout from the event loop, not from inside the storeProgress
            // emission.
            QTimer::singleShot(0, &client, [&client] { client.logout(); });
        }
    });
    QVERIFY(client.store(QStringLiteral("/big.bin"), big));
    QElapsedTimer timer;
    timer.start();
    const Status result = client.waitWhileBusy();
    QVERIFY(!result.ok());
    QVERIFY(timer.elapsed() < 30000);
    QCOMPARE(client.state(), TransferClient::State::Idle);
    QCOMPARE(log.lines.last(), QStringLiteral("disconnected"));
    // Only the temporary name holds the part that arrived.
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("big.bin"))));
    // The part file exists with fewer bytes than were sent.
    QVERIFY(QFileInfo(server.filePath(QStringLiteral(".tw-part-big.bin"))).size() < 8 * 1024 * 1024);
}

void TestTransferClient::sftpUnknownHostKey_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestTransferClient::sftpUnknownHostKey() {
    QFETCH(bool, accept);
    Server server(Server::Protocol::Sftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QDir(server.root()).mkpath(QStringLiteral("htdocs"));
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);
    const QString knownHosts = KnownHosts::defaultFile();

    // The scripted answer decides whether the unknown key is trusted.
    m_prompts->answer(accept ? PromptAnswer::Yes : PromptAnswer::No);
    TransferClient client;
    EventLog log(client);
    const Status loggedIn = login(client, server);
    // Exactly one prompt, for the unknown host key.
    QCOMPARE(m_prompts->asked().size(), 1);
    // A host key line has the form "type base64"; field 1 is decoded, and its fingerprint must
    // appear in the prompt text.
    const QByteArray blob = QByteArray::fromBase64(server.hostKey().section(QLatin1Char(' '), 1).toLatin1());
    QVERIFY(m_prompts->asked().first().text.contains(KnownHosts::fingerprint(blob)));
    // The user gets a yes or no choice.
    QCOMPARE(m_prompts->asked().first().buttons, PromptButtons::YesNo);

    if (!accept) {
        QVERIFY(!loggedIn.ok());
        QCOMPARE(log.matching(QStringLiteral("loginerror ")).size(), 1);
        // A refused key is never written to the known hosts file.
        QVERIFY(!QFile::exists(knownHosts) || !readFile(knownHosts).contains(server.hostKey().toLatin1()));
        QCOMPARE(client.state(), TransferClient::State::Idle);
        return;
    }
    QVERIFY2(loggedIn.ok(), qPrintable(loggedIn.error()));
    // Once accepted, the file holds exactly one line with the host bracketed and the port, then
    // the key.
    QCOMPARE(readFile(knownHosts),
             QStringLiteral("[127.0.0.1]:%1 %2\n").arg(server.port()).arg(server.hostKey()).toLatin1());
    QVERIFY(hasEntry(client, QStringLiteral("htdocs"), RemoteEntry::Kind::Directory));
    QVERIFY(client.changeDirectory(QStringLiteral("/htdocs")));
    QVERIFY(client.waitWhileBusy().ok());
    // The path is built from currentDirectory(), here "/htdocs", giving "/htdocs/news.xml".
    QVERIFY(client.store(TransferClient::remoteFilePath(client.currentDirectory(), feed), feed));
    const Status stored = client.waitWhileBusy();
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(readFile(server.filePath(QStringLiteral("htdocs/news.xml"))), kFeed);
    client.logout();

    // The key is known now: the next login asks nothing.
    TransferClient again;
    QVERIFY(login(again, server).ok());
    QCOMPARE(m_prompts->asked().size(), 1);
}

void TestTransferClient::sftpChangedHostKey_isRefusedWithWarning() {
    Server server(Server::Protocol::Sftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // A different key is stored for this exact host and port, so the server's real key looks
    // changed.
    const QByteArray line =
        QStringLiteral("[127.0.0.1]:%1 %2\n").arg(server.port()).arg(server.otherKey()).toLatin1();
    writeFile(KnownHosts::defaultFile(), line);
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    TransferClient client;
    EventLog log(client);
    QVERIFY(!login(client, server).ok());
    QCOMPARE(client.state(), TransferClient::State::Idle);
    // Only a warning is shown, with no question whose answer could accept the new key.
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->asked().first().type, PromptType::Warning);
    QVERIFY(m_prompts->asked().first().text.contains(QLatin1String("changed")));
    QCOMPARE(log.matching(QStringLiteral("loginerror ")).size(), 1);
    QCOMPARE(readFile(KnownHosts::defaultFile()), line); // the known key stays as it was
    // The login failed, so nothing reached the server.
    QVERIFY(QDir(server.root()).isEmpty());
}

void TestTransferClient::ftpsSelfSignedCertificate_acceptedOncePerServer() {
    QTemporaryDir state; // one certificate for both servers
    Server server(Server::Protocol::Ftps, {}, state.path());
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    // Refused: no login, nothing remembered.
    m_prompts->answer(PromptAnswer::No);
    {
        TransferClient client;
        EventLog log(client);
        QVERIFY(!login(client, server).ok());
        QCOMPARE(log.matching(QStringLiteral("loginerror ")).size(), 1);
        // The certificate is checked before USER is sent, so a refused certificate never sees the
        // credentials.
        QVERIFY(log.matching(QStringLiteral("command USER")).isEmpty()); // no credentials went out
    }
    QCOMPARE(m_prompts->asked().size(), 1);
    // The prompt shows the certificate's SHA-256 fingerprint.
    QVERIFY(m_prompts->asked().first().text.contains(QLatin1String("SHA-256")));

    // Accepted: the upload goes over the protected data channel the server insists on.
    m_prompts->answer(PromptAnswer::Yes);
    TransferClient client;
    EventLog log(client);
    QVERIFY2(login(client, server).ok(), qPrintable(client.lastResult().error()));
    // Either AUTH form counts, as long as TLS is started on the control connection.
    QVERIFY(log.lines.contains(QStringLiteral("command AUTH SSL")) ||
            log.lines.contains(QStringLiteral("command AUTH TLS")));
    // PROT P protects the data channel as well.
    QVERIFY(log.lines.contains(QStringLiteral("command PROT P")));
    QVERIFY(client.store(QStringLiteral("/news.xml"), feed));
    const Status stored = client.waitWhileBusy();
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(readFile(server.filePath(QStringLiteral("news.xml"))), kFeed);
    client.logout();
    // Two prompts in all: the refused one and the accepted one.
    QCOMPARE(m_prompts->asked().size(), 2);

    // Once per server: the next login trusts it without asking; another port is another server.
    TransferClient again;
    QVERIFY(login(again, server).ok());
    // The accepted certificate is remembered, so this login asks nothing.
    QCOMPARE(m_prompts->asked().size(), 2);
    // Same certificate, different port: the client asks again, so trust is kept per host and port,
    // not per certificate.
    Server other(Server::Protocol::Ftps, {}, state.path());
    QVERIFY(other.started());
    TransferClient third;
    QVERIFY(!login(third, other).ok());
    QCOMPARE(m_prompts->asked().size(), 3);
}

void TestTransferClient::stalledListing_endsWithinStallWindow_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("serverOption");
    QTest::newRow("ftp listing 30 bytes every 2 s") << int(Server::Protocol::Ftp) << "--trickle";
    QTest::newRow("sftp listing never answered") << int(Server::Protocol::Sftp) << "--stalled-readdir";
}

void TestTransferClient::stalledListing_endsWithinStallWindow() {
    QFETCH(int, protocol);
    QFETCH(QString, serverOption);
    Server server(Server::Protocol(protocol), {serverOption});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // A listing long enough to trickle for minutes.
    for (int i = 0; i < 200; ++i) {
        // Names run from page-000 to page-199, zero-padded to three digits.
        writeFile(server.filePath(QStringLiteral("page-%1.htm").arg(i, 3, 10, QLatin1Char('0'))), "x");
    }

    TransferClient client;
    // 3000 ms appears in the error as "3 seconds".
    client.stallWindowMs = 3000;
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    // Ends a client that ignores the rule, so the test fails instead of hanging.
    QTimer::singleShot(60000, &client, [&client] { client.logout(); });
    QElapsedTimer timer;
    timer.start();
    const Status result = login(client, server);
    QVERIFY(!result.ok());
    QVERIFY2(result.error().contains(QLatin1String("fewer than 1024 bytes in 3 seconds")),
             qPrintable(result.error()));
    // 45 s is below the 60 s watchdog, so a login that only the watchdog ended still fails here.
    QVERIFY(timer.elapsed() < 45000);
    QCOMPARE(client.state(), TransferClient::State::Idle);
}

void TestTransferClient::storeTheServerDidNotMake_isFailure_data() {
    QTest::addColumn<QString>("lie");
    QTest::addColumn<QString>("reason");
    // The server answers 226 to the upload but keeps no file; the client must notice and fail.
    QTest::newRow("226 but nothing stored") << "missing"
                                            << "does not have it";
    // The server keeps fewer bytes than were sent; the size check must catch it.
    QTest::newRow("226 but bytes missing") << "short"
                                           << "not stored whole";
}

void TestTransferClient::storeTheServerDidNotMake_isFailure() {
    QFETCH(QString, lie);
    QFETCH(QString, reason);
    Server server(Server::Protocol::Ftp, {QStringLiteral("--lying-store"), lie});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    QTemporaryDir local;
    const QString feed = local.filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    TransferClient client;
    QVERIFY(login(client, server).ok());
    QVERIFY(client.store(QStringLiteral("/news.xml"), feed));
    const Status stored = client.waitWhileBusy();
    QVERIFY(!stored.ok());
    // The error names both the reason and the remote path.
    QVERIFY2(stored.error().contains(reason) && stored.error().contains(QLatin1String("/news.xml")),
             qPrintable(stored.error()));
    // Nothing half-stored carries the file's name.
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
    // The client stays Ready after a failed check.
    QCOMPARE(client.state(), TransferClient::State::Ready);
}

void TestTransferClient::storeOverExistingFile_replacesIt_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(Server::Protocol::Ftp);
    // Over SFTP an existing file cannot be renamed over, yet the replacement must still succeed.
    QTest::newRow("sftp (no rename over a file)") << int(Server::Protocol::Sftp);
}

void TestTransferClient::storeOverExistingFile_replacesIt() {
    QFETCH(int, protocol);
    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    writeFile(server.filePath(QStringLiteral("blog/index.htm")), "old");
    QTemporaryDir local;
    const QString page = local.filePath(QStringLiteral("index.htm"));
    writeFile(page, "<html>\r\nnew\r\n</html>\r\n");

    TransferClient client;
    // No listing at login, so neither LIST nor a "listed" event occurs.
    client.listAtLogin = false;
    EventLog log(client);
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    QVERIFY(login(client, server).ok());
    QVERIFY(log.matching(QStringLiteral("listed")).isEmpty());
    QVERIFY(log.matching(QStringLiteral("command LIST")).isEmpty());
    QVERIFY(client.store(QStringLiteral("/blog/index.htm"), page));
    const Status stored = client.waitWhileBusy();
    QVERIFY2(stored.ok(), qPrintable(stored.error()));
    QCOMPARE(readFile(server.filePath(QStringLiteral("blog/index.htm"))),
             QByteArray("<html>\r\nnew\r\n</html>\r\n"));
    // No part file is left behind after the replacement.
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("blog/.tw-part-index.htm"))));

    // remove() deletes a file; a name with a line break is never sent.
    QVERIFY(client.remove(QStringLiteral("/blog/index.htm")));
    QVERIFY(client.waitWhileBusy().ok());
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("blog/index.htm"))));
    // A name containing CR LF or LF is refused before any command is sent, so it cannot inject a
    // second command.
    QVERIFY(!client.store(QStringLiteral("/blog/x\r\nDELE y"), page));
    QVERIFY(!client.remove(QStringLiteral("/blog/x\nDELE y")));
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestTransferClient)
#include "tst_transferclient.moc"
