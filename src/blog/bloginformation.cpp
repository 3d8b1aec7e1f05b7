/*
 * Reads and writes the single record of the blog information table through a DbCursor. read by
 * path opens its own connection and passes it to the connection overload, which returns the first
 * record's id, name, owner and email. On an empty table that overload returns a default
 * BlogInformation. change opens its own connection and, inside one transaction, appends a record
 * or edits the one with the given id, falling back to the first record. It then writes the three
 * texts and a "modified" stamp, posts, and commits. Any failing step returns early through TW_TRY
 * before the commit.
 */
#include "blog/bloginformation.h"

#include "blog/blogentries.h"
#include "platform/clock.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"

namespace tidewell::blog {

using platform::DbConnection;
using platform::DbCursor;
using platform::DbTransaction;
using platform::Result;
using platform::Status;

Result<BlogInformation> BlogInformationRecord::read(const QString &path) {
    DbConnection connection;
    connection.setFile(path);
    if (Status connected = connection.connect(); !connected) {
        return connected;
    }
    return read(connection);
}

Result<BlogInformation> BlogInformationRecord::read(DbConnection &connection) {
    DbCursor cursor(connection);
    cursor.setTableName(kInformationTable);
    if (Status open = cursor.open(); !open) {
        return open;
    }
    BlogInformation information;
    // An empty table is not an error: the result keeps id 0 and empty texts.
    if (cursor.eof()) {
        return information;
    }
    const Result<qint64> id = cursor.fieldInteger(QStringLiteral("id"));
    if (!id) {
        return id;
    }
    information.id = *id;
    // Column names are paired with the fields they fill so one loop reads all three; the first
    // failing read is returned as the error.
    const std::pair<const char *, QString *> texts[] = {{"blogname", &information.name},
                                                        {"blogowner", &information.owner},
                                                        {"blogemail", &information.email}};
    for (const auto &[column, target] : texts) {
        const Result<QString> text = cursor.fieldText(QLatin1String(column));
        if (!text) {
            return text;
        }
        *target = *text;
    }
    return information;
}

Status BlogInformationRecord::change(const BlogInformation &information, const QString &path) {
    DbConnection connection;
    connection.setFile(path);
    TW_TRY(connection.connect());
    DbTransaction transaction(connection);
    TW_TRY(transaction.begin());
    DbCursor cursor(connection);
    cursor.setTableName(kInformationTable);
    TW_TRY(cursor.open());
    if (cursor.eof()) {
        TW_TRY(cursor.append());
        // A new record takes the given id, or 1 when that id is 0 or negative.
        TW_TRY(cursor.setFieldInteger(QStringLiteral("id"), information.id > 0 ? information.id : 1));
    } else {
        const Result<bool> found = cursor.findFirst(QStringLiteral("id"), information.id);
        TW_TRY(found);
        if (!*found) {
            // When no record has that id, the first record is edited instead, so change never adds
            // a second record to a table that has one.
            TW_TRY(cursor.first());
        }
        TW_TRY(cursor.edit());
    }
    const std::pair<const char *, QString> values[] = {
        {"blogname", information.name},
        {"blogowner", information.owner},
        {"blogemail", information.email},
        {"modified", BlogEntries::stampText(platform::Clock::now())}};
    for (const auto &[column, value] : values) {
        TW_TRY(cursor.setFieldText(QLatin1String(column), value));
    }
    TW_TRY(cursor.post());
    cursor.close();
    return transaction.commit();
}

} // namespace tidewell::blog
