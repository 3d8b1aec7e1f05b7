#include "blog/blogsitefolder.h"

#include "platform/fileerrors.h"
#include "platform/progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace tidewell::blog {

using platform::Status;

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// ".NAME.new-PID" and ".NAME.old-PID" beside the published folder NAME.
QString besideName(const QString &published, const char *kind) {
    const QFileInfo info(published);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') +
           QLatin1String(kind) + QLatin1Char('-') + QString::number(qint64(::getpid()));
}

// Removes what the folder open as fd holds, without following a symbolic link out of it. A site holds
// thousands of pages: one unlinkat per name, no status call per entry.
bool removeContents(int fd) {
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool removed = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN && ::unlinkat(fd, name, 0) == 0) {
            continue;
        }
        // A folder (or a name whose kind the file system does not tell): emptied first, then removed.
        const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            removed = removeContents(sub) && removed;
            removed = ::unlinkat(fd, name, AT_REMOVEDIR) == 0 && removed;
        } else {
            removed = ::unlinkat(fd, name, 0) == 0 && removed;
        }
    }
    ::closedir(dir);
    return removed;
}

// Removes a tree without following a symbolic link out of it.
bool removeTree(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return ::unlink(name.constData()) == 0 || errno == ENOENT;
    }
    const bool emptied = removeContents(fd);
    return ::rmdir(name.constData()) == 0 && emptied;
}

// A copy of one entry of the old site: folders made, files linked (no bytes copied, and the old site keeps
// its own), symbolic links made again as links.
Status carryEntry(const QString &from, const QString &to) {
    const QFileInfo info(from);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (info.isSymLink()) {
        char buffer[4096];
        const ssize_t n = ::readlink(source.constData(), buffer, sizeof buffer - 1);
        if (n < 0 || ::symlink(QByteArray(buffer, int(n)).constData(), target.constData()) != 0) {
            return Status::failure(platform::FileErrors::cannotCreate(to, systemReason(errno)));
        }
        return {};
    }
    if (info.isDir()) {
        if (::mkdir(target.constData(), 0777) != 0) {
            return Status::failure(platform::FileErrors::cannotCreate(to, systemReason(errno)));
        }
        QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            const QString name = entries.fileName();
            if (Status carried = carryEntry(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
                !carried) {
                return carried;
            }
        }
        return {};
    }
    if (::link(source.constData(), target.constData()) == 0) {
        return {};
    }
    // A file system without hard links, or a device, FIFO or socket left there: a copy of a regular file.
    if (info.isFile() && QFile::copy(from, to)) {
        return {};
    }
    if (!info.isFile()) {
        return {}; // nothing a web server could serve
    }
    return Status::failure(platform::FileErrors::cannotCreate(to, systemReason(errno)));
}

} // namespace

BlogSiteFolder::BlogSiteFolder(QString publishedFolder, QStringList generatedFolders)
    : m_published(QFileInfo(publishedFolder).absoluteFilePath()), m_building(besideName(m_published, "new")),
      m_generated(std::move(generatedFolders)) {}

BlogSiteFolder::~BlogSiteFolder() {
    if (!m_committed) {
        removeTree(m_building);
    }
}

Status BlogSiteFolder::begin() {
    const QFileInfo published(m_published);
    const QDir parent(published.absolutePath());
    if (!parent.mkpath(QStringLiteral("."))) {
        return Status::failure(platform::FileErrors::cannotCreate(parent.path(), systemReason(errno)));
    }
    // What runs that were killed left: a new site never swapped in, an old one never removed.
    const QString prefix = QLatin1Char('.') + published.fileName() + QLatin1Char('.');
    const QStringList leftovers =
        parent.entryList({prefix + QLatin1String("new-*"), prefix + QLatin1String("old-*")},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers) {
        removeTree(parent.filePath(name));
    }
    if (published.exists() && !published.isDir()) {
        return Status::failure(platform::FileErrors::cannotCreate(m_published, tr("a file is in the way")));
    }
    if (::mkdir(QFile::encodeName(m_building).constData(), 0777) != 0) {
        return Status::failure(platform::FileErrors::cannotCreate(m_building, systemReason(errno)));
    }
    return {};
}

Status BlogSiteFolder::carryOver() {
    // The old site is mostly pages the new one has again: its names are read without a status call each;
    // only a hidden name or one that may be a folder is looked at further.
    DIR *dir = ::opendir(QFile::encodeName(m_published).constData());
    if (!dir) {
        return {}; // nothing to carry over that can be read
    }
    QStringList candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        if (name[0] == '.' || entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN ||
            entry->d_type == DT_LNK) {
            candidates.append(QFile::decodeName(name));
        }
    }
    ::closedir(dir);
    for (const QString &name : std::as_const(candidates)) {
        const QFileInfo info(m_published + QLatin1Char('/') + name);
        const bool keep = name.startsWith(QLatin1Char('.')) || info.isDir();
        const QString target = m_building + QLatin1Char('/') + name;
        if (!keep || m_generated.contains(name) || QFileInfo::exists(target) ||
            QFileInfo(target).isSymLink()) {
            continue;
        }
        if (Status carried = carryEntry(info.filePath(), target); !carried) {
            return carried;
        }
    }
    return {};
}

Status BlogSiteFolder::swapIn() {
    const QByteArray building = QFile::encodeName(m_building);
    const QByteArray published = QFile::encodeName(m_published);
    if (!QFileInfo(m_published).isDir()) {
        if (::rename(building.constData(), published.constData()) != 0) {
            return Status::failure(platform::FileErrors::cannotCreate(m_published, systemReason(errno)));
        }
        m_committed = true;
        return {};
    }
    if (::renameat2(AT_FDCWD, building.constData(), AT_FDCWD, published.constData(), RENAME_EXCHANGE) == 0) {
        m_committed = true;
        removeTree(m_building); // the old site now
        return {};
    }
    // A file system without an atomic exchange: the old site steps aside for a moment.
    const QString old = besideName(m_published, "old");
    if (::rename(published.constData(), QFile::encodeName(old).constData()) != 0) {
        return Status::failure(platform::FileErrors::cannotCreate(m_published, systemReason(errno)));
    }
    if (::rename(building.constData(), published.constData()) != 0) {
        const int error = errno;
        ::rename(QFile::encodeName(old).constData(), published.constData());
        return Status::failure(platform::FileErrors::cannotCreate(m_published, systemReason(error)));
    }
    m_committed = true;
    removeTree(old);
    return {};
}

Status BlogSiteFolder::commit(platform::Progress &progress) {
    if (QFileInfo(m_published).isDir()) {
        const QStringList replaced =
            QDir(m_published).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : replaced) {
            progress.status(tr("Removing old file called %1").arg(name));
        }
        if (Status carried = carryOver(); !carried) {
            return carried;
        }
    }
    return swapIn();
}

} // namespace tidewell::blog
