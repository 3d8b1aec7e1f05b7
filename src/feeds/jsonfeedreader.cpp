/*
 * Reads a JSON Feed file and writes its channel and items as RSS 2.0 elements through RssOutput.
 * open checks the file, parses it whole, writes the channel's elements and keeps the items array;
 * each call of next then writes one item, and the call after the last item ends the document.
 * Every value is taken through text(), which turns numbers into whole-number text and trims
 * strings.
 */
#include "feeds/jsonfeedreader.h"

#include "feeds/feedtree.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tidewell::feeds {

namespace {

// A number is cut to a whole number before it becomes text, so a size_in_bytes of 1234.0 gives
// "1234"; a missing key or any other value that is not a string gives an empty string.
std::string text(const QJsonObject &object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        return QString::number(qint64(value.toDouble())).toStdString();
    }
    return value.toString().trimmed().toStdString();
}

// 1.1's authors, else 1.0's author.
QJsonArray authorsOf(const QJsonObject &object) {
    // The authors array wins; the single author object is used only when that array is empty and
    // author is an object.
    QJsonArray authors = object.value(QLatin1String("authors")).toArray();
    if (authors.isEmpty() && object.value(QLatin1String("author")).isObject()) {
        authors.append(object.value(QLatin1String("author")));
    }
    return authors;
}

void writeAuthors(RssOutput &out, const QJsonArray &authors, int depth) {
    for (const QJsonValue &value : authors) {
        // Each author with a name becomes one creator element; authors without a name are skipped.
        const std::string name = text(value.toObject(), QLatin1String("name"));
        if (!name.empty()) {
            out.element(out.prefixFor(ns::kDc, "dc") + ":creator", name, depth);
        }
    }
}

} // namespace

platform::Status JsonFeedReader::open(const QString &path) {
    QFile file(path);
    // The regular-file check runs before the open, and its failure is returned as it stands.
    TW_TRY(platform::requireRegularFile(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return platform::Failure(QCoreApplication::translate("JsonFeedReader", "The file cannot be read"));
    }
    // The size is checked before parsing and readAtMost reads no more than the limit; with
    // kMaxSize at 64 MB the message reads "larger than 64 MB".
    if (file.size() > kMaxSize) {
        return platform::Failure(
            QCoreApplication::translate("JsonFeedReader", "The file is larger than %1 MB and is not read")
                .arg(kMaxSize / (1024 * 1024)));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(platform::readAtMost(file, kMaxSize), &parseError);
    const QJsonObject feed = document.object();
    // A parse error reports the parser's own message; a well-formed document that is not an
    // object, or whose version lacks the JSON Feed site prefix, gets "No JSON Feed version".
    if (!document.isObject() ||
        !feed.value(QLatin1String("version")).toString().startsWith(QLatin1String("https://jsonfeed.org/"))) {
        return platform::Failure(parseError.error != QJsonParseError::NoError
                                     ? parseError.errorString()
                                     : QCoreApplication::translate("JsonFeedReader", "No JSON Feed version"));
    }

    RssOutput &out = m_out;
    // The document is begun only after every check passed, so a failed open writes nothing.
    out.begin();
    const std::string title = text(feed, QLatin1String("title"));
    const std::string link = text(feed, QLatin1String("home_page_url"));
    out.element("title", title, 1);
    out.element("link", link, 1);
    out.element("description", text(feed, QLatin1String("description")), 1);
    out.element("language", text(feed, QLatin1String("language")), 1);
    writeAuthors(out, authorsOf(feed), 1);
    // icon is preferred and favicon used only when icon is empty; the image block is written only
    // when one of them is set.
    std::string image = text(feed, QLatin1String("icon"));
    if (image.empty()) {
        image = text(feed, QLatin1String("favicon"));
    }
    if (!image.empty()) {
        out.open("image", 1);
        out.element("url", image, 2);
        out.element("title", title, 2);
        out.element("link", link, 2);
        out.close("image", 1);
    }
    // feed_url, when set, becomes an atom:link to the feed itself with the JSON Feed media type.
    if (const std::string self = text(feed, QLatin1String("feed_url")); !self.empty()) {
        out.tag(out.prefixFor(ns::kAtom, "atom") + ":link",
                {{"href", self}, {"rel", "self"}, {"type", "application/feed+json"}}, 1, true);
    }
    // A missing or non-array items value gives an empty array, so the first next() ends the
    // document.
    m_items = feed.value(QLatin1String("items")).toArray();
    return {};
}

bool JsonFeedReader::next() {
    // Once the document has ended, every call returns false, which ends a while (next()) loop.
    if (m_ended) {
        return false;
    }
    // The call after the last item writes the document's end and still returns true: with two
    // items, next() returns true three times, then false.
    if (m_next >= m_items.size()) {
        m_out.end();
        m_ended = true;
        return true;
    }
    RssOutput &out = m_out;
    const QJsonObject item = m_items.at(m_next++).toObject();
    out.open("item", 1);
    const std::string itemLink = text(item, QLatin1String("url"));
    out.element("title", text(item, QLatin1String("title")), 2);
    out.element("link", itemLink, 2);
    const std::string id = text(item, QLatin1String("id"));
    // isPermaLink is "true" only when the id text equals the item's url text.
    out.element("guid", id, 2, {{"isPermaLink", id == itemLink ? "true" : "false"}});
    // date_published wins over date_modified; the chosen date goes through rfc822Date, and pubDate
    // is left out when neither is set.
    std::string date = text(item, QLatin1String("date_published"));
    if (date.empty()) {
        date = text(item, QLatin1String("date_modified"));
    }
    if (!date.empty()) {
        out.element("pubDate", rfc822Date(date), 2);
    }
    // summary, else content_text, fills description, while content_html goes to content:encoded.
    std::string summary = text(item, QLatin1String("summary"));
    if (summary.empty()) {
        summary = text(item, QLatin1String("content_text"));
    }
    out.element("description", summary, 2);
    out.element(out.prefixFor(ns::kContent, "content") + ":encoded",
                text(item, QLatin1String("content_html")), 2);
    writeAuthors(out, authorsOf(item), 2);
    // Each tag becomes one category; a tag that is not a string gives an empty category.
    for (const QJsonValue &tag : item.value(QLatin1String("tags")).toArray()) {
        out.element("category", tag.toString().trimmed().toStdString(), 2);
    }
    // Each attachment becomes one enclosure with its url, size and media type, each taken through
    // text().
    for (const QJsonValue &attachment : item.value(QLatin1String("attachments")).toArray()) {
        const QJsonObject a = attachment.toObject();
        out.tag("enclosure",
                {{"url", text(a, QLatin1String("url"))},
                 {"length", text(a, QLatin1String("size_in_bytes"))},
                 {"type", text(a, QLatin1String("mime_type"))}},
                2, true);
    }
    out.close("item", 1);
    return true;
}

} // namespace tidewell::feeds
