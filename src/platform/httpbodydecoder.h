#pragma once

#include <functional>
#include <QByteArray>
#include <QtGlobal>
#include <zlib.h>

namespace tidewell::platform {

// Undoes the Content-Encoding of an HTTP body (none, gzip or deflate) piece by piece as it arrives, and
// hands the decoded bytes on through a sink, so no decoded byte is held anywhere but where the sink puts
// it. A gzip body may hold several members, one after the other; bytes after a deflate stream are left
// alone.
class HttpBodyDecoder final {
public:
    // false: stop, the body is full.
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    enum class Fed { Ok, Full, Failed };

    HttpBodyDecoder() = default;
    Q_DISABLE_COPY_MOVE(HttpBodyDecoder)
    ~HttpBodyDecoder();

    // false when the encoding is one this decoder cannot read.
    bool start(const QByteArray &contentEncoding);
    Fed feed(const char *data, qsizetype size, const Sink &sink);
    // false when a compressed body stopped before its stream ended.
    bool complete() const { return !m_compressed || !m_started || m_ended; }

private:
    z_stream m_stream{};
    bool m_compressed = false;
    bool m_gzip = false;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace tidewell::platform
