// Benchmark of the validator on synthetic feeds: the marker checks, the feed check and the podcast check
// of one file, as Tfrm_validator and `tidewell-cli validate` run them. bench/run_validate.sh builds it and
// runs it beside `xmllint --noout`.
//
//   tidewell-bench-validate generate N FILE   writes a podcast feed of N episodes; prints its size in bytes
//   tidewell-bench-validate validate FILE     the whole validation; prints ms, peak KiB and the row counts

#include "feeds/feedvalidator.h"
#include "platform/progress.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <sys/resource.h>

using namespace tidewell::feeds;

namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// An episode as podcast feeds carry them, about 900 bytes: the item's fields, its media file, the itunes
// and podcast tags, show notes in CDATA.
QByteArray episode(int i) {
    const QByteArray n = QByteArray::number(i);
    return "    <item>\n"
           "      <title>Harbour talk, episode " +
           n +
           "</title>\n"
           "      <link>https://harbour.example.org/episodes/" +
           n +
           "</link>\n"
           "      <description>The tide came in early today; in episode " +
           n +
           " we talk about the boats &amp; their crews before the storm.</description>\n"
           "      <content:encoded><![CDATA[<p>Show notes of episode " +
           n +
           ", with <a href=\"https://harbour.example.org/\">links</a>.</p>]]></content:encoded>\n"
           "      <enclosure url=\"https://media.example.org/harbour/episode-" +
           n + ".mp3\" length=\"" + QByteArray::number(24000000 + i) +
           "\" type=\"audio/mpeg\"/>\n"
           "      <guid isPermaLink=\"false\">harbour-episode-" +
           n +
           "</guid>\n"
           "      <pubDate>Mon, 01 Jan 2024 08:00:00 GMT</pubDate>\n"
           "      <itunes:duration>1:02:03</itunes:duration>\n"
           "      <itunes:episode>" +
           n +
           "</itunes:episode>\n"
           "      <itunes:explicit>false</itunes:explicit>\n"
           "      <podcast:transcript url=\"https://harbour.example.org/episodes/" +
           n +
           ".vtt\" type=\"text/vtt\"/>\n"
           "    </item>\n";
}

int generate(int count, const QString &path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"\n"
               "     xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\n"
               "     xmlns:atom=\"http://www.w3.org/2005/Atom\" "
               "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">\n"
               "  <channel>\n"
               "    <title>Harbour Talk</title>\n"
               "    <link>https://harbour.example.org/</link>\n"
               "    <description>Weekly talk from the harbour</description>\n"
               "    <language>en-us</language>\n"
               "    <atom:link href=\"https://harbour.example.org/feed.xml\" rel=\"self\" "
               "type=\"application/rss+xml\"/>\n"
               "    <itunes:image href=\"https://harbour.example.org/art.png\"/>\n"
               "    <itunes:category text=\"Society &amp; Culture\"><itunes:category "
               "text=\"Documentary\"/></itunes:category>\n"
               "    <itunes:explicit>false</itunes:explicit>\n");
    for (int i = 0; i < count; ++i) {
        file.write(episode(i));
    }
    file.write("  </channel>\n</rss>\n");
    const qint64 size = file.size();
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(size));
    return 0;
}

// The artwork is a square PNG of 1400 pixels, handed over without a network.
tidewell::platform::Result<QByteArray> artwork(const QString &) {
    return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x05\x78\0\0\x05\x78\x08\x02\0\0\0", 29);
}

int validate(const QString &path) {
    QElapsedTimer timer;
    timer.start();
    const auto report = FeedValidator::validateFile(path, tidewell::platform::Progress::silent(), artwork);
    if (!report) {
        std::fprintf(stderr, "%s\n", qPrintable(report.error()));
        return 1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%.1f %ld %lld %lld %lld\n", ms, peakKiB(), static_cast<long long>(report->rows.size()),
                static_cast<long long>(report->feedCheck.size()),
                static_cast<long long>(report->podcastCheck.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("generate")) {
        return generate(args[2].toInt(), args[3]);
    }
    if (args.size() == 3 && args[1] == QLatin1String("validate")) {
        return validate(args[2]);
    }
    std::fprintf(stderr, "usage: %s generate N FILE | validate FILE\n", argv[0]);
    return 2;
}
