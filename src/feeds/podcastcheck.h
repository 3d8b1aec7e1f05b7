#pragma once

#include "feeds/feedcheck.h"
#include "feeds/firstuse.h"
#include "platform/httphead.h"
#include "platform/result.h"

#include <functional>
#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <string>
#include <vector>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::feeds {

// An episode's media file as the feed gives it, for "Check media".
struct MediaEnclosure {
    QString url;
    qint64 length = -1; // -1 when the length is no number
    int line = 0;

    friend bool operator==(const MediaEnclosure &, const MediaEnclosure &) = default;
};

// What the first bytes of a picture say about it.
struct PictureHeader {
    enum class Format { Unknown, Jpeg, Png };
    enum class Colours { Rgb, Grey, Cmyk };
    Format format = Format::Unknown;
    int width = 0;
    int height = 0;
    Colours colours = Colours::Rgb;

    // Reads a JPEG's frame header or a PNG's IHDR from the start of the file; Unknown when neither is
    // found within head.
    static PictureHeader read(QByteArrayView head);
};

// The podcast check: what podcast directories demand of a feed beyond RSS 2.0, as the third list of the
// validator. It rides on the feed check's parse as its listener, and applies when the feed declares the
// itunes namespace or has an enclosure. Errors are what makes a directory refuse the feed (no artwork,
// no category from the directory's list, an enclosure length that is no size in bytes ...), warnings what
// some of them handle badly or the Podcasting 2.0 tags get wrong. Every row says what to change, with
// its line.
class PodcastCheck final : public FeedCheckListener {
    Q_DECLARE_TR_FUNCTIONS(PodcastCheck)

public:
    // The first bytes of the artwork at an address (http, https or a local file), or why they could
    // not be read.
    using PictureReader = std::function<platform::Result<QByteArray>(const QString &address)>;

    // feedFolder: where a local feed lies, so an artwork address relative to it is found; empty for a
    // fetched feed.
    explicit PodcastCheck(QString feedFolder = {});

    bool startElement(const CheckedElement &element) override;
    void endElement(const QString &text) override;

    // Whether the feed is a podcast: the itunes namespace declared or an enclosure seen.
    bool applies() const { return m_itunesDeclared || m_sawEnclosure; }
    // The rows, in line order, once the parse is over. The artwork's header is read through reader.
    QList<FeedCheckRow> finish(const PictureReader &reader = readPictureHead);
    const QList<MediaEnclosure> &enclosures() const { return m_enclosures; }

    // The first kilobytes of a picture: from a local path or file: address, or by an HTTP GET that
    // stops after them.
    static platform::Result<QByteArray> readPictureHead(const QString &address);
    // "Check media": a HEAD request for every episode's media file, one after the other, reporting an
    // address that fails or is not found, a length other than the server's, and a server that does not
    // announce byte ranges (apps cannot resume or seek). progress shows which file is asked and can stop
    // the run; the rows found until then are returned.
    using HeadRequest = std::function<platform::Result<platform::HeadAnswer>(const QString &address)>;
    static QList<FeedCheckRow> checkMedia(const QList<MediaEnclosure> &enclosures,
                                          platform::Progress &progress,
                                          const HeadRequest &head = defaultHead);
    static platform::Result<platform::HeadAnswer> defaultHead(const QString &address);

    // The Podcasting 2.0 guid of a feed address: the name-based UUID (v5) of the address without its
    // scheme and trailing slashes.
    static QString podcastGuidFor(const QString &feedAddress);

private:
    enum class Kind {
        Other,
        Rss,
        Channel,
        Item,
        Description,
        ItunesImage,
        Category,
        Subcategory,
        Explicit,
        PodcastGuid,
        Locked,
        Funding,
        Enclosure,
        Guid,
        PubDate,
        Duration,
        Transcript,
        Chapters,
    };
    struct Episode {
        int line = 0;
        int enclosures = 0;
        int enclosureLine = 0;
        QString type;
        QString url;
        QString length;
        bool guid = false;
        bool pubDate = false;
        qint64 durationSeconds = -1;
    };

    void add(int line, const QString &message, FeedCheckSeverity severity = FeedCheckSeverity::Error);
    Kind kindOf(const CheckedElement &element) const;
    void startRss(const CheckedElement &element);
    void startEnclosure(const CheckedElement &element);
    void startCategory(const CheckedElement &element, bool sub);
    void endValue(Kind kind, int line, const QString &text);
    void endEpisode();
    void endChannel();
    void checkArtwork(const PictureReader &reader);
    void checkPictureHeader(const PictureHeader &header);
    void checkExplicit(int line, const QString &value);
    void checkDescription(int line, const QString &value);
    void checkDate(int line, const QString &value);

    QString m_feedFolder;
    QList<FeedCheckRow> m_rows;
    struct Open {
        Kind kind;
        int line;
    };
    std::vector<Open> m_open;
    bool m_rss = false;
    int m_rssLine = 1;
    bool m_itunesDeclared = false;
    std::string m_itunesUri; // the namespace the itunes prefix was declared with
    bool m_contentDeclared = false;
    bool m_sawEnclosure = false;
    int m_channelLine = 0;
    bool m_channelSeen = false;
    bool m_explicit = false;
    int m_categories = 0;
    QString m_category; // the last category, parent of its subcategories
    bool m_hasImage = false;
    QString m_imageHref;
    int m_imageLine = 0;
    QString m_selfAddress;
    QString m_podcastGuid;
    int m_podcastGuidLine = 0;
    Episode m_episode;
    FirstUse m_urls; // enclosure urls
    QList<MediaEnclosure> m_enclosures;
    std::vector<int> m_itemsWithoutMedia; // lines
};

} // namespace tidewell::feeds
