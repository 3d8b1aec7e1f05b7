/*
 * Keeps, per server and remote folder, which files were uploaded with their size, hash and time,
 * in a text file whose first line names the format followed by one line per path. Changes during a
 * run go first to a journal beside it: noteStored and noteRemoved update the map and append a "+"
 * or "-" line written through at once, load replays the journal over the record, and commit writes
 * the whole map and deletes the journal. A run killed midway leaves record and journal, which the
 * next load joins. Call load before noting changes and commit after.
 */
#include "transfer/uploadrecord.h"

#include "platform/fileerrors.h"
#include "platform/folders.h"
#include "platform/safefile.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tidewell::transfer {

using platform::Status;

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("tidewell-upload-record 1");
// A record above this is refused with an error; a journal above it is ignored.
constexpr qint64 kMaxRecordSize = 256 * 1024 * 1024;

// The path goes last so it may hold spaces: size 1200, hash abc, time 17 and path "a b.html" give
// "1200 abc 17 a b.html".
QByteArray fileLine(const QString &path, const UploadedFile &file) {
    return QByteArray::number(file.size) + ' ' + file.hash + ' ' + QByteArray::number(file.time) + ' ' +
           path.toUtf8() + '\n';
}

} // namespace

UploadRecord::UploadRecord(const QString &file) : m_file(file) {}

UploadRecord::~UploadRecord() = default;

QString UploadRecord::fileFor(const QString &target, const QString &remoteFolder) {
    // A hash names the pair: a server name or folder may hold characters no file name can.
    const QByteArray name = target.toUtf8() + '\n' + remoteFolder.trimmed().toUtf8();
    const QByteArray key = QCryptographicHash::hash(name, QCryptographicHash::Sha256);
    // The first 32 hex digits, 16 bytes of the hash, name the file.
    return QDir(platform::Folders::userFolder())
        .filePath(QStringLiteral("uploads/") + QString::fromLatin1(key.toHex().left(32)) +
                  QStringLiteral(".txt"));
}

QString UploadRecord::journalFile() const {
    return m_file + QStringLiteral(".journal");
}

bool UploadRecord::apply(const QByteArray &line, bool journal) {
    QByteArray rest = line;
    if (journal) {
        // Removing a path the map lacks does nothing and still counts as a good line.
        if (rest.startsWith("- ")) {
            m_files.remove(QString::fromUtf8(rest.mid(2)));
            return true;
        }
        if (!rest.startsWith("+ ")) {
            return false;
        }
        rest = rest.mid(2);
    }
    const qsizetype first = rest.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : rest.indexOf(' ', first + 1);
    const qsizetype third = second < 0 ? -1 : rest.indexOf(' ', second + 1);
    // Needs three spaces and a non-empty path after the third; "5 h 7 " fails on its empty path.
    if (third < 0 || third + 1 >= rest.size()) {
        return false;
    }
    bool sizeOk = false;
    bool timeOk = false;
    UploadedFile file;
    file.size = rest.left(first).toLongLong(&sizeOk);
    file.hash = rest.mid(first + 1, second - first - 1);
    file.time = rest.mid(second + 1, third - second - 1).toLongLong(&timeOk);
    // A negative size, an empty hash or a number that does not parse makes the line damaged.
    if (!sizeOk || !timeOk || file.size < 0 || file.hash.isEmpty()) {
        return false;
    }
    // A later line for the same path replaces an earlier one, so journal lines override the
    // record.
    m_files.insert(QString::fromUtf8(rest.mid(third + 1)), file);
    return true;
}

Status UploadRecord::load() {
    // Cleared first, so any failure leaves an empty map and every file counts as new.
    m_files.clear();
    m_changed = false;
    QFile record(m_file);
    if (record.exists()) {
        if (!record.open(QIODevice::ReadOnly) || record.size() > kMaxRecordSize) {
            return Status::failure(
                tr("Cannot read the upload record %1: %2").arg(m_file, record.errorString()));
        }
        const QByteArray text = record.readAll();
        const QList<QByteArray> lines = text.split('\n');
        // An existing empty file splits into one empty line and is refused too.
        if (lines.value(0) != kFirstLine) {
            return Status::failure(tr("The upload record %1 is not one this program wrote.").arg(m_file));
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].isEmpty() && !apply(lines[i], false)) {
                m_files.clear();
                return Status::failure(
                    tr("The upload record %1 is damaged in line %2.").arg(m_file).arg(i + 1));
            }
        }
    }
    QFile journal(journalFile());
    // A journal that cannot be opened or is too large is skipped without an error.
    if (journal.exists() && journal.open(QIODevice::ReadOnly) && journal.size() <= kMaxRecordSize) {
        const QByteArray text = journal.readAll();
        // The last line without its line end was cut short by a kill: it did not happen as far as we know.
        const qsizetype complete = text.lastIndexOf('\n') + 1;
        m_changed = true; // folded in by the next commit
        for (const QByteArray &line : text.left(complete).split('\n')) {
            if (!line.isEmpty()) {
                // Bad journal lines are skipped rather than failing the load.
                apply(line, true);
            }
        }
    }
    return {};
}

Status UploadRecord::appendToJournal(const QByteArray &line) {
    m_changed = true;
    if (!m_journal) {
        // The journal opens on the first note and stays open for later ones; the folder may not
        // exist yet for a new record.
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        m_journal = std::make_unique<QFile>(journalFile());
        if (!m_journal->open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QString error = platform::FileErrors::cannotCreate(*m_journal);
            // Dropped so the next note tries to open it again.
            m_journal.reset();
            return Status::failure(error);
        }
    }
    // Written through at once: the line must outlive a kill of the program right after the store.
    if (m_journal->write(line) != line.size() || !m_journal->flush()) {
        return Status::failure(platform::FileErrors::cannotCreate(*m_journal));
    }
    return {};
}

Status UploadRecord::noteStored(const QString &path, const UploadedFile &file) {
    // The map changes even if the journal write fails, so commit still writes this path.
    m_files.insert(path, file);
    return appendToJournal("+ " + fileLine(path, file));
}

Status UploadRecord::noteRemoved(const QString &path) {
    m_files.remove(path);
    return appendToJournal("- " + path.toUtf8() + '\n');
}

QByteArray UploadRecord::text() const {
    QStringList paths = m_files.keys();
    // Sorted so the same map always gives the same text.
    std::sort(paths.begin(), paths.end());
    QByteArray text = kFirstLine + '\n';
    for (const QString &path : std::as_const(paths)) {
        text += fileLine(path, m_files.value(path));
    }
    return text;
}

Status UploadRecord::commit() {
    // A record not yet on disk is written even when empty, so it exists after the first commit.
    if (!m_changed && QFileInfo::exists(m_file)) {
        return {}; // nothing to fold in: the record on disk is this one
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // On failure the journal stays, and the next load replays it.
    TW_TRY(platform::SafeFile::writeWhole(m_file, text()));
    // Closed before it is removed.
    m_journal.reset();
    QFile::remove(journalFile());
    m_changed = false;
    return {};
}

} // namespace tidewell::transfer
