#pragma once

#include "platform/result.h"

#include <memory>
#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QString>

class QFile;

namespace tidewell::transfer {

// One file as it was stored on a server.
struct UploadedFile {
    qint64 size = 0;
    QByteArray hash; // SHA-256 of its bytes, hex
    qint64 time = 0; // when it was stored, seconds since 1970 (UTC)

    bool operator==(const UploadedFile &) const = default;
};

// What this program stored on one server in one remote folder, so that the next upload sends only what
// changed and removes only files it put there itself. Kept in the user folder as a record file (one line
// per file: size, hash, time, path relative to the remote folder) and a journal beside it: every file
// stored or removed appends one line to the journal at once, and commit() folds the journal into the
// record with one safe write. A run that is killed leaves its journal, which the next load() replays, so
// the next run goes on where this one stopped; a line the kill cut short is ignored.
class UploadRecord final {
    Q_DECLARE_TR_FUNCTIONS(UploadRecord)

public:
    // A record kept in file (its journal is file + ".journal").
    explicit UploadRecord(const QString &file);
    ~UploadRecord();
    UploadRecord(const UploadRecord &) = delete;
    UploadRecord &operator=(const UploadRecord &) = delete;

    // The file of the record of a target (a server with the user, and a remote folder as the user names
    // it) in the user folder.
    static QString fileFor(const QString &target, const QString &remoteFolder);

    const QString &file() const { return m_file; }
    QString journalFile() const;

    // Reads the record and replays its journal. A missing record is an empty one; a record that cannot
    // be read is a failure (the caller then sends everything, which is safe).
    platform::Status load();
    const QHash<QString, UploadedFile> &files() const { return m_files; }

    // Notes a file stored (path relative to the remote folder) or removed, in the journal at once.
    platform::Status noteStored(const QString &path, const UploadedFile &file);
    platform::Status noteRemoved(const QString &path);
    // Writes the record whole (nothing changes on failure) and drops the journal.
    platform::Status commit();

    // The text of the record: its first line and one line per file, sorted by path.
    QByteArray text() const;

private:
    platform::Status appendToJournal(const QByteArray &line);
    // Applies one line of the record ("size hash time path") or of the journal ('+' or '-' before it).
    bool apply(const QByteArray &line, bool journal);

    QString m_file;
    QHash<QString, UploadedFile> m_files;
    std::unique_ptr<QFile> m_journal;
    bool m_changed = false; // since the record was read or written
};

} // namespace tidewell::transfer
