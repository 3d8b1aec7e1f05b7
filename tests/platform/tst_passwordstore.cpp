#include "keyringsession.h"
#include "platform/passwordstore.h"

#include <QTest>

using tidewell::platform::PasswordStore;
using tidewell::test::KeyringSession;
using Keyring = PasswordStore::Keyring;

// The password store against a real keyring of its own, and without any keyring service.
class TestPasswordStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Before any keyring exists in this process: a bus that is there later must not be mistaken for
    // one that was there all along.
    void noService_isItsOwnOutcome();
    void storedAndReadBack_data();
    void storedAndReadBack();

private:
    std::unique_ptr<KeyringSession> m_keyring; // kept until the program ends (see KeyringSession)
};

void TestPasswordStore::noService_isItsOwnOutcome() {
    KeyringSession::withoutService();
    QVERIFY(!PasswordStore::serviceAvailable());
    const auto read = PasswordStore::read(QStringLiteral("ftp://jo@example.org:21"));
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(read->keyring, Keyring::Missing);
    QVERIFY(!read->password);
    const auto written =
        PasswordStore::write(QStringLiteral("ftp://jo@example.org:21"), QStringLiteral("pw"));
    QVERIFY2(written, qPrintable(written.error()));
    QCOMPARE(*written, Keyring::Missing);
    const auto forgotten = PasswordStore::forget(QStringLiteral("ftp://jo@example.org:21"));
    QVERIFY2(forgotten, qPrintable(forgotten.error()));
    QCOMPARE(*forgotten, Keyring::Missing);
}

void TestPasswordStore::storedAndReadBack_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "secret";
    QTest::newRow("blanks, quotes and non-ASCII") << "p\"w d \u00e9\u4e2d \\n";
    QTest::newRow("leading and trailing blanks kept") << "  pw  ";
}

void TestPasswordStore::storedAndReadBack() {
    QFETCH(QString, password);
    if (!m_keyring) {
        m_keyring = std::make_unique<KeyringSession>();
    }
    QVERIFY2(m_keyring->started(), qPrintable(m_keyring->errorOutput()));
    QVERIFY(PasswordStore::serviceAvailable());
    const QString address = QStringLiteral("sftp://jo@example.org:22");
    const QString other = QStringLiteral("ftp://jo@example.org:21");

    const auto absent = PasswordStore::read(address);
    QVERIFY2(absent, qPrintable(absent.error()));
    QCOMPARE(absent->keyring, Keyring::Used);
    QVERIFY(!absent->password);

    const auto written = PasswordStore::write(address, password);
    QVERIFY2(written, qPrintable(written.error()));
    QCOMPARE(*written, Keyring::Used);
    QVERIFY(PasswordStore::write(other, QStringLiteral("another")));
    const auto read = PasswordStore::read(address);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(read->password, std::optional(password));
    QCOMPARE(PasswordStore::read(other)->password, std::optional(QStringLiteral("another")));

    // Written again, the new password replaces the old one.
    QVERIFY(PasswordStore::write(address, password + QStringLiteral("2")));
    QCOMPARE(PasswordStore::read(address)->password, std::optional(password + QStringLiteral("2")));

    // Forgotten, it is gone, the other stays, and forgetting again is no error.
    QCOMPARE(*PasswordStore::forget(address), Keyring::Used);
    QVERIFY(!PasswordStore::read(address)->password);
    QVERIFY(PasswordStore::read(other)->password);
    const auto again = PasswordStore::forget(address);
    QVERIFY2(again, qPrintable(again.error()));
    QVERIFY(PasswordStore::forget(other));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
