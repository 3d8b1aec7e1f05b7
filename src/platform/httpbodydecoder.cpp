#include "platform/httpbodydecoder.h"

namespace tidewell::platform {

namespace {
// What one inflate call produces at most before it is handed on.
constexpr qsizetype kOutputChunk = 64 * 1024;
} // namespace

HttpBodyDecoder::~HttpBodyDecoder() {
    if (m_compressed) {
        inflateEnd(&m_stream);
    }
}

bool HttpBodyDecoder::start(const QByteArray &contentEncoding) {
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity") {
        return true;
    }
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") {
        return false;
    }
    m_gzip = encoding != "deflate";
    // 32: gzip or zlib, told by the stream's header.
    m_compressed = inflateInit2(&m_stream, 15 + 32) == Z_OK;
    return m_compressed;
}

HttpBodyDecoder::Fed HttpBodyDecoder::feed(const char *data, qsizetype size, const Sink &sink) {
    if (size <= 0) {
        return Fed::Ok;
    }
    if (!m_compressed) {
        return sink(data, size) ? Fed::Ok : Fed::Full;
    }
    m_started = true;
    m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    m_stream.avail_in = uInt(size);
    char out[kOutputChunk];
    for (;;) {
        if (m_ended) {
            if (m_stream.avail_in == 0 || !m_gzip) {
                return Fed::Ok; // bytes after a zlib stream are left alone
            }
            inflateReset(&m_stream); // gzip: the next member follows
            m_ended = false;
        }
        m_stream.next_out = reinterpret_cast<Bytef *>(out);
        m_stream.avail_out = uInt(sizeof out);
        const int rc = inflate(&m_stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            return Fed::Failed;
        }
        const qsizetype produced = qsizetype(sizeof out - m_stream.avail_out);
        if (produced > 0 && !sink(out, produced)) {
            return Fed::Full;
        }
        if (rc == Z_STREAM_END) {
            m_ended = true;
        } else if (m_stream.avail_out != 0) {
            return Fed::Ok; // all input taken, all output handed on
        }
    }
}

} // namespace tidewell::platform
