#pragma once

#include "platform/result.h"

#include <initializer_list>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace tidewell::platform {

// A file written whole or not at all: the bytes go to a temporary file beside the target, which takes the
// target's place only when commit() succeeds; a SafeFile dropped before that leaves the target as it was.
// A target that exists keeps its permissions. Every failure names the file and the reason the system gave
// ("Cannot create file <path>: Permission denied"), and the first one sticks: later calls return it.
class SafeFile final {
public:
    enum class Access {
        Keep,      // a new file gets the usual permissions, an existing one keeps its own
        OwnerOnly, // readable and writable by the owner alone (settings, host keys)
    };

    explicit SafeFile(const QString &path, Access access = Access::Keep);
    ~SafeFile();
    Q_DISABLE_COPY_MOVE(SafeFile)

    Status open();
    Status write(QByteArrayView bytes);
    // Writes over bytes already written, at offset from the start (a count known only at the end).
    Status writeAt(qint64 offset, QByteArrayView bytes);
    // Writes out and syncs what was written without replacing the target, so that a later commit only
    // renames: a full disk is noticed before any target of a group is replaced.
    Status sync();
    // Replaces the target with what was written.
    Status commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    QString path() const { return m_file.fileName(); }

    // Several files that belong together, in the order given: all of them are synced before the first
    // replaces its target, so a failure to write leaves every target as it was.
    static Status commitAll(std::initializer_list<SafeFile *> files);

    // The whole file in one call.
    static Status writeWhole(const QString &path, QByteArrayView bytes, Access access = Access::Keep);
    // A file inside a folder that is swapped in whole later, so the file needs no temporary of its own:
    // written in place with a few system calls, for runs that write thousands of small files.
    static Status writeStaged(const QString &path, QByteArrayView bytes);

private:
    Status fail();

    QSaveFile m_file;
    Access m_access;
    Status m_status;
};

} // namespace tidewell::platform
