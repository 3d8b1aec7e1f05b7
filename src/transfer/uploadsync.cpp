/*
 * Builds the list of local files for an upload, either a whole folder or a feed plus the files it
 * references, and compares it with the UploadRecord of the last upload by hashing each file. It
 * then checks that comparison against the server's folder listings and sends and removes files
 * over one TransferClient. run() is the centre: it loads the record, starts plan() on another
 * thread while it logs in and lists the remote folders, and only writes the record after
 * planning.get(). It then clears leftovers of killed runs, stores new and changed files, and
 * removes gone files last. Each step is noted in the record's journal, and commit() runs on
 * success and on every failure after planning.
 */
#include "transfer/uploadsync.h"

#include "platform/transferclient.h"
#include "platform/transferstatus.h"
#include "transfer/uploadrecord.h"

#include <future>
#include <openssl/evp.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

namespace tidewell::transfer {

using platform::Result;
using platform::Status;
using platform::TransferClient;

namespace {

// SHA-256 of a file's bytes in hex; empty when it cannot be read.
QByteArray hashOf(const QString &path) {
    QFile file(path);
    // Unbuffered reads go straight into the shared buffer, with no second copy inside QFile.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return {};
    }
    // Read in pieces into one buffer: a blog's pages are small, and mapping each would cost more
    // system calls than reading it.
    static thread_local QByteArray buffer(1 << 20, Qt::Uninitialized);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
    // The loop leaves read at 0 at the end of the file and at -1 after a read error; the return
    // line uses this to tell them apart.
    qint64 read = 0;
    // Each call fills up to 1 << 20 = 1048576 bytes. The buffer is thread_local because plan()
    // runs on a thread started by std::async and may hash at the same time as another thread.
    while ((read = file.read(buffer.data(), buffer.size())) > 0) {
        EVP_DigestUpdate(context, buffer.constData(), size_t(read));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    // After a read error the partial digest is dropped and the caller gets an empty hash.
    // Otherwise the 32-byte SHA-256 digest becomes 64 hex characters.
    return read < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

// "posts/a/b.html" gives "posts/a". A path without a slash gives "", which below() and the
// listings treat as the remote folder itself.
QString folderOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString &path) {
    // lastIndexOf gives -1 when there is no slash, so mid(0) returns the whole path: "index.html"
    // stays "index.html" and "img/x.png" gives "x.png".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// target (absolute) joined with a relative path.
QString below(const QString &target, const QString &relative) {
    if (relative.isEmpty()) {
        return target;
    }
    // This keeps the root from doubling its slash. Target "/" with "a/b" gives "/a/b", and target
    // "/site" gives "/site/a/b".
    return (target == QLatin1String("/") ? QString() : target) + QLatin1Char('/') + relative;
}

QString sizeText(qint64 bytes) {
    // The size is shown in 1024-based units with one decimal, for example 1536 bytes as "1.5 KB".
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

// For removedFiles these are the sizes the record holds, since those files have no local copy.
qint64 SyncPlan::bytesOf(const QList<SyncFile> &files) {
    qint64 bytes = 0;
    for (const SyncFile &file : files) {
        bytes += file.size;
    }
    return bytes;
}

qint64 SyncPlan::sendBytes() const {
    return bytesOf(newFiles) + bytesOf(changedFiles);
}

QStringList SyncPlan::lines(bool withDeletes) const {
    QStringList lines;
    // %6 is empty when removals will happen or when nothing is gone. Otherwise it says the gone
    // files stay on the server.
    lines << UploadSync::tr(
                 "To send: %1 new and %2 changed files (%3); to remove: %4 (%5)%6; unchanged: %7 (%8).")
                 .arg(newFiles.size())
                 .arg(changedFiles.size())
                 .arg(sizeText(sendBytes()))
                 .arg(removedFiles.size())
                 .arg(sizeText(bytesOf(removedFiles)))
                 .arg(withDeletes || removedFiles.isEmpty() ? QString()
                                                            : UploadSync::tr(", left on the server"))
                 .arg(unchangedFiles.size())
                 .arg(sizeText(bytesOf(unchangedFiles)));
    // Each action text takes the path as %1 and the formatted size as %2.
    const auto add = [&lines](const QString &action, const QList<SyncFile> &files) {
        for (const SyncFile &file : files) {
            lines << action.arg(file.path, sizeText(file.size));
        }
    };
    add(UploadSync::tr("  new      %1 (%2)"), newFiles);
    add(UploadSync::tr("  changed  %1 (%2)"), changedFiles);
    // Without deletes the gone files are still listed, marked as kept.
    add(withDeletes ? UploadSync::tr("  remove   %1 (%2)") : UploadSync::tr("  gone     %1 (%2), kept"),
        removedFiles);
    return lines;
}

QString UploadSync::targetName(const platform::TransferServer &server) {
    const QString scheme = server.protocol == platform::TransferProtocol::Sftp   ? QStringLiteral("sftp")
                           : server.protocol == platform::TransferProtocol::Ftps ? QStringLiteral("ftps")
                                                                                 : QStringLiteral("ftp");
    // Only the host and port are lowercased, so one server written with different letter case maps
    // to the same record. The user name keeps its case.
    return scheme + QStringLiteral("://") + server.user + QLatin1Char('@') + server.hostPort().toLower();
}

// skipped is written only when listing succeeds and the pointer is non-null. Sizes are read here,
// while hashes are left for plan().
Result<QList<SyncFile>> UploadSync::folderFiles(const QString &folder, QStringList *skipped) {
    const Result<FolderFiles> found = FolderUpload::filesBelow(folder);
    if (!found) {
        return found;
    }
    if (skipped) {
        *skipped = found->skipped;
    }
    const QDir root(folder);
    QList<SyncFile> files;
    files.reserve(found->files.size());
    for (const QString &relative : found->files) {
        SyncFile file;
        file.path = relative;
        file.localPath = root.filePath(relative);
        file.size = QFileInfo(file.localPath).size();
        files.append(file);
    }
    return files;
}

namespace {

// The path below root that reference names, or "" when it names nothing there: a reference relative to
// base (a folder below root, "" for root itself), or one that begins with siteAddress.
QString localReference(QString reference, const QString &siteAddress, const QString &base) {
    reference = reference.trimmed();
    if (!siteAddress.isEmpty() && reference.startsWith(siteAddress, Qt::CaseInsensitive)) {
        reference = reference.mid(siteAddress.size());
    } else {
        const qsizetype colon = reference.indexOf(QLatin1Char(':'));
        const qsizetype slash = reference.indexOf(QLatin1Char('/'));
        // A colon before the first slash marks a scheme such as "https:" or "mailto:". A colon
        // after a slash, as in "a/b:c", still counts as a relative path.
        if ((colon >= 0 && (slash < 0 || colon < slash)) || reference.startsWith(QLatin1Char('/'))) {
            return {}; // another site, a data: or mailto: address, or a path from the server's top
        }
        reference = base.isEmpty() ? reference : base + QLatin1Char('/') + reference;
    }
    // The query and fragment are cut before percent-decoding, so an encoded "%3F" inside a file
    // name stays part of the name.
    const qsizetype end = reference.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0) {
        reference.truncate(end);
    }
    // Decoding comes before cleanPath, so "%2e%2e/x" also becomes "../x" and the next test rejects
    // it.
    reference = QDir::cleanPath(QUrl::fromPercentEncoding(reference.toUtf8()));
    if (reference.isEmpty() || reference == QLatin1String(".") || reference == QLatin1String("..") ||
        reference.startsWith(QLatin1String("../")) || reference.startsWith(QLatin1Char('/'))) {
        return {};
    }
    return reference;
}

// True when path is a regular file inside root (no link on the way leads out).
bool sendableBelow(const QString &root, const QString &relative) {
    const QFileInfo info(root + QLatin1Char('/') + relative);
    // isSymLink looks only at the last part of the path. A link in a folder on the way is caught
    // by the canonical-path test below.
    if (info.isSymLink() || !info.isFile()) {
        return false;
    }
    const QString canonical = info.canonicalFilePath();
    // The trailing '/' keeps "/site2/x" from counting as inside "/site". The second test rejects
    // names holding characters below 0x20 or DEL (0x7f).
    return canonical.startsWith(QDir(root).canonicalPath() + QLatin1Char('/')) &&
           std::none_of(relative.cbegin(), relative.cend(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

Result<QList<SyncFile>> UploadSync::feedFiles(const QString &feedPath) {
    const QFileInfo feed(feedPath);
    QFile file(feedPath);
    // A feed that is a symbolic link is refused just like one that is missing or cannot be opened.
    if (feed.isSymLink() || !feed.isFile() || !file.open(QIODevice::ReadOnly)) {
        return Result<QList<SyncFile>>::failure(tr("Cannot open file %1").arg(feed.absoluteFilePath()));
    }
    const QString root = feed.absolutePath();
    QStringList found;
    QSet<QString> seen;
    // A reference is taken when it resolves to a path, is not the feed itself, is not seen yet,
    // and passes sendableBelow. found keeps the order in which references first appear.
    const auto add = [&](const QString &reference, const QString &siteAddress, const QString &base) {
        const QString relative = localReference(reference, siteAddress, base);
        if (!relative.isEmpty() && relative != feed.fileName() && !seen.contains(relative) &&
            sendableBelow(root, relative)) {
            seen.insert(relative);
            found.append(relative);
        }
    };
    // Where the feed points: texts of link-like elements and url / href attributes (enclosures,
    // pictures, media of extensions).
    QString siteAddress;
    QXmlStreamReader xml(&file);
    // This is the stack of open element names, so depth shows which link belongs to the channel.
    // Elements whose text is read at once are never pushed.
    QStringList open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            // Attributes are checked on every element, using the site address known so far. An
            // absolute href that appears before the channel link is therefore only taken if it is
            // relative.
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                if (attribute.name() == QLatin1String("url") || attribute.name() == QLatin1String("href")) {
                    add(attribute.value().toString(), siteAddress, QString());
                }
            }
            if (name == QLatin1String("link") || name == QLatin1String("url") ||
                name == QLatin1String("comments")) {
                // A depth of two with "channel" on top means rss > channel > link, the channel's
                // own web address, as opposed to an item's link.
                const bool channelLink = name == QLatin1String("link") && open.size() == 2 &&
                                         open.last() == QLatin1String("channel");
                const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                if (channelLink && siteAddress.isEmpty() && value.contains(QLatin1String("://"))) {
                    siteAddress = value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
                }
                add(value, siteAddress, QString());
                // The element is not pushed onto open, because its end tag has already been read.
                continue; // readElementText consumed the end
            }
            open.append(name);
        } else if (xml.isEndElement() && !open.isEmpty()) {
            open.removeLast();
        }
    }
    // Saved item articles take their pictures from a media folder beside them.
    static const QRegularExpression attribute(
        QStringLiteral("(?:src|href|poster)\\s*=\\s*[\"']([^\"']+)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    // An index loop is used because add() appends to found while the loop runs. A page referenced
    // from a page is therefore scanned as well.
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (!found[i].endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) &&
            !found[i].endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
            continue;
        }
        QFile page(root + QLatin1Char('/') + found[i]);
        if (!page.open(QIODevice::ReadOnly)) {
            continue; // the store names it
        }
        // At most 16 MiB of each page is read; references past that are not seen.
        const QString html = QString::fromUtf8(page.read(16 * 1024 * 1024));
        // References are resolved against the page's own folder: "media/p.jpg" in "items/a.html"
        // gives "items/media/p.jpg". siteAddress is empty here, so absolute addresses inside pages
        // are never taken.
        const QString base = folderOf(found[i]);
        for (auto it = attribute.globalMatch(html); it.hasNext();) {
            add(it.next().captured(1), QString(), base);
        }
    }
    QList<SyncFile> files;
    for (const QString &relative : std::as_const(found)) {
        const QString local = root + QLatin1Char('/') + relative;
        // The hash is left empty here; plan() fills it in.
        files.append({relative, local, QFileInfo(local).size(), {}});
    }
    // The feed last: no reader gets a feed pointing at a file that has not arrived yet.
    files.append({feed.fileName(), feed.absoluteFilePath(), feed.size(), {}});
    return files;
}

SyncPlan UploadSync::plan(const QList<SyncFile> &files, const UploadRecord &record) {
    SyncPlan plan;
    QSet<QString> local;
    local.reserve(files.size());
    // Each SyncFile is a copy, so its hash can be set without touching the caller's list.
    for (SyncFile file : files) {
        local.insert(file.path);
        file.hash = hashOf(file.localPath);
        // An unreadable file is never counted as unchanged. If it is unknown it is new, otherwise
        // it is changed, so the store reports the error.
        if (file.hash.isEmpty()) {
            plan.unreadable.append(file.path);
        }
        const auto known = record.files().constFind(file.path);
        if (known == record.files().cend()) {
            plan.newFiles.append(file);
        } else if (file.hash.isEmpty() || known->size != file.size || known->hash != file.hash) {
            plan.changedFiles.append(file);
        } else {
            plan.unchangedFiles.append(file);
        }
    }
    for (auto it = record.files().cbegin(); it != record.files().cend(); ++it) {
        if (!local.contains(it.key())) {
            // Recorded paths with no local file become removals, carrying the recorded size and
            // hash and an empty localPath.
            plan.removedFiles.append({it.key(), QString(), it->size, it->hash});
        }
    }
    // QHash order is unspecified, so removals are sorted by path. New and changed files keep the
    // input order.
    std::sort(plan.removedFiles.begin(), plan.removedFiles.end(),
              [](const SyncFile &a, const SyncFile &b) { return a.path < b.path; });
    return plan;
}

Result<SyncOutcome> UploadSync::run(TransferClient &client, const platform::TransferServer &server,
                                    const QList<SyncFile> &files, const QString &remoteFolder,
                                    const SyncOptions &options, SyncProgress &progress) {
    using Failure = Result<SyncOutcome>;
    if (remoteFolder.trimmed().isEmpty()) {
        return Failure::failure(tr("Name the remote folder to upload into (\".\" is the folder the "
                                   "server starts in, \"/\" its top)."));
    }
    UploadRecord record(UploadRecord::fileFor(targetName(server), remoteFolder));
    // A failed load is only reported and the run goes on, so every file is treated as not yet
    // uploaded.
    if (const Status loaded = record.load(); !loaded) {
        progress.status(loaded.error() + QLatin1Char(' ') + tr("Every file is sent again."));
    }
    // Hashing every local file takes about as long as logging in and listing the server, and needs
    // neither: it runs beside them.
    std::future<SyncPlan> planning =
        std::async(std::launch::async, [&files, &record] { return UploadSync::plan(files, record); });

    // A window that is logged in already (the feed upload) keeps its connection; else the run has its own.
    const bool ownLogin = client.state() != TransferClient::State::Ready;
    if (ownLogin) {
        client.listAtLogin = false; // nothing shows that listing
        client.login(server);
        // On an early return the std::async future's destructor blocks until hashing finishes, so
        // the record outlives its reader.
        if (const Status loggedIn = client.waitWhileBusy(); !loggedIn) {
            client.logout();
            return Failure::failure(tr("Nothing was uploaded: %1").arg(loggedIn.error()));
        }
    }
    // This logs out only a connection this run opened itself; a connection that came in logged in
    // stays logged in.
    const auto finish = [&client, ownLogin] {
        if (ownLogin) {
            client.logout();
        }
    };
    const auto stop = [&finish](const QString &text) {
        finish();
        return Failure::failure(text);
    };
    // Written only when it changes: the settings are written whole, under a lock, and synced to disk.
    if (options.rememberFolder && FolderUpload::rememberedFolder(server) != remoteFolder.trimmed()) {
        // Failing to remember the folder is reported but does not stop the upload.
        if (const Status remembered = FolderUpload::rememberFolder(server, remoteFolder.trimmed());
            !remembered) {
            progress.status(remembered.error());
        }
    }
    // target is the absolute remote folder that below() joins every relative path onto.
    const QString target = FolderUpload::remoteFolder(remoteFolder, client.currentDirectory());

    // What the server holds, folder by folder: a file missing there or of another size than recorded is
    // sent again, and a leftover of a killed run is cleared.
    QStringList folders;
    QSet<QString> seen;
    const auto addFolder = [&](const QString &path) {
        const QString folder = folderOf(path);
        if (!seen.contains(folder)) {
            seen.insert(folder);
            folders.append(folder);
        }
    };
    // Folders of recorded files are listed too, so removals can be checked against what the server
    // still holds.
    for (const SyncFile &file : files) {
        addFolder(file.path);
    }
    for (auto it = record.files().cbegin(); it != record.files().cend(); ++it) {
        addFolder(it.key());
    }
    // Folders are listed in path order, so "" comes before "a" and "a" before "a/b".
    std::sort(folders.begin(), folders.end());
    QHash<QString, QHash<QString, qint64>> remoteSizes;
    QSet<QString> remoteFolders; // that the server has: stores into them need not create any
    QStringList leftovers;
    for (const QString &folder : std::as_const(folders)) {
        // The entry is created even for a folder the server lacks. That folder then reads as
        // empty, and all its files count as not on the server.
        QHash<QString, qint64> &sizes = remoteSizes[folder];
        if (!client.changeDirectory(below(target, folder)) || !client.waitWhileBusy()) {
            // A failed change of folder means a missing folder while the client stays Ready; any
            // other state means the connection is gone.
            if (client.state() != TransferClient::State::Ready) {
                return stop(tr("Nothing was uploaded: %1").arg(tr("the connection was closed.")));
            }
            continue; // a folder the server does not have yet
        }
        remoteFolders.insert(folder);
        for (const platform::RemoteEntry &entry : client.entries()) {
            if (entry.kind != platform::RemoteEntry::Kind::File) {
                continue;
            }
            // Names with the temporary prefix are left by killed stores. They are queued for
            // removal, but their sizes are still recorded.
            if (entry.name.startsWith(TransferClient::kPartPrefix)) {
                leftovers.append(below(below(target, folder), entry.name));
            }
            sizes.insert(entry.name, entry.size);
        }
    }
    // This blocks until hashing ends. From here on only this thread touches the record.
    SyncPlan plan = planning.get();
    const auto onServer = [&remoteSizes](const SyncFile &file) {
        const QHash<QString, qint64> &sizes = remoteSizes[folderOf(file.path)];
        // For example, if the record says 1200 bytes and the listing shows 1100, the file is sent
        // again.
        const auto it = sizes.constFind(nameOf(file.path));
        // -1: the listing does not tell sizes.
        return it != sizes.cend() && (*it < 0 || *it == file.size);
    };
    // Walking backwards keeps takeAt from shifting entries not yet visited. Prepending in reverse
    // keeps their original order, ahead of the files whose hash changed.
    for (qsizetype i = plan.unchangedFiles.size() - 1; i >= 0; --i) {
        if (!onServer(plan.unchangedFiles[i])) {
            plan.changedFiles.prepend(plan.unchangedFiles.takeAt(i));
        }
    }
    QStringList goneFromServer;
    for (qsizetype i = plan.removedFiles.size() - 1; i >= 0; --i) {
        const SyncFile &file = plan.removedFiles[i];
        // A removal whose name the server no longer lists is dropped from the plan; the record
        // forgets it further on. Sizes are not compared here.
        if (!remoteSizes[folderOf(file.path)].contains(nameOf(file.path))) {
            goneFromServer.append(plan.removedFiles.takeAt(i).path);
        }
    }
    // The plan is reported after the listings have adjusted it, so the numbers shown are what will
    // actually happen.
    progress.planned(plan, options);

    // Without deleteGone, removals is 0 and the limit never applies. With maxDeletes 256 and 300
    // removals, confirmDeletes(300) must return true, and an unset callback stops the run. A dry
    // run skips this check.
    const int removals = options.deleteGone ? int(plan.removedFiles.size()) : 0;
    if (removals > options.maxDeletes && !options.dryRun &&
        !(options.confirmDeletes && options.confirmDeletes(removals))) {
        return stop(tr("%1 files would be removed from the server, more than %2; nothing was changed.")
                        .arg(removals)
                        .arg(options.maxDeletes));
    }
    SyncOutcome outcome;
    outcome.unchanged = int(plan.unchangedFiles.size());
    // A dry run returns before the record is written, before leftovers are cleared and before
    // anything is stored.
    if (options.dryRun) {
        outcome.dryRun = true;
        finish();
        return outcome;
    }
    // The record forgets files that are no longer on the server: nothing to remove there.
    for (const QString &path : std::as_const(goneFromServer)) {
        if (const Status noted = record.noteRemoved(path); !noted) {
            return stop(tr("Nothing was uploaded: %1").arg(noted.error()));
        }
    }
    for (const QString &leftover : std::as_const(leftovers)) {
        // Only a removal that was started and then failed stops the run.
        if (client.remove(leftover)) {
            if (const Status removed = client.waitWhileBusy(); !removed) {
                return stop(tr("Nothing was uploaded: %1")
                                .arg(tr("Cannot delete the leftover %1 on the server: %2")
                                         .arg(leftover, removed.error())));
            }
        }
    }

    // New files go before changed ones, in plan order.
    const QList<SyncFile> toSend = plan.newFiles + plan.changedFiles;
    const int steps = int(toSend.size()) + removals;
    const qint64 totalBytes = plan.sendBytes();
    progress.setMaximum(steps);
    progress.setPosition(0);
    progress.bytesDone(0, totalBytes);
    // The connection belongs to context, so it ends when run() returns, before the lambda's
    // captured locals are gone.
    QObject context;
    QObject::connect(&client, &TransferClient::storeProgress, &context, [&](qint64 sent, qint64 total) {
        progress.fileProgress(sent, total);
        // Overall progress is the bytes of finished files plus the bytes sent so far of the
        // current file.
        progress.bytesDone(outcome.sentBytes + sent, totalBytes);
    });
    const auto failed = [&](const QString &reason) {
        // Committing folds the stores and removals noted so far into the record before the run
        // stops and logs out.
        if (const Status committed = record.commit(); !committed) {
            progress.status(committed.error());
        }
        return stop(reason);
    };
    const auto cancelledOr = [&progress](const QString &reason) {
        // Any failure seen while cancelled is reported as a cancellation.
        return progress.cancelled() ? tr("the upload was cancelled.") : reason;
    };
    for (const SyncFile &file : toSend) {
        const auto notStored = [&](const QString &reason) {
            return failed(tr("%1 of %2 files sent; %3 was not: %4")
                              .arg(outcome.sent)
                              .arg(toSend.size())
                              .arg(file.path, cancelledOr(reason)));
        };
        if (progress.cancelled()) {
            return notStored(tr("the upload was cancelled."));
        }
        progress.status(tr("Storing %1 (%2 of %3)").arg(file.path).arg(outcome.sent + 1).arg(toSend.size()));
        progress.fileStarted(file.path, file.size);
        TransferClient::StoreOptions storeOptions;
        // Creating folders costs a walk from the top on every store; only a new folder needs it.
        storeOptions.createFolders = !remoteFolders.contains(folderOf(file.path));
        if (!client.store(below(target, file.path), file.localPath, storeOptions)) {
            // If store() refuses, either the connection closed or the local file could not be
            // opened.
            return notStored(client.state() != TransferClient::State::Ready
                                 ? tr("the connection was closed.")
                                 : tr("Cannot open file %1").arg(file.localPath));
        }
        if (const Status stored = client.waitWhileBusy(); !stored) {
            return notStored(stored.error());
        }
        remoteFolders.insert(folderOf(file.path));
        // The hash of the bytes read when planning: a page rewritten since is sent again next time.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The hash recorded is the one from planning, not from sending.
        if (const Status noted = record.noteStored(file.path, {file.size, file.hash, now}); !noted) {
            return failed(noted.error());
        }
        ++outcome.sent;
        outcome.sentBytes += file.size;
        progress.bytesDone(outcome.sentBytes, totalBytes);
        progress.setPosition(outcome.sent);
    }
    // Removals run in sorted path order, after every file has been sent.
    for (int i = 0; i < removals; ++i) {
        const SyncFile &file = plan.removedFiles[i];
        if (progress.cancelled()) {
            return failed(tr("%1 of %2 files removed; the upload was cancelled.").arg(i).arg(removals));
        }
        progress.status(tr("Removing %1 (%2 of %3)").arg(file.path).arg(i + 1).arg(removals));
        const QString path = below(target, file.path);
        if (!client.remove(path)) {
            return failed(tr("%1 of %2 files removed; %3 was not: %4")
                              .arg(i)
                              .arg(removals)
                              .arg(file.path, tr("the connection was closed.")));
        }
        if (const Status removed = client.waitWhileBusy(); !removed) {
            return failed(tr("%1 of %2 files removed; %3 was not: %4")
                              .arg(i)
                              .arg(removals)
                              .arg(file.path, cancelledOr(removed.error())));
        }
        // Each removal is forgotten by the record only after the server has confirmed it.
        if (const Status noted = record.noteRemoved(file.path); !noted) {
            return failed(noted.error());
        }
        ++outcome.removed;
        // The position continues from the number sent and ends at steps.
        progress.setPosition(outcome.sent + outcome.removed);
    }
    // A failed commit is only reported; the run still counts as done.
    if (const Status committed = record.commit(); !committed) {
        progress.status(committed.error());
    }
    finish();
    return outcome;
}

Result<SyncOutcome> UploadSync::runFolder(TransferClient &client, const platform::TransferServer &server,
                                          const QString &localFolder, const QString &remoteFolder,
                                          const SyncOptions &options, SyncProgress &progress) {
    if (remoteFolder.trimmed().isEmpty()) {
        return Result<SyncOutcome>::failure(tr("Name the remote folder to upload into (\".\" is the folder "
                                               "the server starts in, \"/\" its top)."));
    }
    QStringList skipped;
    const Result<QList<SyncFile>> files = folderFiles(localFolder, &skipped);
    // The folder upload always remembers the remote folder, whatever the caller's options say.
    SyncOptions blogOptions = options;
    blogOptions.rememberFolder = true;
    if (!files) {
        return files;
    }
    // Skipped files are named before the run begins, only once listing has succeeded.
    for (const QString &file : std::as_const(skipped)) {
        progress.status(
            FolderUpload::tr(
                "Not uploaded: %1 is a symbolic link, a device or has a control character in its name.")
                .arg(file));
    }
    return run(client, server, *files, remoteFolder, blogOptions, progress);
}

QString UploadSync::outcomeText(const Result<SyncOutcome> &outcome, const QString &remoteFolder) {
    if (!outcome) {
        return platform::transferOutcomeText(false, outcome.error());
    }
    // An empty folder is described as the server's starting folder.
    const QString where =
        remoteFolder.trimmed().isEmpty() ? tr("the server's starting folder") : remoteFolder.trimmed();
    if (outcome->dryRun) {
        return tr("Dry run: nothing was changed in %1.").arg(where);
    }
    const QString stored =
        outcome->sent == 1 ? tr("1 file stored (%1)").arg(sizeText(outcome->sentBytes))
                           : tr("%1 files stored (%2)").arg(outcome->sent).arg(sizeText(outcome->sentBytes));
    return tr("%1, %2 removed, %3 unchanged in %4.")
        .arg(stored)
        .arg(outcome->removed)
        .arg(outcome->unchanged)
        .arg(where);
}

} // namespace tidewell::transfer
