#pragma once

#include <functional>
#include <optional>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <string_view>

class QIODevice;

namespace tidewell::feeds {

// How much a finding of the feed check weighs: an error breaks the feed for readers (the validation
// fails), a warning is likely to mislead some of them, a hint names a good practice.
enum class FeedCheckSeverity { Error, Warning, Hint };

// One finding of the feed check: the line it is about and what to change there.
struct FeedCheckRow {
    int line = 0;
    QString message;
    FeedCheckSeverity severity = FeedCheckSeverity::Error;

    friend bool operator==(const FeedCheckRow &, const FeedCheckRow &) = default;
};

// An element as the feed check's parse meets it, handed to a further check that rides on the same parse
// (the podcast check), so a feed is read once. Names and namespace are UTF-8 as the feed has them.
class CheckedElement {
public:
    virtual ~CheckedElement() = default;
    std::string_view uri;  // the namespace; empty for none
    std::string_view name; // the local name
    int depth = 0;         // 0 for the root element
    int line = 0;
    // The value of an attribute without namespace; nullopt when the element has none of that name.
    virtual std::optional<QString> attribute(const char *name) const = 0;
    // Whether that attribute holds more than blanks.
    virtual bool hasText(const char *name) const {
        return !attribute(name).value_or(QString()).trimmed().isEmpty();
    }
    // The namespaces this element declares, as (prefix, namespace); an empty prefix for the default one.
    virtual QList<QPair<QString, QString>> namespaceDeclarations() const = 0;
};

class FeedCheckListener {
public:
    virtual ~FeedCheckListener() = default;
    // Returns true when the element's text is wanted at its end.
    virtual bool startElement(const CheckedElement &element) = 0;
    // The element last started ends; text is its text when it was wanted (the first few kilobytes).
    virtual void endElement(const QString &text) = 0;
};

// The feed check: what the validator's text markers cannot see. It reads the feed with libxml2's SAX2 parser
// as a stream (no DTD and no external entity is ever loaded, nothing is fetched) and reports, each with its
// line:
// - XML that is not well-formed, and namespace errors such as an undeclared prefix;
// - an rss root holding a channel with its title, link and description, and items with a title or a
//   description;
// - pubDate and lastBuildDate values that are not RFC 822 dates;
// - links (link, image url, comments, enclosure and source url) that are not absolute http or https
//   addresses;
// - a guid used by two items, and a guid taken as a permanent link (isPermaLink absent or "true") that is
//   not a web address;
// - enclosures without their url, length or type;
// - a ttl that is not a whole number of minutes, image sizes beyond RSS 2.0's limits (width 144, height
//   400);
// - elements of rss, channel, item, image, textInput, skipHours and skipDays that RSS 2.0 does not define
//   and no namespace claims, and elements that may occur once but occur twice;
// - as warnings, e-mail addresses of managingEditor, webMaster and author that are not
//   "name@host (Name)" (readers show them as text), and a channel language that is no tag of the IANA
//   language subtag registry (the list "language-subtags.txt" in the program folder);
// - as a hint, a channel without an atom:link rel="self".
// Rows come in line order. Memory stays bounded whatever the shape of the feed: libxml2 frees what it
// has read, and a value is kept only up to a few kilobytes.
class FeedCheck final {
    Q_DECLARE_TR_FUNCTIONS(FeedCheck)

public:
    // Every block of the device as it is read, up to its end (past the point where the parse stops), for
    // a check of the raw text that needs no read of its own.
    using BlockTap = std::function<void(std::string_view block)>;

    // listener, when given, meets every element of the same parse.
    static QList<FeedCheckRow> run(QIODevice &device, FeedCheckListener *listener = nullptr,
                                   const BlockTap &tap = {});
    // "Error", "Warning", "Hint" as the lists and the command line show them.
    static QString severityText(FeedCheckSeverity severity);
};

// True for a language tag (RFC 5646: "en", "en-US", "zh-Hant-TW", "x-private", a grandfathered tag) made
// of subtags that the registry list names, compared without regard to letter case. True as well when
// the list cannot be read, so a missing file never turns into findings.
bool isRegisteredLanguageTag(const QString &tag);

// True for a date-time of RFC 822 (as RSS 2.0 uses it, with two- or four-digit years): an optional day
// name and comma, day, month name, year, hh:mm[:ss] and a zone (UT, GMT, a US zone, a military letter
// or +hhmm / -hhmm), with values in range.
bool isRfc822Date(std::string_view text);
// The same for text as Qt holds it, read as its UTF-8.
bool isRfc822Date(QStringView text);

// True for an absolute http or https address with a host and no blanks.
bool isAbsoluteWebAddress(const QString &text);

// The usual shape of a web address, told without QUrl: http or https, "://", a host of letters, digits,
// dots and hyphens, an optional port, then a path, query or fragment of printable ASCII that QUrl takes
// as it stands (no '%', no blank). Such an address is absolute, and its parts are what QUrl reads.
bool isPlainWebAddress(const QString &text);

} // namespace tidewell::feeds
