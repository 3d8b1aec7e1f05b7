#include "platform/httpclient.h"

#include "platform/httpbodydecoder.h"

#include <deque>
#include <functional>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace tidewell::platform {

namespace {
constexpr int kMaxRedirects = 10;
// What Qt holds of an answer before the client takes it, and what one read takes.
constexpr qint64 kReadBufferSize = 256 * 1024;
constexpr qint64 kReadChunk = 64 * 1024;
// A transfer slower than this many bytes per stall window ends.
constexpr qint64 kMinBytesPerWindow = 1024;

bool isRedirectStatus(int status) {
    return (status >= 300 && status <= 303) || status == 307 || status == 308;
}

bool isWebUrl(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A reply error that only repeats an error answer (404 -> ContentNotFoundError ...); any other error
// once the answer began means the transfer itself broke.
bool onlyRepeatsStatus(QNetworkReply::NetworkError error, int status) {
    return status >= 400 && error >= QNetworkReply::ProxyConnectionRefusedError &&
           error != QNetworkReply::ProtocolFailure;
}

// What one request ended with, before the client turns it into events.
enum class Ending {
    Answer,
    HostNotFound,
    ConnectionFailed,
    TimedOut,
    TooLarge,
    Incomplete,
    Undecodable,
    Cancelled,
    OtherError
};

// Watches the pace of a transfer: it is too slow once some window of windowMs has passed with fewer than
// kMinBytesPerWindow bytes received. Only the newest arrivals that still make up the minimum are kept.
class PaceWatch final {
public:
    PaceWatch(qint64 windowMs, qint64 startMs) : m_windowMs(windowMs), m_startMs(startMs) {}

    void received(qint64 bytes, qint64 nowMs) {
        if (bytes <= 0) {
            return;
        }
        if (!m_arrivals.empty() && m_arrivals.back().atMs == nowMs) {
            m_arrivals.back().bytes += bytes;
        } else {
            m_arrivals.push_back({nowMs, bytes});
        }
        m_total += bytes;
        while (m_total - m_arrivals.front().bytes >= kMinBytesPerWindow) {
            m_total -= m_arrivals.front().bytes;
            m_arrivals.pop_front();
        }
    }

    // The moment the window since then holds too little, should nothing more arrive.
    qint64 deadlineMs() const {
        return (m_total >= kMinBytesPerWindow ? m_arrivals.front().atMs : m_startMs) + m_windowMs;
    }

private:
    struct Arrival {
        qint64 atMs;
        qint64 bytes;
    };
    std::deque<Arrival> m_arrivals;
    qint64 m_total = 0;
    qint64 m_windowMs;
    qint64 m_startMs;
};

// Takes a reply's body as Qt hands it over: counts the raw bytes for the pace and decodes them into the
// client's body through the sink. ending() tells why it stopped early (the body is full, or it cannot be
// decoded); the caller then aborts the reply.
class BodyReader final {
public:
    BodyReader(QNetworkReply *reply, HttpBodyDecoder::Sink sink) : m_reply(reply), m_sink(std::move(sink)) {}

    void drain(PaceWatch &pace, const QElapsedTimer &clock) {
        if (!m_started) {
            m_started = true;
            m_encoding = m_reply->rawHeader("Content-Encoding");
            if (!m_decoder.start(m_encoding)) {
                m_ending = Ending::Undecodable;
            }
        }
        char chunk[kReadChunk];
        while (m_ending == Ending::Answer && m_reply->bytesAvailable() > 0) {
            const qint64 got = m_reply->read(chunk, kReadChunk);
            if (got <= 0) {
                break;
            }
            m_raw += got;
            pace.received(got, clock.elapsed());
            switch (m_decoder.feed(chunk, qsizetype(got), m_sink)) {
            case HttpBodyDecoder::Fed::Ok:
                break;
            case HttpBodyDecoder::Fed::Full:
                m_ending = Ending::TooLarge;
                break;
            case HttpBodyDecoder::Fed::Failed:
                m_ending = Ending::Undecodable;
                break;
            }
        }
    }

    Ending ending() const { return m_ending; }
    qint64 rawReceived() const { return m_raw; }
    const QByteArray &encoding() const { return m_encoding; }
    bool complete() const { return m_decoder.complete(); }

private:
    QNetworkReply *m_reply;
    HttpBodyDecoder::Sink m_sink;
    HttpBodyDecoder m_decoder;
    QByteArray m_encoding;
    qint64 m_raw = 0;
    bool m_started = false;
    Ending m_ending = Ending::Answer;
};

// How a reply that finished by itself ended: no answer at all (and why), an answer that broke off or
// ended short of its Content-Length, a body left undecoded, or a whole answer. reason gets a better
// text than Qt's where the client found the fault itself.
Ending endingOf(const QNetworkReply &reply, int status, const BodyReader &body, QString &reason) {
    const QNetworkReply::NetworkError error = reply.error();
    if (status == 0) {
        switch (error) {
        case QNetworkReply::HostNotFoundError:
            return Ending::HostNotFound;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
            return Ending::ConnectionFailed;
        case QNetworkReply::TimeoutError:
            return Ending::TimedOut;
        default:
            return Ending::OtherError;
        }
    }
    if (error != QNetworkReply::NoError && !onlyRepeatsStatus(error, status)) {
        return Ending::Incomplete;
    }
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && body.rawReceived() < announced.toLongLong()) {
        reason = HttpClient::tr("%1 bytes were announced").arg(announced.toLongLong());
        return Ending::Incomplete;
    }
    return body.complete() ? Ending::Answer : Ending::Undecodable;
}
} // namespace

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

HttpClient::~HttpClient() {
    cancel();
}

QUrl HttpClient::parseAddress(const QString &address) {
    QString text = address.trimmed();
    if (!text.contains(QLatin1String("://"))) {
        text.prepend(QLatin1String("http://"));
    }
    QUrl url(text, QUrl::TolerantMode);
    return isWebUrl(url) ? url : QUrl();
}

int HttpClient::defaultTimeoutMs() {
    static const int window = [] {
        bool ok = false;
        const int fromEnvironment = qEnvironmentVariableIntValue("TIDEWELL_HTTP_STALL_MS", &ok);
        return ok && fromEnvironment > 0 ? fromEnvironment : 60000;
    }();
    return window;
}

bool HttpClient::keep(const char *data, qsizetype size) {
    if (size > maxBodySize - m_body.size()) {
        return false;
    }
    // Grow by doubling, but never past the limit: plain doubling would reserve up to twice the limit for
    // a body that ends just under it.
    const qsizetype needed = m_body.size() + size;
    if (needed > m_body.capacity()) {
        m_body.reserve(qMin<qint64>(qMax<qint64>(needed, 2 * m_body.capacity()), maxBodySize));
    }
    m_body.append(data, size);
    return true;
}

void HttpClient::cancel() {
    m_cancelled = true;
    if (m_reply) {
        m_reply->abort();
    }
}

void HttpClient::status(int level, const QString &text) {
    if (level <= reportLevel && onStatus) {
        onStatus(level, text);
    }
}

Result<HttpClient::Outcome> HttpClient::fetch(const QString &address) {
    if (m_busy) {
        return Outcome::Busy;
    }
    m_busy = true;
    struct BusyGuard {
        bool &busy;
        ~BusyGuard() { busy = false; }
    } guard{m_busy};

    m_body.clear();
    m_status = 0;
    m_errorKind = HttpError::None;
    m_cancelled = false;
    m_url = parseAddress(address);
    if (!m_url.isValid()) {
        return failure(HttpError::InvalidAddress,
                       tr("Invalid address \"%1\": an http:// or https:// address with a host name "
                          "is needed")
                           .arg(address));
    }

    int redirects = 0;
    bool secondLookup = false;
    for (;;) {
        Result<Step> step = runRequest(m_url, secondLookup);
        if (m_cancelled) {
            return Outcome::Cancelled;
        }
        if (step && *step == Step::Redirected) {
            step = followRedirect(redirects, address);
            if (step && *step == Step::Done) {
                return Outcome::Stopped;
            }
        }
        TW_TRY(step);
        secondLookup = *step == Step::Retry;
        if (*step == Step::Done) {
            break;
        }
    }

    if (m_status >= 200 && m_status < 300) {
        if (onSuccess) {
            onSuccess();
        }
        return Outcome::Success;
    }
    if (m_status >= 400) {
        if (onFailure) {
            onFailure(m_status);
        }
        return Outcome::Failure;
    }
    return Outcome::Other;
}

// After a redirect answer: Retry to ask the new address, Done when the caller's event stopped there.
Result<HttpClient::Step> HttpClient::followRedirect(int &redirects, const QString &address) {
    // A web server may send us to another web address only: never to a file, a FIFO or anything else Qt
    // could open.
    if (!isWebUrl(m_redirectTarget)) {
        m_body.clear();
        return failure(HttpError::RefusedRedirect,
                       tr("%1 redirected to %2: only http:// and https:// addresses are followed")
                           .arg(m_url.toString(), m_redirectTarget.toString()));
    }
    bool handled = false;
    if (onRedirect) {
        onRedirect(m_status, m_redirectTarget, handled);
    }
    if (handled) {
        return Step::Done;
    }
    if (++redirects > kMaxRedirects) {
        return failure(HttpError::TooManyRedirects, tr("Too many redirects while fetching %1").arg(address));
    }
    status(2, tr("Redirected to %1").arg(m_redirectTarget.toString()));
    m_url = m_redirectTarget;
    // A new host is looked up afresh, with its own second lookup.
    return Step::Redirected;
}

Failure HttpClient::failure(HttpError::Kind kind, const QString &text) {
    m_errorKind = kind;
    return Failure(text);
}

QNetworkRequest HttpClient::makeRequest(const QUrl &url) const {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Asking for gzip here keeps Qt from inflating bodies itself; BodyDecoder does it, bounded.
    request.setRawHeader("Accept-Encoding", "gzip");
    if (!localProgram.isEmpty()) {
        request.setHeader(QNetworkRequest::UserAgentHeader, localProgram);
    }
    if (!localMailAddress.isEmpty()) {
        request.setRawHeader("From", localMailAddress.toUtf8());
    }
    if (!referer.isEmpty()) {
        request.setRawHeader("Referer", referer.toUtf8());
    }
    if (!extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(extraCaCertificates);
        request.setSslConfiguration(ssl);
    }
    return request;
}

// What one request came to: how it ended, the status, the redirect target and what the failure texts
// need.
struct HttpClient::Exchanged {
    Ending ending = Ending::Answer;
    QString errorText;
    QUrl location;
    qint64 rawReceived = 0;
    QByteArray encoding;
};

// One GET on its way: wires the reply's signals to the body reader, the pace watch and the size limit,
// and waits in a local event loop until the reply is finished or aborted.
class HttpClient::Exchange final {
public:
    struct Hooks {
        std::function<void(int level, const QString &text)> status;
        std::function<void()> connected;
        HttpBodyDecoder::Sink keep;
    };

    Exchange(QNetworkReply *reply, const QUrl &url, int timeoutMs, qint64 maxBodySize, Hooks hooks)
        : m_reply(reply), m_url(url), m_maxBodySize(maxBodySize), m_timeoutMs(timeoutMs),
          m_pace(timeoutMs, 0), m_body(reply, hooks.keep), m_hooks(std::move(hooks)) {
        m_reply->setReadBufferSize(kReadBufferSize);
        m_clock.start();
        m_stall.setSingleShot(true);
        wire();
    }

    void wait() {
        m_stall.start(m_timeoutMs);
        if (!m_reply->isFinished()) {
            m_loop.exec();
        }
    }

    // What the finished reply came to; cancelled when the client's cancel() ended it.
    Exchanged finish(bool cancelled, int &status);

private:
    void endWith(Ending why) {
        if (m_ending == Ending::Answer) {
            m_ending = why;
        }
        m_reply->abort();
    }

    void markConnected() {
        if (!m_connected) {
            m_connected = true;
            m_hooks.status(2, HttpClient::tr("Connected to %1").arg(m_url.host()));
            m_hooks.connected();
        }
    }

    void drain() {
        m_body.drain(m_pace, m_clock);
        if (m_body.ending() != Ending::Answer) {
            endWith(m_body.ending());
        }
        m_stall.start(int(qMax<qint64>(0, m_pace.deadlineMs() - m_clock.elapsed())));
    }

    void headReceived() {
        markConnected();
        qint64 headBytes = 0;
        for (const auto &[name, value] : m_reply->rawHeaderPairs()) {
            headBytes += name.size() + value.size() + 4;
        }
        m_pace.received(headBytes, m_clock.elapsed());
        if (m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxBodySize) {
            endWith(Ending::TooLarge);
        }
    }

    void stalled() {
        if (m_clock.elapsed() >= m_pace.deadlineMs()) {
            endWith(Ending::TimedOut);
        } else {
            m_stall.start(int(m_pace.deadlineMs() - m_clock.elapsed()));
        }
    }

    void wire() {
        QObject::connect(m_reply, &QNetworkReply::socketStartedConnecting, &m_loop,
                         [this] { m_hooks.status(2, HttpClient::tr("Connecting to %1").arg(m_url.host())); });
        QObject::connect(m_reply, &QNetworkReply::requestSent, &m_loop, [this] { markConnected(); });
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_loop, [this] { headReceived(); });
        QObject::connect(m_reply, &QNetworkReply::readyRead, &m_loop, [this] { drain(); });
        // What the network layer has taken in, read by us or not: a chunked body can pile up below the
        // reply's read buffer, so the limit is held against this count too.
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, &m_loop, [this](qint64 received, qint64) {
            if (received > m_maxBodySize) {
                endWith(Ending::TooLarge);
            }
        });
        QObject::connect(&m_stall, &QTimer::timeout, &m_loop, [this] { stalled(); });
        QObject::connect(m_reply, &QNetworkReply::finished, &m_loop, &QEventLoop::quit);
    }

    QNetworkReply *m_reply;
    QUrl m_url;
    qint64 m_maxBodySize;
    int m_timeoutMs;
    QEventLoop m_loop;
    QElapsedTimer m_clock;
    PaceWatch m_pace;
    QTimer m_stall;
    BodyReader m_body;
    Hooks m_hooks;
    Ending m_ending = Ending::Answer;
    bool m_connected = false;
};

HttpClient::Exchanged HttpClient::Exchange::finish(bool cancelled, int &status) {
    Exchanged done;
    done.errorText = m_reply->errorString();
    if (m_ending == Ending::Answer && !cancelled) {
        drain();
    }
    m_stall.stop();
    if (m_ending == Ending::Answer && !cancelled) {
        // An error answer (404 ...) also sets an error on the reply; what counts is that an answer came.
        status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_ending = endingOf(*m_reply, status, m_body, done.errorText);
    }
    done.ending = cancelled ? Ending::Cancelled : m_ending;
    done.location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    done.rawReceived = m_body.rawReceived();
    done.encoding = m_body.encoding();
    return done;
}

HttpClient::Exchanged HttpClient::exchange(const QUrl &url) {
    m_body.clear();
    m_status = 0;
    QNetworkReply *reply = m_manager->get(makeRequest(url));
    Exchange::Hooks hooks{[this](int level, const QString &text) { status(level, text); },
                          [this] {
                              if (onConnect) {
                                  onConnect();
                              }
                          },
                          [this](const char *data, qsizetype size) { return keep(data, size); }};
    Exchanged done;
    {
        Exchange exchange(reply, url, timeoutMs, maxBodySize, std::move(hooks));
        m_reply = reply;
        exchange.wait();
        m_reply = nullptr;
        done = exchange.finish(m_cancelled, m_status);
    }
    delete reply;
    if (done.ending != Ending::Answer) {
        m_body.clear(); // nothing of a failed transfer is kept
    }
    return done;
}

Result<HttpClient::Step> HttpClient::runRequest(const QUrl &requestUrl, bool secondLookup) {
    QUrl url = requestUrl;
    if (port != 0) {
        url.setPort(port);
    }
    if (onAboutToSend) {
        onAboutToSend();
    }
    status(1, tr("Requesting %1").arg(url.toString()));
    status(2, tr("Looking up host %1").arg(url.host()));

    const Exchanged done = exchange(url);
    if (done.ending != Ending::Cancelled && onDisconnect) {
        onDisconnect();
    }
    switch (done.ending) {
    case Ending::Cancelled:
        return Step::Done;
    case Ending::HostNotFound:
        return hostNotFound(url, secondLookup);
    case Ending::Answer:
        break;
    default:
        return failureOf(done, url);
    }
    status(1, tr("Answer %1, %2 bytes").arg(m_status).arg(m_body.size()));
    if (isRedirectStatus(m_status) && done.location.isValid() && !done.location.isEmpty()) {
        m_redirectTarget = url.resolved(done.location);
        return Step::Redirected;
    }
    return Step::Done;
}

Result<HttpClient::Step> HttpClient::hostNotFound(const QUrl &url, bool secondLookup) {
    status(1, tr("Host %1 not found").arg(url.host()));
    bool handled = false;
    if (onInvalidHost) {
        onInvalidHost(handled);
    }
    if (handled && !secondLookup) {
        return Step::Retry;
    }
    return failure(HttpError::InvalidHost, tr("Host %1 not found").arg(url.host()));
}

Failure HttpClient::failureOf(const Exchanged &done, const QUrl &url) {
    switch (done.ending) {
    case Ending::ConnectionFailed:
        if (onConnectionFailed) {
            onConnectionFailed();
        }
        return failure(HttpError::ConnectionFailed,
                       tr("Connection to %1 failed: %2").arg(url.authority(), done.errorText));
    case Ending::TimedOut:
        return failure(HttpError::TimedOut, tr("Time-out: %1 sent fewer than %2 bytes in %3 seconds")
                                                .arg(url.authority())
                                                .arg(kMinBytesPerWindow)
                                                .arg(timeoutMs / 1000.0));
    case Ending::TooLarge:
        return failure(
            HttpError::TooLarge,
            tr("The answer from %1 is larger than %2 bytes").arg(url.authority()).arg(maxBodySize));
    case Ending::Incomplete:
        return failure(HttpError::Incomplete,
                       tr("The transfer from %1 broke off before the answer was complete (%2 bytes "
                          "received): %3")
                           .arg(url.authority())
                           .arg(done.rawReceived)
                           .arg(done.errorText));
    case Ending::Undecodable:
        return failure(HttpError::Undecodable,
                       tr("The answer from %1 cannot be decoded: its content encoding \"%2\" is broken or "
                          "unknown")
                           .arg(url.authority(), QString::fromLatin1(done.encoding)));
    default:
        return failure(HttpError::Other, tr("Fetching %1 failed: %2").arg(url.toString(), done.errorText));
    }
}

} // namespace tidewell::platform
