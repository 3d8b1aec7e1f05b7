/*
 * Checks a feed against what podcast directories take, one element at a time: startElement
 * classifies each element by its namespace and its parent's kind and pushes it on m_open, and
 * endElement pops it and checks its text. m_episode holds the current item and is judged at its
 * end; channel facts are judged when the channel ends; finish adds the feed-wide rows, looks at
 * the artwork through a picture reader and sorts the rows by line. PictureHeader reads a PNG or
 * JPEG head, readPictureHead fetches one, checkMedia asks head about each enclosure address, and
 * podcastGuidFor makes the GUID from a feed address.
 */
#include "feeds/podcastcheck.h"

#include "channel/podcastcategories.h"
#include "feeds/valueforms.h"
#include "platform/httpclient.h"
#include "platform/progress.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUuid>

namespace tidewell::feeds {

namespace {

// These namespace URIs are compared byte for byte with an element's uri or with a declaration. The
// podcast namespace is accepted under either of its two URIs.
constexpr std::string_view kItunes = "http://www.itunes.com/dtds/podcast-1.0.dtd";
constexpr std::string_view kContent = "http://purl.org/rss/1.0/modules/content/";
constexpr std::string_view kAtom = "http://www.w3.org/2005/Atom";
constexpr std::string_view kPodcast = "https://podcastindex.org/namespace/1.0";
constexpr std::string_view kPodcastOld =
    "https://github.com/Podcastindex-org/podcast-namespace/blob/main/docs/1.0.md";

// Enough of a picture to hold a JPEG frame header behind its metadata, or a PNG's IHDR.
constexpr qint64 kPictureHead = 256 * 1024;
// This limit is counted in UTF-8 bytes, while the funding limit is counted in UTF-16 units of the
// trimmed text.
constexpr qsizetype kMaxDescriptionBytes = 4000;
constexpr qsizetype kMaxFundingCharacters = 128;
// An enclosure length below this is a few seconds of audio at most: it is the duration, not the size.
constexpr qint64 kSecondsLike = 86400;

// Values quoted in messages are cut to 80 characters plus "...", so a long address or text still
// fits a row.
QString shortened(const QString &value) {
    constexpr qsizetype shown = 80;
    return value.size() > shown ? value.left(shown) + QStringLiteral("...") : value;
}

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int size) {
    // Reads size bytes starting at at as one big-endian number: the bytes 00 00 05 78 give 1400.
    // The caller keeps at + size inside bytes.
    quint32 value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | quint8(bytes[at + i]);
    }
    return value;
}

// The media types directories take, and the file name endings that go with them.
bool isTakenType(const QString &type) {
    // The comparison is exact, so the type must already be trimmed and lowered, as startEnclosure
    // stores it.
    static const QStringList taken{
        QStringLiteral("audio/mpeg"), QStringLiteral("audio/mp3"),   QStringLiteral("audio/x-m4a"),
        QStringLiteral("audio/mp4"),  QStringLiteral("audio/m4a"),   QStringLiteral("video/quicktime"),
        QStringLiteral("video/mp4"),  QStringLiteral("video/x-m4v"), QStringLiteral("application/pdf")};
    return taken.contains(type);
}

// "Ogg", "Opus" or "FLAC" for a media type or file name ending Apple Podcasts does not take; empty else.
// Whether text in lower case is the ASCII word lower. Only ASCII letters lower to ASCII ones that
// appear in the endings asked about, so the rest of the text need not be lowered.
bool isLowered(QStringView text, const char *lower) {
    // "MP3" matches "mp3". "mp" does not, because the text runs out first, and "mp3x" does not,
    // because of the final length test.
    qsizetype i = 0;
    for (; lower[i] != 0; ++i) {
        if (i == text.size()) {
            return false;
        }
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z') {
            c = char16_t(c - u'A' + u'a');
        }
        if (c != char16_t(lower[i])) {
            return false;
        }
    }
    return i == text.size();
}

// "Ogg", "Opus" or "FLAC" for a media type or file name ending Apple Podcasts does not take; empty else.
// suffix is the ending as written.
QString refusedFormat(const QString &type, QStringView suffix) {
    // The type is tested as a substring and the suffix as a whole word. Opus is tried before Ogg,
    // so a type such as "audio/ogg; codecs=opus", which holds both words, gives Opus.
    if (type.contains(QLatin1String("opus")) || isLowered(suffix, "opus")) {
        return QStringLiteral("Opus");
    }
    if (type.contains(QLatin1String("flac")) || isLowered(suffix, "flac")) {
        return QStringLiteral("FLAC");
    }
    if (type.contains(QLatin1String("ogg")) || isLowered(suffix, "ogg") || isLowered(suffix, "oga")) {
        return QStringLiteral("Ogg");
    }
    return {};
}

bool isWebAddress(const QString &text) {
    return isAbsoluteWebAddress(text);
}

} // namespace

PictureHeader PictureHeader::read(QByteArrayView head) {
    PictureHeader header;
    // A PNG starts with its eight-byte signature, then the IHDR chunk, whose length fills bytes 8
    // to 11 and whose type fills bytes 12 to 15. Width, height, bit depth and colour type follow
    // from byte 16, so 26 bytes reach the colour type at byte 25. Colour types 0 and 4 are grey
    // and grey with alpha; every other type counts as RGB.
    if (head.size() >= 26 && head.startsWith("\x89PNG\r\n\x1a\n") && head.sliced(12, 4) == "IHDR") {
        header.format = Format::Png;
        header.width = int(bigEndian(head, 16, 4));
        header.height = int(bigEndian(head, 20, 4));
        const int colourType = quint8(head[25]);
        header.colours = colourType == 0 || colourType == 4 ? Colours::Grey : Colours::Rgb;
        return header;
    }
    // A head that is neither a PNG nor starts with the JPEG start-of-image marker keeps the header
    // as constructed.
    if (!head.startsWith("\xFF\xD8")) {
        return header;
    }
    // Segments up to the frame header (SOF0..SOF15 but DHT, JPG and DAC); the scan data never holds one.
    qsizetype pos = 2;
    // Each pass needs a marker and a two-byte length, which is four bytes. A head that ends first
    // returns what was found so far.
    while (pos + 4 <= head.size()) {
        if (quint8(head[pos]) != 0xFF) {
            return header;
        }
        const int marker = quint8(head[pos + 1]);
        if (marker == 0xFF) {
            ++pos; // fill byte
            continue;
        }
        // These markers stand alone: two bytes with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        // A start of scan or end of image before any frame header means no size can be read.
        if (marker == 0xDA || marker == 0xD9) {
            return header;
        }
        // The length counts its own two bytes but not the marker's, hence the step of 2 + length
        // below.
        const qsizetype length = bigEndian(head, pos + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 10 > head.size()) {
                return header;
            }
            header.format = Format::Jpeg;
            // After the marker and the length come one precision byte at pos+4, the height at
            // pos+5, the width at pos+7 and the component count at pos+9, which the pos+10 test
            // above makes sure lies inside the head.
            header.height = int(bigEndian(head, pos + 5, 2));
            header.width = int(bigEndian(head, pos + 7, 2));
            const int components = quint8(head[pos + 9]);
            // One component is grey, four are CMYK, and any other count is RGB.
            header.colours = components == 1 ? Colours::Grey : components == 4 ? Colours::Cmyk : Colours::Rgb;
            return header;
        }
        pos += 2 + length;
    }
    return header;
}

PodcastCheck::PodcastCheck(QString feedFolder) : m_feedFolder(std::move(feedFolder)) {}

void PodcastCheck::add(int line, const QString &message, FeedCheckSeverity severity) {
    m_rows.append({std::max(line, 1), message, severity});
}

PodcastCheck::Kind PodcastCheck::kindOf(const CheckedElement &element) const {
    // The parent's kind decides which names count. An item's <description> and the channel's both
    // get Kind::Description, while an itunes <image> under any other parent is Other.
    const Kind parent = m_open.empty() ? Kind::Other : m_open.back().kind;
    const std::string_view name = element.name;
    const bool plain = element.uri.empty();
    // An itunes prefix bound to another URI, which startRss remembers, is still read as itunes, so
    // the elements under it are checked as well as reported.
    const bool itunes = element.uri == kItunes || (!m_itunesUri.empty() && element.uri == m_itunesUri);
    const bool podcast = element.uri == kPodcast || element.uri == kPodcastOld;
    if (element.depth == 0) {
        return plain && name == "rss" ? Kind::Rss : Kind::Other;
    }
    switch (parent) {
    case Kind::Rss:
        return plain && name == "channel" ? Kind::Channel : Kind::Other;
    case Kind::Channel:
        if (plain) {
            return name == "item" ? Kind::Item : name == "description" ? Kind::Description : Kind::Other;
        }
        if (itunes) {
            return name == "image"      ? Kind::ItunesImage
                   : name == "category" ? Kind::Category
                   : name == "explicit" ? Kind::Explicit
                                        : Kind::Other;
        }
        if (podcast) {
            return name == "guid"      ? Kind::PodcastGuid
                   : name == "locked"  ? Kind::Locked
                   : name == "funding" ? Kind::Funding
                                       : Kind::Other;
        }
        return Kind::Other;
    case Kind::Category:
        return itunes && name == "category" ? Kind::Subcategory : Kind::Other;
    case Kind::Item:
        if (plain) {
            return name == "enclosure"     ? Kind::Enclosure
                   : name == "guid"        ? Kind::Guid
                   : name == "pubDate"     ? Kind::PubDate
                   : name == "description" ? Kind::Description
                                           : Kind::Other;
        }
        if (itunes) {
            return name == "explicit"   ? Kind::Explicit
                   : name == "duration" ? Kind::Duration
                   : name == "image"    ? Kind::ItunesImage
                                        : Kind::Other;
        }
        if (podcast) {
            return name == "transcript" ? Kind::Transcript
                   : name == "chapters" ? Kind::Chapters
                                        : Kind::Other;
        }
        return Kind::Other;
    default:
        return Kind::Other;
    }
}

bool PodcastCheck::startElement(const CheckedElement &element) {
    // This is computed before the push, so it tells about the element's parent, not the element
    // itself.
    const bool inChannel = !m_open.empty() && m_open.back().kind == Kind::Channel;
    // atom:link rel="self" names the feed's own address, which podcast:guid is made from.
    if (inChannel && element.uri == kAtom && element.name == "link" &&
        element.attribute("rel").value_or(QString()).trimmed() == QLatin1String("self")) {
        m_selfAddress = element.attribute("href").value_or(QString()).trimmed();
    }
    // The value returned below is true exactly for the kinds whose text endValue examines, and
    // false for all others.
    const Kind kind = kindOf(element);
    m_open.push_back({kind, element.line});
    switch (kind) {
    case Kind::Rss:
        startRss(element);
        return false;
    case Kind::Channel:
        m_channelSeen = true;
        m_channelLine = element.line;
        return false;
    case Kind::Item:
        // Each item starts from a fresh Episode, so counts and flags never carry over from the
        // previous item.
        m_episode = Episode();
        m_episode.line = element.line;
        return false;
    case Kind::ItunesImage:
        // In the channel a missing href is an error, on an episode only a warning. m_hasImage is
        // set even for an empty href, so endChannel adds no second row.
        if (inChannel) {
            m_hasImage = true;
            m_imageHref = element.attribute("href").value_or(QString()).trimmed();
            m_imageLine = element.line;
            if (m_imageHref.isEmpty()) {
                add(element.line, tr("The <itunes:image> has no href. Give the address of the podcast's "
                                     "artwork: href=\"https://...\"."));
            }
        } else if (!element.hasText("href")) {
            add(element.line,
                tr("The episode's <itunes:image> has no href. Give the address of the episode's artwork, "
                   "or remove the element."),
                FeedCheckSeverity::Warning);
        }
        return false;
    case Kind::Category:
    case Kind::Subcategory:
        startCategory(element, kind == Kind::Subcategory);
        return false;
    case Kind::Enclosure:
        startEnclosure(element);
        return false;
    case Kind::Transcript:
    case Kind::Chapters: {
        QStringList missing;
        for (const char *attribute : {"url", "type"}) {
            if (!element.hasText(attribute)) {
                missing << QLatin1String(attribute);
            }
        }
        // Each missing attribute is named: "url, type" when both are missing.
        if (!missing.isEmpty()) {
            add(element.line,
                tr("<podcast:%1> lacks %2. Give url (the file's address) and type (its MIME type).")
                    .arg(QString::fromUtf8(element.name.data(), qsizetype(element.name.size())),
                         missing.join(QLatin1String(", "))),
                FeedCheckSeverity::Warning);
        }
        return false;
    }
    case Kind::Locked:
        if (!element.hasText("owner")) {
            add(element.line,
                tr("<podcast:locked> names no owner. Add owner=\"(the owner's e-mail address)\", so a "
                   "directory can ask the owner before the feed moves."),
                FeedCheckSeverity::Warning);
        }
        return true;
    case Kind::Funding:
        if (!element.hasText("url")) {
            add(element.line,
                tr("<podcast:funding> has no url. Give the address of the page where listeners support "
                   "the podcast."),
                FeedCheckSeverity::Warning);
        }
        return true;
    case Kind::Guid:
        m_episode.guid = true;
        return false;
    case Kind::PubDate:
        m_episode.pubDate = true;
        return true;
    case Kind::Description:
    case Kind::Explicit:
    case Kind::PodcastGuid:
    case Kind::Duration:
        return true;
    case Kind::Other:
        return false;
    }
    return false;
}

void PodcastCheck::startRss(const CheckedElement &element) {
    m_rss = true;
    m_rssLine = element.line;
    // A declaration of the exact itunes URI counts under any prefix. The itunes prefix bound to
    // another URI also counts as declared, so finish adds no second row, and its URI is kept for
    // kindOf.
    for (const auto &[prefix, uri] : element.namespaceDeclarations()) {
        const QByteArray utf8 = uri.toUtf8();
        if (std::string_view(utf8.constData(), size_t(utf8.size())) == kItunes) {
            m_itunesDeclared = true;
        } else if (prefix == QLatin1String("itunes")) {
            m_itunesDeclared = true;
            m_itunesUri = utf8.toStdString();
            add(element.line,
                tr("The itunes prefix is declared with the namespace \"%1\". Declare it exactly "
                   "as xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\": directories "
                   "know no other.")
                    .arg(shortened(uri)));
        }
        // The content namespace is found by its URI alone, whatever its prefix.
        m_contentDeclared =
            m_contentDeclared || std::string_view(utf8.constData(), size_t(utf8.size())) == kContent;
    }
}

void PodcastCheck::startCategory(const CheckedElement &element, bool sub) {
    const QString name = element.attribute("text").value_or(QString()).trimmed();
    // A top-level category is counted even when its text is empty, and it becomes the parent that
    // the following subcategories are tested against.
    if (!sub) {
        ++m_categories;
        m_category = name;
    }
    if (name.isEmpty()) {
        add(element.line, tr("The <itunes:category> has no text. Write the category's name as its text "
                             "attribute: <itunes:category text=\"Technology\"/>."));
        return;
    }
    if (sub ? channel::isPodcastCategory(m_category, name) : channel::isPodcastCategory(name)) {
        return;
    }
    if (sub && !channel::isPodcastCategory(m_category)) {
        return; // the parent has its row already
    }
    const channel::PodcastCategoryGuess guess =
        sub ? channel::closestPodcastCategory(m_category, name) : channel::closestPodcastCategory(name);
    // A subcategory written as the category is named with its parent.
    const QString right = sub ? guess.subcategory
                          : guess.subcategory.isEmpty()
                              ? guess.category
                              : guess.category + QStringLiteral(" / ") + guess.subcategory;
    // When the guess differs from the name only in case, the row names the exact spelling:
    // "technology" gives "Technology".
    if (!right.isEmpty() && right.compare(name, Qt::CaseInsensitive) == 0) {
        add(element.line, tr("The category \"%1\" must be written \"%2\", in exactly this spelling and case.")
                              .arg(name, right));
    } else if (sub) {
        add(element.line, right.isEmpty()
                              ? tr("\"%1\" is no subcategory of \"%2\" in the directory's list. Pick one of "
                                   "its subcategories from the list, or leave it out.")
                                    .arg(shortened(name), m_category)
                              : tr("\"%1\" is no subcategory of \"%2\" in the directory's list. Did you mean "
                                   "\"%3\"?")
                                    .arg(shortened(name), m_category, right));
    } else {
        add(element.line, right.isEmpty()
                              ? tr("\"%1\" is no category of the directory's list. Pick one from the list "
                                   "(the Podcast tab of the channel window shows it).")
                                    .arg(shortened(name))
                              : tr("\"%1\" is no category of the directory's list. Did you mean \"%2\"?")
                                    .arg(shortened(name), right));
    }
}

void PodcastCheck::startEnclosure(const CheckedElement &element) {
    m_sawEnclosure = true;
    // A second enclosure gets this row and is otherwise ignored: the first one's url, type and
    // length stay the episode's.
    if (++m_episode.enclosures > 1) {
        add(element.line, tr("The item holds a second <enclosure> (the first is on line %1). An episode has "
                             "one media file: keep one of them.")
                              .arg(m_episode.enclosureLine));
        return;
    }
    m_episode.enclosureLine = element.line;
    m_episode.url = element.attribute("url").value_or(QString()).trimmed();
    m_episode.type = element.attribute("type").value_or(QString()).trimmed().toLower();
    m_episode.length = element.attribute("length").value_or(QString()).trimmed();

    // A length that is not a number goes into the media list as -1, which checkMedia shows as "no
    // number".
    bool numeric = false;
    const qint64 length = m_episode.length.toLongLong(&numeric);
    // An enclosure without a url is not added to m_enclosures, so checkMedia never asks about it.
    if (m_episode.url.isEmpty()) {
        add(element.line, tr("The enclosure has no url. Give the full http:// or https:// address of the "
                             "episode's media file."));
    } else {
        m_enclosures.append({m_episode.url, numeric ? length : -1, element.line});
        if (const auto seen = m_urls.use(m_episode.url, element.line)) {
            add(element.line, tr("The media file \"%1\" is already the enclosure of the item on line %2. "
                                 "Every episode needs a file of its own.")
                                  .arg(shortened(m_episode.url))
                                  .arg(*seen));
        }
    }

    // The path and its ending as views into the address: no string is made for a usual address.
    QString madePath;
    const QStringView path = addressPathView(m_episode.url, madePath);
    // Without a dot, lastIndexOf gives -1 and the suffix becomes the whole path, which is why
    // named guards its use. "/ep/show.MP3" gives the suffix "MP3" and a taken ending; "/ep/play"
    // gives no ending.
    const bool named = path.contains(QLatin1Char('.'));
    const QStringView suffix = path.sliced(path.lastIndexOf(QLatin1Char('.')) + 1);
    static const char *const takenSuffixes[] = {"m4a", "mp3", "mov", "mp4", "m4v", "pdf"};
    const bool takenSuffix = std::any_of(std::begin(takenSuffixes), std::end(takenSuffixes),
                                         [&](const char *taken) { return isLowered(suffix, taken); });
    // Only the first matching case gives a row: a refused format, then a missing type, then a type
    // not taken, then an ending not taken.
    if (const QString refused = refusedFormat(m_episode.type, named ? suffix : QStringView());
        !refused.isEmpty()) {
        add(element.line,
            tr("The episode is an %1 file: Apple Podcasts does not take it. Offer it as MP3 or M4A (AAC) "
               "instead.")
                .arg(refused),
            FeedCheckSeverity::Warning);
    } else if (m_episode.type.isEmpty()) {
        add(element.line, tr("The enclosure has no type. Write the media file's MIME type, such as "
                             "type=\"audio/mpeg\" for an MP3 file."));
    } else if (!isTakenType(m_episode.type)) {
        add(element.line, tr("The media type \"%1\" is not one that directories take. Publish the episode as "
                             ".m4a, .mp3, .mov, .mp4, .m4v or .pdf, with its type (audio/mpeg, audio/x-m4a, "
                             "video/mp4 ...).")
                              .arg(shortened(m_episode.type)));
    } else if (!m_episode.url.isEmpty() && !(named && takenSuffix)) {
        add(element.line,
            tr("The media address \"%1\" does not end in .m4a, .mp3, .mov, .mp4, .m4v or .pdf. Some "
               "directories go by the name: give the file its ending.")
                .arg(shortened(m_episode.url)),
            FeedCheckSeverity::Warning);
    }
}

void PodcastCheck::endElement(const QString &text) {
    // An end with no open element is ignored.
    if (m_open.empty()) {
        return;
    }
    // The element is popped before its checks, so m_open.back() in endValue is its parent.
    const Open open = m_open.back();
    m_open.pop_back();
    switch (open.kind) {
    case Kind::Item:
        endEpisode();
        break;
    case Kind::Channel:
        endChannel();
        break;
    default:
        endValue(open.kind, open.line, text.trimmed());
        break;
    }
}

void PodcastCheck::endValue(Kind kind, int line, const QString &text) {
    const bool inChannel = !m_open.empty() && m_open.back().kind == Kind::Channel;
    switch (kind) {
    case Kind::Description:
        checkDescription(line, text);
        break;
    case Kind::Explicit:
        // Only a channel-level <itunes:explicit> meets the channel's requirement; an episode's is
        // checked only for its value.
        m_explicit = m_explicit || inChannel;
        checkExplicit(line, text);
        break;
    case Kind::Duration:
        m_episode.durationSeconds = durationSeconds(text);
        break;
    case Kind::PubDate:
        checkDate(line, text);
        break;
    case Kind::PodcastGuid:
        m_podcastGuid = text;
        m_podcastGuidLine = line;
        // QUuid also parses the braced form, so the length test keeps only the 36-character form
        // without braces. A rejected GUID is cleared, so endChannel does not compare it.
        if (QUuid::fromString(text).isNull() || text.size() != 36) {
            add(line,
                tr("The podcast:guid \"%1\" is not a UUID. Write the UUID made from the feed's address "
                   "(the Podcast tab of the channel window makes it).")
                    .arg(shortened(text)),
                FeedCheckSeverity::Warning);
            m_podcastGuid.clear();
        }
        break;
    case Kind::Locked:
        // The comparison is exact: "Yes" or "YES" gets a row.
        if (text != QLatin1String("yes") && text != QLatin1String("no")) {
            add(line,
                tr("<podcast:locked> holds \"%1\". Write yes (other directories may not take the "
                   "feed over) or no.")
                    .arg(shortened(text)),
                FeedCheckSeverity::Warning);
        }
        break;
    case Kind::Funding:
        // More than 128 UTF-16 units in the trimmed text give a row.
        if (text.size() > kMaxFundingCharacters) {
            add(line,
                tr("The funding text is %1 characters long; apps show at most %2. Shorten it.")
                    .arg(text.size())
                    .arg(kMaxFundingCharacters),
                FeedCheckSeverity::Warning);
        }
        break;
    default:
        break;
    }
}

void PodcastCheck::checkExplicit(int line, const QString &value) {
    if (value != QLatin1String("true") && value != QLatin1String("false")) {
        add(line, tr("<itunes:explicit> holds \"%1\". Write true or false.").arg(shortened(value)));
    }
}

void PodcastCheck::checkDescription(int line, const QString &value) {
    // A UTF-16 unit is at most three bytes of UTF-8: most descriptions are plainly short enough.
    if (value.size() * 3 <= kMaxDescriptionBytes) {
        return;
    }
    // 2000 ASCII characters fail the quick test (6000 > 4000) but encode to 2000 bytes, so they
    // get no row.
    const qsizetype bytes = value.toUtf8().size();
    if (bytes > kMaxDescriptionBytes) {
        add(line, tr("The description is %1 bytes long; directories take at most %2. Shorten it.")
                      .arg(bytes)
                      .arg(kMaxDescriptionBytes));
    }
}

void PodcastCheck::checkDate(int line, const QString &value) {
    if (!isRfc822Date(QStringView(value))) {
        return; // the feed check says what is wrong with it
    }
    if (hasOldDateForm(value)) {
        add(line,
            tr("The date \"%1\" has a two-digit year or a one-letter zone, which RFC 2822 no longer "
               "allows. Write it as \"Tue, 09 Dec 2003 14:05:09 GMT\".")
                .arg(shortened(value)),
            FeedCheckSeverity::Warning);
    }
}

namespace {

// A short clip's real size: at least a thousand bytes a second (8 kbit/s, below any speech codec's rate)
// of the duration the episode gives. Without a duration a size this small cannot be told from seconds.
bool plausibleBytes(qint64 length, qint64 durationSeconds) {
    // 50000 bytes for a 30-second clip pass the floor of 30000 bytes and count as a size. No
    // length passes when the duration is 0.
    return durationSeconds > 0 && length >= durationSeconds * 1000;
}

} // namespace

void PodcastCheck::endEpisode() {
    const Episode &episode = m_episode;
    // Without an enclosure the item is no episode, and none of the checks below apply to it.
    if (episode.enclosures == 0) {
        // Said only when the feed turns out to be a podcast, so a plain feed costs no rows.
        m_itemsWithoutMedia.push_back(episode.line);
        return;
    }
    if (!episode.guid) {
        add(episode.line, tr("The episode has no <guid>. Give it one that never changes, or apps download it "
                             "again whenever its title or link changes."));
    }
    if (!episode.pubDate) {
        add(episode.line,
            tr("The episode has no <pubDate>. Add its publication date, so apps put it in "
               "order."),
            FeedCheckSeverity::Warning);
    }
    bool numeric = false;
    const qint64 length = episode.length.toLongLong(&numeric);
    // A PDF has no duration, so it is exempt from the seconds test. With a duration of 3600, a
    // length of 3600 gives a row; so does 3600 with no duration, since it is under a day and not
    // plausible; 50000 with a duration of 30 gives none.
    const bool paper = episode.type == QLatin1String("application/pdf");
    // The branches exclude each other: empty or 0, then not a whole number or negative, then a
    // number that looks like seconds.
    if (episode.length.isEmpty() || (numeric && length == 0)) {
        add(episode.enclosureLine, tr("The enclosure's length is missing or 0. Write the size of the media "
                                      "file in bytes."));
    } else if (!numeric || length < 0) {
        add(episode.enclosureLine,
            tr("The enclosure's length \"%1\" is no number of bytes. Write the size of "
               "the media file in bytes, digits only.")
                .arg(shortened(episode.length)));
    } else if (!paper && (length == episode.durationSeconds ||
                          (length < kSecondsLike && !plausibleBytes(length, episode.durationSeconds)))) {
        add(episode.enclosureLine, tr("The enclosure's length %1 looks like the episode's duration in "
                                      "seconds. Write the size of the media file in bytes.")
                                       .arg(length));
    }
}

void PodcastCheck::endChannel() {
    if (!m_hasImage) {
        add(m_channelLine,
            tr("The channel has no <itunes:image>. Add the podcast's artwork, a square JPEG or PNG picture "
               "of 1400 to 3000 pixels: <itunes:image href=\"https://...\"/>."));
    }
    if (m_categories == 0) {
        add(m_channelLine, tr("The channel has no <itunes:category>. Add one from the directory's list, for "
                              "example <itunes:category text=\"Technology\"/>."));
    }
    if (!m_explicit) {
        add(m_channelLine,
            tr("The channel has no <itunes:explicit>. Add <itunes:explicit>false</itunes:explicit>, "
               "or true when the podcast holds explicit content."));
    }
    // The GUID is compared only when it passed the UUID test and atom:link self gave an absolute
    // web address. Case is ignored, as UUID text can be written in either case.
    if (!m_podcastGuid.isEmpty() && isWebAddress(m_selfAddress)) {
        const QString expected = podcastGuidFor(m_selfAddress);
        if (m_podcastGuid.compare(expected, Qt::CaseInsensitive) != 0) {
            add(m_podcastGuidLine,
                tr("The podcast:guid \"%1\" is not the one made from the feed's address %2, which is "
                   "\"%3\". Keep it when the feed moved there; a new podcast takes the one made from its "
                   "address.")
                    .arg(m_podcastGuid, shortened(m_selfAddress), expected),
                FeedCheckSeverity::Warning);
        }
    }
}

QList<FeedCheckRow> PodcastCheck::finish(const PictureReader &reader) {
    // When applies() is false, no row at all is returned, not even the rows gathered while
    // reading.
    if (!applies()) {
        return {};
    }
    if (m_rss && !m_itunesDeclared) {
        add(m_rssLine, tr("The feed does not declare the itunes namespace. Add "
                          "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" to the rss element: "
                          "podcast directories need it."));
    }
    if (m_rss && !m_contentDeclared) {
        add(m_rssLine,
            tr("The feed does not declare the content namespace. Add "
               "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" to the rss element, as "
               "directories "
               "expect."),
            FeedCheckSeverity::Warning);
    }
    // Items without media were held back until now, so they become rows only when the feed is
    // checked as a podcast.
    for (const int line : m_itemsWithoutMedia) {
        add(line,
            tr("The item has no <enclosure>, so directories leave it out. Add the episode's media file, "
               "or remove the item."),
            FeedCheckSeverity::Warning);
    }
    // An item counts here only through its enclosure, so a channel whose items all lack media gets
    // this row as well as one row per item.
    if (m_channelSeen && !m_sawEnclosure) {
        add(m_channelLine, tr("The podcast has no episode: no item holds an <enclosure>. Add an episode with "
                              "its media file."));
    }
    if (!m_imageHref.isEmpty()) {
        checkArtwork(reader);
    }
    // stable_sort keeps the rows of one line in the order they were added.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const FeedCheckRow &a, const FeedCheckRow &b) { return a.line < b.line; });
    return m_rows;
}

void PodcastCheck::checkArtwork(const PictureReader &reader) {
    QString address = m_imageHref;
    // An address that is not an absolute web address gets an error row. A file URL, or a path
    // relative to the feed's folder, is still read when the file exists; with no folder or no such
    // file, the check stops there.
    if (!isWebAddress(address)) {
        add(m_imageLine, tr("The artwork address \"%1\" is not an absolute web address. Put the picture on "
                            "the web server and give its full http:// or https:// address.")
                             .arg(shortened(address)));
        // The picture itself is still looked at when it lies on this disk.
        const QUrl url(address);
        QString path = url.isLocalFile() ? url.toLocalFile() : address;
        if (QDir::isRelativePath(path)) {
            if (m_feedFolder.isEmpty()) {
                return;
            }
            path = QDir(m_feedFolder).filePath(path);
        }
        if (!QFile::exists(path)) {
            return;
        }
        address = path;
    }
    // reader gets either the web address or the local path found above.
    const platform::Result<QByteArray> head = reader(address);
    // A picture that cannot be read gives only a Hint row, and no size, format or colour rows.
    if (!head) {
        add(m_imageLine,
            tr("The artwork could not be read (%1), so its size and format are not checked.")
                .arg(head.error()),
            FeedCheckSeverity::Hint);
        return;
    }
    checkPictureHeader(PictureHeader::read(*head));
}

void PodcastCheck::checkPictureHeader(const PictureHeader &header) {
    // An unknown format gives only this row, as the width and height were not read.
    if (header.format == PictureHeader::Format::Unknown) {
        add(m_imageLine, tr("The artwork is not a JPEG or PNG picture. Save it as JPEG or PNG."));
        return;
    }
    // Square and size are tested separately: 1200 x 1200 gives only the size row, 3000 x 1500
    // gives both.
    if (header.width != header.height) {
        add(m_imageLine, tr("The artwork is %1 x %2 pixels: it must be square. Crop it to equal width and "
                            "height.")
                             .arg(header.width)
                             .arg(header.height));
    }
    if (std::min(header.width, header.height) < 1400 || std::max(header.width, header.height) > 3000) {
        add(m_imageLine, tr("The artwork is %1 x %2 pixels; directories take 1400 to 3000 pixels a side. "
                            "Scale it into that range.")
                             .arg(header.width)
                             .arg(header.height));
    }
    if (header.colours == PictureHeader::Colours::Grey) {
        add(m_imageLine, tr("The artwork is a greyscale picture. Save it with RGB colours."));
    } else if (header.colours == PictureHeader::Colours::Cmyk) {
        add(m_imageLine, tr("The artwork has CMYK colours, for print. Save it with RGB colours."));
    }
}

platform::Result<QByteArray> PodcastCheck::readPictureHead(const QString &address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Any scheme other than http or https, including none, is read from the disk: a file URL
    // becomes its local path, and anything else is taken as a path.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : address;
        if (const platform::Status regular = platform::requireRegularFile(path); !regular) {
            return platform::Result<QByteArray>::failure(regular.error());
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return platform::Result<QByteArray>::failure(file.errorString());
        }
        // At most kPictureHead bytes are read; a shorter file gives all of its bytes.
        return file.read(kPictureHead);
    }
    // Only the head is asked for, and the transfer ends once it is in, whatever the server sends.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // Redirects are followed up to 10 times, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(platform::HttpClient::defaultTimeoutMs());
    // The range asks for bytes 0 to kPictureHead - 1, exactly kPictureHead bytes.
    request.setRawHeader("Range", "bytes=0-" + QByteArray::number(kPictureHead - 1));
    QNetworkReply *reply = manager.get(request);
    QByteArray head;
    bool complete = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Only what is still missing is read, so head never grows past kPictureHead. Once it is
        // full, the reply is aborted, and complete records that the abort's error is no failure.
        head += reply->read(kPictureHead - head.size());
        if (head.size() >= kPictureHead) {
            complete = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished would never emit finished to quit the loop, so the loop
    // runs only while it is not.
    if (!reply->isFinished()) {
        loop.exec();
    }
    // Data that came with the last signal and was not read in readyRead is taken here.
    if (reply->isOpen()) {
        head += reply->read(kPictureHead - head.size());
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString error = reply->errorString();
    // A 206 partial answer and a 200 full one both pass. A status of 0, when no HTTP answer came,
    // fails with the network error text; a status of 300 or above fails as "HTTP <status>".
    const bool failed = reply->error() != QNetworkReply::NoError && !complete;
    reply->deleteLater();
    if (failed || status < 200 || status >= 300) {
        return platform::Result<QByteArray>::failure(status >= 300 ? QStringLiteral("HTTP %1").arg(status)
                                                                   : error);
    }
    return head;
}

platform::Result<platform::HeadAnswer> PodcastCheck::defaultHead(const QString &address) {
    return platform::httpHead(address);
}

QList<FeedCheckRow> PodcastCheck::checkMedia(const QList<MediaEnclosure> &enclosures,
                                             platform::Progress &progress, const HeadRequest &head) {
    QList<FeedCheckRow> rows;
    // The maximum is the count and the positions are indices, so the final setPosition(size) fills
    // the bar.
    progress.setMaximum(int(enclosures.size()));
    QSet<QString> asked; // a file used twice has its row in the podcast check already
    // Cancellation is checked before each request, so a stopped check still returns the rows found
    // so far.
    for (qsizetype i = 0; i < enclosures.size() && !progress.cancelled(); ++i) {
        const MediaEnclosure &media = enclosures[i];
        progress.setPosition(int(i));
        // Each address is asked about once; its later uses are skipped without a row here.
        if (asked.contains(media.url)) {
            continue;
        }
        asked.insert(media.url);
        progress.status(tr("Checking media %1 of %2: %3").arg(i + 1).arg(enclosures.size()).arg(media.url));
        const platform::Result<platform::HeadAnswer> answer = head(media.url);
        if (!answer) {
            rows.append(
                {media.line,
                 tr("The media file %1 cannot be reached: %2. Correct the address, or upload the file.")
                     .arg(shortened(media.url), answer.error()),
                 FeedCheckSeverity::Error});
            continue;
        }
        if (!answer->found()) {
            rows.append({media.line,
                         tr("The server answers %1 for the media file %2. Upload the file, or correct the "
                            "address.")
                             .arg(answer->status)
                             .arg(shortened(media.url)),
                         FeedCheckSeverity::Error});
            continue;
        }
        // The length is compared only when the server gives one (contentLength >= 0). An enclosure
        // length of -1 then always differs, and the row says "no number".
        if (answer->contentLength >= 0 && answer->contentLength != media.length) {
            rows.append({media.line,
                         tr("The enclosure gives %1 as the length of %2, the server %3 bytes. Write the "
                            "server's size in bytes.")
                             .arg(media.length < 0 ? tr("no number") : QString::number(media.length),
                                  shortened(media.url))
                             .arg(answer->contentLength),
                         FeedCheckSeverity::Error});
        }
        // Accept-Ranges is trimmed and compared without case: " Bytes " passes, while "none" or a
        // missing header gives the warning.
        if (answer->acceptRanges.trimmed().compare(QLatin1String("bytes"), Qt::CaseInsensitive) != 0) {
            rows.append({media.line,
                         tr("The server does not send \"Accept-Ranges: bytes\" for %1, so apps can neither "
                            "resume nor seek in it. Turn byte ranges on for the media files.")
                             .arg(shortened(media.url)),
                         FeedCheckSeverity::Warning});
        }
    }
    progress.setPosition(int(enclosures.size()));
    progress.status(progress.cancelled() ? tr("Media check stopped") : tr("Media check done"));
    return rows;
}

QString PodcastCheck::podcastGuidFor(const QString &feedAddress) {
    static const QUuid ns(QStringLiteral("ead4c236-bf58-58c6-a2c6-a6b28d128cb6"));
    QString name = feedAddress.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    name.remove(scheme);
    while (name.endsWith(QLatin1Char('/'))) {
        name.chop(1);
    }
    // The result is a version 5 UUID of that name in the fixed namespace above, written without
    // braces: the 36-character form that endValue's GUID check requires.
    return QUuid::createUuidV5(ns, name).toString(QUuid::WithoutBraces);
}

} // namespace tidewell::feeds
