/*
 * Checks show artwork against the directory's rules using only the picture's first bytes.
 * checkFile reads up to kHeadBytes of a regular file and hands them to checkBytes. checkBytes
 * takes format, size and colour kind from a PNG IHDR chunk, or from a JPEG frame header found by
 * walking the markers. It then tests squareness, side range and colours in that order, keeping
 * only the first problem found.
 */
#include "channel/podcastartwork.h"

#include <QFile>
#include <QFileInfo>

namespace tidewell::channel {

namespace {

// Enough for the markers before a JPEG's frame header, a large embedded thumbnail included.
constexpr qint64 kHeadBytes = 1024 * 1024;

// Yields -1 past the end, so truncated data shows as a negative value rather than an out-of-range
// read.
int byteAt(const QByteArray &data, qsizetype i) {
    return i < data.size() ? uchar(data.at(i)) : -1;
}

// Big-endian 16 bits, or -1 if either byte is missing: bytes 0x05 0x78 give 1400.
int be16(const QByteArray &data, qsizetype i) {
    return i + 1 < data.size() ? (byteAt(data, i) << 8) | byteAt(data, i + 1) : -1;
}

// The bounds test guarantees both halves are real, so neither be16 can return -1 here.
qint64 be32(const QByteArray &data, qsizetype i) {
    return i + 3 < data.size() ? (qint64(be16(data, i)) << 16) | be16(data, i + 2) : -1;
}

// Colour components of a JPEG's frame (1 grey, 3 RGB / YCbCr, 4 CMYK), with its size; false without one.
bool readJpegFrame(const QByteArray &data, int &width, int &height, int &components) {
    // Starts after the two start-of-image bytes FF D8.
    qsizetype i = 2;
    while (i + 3 < data.size()) {
        // Every segment must begin with 0xFF; anything else means the marker chain is lost.
        if (byteAt(data, i) != 0xff) {
            return false;
        }
        const int marker = byteAt(data, i + 1);
        if (marker == 0xff) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // markers without a length
            i += 2;
            continue;
        }
        // The segment length counts its own two bytes but not the marker, hence the step of 2 +
        // length below. A truncated length reads as -1 and fails the next test.
        const int length = be16(data, i + 2);
        if (length < 2 || marker == 0xd9 || marker == 0xda) {
            return false; // the picture data starts (or ends) before any frame header
        }
        // The JPEG frame markers C0 to CF, without C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic conditioning).
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After the length comes one precision byte, then height, width and component count.
            // Missing bytes read as -1 and make the result false.
            height = be16(data, i + 5);
            width = be16(data, i + 7);
            components = byteAt(data, i + 9);
            return height >= 0 && width >= 0 && components >= 0;
        }
        i += 2 + length;
    }
    return false;
}

} // namespace

PodcastArtwork PodcastArtwork::checkFile(const QString &path) {
    PodcastArtwork result;
    QFile file(path);
    // The isFile test turns away directories and other non-regular paths before any read.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.problem = tr("The picture %1 cannot be read.").arg(path);
        return result;
    }
    return checkBytes(file.read(kHeadBytes));
}

PodcastArtwork PodcastArtwork::checkBytes(const QByteArray &head) {
    PodcastArtwork result;
    QString colours;
    // After the 8-byte signature come the first chunk's length and its type at offset 12. Width
    // and height follow at 16 and 20, and the colour type at 25.
    if (head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR") {
        result.format = "png";
        // The clamp keeps large 32-bit values in int range. A truncated header gives -1 by -1,
        // which then fails the side-range test.
        result.width = int(qMin<qint64>(be32(head, 16), INT_MAX));
        result.height = int(qMin<qint64>(be32(head, 20), INT_MAX));
        const int colourType = byteAt(head, 25);
        // Colour types 0 (grey) and 4 (grey with alpha) are refused; all other types pass the
        // colour check.
        if (colourType == 0 || colourType == 4) {
            colours = tr("greyscale");
        }
    } else if (head.startsWith("\xff\xd8")) {
        int components = 0;
        if (!readJpegFrame(head, result.width, result.height, components)) {
            result.problem = tr("The JPEG picture is damaged: its size cannot be read.");
            return result;
        }
        result.format = "jpeg";
        if (components == 1) {
            colours = tr("greyscale");
        } else if (components == 4) {
            colours = tr("CMYK");
        }
    } else {
        result.problem = tr("The artwork must be a JPEG or PNG picture.");
        return result;
    }
    QString size = tr("%1 × %2 pixels").arg(result.width).arg(result.height);
    size.replace(QLatin1Char(' '), QChar(0x00a0)); // the size stays on one line
    // Only the first failing rule is reported: a 1400 × 1500 greyscale picture is told it must be
    // square, not that it is greyscale.
    if (result.width != result.height) {
        result.problem = tr("The artwork must be square; this picture is %1.").arg(size);
    } else if (result.width < kMinimumSide || result.width > kMaximumSide) {
        result.problem = tr("The artwork must be %1 to %2 pixels a side; this picture is %3.")
                             .arg(kMinimumSide)
                             .arg(kMaximumSide)
                             .arg(size);
    } else if (!colours.isEmpty()) {
        result.problem = tr("The artwork must be in RGB colours; this picture is %1.").arg(colours);
    }
    return result;
}

} // namespace tidewell::channel
