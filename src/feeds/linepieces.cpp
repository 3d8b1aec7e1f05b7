/*
 * Splits a device's bytes into line pieces one block read at a time: next gives the text up to a
 * line break or the block's end, and lineEnds tells which. m_openLine and m_skipLineFeed carry
 * state across blocks, so a line longer than a block arrives in several pieces and a CR LF split
 * between blocks counts as one break.
 */
#include "feeds/linepieces.h"

#include <QIODevice>

namespace tidewell::feeds {

LinePieces::LinePieces(QIODevice &device, qsizetype blockSize) : m_device(device) {
    // The block holds at least one byte, so a size of 0 or less still reads.
    m_block.resize(blockSize > 0 ? blockSize : 1);
}

bool LinePieces::refill() {
    const qint64 got = m_device.read(m_block.data(), m_block.size());
    m_pos = 0;
    m_length = got > 0 ? qsizetype(got) : 0;
    return m_length > 0;
}

bool LinePieces::next(std::string_view &piece, bool &lineEnds) {
    for (;;) {
        // At the end of input a line left open gets one empty piece that ends it, so a last line
        // without a break still ends.
        if (m_pos == m_length && !refill()) {
            if (!m_openLine) {
                return false;
            }
            m_openLine = false; // the last line had no line break
            piece = {};
            lineEnds = true;
            return true;
        }
        // A LF that starts a block after a CR ended the previous one belongs to that CR's break.
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (m_block.at(m_pos) == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char *const block = m_block.constData();
        const char *start = block + m_pos;
        qsizetype end = m_pos;
        while (end < m_length && block[end] != '\n' && block[end] != '\r') {
            ++end;
        }
        piece = std::string_view(start, size_t(end - m_pos));
        if (end == m_length) {
            m_pos = end;
            m_openLine = true;
            lineEnds = false;
            return true;
        }
        m_skipLineFeed = block[end] == '\r';
        m_pos = end + 1;
        m_openLine = false;
        lineEnds = true;
        return true;
    }
}

} // namespace tidewell::feeds
