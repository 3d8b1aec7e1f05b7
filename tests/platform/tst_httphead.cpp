/*
 * Checks httpHead against a local FixtureServer whose routes are set up once in initTestCase and
 * shared by every row. The data-driven head test sends each path with a 400 ms timeout and a limit
 * of 3 redirects. For a row with a status, it checks the parsed answer: status, length, media
 * type, accepted ranges and the final address after redirects. For status 0, it checks that the
 * error text holds both the expected phrase and the address that was asked for. A separate test
 * checks that addresses which are not web addresses fail before any request reaches the server,
 * and that a refused port reports a connection failure.
 */
#include "fixtureserver.h"
#include "platform/httphead.h"

#include <QTest>

using namespace tidewell;
using tidewell::platform::HeadLimits;
using tidewell::platform::httpHead;
using tidewell::test::FixtureServer;

class TestHttpHead final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void head_data();
    void head();
    void notWebAddress_refusedBeforeSending();

private:
    // One server for the whole test case, so its request log grows across rows; head therefore
    // looks only at the last request, and the refusal test compares counts.
    FixtureServer m_server;
};

void TestHttpHead::initTestCase() {
    FixtureServer::Reply media;
    media.body = QByteArray(12345, 'a');
    // The charset parameter is on the Content-Type, but the rows expect mediaType() to give
    // "audio/mpeg" alone.
    media.headers = {{"Content-Type", "audio/mpeg; charset=binary"}, {"Accept-Ranges", "bytes"}};
    m_server.route("/ep1.mp3", media);
    m_server.redirect("/moved.mp3", m_server.url("/ep1.mp3").toLatin1(), 301);
    // A redirect to a file: address must end in a failure rather than be followed.
    m_server.redirect("/to-file", "file:///etc/passwd");
    // Points at itself, so following it only stops when the limit of 3 redirects set in head is
    // passed.
    m_server.redirect("/loop", "/loop");
    m_server.hang("/stall");
    // Announces far more than it holds: HEAD reports what the server says.
    m_server.cutShort("/liar.mp3", "short", 999999);
    FixtureServer::Reply huge;
    // 70 * 1024 = 71680 bytes in a single header line, above the 65536 bytes named in the "header
    // too large" row's expected error.
    huge.headers = {{"X-Padding", QByteArray(70 * 1024, 'p')}};
    m_server.route("/huge-header", huge);
}

void TestHttpHead::head_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status"); // 0: a failure
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QByteArray>("finalPath");
    QTest::addColumn<QString>("error"); // a part of the failure text

    QTest::newRow("media file") << QByteArray("/ep1.mp3") << 200 << qint64(12345) << "audio/mpeg"
                                << "bytes" << QByteArray("/ep1.mp3") << "";
    QTest::newRow("redirected") << QByteArray("/moved.mp3") << 200 << qint64(12345) << "audio/mpeg"
                                << "bytes" << QByteArray("/ep1.mp3") << "";
    // A 404 is still an answer, not a failure: the call succeeds, and only found() turns false.
    QTest::newRow("not found") << QByteArray("/missing.mp3") << 404 << qint64(35) << ""
                               << "" << QByteArray("/missing.mp3") << "";
    QTest::newRow("length as announced") << QByteArray("/liar.mp3") << 200 << qint64(999999) << ""
                                         << "" << QByteArray("/liar.mp3") << "";
    QTest::newRow("stalls") << QByteArray("/stall") << 0 << qint64(-1) << ""
                            << "" << QByteArray() << "did not answer within 1 s";
    QTest::newRow("redirect to a file")
        << QByteArray("/to-file") << 0 << qint64(-1) << ""
        << "" << QByteArray() << "redirects to an address that is not a web address";
    QTest::newRow("redirect loop") << QByteArray("/loop") << 0 << qint64(-1) << ""
                                   << "" << QByteArray() << "redirects more than 3 times";
    QTest::newRow("header too large") << QByteArray("/huge-header") << 0 << qint64(-1) << ""
                                      << "" << QByteArray() << "header lines of more than 65536 bytes";
}

void TestHttpHead::head() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(qint64, length);
    QFETCH(QString, type);
    QFETCH(QString, ranges);
    QFETCH(QByteArray, finalPath);
    QFETCH(QString, error);

    HeadLimits limits;
    limits.timeoutMs = 400;
    limits.maxRedirects = 3;
    const auto answer = httpHead(m_server.url(path), limits);
    // Every row, failing or not, must have reached the server as a HEAD request.
    QCOMPARE(m_server.requests().constLast().method, QByteArray("HEAD"));
    if (status == 0) {
        QVERIFY(!answer);
        QVERIFY2(answer.error().contains(error), qPrintable(answer.error()));
        // The failure names the address that was asked for, even when redirects led elsewhere.
        QVERIFY(answer.error().contains(m_server.url(path)));
        return;
    }
    QVERIFY2(answer, qPrintable(answer.error()));
    QCOMPARE(answer->status, status);
    // found() is expected true for 200 and false for the 404 row.
    QCOMPARE(answer->found(), status == 200);
    QCOMPARE(answer->contentLength, length);
    QCOMPARE(answer->mediaType(), type);
    QCOMPARE(answer->acceptRanges, ranges);
    // For the redirected row this is /ep1.mp3, not the /moved.mp3 that was asked.
    QCOMPARE(answer->finalAddress, m_server.url(finalPath));
}

void TestHttpHead::notWebAddress_refusedBeforeSending() {
    // Counted before the loop, so the comparison after it shows that none of the three addresses
    // produced a request.
    const qsizetype asked = m_server.requests().size();
    for (const QString &address :
         {QStringLiteral("ftp://127.0.0.1/a.mp3"), QStringLiteral("ep1.mp3"), QStringLiteral("http://")}) {
        const auto answer = httpHead(address);
        QVERIFY(!answer);
        QVERIFY2(answer.error().contains(QStringLiteral("is not a web address")), qPrintable(answer.error()));
    }
    QCOMPARE(m_server.requests().size(), asked);
    const auto refused =
        httpHead(QStringLiteral("http://127.0.0.1:%1/a.mp3").arg(FixtureServer::refusedPort()));
    QVERIFY(!refused);
    QVERIFY2(refused.error().startsWith(QStringLiteral("Cannot connect")), qPrintable(refused.error()));
}

QTEST_GUILESS_MAIN(TestHttpHead)
#include "tst_httphead.moc"
