/*
 * Tests the blog folder upload in three layers: resolving the remote folder, FolderUpload::run
 * against a local TransferServer over FTP, FTP over TLS and SFTP, and the Tfrm_uploadblog window
 * that drives it. Each test and each data row gets a new TestHome and ScriptedPrompts from init;
 * the keyring service is switched off once for the whole run. Runs report into RecordingProgress,
 * and treeOf turns a local or remote folder into a map so the two can be compared byte for byte.
 * The window tests first write the login through platform::settings, then find controls by object
 * name and click them.
 */
#include "keyringsession.h"
#include "platform/settingsstore.h"
#include "platform/settingsvalues.h"
#include "platform/transferclient.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testhome.h"
#include "transfer/folderupload.h"
#include "transfer/rss_uploadblog.h"
#include "transferserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell;
using platform::PromptAnswer;
using platform::TransferClient;
using test::ScriptedPrompts;
using test::TestHome;
using transfer::FolderUpload;
using transfer::FolderUploadProgress;
using transfer::Tfrm_uploadblog;
using Server = test::TransferServer;

namespace {

// Every file below folder: relative path -> bytes.
QMap<QString, QByteArray> treeOf(const QString &folder) {
    // Keys are paths relative to folder, so trees rooted in different places compare equal when
    // their files match. A missing folder gives an empty map.
    QMap<QString, QByteArray> tree;
    // QDir::Hidden makes dot files such as .htaccess count, so an upload that skipped them would
    // not match.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // An unreadable file maps to a marker rather than to empty bytes, so a read failure shows
        // up as a mismatch and never as an empty file.
        tree.insert(QDir(folder).relativeFilePath(file.fileName()),
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return tree;
}

// A published blog as the publisher leaves it: pages with CR LF, a style sheet, a picture, archive pages
// in a subfolder, a name with a blank, a hidden server file.
void writePublishedBlog(const QString &folder) {
    // The CR LF line ends, binary bytes and UTF-8 title let the byte-for-byte tree comparisons
    // catch any line-end or encoding change made during transfer.
    writeFile(folder + QStringLiteral("/index.htm"),
              "<html>\r\n<head><link href=\"style.css\" rel=\"stylesheet\"></head>\r\n<body>\r\n"
              "<!-- start of blogging data -->\r\n</body>\r\n</html>\r\n");
    writeFile(folder + QStringLiteral("/style.css"), "body { color: #333; }\r\n");
    // The length is passed explicitly so QByteArray keeps the bytes after the first zero byte
    // instead of stopping there.
    writeFile(folder + QStringLiteral("/images/logo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile(folder + QStringLiteral("/archive/2024/months.htm"), "<p>May 2024</p>\r\n");
    // A file name with a blank and non-ASCII content, both of which have to reach the server
    // unchanged.
    writeFile(folder + QStringLiteral("/TW0123 entry.htm"), "<title>Caf\xc3\xa9</title>\r\n");
    // A hidden file: treeOf includes it, so the upload has to send dot files as well.
    writeFile(folder + QStringLiteral("/.htaccess"), "Options -Indexes\n");
}

// Finds a control by object name. qFatal aborts the whole test program, so a renamed control is
// reported at once instead of being dereferenced as null.
template <typename T> T *child(QWidget &window, const char *name) {
    auto *found = window.findChild<T *>(QLatin1String(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

// The parse result is dereferenced without a check, so server.address() has to parse. User and
// password come from the test server's fixed credentials.
platform::TransferServer loginOf(const Server &server) {
    platform::TransferServer login = *platform::TransferServer::parse(server.address());
    login.user = Server::user();
    login.password = Server::password();
    return login;
}

// Records what a run reports.
class RecordingProgress final : public FolderUploadProgress {
public:
    // Status texts accumulate across runs unless a test clears them.
    void status(const QString &text) override { statuses << text; }
    // maximum and position start at -1, so a run that never reports them fails the comparisons
    // with the file count.
    void setMaximum(int value) override { maximum = value; }
    void setPosition(int value) override { position = value; }
    void fileStarted(const QString &relativePath, qint64) override { started << relativePath; }
    // Only whether sent ever exceeded total is kept. storesEveryFile checks that the per-file
    // progress never went past its total.
    void fileProgress(qint64 sent, qint64 total) override {
        if (sent > total) {
            overshoot = true;
        }
    }
    QStringList statuses;
    QStringList started;
    int maximum = -1;
    int position = -1;
    bool overshoot = false;
};

} // namespace

// QTest runs the private slots in declaration order. Each name_data slot supplies the rows for the
// slot of the same name, and init and cleanup wrap every row.
class TestUploadBlog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void remoteFolder_data();
    void remoteFolder();
    void nothingToUpload_failsBeforeConnecting_data();
    void nothingToUpload_failsBeforeConnecting();
    void storesEveryFile_data();
    void storesEveryFile();
    void failureHalfWay_isReportedNeverSuccess();
    void symlinks_areNotFollowedButNamed_data();
    void symlinks_areNotFollowedButNamed();
    void leftoversOfAKilledRun_areCleared();
    void remoteFolder_rememberedPerServerAndNeverEmpty();
    void window_data();
    void window();
    void window_showsThePlanAndAsksBeyondTheCap_data();
    void window_showsThePlanAndAsksBeyondTheCap();
    void window_withoutKeyring_asksOnceWhetherTheFileKeepsThePassword_data();
    void window_withoutKeyring_asksOnceWhetherTheFileKeepsThePassword();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

// Runs once, before any test. The test that asks whether the settings file should keep the
// password depends on there being no keyring.
void TestUploadBlog::initTestCase() {
    // As on a machine without a desktop: the password stays where the user chooses.
    test::KeyringSession::withoutService();
}

// Each test function and each data row starts with a new home and a new set of scripted answers.
void TestUploadBlog::init() {
    m_home = std::make_unique<TestHome>();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

// Released in reverse order of creation: the prompts first, then the home.
void TestUploadBlog::cleanup() {
    m_prompts.reset();
    m_home.reset();
}

// Traced rows: "public_html/blog" is relative, so it is joined to the start "/home/tester";
// backslashes become slashes; "  " trims to empty and gives the start; the trailing slash of
// "/var/www/blog/" is dropped; "./blog" resolves against the start; "/" stays the root.
void TestUploadBlog::remoteFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute") << "/var/www/blog/"
                              << "/home/tester"
                              << "/var/www/blog";
    QTest::newRow("relative, below the start") << "public_html/blog"
                                               << "/home/tester"
                                               << "/home/tester/public_html/blog";
    QTest::newRow("backslashes") << "\\htdocs\\blog"
                                 << "/"
                                 << "/htdocs/blog";
    QTest::newRow("empty is the start") << "  "
                                        << "/home/tester"
                                        << "/home/tester";
    QTest::newRow("root") << "/"
                          << "/home/tester"
                          << "/";
    QTest::newRow("dot is the start") << "./blog"
                                      << "/home/tester"
                                      << "/home/tester/blog";
}

void TestUploadBlog::remoteFolder() {
    QFETCH(QString, folder);
    QFETCH(QString, start);
    QFETCH(QString, expected);
    // remoteFolder is static and needs no connection or server.
    QCOMPARE(FolderUpload::remoteFolder(folder, start), expected);
}

// In both rows the folder holds no files: it is either missing or contains only an empty
// subfolder.
void TestUploadBlog::nothingToUpload_failsBeforeConnecting_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing folder") << false;
    QTest::newRow("folder with only empty folders") << true;
}

void TestUploadBlog::nothingToUpload_failsBeforeConnecting() {
    QFETCH(bool, exists);
    const QString folder = m_home->filePath(QStringLiteral("published"));
    if (exists) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
    }
    TransferClient client;
    bool connected = false;
    connect(&client, &TransferClient::connected, this, [&connected] { connected = true; });
    RecordingProgress progress;
    // Port 1 on loopback refuses connections. The check on the connected signal proves that run
    // detects the empty folder before it opens any connection.
    platform::TransferServer nowhere;
    nowhere.host = QStringLiteral("127.0.0.1");
    nowhere.port = 1;
    const auto result = FolderUpload::run(client, nowhere, folder, QStringLiteral("/blog"), progress);
    QVERIFY(!result);
    // The error names the local folder that had nothing in it.
    QVERIFY(result.error().contains(folder));
    QVERIFY(!connected);
    // For a failed result, outcomeText begins with "Error : ".
    QVERIFY(FolderUpload::outcomeText(result, QStringLiteral("/blog")).startsWith(QLatin1String("Error : ")));
}

// The protocol is carried as an int. One row per protocol the test server speaks.
void TestUploadBlog::storesEveryFile_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(Server::Protocol::Ftp);
    QTest::newRow("ftp over tls") << int(Server::Protocol::Ftps);
    QTest::newRow("sftp") << int(Server::Protocol::Sftp);
}

void TestUploadBlog::storesEveryFile() {
    QFETCH(int, protocol);
    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // The server already holds an older index.htm that is longer than the new one. The later tree
    // comparison therefore shows the new file replaced it whole, with no tail of the old bytes
    // left.
    QDir(server.root()).mkpath(QStringLiteral("site"));
    writeFile(server.filePath(QStringLiteral("site/blog/index.htm")),
              "an older index, much longer than the new");
    const QString published = m_home->filePath(QStringLiteral("published"));
    writePublishedBlog(published);

    TransferClient client;
    // Accepts every question the client asks, such as an unknown host key or certificate, so the
    // FTPS and SFTP rows proceed without prompts.
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    RecordingProgress progress;
    const auto result =
        FolderUpload::run(client, loginOf(server), published, QStringLiteral("/site/blog"), progress);
    QVERIFY2(result, qPrintable(result.error()));
    const QMap<QString, QByteArray> local = treeOf(published);
    // The result counts the stored files: six for writePublishedBlog (index, style sheet, picture,
    // archive page, the name with a blank, .htaccess).
    QCOMPARE(*result, int(local.size()));
    QCOMPARE(treeOf(server.filePath(QStringLiteral("site/blog"))), local);
    QCOMPARE(progress.maximum, int(local.size()));
    QCOMPARE(progress.position, int(local.size()));
    // QMap keys come out sorted, so files have to start in sorted relative-path order.
    QCOMPARE(progress.started, QStringList(local.keys()));
    QVERIFY(!progress.overshoot);
    // The client is Idle again after the run, so run disconnects when it is done.
    QCOMPARE(client.state(), TransferClient::State::Idle);
    QCOMPARE(FolderUpload::outcomeText(result, QStringLiteral("/site/blog")),
             QStringLiteral("%1 files stored in /site/blog.").arg(local.size()));

    // Again with nothing changed: nothing travels, over one connection.
    int connections = 0;
    connect(&client, &TransferClient::connected, this, [&connections] { ++connections; });
    progress.started.clear();
    // Nothing changed locally, so the second run stores zero files and starts none, and it opens
    // exactly one connection to find that out. maximum and position keep their values from the
    // first run.
    const auto again =
        FolderUpload::run(client, loginOf(server), published, QStringLiteral("/site/blog"), progress);
    QVERIFY2(again, qPrintable(again.error()));
    QCOMPARE(*again, 0);
    QVERIFY(progress.started.isEmpty());
    QCOMPARE(connections, 1);
    QCOMPARE(treeOf(server.filePath(QStringLiteral("site/blog"))), local);
}

void TestUploadBlog::failureHalfWay_isReportedNeverSuccess() {
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // Where the second page should go, the server has a folder of that name.
    QDir(server.root()).mkpath(QStringLiteral("blog/b/page.htm"));
    const QString published = m_home->filePath(QStringLiteral("published"));
    writeFile(published + QStringLiteral("/a.htm"), "a\r\n");
    writeFile(published + QStringLiteral("/b/page.htm"), "b\r\n");
    writeFile(published + QStringLiteral("/c.htm"), "c\r\n");

    TransferClient client;
    RecordingProgress progress;
    // In sorted order the files are a.htm, b/page.htm, c.htm. "blog" is relative and lands under
    // the server's root here, as the filePath checks show.
    const auto result =
        FolderUpload::run(client, loginOf(server), published, QStringLiteral("blog"), progress);
    QVERIFY(!result);
    QVERIFY2(result.error().contains(QLatin1String("b/page.htm")), qPrintable(result.error()));
    // Error text begins with the count stored so far and the total ("1 of 3 "). It names the
    // failing file, position stays at 1, and c.htm is never started, so the run stops at the first
    // failure.
    QVERIFY2(result.error().startsWith(QLatin1String("1 of 3 ")), qPrintable(result.error()));
    QCOMPARE(progress.position, 1);
    QCOMPARE(progress.started, (QStringList{QStringLiteral("a.htm"), QStringLiteral("b/page.htm")}));
    QVERIFY(QFile::exists(server.filePath(QStringLiteral("blog/a.htm"))));
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("blog/c.htm"))));
    const QString outcome = FolderUpload::outcomeText(result, QStringLiteral("blog"));
    QVERIFY(outcome.startsWith(QLatin1String("Error : ")));
    // A failed run never produces the success wording, even though one file did go.
    QVERIFY(!outcome.contains(QLatin1String("stored in")));
    QCOMPARE(client.state(), TransferClient::State::Idle);
}

// One link points to a private file. The other points to a private folder and sits inside images/.
void TestUploadBlog::symlinks_areNotFollowedButNamed_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("toFolder");
    QTest::newRow("link to a private file") << "passwd" << false;
    QTest::newRow("link to a private folder") << "images/keys" << true;
}

void TestUploadBlog::symlinks_areNotFollowedButNamed() {
    QFETCH(QString, link);
    QFETCH(bool, toFolder);
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString published = m_home->filePath(QStringLiteral("published"));
    writePublishedBlog(published);
    // The expected tree is taken before the link exists, so it leaves the link out.
    const QMap<QString, QByteArray> regular = treeOf(published);
    const QString secrets = m_home->filePath(QStringLiteral("secrets"));
    writeFile(secrets + QStringLiteral("/id_key"), "PRIVATE KEY");
    QVERIFY(QFile::link(toFolder ? secrets : secrets + QStringLiteral("/id_key"),
                        published + QLatin1Char('/') + link));

    TransferClient client;
    RecordingProgress progress;
    const auto result =
        FolderUpload::run(client, loginOf(server), published, QStringLiteral("/blog"), progress);
    // The run still succeeds and stores only the regular files. Exactly one status line names the
    // link as not uploaded, and nothing behind the link reaches the server.
    QVERIFY2(result, qPrintable(result.error()));
    QCOMPARE(*result, int(regular.size()));
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))), regular);
    QVERIFY2(progress.statuses.filter(QLatin1String("Not uploaded: ") + link).size() == 1,
             qPrintable(progress.statuses.join(QLatin1Char('\n'))));
}

void TestUploadBlog::leftoversOfAKilledRun_areCleared() {
    Server server(Server::Protocol::Sftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // Files with the .tw-part- prefix, at two folder levels, look like temporary uploads from an
    // interrupted run.
    writeFile(server.filePath(QStringLiteral("blog/.tw-part-gone.htm")), "half");
    writeFile(server.filePath(QStringLiteral("blog/archive/.tw-part-may.htm")), "half");
    writeFile(server.filePath(QStringLiteral("blog/kept.htm")), "not ours to delete");
    const QString published = m_home->filePath(QStringLiteral("published"));
    writeFile(published + QStringLiteral("/index.htm"), "i");
    writeFile(published + QStringLiteral("/archive/june.htm"), "j");

    TransferClient client;
    client.onQuestion = [](TransferClient::Question, const QString &) { return true; };
    RecordingProgress progress;
    const auto result =
        FolderUpload::run(client, loginOf(server), published, QStringLiteral("/blog"), progress);
    QVERIFY2(result, qPrintable(result.error()));
    // Both leftovers are gone afterwards, while kept.htm stays. It is not in the local folder and
    // lacks the prefix, so a run removes only its own leftovers.
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))),
             (QMap<QString, QByteArray>{{QStringLiteral("index.htm"), "i"},
                                        {QStringLiteral("archive/june.htm"), "j"},
                                        {QStringLiteral("kept.htm"), "not ours to delete"}}));
}

void TestUploadBlog::remoteFolder_rememberedPerServerAndNeverEmpty() {
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString published = m_home->filePath(QStringLiteral("published"));
    writeFile(published + QStringLiteral("/index.htm"), "i");
    const platform::TransferServer login = loginOf(server);
    platform::TransferServer other = login;
    // other differs from login only in the port. The check below shows the remembered folder is
    // keyed per server including the port.
    other.port = server.port() + 1;

    TransferClient client;
    RecordingProgress progress;
    // Left empty, nothing goes to whatever folder the server starts in.
    const auto refused = FolderUpload::run(client, login, published, QStringLiteral(" "), progress);
    QVERIFY(!refused);
    QVERIFY(QDir(server.root()).isEmpty());
    QCOMPARE(FolderUpload::rememberedFolder(login), QString());

    QVERIFY(FolderUpload::run(client, login, published, QStringLiteral("/www"), progress));
    QCOMPARE(FolderUpload::rememberedFolder(login), QStringLiteral("/www"));
    QCOMPARE(FolderUpload::rememberedFolder(other), QString());
    // The window opens with it.
    namespace settings = platform::settings;
    // The window reads its server from the ftpServer setting and fills rfolder with the folder
    // remembered for that server.
    QVERIFY(settings::ftpServer.write(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    Tfrm_uploadblog window(nullptr, published);
    QCOMPARE(child<QLineEdit>(window, "rfolder")->text(), QStringLiteral("/www"));
}

// The second row cancels while a large file is being sent.
void TestUploadBlog::window_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("whole folder") << false;
    QTest::newRow("cancelled during a file") << true;
}

void TestUploadBlog::window() {
    QFETCH(bool, cancel);
    // For the cancel row the server is throttled and big.jpg is 8 MiB, so the transfer lasts long
    // enough to be cancelled during that file. The other row uses a 1000-byte file.
    Server server(Server::Protocol::Ftp,
                  cancel ? QStringList{QStringLiteral("--throttle"), QStringLiteral("65536")}
                         : QStringList());
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString published = m_home->filePath(QStringLiteral("published"));
    writePublishedBlog(published);
    writeFile(published + QStringLiteral("/images/big.jpg"),
              QByteArray(cancel ? 8 * 1024 * 1024 : 1000, 'j'));
    namespace settings = platform::settings;
    // The window takes its login from the same settings as the feed upload. The password is
    // written to the file here, since initTestCase disables the keyring.
    QVERIFY(settings::ftpServer.write(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    QVERIFY(settings::ftpUser.write(Server::user()));
    QVERIFY(settings::ftpPassword.write(Server::password()));
    QVERIFY(settings::ftpProtocol.write(QStringLiteral("ftp")));

    Tfrm_uploadblog window(nullptr, published);
    QCOMPARE(window.windowTitle(), QStringLiteral("Upload blog"));
    // The login comes filled from the feed upload's settings.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("sname"))->text(), settings::ftpServer.value());
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("pw"))->text(), Server::password());
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("protocol"))->currentText(), QStringLiteral("FTP"));
    // Button2 cancels and stays disabled until an upload runs.
    QVERIFY(!child<QPushButton>(window, "Button2")->isEnabled());
    window.show();
    QTest::keyClicks(child<QLineEdit>(window, "rfolder"), QStringLiteral("/www/blog"));

    int fileBarPeak = 0;
    // Records the highest value the per-file bar reached, to prove that bar moved during the
    // whole-folder row.
    connect(child<QProgressBar>(window, "filebar"), &QProgressBar::valueChanged, this,
            [&fileBarPeak](int value) { fileBarPeak = std::max(fileBarPeak, value); });
    if (cancel) {
        // Once more than nothing of a file over 1 MiB has gone and the window is uploading, the
        // cancel button has to be enabled. The click is queued with a zero timer so it runs from
        // the event loop rather than inside the progress signal.
        connect(&window.ftp1, &TransferClient::storeProgress, &window, [&window](qint64 sent, qint64 total) {
            if (sent > 0 && total > 1024 * 1024 && window.uploading()) {
                QVERIFY(child<QPushButton>(window, "Button2")->isEnabled());
                QTimer::singleShot(0, &window, [&window] {
                    QTest::mouseClick(child<QPushButton>(window, "Button2"), Qt::LeftButton);
                });
            }
        });
    }
    // The checks below assume this click returns only after the upload has finished or been
    // cancelled.
    QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);

    QVERIFY(!window.uploading());
    QCOMPARE(window.ftp1.state(), TransferClient::State::Idle);
    const QString result = child<QLabel>(window, "result")->text();
    const QMap<QString, QByteArray> local = treeOf(published);
    if (cancel) {
        // The cancelled result is an error naming the file in progress. Fewer files than the total
        // are counted, and the remote copy of big.jpg is shorter than the local one.
        QVERIFY2(result.startsWith(QLatin1String("Error : ")), qPrintable(result));
        QVERIFY2(result.contains(QLatin1String("images/big.jpg")), qPrintable(result));
        QVERIFY(child<QProgressBar>(window, "totalbar")->value() < local.size());
        QVERIFY(QFileInfo(server.filePath(QStringLiteral("www/blog/images/big.jpg"))).size() <
                8 * 1024 * 1024);
    } else {
        // Success text has the form "N files stored (...), 0 removed, 0 unchanged in /www/blog.",
        // with N the number of local files.
        QVERIFY2(result.startsWith(QStringLiteral("%1 files stored (").arg(local.size())) &&
                     result.endsWith(QLatin1String(", 0 removed, 0 unchanged in /www/blog.")),
                 qPrintable(result));
        QCOMPARE(treeOf(server.filePath(QStringLiteral("www/blog"))), local);
        QCOMPARE(child<QProgressBar>(window, "totalbar")->value(), int(local.size()));
        QCOMPARE(child<QProgressBar>(window, "totalbar")->maximum(), int(local.size()));
        QVERIFY(fileBarPeak > 0);
    }
    // Afterwards upload is enabled again and cancel disabled, and no prompt appeared that the test
    // had not scripted.
    QVERIFY(child<QPushButton>(window, "Button1")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "Button2")->isEnabled());
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadBlog::window_showsThePlanAndAsksBeyondTheCap_data() {
    // The answer to the removal question in the second part of the test.
    QTest::addColumn<int>("answer");
    QTest::newRow("removals confirmed") << int(PromptAnswer::Yes);
    QTest::newRow("removals refused") << int(PromptAnswer::No);
}

void TestUploadBlog::window_showsThePlanAndAsksBeyondTheCap() {
    QFETCH(int, answer);
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString published = m_home->filePath(QStringLiteral("published"));
    // 260 entries plus index.htm make 261 files. Removing all 260 entries later goes past the cap,
    // so the window has to ask.
    constexpr int kPages = 260; // beyond the cap of 256 removals
    for (int i = 0; i < kPages; ++i) {
        writeFile(published + QStringLiteral("/entry%1.htm").arg(i), QByteArray::number(i) + "\r\n");
    }
    writeFile(published + QStringLiteral("/index.htm"), "index\r\n");
    namespace settings = platform::settings;
    QVERIFY(settings::ftpServer.write(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    QVERIFY(settings::ftpUser.write(Server::user()));
    QVERIFY(settings::ftpPassword.write(Server::password()));
    QVERIFY(settings::ftpProtocol.write(QStringLiteral("ftp")));
    // With /blog remembered for this server, the window opens already pointing there and can show
    // its plan without typing.
    QVERIFY(FolderUpload::rememberFolder(loginOf(server), QStringLiteral("/blog")));
    const auto planText = [](Tfrm_uploadblog &window) {
        return child<QPlainTextEdit>(window, "plan")->toPlainText();
    };
    {
        Tfrm_uploadblog window(nullptr, published);
        // The first plan lists all 261 files as new, and the upload then stores them all.
        QVERIFY2(planText(window).startsWith(QStringLiteral("To send: %1 new and 0 changed").arg(kPages + 1)),
                 qPrintable(planText(window)));
        QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);
        QVERIFY2(child<QLabel>(window, "result")
                     ->text()
                     .startsWith(QStringLiteral("%1 files stored (").arg(kPages + 1)),
                 qPrintable(child<QLabel>(window, "result")->text()));
    }
    // The entries gone and the index changed: the plan says so before anything happens.
    for (int i = 0; i < kPages; ++i) {
        QVERIFY(QFile::remove(published + QStringLiteral("/entry%1.htm").arg(i)));
    }
    // Every entry is deleted and the index changed. The plan at opening reports 0 new and 1
    // changed, and lists the changed index and the gone entries, while the server still holds 261
    // files.
    writeFile(published + QStringLiteral("/index.htm"), "the new index\r\n");
    Tfrm_uploadblog window(nullptr, published);
    QVERIFY2(planText(window).startsWith(QStringLiteral("To send: 0 new and 1 changed")),
             qPrintable(planText(window)));
    QVERIFY2(planText(window).contains(QLatin1String("  changed  index.htm")), qPrintable(planText(window)));
    QVERIFY2(planText(window).contains(QLatin1String("  gone     entry7.htm")), qPrintable(planText(window)));
    QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))).size(), kPages + 1);
    // Ticking deleteGone turns each "gone" line into "remove", so the plan follows the check box.
    child<QCheckBox>(window, "deleteGone")->setChecked(true);
    QVERIFY2(planText(window).contains(QLatin1String("  remove   entry7.htm")), qPrintable(planText(window)));

    // One question is asked on upload, and its text carries the number of removals, 260.
    m_prompts->answer(PromptAnswer(answer));
    QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);
    QCOMPARE(m_prompts->asked().size(), 1);
    QVERIFY2(m_prompts->lastText().contains(QString::number(kPages)), qPrintable(m_prompts->lastText()));
    const QString result = child<QLabel>(window, "result")->text();
    // Yes: all 260 are removed, only the new index remains, and the byte bar ends full.
    if (PromptAnswer(answer) == PromptAnswer::Yes) {
        QVERIFY2(result.contains(QStringLiteral(", %1 removed, 0 unchanged in /blog.").arg(kPages)),
                 qPrintable(result));
        QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))),
                 (QMap<QString, QByteArray>{{QStringLiteral("index.htm"), "the new index\r\n"}}));
        QCOMPARE(child<QProgressBar>(window, "bytebar")->value(),
                 child<QProgressBar>(window, "bytebar")->maximum());
    } else {
        // Nothing changed: not even the index went.
        QVERIFY2(result.startsWith(QLatin1String("Error : ")), qPrintable(result));
        QCOMPARE(treeOf(server.filePath(QStringLiteral("blog"))).size(), kPages + 1);
        QCOMPARE(readFile(server.filePath(QStringLiteral("blog/index.htm"))), QByteArray("index\r\n"));
    }
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadBlog::window_withoutKeyring_asksOnceWhetherTheFileKeepsThePassword_data() {
    // Yes keeps the typed password in the settings file; No does not store it.
    QTest::addColumn<bool>("keep");
    QTest::newRow("Yes: kept in the file as before") << true;
    QTest::newRow("No: not stored") << false;
}

void TestUploadBlog::window_withoutKeyring_asksOnceWhetherTheFileKeepsThePassword() {
    QFETCH(bool, keep);
    const QString published = m_home->filePath(QStringLiteral("published"));
    writeFile(published + QStringLiteral("/index.htm"), "i");
    // Reads the settings file's raw bytes, or empty bytes if it cannot be opened.
    const auto settingsBytes = [] {
        QFile file(platform::SettingsStore().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        Tfrm_uploadblog window(nullptr, published);
        // Port 1 of the loopback refuses at once: the login is stored, nothing is sent.
        child<QLineEdit>(window, "sname")->setText(QStringLiteral("127.0.0.1:1"));
        child<QLineEdit>(window, "uname")->setText(Server::user());
        // Typed with key events, as a user would, rather than set with setText.
        QTest::keyClicks(child<QLineEdit>(window, "pw"), QStringLiteral("typed s3cret"));
        child<QLineEdit>(window, "rfolder")->setText(QStringLiteral("/blog"));
        // The answer is queued before the click because the question comes up during the upload.
        m_prompts->answer(keep ? PromptAnswer::Yes : PromptAnswer::No);
        QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);
        QCOMPARE(m_prompts->asked().size(), 1);
        QVERIFY2(m_prompts->lastText().startsWith(QLatin1String("No keyring service is running")),
                 qPrintable(m_prompts->lastText()));
        // The question offers Yes and No only.
        QCOMPARE(m_prompts->asked().first().buttons, platform::PromptButtons::YesNo);
        // Once per window: the second upload does not ask again.
        QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);
        QCOMPARE(m_prompts->asked().size(), 1);
    }
    // Once the window is gone, the password is in the file only if Yes was answered. The server
    // address is stored either way.
    QCOMPARE(settingsBytes().contains("typed s3cret"), keep);
    QVERIFY(settingsBytes().contains("127.0.0.1:1"));

    // A password the user kept in the file comes back, and is not asked about again.
    m_prompts->reset();
    Tfrm_uploadblog reopened(nullptr, published);
    // A reopened window shows the kept password, or an empty field. When kept, uploading again
    // asks nothing and leaves the password in the file.
    QCOMPARE(child<QLineEdit>(reopened, "pw")->text(), keep ? QStringLiteral("typed s3cret") : QString());
    if (keep) {
        QTest::mouseClick(child<QPushButton>(reopened, "Button1"), Qt::LeftButton);
        QVERIFY(m_prompts->asked().isEmpty());
        QVERIFY(settingsBytes().contains("typed s3cret"));
    }
    QCOMPARE(m_prompts->unexpected(), 0);
}

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestUploadBlog)
#include "tst_uploadblog.moc"
