/*
 * Implements upload and upload-blog. Both commands build TransferArguments from the parsed call
 * and check the sync options first, exiting with 2 when they are bad. They then resolve the server
 * and password through serverOf, which may read a password file and store it in the keyring or,
 * with --password-in-settings, in the settings file. upload logs in itself, optionally changes
 * directory and hands the file to FeedUpload. upload-blog chooses the local folder and remote
 * directory and passes the client and server to UploadSync::runFolder. In both, attach answers the
 * client's questions from the options, and PlanPrintingProgress prints the plan and each action to
 * out.
 */
#include "app/cli_transfer.h"

#include "platform/folders.h"
#include "platform/transferclient.h"
#include "platform/transferstatus.h"
#include "transfer/feedupload.h"
#include "transfer/folderupload.h"
#include "transfer/uploadlogin.h"
#include "transfer/uploadsync.h"

#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <variant>

namespace tidewell::app {

namespace {

using platform::TransferClient;

// The arguments of upload and upload-blog: one positional (FILE or FOLDER) and the login options.
struct TransferArguments {
    // Every value is read up front; options that were not given become empty strings or false.
    explicit TransferArguments(const CliCall &call)
        : positional(call.argument(0)), server(call.value("server")), user(call.value("user")),
          passwordFile(call.value("password-file")), directory(call.value("dir")),
          acceptNewHostKey(call.isSet("accept-new-host-key")),
          passwordInSettings(call.isSet("password-in-settings")), dryRun(call.isSet("dry-run")),
          deleteGone(call.isSet("delete")), maxDeletes(call.value("max-deletes")) {}

    // Empty when upload-blog's optional FOLDER is left out.
    QString positional;
    QString server;
    QString user;
    QString passwordFile;
    QString directory;
    bool acceptNewHostKey = false;
    bool passwordInSettings = false; // the settings file may hold the password when no keyring can
    // upload-blog only.
    bool dryRun = false;
    bool deleteGone = false;
    // Kept as text and parsed in syncOptions, so a bad number is reported there with exit status
    // 2.
    QString maxDeletes;
};

// The first line of the password file, without its line end.
std::optional<QString> readPassword(const QString &path, QTextStream &err) {
    QFile file(path);
    // A missing path and a directory both get the same message.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        err << "Cannot open file " << path << '\n';
        return std::nullopt;
    }
    // Only the first line is read, bounded by the 64 KiB limit passed here.
    QByteArray line = file.readLine(64 * 1024);
    // Trailing CR and LF are stripped in any mix, so "secret\r\n" gives "secret"; other whitespace
    // is kept. An empty file gives an empty password rather than an error.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

// The server to log in to, or the exit status when the arguments do not name one.
std::variant<platform::TransferServer, int> serverOf(const TransferArguments &arguments, QTextStream &err) {
    // A server text that does not parse is an argument error, hence exit status 2 rather than 1.
    auto server = platform::TransferServer::parse(arguments.server);
    if (!server) {
        err << "tidewell-cli: " << server.error() << '\n';
        return 2;
    }
    // The --user value replaces any user the parsed server text held.
    server->user = arguments.user;
    // The keyring's password (or an old one of the settings file, which moves into the keyring).
    const platform::Result<transfer::LoginPassword> known = transfer::UploadLogin::loadPassword(*server);
    // A password that cannot be loaded is a failure with exit status 1.
    if (!known) {
        err << "tidewell-cli: " << known.error() << '\n';
        return 1;
    }
    const QString settingsFile = QDir::toNativeSeparators(platform::Folders::settingsFile());
    // Without a password file, the stored password is used; a missing keyring stops the command
    // unless --password-in-settings is given.
    if (arguments.passwordFile.isEmpty()) {
        if (known->keyringMissing && !arguments.passwordInSettings) {
            err << "tidewell-cli: no keyring service is running to hold the password. Give --password-file "
                   "F, "
                   "or --password-in-settings to use the password kept in "
                << settingsFile << ".\n";
            return 1;
        }
        // When no password is stored, an empty one is used.
        server->password = known->password.value_or(QString());
        return *server;
    }
    // A password file takes precedence over any stored password.
    const auto password = readPassword(arguments.passwordFile, err);
    if (!password) {
        return 1;
    }
    server->password = *password;
    // Kept for the next run, which then needs no password file.
    const auto stored = transfer::UploadLogin::storePassword(*server, *password);
    if (!stored) {
        err << "tidewell-cli: " << stored.error() << '\n';
        return 1;
    }
    // With no keyring, the command stops before any connection unless --password-in-settings
    // allows keeping the password in the settings file instead.
    if (*stored == platform::PasswordStore::Keyring::Missing) {
        if (!arguments.passwordInSettings) {
            err << "tidewell-cli: no keyring service is running to keep the password safe; nothing was "
                   "stored or sent. Give --password-in-settings to keep it in "
                << settingsFile << " as before (any program you run can read it there).\n";
            return 1;
        }
        // The raw --server text is saved here, not the parsed server, together with the protocol
        // name.
        if (const platform::Status saved =
                platform::saveFtpDetails({arguments.server, arguments.user, *password,
                                          transfer::UploadLogin::protocolName(server->protocol)});
            !saved) {
            err << "tidewell-cli: " << saved.error() << '\n';
            return 1;
        }
    }
    return *server;
}

// Answers the client's questions from the options and prints its events, one line each.
void attach(TransferClient &client, const TransferArguments &arguments, QTextStream &out, QTextStream &err) {
    // Only an unknown host key is ever accepted, and only with --accept-new-host-key; every other
    // question is refused. err is flushed so the answer shows before the client carries on.
    client.onQuestion = [&arguments, &err](TransferClient::Question question, const QString &text) {
        const bool accept =
            question == TransferClient::Question::UnknownHostKey && arguments.acceptNewHostKey;
        err << text << '\n'
            << (accept ? "Accepted (--accept-new-host-key).\n"
                : question == TransferClient::Question::UnknownHostKey
                    ? "Refused: give --accept-new-host-key to accept a server's first key.\n"
                    : "Refused.\n");
        err.flush();
        return accept;
    };
    // Each event line is flushed at once so it shows while the transfer is still running.
    platform::showTransferEvents(client, &client, [&out](const QString &line) {
        out << line << '\n';
        out.flush();
    });
}

// Prints the plan of the sync before its actions, and each action as a line.
class PlanPrintingProgress final : public transfer::SyncProgress {
public:
    // Holds a reference to out, so the stream must outlive this object; both commands keep it
    // local to their own call.
    explicit PlanPrintingProgress(QTextStream &out) : m_out(out) {}
    void status(const QString &text) override {
        m_out << text << '\n';
        m_out.flush();
    }
    void planned(const transfer::SyncPlan &plan, const transfer::SyncOptions &options) override {
        // options.deleteGone is passed to plan.lines, so the lines printed follow the --delete
        // choice.
        for (const QString &line : plan.lines(options.deleteGone)) {
            m_out << line << '\n';
        }
        m_out.flush();
    }

private:
    QTextStream &m_out;
};

// The sync choices of --dry-run, --delete and --max-deletes; nullopt after saying what is wrong with them.
std::optional<transfer::SyncOptions> syncOptions(const TransferArguments &arguments, QTextStream &err) {
    transfer::SyncOptions options;
    options.dryRun = arguments.dryRun;
    options.deleteGone = arguments.deleteGone;
    // An empty value keeps the SyncOptions default. "10" gives 10, while "-1" or "ten" print the
    // error and return nullopt, which the callers turn into exit status 2.
    if (!arguments.maxDeletes.isEmpty()) {
        bool ok = false;
        options.maxDeletes = arguments.maxDeletes.toInt(&ok);
        if (!ok || options.maxDeletes < 0) {
            err << "tidewell-cli: --max-deletes takes a number of files (0 or more).\n";
            return std::nullopt;
        }
    }
    // No one to ask on the command line: more removals than allowed change nothing.
    options.confirmDeletes = [&err, cap = options.maxDeletes](int count) {
        err << "tidewell-cli: " << count << " files would be removed, more than --max-deletes " << cap
            << "; nothing was changed.\n";
        return false;
    };
    return options;
}

int upload(const TransferArguments &arguments, QTextStream &out, QTextStream &err) {
    // The sync options are checked before serverOf, so a bad --max-deletes exits before any
    // password is read or stored.
    const std::optional<transfer::SyncOptions> options = syncOptions(arguments, err);
    if (!options) {
        return 2;
    }
    const auto server = serverOf(arguments, err);
    if (const int *status = std::get_if<int>(&server)) {
        return *status;
    }
    // A missing or non-regular FILE exits with 1 before any connection is made.
    if (!QFileInfo(arguments.positional).isFile()) {
        err << "Cannot open file " << arguments.positional << '\n';
        return 1;
    }

    TransferClient client;
    client.listAtLogin = false; // nothing would show that listing
    attach(client, arguments, out, err);
    // Every path after the login attempt ends here: it logs out, prints the outcome text, and maps
    // success to 0 and anything else to 1.
    const auto finish = [&](const platform::Status &result) {
        client.logout();
        out << platform::transferOutcomeText(result.ok(), result.error()) << '\n';
        return result.ok() ? 0 : 1;
    };
    // Each client call is followed by waitWhileBusy, and its Status decides whether to go on.
    client.login(std::get<platform::TransferServer>(server));
    if (const platform::Status loggedIn = client.waitWhileBusy(); !loggedIn) {
        return finish(loggedIn);
    }
    // Without --dir, the file goes into the directory the server starts in.
    if (!arguments.directory.isEmpty()) {
        client.changeDirectory(arguments.directory);
        if (const platform::Status changed = client.waitWhileBusy(); !changed) {
            return finish(changed);
        }
    }
    PlanPrintingProgress progress(out);
    const platform::Result<transfer::SyncOutcome> outcome =
        transfer::FeedUpload::storeInCurrentDirectory(client, arguments.positional, *options, progress);
    // The sync result is turned into a Status, so finish reports it the same way as a failed
    // login.
    return finish(outcome ? platform::Status() : platform::Status::failure(outcome.error()));
}

int uploadBlog(const TransferArguments &arguments, QTextStream &out, QTextStream &err) {
    std::optional<transfer::SyncOptions> options = syncOptions(arguments, err);
    if (!options) {
        return 2;
    }
    const auto server = serverOf(arguments, err);
    if (const int *status = std::get_if<int>(&server)) {
        return *status;
    }
    // Without FOLDER, the published folder under the user folder is sent.
    const QString folder = arguments.positional.isEmpty()
                               ? QDir(platform::Folders::userFolder()).filePath(QStringLiteral("published"))
                               : arguments.positional;
    const auto &login = std::get<platform::TransferServer>(server);
    // The remote directory is --dir, or else the folder remembered for this server; when neither
    // exists, the command exits with 2 before connecting.
    const QString directory =
        arguments.directory.isEmpty() ? transfer::FolderUpload::rememberedFolder(login) : arguments.directory;
    if (directory.isEmpty()) {
        err << "tidewell-cli: no folder was used with this server before: give --dir.\n";
        return 2;
    }
    TransferClient client;
    // Unlike upload, listAtLogin keeps its default here.
    attach(client, arguments, out, err);
    PlanPrintingProgress progress(out);
    const platform::Result<transfer::SyncOutcome> outcome =
        transfer::UploadSync::runFolder(client, login, folder, directory, *options, progress);
    // The outcome text is printed for success and failure alike.
    out << transfer::UploadSync::outcomeText(outcome, directory) << '\n';
    return outcome ? 0 : 1;
}

// The login options both commands take.
QList<CliOption> loginOptions() {
    // The fourth field marks server and user as required, so argumentsProblem reports them when
    // they are absent or empty.
    return {{"server", "[ftp|ftps|sftp]://HOST[:PORT]", "the server; ftps is FTP over explicit TLS", true},
            {"user", "U", "the user name", true},
            {"password-file", "F", "a file whose first line is the password"},
            {"dir", "D", "the server's folder"},
            {"accept-new-host-key", "", "accept a server's first SSH host key"},
            {"password-in-settings", "",
             "without a keyring service, keep the password in settings.conf (any program can read it)"}};
}

// The sync choices both commands take; deleteDescription says what --delete removes.
QList<CliOption> syncChoices(const char *deleteDescription) {
    // Only the description of --delete differs between the two commands.
    return {{"dry-run", "", "show the plan only; nothing changes on the server"},
            {"delete", "", deleteDescription},
            {"max-deletes", "N", "the most files --delete removes (default: 256)"}};
}

} // namespace

// FILE is required, and the problem text replaces the generated usage message.
CliCommand uploadCommand() {
    return {.name = QStringLiteral("upload"),
            .arguments = {{"FILE", "the feed file"}},
            .options =
                loginOptions() + syncChoices("remove files uploaded before that FILE no longer references"),
            .summary =
                QStringLiteral("send FILE into the server's folder D (else the folder it starts in),\n"
                               "with the local files it references beside it (media, artwork, saved\n"
                               "articles and their pictures) to the same places; only what is new or\n"
                               "changed since the last upload there travels, FILE last;\n"
                               "ftps is FTP over explicit TLS. The password is the first line of F;\n"
                               "it is kept in the desktop keyring, so later runs need no F. Without a\n"
                               "keyring service the command stops unless --password-in-settings lets\n"
                               "settings.conf in the user folder hold it (any program can read it).\n"
                               "A server's first SSH host key is refused unless --accept-new-host-key\n"
                               "is given; accepted keys are kept in known_hosts in the user folder.\n"
                               "--dry-run: the plan only, nothing changes on the server. --delete:\n"
                               "remove files uploaded there before that FILE no longer references\n"
                               "(never a file this program did not upload); more than N removals\n"
                               "(default 256) exit 1 and change nothing."),
            .problem = QStringLiteral("'upload' takes FILE, --server and --user."),
            .run = [](CliCall &call) { return upload(TransferArguments(call), call.out, call.err); }};
}

// The third field makes FOLDER optional.
CliCommand uploadBlogCommand() {
    return {.name = QStringLiteral("upload-blog"),
            .arguments = {{"FOLDER", "the folder to send (default: published/ in the user folder)", true}},
            .options = loginOptions() + syncChoices("remove files uploaded before that FOLDER no longer has"),
            .summary = QStringLiteral("send the regular files below FOLDER (else published/ in the user\n"
                                      "folder) that are new or changed since the last upload there to the\n"
                                      "same place below the server's folder D, creating missing folders; D\n"
                                      "without a leading / is below the folder the server starts in (\".\":\n"
                                      "that folder). Without --dir, the folder last used with the server.\n"
                                      "A file missing on the server or of another size is sent again.\n"
                                      "Symbolic links are not followed: they are named and left out. Prints\n"
                                      "the plan, then each action; stops at the first file that is not\n"
                                      "stored. --dry-run: the plan only, nothing changes on the server.\n"
                                      "--delete: remove files uploaded before that FOLDER no longer has\n"
                                      "(never a file this program did not upload); more than N removals\n"
                                      "(default 256) exit 1 and change nothing."),
            .problem = QStringLiteral("'upload-blog' takes --server, --user and an optional FOLDER."),
            .run = [](CliCall &call) { return uploadBlog(TransferArguments(call), call.out, call.err); }};
}

} // namespace tidewell::app
