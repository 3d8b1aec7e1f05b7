/*
 * Validates a feed held in a file or in memory and gathers the results into a ValidationReport.
 * validateFile and validateText only prepare a readable device and a PodcastCheck, then hand off
 * to validate. validate loads the marker names from items.dat and detects the feed format from the
 * head of the device. It then reads the text once: FeedCheck parses it and passes each block it
 * reads to MarkerChecks. After that read, the marker and podcast results are collected.
 * markerChecks runs the marker checks alone over the same kind of device.
 */
#include "feeds/feedvalidator.h"

#include "feeds/feedformat.h"
#include "feeds/linepieces.h"
#include "feeds/markerchecks.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/regularfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <string_view>

namespace tidewell::feeds {

// An empty string when validation was not stopped, so callers can show the result as it is.
QString ValidationReport::stopText() const {
    return stopped ? tr("Important markers are missing, validation cannot be continued.") : QString();
}

namespace {
// Index of the first Error row, or -1 when there is none; for rows Warning, Error, Error it
// returns 1.
qsizetype firstError(const QList<FeedCheckRow> &rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].severity == FeedCheckSeverity::Error) {
            return i;
        }
    }
    return -1;
}
} // namespace

qsizetype ValidationReport::firstFeedCheckError() const {
    return firstError(feedCheck);
}

qsizetype ValidationReport::firstPodcastCheckError() const {
    return firstError(podcastCheck);
}

// Marker rows take precedence over the check lists. Otherwise the feed check list is named if it
// holds an error, and the podcast check list if not.
QString ValidationReport::verdict() const {
    if (passed()) {
        return tr("Congratulations, this file seems to checks out ok");
    }
    if (!rows.isEmpty()) {
        return tr("Errors in file, details are in the error display");
    }
    return firstFeedCheckError() >= 0 ? tr("Errors in file, details are in the Feed check list")
                                      : tr("Errors in file, details are in the Podcast check list");
}

// Returns nothing when items.dat cannot be opened, which validate reports as a broken
// installation. Pieces are gathered in line until LinePieces reports a line end, so a long line
// split over several pieces still yields one name.
std::optional<QStringList> FeedValidator::elementList() {
    QFile file(platform::Folders::programFile(QStringLiteral("items.dat")));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QStringList names;
    LinePieces lines(file);
    std::string_view piece;
    bool lineEnds = false;
    QByteArray line;
    while (lines.next(piece, lineEnds)) {
        line.append(piece.data(), qsizetype(piece.size()));
        if (lineEnds) {
            names << QString::fromUtf8(line);
            line.clear();
        }
    }
    return names;
}

// An empty result means the path may be validated. The empty-path case is checked before the
// existence test.
QString FeedValidator::missingFileNotice(const QString &path) {
    if (path.isEmpty()) {
        return tr("Error : Nothing to validate, select a file first");
    }
    if (!QFile::exists(path)) {
        return tr("Error : File does not exist!");
    }
    return {};
}

platform::Result<ValidationReport>
FeedValidator::validateFile(const QString &path, platform::Progress &progress,
                            const PodcastCheck::PictureReader &readPicture) {
    // A path that is not a regular file returns that status as the failure.
    if (const platform::Status regular = platform::requireRegularFile(path); !regular) {
        return regular;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return platform::Result<ValidationReport>::failure(tr("Cannot open file %1").arg(path));
    }
    // The podcast check gets the file's folder; validateText gives it none.
    PodcastCheck podcast(QFileInfo(path).absolutePath());
    return validate(file, progress, podcast, readPicture);
}

platform::Result<ValidationReport>
FeedValidator::validateText(const QByteArray &text, platform::Progress &progress,
                            const PodcastCheck::PictureReader &readPicture) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    PodcastCheck podcast;
    return validate(buffer, progress, podcast, readPicture);
}

platform::Result<ValidationReport> FeedValidator::validate(QIODevice &device, platform::Progress &progress,
                                                           PodcastCheck &podcast,
                                                           const PodcastCheck::PictureReader &readPicture) {
    const auto elements = elementList();
    if (!elements) {
        return platform::Result<ValidationReport>::failure(
            tr("Cannot load datafile, reinstall program please!"));
    }
    progress.status(tr("Starting validation"));
    // Rewinds so that the peek sees the document head. The peek does not consume, so FeedCheck
    // still reads from the start.
    device.seek(0);
    const FeedFormat format = detectFeedFormatOf(device.peek(kFormatHead));
    // One read of the text: the marker checks see every block the feed check's parse reads.
    MarkerChecks markers(*elements);
    ValidationReport report;
    report.feedCheck = FeedCheck::run(device, &podcast, [&](std::string_view block) { markers.feed(block); });
    // Called only after FeedCheck has read everything, because the marker checks need every block
    // before they can report.
    markers.finish(progress, report.rows, report.stopped);
    report.podcast = podcast.applies();
    report.podcastCheck = podcast.finish(readPicture);
    report.enclosures = podcast.enclosures();
    // Prepended to make it row 0, so firstFeedCheckError and the window's first-error selection
    // land on it.
    if (format == FeedFormat::Atom || format == FeedFormat::Rdf || format == FeedFormat::JsonFeed) {
        // Said first, where the window selects the first error: the rows below follow from it.
        report.feedCheck.prepend({1,
                                  tr("This is a feed in the %1 format, not RSS 2.0: import it (File > Import "
                                     "from > From RSS file) to make an RSS 2.0 channel of it.")
                                      .arg(feedFormatName(format)),
                                  FeedCheckSeverity::Error});
    }
    return report;
}

ValidationReport FeedValidator::markerChecks(QIODevice &device, const QStringList &elements,
                                             platform::Progress &progress) {
    ValidationReport report;
    MarkerChecks markers(elements);
    device.seek(0);
    // One 64 KiB buffer is reused for every read. A read returning 0 at the end or -1 on error
    // ends the loop.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (qint64 got; (got = device.read(block.data(), block.size())) > 0;) {
        markers.feed(std::string_view(block.constData(), size_t(got)));
    }
    markers.finish(progress, report.rows, report.stopped);
    return report;
}

} // namespace tidewell::feeds
