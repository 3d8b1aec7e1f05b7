// Benchmark of the blog upload as a sync, beside `lftp mirror -R` (Debian package lftp) sending the same
// published folder to the same loopback servers. bench/run_upload.sh builds and runs it.
//
//   tidewell-bench-upload [N]   a blog of N entries (default 10,000) published with its feed, then for
//   FTP and SFTP, each against a loopback server of its own (tests/support/transferserver.py):
//     full      UploadSync into /tw (no record yet: every file)
//     lftp      `lftp mirror -R` of the same folder into /lftp
//     lftp noop the same mirror again, finding nothing to send
//     second    one entry edited, the blog published again, UploadSync into /tw again
//   and once: plan, the time from the record and the published folder to the plan (hashing every file,
//   before any connection). Targets: full <= 2x lftp, second <= 1.5x lftp noop and at most 1% of the
//   files sent, plan <= 1 s. Files go to $TMPDIR.

#include "blog/blogdatabase.h"
#include "blog/blogpublisher.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"
#include "platform/progress.h"
#include "platform/transferclient.h"
#include "transfer/uploadrecord.h"
#include "transfer/uploadsync.h"
#include "transferserver.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

using namespace tidewell;
using Server = test::TransferServer;

namespace {

QString text(const char *s) {
    return QString::fromUtf8(s);
}

bool fillDatabase(int count) {
    if (!blog::BlogDatabase::ensureExists()) {
        return false;
    }
    platform::DbConnection connection;
    connection.setFile(blog::BlogDatabase::path());
    if (!connection.connect()) {
        return false;
    }
    platform::DbTransaction transaction(connection);
    platform::DbCursor cursor(connection);
    cursor.setTableName(blog::kActiveTable);
    if (!transaction.begin() || !cursor.open()) {
        return false;
    }
    static const char *months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    for (int i = 0; i < count; ++i) {
        const QDate date = QDate(2017, 1, 1).addDays(i * 3287LL / 10000 % 3287);
        const QString n = QString::number(i);
        QString body;
        for (int k = 0; k < 4; ++k) {
            body += text("<p>The tide came in early on day ") + n +
                    text("; the boats &amp; their crews were brought up the slipway.</p>\r\n");
        }
        if (!cursor.append()) {
            return false;
        }
        (void)cursor.setFieldInteger(text("id"), i + 1);
        (void)cursor.setFieldInteger(text("archived"), 0);
        const std::pair<const char *, QString> fields[] = {
            {"date", date.toString(Qt::ISODate)},
            {"time", QStringLiteral("%1:00:00").arg(i % 24, 2, 10, QLatin1Char('0'))},
            {"author", text("Ana Costa")},
            {"title", text("Harbour log, day ") + n},
            {"category", text("Log")},
            {"blogtext", body},
            {"shortblogtext", body.left(120)},
            {"guid", QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('0'))},
            {"month", text(months[date.month() - 1])},
            {"Year", QString::number(date.year())},
            {"modifiedat", date.toString(Qt::ISODate)}};
        for (const auto &[name, value] : fields) {
            (void)cursor.setFieldText(QLatin1String(name), value);
        }
        if (!cursor.post()) {
            return false;
        }
    }
    return bool(transaction.commit());
}

// The one typo fixed: entry 17 gets a word more.
bool editOneEntry() {
    platform::DbConnection connection;
    connection.setFile(blog::BlogDatabase::path());
    return connection.connect() &&
           connection.executeScript(text("UPDATE blogtable SET blogtext = blogtext || '<p>Fixed.</p>' "
                                         "WHERE id = 17;"));
}

bool publish() {
    blog::PublishOptions options;
    options.feed = true;
    options.feedOptions = {text("Harbour Notes"), text("Tides"), text("https://example.com/blog/")};
    return blog::BlogPublisher::run(options, platform::Progress::silent()).ok();
}

class Quiet final : public transfer::SyncProgress {
public:
    void status(const QString &) override {}
};

struct SyncRun {
    double ms = 0;
    int sent = 0;
    QString error;
};

SyncRun sync(const Server &server, const QString &folder, const QString &knownHosts) {
    platform::TransferServer login = *platform::TransferServer::parse(server.address());
    login.user = Server::user();
    login.password = Server::password();
    platform::TransferClient client;
    client.knownHostsFile = knownHosts;
    client.onQuestion = [](platform::TransferClient::Question, const QString &) { return true; };
    Quiet quiet;
    QElapsedTimer timer;
    timer.start();
    const auto outcome = transfer::UploadSync::runFolder(client, login, folder, text("/tw"), {}, quiet);
    SyncRun run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    if (outcome) {
        run.sent = outcome->sent;
    } else {
        run.error = outcome.error();
    }
    return run;
}

double lftpMirror(const Server &server, const QString &folder, bool sftp) {
    const QString script = text("set net:max-retries 1; set ftp:passive-mode on; set ftp:ssl-allow no; "
                                "set sftp:auto-confirm yes; open -u ") +
                           Server::user() + QLatin1Char(',') + Server::password() + QLatin1Char(' ') +
                           server.address() + text("; mirror -R --no-perms ") + folder + text(" /lftp");
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(text("lftp"), {text("-c"), script});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "lftp (%s) failed: %s\n", sftp ? "sftp" : "ftp",
                     process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

int countFiles(const QString &folder) {
    const auto files = transfer::FolderUpload::filesBelow(folder);
    return files ? int(files->files.size()) : 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it is measured, also into a file
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    qputenv("TIDEWELL_HOME", dir.filePath(text("home")).toUtf8());
    if (!fillDatabase(count) || !publish()) {
        std::fprintf(stderr, "could not make and publish the blog\n");
        return 1;
    }
    const QString published = blog::BlogPublisher::publishedFolder();
    const int files = countFiles(published);
    // A copy that stays as first published: both protocols start from the same site.
    const QString first = dir.filePath(text("first"));
    QProcess::execute(text("cp"), {text("-a"), published, first});
    if (argc > 2 && QByteArray(argv[2]) == "plan") {
        // The plan alone, twice: without a record (every file new) and the folder's files read warm.
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer timer;
            timer.start();
            const auto local = transfer::UploadSync::folderFiles(published, nullptr);
            const double listed = double(timer.nsecsElapsed()) / 1e6;
            const transfer::UploadRecord record(dir.filePath(text("none.txt")));
            const transfer::SyncPlan plan = transfer::UploadSync::plan(*local, record);
            std::printf("plan of %d files: %.0f ms (%.0f ms listing)\n", int(plan.sendCount()),
                        double(timer.nsecsElapsed()) / 1e6, listed);
        }
        return 0;
    }
    const QString knownHosts = dir.filePath(text("known_hosts"));
    bool targetsMet = true;
    QString lastTarget; // the record the plan below reads
    std::printf("entries %d, files %d\n", count, files);
    std::printf("proto |  full ms | lftp ms | full/lftp | noop ms | second ms | second/noop | sent\n");
    for (const bool sftp : {false, true}) {
        QDir(published).removeRecursively();
        QProcess::execute(text("cp"), {text("-a"), first, published});
        QDir(dir.filePath(text("home/uploads"))).removeRecursively();
        const Server server(sftp ? Server::Protocol::Sftp : Server::Protocol::Ftp,
                            {text("--limit"), text("3600")});
        if (!server.started()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.errorOutput()));
            return 1;
        }
        platform::TransferServer login = *platform::TransferServer::parse(server.address());
        login.user = Server::user();
        lastTarget = transfer::UploadSync::targetName(login);
        const SyncRun full = sync(server, published, knownHosts);
        const double lftp = lftpMirror(server, published, sftp);
        const double noop = lftpMirror(server, published, sftp);
        if (!editOneEntry() || !publish()) {
            std::fprintf(stderr, "could not edit and publish again\n");
            return 1;
        }
        const SyncRun second = sync(server, published, knownHosts);
        if (!full.error.isEmpty() || !second.error.isEmpty() || lftp < 0 || noop < 0) {
            std::fprintf(stderr, "failed: %s %s\n", qPrintable(full.error), qPrintable(second.error));
            return 1;
        }
        std::printf("%5s | %8.0f | %7.0f | %9.2f | %7.0f | %9.0f | %11.2f | %d of %d (%.2f%%)\n",
                    sftp ? "sftp" : "ftp", full.ms, lftp, full.ms / lftp, noop, second.ms, second.ms / noop,
                    second.sent, files, 100.0 * second.sent / files);
        targetsMet =
            targetsMet && full.ms <= 2 * lftp && second.ms <= 1.5 * noop && second.sent * 100 <= files;
    }

    // The plan alone, as the window shows it on opening: record read, every file hashed, no connection.
    QElapsedTimer timer;
    timer.start();
    const auto local = transfer::UploadSync::folderFiles(published, nullptr);
    transfer::UploadRecord record(transfer::UploadRecord::fileFor(lastTarget, text("/tw")));
    if (!record.load()) {
        std::fprintf(stderr, "the upload record cannot be read\n");
    }
    const transfer::SyncPlan plan = transfer::UploadSync::plan(*local, record);
    const double planMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("plan of %d files: %.0f ms (%lld to send)\n", int(local->size()), planMs,
                qint64(plan.sendCount()));
    targetsMet = targetsMet && planMs <= 1000;
    std::printf("targets %s\n", targetsMet ? "met" : "NOT met");
    return targetsMet ? 0 : 2;
}
