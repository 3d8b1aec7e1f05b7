#include "blog/blogdatabase.h"

#include "platform/dbconnection.h"
#include "platform/fileerrors.h"
#include "platform/folders.h"
#include "platform/regularfile.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tidewell::blog {

using platform::DbConnection;
using platform::Folders;
using platform::Status;

namespace {

const QString kDatabaseFile = QStringLiteral("blog/blogdata.sqlite");
const QString kSchemaFile = QStringLiteral("blog/blogdata.sql");
constexpr qint64 kSchemaLimit = 1024 * 1024;

// Builds the database in a temporary file beside the final one and renames it into place, so a failure
// half way never leaves a file that looks like a blog database.
Status createFromSchema(const QString &target, const QString &schema) {
    const QString temporary = target + QStringLiteral(".new");
    QFile::remove(temporary);
    const auto build = [&]() -> Status {
        TW_TRY(DbConnection::createDatabase(temporary, {}, 40));
        DbConnection connection;
        connection.setFile(temporary);
        TW_TRY(connection.connect());
        TW_TRY(connection.executeScript(schema));
        connection.disconnect();
        QFile made(temporary);
        if (!made.rename(target)) {
            return Status::failure(platform::FileErrors::cannotCreate(target, made.errorString()));
        }
        return {};
    };
    const Status status = build();
    if (!status) {
        QFile::remove(temporary);
    }
    QFile::remove(temporary + QStringLiteral("-wal"));
    QFile::remove(temporary + QStringLiteral("-shm"));
    return status;
}

// The system's reason a folder cannot be made: the first missing part of the path, made once more.
QString whyNoFolder(const QString &folder) {
    QString existing = QDir::cleanPath(folder);
    QString missing;
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/'))) {
        missing = existing;
        existing = existing.left(existing.lastIndexOf(QLatin1Char('/')));
    }
    if (missing.isEmpty()) {
        return QString::fromLocal8Bit(std::strerror(QFileInfo(folder).isDir() ? EEXIST : ENOTDIR));
    }
    if (::mkdir(QFile::encodeName(missing).constData(), 0700) == 0) {
        return {}; // made now after all; the next attempt can go on
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Read without a lock or a write, so a refused file stays as it is byte for byte.
Status checkVersion(const QString &target) {
    DbConnection connection;
    connection.setFile(target);
    Status status = connection.connect(DbConnection::OpenMode::ReadOnlySnapshot);
    if (!status) {
        return status;
    }
    const platform::Result<int> version = connection.formatVersion();
    if (!version) {
        return Status::failure(BlogDatabase::tr("Cannot open file %1: %2").arg(target, version.error()));
    }
    if (*version != 30 && *version != 40) {
        return Status::failure(BlogDatabase::tr("The blog database %1 has the format version %2, which this "
                                                "program does not know (it writes 30 and 40); it was made by "
                                                "another version of the program and is left as it is.")
                                   .arg(target)
                                   .arg(*version));
    }
    return {};
}

} // namespace

QString BlogDatabase::path() {
    return QDir(Folders::userFolder()).filePath(kDatabaseFile);
}

QString BlogDatabase::missingMessage() {
    return tr("Blog database does not exist, please reinstall this program to \r\nensure that it's in the "
              "right location");
}

Status BlogDatabase::prepareForWholeFile(DbConnection &connection) {
    // Both are limits, not allocations: a small blog uses what it needs.
    return connection.executeScript(
        QStringLiteral("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -131072;"));
}

Status BlogDatabase::ensureExists() {
    const QString target = path();
    const QFileInfo info(target);
    if (info.exists()) {
        if (!info.isFile()) {
            return Status::failure(
                tr("%1 is not a regular file (a folder or device is in its place); move it away.")
                    .arg(target));
        }
        return checkVersion(target);
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        return Status::failure(platform::FileErrors::cannotCreate(folder, whyNoFolder(folder)));
    }
    QFile schemaFile(Folders::programFile(kSchemaFile));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        // Only a program folder without its shipped files is mended by installing again.
        return Status::failure(
            missingMessage() + QLatin1Char('\n') +
            tr("Cannot open file %1: %2").arg(schemaFile.fileName(), schemaFile.errorString()));
    }
    const QByteArray schema = platform::readAtMost(schemaFile, kSchemaLimit);
    return createFromSchema(target, QString::fromUtf8(schema));
}

} // namespace tidewell::blog
