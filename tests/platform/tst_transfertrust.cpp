/*
 * Checks how TransferTrust decides whether to trust a server: an SSH host key through the static
 * hostKey call, and an FTPS server's certificate through a TransferTrust object. Each test passes
 * a lambda as the question callback. The lambda records or counts what it is asked and returns a
 * fixed answer. The test then checks the returned Result and the file in a temporary directory
 * where accepted keys or certificates are kept.
 */
#include "platform/knownhosts.h"
#include "platform/transfertrust.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::readFile;
using namespace Qt::StringLiterals;
using namespace tidewell::platform;

namespace {

// An SSH key blob as a server sends it: the type, then the key bytes, each behind its length.
QByteArray ed25519Blob(char fill) {
    // The explicit size keeps the zero bytes; built from the literal alone, the array would end at
    // the first of them.
    QByteArray blob("\0\0\0\x0bssh-ed25519\0\0\0\x20", 19);
    return blob + QByteArray(32, fill);
}

} // namespace

class TstTransferTrust : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostKey_data();
    void hostKey();
    void certificate_askedOnceAndRemembered();
};

void TstTransferTrust::hostKey_data() {
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("added");
    // Columns: the key blob, whether the caller reports the key as changed, the callback's answer,
    // whether one UnknownHostKey question must be asked, text the error must contain (empty for
    // success), and whether a line for the host ends up in the file.
    QTest::newRow("unknown, accepted") << ed25519Blob('a') << false << true << true << QString() << true;
    QTest::newRow("unknown, declined")
        << ed25519Blob('a') << false << false << true << u"was not accepted"_s << false;
    // A changed key is never the user's choice: someone may be in the middle.
    QTest::newRow("changed") << ed25519Blob('b') << true << true << false << u"WARNING: the host key"_s
                             << false;
    // An empty blob is refused before any question is asked, even though the callback would say
    // yes.
    QTest::newRow("no key") << QByteArray() << false << true << false << u"sent no host key"_s << false;
}

void TstTransferTrust::hostKey() {
    QFETCH(QByteArray, blob);
    QFETCH(bool, changed);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, refusal);
    QFETCH(bool, added);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"known_hosts"_s);
    const TransferServer server{TransferProtocol::Sftp, u"example.org"_s, 2222, {}, {}};
    QStringList questions;
    // Only UnknownHostKey questions are recorded; questions of any other kind still get the answer
    // but are not counted.
    const auto ask = [&](TransferQuestion question, const QString &text) {
        if (question == TransferQuestion::UnknownHostKey) {
            questions << text;
        }
        return answer;
    };
    const Result<QString> trusted = TransferTrust::hostKey(server, blob, changed, file, ask);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        // The question text must carry the fingerprint that KnownHosts computes for the same blob.
        QVERIFY(questions.constFirst().contains(KnownHosts::fingerprint(blob)));
    }
    QCOMPARE(trusted.ok(), refusal.isEmpty());
    // With an empty refusal the contains check passes for any text, so it only matters on refused
    // rows.
    QVERIFY2(trusted.error().contains(refusal), qPrintable(trusted.error()));
    // A host on a non-default port is written as the bracketed host, a colon and the port,
    // followed by the key type.
    QCOMPARE(readFile(file).startsWith("[example.org]:2222 ssh-ed25519 "), added);
}

void TstTransferTrust::certificate_askedOnceAndRemembered() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"trusted_certificates"_s);
    const TransferServer server{TransferProtocol::Ftps, u"example.org"_s, 0, {}, {}};
    int questions = 0;
    bool answer = false;
    const auto ask = [&](TransferQuestion, const QString &) {
        ++questions;
        return answer;
    };
    TransferTrust trust;
    // The first call asks and is declined, and the refusal repeats the reason that was passed in.
    const Result<QString> declined = trust.certificate(server, "der", u"self-signed"_s, file, ask);
    QVERIFY(!declined);
    QVERIFY(declined.error().contains(u"self-signed"_s));
    answer = true;
    QVERIFY(trust.certificate(server, "der", u"self-signed"_s, file, ask));
    // Within one object an accepted certificate is not asked about again, so the count stays at
    // two: the declined question and the accepted one.
    QVERIFY(trust.certificate(server, "der", u"self-signed"_s, file, ask));
    QCOMPARE(questions, 2);
    // A new session finds it in the list; another certificate is asked about.
    TransferTrust later;
    QVERIFY(later.certificate(server, "der", u"self-signed"_s, file, ask));
    QCOMPARE(questions, 2);
    answer = false;
    QVERIFY(!later.certificate(server, "other der", u"self-signed"_s, file, ask));
    QCOMPARE(questions, 3);
}

QTEST_GUILESS_MAIN(TstTransferTrust)
#include "tst_transfertrust.moc"
