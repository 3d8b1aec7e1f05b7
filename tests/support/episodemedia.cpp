/*
 * Builds test audio: the path of a shipped MP3, and in memory an M4A file whose nested boxes
 * describe one AAC track made of identical silent frames. Small helpers write big-endian integers
 * and wrap payloads in size-prefixed boxes. m4aBytes assembles the boxes from the inside out and
 * builds the header tree twice, because the chunk offset stored in stco depends on the size of
 * everything before the media data.
 */
#include "episodemedia.h"

#include <QtEndian>

namespace tidewell::test {

namespace {

// qToBigEndian stores the most significant byte first, the order every integer in the format uses.
QByteArray be32(quint32 value) {
    char raw[4];
    qToBigEndian(value, raw);
    return QByteArray(raw, 4);
}

QByteArray be16(quint16 value) {
    char raw[2];
    qToBigEndian(value, raw);
    return QByteArray(raw, 2);
}

QByteArray box(const char *type, const QByteArray &payload) {
    // The size counts the 8-byte header itself, so a 4-byte payload gives a box of 12 bytes.
    return be32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}

QByteArray fullBox(const char *type, quint32 flags, const QByteArray &payload) {
    // For flags below 2^24, the high byte of be32(flags) is zero, and that byte is the version;
    // flags 7 gives 00 00 00 07.
    return box(type, be32(flags) + payload); // version 0
}

QByteArray matrix() {
    return be32(0x10000) + be32(0) + be32(0) + be32(0) + be32(0x10000) + be32(0) + be32(0) + be32(0) +
           be32(0x40000000);
}

} // namespace

QString episodeMp3Path() {
    // Adjacent string literals join at compile time, so the macro must expand to a string literal.
    return QStringLiteral(TIDEWELL_SUPPORT_DIR "/fixtures/episode.mp3");
}

QByteArray m4aBytes(int seconds) {
    constexpr quint32 kRate = 8000;
    constexpr quint32 kFrameSamples = 1024;
    // An AAC-LC mono frame of silence.
    const QByteArray frame = QByteArray::fromHex("0140200700000000");
    // Rounds up to whole frames: 3 seconds gives 24000 samples, and (24000 + 1023) / 1024 = 24
    // frames.
    const quint32 frames = (quint32(seconds) * kRate + kFrameSamples - 1) / kFrameSamples;

    const QByteArray ftyp = box("ftyp", QByteArray("M4A ") + be32(0) + QByteArray("M4A mp42isom"));
    // The movie timescale is 1000, so the duration is in milliseconds; mdhd below uses kRate as
    // its timescale, so its duration is in samples.
    const QByteArray mvhd =
        fullBox("mvhd", 0,
                be32(0) + be32(0) + be32(1000) + be32(quint32(seconds) * 1000) + be32(0x10000) + be16(0x100) +
                    QByteArray(10, '\0') + matrix() + QByteArray(24, '\0') + be32(2));
    const QByteArray tkhd =
        fullBox("tkhd", 7,
                be32(0) + be32(0) + be32(1) + be32(0) + be32(quint32(seconds) * 1000) + QByteArray(8, '\0') +
                    be16(0) + be16(0) + be16(0x100) + be16(0) + matrix() + be32(0) + be32(0));
    const QByteArray mdhd = fullBox(
        "mdhd", 0, be32(0) + be32(0) + be32(kRate) + be32(quint32(seconds) * kRate) + be16(0x55c4) + be16(0));
    const QByteArray hdlr = fullBox(
        "hdlr", 0, be32(0) + QByteArray("soun") + QByteArray(12, '\0') + QByteArray("SoundHandler", 13));
    // ES descriptor: AAC (0x40), audio stream, AudioSpecificConfig AAC-LC 8000 Hz mono.
    const QByteArray decoderConfig =
        QByteArray::fromHex("0411401500000000003e8000003e80") + QByteArray::fromHex("05021588");
    // The single length byte counts the three bytes after it, decoderConfig and the three trailing
    // bytes.
    const QByteArray esDescriptor = QByteArray::fromHex("03") + char(3 + decoderConfig.size() + 3) +
                                    QByteArray::fromHex("000100") + decoderConfig +
                                    QByteArray::fromHex("060102");
    const QByteArray mp4a =
        box("mp4a", QByteArray(6, '\0') + be16(1) + QByteArray(8, '\0') + be16(1) + be16(16) + be16(0) +
                        be16(0) + be32(kRate << 16) + fullBox("esds", 0, esDescriptor));
    const QByteArray stsd = fullBox("stsd", 0, be32(1) + mp4a);
    const QByteArray stts = fullBox("stts", 0, be32(1) + be32(frames) + be32(kFrameSamples));
    // One entry puts every frame into chunk 1, which is why stco needs only one offset.
    const QByteArray stsc = fullBox("stsc", 0, be32(1) + be32(1) + be32(frames) + be32(1));
    // A nonzero uniform sample size with a count means that no per-sample size table follows.
    const QByteArray stsz = fullBox("stsz", 0, be32(quint32(frame.size())) + be32(frames));
    // stco holds the mdat payload's offset, known once every box before it is: computed below.
    const auto build = [&](quint32 chunkOffset) -> QByteArray {
        const QByteArray stco = fullBox("stco", 0, be32(1) + be32(chunkOffset));
        const QByteArray stbl = box("stbl", stsd + stts + stsc + stsz + stco);
        const QByteArray dinf = box("dinf", fullBox("dref", 0, be32(1) + fullBox("url ", 1, {})));
        const QByteArray minf = box("minf", fullBox("smhd", 0, be32(0)) + dinf + stbl);
        const QByteArray trak = box("trak", tkhd + box("mdia", mdhd + hdlr + minf));
        return ftyp + box("moov", mvhd + trak);
    };
    // Because the offset is always four bytes, this pass has the same size as the final one.
    // Adding 8 skips the mdat header, so the offset lands on the first frame.
    const QByteArray head = build(0);
    return build(quint32(head.size() + 8)) + box("mdat", frame.repeated(frames));
}

} // namespace tidewell::test
