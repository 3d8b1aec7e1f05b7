#pragma once

#include "platform/result.h"

#include <QString>

namespace tidewell::platform {

// What a server says about an address without sending it: the last answer after any redirects.
struct HeadAnswer {
    int status = 0;
    // Content-Length; -1 when the answer announces none.
    qint64 contentLength = -1;
    // Content-Type as sent (parameters included); empty when none.
    QString contentType;
    // Accept-Ranges as sent ("bytes" when the server can resume); empty when none.
    QString acceptRanges;
    // The address that gave this answer.
    QString finalAddress;

    // A 2xx answer: the address serves a file.
    bool found() const { return status >= 200 && status < 300; }
    // Content-Type without parameters, in lower case ("audio/mpeg").
    QString mediaType() const;
};

struct HeadLimits {
    // The whole request, redirects included, must be answered within this time; 0: the stall window of
    // the HTTP client (60 s, or TIDEWELL_HTTP_STALL_MS).
    int timeoutMs = 0;
    int maxRedirects = 10;
    // The answer's header lines together, over every redirect.
    qint64 maxHeaderBytes = 64 * 1024;
};

// One HTTP HEAD request to an http:// or https:// address (no proxy). Redirects are followed only to
// http: and https: addresses. Runs libcurl in the Qt event loop and returns when the answer is in, so
// windows keep painting meanwhile. Any HTTP answer, 404 included, is a result; a failure is an address
// that is no web address, a host not found, a refused connection, a time-out, too many or refused
// redirects, an answer header too large, or another transfer error, each with a text for the user.
Result<HeadAnswer> httpHead(const QString &address, const HeadLimits &limits = {});

} // namespace tidewell::platform
