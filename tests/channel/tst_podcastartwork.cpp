/*
 * Tests PodcastArtwork, which checks cover art from its leading bytes. Art must be JPEG or PNG,
 * square, 1400 to 3000 pixels on a side, and in colour rather than greyscale or CMYK. The helpers
 * build only the headers the check reads, plus real encoded images so encoder output is covered
 * too. checkBytes fills format, width, height and a problem text, and an empty problem is expected
 * to mean ok(). checkFile runs the same check on a file on disk.
 */
#include "channel/podcastartwork.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using tidewell::channel::PodcastArtwork;

namespace {

// Two bytes, high first: be16(1400) gives 0x05 then 0x78.
QByteArray be16(int v) {
    return QByteArray(1, char(v >> 8)) + char(v & 0xff);
}

// Four bytes, high first, from two be16 halves; be32(13) gives 00 00 00 0D, the header chunk's
// data length.
QByteArray be32(int v) {
    return be16(v >> 16) + be16(v & 0xffff);
}

// The first bytes of a PNG: signature and header chunk (colour type 2 RGB, 0 grey, 6 RGBA).
QByteArray pngHead(int width, int height, int colourType) {
    // The chunk CRC is written as zero and such heads are still accepted, so the check must read
    // the header without verifying the checksum.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) + char(8) +
           char(colourType) + QByteArray(3, '\0') + be32(0);
}

// The first bytes of a JPEG: a JFIF segment, a comment, then the frame header (marker 0xc0 baseline, 0xc2
// progressive) with its number of colour components.
QByteArray jpegHead(int width, int height, int components, int frameMarker = 0xc0) {
    QByteArray head("\xff\xd8", 2);
    head += QByteArray("\xff\xe0", 2) + be16(16) + QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    head += QByteArray("\xff\xfe", 2) + be16(7) + "hello";
    // The frame segment length counts its own two bytes: 8 bytes of fixed fields plus 3 per
    // component, so 17 for three components.
    head += QByteArray(1, char(0xff)) + char(frameMarker) + be16(8 + 3 * components) + char(8) +
            be16(height) + be16(width) + char(components) + QByteArray(3 * components, '\x01');
    // Ends at the start-of-scan marker with no image data, so the check must get all it needs from
    // the frame header.
    return head + QByteArray("\xff\xda", 2);
}

// Encodes a filled image with Qt's own writer, so the header parser is also tried on real encoder
// output.
QByteArray encoded(int width, int height, QImage::Format format, const char *type) {
    QImage image(width, height, format);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type);
    return bytes;
}

} // namespace

class TestPodcastArtwork final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void check_data();
    void check();
    void checkFile_unreadable();
};

void TestPodcastArtwork::check_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("problem"); // a part of the problem text; empty: accepted

    QTest::newRow("png smallest") << pngHead(1400, 1400, 2) << QByteArray("png") << 1400 << QString();
    QTest::newRow("png with alpha, largest")
        << pngHead(3000, 3000, 6) << QByteArray("png") << 3000 << QString();
    QTest::newRow("png palette") << pngHead(2000, 2000, 3) << QByteArray("png") << 2000 << QString();
    QTest::newRow("png too small") << pngHead(1399, 1399, 2) << QByteArray("png") << 1399 << "1400 to 3000";
    QTest::newRow("png too large") << pngHead(3001, 3001, 2) << QByteArray("png") << 3001 << "1400 to 3000";
    QTest::newRow("png grey") << pngHead(1400, 1400, 0) << QByteArray("png") << 1400 << "greyscale";
    // Width 1400 against height 1401; the side column holds the width, which is what check()
    // compares.
    QTest::newRow("png not square") << pngHead(1400, 1401, 2) << QByteArray("png") << 1400 << "square";
    QTest::newRow("jpeg baseline") << jpegHead(2048, 2048, 3) << QByteArray("jpeg") << 2048 << QString();
    QTest::newRow("jpeg progressive")
        << jpegHead(1600, 1600, 3, 0xc2) << QByteArray("jpeg") << 1600 << QString();
    QTest::newRow("jpeg cmyk") << jpegHead(1600, 1600, 4) << QByteArray("jpeg") << 1600 << "CMYK";
    QTest::newRow("jpeg grey") << jpegHead(1600, 1600, 1) << QByteArray("jpeg") << 1600 << "greyscale";
    QTest::newRow("jpeg wide") << jpegHead(3000, 1400, 3) << QByteArray("jpeg") << 3000 << "square";
    // A JPEG with no frame header gives an empty format, width 0 and a damaged problem.
    QTest::newRow("jpeg without frame")
        << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) << QByteArray() << 0 << "damaged";
    QTest::newRow("gif") << QByteArray("GIF89a\x78\x05\x78\x05") << QByteArray() << 0 << "JPEG or PNG";
    // Unknown or empty input gives an empty format and zero width.
    QTest::newRow("empty") << QByteArray() << QByteArray() << 0 << "JPEG or PNG";
    // What real encoders write.
    QTest::newRow("encoded jpeg") << encoded(1400, 1400, QImage::Format_RGB32, "JPEG") << QByteArray("jpeg")
                                  << 1400 << QString();
    QTest::newRow("encoded grey jpeg") << encoded(1400, 1400, QImage::Format_Grayscale8, "JPEG")
                                       << QByteArray("jpeg") << 1400 << "greyscale";
    QTest::newRow("encoded small png")
        << encoded(600, 600, QImage::Format_RGB32, "PNG") << QByteArray("png") << 600 << "1400 to 3000";
}

void TestPodcastArtwork::check() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, format);
    QFETCH(int, side);
    QFETCH(QString, problem);
    const PodcastArtwork artwork = PodcastArtwork::checkBytes(head);
    QCOMPARE(artwork.format, format);
    QCOMPARE(artwork.width, side);
    if (problem.isEmpty()) {
        QVERIFY2(artwork.ok(), qPrintable(artwork.problem));
    } else {
        QVERIFY2(artwork.problem.contains(problem), qPrintable(artwork.problem));
    }
}

void TestPodcastArtwork::checkFile_unreadable() {
    QTemporaryDir dir;
    // A folder and a missing path both fail the file check.
    QVERIFY(!PodcastArtwork::checkFile(dir.path()).ok());
    QVERIFY(!PodcastArtwork::checkFile(dir.filePath(QStringLiteral("missing.png"))).ok());
    QFile file(dir.filePath(QStringLiteral("cover.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the header is written; checkFile must accept the file without any image data.
    file.write(pngHead(1500, 1500, 2));
    file.close();
    const PodcastArtwork artwork = PodcastArtwork::checkFile(file.fileName());
    QVERIFY2(artwork.ok(), qPrintable(artwork.problem));
    QCOMPARE(artwork.height, 1500);
}

QTEST_MAIN(TestPodcastArtwork)
#include "tst_podcastartwork.moc"
