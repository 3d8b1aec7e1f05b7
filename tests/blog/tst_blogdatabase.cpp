/*
 * Tests for blog::BlogDatabase::ensureExists, each running inside a fresh test::TestHome. Each
 * test calls ensureExists, then inspects the resulting file through DbConnection and DbCursor or
 * by its raw bytes. The checks cover four cases: a first call creating the tables, a second call
 * keeping existing rows, a blocked folder producing a failure with no file, and the stored SQLite
 * user_version deciding whether an existing file is accepted. In every case the file must stay
 * byte-for-byte unchanged.
 */
#include "blog/blogdatabase.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"
#include "testhome.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace tidewell;
using platform::DbConnection;
using platform::DbCursor;

class TstBlogDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstUse_createsEmptyTablesAndOneInformationRecord();
    void existingFile_isLeftAsItIs();
    void unwritableUserFolder_failsWithoutAFile();
    void unknownFormatVersion_isRefusedAndLeftAsItIs_data();
    void unknownFormatVersion_isRefusedAndLeftAsItIs();
};

void TstBlogDatabase::firstUse_createsEmptyTablesAndOneInformationRecord() {
    test::TestHome home;
    // The home starts without a database, so the status below reflects a real creation.
    QVERIFY(!QFileInfo::exists(blog::BlogDatabase::path()));
    const platform::Status status = blog::BlogDatabase::ensureExists();
    QVERIFY2(status, qPrintable(status.error()));

    DbConnection connection;
    connection.setFile(blog::BlogDatabase::path());
    QVERIFY(connection.connect());
    DbCursor cursor(connection);
    // The active and archived tables must both start empty and carry the same seven columns,
    // matched case-insensitively.
    for (const QString &table : {blog::kActiveTable, blog::kArchivedTable}) {
        cursor.setTableName(table);
        QVERIFY(cursor.open());
        QCOMPARE(cursor.recordCount(), 0);
        for (const char *column : {"id", "date", "guid", "month", "year", "modifiedat", "blogtext"}) {
            QVERIFY2(cursor.columnNames().contains(QString::fromLatin1(column), Qt::CaseInsensitive), column);
        }
    }
    // The information table must hold exactly one row, and its id must be 1.
    cursor.setTableName(blog::kInformationTable);
    QVERIFY(cursor.open());
    QCOMPARE(cursor.recordCount(), 1);
    QCOMPARE(cursor.fieldInteger(QStringLiteral("id")).value(), 1);
}

void TstBlogDatabase::existingFile_isLeftAsItIs() {
    test::TestHome home;
    QVERIFY(blog::BlogDatabase::ensureExists());
    {
        DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        DbCursor cursor(connection);
        cursor.setTableName(blog::kActiveTable);
        QVERIFY(cursor.open());
        QVERIFY(cursor.append());
        // A row in the active table marks the file; if the second call recreated the database, the
        // count below would be 0.
        QVERIFY(cursor.setFieldText(QStringLiteral("title"), QStringLiteral("kept")));
        QVERIFY(cursor.post());
    }
    QVERIFY(blog::BlogDatabase::ensureExists());
    DbConnection connection;
    connection.setFile(blog::BlogDatabase::path());
    QVERIFY(connection.connect());
    DbCursor cursor(connection);
    cursor.setTableName(blog::kActiveTable);
    QVERIFY(cursor.open());
    QCOMPARE(cursor.recordCount(), 1);
}

void TstBlogDatabase::unwritableUserFolder_failsWithoutAFile() {
    // A plain file where the "blog" folder belongs: no folder can be made there, even for root.
    test::TestHome home;
    QFile blocker(home.filePath(QStringLiteral("blog")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const platform::Status status = blog::BlogDatabase::ensureExists();
    QVERIFY(!status);
    // The reason the system gives, after the path: never an empty one.
    QVERIFY2(status.error().startsWith(
                 QStringLiteral("Cannot create file %1: ").arg(home.filePath(QStringLiteral("blog")))) &&
                 status.error().endsWith(QLatin1String("Not a directory")),
             qPrintable(status.error()));
    // A failed call must not leave a partial database file behind.
    QVERIFY(!QFileInfo::exists(blog::BlogDatabase::path()));
}

// Versions 30 and 40 must be accepted, while 50 and the unset default 0 must be refused.
void TstBlogDatabase::unknownFormatVersion_isRefusedAndLeftAsItIs_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("30") << 30 << true;
    QTest::newRow("40") << 40 << true;
    QTest::newRow("a newer program's 50") << 50 << false;
    QTest::newRow("never set") << 0 << false;
}

void TstBlogDatabase::unknownFormatVersion_isRefusedAndLeftAsItIs() {
    QFETCH(int, version);
    QFETCH(bool, accepted);
    test::TestHome home;
    QVERIFY(blog::BlogDatabase::ensureExists());
    {
        DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        // DELETE journal mode keeps the write in the main file instead of a side file, so the byte
        // snapshot below sees the stored version.
        QVERIFY(connection.executeScript(
            QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA user_version = %1").arg(version)));
    }
    QFile file(blog::BlogDatabase::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // These raw bytes are compared after the call, so both acceptance and refusal must leave the
    // file untouched.
    const QByteArray before = file.readAll();
    file.close();

    const platform::Status status = blog::BlogDatabase::ensureExists();
    QCOMPARE(bool(status), accepted);
    if (!accepted) {
        // A refusal must name the file path and the version followed by a comma, for example "
        // 50,".
        QVERIFY2(status.error().contains(blog::BlogDatabase::path()) &&
                     status.error().contains(QStringLiteral(" %1,").arg(version)),
                 qPrintable(status.error()));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// QTEST_GUILESS_MAIN runs these tests without a GUI application object.
QTEST_GUILESS_MAIN(TstBlogDatabase)
#include "tst_blogdatabase.moc"
