/*
 * Runs the OPML import: openList and readList read a list and save a CR LF copy while keeping its
 * outline lines, extractAddresses cuts the feed addresses from those lines, and processurls
 * fetches each address in turn and stores each body in the data directory. During a batch, the
 * client's callbacks call http1Success or record a failure for the row m_current, so m_current and
 * m_currentAddress must be set before each fetch. Rows, stored paths and claimed names are reset
 * when a batch starts, and the progress pointer is held only while the batch runs.
 */
#include "feeds/opmlimport.h"

#include "feeds/feedfilename.h"
#include "feeds/linepieces.h"
#include "feeds/rssimport.h"
#include "platform/folders.h"
#include "platform/httpclient.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QHash>

namespace tidewell::feeds {

platform::Status OpmlImport::openList(QFile &file) {
    // The regular-file test comes before open, so a path that is not a regular file is refused
    // without being opened.
    if (const platform::Status regular = platform::requireRegularFile(file.fileName()); !regular) {
        return regular;
    }
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return platform::Status::failure(tr("Cannot open file %1").arg(file.fileName()));
    }
    return {};
}

platform::Result<OpmlImport::Source> OpmlImport::readList(QIODevice &in, const QString &outputFolderText,
                                                          const QString &fileName) {
    Source source;
    source.copyPath = outputFolderText + fileName;
    platform::SafeFile copy(source.copyPath);
    if (fileName.isEmpty()) {
        return copy.commit(); // refused: the name would be the folder's own
    }
    TW_TRY(copy.open());
    LinePieces lines(in);
    std::string_view piece;
    bool lineEnds = false;
    QByteArray line; // the current line, kept until it is known whether it holds "<outline"
    // A line can arrive in several pieces. It is written to the copy piece by piece but tested for
    // "<outline" only once it is whole, so a marker split across two pieces is still found.
    while (lines.next(piece, lineEnds)) {
        TW_TRY(copy.write(QByteArrayView(piece.data(), qsizetype(piece.size()))));
        line.append(piece.data(), qsizetype(piece.size()));
        if (lineEnds) {
            // In the copy, every line ends with CR LF, whatever ending it had in the input.
            TW_TRY(copy.write("\r\n"));
            if (line.contains("<outline")) {
                source.outlineLines << QString::fromUtf8(line);
            }
            line.resize(0);
        }
    }
    TW_TRY(copy.commit());
    return source;
}

QStringList OpmlImport::extractAddresses(const QStringList &lines) {
    QStringList addresses;
    for (const QString &line : lines) {
        const qsizetype p = line.indexOf(QLatin1String("xmlUrl="));
        if (!line.contains(QLatin1String("<outline")) || p < 0) {
            continue; // not an outline, or a folder
        }
        // p + 8 skips the seven characters of "xmlUrl=" and the opening quote. For
        // xmlUrl="feed?a=1&amp;b=2"/> the rest is feed?a=1&amp;b=2"/>, which is cut at the quote
        // below and decoded to feed?a=1&b=2.
        QString address = line.mid(p + 8);
        const qsizetype quote = address.indexOf(QLatin1Char('"'));
        // Without a closing quote, the address runs to the end of the line.
        if (quote >= 0) {
            address.truncate(quote);
        }
        // The address as the attribute means it: "&amp;" and the other references decoded.
        addresses << QString::fromStdString(platform::decodeCharacterReferences(address.toStdString()));
    }
    return addresses;
}

QString OpmlImport::remoteFileName(const QString &address) {
    return feedFileName(address);
}

void OpmlImport::message(const QString &text) {
    m_progress->status(text);
}

void OpmlImport::setRow(int row, const QString &status, const QString &handled, int mark, bool focused,
                        const QString &reason) {
    Row &r = m_rows[row];
    r.status = status;
    r.handled = handled;
    r.mark = mark;
    r.reason = reason;
    m_progress->rowChanged(row, focused);
}

void OpmlImport::processurls(const QStringList &addresses, platform::HttpClient &client) {
    OpmlProgress nowhere;
    processurls(addresses, client, nowhere);
}

void OpmlImport::processurls(const QStringList &addresses, platform::HttpClient &client,
                             OpmlProgress &progress) {
    m_progress = &progress;
    m_rows.clear();
    m_paths.clear();
    // Names claimed in an earlier batch are forgotten, so each batch starts from an empty set.
    m_names = BatchFileNames();
    m_stopped = false;
    for (const QString &address : addresses) {
        m_rows.append({QStringLiteral("Queue"), address, QStringLiteral("No"), NoMark, QString()});
        m_paths << QString();
    }
    progress.rowsReset();
    // setPosition gets the index of the feed just done, so positions run from 0 to count - 1; an
    // empty list gets 0.
    progress.setMaximum(addresses.isEmpty() ? 0 : int(addresses.size()) - 1);
    client.reportLevel = 2;
    // These callbacks write into the row m_current. They are cleared after the loop, so the client
    // keeps no callback into this object once the batch is over.
    client.onSuccess = [this, &client] { http1Success(client.body()); };
    client.onFailure = [this](int status) {
        m_failure = httpFailureText(status);
        message(tr("Error.."));
    };

    // stop() is seen only between fetches: the fetch under way runs to its end.
    for (int i = 0; i < addresses.size() && !m_stopped; ++i) {
        m_current = i;
        m_currentAddress = addresses[i];
        setRow(i, QStringLiteral("Http"), QStringLiteral("No"), NoMark, true);
        // m_failure is cleared for each feed, so a reason left from the previous feed is never
        // shown on this one.
        m_failure.clear();
        const platform::Result<platform::HttpClient::Outcome> outcome = client.fetch(m_currentAddress);
        if (!outcome) {
            m_failure = outcome.error();
            message(outcome.error());
        }
        // A row still at "Http" was set neither to Done nor to Error by http1Success. It is marked
        // Error with the best reason known, unless the fetch was cancelled, which leaves the row
        // at "Http".
        if (m_rows[i].status == QLatin1String("Http") &&
            (!outcome || *outcome != platform::HttpClient::Outcome::Cancelled)) {
            setRow(i, QStringLiteral("Error"), QStringLiteral("No"), FailedMark, false,
                   m_failure.isEmpty() ? tr("The transfer did not complete.") : m_failure);
        }
        progress.setPosition(i);
    }
    client.onSuccess = nullptr;
    client.onFailure = nullptr;
    message(tr("Importing action done.."));
    progress.setPosition(0);
    m_progress = nullptr;
}

void OpmlImport::http1Success(const QByteArray &body) {
    // The name comes from feedFileName of the address being fetched, passed through the batch's
    // claimed names.
    const QString name = m_names.claim(feedFileName(m_currentAddress));
    message(tr("Saving file to disk.."));
    const QString path = platform::Folders::dataDirectory() + QLatin1Char('/') + name;
    if (const platform::Status stored = platform::SafeFile::writeWhole(path, withCrLfLines(body)); stored) {
        // The path is kept at the row's index, so storedPaths() lines up with rows().
        m_paths[m_current] = path;
        RssImport::rememberFetchedAddress(path, m_currentAddress);
        setRow(m_current, QStringLiteral("Done"), QStringLiteral("Yes"), StoredMark, false);
    } else {
        setRow(m_current, QStringLiteral("Error"), QStringLiteral("No"), FailedMark, false, stored.error());
    }
}

QString OpmlImport::httpFailureText(int status) {
    // The reason phrases of the protocol, as servers send them; the number says the rest.
    static const QHash<int, const char *> phrases{
        {400, "Bad Request"},         {401, "Unauthorized"},
        {403, "Forbidden"},           {404, "Not Found"},
        {405, "Method Not Allowed"},  {406, "Not Acceptable"},
        {408, "Request Timeout"},     {410, "Gone"},
        {429, "Too Many Requests"},   {500, "Internal Server Error"},
        {501, "Not Implemented"},     {502, "Bad Gateway"},
        {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
    // A status not in the table gives only the number: 404 gives "HTTP 404 Not Found", 418 gives
    // "HTTP 418".
    const char *phrase = phrases.value(status, nullptr);
    return phrase ? QStringLiteral("HTTP %1 %2").arg(status).arg(QLatin1String(phrase))
                  : QStringLiteral("HTTP %1").arg(status);
}

} // namespace tidewell::feeds
