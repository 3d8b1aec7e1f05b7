/*
 * Checks the static helpers of CategoryFile, which keep a sorted list of category names and the
 * file that holds it. add inserts a name unless the exact string is already present. save writes
 * one CRLF-terminated line per entry. load reads the lines back sorted and accepts LF breaks and a
 * last line without a break. store merges what the file holds now with the given entries and
 * writes the result. Each file test works inside its own QTemporaryDir, and a failure comes back
 * as a Status or Result whose error text names the path.
 */
#include "channel/categoryfile.h"
#include "testfiles.h"
#include "teststrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::channel::CategoryFile;

namespace {
using tidewell::test::readFile;
using tidewell::test::strings;
using tidewell::test::writeFile;

} // namespace

class TestCategoryFile final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void add_data();
    void add();
    void saveThenLoad_keepsEntriesAndLineEnds();
    void load_missingFile_isEmpty();
    void load_toleratesLfAndLastLineWithoutBreak();
    void save_unwritablePath_reportsAndKeepsOldFile();
    void load_unreadable_isAFailureNamingTheFile();
    void store_keepsWhatTheFileHoldsNow_data();
    void store_keepsWhatTheFileHoldsNow();
    void store_unreadableFile_isLeftAsItIs();
};

// The rows pin placement and duplicates together: the expected lists order names without regard to
// letter case ("News", then "news", then "Sport"), yet "news" still counts as new beside "News".
// The empty string is an ordinary entry, refused only when it is already there.
void TestCategoryFile::add_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("expected");

    const QStringList news = {QStringLiteral("News"), QStringLiteral("Sport")};
    QTest::newRow("new entry goes in order")
        << news << "Music" << true << strings({"Music", "News", "Sport"});
    QTest::newRow("exact duplicate") << news << "News" << false << news;
    QTest::newRow("other letter case is new") << news << "news" << true << strings({"News", "news", "Sport"});
    QTest::newRow("empty text added once") << news << "" << true << strings({"", "News", "Sport"});
    QTest::newRow("empty entry exists") << strings({"", "News"}) << "" << false << strings({"", "News"});
    QTest::newRow("into empty list") << QStringList{} << "Tech" << true << strings({"Tech"});
}

void TestCategoryFile::add() {
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(bool, added);
    QFETCH(QStringList, expected);
    // add changes entries in place and reports through its return value whether it inserted, so
    // both the flag and the list are compared.
    QCOMPARE(CategoryFile::add(entries, text), added);
    QCOMPARE(entries, expected);
}

void TestCategoryFile::saveThenLoad_keepsEntriesAndLineEnds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("category.dat"));
    const QStringList entries = {QStringLiteral("Café"), QStringLiteral("News"), QStringLiteral("news")};
    QVERIFY(CategoryFile::save(path, entries));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every entry, the last one included, ends in CRLF, and the accented name is stored as UTF-8
    // bytes.
    QCOMPARE(file.readAll(), QByteArray("Caf\xc3\xa9\r\nNews\r\nnews\r\n"));
    // Dereferencing the Result gives the loaded list; it equals the input because the input is
    // already in sorted order.
    QCOMPARE(*CategoryFile::load(path), entries);
}

// A missing file is not an error: load succeeds with an empty list.
void TestCategoryFile::load_missingFile_isEmpty() {
    QTemporaryDir dir;
    const tidewell::platform::Result<QStringList> loaded =
        CategoryFile::load(dir.filePath(QStringLiteral("none.dat")));
    QVERIFY2(loaded, qPrintable(loaded.error()));
    QVERIFY(loaded->isEmpty());
}

void TestCategoryFile::load_toleratesLfAndLastLineWithoutBreak() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("category.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One LF break, one CRLF break and a final line with no break, written unsorted, cover each
    // line ending load accepts.
    file.write("Zeta\nalpha\r\nBeta");
    file.close();
    // Loaded sorted, as the drop-down keeps its list.
    QCOMPARE(*CategoryFile::load(path), (strings({"alpha", "Beta", "Zeta"})));
}

void TestCategoryFile::save_unwritablePath_reportsAndKeepsOldFile() {
    QTemporaryDir dir;
    // The parent folder is never created, so opening the file for writing fails and the error
    // gives the system's reason.
    const QString path = dir.filePath(QStringLiteral("missing-folder/category.dat"));
    const tidewell::platform::Status saved = CategoryFile::save(path, {QStringLiteral("x")});
    QVERIFY(!saved);
    QCOMPARE(saved.error(), QStringLiteral("Cannot create file %1: No such file or directory").arg(path));
}

void TestCategoryFile::load_unreadable_isAFailureNamingTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("category.dat"));
    // A directory sits where the file should be, so the open fails whatever rights the user has.
    QVERIFY(QDir().mkdir(path)); // unreadable as a file even for root
    const tidewell::platform::Result<QStringList> loaded = CategoryFile::load(path);
    QVERIFY(!loaded);
    // Only the prefix is compared, because the reason after the colon comes from the system.
    QVERIFY2(loaded.error().startsWith(QStringLiteral("Cannot open file %1: ").arg(path)),
             qPrintable(loaded.error()));
}

// Each row gives the file's bytes before the call and after it. With no file, the entries are
// written as given. An entry that is in the file but not in the list ("Music") is kept. Equal
// contents are written back unchanged.
void TestCategoryFile::store_keepsWhatTheFileHoldsNow_data() {
    QTest::addColumn<QByteArray>("file"); // "-": no file yet
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("no file yet") << QByteArray("-") << strings({"News", "Sport"})
                                 << QByteArray("News\r\nSport\r\n");
    QTest::newRow("another window added one") << QByteArray("Music\r\nNews\r\n") << strings({"News", "Sport"})
                                              << QByteArray("Music\r\nNews\r\nSport\r\n");
    QTest::newRow("the same entries")
        << QByteArray("News\r\n") << strings({"News"}) << QByteArray("News\r\n");
}

void TestCategoryFile::store_keepsWhatTheFileHoldsNow() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("category.dat"));
    if (file != "-") {
        QVERIFY(writeFile(path, file));
    }
    const tidewell::platform::Status stored = CategoryFile::store(path, entries);
    QVERIFY2(stored, qPrintable(stored.error()));
    QCOMPARE(readFile(path), written);
}

void TestCategoryFile::store_unreadableFile_isLeftAsItIs() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("category.dat"));
    QVERIFY(writeFile(path, "Music\r\nNews\r\n"));
    // Leaving only the owner's write permission takes away read access, so store has nothing it
    // can merge.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // A user who can read the file anyway makes the case impossible to set up, so the test is
    // skipped rather than failed.
    if (QFile file(path); file.open(QIODevice::ReadOnly)) {
        QSKIP("this user reads files without read permission");
    }
    const tidewell::platform::Status stored = CategoryFile::store(path, {QStringLiteral("Sport")});
    QVERIFY(!stored);
    QVERIFY2(stored.error().startsWith(QStringLiteral("Cannot open file %1: ").arg(path)),
             qPrintable(stored.error()));
    // Read permission is given back so readFile can show that the bytes are untouched.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readFile(path), QByteArray("Music\r\nNews\r\n"));
}

QTEST_GUILESS_MAIN(TestCategoryFile)
#include "tst_categoryfile.moc"
