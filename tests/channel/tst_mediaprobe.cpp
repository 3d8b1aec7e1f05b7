/*
 * Tests the probes that supply enclosure facts. probeMediaFile reads a local file and reports its
 * byte length, a MIME type chosen from its content, and a duration. probeMediaAddress asks a local
 * FixtureServer for length and type over HTTP within a timeout. A failure returns an error whose
 * text must name the cause or the path. enclosureType maps detected MIME names to enclosure types
 * and passes others through unchanged.
 */
#include "channel/mediaprobe.h"
#include "episodemedia.h"
#include "fixtureserver.h"
#include "oddfiles.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::readFile;
using namespace tidewell;
using namespace tidewell::channel;
using tidewell::test::FixtureServer;

namespace {

// Returns the written file's path, or an empty string if it cannot be opened or fully written;
// callers check for empty before probing.
QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return file.fileName();
}

} // namespace

class TestMediaProbe final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void file_data();
    void file();
    void notMedia_data();
    void notMedia();
    void address_data();
    void address();
    void enclosureTypes_data();
    void enclosureTypes();

private:
    // Holds every file written by the data functions; it lives as long as the test object, so the
    // paths in the data rows stay valid while the test functions run.
    QTemporaryDir m_dir;
};

void TestMediaProbe::file_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("duration");

    const QByteArray mp3 = readFile(test::episodeMp3Path());
    QVERIFY(!mp3.isEmpty());
    QTest::newRow("MP3") << mp3 << "ep1.mp3"
                         << "audio/mpeg"
                         << "00:00:03";
    QTest::newRow("M4A") << test::m4aBytes(5) << "ep2.m4a"
                         << "audio/x-m4a"
                         << "00:00:05";
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, so the duration shows a nonzero hours
    // field.
    QTest::newRow("M4A over an hour") << test::m4aBytes(3725) << "long.m4a"
                                      << "audio/x-m4a"
                                      << "01:02:05";
    // The type comes from the content, whatever the name says.
    QTest::newRow("MP3 named .m4a") << mp3 << "wrong.m4a"
                                    << "audio/mpeg"
                                    << "00:00:03";
    QTest::newRow("M4A without extension") << test::m4aBytes(5) << "episode"
                                           << "audio/x-m4a"
                                           << "00:00:05";
}

void TestMediaProbe::file() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, duration);
    const QString path = written(m_dir, name, bytes);
    QVERIFY(!path.isEmpty());
    const auto facts = probeMediaFile(path);
    QVERIFY2(facts, qPrintable(facts.error()));
    // The reported length must equal the number of bytes written.
    QCOMPARE(facts->length, qint64(bytes.size()));
    QCOMPARE(facts->type, type);
    QCOMPARE(facts->duration, duration);
}

void TestMediaProbe::notMedia_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");

    // Named .mp3 but plain text, so the content check must refuse it.
    QTest::newRow("text") << written(m_dir, QStringLiteral("notes.mp3"), "Show notes\nline two\n")
                          << "is not an audio or video file";
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.mp3")) << "gone.mp3";
    // A FIFO and an endless device must be refused rather than read to the end; the error only
    // needs to mention the path.
    QTest::newRow("FIFO") << test::makeFifo(m_dir.filePath(QStringLiteral("pipe.mp3"))) << "pipe.mp3";
    QTest::newRow("device") << test::endlessDevice() << "/dev/zero";
}

void TestMediaProbe::notMedia() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    QVERIFY(!path.isEmpty());
    const auto facts = probeMediaFile(path);
    QVERIFY(!facts);
    QVERIFY2(facts.error().contains(error), qPrintable(facts.error()));
}

void TestMediaProbe::address_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("length"); // -1: a failure
    QTest::addColumn<QString>("type");  // the failure text's part when it fails

    // The server sends audio/mp4 yet the reported type is audio/x-m4a, the same mapping
    // enclosureType makes.
    QTest::newRow("M4A as audio/mp4") << QByteArray("/ep.m4a") << qint64(4321) << "audio/x-m4a";
    // A mixed-case type with a parameter must be reported lowercase and without the parameter.
    QTest::newRow("MP3 with parameters") << QByteArray("/ep.mp3") << qint64(100) << "audio/mpeg";
    QTest::newRow("missing") << QByteArray("/gone.mp3") << qint64(-1) << "The server answers 404";
    // The server never answers this path, so the 300 ms timeout below decides the result.
    QTest::newRow("stalls") << QByteArray("/stall.mp3") << qint64(-1) << "did not answer";
}

void TestMediaProbe::address() {
    QFETCH(QByteArray, path);
    QFETCH(qint64, length);
    QFETCH(QString, type);
    FixtureServer server;
    FixtureServer::Reply m4a;
    m4a.body = QByteArray(4321, 'm');
    m4a.headers = {{"Content-Type", "audio/mp4"}};
    server.route("/ep.m4a", m4a);
    FixtureServer::Reply mp3;
    mp3.body = QByteArray(100, 'x');
    mp3.headers = {{"Content-Type", "Audio/MPEG; q=1"}};
    server.route("/ep.mp3", mp3);
    server.hang("/stall.mp3");

    // A short timeout keeps the stalled row from slowing the whole test.
    platform::HeadLimits limits;
    limits.timeoutMs = 300;
    const auto facts = probeMediaAddress(server.url(path), limits);
    if (length < 0) {
        QVERIFY(!facts);
        QVERIFY2(facts.error().contains(type), qPrintable(facts.error()));
        return;
    }
    QVERIFY2(facts, qPrintable(facts.error()));
    QCOMPARE(facts->length, length);
    QCOMPARE(facts->type, type);
    // An address probe gives no duration, only length and type.
    QCOMPARE(facts->duration, QString());
}

void TestMediaProbe::enclosureTypes_data() {
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("m4a") << "audio/mp4"
                         << "audio/x-m4a";
    QTest::newRow("opus") << "audio/x-opus+ogg"
                          << "audio/ogg";
    QTest::newRow("vorbis") << "audio/x-vorbis+ogg"
                            << "audio/ogg";
    QTest::newRow("flac") << "audio/x-flac"
                          << "audio/flac";
    QTest::newRow("mp4 video kept") << "video/mp4"
                                    << "video/mp4";
    QTest::newRow("pdf kept") << "application/pdf"
                              << "application/pdf";
}

void TestMediaProbe::enclosureTypes() {
    QFETCH(QString, mime);
    QFETCH(QString, expected);
    QCOMPARE(enclosureType(mime), expected);
}

QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
