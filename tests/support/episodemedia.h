#pragma once

#include <QByteArray>
#include <QString>

namespace tidewell::test {

// The shipped MP3 of a few KB (how it was made: fixtures/README.md): its path, bytes and duration.
QString episodeMp3Path();
constexpr int kEpisodeMp3Seconds = 3;

// An M4A file (MPEG-4 audio, brand "M4A ") of the given length: the boxes a player and a tag reader
// read (ftyp, moov with one sound track: mvhd, tkhd, mdhd, hdlr, an mp4a sample entry with its esds,
// the sample tables) and an mdat of silent AAC frames.
QByteArray m4aBytes(int seconds);

} // namespace tidewell::test
