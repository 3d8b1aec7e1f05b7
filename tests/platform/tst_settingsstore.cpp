/*
 * Checks SettingsStore, which keeps a tree of backslash-separated keys, each holding named string
 * and integer values, in one text file. Keys are opened or created through the store, then read
 * and written through SettingsKey handles that return Result or Status. Paths and names compare
 * without letter case, parents are made along with a new key, and a handle opened before the file
 * was damaged fails with the same parse error as a fresh open. Hand-written files check the format
 * itself: bytes that are not UTF-8 survive a rewrite, and a malformed line is reported with the
 * file and line number. main also acts as a child writer, so two processes can write the same file
 * at once.
 */
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace tidewell::platform;

class TestSettingsStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void readRules_data();
    void readRules();
    void pathsAndNames_ignoreLetterCase();
    void openWithoutCreate_leavesStoreUntouched();
    void awkwardValues_surviveRoundTrip();
    void rewrite_keepsOrderAndOneValuePerName();
    void eraseKey_removesSubkeysButNotNeighbours();
    void writtenFile_isPrivateToUser();
    void corruptFile_reportsLineAndIsKept_data();
    void corruptFile_reportsLineAndIsKept();
    void unwritableFolder_reportsError();
    void bytesNotUtf8_keptWhenRewritten();
    void twoProgramsWriting_loseNothing();

private:
    // "present" or "absent", or the store's error, so a failing comparison shows what the store said.
    static QString keyState(const SettingsStore &store, const QString &path) {
        // openKey has three outcomes: an error, an empty optional for a key that is not there, or
        // the key.
        const Result<std::optional<SettingsKey>> key = store.openKey(path);
        return !key ? key.error() : *key ? QStringLiteral("present") : QStringLiteral("absent");
    }
    QString file() const { return m_dir->filePath(QStringLiteral("settings.conf")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init() {
    // A fresh folder, so settings.conf does not exist at the start of each test.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestSettingsStore::readRules_data() {
    QTest::addColumn<QString>("setup"); // "", "string", "integer": what "v" holds; "nokey": key absent
    QTest::addColumn<bool>("asInteger");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedNumber");

    // Taken together, the rows say that a missing key or value reads as an empty string but is an
    // error when read as an integer, and that a value of the other type is an error either way.
    QTest::newRow("absent key, string reads empty") << "nokey" << false << true << "" << 0;
    QTest::newRow("absent key, integer is an error") << "nokey" << true << false << "" << 0;
    QTest::newRow("absent value, string reads empty") << "" << false << true << "" << 0;
    QTest::newRow("absent value, integer is an error") << "" << true << false << "" << 0;
    QTest::newRow("string read as string") << "string" << false << true << "text" << 0;
    QTest::newRow("integer read as integer") << "integer" << true << true << "" << -7;
    QTest::newRow("integer read as string is an error") << "integer" << false << false << "" << 0;
    QTest::newRow("string read as integer is an error") << "string" << true << false << "" << 0;
}

void TestSettingsStore::readRules() {
    QFETCH(QString, setup);
    QFETCH(bool, asInteger);
    QFETCH(bool, ok);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedNumber);

    SettingsStore store(file());
    const QString path = QStringLiteral("\\software\\hollicore\\tidewell");
    // For "nokey" the key is erased below, yet this same handle is still used to read, so reads
    // through a handle whose key is gone are checked too.
    SettingsKey key = *store.createKey(path);
    // A neighbouring value keeps the key from being empty, so "v" is missing on its own rather
    // than with everything else.
    QVERIFY(key.writeString(QStringLiteral("other"), QStringLiteral("x")));
    if (setup == QLatin1String("string")) {
        QVERIFY(key.writeString(QStringLiteral("v"), QStringLiteral("text")));
    } else if (setup == QLatin1String("integer")) {
        QVERIFY(key.writeInteger(QStringLiteral("v"), -7));
    } else if (setup == QLatin1String("nokey")) {
        QVERIFY(store.eraseKey(path));
        QCOMPARE(keyState(store, path), QStringLiteral("absent"));
    }

    if (asInteger) {
        const Result<qint32> read = key.readInteger(QStringLiteral("v"));
        QCOMPARE(read.ok(), ok);
        if (ok) {
            QCOMPARE(*read, expectedNumber);
        } else {
            // The integer read failure names the value, in quotes.
            QVERIFY(read.error().contains(QLatin1String("\"v\"")));
        }
    } else {
        const Result<QString> read = key.readString(QStringLiteral("v"));
        QCOMPARE(read.ok(), ok);
        if (ok) {
            QCOMPARE(*read, expectedText);
        } else {
            // The string read fails only for an integer value, and its message names the type.
            QVERIFY2(read.error().contains(QLatin1String("integer")), qPrintable(read.error()));
        }
    }
}

void TestSettingsStore::pathsAndNames_ignoreLetterCase() {
    SettingsStore store(file());
    QVERIFY(store.createKey(QStringLiteral("\\Software\\hollicore\\wrenfold\\MRU Items"))
                ->writeString(QStringLiteral("F0"), QStringLiteral("/a.chf")));

    const Result<std::optional<SettingsKey>> opened =
        store.openKey(QStringLiteral("software\\HOLLICORE\\wrenfold\\mru items\\"));
    QVERIFY(opened && *opened);
    const SettingsKey &key = **opened;
    QCOMPARE(*key.readString(QStringLiteral("f0")), QStringLiteral("/a.chf"));
    // Parents were made along the way.
    QCOMPARE(keyState(store, QStringLiteral("\\software\\hollicore")), QStringLiteral("present"));

    // Writing under another spelling replaces the value instead of adding a second one.
    QVERIFY(key.writeString(QStringLiteral("f0"), QStringLiteral("/b.chf")));
    const QList<SettingsValue> values = *key.values();
    // One value, not two: "f0" replaced "F0" rather than adding beside it.
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].text, QStringLiteral("/b.chf"));
}

void TestSettingsStore::openWithoutCreate_leavesStoreUntouched() {
    SettingsStore store(file());
    // Opening a missing key reports it absent and does not create the file.
    QCOMPARE(keyState(store, QStringLiteral("\\software\\hollicore\\tidewell")), QStringLiteral("absent"));
    QVERIFY(!QFile::exists(file()));
}

void TestSettingsStore::awkwardValues_surviveRoundTrip() {
    // Holds the characters the file format itself relies on (quotes, backslash, brackets, equals,
    // newline, CR and tab) plus non-ASCII text.
    const QString awkward = QStringLiteral("quote \" back\\slash [x] = string \"y\"\nline two\r\ttab é ✓");
    SettingsStore store(file());
    SettingsKey key = *store.createKey(QStringLiteral("\\software\\hollicore\\tidewell\\ftp"));
    QVERIFY(key.writeString(QStringLiteral("pw"), awkward));
    // A name with quotes and " = " checks that names are escaped as carefully as values.
    QVERIFY(key.writeString(QStringLiteral("name with \"quotes\" = "), QStringLiteral("v")));
    QVERIFY(key.writeInteger(QStringLiteral("min"), std::numeric_limits<qint32>::min()));
    QVERIFY(key.writeInteger(QStringLiteral("max"), std::numeric_limits<qint32>::max()));

    // A second store on the same file, so the values must come back from what was written to disk.
    SettingsStore reopened(file());
    SettingsKey again = **reopened.openKey(QStringLiteral("\\software\\hollicore\\tidewell\\ftp"));
    QCOMPARE(*again.readString(QStringLiteral("pw")), awkward);
    QCOMPARE(*again.readString(QStringLiteral("name with \"quotes\" = ")), QStringLiteral("v"));
    QCOMPARE(*again.readInteger(QStringLiteral("min")), std::numeric_limits<qint32>::min());
    QCOMPARE(*again.readInteger(QStringLiteral("max")), std::numeric_limits<qint32>::max());
}

void TestSettingsStore::rewrite_keepsOrderAndOneValuePerName() {
    SettingsStore store(file());
    SettingsKey key = *store.createKey(QStringLiteral("k"));
    for (const char *name : {"F0", "F1", "F2"}) {
        QVERIFY(key.writeString(QString::fromLatin1(name), QString::fromLatin1(name).toLower()));
    }
    // A string value rewritten as an integer keeps its place in the order.
    QVERIFY(key.writeInteger(QStringLiteral("F1"), 5)); // changes type in place
    // Erased under the lower-case spelling, which removes "F0".
    QVERIFY(key.eraseValue(QStringLiteral("f0")));

    const QList<SettingsValue> values = *key.values();
    // F0 is gone, leaving F1, now integer 5, then F2, in their original order.
    QCOMPARE(values.size(), 2);
    QCOMPARE(values[0].name, QStringLiteral("F1"));
    QCOMPARE(values[0].type, SettingsType::Integer);
    QCOMPARE(values[0].number, 5);
    QCOMPARE(values[1].name, QStringLiteral("F2"));
    QCOMPARE(values[1].text, QStringLiteral("f2"));
}

void TestSettingsStore::eraseKey_removesSubkeysButNotNeighbours() {
    SettingsStore store(file());
    QVERIFY(store.createKey(QStringLiteral("a\\MRU Items\\deeper"))->writeInteger(QStringLiteral("x"), 1));
    QVERIFY(store.createKey(QStringLiteral("a\\MRU Items"))
                ->writeString(QStringLiteral("F0"), QStringLiteral("p")));
    QVERIFY(store.createKey(QStringLiteral("a\\MRU Items2"))
                ->writeString(QStringLiteral("F0"), QStringLiteral("q")));

    // A leading backslash and other letter case still match; "deeper" below goes with the key,
    // while "MRU Items2", which only shares the prefix, stays.
    QVERIFY(store.eraseKey(QStringLiteral("\\A\\mru items")));
    QCOMPARE(keyState(store, QStringLiteral("a\\MRU Items")), QStringLiteral("absent"));
    QCOMPARE(keyState(store, QStringLiteral("a\\MRU Items\\deeper")), QStringLiteral("absent"));
    QCOMPARE(*(*store.openKey(QStringLiteral("a\\MRU Items2")))->readString(QStringLiteral("F0")),
             QStringLiteral("q"));
    // Erasing a key that was never there still succeeds.
    QVERIFY(store.eraseKey(QStringLiteral("never\\there")));
}

void TestSettingsStore::writtenFile_isPrivateToUser() {
    QFile old(file());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    // The existing file lets others read it; after the store writes it, only owner read and write
    // may remain.
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));

    SettingsStore store(file());
    QVERIFY(
        store.createKey(QStringLiteral("k"))->writeString(QStringLiteral("pw"), QStringLiteral("secret")));
    QCOMPARE(QFile::permissions(file()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestSettingsStore::corruptFile_reportsLineAndIsKept_data() {
    QTest::addColumn<QByteArray>("badLine");
    QTest::newRow("integer that is text") << QByteArray("\"loadarticle\" = integer yes");
    // 4294967296 is 2^32, beyond the range of a 32-bit integer, signed or not.
    QTest::newRow("integer out of range") << QByteArray("\"loadarticle\" = integer 4294967296");
    QTest::newRow("unknown type") << QByteArray("\"name\" = binary 00ff");
    QTest::newRow("unterminated string") << QByteArray("\"name\" = string \"Jo");
    QTest::newRow("bad escape") << QByteArray("\"name\" = string \"a\\qb\"");
    QTest::newRow("missing equals") << QByteArray("\"name\" string \"Jo\"");
    QTest::newRow("unquoted name") << QByteArray("name = string \"Jo\"");
    QTest::newRow("trailing text") << QByteArray("\"name\" = string \"Jo\" extra");
    QTest::newRow("unclosed key") << QByteArray("[software\\x");
}

void TestSettingsStore::corruptFile_reportsLineAndIsKept() {
    QFETCH(QByteArray, badLine);
    SettingsStore store(file());
    // Opened while the file is still valid, so the failures below come from the damage, not from
    // the handle.
    const SettingsKey openedBefore = *store.createKey(QStringLiteral("software\\hollicore\\tidewell"));

    const QByteArray content =
        "# hand edited\n[software\\hollicore\\tidewell]\n\"site\" = string \"s\"\n" + badLine + "\n";
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // The same store fails now, so it reads the file again instead of relying on the state it had
    // when the key above was created.
    const Result<SettingsKey> reopened = store.createKey(QStringLiteral("software\\hollicore\\tidewell"));
    QVERIFY(!reopened);
    const QString error = reopened.error();
    QVERIFY2(error.contains(file()) && error.contains(QLatin1String("line 4")), qPrintable(error));
    // openKey returns exactly the same message as createKey.
    QCOMPARE(keyState(store, QStringLiteral("software\\hollicore\\tidewell")), error);

    // Reads and writes through a key opened before the damage fail with the same message, and the file
    // stays as the user left it.
    const Result<QString> read = openedBefore.readString(QStringLiteral("site"));
    QVERIFY(!read.ok());
    QCOMPARE(read.error(), error);
    QVERIFY(!openedBefore.writeString(QStringLiteral("site"), QStringLiteral("new")));
    // eraseKey is refused as well; the byte comparison that follows shows that no write touched
    // the file.
    QVERIFY(!store.eraseKey(QStringLiteral("software")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void TestSettingsStore::unwritableFolder_reportsError() {
    const QString path = m_dir->filePath(QStringLiteral("missing/folder/settings.conf"));
    SettingsStore store(path);
    const Result<SettingsKey> key = store.createKey(QStringLiteral("k"));
    QVERIFY(!key);
    // The message uses the same "Cannot create file <path>: <reason>" form that the SafeFile tests
    // expect.
    QCOMPARE(key.error(), QStringLiteral("Cannot create file %1: No such file or directory").arg(path));
}

void TestSettingsStore::bytesNotUtf8_keptWhenRewritten() {
    // A file edited by hand in Latin-1, with a stray byte, an overlong form and a UTF-8 surrogate, none
    // of them UTF-8; and real UTF-8 beside them.
    const QByteArray odd = "Jos\xe9 \xff \xc0\xaf \xed\xa0\x80 caf\xc3\xa9 \xf0\x9f\x8c\x8a";
    const QByteArray content =
        "[software\\hollicore\\tidewell]\n\"name\" = string \"" + odd + "\"\n\"pw\xe9\" = string \"p\"\n";
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    SettingsStore store(file());
    SettingsKey key = **store.openKey(QStringLiteral("software\\hollicore\\tidewell"));
    // Writing an unrelated value makes the store write the file, and the checks below require
    // every other line to keep its exact bytes.
    QVERIFY(key.writeInteger(QStringLiteral("loadarticle"), 1));
    // Read and written back as it came, the value keeps its bytes too.
    const Result<QString> name = key.readString(QStringLiteral("name"));
    QVERIFY(name.ok());
    // Only the valid UTF-8 tail is compared as text.
    QVERIFY(name->endsWith(QStringLiteral("caf\u00e9 \U0001F30A")));
    // Copying the read string into a new value must reproduce the original bytes, so the QString
    // has to carry them through the round trip.
    QVERIFY(key.writeString(QStringLiteral("email"), *name));

    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray rewritten = f.readAll();
    QVERIFY2(rewritten.contains(QByteArray("\"name\" = string \"" + odd + "\"\n")), rewritten.constData());
    QVERIFY2(rewritten.contains(QByteArray("\"email\" = string \"" + odd + "\"\n")), rewritten.constData());
    QVERIFY2(rewritten.contains("\"pw\xe9\" = string \"p\"\n"), rewritten.constData());
    // No replacement character appears, so nothing was lost in decoding.
    QVERIFY(!rewritten.contains("\xef\xbf\xbd")); // no U+FFFD anywhere
}

namespace {
// Two children write 200 each, so the parent expects 400 reported names and 400 stored values.
constexpr int kWritesPerProgram = 200;
const char *const kWriterSwitch = "--write-settings";

// The child side of twoProgramsWriting_loseNothing: writes kWritesPerProgram values of its own, each a
// new name, and prints the name of every write that succeeded.
int writeSettingsAsChild(const QString &filePath, const QString &prefix) {
    SettingsStore store(filePath);
    QTextStream out(stdout);
    for (int i = 0; i < kWritesPerProgram; ++i) {
        const QString name = prefix + QString::number(i);
        const Result<SettingsKey> key = store.createKey(QStringLiteral("software\\race"));
        // A failed createKey is turned into the Status, so it is reported on stderr like a failed
        // write.
        const Status written = !key         ? Status(key)
                               : i % 2 == 0 ? key->writeString(name, QStringLiteral("value of ") + name)
                                            : key->writeInteger(name, i);
        if (written) {
            // Only successful writes are printed, and the stream is flushed on every pass.
            out << name << '\n';
        } else {
            QTextStream(stderr) << written.error() << '\n';
        }
        out.flush();
    }
    // Always 0; failures show only on stderr, which the parent requires to be empty.
    return 0;
}
} // namespace

void TestSettingsStore::twoProgramsWriting_loseNothing() {
    QList<QProcess *> writers;
    for (const QString &prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto *process = new QProcess(this);
        // Each child is this same test binary; main sees the switch and runs writeSettingsAsChild
        // instead of the tests.
        process->start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kWriterSwitch), file(), prefix});
        writers.append(process);
    }
    QStringList reported;
    // Both children have started before the first wait, so their writes overlap on the same file.
    for (QProcess *process : writers) {
        // Up to 120 seconds per child.
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitCode(), 0);
        const QString err = QString::fromUtf8(process->readAllStandardError());
        QVERIFY2(err.isEmpty(), qPrintable(err));
        reported +=
            QString::fromUtf8(process->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        delete process;
    }
    // All 400 writes reported success.
    QCOMPARE(reported.size(), 2 * kWritesPerProgram);

    // A fresh store reads the final file; 400 values means neither process's writes dropped the
    // other's values.
    const SettingsKey key = **SettingsStore(file()).openKey(QStringLiteral("software\\race"));
    const QList<SettingsValue> values = *key.values();
    QCOMPARE(values.size(), 2 * kWritesPerProgram);
    for (const QString &name : reported) {
        // mid(1) drops the one-letter prefix, e.g. "b37" gives 37, which is odd, so an integer
        // value 37 is expected.
        const int i = name.mid(1).toInt();
        if (i % 2 == 0) {
            QCOMPARE(*key.readString(name), QStringLiteral("value of ") + name);
        } else {
            QCOMPARE(*key.readInteger(name), i);
        }
    }
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Exactly four arguments (program, switch, file path and prefix) select the child writer.
    if (argc == 4 && qstrcmp(argv[1], kWriterSwitch) == 0) {
        return writeSettingsAsChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    TestSettingsStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settingsstore.moc"
