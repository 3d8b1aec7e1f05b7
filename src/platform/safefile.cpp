/*
 * Wraps QSaveFile so that each failure is recorded once in m_status and every later call returns
 * it unchanged. open, write, writeAt, sync and commit each stop early on a recorded failure.
 * fail() cancels the pending write so the target stays as it was.
 */
#include "platform/safefile.h"

#include "platform/fileerrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <unistd.h>

namespace tidewell::platform {

SafeFile::SafeFile(const QString &path, Access access) : m_file(path), m_access(access) {}

SafeFile::~SafeFile() = default;

Status SafeFile::fail() {
    // Only the first failure sets the message, so a more specific text set by sync is kept.
    if (m_status) {
        m_status = Status::failure(FileErrors::cannotCreate(m_file));
    }
    m_file.cancelWriting();
    return m_status;
}

Status SafeFile::open() {
    if (!m_file.open(QIODevice::WriteOnly)) {
        return fail();
    }
    // Owner-only permissions are set right after opening, before any byte is written.
    if (m_access == Access::OwnerOnly &&
        !m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return fail();
    }
    return m_status;
}

Status SafeFile::write(QByteArrayView bytes) {
    if (!m_status) {
        return m_status;
    }
    if (!m_file.isOpen() || m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        return fail();
    }
    return {};
}

Status SafeFile::writeAt(qint64 offset, QByteArrayView bytes) {
    if (!m_status) {
        return m_status;
    }
    // The current end is remembered and restored after the overwrite, so the next write appends
    // again. Writing 4 bytes at offset 0 of a 100-byte file leaves the position at 100.
    const qint64 end = m_file.pos();
    if (!m_file.isOpen() || !m_file.seek(offset) ||
        m_file.write(bytes.data(), bytes.size()) != bytes.size() || !m_file.seek(end)) {
        return fail();
    }
    return {};
}

Status SafeFile::sync() {
    if (!m_status) {
        return m_status;
    }
    if (!m_file.isOpen() || !m_file.flush()) {
        return fail();
    }
    if (::fsync(m_file.handle()) != 0) {
        m_status = Status::failure(
            FileErrors::cannotCreate(m_file.fileName(), QString::fromLocal8Bit(strerror(errno))));
        return fail();
    }
    return {};
}

Status SafeFile::commitAll(std::initializer_list<SafeFile *> files) {
    for (SafeFile *file : files) {
        // Every file is synced before any commit, so a full disk fails the group while all targets
        // are untouched.
        TW_TRY(file->sync());
    }
    for (SafeFile *file : files) {
        TW_TRY(file->commit());
    }
    return {};
}

Status SafeFile::commit() {
    if (!m_status) {
        return m_status;
    }
    if (!m_file.isOpen() || !m_file.commit()) {
        return fail();
    }
    return {};
}

void SafeFile::cancel() {
    m_file.cancelWriting();
}

Status SafeFile::writeWhole(const QString &path, QByteArrayView bytes, Access access) {
    SafeFile file(path, access);
    TW_TRY(file.open());
    TW_TRY(file.write(bytes));
    return file.commit();
}

Status SafeFile::writeStaged(const QString &path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path);
    const auto failed = [&path](int error) {
        return Status::failure(FileErrors::cannotCreate(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    // Created or truncated in place with mode 0666, which the process umask reduces.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failed(errno);
    }
    qsizetype written = 0;
    // Loops over partial writes and retries on EINTR; a write of zero bytes is reported as a full
    // disk.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failed(error);
        }
        written += n;
    }
    if (::close(fd) != 0) {
        return failed(errno);
    }
    return {};
}

} // namespace tidewell::platform
