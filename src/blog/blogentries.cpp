/*
 * Reads and changes the entries in the blog database's two tables, active and archived, through
 * cursors on the single connection held by BlogEntries. Each change runs in a transaction. Adding
 * appends rows numbered after the current count, and editing finds a row by id and posts new field
 * values. Deleting, archiving or restoring removes or copies a row and then renumbers both tables
 * so their ids run from 1 upward in cursor order. After such a change the connection is closed,
 * the file compacted and repaired, and the connection opened again. readEntry reads the cursor's
 * current row and is also used by the publishing code.
 */
#include "blog/blogentries.h"

#include "blog/blogdatabase.h"
#include "blog/entrytext.h"
#include "channel/rss_global.h"
#include "platform/clock.h"
#include "platform/dbcursor.h"
#include "platform/guid.h"

#include <initializer_list>
#include <utility>

namespace tidewell::blog {

using platform::DbCursor;
using platform::DbTransaction;
using platform::Result;
using platform::Status;

namespace {

// Columns an entry keeps when it moves between the tables.
const QStringList &movedColumns() {
    // id, archived and modifiedat are left out because move sets them itself for the target table.
    static const QStringList columns = {
        QStringLiteral("date"),    QStringLiteral("time"),     QStringLiteral("author"),
        QStringLiteral("title"),   QStringLiteral("category"), QStringLiteral("link"),
        QStringLiteral("linkdes"), QStringLiteral("blogtext"), QStringLiteral("shortblogtext"),
        QStringLiteral("month"),   QStringLiteral("Year"),     QStringLiteral("guid")};
    return columns;
}

Status setTexts(DbCursor &cursor, std::initializer_list<std::pair<const char *, QString>> values) {
    for (const auto &[column, value] : values) {
        if (Status set = cursor.setFieldText(QLatin1String(column), value); !set) {
            return set;
        }
    }
    return {};
}

// The date and the two columns that follow it, and the time; an invalid date or time is left as stored.
Status writeDateTime(DbCursor &cursor, const QDate &date, const QTime &time) {
    // month and Year are written from the same date as the date column, which is what the archive
    // pages filter on. For 2024-03-05 the row stores "2024-03-05", monthNames().value(3) and
    // "2024".
    if (date.isValid()) {
        TW_TRY(setTexts(cursor, {{"date", BlogEntries::dateText(date)},
                                 {"month", channel::monthNames().value(date.month())},
                                 {"Year", QString::number(date.year())}}));
    }
    if (time.isValid()) {
        TW_TRY(cursor.setFieldText(QStringLiteral("time"), BlogEntries::timeText(time)));
    }
    return {};
}

// The fields of an entry that its writer gives, as Add entry and Save changes write them.
Status writeDraft(DbCursor &cursor, const EntryDraft &draft) {
    // The html goes through crlfLines and the plain text through shortText. The date and time are
    // written only when valid, so a draft without them keeps the stored ones.
    TW_TRY(setTexts(cursor, {{"author", draft.author},
                             {"title", draft.title},
                             {"category", draft.category},
                             {"link", draft.link},
                             {"linkdes", draft.linkdes},
                             {"blogtext", crlfLines(draft.html)},
                             {"shortblogtext", shortText(draft.plainText)}}));
    return writeDateTime(cursor, draft.date, draft.time);
}

// Opens cursor on table and makes the entry with that id current: false when there is none.
Result<bool> findEntry(DbCursor &cursor, EntryTable table, qint64 id) {
    // With no filter set, the cursor opens on the whole table. findFirst leaves it on the matching
    // row, which callers then read, edit or remove.
    cursor.setTableName(tableName(table));
    TW_TRY(cursor.open());
    return cursor.findFirst(QStringLiteral("id"), id);
}

// Drops every status text and overrides nothing else; it is handed out through
// RepairProgress::silent.
class SilentRepairProgress final : public RepairProgress {
public:
    void status(const QString &) override {}
};

} // namespace

QString tableName(EntryTable table) {
    return table == EntryTable::Active ? kActiveTable : kArchivedTable;
}

RepairProgress &RepairProgress::silent() {
    // One instance serves the whole program, so a caller can pass it by reference without owning a
    // progress object.
    static SilentRepairProgress silent;
    return silent;
}

BlogEntries::BlogEntries(const QString &path) {
    // Only names the file; nothing is opened until connect.
    m_connection.setFile(path);
}

BlogEntries::~BlogEntries() = default;

Status BlogEntries::connect() {
    return m_connection.connect();
}

void BlogEntries::disconnect() {
    m_connection.disconnect();
}

QString BlogEntries::dateText(const QDate &date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString BlogEntries::timeText(const QTime &time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString BlogEntries::stampText(const QDateTime &moment) {
    return dateText(moment.date()) + QLatin1Char(' ') + timeText(moment.time());
}

QString BlogEntries::newGuid() {
    const QUuid guid = platform::Guid::create();
    // A null uuid from the generator gives an empty guid rather than the text of the null uuid.
    // Otherwise the result is 32 lowercase hex digits without braces or dashes.
    if (guid.isNull()) {
        return {};
    }
    return guid.toString(QUuid::Id128).toLower();
}

Result<QList<EntryRow>> BlogEntries::rows(EntryTable table) {
    TW_TRY(connect());
    // One snapshot, so a list never shows half of another window's command.
    DbTransaction snapshot(m_connection, platform::DbConnection::TransactionMode::Read);
    TW_TRY(snapshot.begin());
    DbCursor cursor(m_connection);
    cursor.setTableName(tableName(table));
    TW_TRY(cursor.open());
    QList<EntryRow> rows;
    rows.reserve(cursor.recordCount());
    for (; !cursor.eof(); (void)cursor.next()) {
        EntryRow row;
        const Result<qint64> id = cursor.fieldInteger(QStringLiteral("id"));
        const Result<qint64> archived = cursor.fieldInteger(QStringLiteral("archived"));
        // texts and names pair by index, so both arrays must keep the same order and length, which
        // is four.
        QString *texts[] = {&row.date, &row.time, &row.author, &row.title};
        const char *names[] = {"date", "time", "author", "title"};
        for (int i = 0; i < 4; ++i) {
            const Result<QString> text = cursor.fieldText(QLatin1String(names[i]));
            if (!text) {
                return text;
            }
            *texts[i] = *text;
        }
        TW_TRY(id);
        TW_TRY(archived);
        row.id = *id;
        row.archived = *archived;
        rows.append(row);
    }
    return rows;
}

Result<std::optional<BlogEntry>> BlogEntries::entry(EntryTable table, qint64 id) {
    TW_TRY(connect());
    DbCursor cursor(m_connection);
    const Result<bool> found = findEntry(cursor, table, id);
    if (!found) {
        return found;
    }
    // A missing id is not an error: the result then holds an empty optional, while a cursor
    // failure holds its error.
    if (!*found) {
        return std::optional<BlogEntry>();
    }
    Result<BlogEntry> entry = readEntry(cursor);
    if (!entry) {
        return entry;
    }
    return std::optional<BlogEntry>(std::move(*entry));
}

// Reads the current row and does not move the cursor; a caller that loops, such as writeMonthRows,
// calls next itself.
Result<BlogEntry> readEntry(DbCursor &cursor) {
    BlogEntry entry;
    const std::pair<const char *, QString *> texts[] = {{"date", &entry.row.date},
                                                        {"time", &entry.row.time},
                                                        {"author", &entry.row.author},
                                                        {"title", &entry.row.title},
                                                        {"category", &entry.category},
                                                        {"link", &entry.link},
                                                        {"linkdes", &entry.linkdes},
                                                        {"blogtext", &entry.blogtext},
                                                        {"shortblogtext", &entry.shortblogtext},
                                                        {"guid", &entry.guid},
                                                        {"month", &entry.month},
                                                        {"Year", &entry.year},
                                                        {"modifiedat", &entry.modifiedat}};
    for (const auto &[column, target] : texts) {
        Result<QString> text = cursor.fieldText(QLatin1String(column));
        if (!text) {
            return text;
        }
        *target = std::move(*text);
    }
    const Result<qint64> id = cursor.fieldInteger(QStringLiteral("id"));
    const Result<qint64> archived = cursor.fieldInteger(QStringLiteral("archived"));
    TW_TRY(id);
    TW_TRY(archived);
    entry.row.id = *id;
    entry.row.archived = *archived;
    return entry;
}

// A single entry takes the same path as a batch, so the returned last id is its own id.
Result<qint64> BlogEntries::add(const EntryDraft &draft) {
    return addAll({draft});
}

Result<qint64> BlogEntries::addAll(const QList<EntryDraft> &drafts) {
    TW_TRY(connect());
    DbTransaction transaction(m_connection);
    TW_TRY(transaction.begin());
    DbCursor cursor(m_connection);
    cursor.setTableName(kActiveTable);
    TW_TRY(cursor.open());
    // New ids continue from the row count, which holds because removing and moving renumber both
    // tables from 1. With 5 rows and two drafts the new ids are 6 and 7, and 7 is returned.
    qint64 id = cursor.recordCount();
    for (const EntryDraft &draft : drafts) {
        // Each entry is first stamped with the current moment. writeDraft then overwrites the date
        // and time with the draft's own where those are valid.
        const QDateTime now = platform::Clock::now();
        ++id;
        TW_TRY(cursor.append());
        TW_TRY(cursor.setFieldInteger(QStringLiteral("id"), id));
        TW_TRY(cursor.setFieldInteger(QStringLiteral("archived"), 0));
        // The entry's guid names its published page for as long as the entry lives.
        TW_TRY(setTexts(cursor, {{"guid", newGuid()}, {"modifiedat", QString()}}));
        TW_TRY(writeDateTime(cursor, now.date(), now.time()));
        TW_TRY(writeDraft(cursor, draft));
        TW_TRY(cursor.post());
    }
    cursor.close();
    TW_TRY(transaction.commit());
    return id;
}

// Returns false when no active row has the id or accept refuses it, and true once the write is
// committed. Errors from any step are returned unchanged.
Result<bool> BlogEntries::editActive(qint64 id, const std::function<Result<bool>(DbCursor &)> &accept,
                                     const std::function<Status(DbCursor &)> &write) {
    TW_TRY(connect());
    DbTransaction transaction(m_connection);
    TW_TRY(transaction.begin());
    DbCursor cursor(m_connection);
    const Result<bool> found = findEntry(cursor, EntryTable::Active, id);
    if (!found || !*found) {
        return found;
    }
    if (accept) {
        if (const Result<bool> accepted = accept(cursor); !accepted || !*accepted) {
            return accepted;
        }
    }
    TW_TRY(cursor.edit());
    TW_TRY(write(cursor));
    TW_TRY(cursor.post());
    cursor.close();
    TW_TRY(transaction.commit());
    return true;
}

Result<bool> BlogEntries::saveChanges(qint64 id, const EntryDraft &draft, const QString &expectedGuid) {
    const auto sameEntry = [&expectedGuid](DbCursor &cursor) -> Result<bool> {
        // An empty expected guid skips the check. Otherwise the row's guid must match, so a save
        // aimed at an entry whose id now belongs to another entry returns false instead of
        // overwriting it.
        if (expectedGuid.isEmpty()) {
            return true;
        }
        const Result<QString> guid = cursor.fieldText(QStringLiteral("guid"));
        if (!guid) {
            return guid;
        }
        return *guid == expectedGuid;
    };
    return editActive(id, sameEntry, [&draft](DbCursor &cursor) { return writeDraft(cursor, draft); });
}

Result<bool> BlogEntries::setDateTime(qint64 id, const QDate &date, const QTime &time) {
    // No accept check here: any active row with this id gets the new date and time.
    return editActive(id, {}, [&](DbCursor &cursor) { return writeDateTime(cursor, date, time); });
}

Result<bool> BlogEntries::remove(qint64 id, RepairProgress &progress) {
    TW_TRY(connect());
    {
        DbTransaction transaction(m_connection);
        TW_TRY(transaction.begin());
        DbCursor cursor(m_connection);
        const Result<bool> found = findEntry(cursor, EntryTable::Active, id);
        if (!found || !*found) {
            return found;
        }
        TW_TRY(cursor.remove());
        cursor.close();
        // Renumbering runs in the same transaction as the removal, so the ids never show a gap
        // once committed.
        TW_TRY(renumberBoth(progress));
        TW_TRY(transaction.commit());
    }
    TW_TRY(compact(progress));
    return true;
}

Result<bool> BlogEntries::archive(qint64 id, RepairProgress &progress) {
    return move(EntryTable::Active, id, progress);
}

Result<bool> BlogEntries::restore(qint64 id, RepairProgress &progress) {
    return move(EntryTable::Archived, id, progress);
}

Result<bool> BlogEntries::move(EntryTable from, qint64 id, RepairProgress &progress) {
    TW_TRY(connect());
    // The direction follows from the source table alone; archive and restore differ only in which
    // table they pass.
    const EntryTable to = from == EntryTable::Active ? EntryTable::Archived : EntryTable::Active;
    {
        DbTransaction transaction(m_connection);
        TW_TRY(transaction.begin());
        DbCursor source(m_connection);
        const Result<bool> found = findEntry(source, from, id);
        if (!found || !*found) {
            return found;
        }
        DbCursor target(m_connection);
        target.setTableName(tableName(to));
        TW_TRY(target.open());
        // An archived entry keeps its id until the renumbering; a restored one comes last.
        const qint64 newId = to == EntryTable::Archived ? id : target.recordCount() + 1;
        TW_TRY(target.append());
        for (const QString &column : movedColumns()) {
            const Result<QString> value = source.fieldText(column);
            TW_TRY(value);
            TW_TRY(target.setFieldText(column, *value));
        }
        TW_TRY(target.setFieldInteger(QStringLiteral("id"), newId));
        TW_TRY(target.setFieldInteger(QStringLiteral("archived"), to == EntryTable::Archived ? 1 : 0));
        // renumberBoth then stamps every row of both tables, this one included, with its own
        // moment.
        TW_TRY(target.setFieldText(QStringLiteral("modifiedat"), stampText(platform::Clock::now())));
        TW_TRY(target.post());
        // The source row is removed only after the copy was posted, and both steps commit
        // together.
        TW_TRY(source.remove());
        source.close();
        target.close();
        TW_TRY(renumberBoth(progress));
        TW_TRY(transaction.commit());
    }
    TW_TRY(compact(progress));
    return true;
}

Status BlogEntries::repair(RepairProgress &progress) {
    TW_TRY(connect());
    // Repair rewrites every row of both tables, so the connection is readied for whole-file work
    // first.
    TW_TRY(BlogDatabase::prepareForWholeFile(m_connection));
    {
        DbTransaction transaction(m_connection);
        TW_TRY(transaction.begin());
        TW_TRY(renumberBoth(progress));
        TW_TRY(transaction.commit());
    }
    return compact(progress);
}

Status BlogEntries::renumberBoth(RepairProgress &progress) {
    // One stamp serves both tables, so every row renumbered in one run carries the same
    // modifiedat.
    const QString now = stampText(platform::Clock::now());
    TW_TRY(renumber(EntryTable::Active, now, progress));
    return renumber(EntryTable::Archived, now, progress);
}

Status BlogEntries::renumber(EntryTable table, const QString &now, RepairProgress &progress) {
    DbCursor cursor(m_connection);
    cursor.setTableName(tableName(table));
    // A failed open is kept in status, so the loop does not run and that failure is returned.
    const Status opened = cursor.open();
    const int count = cursor.recordCount();
    const qint64 archived = table == EntryTable::Archived ? 1 : 0;
    const auto renumberRow = [&](int k) -> Status {
        TW_TRY(cursor.edit());
        TW_TRY(cursor.setFieldInteger(QStringLiteral("id"), k));
        TW_TRY(cursor.setFieldInteger(QStringLiteral("archived"), archived));
        TW_TRY(cursor.setFieldText(QStringLiteral("modifiedat"), now));
        TW_TRY(cursor.post());
        return cursor.next();
    };
    progress.setMaximum(count);
    Status status = opened;
    // Rows get ids 1 to count in cursor order, stopping at the first failed step. Rows read with
    // ids 1, 2, 4 become 1, 2, 3.
    for (int k = 1; status && k <= count; ++k) {
        progress.status(tr("Scanning record #%1").arg(k));
        progress.setPosition(k);
        status = renumberRow(k);
    }
    // The position goes back to 0 even after a failure.
    progress.setPosition(0);
    return status;
}

Status BlogEntries::compact(RepairProgress &progress) {
    // Compaction and repair work on the file by its path, so the connection is closed first and
    // opened again at the end.
    m_connection.disconnect();
    progress.compactionText(tr("Compacting database.."));
    const auto compactAndRepair = [this]() -> Status {
        TW_TRY(platform::DbConnection::compact(path()));
        return platform::DbConnection::repair(path());
    };
    const Status status = compactAndRepair();
    // The compaction text is cleared whatever the result.
    progress.compactionText(QString());
    const Status connected = connect();
    // A compaction or repair failure is returned first. Otherwise the result of reconnecting is
    // returned, and the object is usable only if that succeeded.
    return status ? connected : status;
}

} // namespace tidewell::blog
