/*
 * Checks SafeFile, which keeps new contents away from the target until they are committed.
 * writeWhole and writeStaged are one-call writes. The step-by-step form is open, then write or
 * writeAt, then commit or cancel. commitAll replaces a group of files together or leaves all of
 * them as they were. init gives each test function a fresh temporary folder, and several tests
 * list that folder to show that nothing is left beside the target.
 */
#include "platform/safefile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::readFile;
using namespace Qt::StringLiterals;
using tidewell::platform::SafeFile;
using tidewell::platform::Status;

namespace {

// What the current user may do depends on who runs the test; the file's mode does not.
const QFileDevice::Permissions kUserBits =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

} // namespace

class TstSafeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void written_replacesWholeWithPermissions_data();
    void written_replacesWholeWithPermissions();
    void notCommitted_leavesTargetAsItWas();
    void failure_namesFileAndReason_data();
    void failure_namesFileAndReason();
    void group_replacedTogetherOrNotAtAll_data();
    void group_replacedTogetherOrNotAtAll();

private:
    QString target() const { return m_dir->filePath(u"target.txt"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstSafeFile::init() {
    // Replacing the pointer deletes the previous QTemporaryDir with its files, so no test sees
    // another's target.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstSafeFile::written_replacesWholeWithPermissions_data() {
    using P = QFileDevice::Permission;
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("staged");
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    // The mode given to the existing file below; Keep must carry it over to the new contents.
    const QFileDevice::Permissions kept = P::ReadOwner | P::WriteOwner | P::ReadGroup;
    const QFileDevice::Permissions owner = P::ReadOwner | P::WriteOwner;
    // Keep rows expect the old file's mode, while OwnerOnly rows expect owner read and write only,
    // even over a file that allowed group read.
    QTest::newRow("existing keeps its permissions") << true << int(SafeFile::Access::Keep) << false << kept;
    QTest::newRow("owner only, new") << false << int(SafeFile::Access::OwnerOnly) << false << owner;
    QTest::newRow("owner only, existing") << true << int(SafeFile::Access::OwnerOnly) << false << owner;
    // writeStaged takes no Access argument and is expected to keep the existing mode, like Keep.
    QTest::newRow("staged over existing") << true << int(SafeFile::Access::Keep) << true << kept;
}

void TstSafeFile::written_replacesWholeWithPermissions() {
    QFETCH(bool, existing);
    QFETCH(int, access);
    QFETCH(bool, staged);
    QFETCH(QFileDevice::Permissions, permissions);
    if (existing) {
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new bytes, so a write that only overwrote the start would leave a tail
        // and fail the byte comparison.
        old.write("an older and longer text\n");
        old.close();
        QVERIFY(
            old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    }
    // 14 bytes including CR LF and an embedded NUL; the explicit length keeps the NUL and "end",
    // which a plain C string would cut off.
    const QByteArray bytes("new\r\nlines\0end", 14);
    const Status status = staged ? SafeFile::writeStaged(target(), bytes)
                                 : SafeFile::writeWhole(target(), bytes, SafeFile::Access(access));
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(readFile(target()), bytes);
    QCOMPARE(QFile::permissions(target()) & ~kUserBits, permissions);
    // Hidden is included so that a leftover dot-file beside the target would also show up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"target.txt"_s});
}

void TstSafeFile::notCommitted_leavesTargetAsItWas() {
    QVERIFY(SafeFile::writeWhole(target(), "before").ok());
    {
        SafeFile file(target());
        QVERIFY(file.open().ok());
        QVERIFY(file.write("half of the new").ok());
    }
    QCOMPARE(readFile(target()), QByteArray("before"));
    SafeFile cancelled(target());
    QVERIFY(cancelled.open().ok());
    QVERIFY(cancelled.write("other").ok());
    cancelled.cancel();
    // After cancel, commit reports failure and still leaves the target untouched.
    QVERIFY(!cancelled.commit().ok());
    QCOMPARE(readFile(target()), QByteArray("before"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"target.txt"_s});
}

void TstSafeFile::failure_namesFileAndReason_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("staged");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << u"missing/target.txt"_s << false << u"No such file or directory"_s;
    QTest::newRow("missing folder, staged")
        << u"missing/target.txt"_s << true << u"No such file or directory"_s;
    // "plain" is created as a regular file in the test below, so a path through it as a folder
    // fails with "Not a directory".
    QTest::newRow("file in the way, staged") << u"plain/target.txt"_s << true << u"Not a directory"_s;
}

void TstSafeFile::failure_namesFileAndReason() {
    QFETCH(QString, relative);
    QFETCH(bool, staged);
    QFETCH(QString, reason);
    // Created in every row, though only the third row's path goes through it.
    QVERIFY(SafeFile::writeWhole(m_dir->filePath(u"plain"_s), "a file where a folder is looked for").ok());
    const QString path = m_dir->filePath(relative);
    const Status status = staged ? SafeFile::writeStaged(path, "x") : SafeFile::writeWhole(path, "x");
    QVERIFY(!status.ok());
    QVERIFY2(status.error().startsWith(u"Cannot create file "_s + path + u": "_s),
             qPrintable(status.error()));
    QVERIFY2(status.error().contains(reason), qPrintable(status.error()));
    // The first failure sticks: what follows it reports the same.
    SafeFile file(path);
    const Status opened = file.open();
    QVERIFY(!opened.ok());
    // Nothing is written: write and commit return the open failure unchanged.
    QCOMPARE(file.write("more").error(), opened.error());
    QCOMPARE(file.commit().error(), opened.error());
}

void TstSafeFile::group_replacedTogetherOrNotAtAll_data() {
    QTest::addColumn<QString>("last"); // where the group's last file goes
    QTest::addColumn<bool>("replaced");
    QTest::newRow("every file written") << u"c.txt"_s << true;
    QTest::newRow("last file cannot be created") << u"missing/c.txt"_s << false;
}

void TstSafeFile::group_replacedTogetherOrNotAtAll() {
    QFETCH(QString, last);
    QFETCH(bool, replaced);
    const QString a = m_dir->filePath(u"a.txt"_s);
    const QString b = m_dir->filePath(u"b.txt"_s);
    QVERIFY(SafeFile::writeWhole(a, "old a").ok());
    QVERIFY(SafeFile::writeWhole(b, "old b").ok());
    SafeFile first(a);
    SafeFile second(b);
    SafeFile third(m_dir->filePath(last));
    QVERIFY(first.open().ok());
    QVERIFY(second.open().ok());
    // Only the third file's folder may be missing; its failed open is what must stop the whole
    // group.
    QCOMPARE(third.open().ok(), replaced);
    // A count known only at the end goes over the bytes written first.
    QVERIFY(first.write("0000 records").ok());
    // Overwrites the first four bytes in place, so the file reads "0012 records, then more"
    // instead of gaining 0012 at the end.
    QVERIFY(first.writeAt(0, "0012").ok());
    QVERIFY(first.write(", then more").ok());
    QVERIFY(second.write("new b").ok());
    // The result is ignored because, in the failing row, this write fails with the open error;
    // commitAll must still refuse.
    static_cast<void>(third.write("new c"));
    // If any member has failed, neither a.txt nor b.txt may change, even though their own writes
    // succeeded.
    const Status committed = SafeFile::commitAll({&first, &second, &third});
    QCOMPARE(committed.ok(), replaced);
    QCOMPARE(readFile(a), replaced ? QByteArray("0012 records, then more") : QByteArray("old a"));
    QCOMPARE(readFile(b), replaced ? QByteArray("new b") : QByteArray("old b"));
    if (!replaced) {
        // The group's error names the file that failed, not the first file in the list.
        QVERIFY2(committed.error().startsWith(u"Cannot create file "_s + m_dir->filePath(last)),
                 qPrintable(committed.error()));
    }
}

QTEST_GUILESS_MAIN(TstSafeFile)
#include "tst_safefile.moc"
