/*
 * Sends one HTTP HEAD request through libcurl and turns the header lines of the answer into a
 * HeadAnswer. httpHead checks the address, configures a curl easy handle and hands it to a
 * CurlPump, then runs a local QEventLoop until the pump's finished signal names this handle.
 * Meanwhile headerLine fills the HeaderState passed as CURLOPT_HEADERDATA. Afterwards the status
 * and effective address are read from the handle before it is removed and freed, and the curl
 * result code picks the text for the user.
 */
#include "platform/httphead.h"

#include "platform/curlpump.h"
#include "platform/httpclient.h"

#include <curl/curl.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QUrl>

namespace tidewell::platform {

namespace {

struct HeadText {
    // Gives the translatable texts of this file the context HttpHead.
    Q_DECLARE_TR_FUNCTIONS(HttpHead)
};

// The header lines of the answers as libcurl hands them over; each status line starts a new answer, so
// the values kept are those of the last one.
struct HeaderState {
    qint64 bytes = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    HeadAnswer answer;
};

// Called by libcurl for each header line of every answer, redirects included, so the byte count
// spans them all. Returning a count other than the one given makes libcurl abort the transfer.
// Lines with no name before a colon, such as the blank line closing a block, are passed over.
size_t headerLine(char *data, size_t size, size_t count, void *user) {
    auto *state = static_cast<HeaderState *>(user);
    const size_t length = size * count;
    state->bytes += qint64(length);
    if (state->bytes > state->maxBytes) {
        state->tooLarge = true;
        return 0; // ends the transfer
    }
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A status line such as "HTTP/1.1 301" begins a new answer, so the fields of the previous
        // one are cleared.
        state->answer = {};
        return length;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
        return length;
    }
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QString value = QString::fromLatin1(line.mid(colon + 1).trimmed());
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // A value that is no number, or is negative, becomes -1, as if the header were absent.
        state->answer.contentLength = ok && length >= 0 ? length : -1;
    } else if (name == "content-type") {
        state->answer.contentType = value;
    } else if (name == "accept-ranges") {
        state->answer.acceptRanges = value;
    }
    return length;
}

// Drops any body bytes so none reach libcurl's default writer, which prints them to standard
// output.
size_t discardBody(char *, size_t size, size_t count, void *) {
    return size * count;
}

} // namespace

QString HeadAnswer::mediaType() const {
    // "Audio/MPEG; charset=x" gives "audio/mpeg".
    return contentType.section(u';', 0, 0).trimmed().toLower();
}

Result<HeadAnswer> httpHead(const QString &address, const HeadLimits &given) {
    HeadLimits limits = given;
    if (limits.timeoutMs <= 0) {
        limits.timeoutMs = HttpClient::defaultTimeoutMs();
    }
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        return Result<HeadAnswer>::failure(
            HeadText::tr("%1 is not a web address (http:// or https://).").arg(address));
    }
    const QByteArray encoded = url.toEncoded();

    CurlPump pump;
    CURL *easy = curl_easy_init();
    if (!easy) {
        return Result<HeadAnswer>::failure(HeadText::tr("Cannot start a request to %1.").arg(address));
    }
    HeaderState state;
    state.maxBytes = limits.maxHeaderBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const auto set = [easy](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
    set(CURLOPT_URL, encoded.constData());
    set(CURLOPT_NOBODY, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, long(limits.maxRedirects));
    set(CURLOPT_TIMEOUT_MS, long(limits.timeoutMs));
    set(CURLOPT_CONNECTTIMEOUT_MS, long(limits.timeoutMs));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROXY, "*");
    set(CURLOPT_USERAGENT, "Tidewell");
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_HEADERFUNCTION, &headerLine);
    set(CURLOPT_HEADERDATA, &state);
    set(CURLOPT_WRITEFUNCTION, &discardBody);
    CurlPump::watchSockets(easy, &pump);

    bool done = false;
    CURLcode code = CURLE_OK;
    QEventLoop loop;
    // Connected before the handle is added, so a transfer that ends during pump.add still sets
    // done and code.
    QObject::connect(&pump, &CurlPump::finished, &loop, [&](CURL *finished, CURLcode result) {
        if (finished == easy) {
            done = true;
            code = result;
            loop.quit();
        }
    });
    pump.add(easy);
    // ExcludeUserInputEvents lets windows repaint while holding back clicks and keys.
    if (!done) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    long status = 0;
    char *effective = nullptr;
    // Read before curl_easy_cleanup frees the handle, which owns the effective address string.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    const QString finalAddress = effective ? QString::fromUtf8(effective) : address;
    pump.remove(easy);
    curl_easy_cleanup(easy);

    // Checked before the result code, because a transfer that headerLine aborted ends with a
    // generic write error that would hide this reason.
    if (state.tooLarge) {
        return Result<HeadAnswer>::failure(
            HeadText::tr("The answer of %1 has header lines of more than %2 bytes.")
                .arg(address, QString::number(limits.maxHeaderBytes)));
    }
    switch (code) {
    case CURLE_OK:
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        return Result<HeadAnswer>::failure(HeadText::tr("The host of %1 cannot be found.").arg(address));
    case CURLE_COULDNT_CONNECT:
        return Result<HeadAnswer>::failure(HeadText::tr("Cannot connect to %1.").arg(address));
    // The seconds are rounded up, so 1500 ms reads as 2 s.
    case CURLE_OPERATION_TIMEDOUT:
        return Result<HeadAnswer>::failure(
            HeadText::tr("%1 did not answer within %2 s.")
                .arg(address, QString::number((limits.timeoutMs + 999) / 1000)));
    case CURLE_TOO_MANY_REDIRECTS:
        return Result<HeadAnswer>::failure(HeadText::tr("%1 redirects more than %2 times.")
                                               .arg(address, QString::number(limits.maxRedirects)));
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Result<HeadAnswer>::failure(
            HeadText::tr("%1 redirects to an address that is not a web address.").arg(address));
    // Uses libcurl's detailed message when it filled the buffer, and otherwise the generic text of
    // the code.
    default:
        return Result<HeadAnswer>::failure(
            HeadText::tr("The request to %1 failed: %2")
                .arg(address, errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                             : QString::fromUtf8(curl_easy_strerror(code))));
    }
    HeadAnswer answer = state.answer;
    answer.status = int(status);
    answer.finalAddress = finalAddress;
    return answer;
}

} // namespace tidewell::platform
