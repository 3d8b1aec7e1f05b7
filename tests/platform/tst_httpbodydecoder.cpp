/*
 * Tests HttpBodyDecoder, which is started with a Content-Encoding value and then fed raw body
 * bytes, handing what it decodes to a sink callback. decodes runs each row of decodes_data. First,
 * start must succeed or fail as the row says. Then the body is fed in pieces until a feed returns
 * something other than Ok, and the last result, complete() and the collected output are checked.
 * fullSinkStops checks that a sink returning false ends feeding with Full. zlib builds the
 * compressed inputs in process.
 */
#include "platform/httpbodydecoder.h"

#include <QTest>
#include <zlib.h>

using tidewell::platform::HttpBodyDecoder;

namespace {

// The bytes compressed with a gzip (windowBits 31) or zlib (15) header.
QByteArray compressed(const QByteArray &plain, int windowBits) {
    z_stream stream{};
    // With zlib, windowBits 31 is 15 plus 16, which asks for a gzip wrapper, while 15 alone gives
    // a zlib header. 8 is the usual memLevel.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is an upper limit on the compressed size, so one deflate call with Z_FINISH can
    // write the whole stream into this buffer.
    QByteArray out(int(deflateBound(&stream, uLong(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Trims the buffer to the bytes deflate actually produced.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray gzip(const QByteArray &plain) {
    return compressed(plain, 31);
}

// A text long enough to span several output chunks, and not too regular.
QByteArray longText() {
    QByteArray text;
    // Runs until the text reaches 300 KiB. i * 7919 % 10007 scatters the numbers, e.g. i = 2 gives
    // 15838 % 10007 = 5831, so the output does not repeat in a short cycle.
    for (int i = 0; text.size() < 300 * 1024; ++i) {
        text += "<item><title>Entry " + QByteArray::number(i * 7919 % 10007) + "</title></item>\r\n";
    }
    return text;
}

} // namespace

class TstHttpBodyDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void fullSinkStops();
};

void TstHttpBodyDecoder::decodes_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("fed");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("decoded");
    const QByteArray text = longText();
    const QByteArray gzipped = gzip(text);
    const int ok = int(HttpBodyDecoder::Fed::Ok);
    const int failed = int(HttpBodyDecoder::Fed::Failed);
    QTest::newRow("none") << QByteArray() << text << true << ok << true << text;
    // Spaces and capitals in the name still mean no encoding: start succeeds and the bytes pass
    // through unchanged.
    QTest::newRow("identity") << QByteArray(" Identity ") << text << true << ok << true << text;
    QTest::newRow("gzip") << QByteArray("gzip") << gzipped << true << ok << true << text;
    QTest::newRow("x-gzip, two members") << QByteArray("x-gzip") << gzip("first ") + gzip("second") << true
                                         << ok << true << QByteArray("first second");
    // Bytes after the end of the zlib stream are ignored: feeding stays Ok and the output is the
    // text alone.
    QTest::newRow("deflate, trailing bytes left")
        << QByteArray("deflate") << compressed(text, 15) + "junk" << true << ok << true << text;
    // Half a gzip stream is no error while feeding, yet complete() stays false.
    QTest::newRow("gzip cut short") << QByteArray("gzip") << gzipped.left(gzipped.size() / 2) << true << ok
                                    << false << QByteArray();
    QTest::newRow("gzip header broken") << QByteArray("gzip") << QByteArray("\x1f\x8bnot gzip at all", 17)
                                        << true << failed << false << QByteArray();
    // An unknown encoding makes start return false, and decodes returns before feeding anything.
    QTest::newRow("unknown encoding") << QByteArray("br") << text << false << ok << true << QByteArray();
}

void TstHttpBodyDecoder::decodes() {
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    QFETCH(bool, started);
    QFETCH(int, fed);
    QFETCH(bool, complete);
    QFETCH(QByteArray, decoded);
    HttpBodyDecoder decoder;
    QCOMPARE(decoder.start(encoding), started);
    if (!started) {
        return;
    }
    QByteArray out;
    const auto sink = [&out](const char *data, qsizetype size) {
        out.append(data, size);
        return true;
    };
    // In odd pieces, as a network hands them over.
    HttpBodyDecoder::Fed last = HttpBodyDecoder::Fed::Ok;
    // The loop stops at the first result other than Ok, so a Failed or Full result is the one
    // compared below.
    for (qsizetype at = 0; at < body.size() && last == HttpBodyDecoder::Fed::Ok; at += 4093) {
        last = decoder.feed(body.constData() + at, qMin<qsizetype>(4093, body.size() - at), sink);
    }
    QCOMPARE(int(last), fed);
    QCOMPARE(decoder.complete(), complete);
    if (complete) {
        QCOMPARE(out, decoded);
    } else {
        // An incomplete stream must either have produced some output before it stopped, or have
        // failed outright.
        QVERIFY(!out.isEmpty() || last == HttpBodyDecoder::Fed::Failed);
    }
}

void TstHttpBodyDecoder::fullSinkStops() {
    const QByteArray text = longText();
    for (const QByteArray &encoding : {QByteArray(), QByteArray("gzip")}) {
        HttpBodyDecoder decoder;
        QVERIFY(decoder.start(encoding));
        const QByteArray body = encoding.isEmpty() ? text : gzip(text);
        qsizetype taken = 0;
        const auto sink = [&taken](const char *, qsizetype size) {
            taken += size;
            // The sink reports full once more than 100 KiB has been taken in total; the decoder
            // must then stop feeding and return Full.
            return taken <= 100 * 1024;
        };
        HttpBodyDecoder::Fed last = HttpBodyDecoder::Fed::Ok;
        for (qsizetype at = 0; at < body.size() && last == HttpBodyDecoder::Fed::Ok; at += 4093) {
            last = decoder.feed(body.constData() + at, qMin<qsizetype>(4093, body.size() - at), sink);
        }
        QCOMPARE(last, HttpBodyDecoder::Fed::Full);
        // Decoding must stop well before the whole 300 KiB text reaches the sink, both for plain
        // and for gzip bodies.
        QVERIFY2(taken < text.size(), qPrintable(QString::number(taken)));
    }
}

QTEST_GUILESS_MAIN(TstHttpBodyDecoder)
#include "tst_httpbodydecoder.moc"
