/*
 * Tests the blog entry commands of BlogEntries against a real blog database created in a fresh
 * temporary home for each test. init builds the home, makes sure the database exists, creates a
 * BlogEntries and pins the clock to kNow, so every date, time and modification stamp is
 * predictable; cleanup releases them in reverse order and clears the clock source. The helpers
 * build drafts whose fields all derive from a title, list a table as "id:title:archived" lines,
 * and read both entry tables raw through a separate connection. That raw snapshot lets a test show
 * that a command which found nothing, or failed part way, left every stored field as it was.
 */
#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/bloginformation.h"
#include "platform/clock.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"
#include "testhome.h"

#include <QRegularExpression>
#include <QTest>

using namespace tidewell;
using blog::BlogEntries;
using blog::EntryDraft;
using blog::EntryTable;
using platform::Result;

namespace {

// Installed by init as the clock, so tests expect "2026-03-12", "21:05:09", month "March" and year
// "2026" wherever the program stamps the current moment.
const QDateTime kNow(QDate(2026, 3, 12), QTime(21, 5, 9));

// Every field derives from the title, so entries can be told apart; an empty plain gives title + "
// body", e.g. "B body". The html joins two paragraphs with "\n", which add_fillsTheProgramsFields
// expects stored with "\r\n" line ends.
EntryDraft draft(const QString &title, const QString &plain = QString()) {
    EntryDraft d;
    d.author = QStringLiteral("Ann");
    d.title = title;
    d.category = QStringLiteral("Travel");
    d.link = QStringLiteral("http://example.com/") + title;
    d.linkdes = QStringLiteral("about ") + title;
    d.plainText = plain.isEmpty() ? title + QStringLiteral(" body") : plain;
    // Escaping keeps a body containing "<" or "&" inside its paragraph.
    d.html = QStringLiteral("<p>") + d.plainText.toHtmlEscaped() + QStringLiteral("</p>\n<p>two</p>");
    return d;
}

// "id:title:archived" per entry of a table, in stored order.
QStringList ids(BlogEntries &entries, EntryTable table) {
    const auto rows = entries.rows(table);
    // On failure the list holds one "error: ..." line, so a failing QCOMPARE prints the error
    // instead of a bare empty list.
    if (!rows) {
        return {QStringLiteral("error: ") + rows.error()};
    }
    QStringList out;
    for (const blog::EntryRow &row : *rows) {
        // E.g. "2:C:0" for the second row, titled C, with archived 0.
        out << QStringLiteral("%1:%2:%3").arg(row.id).arg(row.title).arg(row.archived);
    }
    return out;
}

// Everything stored in both tables, to show that a command changed nothing.
QStringList snapshot(const QString &path) {
    // Reads the file through its own connection rather than through BlogEntries, so the comparison
    // sees what is stored on disk.
    platform::DbConnection connection;
    connection.setFile(path);
    if (!connection.connect()) {
        return {QStringLiteral("no connection")};
    }
    QStringList out;
    platform::DbCursor cursor(connection);
    // Active table first, then archived; each line starts with its table name, so an entry moved
    // between tables changes the snapshot even if its fields do not.
    for (const QString &table : {blog::kActiveTable, blog::kArchivedTable}) {
        cursor.setTableName(table);
        if (!cursor.open()) {
            return {QStringLiteral("cannot open ") + table};
        }
        for (; !cursor.eof(); (void)cursor.next()) {
            QStringList fields;
            for (const QString &column : cursor.columnNames()) {
                fields << cursor.fieldText(column).value();
            }
            // Fields are joined with "|" in the cursor's column order.
            out << table + QLatin1Char('|') + fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Empty when the lookup fails or finds no entry with that id.
QString guidOf(BlogEntries &entries, EntryTable table, qint64 id) {
    const auto found = entries.entry(table, id);
    return found && *found ? (*found)->guid : QString();
}

} // namespace

// The blog entry commands on a real blog database in a temporary user folder.
class TstBlogEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void add_fillsTheProgramsFields();
    void shortText_keepsWholeCharacters_data();
    void shortText_keepsWholeCharacters();
    void deleteSecondOfThree_leavesOneAndTwo();
    void archiveAndRestore_renumberBothTables();
    void activeEntryMarkedArchived_isArchivedAndMended();
    void setDate_monthAndYearFollow_data();
    void setDate_monthAndYearFollow();
    void saveChanges_keepsDateUnlessGiven();
    void add_takesAGivenDateAndTime();
    void guid_lastsForTheEntrysLife_data();
    void guid_lastsForTheEntrysLife();
    void unknownId_changesNothing_data();
    void unknownId_changesNothing();
    void failureHalfWay_leavesTablesAsBefore_data();
    void failureHalfWay_leavesTablesAsBefore();
    void repair_reportsEveryRecordAndTheCompaction();
    void information_changedTwiceStaysOneRecord();
    void information_emptyTableGetsTheRecord();

private:
    // The temporary user folder the blog database lives in; it must outlive m_entries.
    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<BlogEntries> m_entries;
    int m_guids = 0;
};

// The home comes first so the database is created inside it; the clock is fixed before any command
// runs.
void TstBlogEntries::init() {
    m_home = std::make_unique<test::TestHome>();
    QVERIFY(blog::BlogDatabase::ensureExists());
    m_entries = std::make_unique<BlogEntries>();
    platform::Clock::setSource([] { return kNow; });
}

// The entries object is released before the home so nothing of the blog is still held when its
// folder goes; an empty source ends the fixed clock.
void TstBlogEntries::cleanup() {
    m_entries.reset();
    m_home.reset();
    platform::Clock::setSource({});
}

// Ids start at 1 and follow the order of adding; the second entry gets kNow's day and time, the
// English month name, archived 0, and a guid of 32 lowercase hex digits different from the first
// entry's.
void TstBlogEntries::add_fillsTheProgramsFields() {
    QCOMPARE(m_entries->add(draft(QStringLiteral("A"))).value(), 1);
    QCOMPARE(m_entries->add(draft(QStringLiteral("B"))).value(), 2);
    const auto found = m_entries->entry(EntryTable::Active, 2);
    QVERIFY(found && *found);
    const blog::BlogEntry &entry = **found;
    QCOMPARE(entry.row.date, QStringLiteral("2026-03-12"));
    QCOMPARE(entry.row.time, QStringLiteral("21:05:09"));
    QCOMPARE(entry.month, QStringLiteral("March"));
    QCOMPARE(entry.year, QStringLiteral("2026"));
    QCOMPARE(entry.row.archived, 0);
    QCOMPARE(entry.blogtext, QStringLiteral("<p>B body</p>\r\n<p>two</p>\r\n"));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(entry.guid).hasMatch(),
             qPrintable(entry.guid));
    QVERIFY(entry.guid != guidOf(*m_entries, EntryTable::Active, 1));
}

// shortblogtext keeps at most 200 characters of the plain text, counted as whole characters, not
// UTF-16 units: 250 emoji keep 200 emoji, which are 400 units.
void TstBlogEntries::shortText_keepsWholeCharacters_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("stored");

    const QString latin = QString(250, QLatin1Char('x'));
    const QString greek = QString(250, QChar(0x03b1)); // alpha
    QString emoji;
    for (int i = 0; i < 250; ++i) {
        emoji += QString::fromUtf8("\xf0\x9f\x8c\x8a"); // a wave, two UTF-16 units
    }
    const QString wave = QString::fromUtf8("\xf0\x9f\x8c\x8a");
    QTest::newRow("250 latin letters") << latin << latin.left(200);
    QTest::newRow("250 greek letters") << greek << greek.left(200);
    QTest::newRow("250 emoji") << emoji << emoji.left(400);
    // 199 letters and the wave make 200 characters (201 units), so the wave stays whole and only
    // "zz" is cut.
    QTest::newRow("emoji as the 200th character")
        << QString(199, QLatin1Char('y')) + wave + QStringLiteral("zz")
        << QString(199, QLatin1Char('y')) + wave;
    // 200 letters already reach the limit, so the wave as the 201st is dropped whole rather than
    // split.
    QTest::newRow("emoji as the 201st character")
        << QString(200, QLatin1Char('y')) + wave << QString(200, QLatin1Char('y'));
    QTest::newRow("short body") << QStringLiteral("short") << QStringLiteral("short");
}

void TstBlogEntries::shortText_keepsWholeCharacters() {
    QFETCH(QString, body);
    QFETCH(QString, stored);
    // The body goes in as plainText, which is what the short text is cut from.
    QVERIFY(m_entries->add(draft(QStringLiteral("T"), body)));
    QCOMPARE((*m_entries->entry(EntryTable::Active, 1).value()).shortblogtext, stored);
}

// Deleting renumbers the rest: removing 2 of A, B, C makes C id 2.
void TstBlogEntries::deleteSecondOfThree_leavesOneAndTwo() {
    QVERIFY(m_entries->addAll(
        {draft(QStringLiteral("A")), draft(QStringLiteral("B")), draft(QStringLiteral("C"))}));
    QCOMPARE(m_entries->remove(2, blog::RepairProgress::silent()).value(), true);
    QCOMPARE(ids(*m_entries, EntryTable::Active),
             QStringList({QStringLiteral("1:A:0"), QStringLiteral("2:C:0")}));
    QCOMPARE(m_entries->remove(1, blog::RepairProgress::silent()).value(), true);
    // After the first removal C took id 1, so the same id removes it too and the table ends empty.
    QCOMPARE(m_entries->remove(1, blog::RepairProgress::silent()).value(), true);
    QCOMPARE(ids(*m_entries, EntryTable::Active), QStringList());
}

// Archiving appends the entry to the archived table with archived 1 and closes the gap in the
// active ids; restoring appends it to the active table in the same way.
void TstBlogEntries::archiveAndRestore_renumberBothTables() {
    QVERIFY(m_entries->addAll(
        {draft(QStringLiteral("A")), draft(QStringLiteral("B")), draft(QStringLiteral("C"))}));
    const QString guidB = guidOf(*m_entries, EntryTable::Active, 2);
    QCOMPARE(m_entries->archive(2, blog::RepairProgress::silent()).value(), true);
    // After B left, A is still id 1; it lands behind B as archived 2.
    QCOMPARE(m_entries->archive(1, blog::RepairProgress::silent()).value(), true);
    QCOMPARE(ids(*m_entries, EntryTable::Active), QStringList({QStringLiteral("1:C:0")}));
    QCOMPARE(ids(*m_entries, EntryTable::Archived),
             QStringList({QStringLiteral("1:B:1"), QStringLiteral("2:A:1")}));
    // The archived copy keeps B's guid, day, body and the modification stamp of kNow.
    const blog::BlogEntry archived = *m_entries->entry(EntryTable::Archived, 1).value();
    QCOMPARE(archived.guid, guidB);
    QCOMPARE(archived.row.date, QStringLiteral("2026-03-12"));
    QCOMPARE(archived.modifiedat, QStringLiteral("2026-03-12 21:05:09"));
    QCOMPARE(archived.blogtext, QStringLiteral("<p>B body</p>\r\n<p>two</p>\r\n"));

    // Archived 1 is B; it returns after C as active 2, and A moves up to archived 1.
    QCOMPARE(m_entries->restore(1, blog::RepairProgress::silent()).value(), true);
    QCOMPARE(ids(*m_entries, EntryTable::Active),
             QStringList({QStringLiteral("1:C:0"), QStringLiteral("2:B:0")}));
    QCOMPARE(ids(*m_entries, EntryTable::Archived), QStringList({QStringLiteral("1:A:1")}));
    QCOMPARE(guidOf(*m_entries, EntryTable::Active, 2), guidB);
}

void TstBlogEntries::activeEntryMarkedArchived_isArchivedAndMended() {
    // An entry in the active table whose "archived" says 1 (written by something else) is still active:
    // Repair sets the value back to 0, and Archive moves it like any other.
    QVERIFY(m_entries->addAll({draft(QStringLiteral("A")), draft(QStringLiteral("B"))}));
    {
        // The flag is written directly through a cursor, bypassing BlogEntries, in a block so this
        // connection closes before the commands run.
        platform::DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        platform::DbCursor cursor(connection);
        cursor.setTableName(blog::kActiveTable);
        QVERIFY(cursor.open());
        // findFirst gives a Result whose value is true when a row with id 1 was found.
        QVERIFY(cursor.findFirst(QStringLiteral("id"), qint64(1)).value());
        QVERIFY(cursor.edit());
        QVERIFY(cursor.setFieldInteger(QStringLiteral("archived"), 1));
        QVERIFY(cursor.post());
    }
    // rows reports the stored flag as it is, without correcting it.
    QCOMPARE(ids(*m_entries, EntryTable::Active),
             QStringList({QStringLiteral("1:A:1"), QStringLiteral("2:B:0")}));
    QVERIFY(m_entries->repair(blog::RepairProgress::silent()));
    QCOMPARE(ids(*m_entries, EntryTable::Active),
             QStringList({QStringLiteral("1:A:0"), QStringLiteral("2:B:0")}));
    QCOMPARE(m_entries->archive(1, blog::RepairProgress::silent()).value(), true);
    QCOMPARE(ids(*m_entries, EntryTable::Archived), QStringList({QStringLiteral("1:A:1")}));
}

// Each row gives the date to set, its expected stored text, English month name and year.
void TstBlogEntries::setDate_monthAndYearFollow_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("12 March") << QDate(2004, 3, 12) << "2004-03-12"
                              << "March"
                              << "2004";
    QTest::newRow("new year's eve") << QDate(1999, 12, 31) << "1999-12-31"
                                    << "December"
                                    << "1999";
    QTest::newRow("leap day") << QDate(2028, 2, 29) << "2028-02-29"
                              << "February"
                              << "2028";
}

// setDateTime with only a date moves the entry's day, month and year but keeps its time of kNow
// and leaves entry 1 untouched.
void TstBlogEntries::setDate_monthAndYearFollow() {
    QFETCH(QDate, date);
    QFETCH(QString, stored);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QVERIFY(m_entries->addAll({draft(QStringLiteral("A")), draft(QStringLiteral("B"))}));
    QCOMPARE(m_entries->setDateTime(2, date).value(), true);
    const blog::BlogEntry entry = *m_entries->entry(EntryTable::Active, 2).value();
    QCOMPARE(entry.row.date, stored);
    QCOMPARE(entry.month, month);
    QCOMPARE(entry.year, year);
    QCOMPARE(entry.row.time, QStringLiteral("21:05:09"));
    QCOMPARE((*m_entries->entry(EntryTable::Active, 1).value()).row.date, QStringLiteral("2026-03-12"));
    // A time given with the date is stored with it; an invalid date keeps the day.
    QCOMPARE(m_entries->setDateTime(2, date, QTime(7, 8, 9)).value(), true);
    // An invalid QDate with a time changes only the time.
    QCOMPARE(m_entries->setDateTime(2, QDate(), QTime(23, 0, 1)).value(), true);
    const blog::BlogEntry timed = *m_entries->entry(EntryTable::Active, 2).value();
    // The day of the first call stays, joined with the time of the second.
    QCOMPARE(timed.row.date + QLatin1Char(' ') + timed.row.time, stored + QStringLiteral(" 23:00:01"));
    QCOMPARE(timed.month, month);
}

// saveChanges replaces title, author and text but keeps day, time, month and guid when the draft
// names no date or time.
void TstBlogEntries::saveChanges_keepsDateUnlessGiven() {
    QVERIFY(m_entries->add(draft(QStringLiteral("Old"))));
    // After this the entry reads 2010-07-04, still at 21:05:09.
    QVERIFY(m_entries->setDateTime(1, QDate(2010, 7, 4)));
    const QString oldGuid = guidOf(*m_entries, EntryTable::Active, 1);
    EntryDraft changed = draft(QStringLiteral("New"), QStringLiteral("changed text"));
    changed.author = QStringLiteral("Bo");
    QCOMPARE(m_entries->saveChanges(1, changed).value(), true);
    const blog::BlogEntry entry = *m_entries->entry(EntryTable::Active, 1).value();
    QCOMPARE(entry.row.title, QStringLiteral("New"));
    QCOMPARE(entry.row.author, QStringLiteral("Bo"));
    // The draft's plain text is short, so the short text is all of it.
    QCOMPARE(entry.shortblogtext, QStringLiteral("changed text"));
    QCOMPARE(entry.row.date, QStringLiteral("2010-07-04"));
    QCOMPARE(entry.month, QStringLiteral("July"));
    QCOMPARE(entry.row.time, QStringLiteral("21:05:09"));
    QCOMPARE(entry.guid, oldGuid);
    // A draft that names a day and a time moves the entry there, month and Year with it.
    changed.date = QDate(2011, 1, 2);
    changed.time = QTime(6, 30, 0);
    QCOMPARE(m_entries->saveChanges(1, changed, oldGuid).value(), true);
    const blog::BlogEntry moved = *m_entries->entry(EntryTable::Active, 1).value();
    QCOMPARE(QStringList({moved.row.date, moved.row.time, moved.month, moved.year}),
             QStringList({QStringLiteral("2011-01-02"), QStringLiteral("06:30:00"), QStringLiteral("January"),
                          QStringLiteral("2011")}));
}

// A draft's own date and time win over the clock when adding.
void TstBlogEntries::add_takesAGivenDateAndTime() {
    EntryDraft dated = draft(QStringLiteral("Dated"));
    dated.date = QDate(2003, 12, 9);
    dated.time = QTime(14, 5, 9);
    QVERIFY(m_entries->add(dated));
    const blog::BlogEntry entry = *m_entries->entry(EntryTable::Active, 1).value();
    QCOMPARE(QStringList({entry.row.date, entry.row.time, entry.month, entry.year}),
             QStringList({QStringLiteral("2003-12-09"), QStringLiteral("14:05:09"),
                          QStringLiteral("December"), QStringLiteral("2003")}));
}

// Each row is a sequence of commands applied to the same entry; its guid must match after every
// step.
void TstBlogEntries::guid_lastsForTheEntrysLife_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("save changes") << QStringList{QStringLiteral("save")};
    QTest::newRow("date change") << QStringList{QStringLiteral("date")};
    QTest::newRow("archive") << QStringList{QStringLiteral("archive")};
    QTest::newRow("archive and restore") << QStringList{QStringLiteral("archive"), QStringLiteral("restore")};
    QTest::newRow("all, with repairs")
        << QStringList{QStringLiteral("save"),   QStringLiteral("date"),    QStringLiteral("archive"),
                       QStringLiteral("repair"), QStringLiteral("restore"), QStringLiteral("save")};
}

void TstBlogEntries::guid_lastsForTheEntrysLife() {
    QFETCH(QStringList, steps);
    // B is the entry followed; A before it is deleted on the way, so its id changes too.
    QVERIFY(m_entries->addAll(
        {draft(QStringLiteral("A")), draft(QStringLiteral("B")), draft(QStringLiteral("C"))}));
    // B's guid, taken while B is active id 2.
    const QString guid = guidOf(*m_entries, EntryTable::Active, 2);
    // A's and C's guids run together, so one contains check shows B's guid differs from both.
    const QString otherGuids =
        guidOf(*m_entries, EntryTable::Active, 1) + guidOf(*m_entries, EntryTable::Active, 3);
    // With A gone, B is active id 1 and C is id 2.
    QVERIFY(m_entries->remove(1, blog::RepairProgress::silent()));
    auto &silent = blog::RepairProgress::silent();
    // Where B is now: its table and id.
    EntryTable table = EntryTable::Active;
    qint64 id = 1;
    for (const QString &step : steps) {
        if (step == QLatin1String("save")) {
            QCOMPARE(m_entries->saveChanges(id, draft(QStringLiteral("B2")), guid).value(), true);
        } else if (step == QLatin1String("date")) {
            QCOMPARE(m_entries->setDateTime(id, QDate(2001, 2, 3), QTime(4, 5, 6)).value(), true);
        } else if (step == QLatin1String("archive")) {
            QCOMPARE(m_entries->archive(id, silent).value(), true);
            // The archived table was empty, so B keeps id 1 there.
            table = EntryTable::Archived;
        } else if (step == QLatin1String("restore")) {
            QCOMPARE(m_entries->restore(id, silent).value(), true);
            table = EntryTable::Active;
            id = 2; // after C
        } else if (step == QLatin1String("repair")) {
            // Table and id stay as they were, so the check below requires repair to leave B where
            // it is.
            QVERIFY(m_entries->repair(silent));
        }
        QCOMPARE(guidOf(*m_entries, table, id), guid);
    }
    QVERIFY(!otherGuids.contains(guid));
}

// The number picks which command unknownId_changesNothing calls.
void TstBlogEntries::unknownId_changesNothing_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("save changes") << 0;
    QTest::newRow("delete") << 1;
    QTest::newRow("archive") << 2;
    QTest::newRow("restore") << 3;
    QTest::newRow("set date") << 4;
}

// Id 7 matches no entry in either table; the command must succeed with false and leave both tables
// byte for byte as before.
void TstBlogEntries::unknownId_changesNothing() {
    QFETCH(int, command);
    QVERIFY(m_entries->addAll({draft(QStringLiteral("A")), draft(QStringLiteral("B"))}));
    // Archiving B gives both tables a row, so each command has records to search.
    QVERIFY(m_entries->archive(2, blog::RepairProgress::silent()));
    const QStringList before = snapshot(blog::BlogDatabase::path());
    auto &silent = blog::RepairProgress::silent();
    // 0 to 3 pick a command each; any other value sets the date.
    const Result<bool> result = command == 0   ? m_entries->saveChanges(7, draft(QStringLiteral("X")))
                                : command == 1 ? m_entries->remove(7, silent)
                                : command == 2 ? m_entries->archive(7, silent)
                                : command == 3 ? m_entries->restore(7, silent)
                                               : m_entries->setDateTime(7, QDate(2001, 1, 1));
    QVERIFY2(result, qPrintable(result.error()));
    QCOMPARE(*result, false);
    QCOMPARE(snapshot(blog::BlogDatabase::path()), before);
}

void TstBlogEntries::failureHalfWay_leavesTablesAsBefore_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("archive") << 0;
    QTest::newRow("restore") << 1;
    QTest::newRow("delete") << 2;
    QTest::newRow("repair") << 3;
}

void TstBlogEntries::failureHalfWay_leavesTablesAsBefore() {
    // The renumbering stops at the second record of a table (as a full disk would stop it), after the
    // entry was already moved or deleted.
    QFETCH(int, command);
    // Active holds A, B, C as ids 1 to 3; archived holds D as id 1.
    QVERIFY(m_entries->addAll({draft(QStringLiteral("A")), draft(QStringLiteral("B")),
                               draft(QStringLiteral("C")), draft(QStringLiteral("D"))}));
    QVERIFY(m_entries->archive(4, blog::RepairProgress::silent()));
    {
        platform::DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        for (const QString &table : {blog::kActiveTable, blog::kArchivedTable}) {
            // On each table, any update that sets modifiedat on a row whose new id is 2 aborts
            // with "disk trouble", so the command fails once its renumbering reaches that row.
            QVERIFY(connection.executeScript(
                QStringLiteral("CREATE TRIGGER \"stop_%1\" BEFORE UPDATE OF modifiedat ON "
                               "\"%1\" WHEN NEW.id = 2 BEGIN SELECT RAISE(ABORT, "
                               "'disk trouble'); END;")
                    .arg(table)));
        }
    }
    // Taken after the triggers exist, so the comparison covers only what the failing command
    // touched.
    const QStringList before = snapshot(blog::BlogDatabase::path());
    auto &silent = blog::RepairProgress::silent();
    QString error;
    if (command == 3) {
        error = m_entries->repair(silent).error();
    } else {
        const Result<bool> result = command == 0   ? m_entries->archive(1, silent)
                                    : command == 1 ? m_entries->restore(1, silent)
                                                   : m_entries->remove(1, silent);
        error = result.error();
    }
    // The trigger's message must reach the caller in the command's error text.
    QVERIFY2(error.contains(QStringLiteral("disk trouble")), qPrintable(error));
    // Both tables back as before means the move or deletion done earlier in the command was undone
    // with the failed renumbering.
    QCOMPARE(snapshot(blog::BlogDatabase::path()), before);
    // The window goes on working after the failure.
    QVERIFY(m_entries->add(draft(QStringLiteral("E"))));
}

namespace {
// Keeps the status lines and compaction texts repair reports instead of showing them.
class RecordingRepair final : public blog::RepairProgress {
public:
    void status(const QString &text) override { texts << text; }
    void compactionText(const QString &text) override { compaction << text; }
    QStringList texts;
    QStringList compaction;
};
} // namespace

// Repair reports one "Scanning record #n" per record, active table first, numbering anew per
// table: A and B as #1 and #2, then archived C as #1. Compaction reports its text and then an
// empty one.
void TstBlogEntries::repair_reportsEveryRecordAndTheCompaction() {
    QVERIFY(m_entries->addAll(
        {draft(QStringLiteral("A")), draft(QStringLiteral("B")), draft(QStringLiteral("C"))}));
    QVERIFY(m_entries->archive(3, blog::RepairProgress::silent()));
    RecordingRepair progress;
    QVERIFY(m_entries->repair(progress));
    QCOMPARE(progress.texts,
             QStringList({QStringLiteral("Scanning record #1"), QStringLiteral("Scanning record #2"),
                          QStringLiteral("Scanning record #1")}));
    QCOMPARE(progress.compaction, QStringList({QStringLiteral("Compacting database.."), QString()}));
    // BlogEntries is connected again after the compaction.
    QVERIFY(m_entries->isConnected());
    // The database file afterwards also passes DbConnection's own repair.
    QCOMPARE(platform::DbConnection::repair(blog::BlogDatabase::path()).ok(), true);
}

// Two changes must leave a single information row holding the last values: the second name, the
// cleared email as empty text, and kNow as its modified stamp.
void TstBlogEntries::information_changedTwiceStaysOneRecord() {
    auto read = blog::BlogInformationRecord::read();
    QVERIFY(read);
    blog::BlogInformation information = *read;
    information.name = QStringLiteral("Harbour \"notes\"");
    information.owner = QStringLiteral("Ann");
    information.email = QStringLiteral("ann@example.com");
    QVERIFY(blog::BlogInformationRecord::change(information));
    information.name = QStringLiteral("Second name");
    information.email.clear();
    QVERIFY(blog::BlogInformationRecord::change(information));
    // Reads the rows raw; connect and open errors are ignored because the comparison below would
    // fail anyway.
    const QStringList rows = [] {
        platform::DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        (void)connection.connect();
        platform::DbCursor cursor(connection);
        cursor.setTableName(blog::kInformationTable);
        (void)cursor.open();
        QStringList out;
        for (; !cursor.eof(); (void)cursor.next()) {
            out << cursor.fieldText(QStringLiteral("blogname")).value() + QLatin1Char('|') +
                       cursor.fieldText(QStringLiteral("blogemail")).value() + QLatin1Char('|') +
                       cursor.fieldText(QStringLiteral("modified")).value();
        }
        return out;
    }();
    QCOMPARE(rows, QStringList({QStringLiteral("Second name||2026-03-12 21:05:09")}));
}

// With the information table emptied, read still succeeds, giving id 0 and empty fields; change
// then inserts the record as id 1, and changing it again keeps that one id.
void TstBlogEntries::information_emptyTableGetsTheRecord() {
    {
        platform::DbConnection connection;
        connection.setFile(blog::BlogDatabase::path());
        QVERIFY(connection.connect());
        QVERIFY(connection.executeScript(QStringLiteral("DELETE FROM bloginformation")));
    }
    const auto empty = blog::BlogInformationRecord::read();
    QVERIFY(empty);
    QCOMPARE(empty->id, 0);
    QVERIFY(empty->name.isEmpty() && empty->owner.isEmpty() && empty->email.isEmpty());
    blog::BlogInformation information = *empty;
    information.owner = QStringLiteral("Ann");
    QVERIFY(blog::BlogInformationRecord::change(information));
    const auto again = blog::BlogInformationRecord::read();
    QCOMPARE(again->id, 1);
    QCOMPARE(again->owner, QStringLiteral("Ann"));
    QVERIFY(blog::BlogInformationRecord::change(*again));
    QCOMPARE(blog::BlogInformationRecord::read()->id, 1);
}

QTEST_GUILESS_MAIN(TstBlogEntries)
#include "tst_blogentries.moc"
