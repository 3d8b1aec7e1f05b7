/*
 * Tests the feed upload dialog Tfrm_upload. The dialog loads and saves its login, moving passwords
 * into a keyring session that the test starts itself. It connects, browses folders and uploads a
 * feed to a local test server over FTP, FTP over TLS and SFTP. The tests also cover failed logins,
 * refused uploads, closing the dialog mid-wait, and the plan of files to send and remove for a
 * feed with media. Controls are found by object name, StatusLog keeps every status-line text, and
 * ScriptedPrompts answers message boxes from answers queued before the action that raises them.
 * Each test gets a new TestHome and ScriptedPrompts.
 */
#include "keyboard.h"
#include "keyringsession.h"
#include "platform/knownhosts.h"
#include "platform/passwordstore.h"
#include "platform/settingsstore.h"
#include "platform/settingsvalues.h"
#include "platform/transferstatus.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testhome.h"
#include "transfer/rss_upload.h"
#include "transferserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell;
using platform::PromptAnswer;
using platform::PromptType;
using platform::TransferClient;
using test::ScriptedPrompts;
using test::TestHome;
using transfer::Tfrm_upload;
using Server = test::TransferServer;

namespace {

// A feed as the writer makes it: CR LF line ends, UTF-8, markup inside CDATA.
const QByteArray kFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
    "<title>Caf\xc3\xa9 news</title>\r\n<description><![CDATA[<p>One\r\n\r\n  two</p>]]>"
    "</description>\r\n</channel>\r\n</rss>\r\n";

// Finds a control by object name. qFatal aborts the whole program, so a renamed control is
// reported at once instead of being dereferenced as null.
template <typename T> T *child(QWidget &dialog, const char *name) {
    auto *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

// Types a login into the dialog's fields; protocol is the drop-down's entry (0 FTP, 1 TLS, 2 SFTP).
void typeLogin(Tfrm_upload &dialog, const QString &address, const QString &password, int protocol) {
    // Each field is cleared before typing so earlier text cannot stay, and it is filled by key
    // events so the dialog reacts as it does to a user.
    child<QComboBox>(dialog, "protocol")->setCurrentIndex(protocol);
    for (const auto &[name, text] :
         {std::pair{"sname", address}, std::pair{"uname", Server::user()}, std::pair{"pw", password}}) {
        auto *field = child<QLineEdit>(dialog, name);
        field->clear();
        QTest::keyClicks(field, text);
    }
}

// Loopback host with the test server's port, in the form the sname field takes.
QString hostAndPort(const Server &server) {
    return QStringLiteral("127.0.0.1:%1").arg(server.port());
}

// Every text the status line showed.
class StatusLog final : public QObject {
public:
    // Empty texts are skipped because clearing the status bar also emits messageChanged, with an
    // empty string.
    explicit StatusLog(Tfrm_upload &dialog) {
        connect(child<QStatusBar>(dialog, "sbar1"), &QStatusBar::messageChanged, this,
                [this](const QString &text) {
                    if (!text.isEmpty()) {
                        lines << text;
                    }
                });
    }
    QStringList lines;
};

} // namespace

class TestUploadDialog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loginSettings_freshInstallThenRemembered();
    void loginSettings_oldPasswordInFile_movesToKeyring();
    void loginSettings_unreadableValue_leavesItAndLaterFieldsEmpty();
    void upload_data();
    void upload();
    void failedLogin_data();
    void failedLogin();
    void refusedUpload_showsErrorNeverCompleted();
    void closingDuringWait_cancelsIt_data();
    void closingDuringWait_cancelsIt();
    void plan_shownBeforeUpload_removalsBeyondTheCapAsked_data();
    void plan_shownBeforeUpload_removalsBeyondTheCapAsked();

private:
    std::unique_ptr<test::KeyringSession> m_keyring; // kept until the program ends
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

// Fails the whole test case if the keyring session cannot start, and shows its error output.
void TestUploadDialog::initTestCase() {
    // Passwords go to a keyring of the test's own, never to the desktop's of whoever runs it.
    m_keyring = std::make_unique<test::KeyringSession>();
    QVERIFY2(m_keyring->started(), qPrintable(m_keyring->errorOutput()));
}

// Each test and data row gets a new home and a new set of scripted answers.
void TestUploadDialog::init() {
    m_home = std::make_unique<TestHome>();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

// Released in reverse order of creation.
void TestUploadDialog::cleanup() {
    m_prompts.reset();
    m_home.reset();
}

void TestUploadDialog::loginSettings_freshInstallThenRemembered() {
    // Listening and then closing yields a local port that nothing listens on, so the connect fails
    // quickly.
    QTcpServer closed; // a port where nothing listens: the login fails, the settings are written anyway
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    {
        Tfrm_upload dialog;
        // Defaults on a fresh install: empty fields, FTP, the disconnected button checked, and the
        // password masked.
        QVERIFY(child<QLineEdit>(dialog, "sname")->text().isEmpty());
        QVERIFY(child<QLineEdit>(dialog, "uname")->text().isEmpty());
        QVERIFY(child<QLineEdit>(dialog, "pw")->text().isEmpty());
        QCOMPARE(child<QComboBox>(dialog, "protocol")->currentText(), QStringLiteral("FTP"));
        QVERIFY(child<QToolButton>(dialog, "SpeedButton2")->isChecked());
        QVERIFY(!child<QToolButton>(dialog, "SpeedButton1")->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "pw")->echoMode(), QLineEdit::Password);
        // Drop-down index 1 is FTP over TLS.
        typeLogin(dialog, address, QStringLiteral("p4ss word!"), 1);
        // Queued for the error box that the failed login raises.
        m_prompts->answer(PromptAnswer::Ok); // the login error box
        QTest::mouseClick(child<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!dialog.ftp1.isBusy());
    }
    // A new dialog shows the saved login even though the connect failed. The protocol is stored as
    // "ftps".
    Tfrm_upload reopened;
    QCOMPARE(child<QLineEdit>(reopened, "sname")->text(), address);
    QCOMPARE(child<QLineEdit>(reopened, "uname")->text(), Server::user());
    QCOMPARE(child<QLineEdit>(reopened, "pw")->text(), QStringLiteral("p4ss word!"));
    QCOMPARE(child<QComboBox>(reopened, "protocol")->currentText(), QStringLiteral("FTP over TLS"));
    QCOMPARE(platform::settings::ftpProtocol.value(), QStringLiteral("ftps"));
    // The password went to the keyring, under the login's address, not into the settings file.
    const auto stored = platform::PasswordStore::read(QStringLiteral("ftps://tester@") + address);
    QVERIFY2(stored, qPrintable(stored.error()));
    QCOMPARE(stored->password, std::optional(QStringLiteral("p4ss word!")));
    // The settings file itself must not contain any part of the password.
    QFile settings(platform::SettingsStore().filePath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("p4ss"));
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadDialog::loginSettings_oldPasswordInFile_movesToKeyring() {
    // An older version kept the password in the settings file.
    namespace settings = platform::settings;
    QVERIFY(settings::ftpServer.write(QStringLiteral("sftp://files.example.org:2222")));
    QVERIFY(settings::ftpUser.write(QStringLiteral("jo")));
    QVERIFY(settings::ftpPassword.write(QStringLiteral("old s\u00e9cret")));
    QVERIFY(settings::ftpProtocol.write(QStringLiteral("sftp")));
    const QString file = platform::SettingsStore().filePath();
    const auto fileBytes = [&file] {
        QFile settingsFile(file);
        return settingsFile.open(QIODevice::ReadOnly) ? settingsFile.readAll() : QByteArray("<missing>");
    };
    // Confirms the password really is in the file before the dialog is opened.
    QVERIFY(fileBytes().contains("old s"));

    // Opened twice: the first opening moves the password into the keyring. The second shows it
    // still comes back once the file no longer holds it.
    for (int opened = 0; opened < 2; ++opened) {
        Tfrm_upload dialog;
        QCOMPARE(child<QLineEdit>(dialog, "pw")->text(), QStringLiteral("old s\u00e9cret"));
        QCOMPARE(child<QLineEdit>(dialog, "uname")->text(), QStringLiteral("jo"));
        QVERIFY2(!fileBytes().contains("old s"), fileBytes().constData());
        QVERIFY(fileBytes().contains("files.example.org"));
        // After the rewrite, the settings file is readable and writable by its owner only.
        const QFile::Permissions ownerGroupOther = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(file).permissions() & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The entry is named from the stored server address, which already has a scheme and port, plus
    // the user.
    const auto stored = platform::PasswordStore::read(QStringLiteral("sftp://jo@files.example.org:2222"));
    QVERIFY2(stored, qPrintable(stored.error()));
    QCOMPARE(stored->password, std::optional(QStringLiteral("old s\u00e9cret")));
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadDialog::loginSettings_unreadableValue_leavesItAndLaterFieldsEmpty() {
    const auto key = platform::SettingsStore().createKey(platform::settings::kFtpKey);
    QVERIFY(key);
    QVERIFY(key->writeString(QStringLiteral("sname"), QStringLiteral("ftp.example.com")));
    // uname holds a number where the dialog expects text.
    QVERIFY(key->writeInteger(QStringLiteral("uname"), 7)); // another program wrote a number
    QVERIFY(key->writeString(QStringLiteral("pw"), QStringLiteral("secret")));
    QVERIFY(key->writeString(QStringLiteral("protocol"), QStringLiteral("sftp")));

    // Queued before the dialog exists because the error box comes up while it is being
    // constructed.
    m_prompts->answer(PromptAnswer::Ok);
    Tfrm_upload dialog;
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->asked().first().type, PromptType::Error);
    // sname, read before the bad value, is filled. uname, pw and protocol are left empty or at
    // FTP, even though pw and protocol held readable values.
    QCOMPARE(child<QLineEdit>(dialog, "sname")->text(), QStringLiteral("ftp.example.com"));
    QVERIFY(child<QLineEdit>(dialog, "uname")->text().isEmpty());
    QVERIFY(child<QLineEdit>(dialog, "pw")->text().isEmpty());
    QCOMPARE(child<QComboBox>(dialog, "protocol")->currentText(), QStringLiteral("FTP"));
}

void TestUploadDialog::upload_data() {
    QTest::addColumn<int>("protocol");
    // How the directory is changed after connecting: typed into rpath, picked in the tree, or not
    // at all.
    QTest::addColumn<QString>("changeBy"); // "rpath", "tree" or "" (stay at the root)
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("storedAs");

    // Traced row: "\htdocs\rss" typed into rpath stores the feed as htdocs/rss/news.xml. The tree
    // row can only pick htdocs, so its feed lands one level higher.
    QTest::newRow("ftp, directory typed into rpath") << int(Server::Protocol::Ftp) << "rpath"
                                                     << "\\htdocs\\rss"
                                                     << "htdocs/rss/news.xml";
    QTest::newRow("ftp, directory picked in the tree") << int(Server::Protocol::Ftp) << "tree"
                                                       << "\\htdocs"
                                                       << "htdocs/news.xml";
    QTest::newRow("ftp, root") << int(Server::Protocol::Ftp) << ""
                               << ""
                               << "news.xml";
    // The SFTP row types forward slashes, which show up in rpath as backslashes.
    QTest::newRow("sftp, first host key accepted") << int(Server::Protocol::Sftp) << "rpath"
                                                   << "/htdocs/rss"
                                                   << "htdocs/rss/news.xml";
    QTest::newRow("ftp over tls, certificate accepted") << int(Server::Protocol::Ftps) << "rpath"
                                                        << "\\htdocs"
                                                        << "htdocs/news.xml";
}

void TestUploadDialog::upload() {
    QFETCH(int, protocol);
    QFETCH(QString, changeBy);
    QFETCH(QString, directory);
    QFETCH(QString, storedAs);

    Server server{Server::Protocol(protocol)};
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // A hidden folder and a plain file sit beside htdocs. The tree checks below show that neither
    // is listed.
    QDir(server.root()).mkpath(QStringLiteral("htdocs/rss"));
    QDir(server.root()).mkpath(QStringLiteral(".hidden"));
    writeFile(server.filePath(QStringLiteral("readme.txt")), "not a folder");
    const QString feed = m_home->filePath(QStringLiteral("feeds/news.xml"));
    writeFile(feed, kFeed);

    Tfrm_upload dialog;
    StatusLog status(dialog);
    QStringList commands;
    // Keeps every protocol command line the client sends, to check the rename below.
    connect(&dialog.ftp1, &TransferClient::commandSent, &dialog,
            [&commands](const QString &line) { commands << line; });
    dialog.setSelectedFeed(feed);
    // Maps the server's protocol to the drop-down index: 0 FTP, 1 FTP over TLS, 2 SFTP.
    typeLogin(dialog, hostAndPort(server), Server::password(),
              protocol == int(Server::Protocol::Ftp)    ? 0
              : protocol == int(Server::Protocol::Ftps) ? 1
                                                        : 2);
    // FTPS and SFTP each raise one question about an unknown certificate or host key, answered
    // Yes.
    if (protocol != int(Server::Protocol::Ftp)) {
        m_prompts->answer(PromptAnswer::Yes); // the unknown host key or certificate
    }

    // Enter released in the password field connects, and the wait ends logged in.
    QVERIFY(test::focusField(child<QLineEdit>(dialog, "pw")));
    test::pressEnter();
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Ready);
    QVERIFY(child<QToolButton>(dialog, "SpeedButton1")->isChecked());
    QVERIFY(!child<QToolButton>(dialog, "SpeedButton2")->isChecked());
    QVERIFY2(status.lines.contains(QStringLiteral("Connected to server")),
             qPrintable(status.lines.join(u'|')));
    // The 230 reply is an FTP reply, so SFTP does not show it.
    if (protocol != int(Server::Protocol::Sftp)) {
        QVERIFY(status.lines.contains(QStringLiteral(" Info : 230 Login successful.")));
    }

    // The tree holds the server's folders, without hidden ones or files; rpath shows where it is.
    QTreeWidget *tree = child<QTreeWidget>(dialog, "ftpdir");
    // One root item with htdocs as its only child. rpath holds a single entry, empty for the
    // server's root.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->childCount(), 1);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("htdocs"));
    QCOMPARE(child<QComboBox>(dialog, "rpath")->count(), 1);
    QCOMPARE(child<QComboBox>(dialog, "rpath")->currentText(), QString());

    // The directory is changed either by typing it and pressing Enter, or by clicking the centre
    // of the htdocs row.
    if (changeBy == QLatin1String("rpath")) {
        QVERIFY(test::focusField(child<QComboBox>(dialog, "rpath")));
        QTest::keyClicks(QApplication::focusWidget(), directory);
        test::pressEnter();
    } else if (changeBy == QLatin1String("tree")) {
        const QRect place = tree->visualItemRect(root->child(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    }
    if (!changeBy.isEmpty()) {
        // Waits until the listing adds a second rpath entry. The current text then shows the
        // directory with backslashes, the tree selects its last segment (such as "rss"), and the
        // empty root entry stays first.
        QTRY_COMPARE(child<QComboBox>(dialog, "rpath")->count(), 2);
        QVERIFY(!dialog.ftp1.isBusy());
        QCOMPARE(child<QComboBox>(dialog, "rpath")->currentText(), QString(directory).replace(u'/', u'\\'));
        QCOMPARE(tree->currentItem()->text(0),
                 directory.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1));
        QCOMPARE(child<QComboBox>(dialog, "rpath")->itemText(0),
                 QString()); // the list keeps every directory shown
    }

    // The upload sends the exact bytes, ends with the completed message, and disconnects
    // afterwards.
    QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
    QCOMPARE(readFile(server.filePath(storedAs)), kFeed);
    QCOMPARE(status.lines.last(), QStringLiteral("Operation completed.."));
    QVERIFY(status.lines.contains(QStringLiteral("Disconnected from server..")));
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Idle);
    QVERIFY(child<QToolButton>(dialog, "SpeedButton2")->isChecked());
    // Over FTP and FTPS the feed goes under another name and is then renamed to its final path.
    if (protocol != int(Server::Protocol::Sftp)) {
        // Sent under a temporary name, then renamed to the feed's own.
        QVERIFY2(commands.contains(QStringLiteral("RNTO /") + storedAs), qPrintable(commands.join(u'|')));
    }

    // A second upload without Connect sends nothing and does not claim to have.
    QFile::remove(server.filePath(storedAs));
    QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
    QVERIFY(status.lines.last().startsWith(QLatin1String("Error : ")));
    QVERIFY(!QFile::exists(server.filePath(storedAs)));
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadDialog::failedLogin_data() {
    QTest::addColumn<QString>("kind");
    // 1 for the SFTP rows: the unknown-key question, or the changed-key warning.
    QTest::addColumn<int>("boxesBefore"); // boxes the client shows before the login error box
    QTest::newRow("ftp wrong password") << "password" << 0;
    QTest::newRow("refused port") << "refused" << 0;
    QTest::newRow("sftp unknown host key, No") << "unknown key" << 1;
    QTest::newRow("sftp changed host key") << "changed key" << 1;
}

void TestUploadDialog::failedLogin() {
    QFETCH(QString, kind);
    QFETCH(int, boxesBefore);

    std::unique_ptr<Server> server;
    QString address;
    QString password = Server::password();
    int protocol = 0;
    if (kind == QLatin1String("refused")) {
        // Destroyed at the end of this block, so nothing listens on the port any more when the
        // dialog connects.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        address = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    } else {
        // Rows whose kind ends in "key" use SFTP.
        const bool sftp = kind.endsWith(QLatin1String("key"));
        server = std::make_unique<Server>(sftp ? Server::Protocol::Sftp : Server::Protocol::Ftp);
        QVERIFY2(server->started(), qPrintable(server->errorOutput()));
        address = hostAndPort(*server);
        protocol = sftp ? 2 : 0;
        if (kind == QLatin1String("password")) {
            password = QStringLiteral("wrong");
        } else if (kind == QLatin1String("unknown key")) {
            m_prompts->answer(PromptAnswer::No);
        } else {
            // The known-hosts entry for this host and port holds a different key than the server
            // presents, so the client sees a changed key and warns.
            writeFile(
                platform::KnownHosts::defaultFile(),
                QStringLiteral("[127.0.0.1]:%1 %2\n").arg(server->port()).arg(server->otherKey()).toLatin1());
            m_prompts->answer(PromptAnswer::Ok); // the warning
        }
    }
    // Queued last, for the login error box that follows any earlier box.
    m_prompts->answer(PromptAnswer::Ok); // the login error box

    Tfrm_upload dialog;
    StatusLog status(dialog);
    typeLogin(dialog, address, password, protocol);
    // The wait has to end by itself within 30 s rather than hang.
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(child<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(timer.elapsed() < 30000); // the wait ended by itself

    // The final box is the login error box, with its fixed text and only an OK button.
    QCOMPARE(m_prompts->asked().size(), boxesBefore + 1);
    const ScriptedPrompts::Asked box = m_prompts->asked().last();
    QCOMPARE(box.type, PromptType::Error);
    QCOMPARE(box.text, platform::loginErrorBoxText());
    QCOMPARE(box.buttons, platform::PromptButtons::Ok);
    QVERIFY2(std::any_of(status.lines.cbegin(), status.lines.cend(),
                         [](const QString &line) { return line.startsWith(QLatin1String("Error : ")); }),
             qPrintable(status.lines.join(u'|')));
    // After a failed login the client is Idle and the disconnected button is checked again.
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Idle);
    QVERIFY(child<QToolButton>(dialog, "SpeedButton2")->isChecked());
    QVERIFY(!child<QToolButton>(dialog, "SpeedButton1")->isChecked());
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadDialog::refusedUpload_showsErrorNeverCompleted() {
    // The read-only server accepts logins but refuses stores.
    Server server(Server::Protocol::Ftp, {QStringLiteral("--readonly")});
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    const QString feed = m_home->filePath(QStringLiteral("news.xml"));
    writeFile(feed, kFeed);

    Tfrm_upload dialog;
    StatusLog status(dialog);
    // No feed selected: a box, and nothing goes out.
    m_prompts->answer(PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
    QCOMPARE(m_prompts->lastText(), QStringLiteral("You have no feed to upload"));
    QVERIFY(status.lines.isEmpty());

    dialog.setSelectedFeed(feed);
    typeLogin(dialog, hostAndPort(server), Server::password(), 0);
    QTest::mouseClick(child<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Ready);
    // The refused store leaves an error line with the 550 reply, no completed message and no file.
    QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
    QVERIFY(!status.lines.contains(QStringLiteral("Operation completed..")));
    QVERIFY2(status.lines.last().startsWith(QLatin1String("Error : ")), qPrintable(status.lines.join(u'|')));
    QVERIFY(std::any_of(status.lines.cbegin(), status.lines.cend(),
                        [](const QString &line) { return line.startsWith(QLatin1String("Error : 550")); }));
    QVERIFY(!QFile::exists(server.filePath(QStringLiteral("news.xml"))));
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Idle);
    QCOMPARE(m_prompts->unexpected(), 0);
}

void TestUploadDialog::closingDuringWait_cancelsIt_data() {
    QTest::addColumn<bool>("duringUpload");
    QTest::newRow("login to a server that never greets") << false;
    QTest::newRow("upload in progress") << true;
}

void TestUploadDialog::closingDuringWait_cancelsIt() {
    QFETCH(bool, duringUpload);

    std::unique_ptr<Server> server;
    // Declared at function scope so it keeps listening, and keeps silent, for the whole test.
    QTcpServer silent; // accepts, then says nothing
    QString address;
    const QString big = m_home->filePath(QStringLiteral("big.xml"));
    // For the upload row the server is throttled and the feed is 8 MiB, so the upload is still
    // running when the dialog closes.
    if (duringUpload) {
        server = std::make_unique<Server>(Server::Protocol::Ftp,
                                          QStringList{QStringLiteral("--throttle"), QStringLiteral("65536")});
        QVERIFY2(server->started(), qPrintable(server->errorOutput()));
        address = hostAndPort(*server);
        writeFile(big, QByteArray(8 * 1024 * 1024, 'x'));
    } else {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        address = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    }

    Tfrm_upload dialog;
    StatusLog status(dialog);
    dialog.setSelectedFeed(big);
    typeLogin(dialog, address, Server::password(), 0);
    // The dialog is shown and exposed so that close hides a visible window, which the checks rely
    // on.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (duringUpload) {
        QTest::mouseClick(child<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(dialog.ftp1.state(), TransferClient::State::Ready);
        // Closes as soon as bytes flow, queued through the event loop. The visibility guard keeps
        // later progress signals from closing it again.
        connect(&dialog.ftp1, &TransferClient::storeProgress, &dialog, [&dialog](qint64 sent, qint64) {
            if (sent > 0 && dialog.isVisible()) {
                QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
            }
        });
    } else {
        // In the login row, the close comes 300 ms into the wait for a greeting that never
        // arrives.
        QTimer::singleShot(300, &dialog, [&dialog] { dialog.close(); });
    }
    QElapsedTimer timer;
    timer.start();
    // The click starts the wait, and the close made inside the wait has to end it.
    QTest::mouseClick(duringUpload ? static_cast<QWidget *>(child<QPushButton>(dialog, "SpeedButton3"))
                                   : static_cast<QWidget *>(child<QToolButton>(dialog, "SpeedButton1")),
                      Qt::LeftButton);
    // Closing cancels the wait well within 20 s. The client ends Idle and disconnected, no
    // completion is reported, and the remote feed is shorter than the local one.
    QVERIFY(timer.elapsed() < 20000);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Idle);
    QVERIFY(!dialog.ftp1.isConnected());
    QVERIFY(!status.lines.contains(QStringLiteral("Operation completed..")));
    if (duringUpload) {
        QVERIFY(QFileInfo(server->filePath(QStringLiteral("big.xml"))).size() < 8 * 1024 * 1024);
    }
}

void TestUploadDialog::plan_shownBeforeUpload_removalsBeyondTheCapAsked_data() {
    QTest::addColumn<bool>("deleteGone");
    // The row without deleteGone expects no question, since "gone" files are then only listed.
    QTest::addColumn<int>("answer"); // to the question beyond the cap; -1: none expected
    QTest::newRow("removals confirmed") << true << int(PromptAnswer::Yes);
    QTest::newRow("removals refused") << true << int(PromptAnswer::No);
    QTest::newRow("files gone kept") << false << -1;
}

void TestUploadDialog::plan_shownBeforeUpload_removalsBeyondTheCapAsked() {
    QFETCH(bool, deleteGone);
    QFETCH(int, answer);
    Server server(Server::Protocol::Ftp);
    QVERIFY2(server.started(), qPrintable(server.errorOutput()));
    // 258 media files plus the feed make 259. Removing all 258 goes past the cap and so asks
    // first.
    constexpr int kMedia = 258; // beyond the cap of 256 removals
    const QString folder = m_home->filePath(QStringLiteral("feeds"));
    QByteArray items;
    for (int i = 0; i < kMedia; ++i) {
        // Each file has its own size, 100 + i bytes, so e7.mp3 is 107 bytes. The feed links each
        // one by a relative enclosure URL.
        writeFile(folder + QStringLiteral("/media/e%1.mp3").arg(i), QByteArray(100 + i, 'm'));
        items += "<item><enclosure url=\"media/e" + QByteArray::number(i) +
                 ".mp3\" type=\"audio/mpeg\" length=\"1\"/></item>\r\n";
    }
    const QString feed = folder + QStringLiteral("/news.xml");
    const QByteArray withMedia = "<rss version=\"2.0\"><channel>\r\n" + items + "</channel></rss>\r\n";
    writeFile(feed, withMedia);
    const auto planText = [](Tfrm_upload &dialog) {
        return child<QPlainTextEdit>(dialog, "plan")->toPlainText();
    };
    const auto connectTo = [&](Tfrm_upload &dialog) {
        dialog.setSelectedFeed(feed);
        typeLogin(dialog, hostAndPort(server), Server::password(), 0);
        // The plan stays empty until the dialog has connected and read the remote directory.
        QVERIFY(planText(dialog).isEmpty()); // nothing known before the directory is
        QTest::mouseClick(child<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(dialog.ftp1.state(), TransferClient::State::Ready);
    };
    {
        Tfrm_upload dialog;
        connectTo(dialog);
        // Once connected, the plan lists all 259 files as new while the server root is still
        // empty.
        QVERIFY2(planText(dialog).startsWith(QStringLiteral("To send: %1 new and 0 changed").arg(kMedia + 1)),
                 qPrintable(planText(dialog)));
        QVERIFY(QDir(server.root()).isEmpty()); // shown, nothing done
        QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
        const QString result = child<QLabel>(dialog, "result")->text();
        // Nothing was typed into rpath, so the result names the root "/". Both bars end full.
        QVERIFY2(result.startsWith(QStringLiteral("%1 files stored (").arg(kMedia + 1)) &&
                     result.endsWith(QLatin1String(", 0 removed, 0 unchanged in /.")),
                 qPrintable(result));
        QCOMPARE(child<QProgressBar>(dialog, "totalbar")->value(), kMedia + 1);
        QCOMPARE(child<QProgressBar>(dialog, "totalbar")->maximum(), kMedia + 1);
        QCOMPARE(child<QProgressBar>(dialog, "bytebar")->value(),
                 child<QProgressBar>(dialog, "bytebar")->maximum());
        QCOMPARE(readFile(server.filePath(QStringLiteral("media/e7.mp3"))), QByteArray(107, 'm'));
    }

    // The episodes gone from the feed: the plan says so once connected, before anything changes.
    const QByteArray without = "<rss version=\"2.0\"><channel><title>Empty</title></channel></rss>\r\n";
    writeFile(feed, without);
    Tfrm_upload dialog;
    connectTo(dialog);
    QVERIFY2(planText(dialog).startsWith(QStringLiteral("To send: 0 new and 1 changed")),
             qPrintable(planText(dialog)));
    QVERIFY2(planText(dialog).contains(QLatin1String("  changed  news.xml")), qPrintable(planText(dialog)));
    QVERIFY2(planText(dialog).contains(QLatin1String("  gone     media/e7.mp3")),
             qPrintable(planText(dialog)));
    // Ticking deleteGone turns "gone" lines into "remove" lines; unticked, none appear.
    child<QCheckBox>(dialog, "deleteGone")->setChecked(deleteGone);
    QCOMPARE(planText(dialog).contains(QLatin1String("  remove   media/e7.mp3")), deleteGone);
    if (answer >= 0) {
        m_prompts->answer(PromptAnswer(answer));
    }
    QTest::mouseClick(child<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
    const QString result = child<QLabel>(dialog, "result")->text();
    // Files are removed only when the question was asked and answered Yes.
    const bool removed = answer == int(PromptAnswer::Yes);
    QCOMPARE(m_prompts->asked().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        // The question states the number of removals, 258.
        QVERIFY2(m_prompts->lastText().contains(QString::number(kMedia)), qPrintable(m_prompts->lastText()));
    }
    // No aborts the whole upload, so even the changed feed is not sent.
    if (answer == int(PromptAnswer::No)) {
        // Nothing changed: not even the feed went.
        QVERIFY2(result.startsWith(QLatin1String("Error : ")), qPrintable(result));
        QCOMPARE(readFile(server.filePath(QStringLiteral("news.xml"))), withMedia);
    } else {
        // Otherwise the new feed is stored, and the removed count is 258 after Yes or 0 when
        // deleteGone stays off.
        QVERIFY2(result.endsWith(QStringLiteral(", %1 removed, 0 unchanged in /.").arg(removed ? kMedia : 0)),
                 qPrintable(result));
        QCOMPARE(readFile(server.filePath(QStringLiteral("news.xml"))), without);
    }
    // The media files stay on the server unless the removals were confirmed.
    QCOMPARE(QFile::exists(server.filePath(QStringLiteral("media/e7.mp3"))), !removed);
    QCOMPARE(QDir(server.filePath(QStringLiteral("media"))).entryList(QDir::Files).size(),
             removed ? 0 : kMedia);
    QCOMPARE(dialog.ftp1.state(), TransferClient::State::Idle);
    QCOMPARE(m_prompts->unexpected(), 0);
}

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestUploadDialog)
#include "tst_uploaddialog.moc"
