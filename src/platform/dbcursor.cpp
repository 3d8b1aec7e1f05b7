/*
 * Keeps a list of row ids for one table, in the cursor's sort and filter order, and reads a
 * record's values only when the current position reaches it. open() picks a name for the row id
 * and builds the one-row select, then reread() fills m_rows. first(), next() and find() move
 * m_position over that list, and loadCurrent() caches the values of the row there. append() or
 * edit() start collecting writes in m_pending and m_written, and post() turns them into one bound
 * INSERT or UPDATE. Moving, closing, rereading or removing drops those writes through cancel().
 */
#include "platform/dbcursor.h"

#include "platform/dbconnection.h"

#include <algorithm>
#include <QSet>
#include <sqlite3.h>
#include <utility>

namespace tidewell::platform {

// Changing the table makes the columns, row id name and rows invalid, so the cursor closes;
// setting the same name leaves an open cursor as it is.
void DbCursor::setTableName(const QString &name) {
    if (name != m_table) {
        close();
        m_table = name;
    }
}

QString DbCursor::quotedTable() const {
    return DbSyntax::quoteIdentifier(m_table);
}

QString DbCursor::noCurrentRecord() const {
    return tr("No current record.");
}

bool DbCursor::isOpen() const {
    // The session comparison makes the cursor count as closed once the connection's session
    // differs from the one recorded in open(), even while m_open stays true.
    return m_open && m_connection.isConnected() && m_connection.session() == m_session;
}

Status DbCursor::checkOpen() const {
    if (!isOpen()) {
        return Status::failure(tr("Cannot perform this operation on a closed table."));
    }
    return {};
}

Status DbCursor::open() {
    if (isOpen()) {
        return {};
    }
    // Clears anything left from an earlier session, where m_open may still be true, before the
    // table is read again.
    close();
    // This statement is prepared only to learn the column names; no rows are stepped.
    Result<DbStatement> all = m_connection.statement(QStringLiteral("SELECT * FROM ") + quotedTable());
    if (!all) {
        return all;
    }
    QStringList columns;
    for (int i = 0; i < all->columnCount(); ++i) {
        columns.append(all->columnName(i));
    }
    // A column may take one of the row id's names; the row id still answers to the others.
    m_rowid.clear();
    // Takes the first of the three names that no column uses under DbSyntax::sameName; for a table
    // with a column named rowid, for example, _rowid_ is chosen.
    for (const QString &name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (std::none_of(columns.cbegin(), columns.cend(),
                         [&name](const QString &column) { return DbSyntax::sameName(column, name); })) {
            m_rowid = name;
            break;
        }
    }
    // All three names are taken by columns, so no statement here could address a single record.
    if (m_rowid.isEmpty()) {
        return Status::failure(tr("The table %1 has no free name for its row id.").arg(m_table));
    }
    m_columns = columns;
    m_selectRow = QStringLiteral("SELECT * FROM ") + quotedTable() + QStringLiteral(" WHERE ") + m_rowid +
                  QStringLiteral(" = ?");
    // Recorded so that isOpen() can tell when the connection's session has changed since opening.
    m_session = m_connection.session();
    m_open = true;
    // A failed first read closes the cursor again, so it is not left open with no rows.
    const Status read = reread();
    if (!read) {
        close();
    }
    return read;
}

void DbCursor::close() {
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_position = 0;
    m_loaded = false;
    m_values.clear();
    cancel();
}

int DbCursor::recordCount() const {
    return isOpen() ? int(m_rows.size()) : 0;
}

Result<int> DbCursor::columnIndex(const QString &name) const {
    // Callers mostly spell a name as the table does: an exact match is a length check and a compare.
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i) == name) {
            return int(i);
        }
    }
    // The match through DbSyntax::sameName runs only when no column matches exactly, so an exact
    // spelling wins over an earlier column that sameName would also accept.
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (DbSyntax::sameName(m_columns.at(i), name)) {
            return int(i);
        }
    }
    return Result<int>::failure(tr("Field '%1' not found").arg(name));
}

Status DbCursor::reread() {
    cancel();
    // Only row ids are read here, never values; with one sort term on name, descending, and
    // filtering on, the statement selects the row id with a WHERE on name LIKE ?, ordered by name
    // DESC and then by the row id.
    QString sql = QStringLiteral("SELECT ") + m_rowid + QStringLiteral(" FROM ") + quotedTable();
    if (m_filtered && m_filter) {
        const Result<int> column = columnIndex(m_filter->column);
        if (!column) {
            return column;
        }
        // Uses the table's own spelling of the column, and the filter's pattern is bound as a
        // parameter, with backslash as the escape character.
        sql += QStringLiteral(" WHERE ") + DbSyntax::quoteIdentifier(m_columns.at(*column)) +
               QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    sql += QStringLiteral(" ORDER BY ");
    for (const DbSortTerm &term : std::as_const(m_sort)) {
        const Result<int> column = columnIndex(term.column);
        if (!column) {
            return column;
        }
        sql += DbSyntax::quoteIdentifier(m_columns.at(*column)) +
               (term.descending ? QStringLiteral(" DESC, ") : QStringLiteral(" ASC, "));
    }
    // The row id always ends the ORDER BY, so with no sort terms the order is row id order, and
    // rows the terms rank equal keep that order.
    sql += m_rowid;

    Result<DbStatement> select = m_connection.statement(sql);
    if (!select) {
        return select;
    }
    if (m_filtered && m_filter) {
        select->bindText(1, m_filter->likePattern);
    }
    QList<qint64> rows;
    int rc = SQLITE_ROW;
    while ((rc = select->step()) == SQLITE_ROW) {
        rows.append(select->integer(0));
    }
    // Any result other than SQLITE_DONE returns before m_rows or the position is touched.
    if (rc != SQLITE_DONE) {
        return Status::failure(m_connection.engineMessage());
    }
    // The position goes back to the first record, and the cached values are marked stale.
    m_rows = std::move(rows);
    m_position = 0;
    m_loaded = false;
    return {};
}

Status DbCursor::first() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    cancel();
    m_position = 0;
    return {};
}

Status DbCursor::next() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    cancel();
    // Stops one past the last record, the position eof() reports; further calls leave it there.
    if (m_position < m_rows.size()) {
        ++m_position;
    }
    return {};
}

bool DbCursor::eof() const {
    return !isOpen() || m_position >= m_rows.size();
}

Status DbCursor::loadCurrent() {
    if (eof()) {
        return Status::failure(noCurrentRecord());
    }
    const qint64 row = m_rows.at(m_position);
    // Values are read once per row while the position stays on it; moving to another row id reads
    // again.
    if (m_loaded && m_loadedRow == row) {
        return {};
    }
    Result<DbStatement> select = m_connection.statement(m_selectRow);
    if (!select) {
        return select;
    }
    select->bindInteger(1, row);
    const int rc = select->step();
    // No row for the id means the record was deleted after reread() listed it.
    if (rc == SQLITE_DONE) {
        return Status::failure(tr("The record was deleted by another window."));
    }
    // A different column count means the table's columns changed since open(), so the values could
    // no longer line up with m_columns.
    if (rc != SQLITE_ROW || select->columnCount() != m_columns.size()) {
        return Status::failure(rc != SQLITE_ROW
                                   ? m_connection.engineMessage()
                                   : tr("The table %1 was changed by another window.").arg(m_table));
    }
    m_values.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        m_values[i] = select->value(i);
    }
    m_loadedRow = row;
    m_loaded = true;
    return {};
}

Result<QVariant> DbCursor::fieldValue(const QString &column) {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    const Result<int> index = columnIndex(column);
    if (!index) {
        return index;
    }
    return fieldValue(*index);
}

Result<QVariant> DbCursor::fieldValue(int index) {
    // Inside append() or edit(), a written field reads back its pending value; in insert mode an
    // unwritten field reads as null because the new record has no stored values yet.
    if (m_mode != Mode::Browse && m_written.at(index)) {
        return m_pending.at(index);
    }
    if (m_mode == Mode::Insert) {
        return QVariant();
    }
    if (const Status loaded = loadCurrent(); !loaded) {
        return loaded;
    }
    return m_values.at(index);
}

QString DbCursor::textOf(const QVariant &value) {
    if (value.isNull()) {
        return QString(QLatin1String(""));
    }
    // Text, by far the most common, without the variant's conversion.
    return value.typeId() == QMetaType::QString ? *static_cast<const QString *>(value.constData())
                                                : value.toString();
}

Result<QString> DbCursor::fieldText(const QString &column) {
    const Result<QVariant> value = fieldValue(column);
    if (!value) {
        return value;
    }
    return textOf(*value);
}

Result<QString> DbCursor::fieldText(QLatin1String column) {
    // Compares the Latin-1 name with each column exactly. Only when none matches, or the cursor is
    // closed, does it fall back to the QString overload, which reports the closed cursor or the
    // unknown field.
    if (isOpen()) {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i) == column) {
                const Result<QVariant> value = fieldValue(int(i));
                if (!value) {
                    return value;
                }
                return textOf(*value);
            }
        }
    }
    return fieldText(QString(column));
}

Result<qint64> DbCursor::fieldInteger(const QString &column) {
    const Result<QVariant> value = fieldValue(column);
    if (!value) {
        return value;
    }
    // A null column reads as 0 rather than failing.
    if (value->isNull()) {
        return qint64(0);
    }
    if (value->typeId() == QMetaType::LongLong) {
        return value->toLongLong();
    }
    // Other types go through their text: " 42 " gives 42 after trimming, while a double 3.5 gives
    // the text 3.5 and fails.
    bool ok = false;
    const qint64 number = value->toString().trimmed().toLongLong(&ok);
    if (!ok) {
        return Result<qint64>::failure(tr("'%1' is not a valid integer value").arg(value->toString()));
    }
    return number;
}

Status DbCursor::setField(const QString &column, const QVariant &value) {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    if (m_mode == Mode::Browse) {
        return Status::failure(tr("The record is not being edited or added."));
    }
    const Result<int> index = columnIndex(column);
    if (!index) {
        return index;
    }
    // Setting a field twice keeps the last value; m_written decides which columns post() sends.
    m_pending[*index] = value;
    m_written[*index] = true;
    return {};
}

Status DbCursor::setFieldText(const QString &column, const QString &value) {
    // A null QString is still a text: the column becomes empty text, not NULL.
    return setField(column, value.isNull() ? QString(QLatin1String("")) : value);
}

Status DbCursor::setFieldInteger(const QString &column, qint64 value) {
    return setField(column, value);
}

Status DbCursor::append() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    cancel();
    m_mode = Mode::Insert;
    // Both lists are sized to the column count, so every column index stays valid while the record
    // is being written.
    m_pending = QList<QVariant>(m_columns.size());
    m_written = QList<bool>(m_columns.size(), false);
    return {};
}

Status DbCursor::edit() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    // cancel() runs before the eof check, so an edit() with no current record still drops earlier
    // pending writes.
    cancel();
    if (eof()) {
        return Status::failure(noCurrentRecord());
    }
    m_mode = Mode::Edit;
    m_pending = QList<QVariant>(m_columns.size());
    m_written = QList<bool>(m_columns.size(), false);
    return {};
}

Status DbCursor::post() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    if (m_mode == Mode::Browse) {
        return Status::failure(tr("The record is not being edited or added."));
    }
    QList<int> written;
    for (int i = 0; i < m_written.size(); ++i) {
        if (m_written.at(i)) {
            written.append(i);
        }
    }
    // An edit with nothing set needs no statement and just ends the edit.
    if (m_mode == Mode::Edit && written.isEmpty()) {
        cancel();
        return {};
    }

    QString sql;
    if (m_mode == Mode::Insert) {
        // With no columns set, the engine gives every column its default.
        if (written.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + quotedTable() + QStringLiteral(" DEFAULT VALUES");
        } else {
            QString names;
            QString values;
            for (const int i : written) {
                names += (names.isEmpty() ? QString() : QStringLiteral(", ")) +
                         DbSyntax::quoteIdentifier(m_columns.at(i));
                values += values.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            }
            sql = QStringLiteral("INSERT INTO ") + quotedTable() + QStringLiteral(" (") + names +
                  QStringLiteral(") VALUES (") + values + QLatin1Char(')');
        }
    } else {
        QString assignments;
        for (const int i : written) {
            assignments += (assignments.isEmpty() ? QString() : QStringLiteral(", ")) +
                           DbSyntax::quoteIdentifier(m_columns.at(i)) + QStringLiteral(" = ?");
        }
        sql = QStringLiteral("UPDATE ") + quotedTable() + QStringLiteral(" SET ") + assignments +
              QStringLiteral(" WHERE ") + m_rowid + QStringLiteral(" = ?");
    }

    Result<DbStatement> statement = m_connection.statement(sql);
    if (!statement) {
        return statement;
    }
    // Parameters follow the order of written, and for an UPDATE the row id takes the last one; for
    // example, two written columns bind 1 and 2, then the row id binds 3.
    int parameter = 1;
    for (const int i : written) {
        statement->bind(parameter++, m_pending.at(i));
    }
    if (m_mode == Mode::Edit) {
        statement->bindInteger(parameter, m_rows.at(m_position));
    }
    if (statement->step() != SQLITE_DONE) {
        return Status::failure(m_connection.engineMessage());
    }
    if (m_mode == Mode::Insert) {
        // The new row id is appended and made current without rereading, so it sits at the end of
        // the list until the next reread().
        m_rows.append(m_connection.lastInsertRowid());
        m_position = m_rows.size() - 1;
    } else if (m_connection.changes() == 0) {
        cancel();
        return Status::failure(tr("The record was deleted by another window."));
    }
    // Marks the cache stale so the next read fetches what was actually stored.
    m_loaded = false;
    cancel();
    return {};
}

// Called by every move, by close() and by reread(), which is why leaving a record drops writes
// that were never posted.
void DbCursor::cancel() {
    m_mode = Mode::Browse;
    m_pending.clear();
    m_written.clear();
}

Status DbCursor::remove() {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    cancel();
    if (eof()) {
        return Status::failure(noCurrentRecord());
    }
    Result<DbStatement> statement =
        m_connection.statement(QStringLiteral("DELETE FROM ") + quotedTable() + QStringLiteral(" WHERE ") +
                               m_rowid + QStringLiteral(" = ?"));
    if (!statement) {
        return statement;
    }
    statement->bindInteger(1, m_rows.at(m_position));
    if (statement->step() != SQLITE_DONE) {
        return Status::failure(m_connection.engineMessage());
    }
    // Removing the id shifts the following record into m_position, so it becomes current; removing
    // the last one leaves the cursor at eof.
    m_rows.removeAt(m_position);
    m_loaded = false;
    return {};
}

Result<bool> DbCursor::findFirst(const QString &column, const QString &value) {
    return find(column, value);
}

Result<bool> DbCursor::findFirst(const QString &column, qint64 value) {
    return find(column, value);
}

Result<bool> DbCursor::find(const QString &column, const QVariant &value) {
    if (const Status open = checkOpen(); !open) {
        return open;
    }
    cancel();
    const Result<int> index = columnIndex(column);
    if (!index) {
        return index;
    }
    // The engine returns every matching row id regardless of the sort and the filter; the loop
    // below picks among them.
    Result<DbStatement> select = m_connection.statement(
        QStringLiteral("SELECT ") + m_rowid + QStringLiteral(" FROM ") + quotedTable() +
        QStringLiteral(" WHERE ") + DbSyntax::quoteIdentifier(m_columns.at(*index)) + QStringLiteral(" = ?"));
    if (!select) {
        return select;
    }
    select->bind(1, value);
    QSet<qint64> matches;
    int rc = SQLITE_ROW;
    while ((rc = select->step()) == SQLITE_ROW) {
        matches.insert(select->integer(0));
    }
    if (rc != SQLITE_DONE) {
        return Result<bool>::failure(m_connection.engineMessage());
    }
    // The first in the cursor's own order, among the records it sees.
    for (qsizetype i = 0; i < m_rows.size() && !matches.isEmpty(); ++i) {
        if (matches.contains(m_rows.at(i))) {
            m_position = i;
            return true;
        }
    }
    return false;
}

Status DbCursor::addSort(const QString &term) {
    const Result<DbSortTerm> parsed = DbSyntax::parseSortTerm(term);
    if (!parsed) {
        return parsed;
    }
    // The term is added first so that reread() uses it, then removed again if the reread fails,
    // leaving the sort list as it was; a closed cursor keeps it for the next open().
    m_sort.append(*parsed);
    if (!isOpen()) {
        return {};
    }
    const Status read = reread();
    if (!read) {
        m_sort.removeLast();
    }
    return read;
}

// Does not reread: an open cursor keeps its present order until something reads it again.
void DbCursor::clearSort() {
    m_sort.clear();
}

Status DbCursor::setFilter(const QString &condition) {
    const Result<DbFilter> parsed = DbSyntax::parseFilter(condition);
    if (!parsed) {
        return parsed;
    }
    // The previous filter is kept so that a failed reread restores it; with filtering off, the new
    // filter is only stored.
    const std::optional<DbFilter> previous = std::exchange(m_filter, *parsed);
    const Status read = m_filtered && isOpen() ? reread() : Status();
    if (!read) {
        m_filter = previous;
    }
    return read;
}

Status DbCursor::setFiltered(bool on) {
    if (on && !m_filter) {
        return Status::failure(tr("No filter is set."));
    }
    // The flag goes back to its old value if the reread fails, so the rows and the flag stay in
    // step.
    const bool previous = std::exchange(m_filtered, on);
    const Status read = isOpen() ? reread() : Status();
    if (!read) {
        m_filtered = previous;
    }
    return read;
}

} // namespace tidewell::platform
