#include "app/cli_feeds.h"

#include "feeds/feedvalidator.h"
#include "feeds/opmlimport.h"
#include "feeds/rssimport.h"
#include "platform/folders.h"
#include "platform/httpclient.h"
#include "platform/progress.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

namespace tidewell::app {

namespace {
bool isWebAddress(const QString &text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// GET address; the body, or nullopt with the reason on err. failed is set for an error answer.
std::optional<QByteArray> fetchBody(const QString &address, QTextStream &err, bool *errorAnswer = nullptr) {
    platform::HttpClient client;
    const auto outcome = client.fetch(address);
    // A transport failure leaves errorAnswer untouched, which is how validate tells it apart from
    // a server's error answer.
    if (!outcome) {
        err << "Error: " << outcome.error() << '\n';
        return std::nullopt;
    }
    if (*outcome == platform::HttpClient::Outcome::Success) {
        return client.body();
    }
    // Any outcome other than Success counts as an error answer, whatever the status code.
    if (errorAnswer) {
        *errorAnswer = true;
    }
    err << "Error: the server answered " << client.statusCode() << " for " << address << '\n';
    return std::nullopt;
}

int validate(const QString &source, QTextStream &out, QTextStream &err) {
    platform::Progress &silent = platform::Progress::silent();
    std::optional<platform::Result<feeds::ValidationReport>> report;
    if (isWebAddress(source)) {
        bool errorAnswer = false;
        const auto body = fetchBody(source, err, &errorAnswer);
        // Only a transport failure stops here; an error answer falls through with no body.
        if (!body && !errorAnswer) {
            return 1;
        }
        // An error answer validates the empty buffer.
        report = feeds::FeedValidator::validateText(body.value_or(QByteArray()), silent);
    } else {
        if (const QString notice = feeds::FeedValidator::missingFileNotice(source); !notice.isEmpty()) {
            err << notice << '\n';
            return 1;
        }
        report = feeds::FeedValidator::validateFile(source, silent);
    }
    if (!*report) {
        err << report->error() << '\n';
        return 1;
    }
    const feeds::ValidationReport &found = **report;
    for (qsizetype i = 0; i < found.rows.size(); ++i) {
        // Marker rows are numbered from 1: the third row prints as 3, a TAB, then its text.
        out << (i + 1) << '\t' << found.rows[i] << '\n';
    }
    if (!found.feedCheck.isEmpty()) {
        out << "Feed check\n";
        for (const feeds::FeedCheckRow &row : found.feedCheck) {
            out << "line " << row.line << '\t' << feeds::FeedCheck::severityText(row.severity) << '\t'
                << row.message << '\n';
        }
    }
    // The podcast check is printed only when the validator found a podcast, even if the list holds
    // rows otherwise.
    if (found.podcast && !found.podcastCheck.isEmpty()) {
        out << "Podcast check\n";
        for (const feeds::FeedCheckRow &row : found.podcastCheck) {
            out << "line " << row.line << '\t' << feeds::FeedCheck::severityText(row.severity) << '\t'
                << row.message << '\n';
        }
    }
    // A stopped run still prints its verdict below; only the stop text goes to the error stream.
    if (found.stopped) {
        err << found.stopText() << '\n';
    }
    out << found.verdict() << '\n';
    // The exit status follows passed(), not whether any check rows were printed.
    return found.passed() ? 0 : 1;
}

int import(const QString &source, QTextStream &out, QTextStream &err) {
    QString path = source;
    QString address; // the base of a fetched feed's relative addresses
    if (isWebAddress(source)) {
        address = source;
        const auto body = fetchBody(source, err);
        if (!body) {
            return 1;
        }
        // The fetched body is first written to a file by storeFetchedFeed, and the import then
        // reads that stored path as it would a local file, with the address as base.
        const platform::Result<QString> stored = feeds::RssImport::storeFetchedFeed(source, *body);
        if (!stored) {
            err << stored.error() << '\n';
            return 1;
        }
        path = *stored;
    }
    const feeds::RssImport::Result result = feeds::RssImport::importFile(
        path, platform::Progress::silent(), feeds::RssImport::Road::Direct, address);
    // A warning is printed even when the import succeeds.
    if (!result.warning.isEmpty()) {
        err << result.warning << '\n';
    }
    if (!result.status.ok()) {
        err << result.status.error() << '\n';
        return 1;
    }
    out << result.outputPath << '\n';
    return 0;
}

// Prints each row of the batch once it has its final status.
class RowPrinter final : public feeds::OpmlProgress {
public:
    RowPrinter(const feeds::OpmlImport &batch, QTextStream &out) : m_batch(batch), m_out(out) {}
    // Called on each change of a row; rows still at status Http are skipped, so a row prints once
    // it has moved past that status. The second argument is not used.
    void rowChanged(int row, bool) override {
        const feeds::OpmlImport::Row &r = m_batch.rows()[row];
        if (r.status == QLatin1String("Http")) {
            return;
        }
        m_out << r.status << '\t' << r.handled << '\t' << r.address;
        // A stored path, when there is one, is printed in place of the reason.
        if (!m_batch.storedPaths()[row].isEmpty()) {
            m_out << '\t' << m_batch.storedPaths()[row];
        } else if (!r.reason.isEmpty()) {
            m_out << '\t' << r.reason;
        }
        m_out << '\n';
        // Flushed per row so each line appears while the batch is still fetching.
        m_out.flush();
    }

private:
    // References only: the batch and the stream must outlive the printer, as in opml, where batch
    // is declared before it.
    const feeds::OpmlImport &m_batch;
    QTextStream &m_out;
};

int opml(const QString &source, const QString &outdir, QTextStream &out, QTextStream &err) {
    QString folder = outdir.isEmpty() ? platform::Folders::dataDirectory() : outdir;
    // The folder reaches readList ending in '/' whether or not the caller gave one: out becomes
    // out/.
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    std::optional<platform::Result<feeds::OpmlImport::Source>> list;
    if (isWebAddress(source)) {
        const auto body = fetchBody(source, err);
        if (!body) {
            return 1;
        }
        // readList takes a device, so the fetched bytes are wrapped in a read-only buffer; the
        // list's name comes from the address, where the local branch uses the file's own name.
        QBuffer buffer;
        buffer.setData(*body);
        buffer.open(QIODevice::ReadOnly);
        list = feeds::OpmlImport::readList(buffer, folder, feeds::OpmlImport::remoteFileName(source));
    } else {
        QFile file(source);
        if (const platform::Status opened = feeds::OpmlImport::openList(file); !opened) {
            err << opened.error() << '\n';
            return 1;
        }
        list = feeds::OpmlImport::readList(file, folder, platform::fileNamePart(source));
    }
    if (!*list) {
        err << (*list).error() << '\n';
        return 1;
    }
    feeds::OpmlImport batch;
    platform::HttpClient client;
    client.localMailAddress = QStringLiteral("none");
    client.referer = QStringLiteral("none");
    RowPrinter progress(batch, out);
    batch.processurls(feeds::OpmlImport::extractAddresses((*list)->outlineLines), client, progress);
    // Status 1 if any row ended other than Done; a batch with no rows returns 0.
    for (const auto &row : batch.rows()) {
        if (row.status != QLatin1String("Done")) {
            return 1;
        }
    }
    return 0;
}
} // namespace

CliCommand validateCommand() {
    return {.name = QStringLiteral("validate"),
            .arguments = {{"FILE|URL", "the feed file or its http(s) address"}},
            .summary = QStringLiteral("check a feed: numbered marker rows, then the feed check and, for a "
                                      "podcast, the podcast check by line"),
            .problem = QStringLiteral("'validate' takes one FILE or URL."),
            .run = [](CliCall &call) { return validate(call.argument(0), call.out, call.err); }};
}

CliCommand importCommand() {
    return {.name = QStringLiteral("import"),
            .arguments = {{"FILE|URL", "the feed file or its http(s) address"}},
            .summary = QStringLiteral("turn an RSS feed into a channel document (.chf)"),
            .problem = QStringLiteral("'import' takes one FILE or URL."),
            .run = [](CliCall &call) { return import(call.argument(0), call.out, call.err); }};
}

// An omitted OUTDIR arrives as an empty argument, which opml replaces with the data directory.
CliCommand opmlCommand() {
    return {
        .name = QStringLiteral("opml"),
        .arguments = {{"FILE|URL", "the OPML list or its http(s) address"},
                      {"OUTDIR", "the folder for the list's copy (default: the data folder)", true}},
        .summary = QStringLiteral("fetch every feed an OPML list names; the feeds always go to the data\n"
                                  "folder, OUTDIR (default: the data folder) receives the list's copy"),
        .problem = QStringLiteral("'opml' takes FILE or URL and an optional OUTDIR."),
        .run = [](CliCall &call) { return opml(call.argument(0), call.argument(1), call.out, call.err); }};
}

} // namespace tidewell::app
