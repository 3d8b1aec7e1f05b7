#pragma once

#include <memory>
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tidewell::feeds {

// A feed document of another format read into memory as a tree of elements with their namespaces
// resolved, for the readers that map Atom and RDF onto an RSS 2.0 channel. Text is kept ElementTree-like
// (an element's text before its first child, each child's tail after it), so mixed content such as
// XHTML can be written back. Every element knows its xml:base (resolved) and xml:lang.
struct FeedElement {
    struct Attribute {
        std::string name; // as written
        std::string ns;   // namespace of a prefixed name, empty else
        std::string local;
        std::string value;
    };

    std::string name; // as written, prefix included
    std::string ns;
    std::string local;
    std::string prefix;
    std::vector<Attribute> attributes;
    std::string text;
    std::string tail;
    QString base;
    std::string lang;
    std::vector<std::unique_ptr<FeedElement>> children;

    const FeedElement *child(std::string_view ns, std::string_view local) const;
    std::vector<const FeedElement *> childrenNamed(std::string_view ns, std::string_view local) const;
    const std::string *attribute(std::string_view local) const; // an attribute without a prefix
    // The text of the element and all its descendants.
    std::string allText() const;
    // The element's content as markup (its children written back), text escaped.
    std::string innerMarkup(bool htmlNames) const;
    // href resolved against the element's base.
    std::string resolved(std::string_view href) const;
};

// Reads the document (bytes, or the file at path when bytes is empty) into a tree. documentAddress is the
// base of relative addresses outside any xml:base. Null when the document has no root element; error
// holds the first problem of a document that is not well-formed.
std::unique_ptr<FeedElement> readFeedTree(const QString &path, const QString &documentAddress,
                                          QString *error);

// Writes an RSS 2.0 document: the channel's and the items' lines and the namespaces they use.
class RssOutput final {
public:
    // A text element; nothing when value is empty.
    void element(std::string_view name, std::string_view value, int depth);
    // A text element with attributes (empty values left out).
    void element(std::string_view name, std::string_view value, int depth,
                 const std::vector<std::pair<std::string, std::string>> &attributes);
    void open(std::string_view name, int depth);
    void close(std::string_view name, int depth);
    // A start tag with attributes (name, value pairs; empty values left out), empty or opened.
    void tag(std::string_view name, const std::vector<std::pair<std::string, std::string>> &attributes,
             int depth, bool empty);
    // An element of another vocabulary copied whole, under the prefix its namespace gets here.
    void copy(const FeedElement &element, int depth);
    // The prefix a namespace is written with (declared on the rss element).
    std::string prefixFor(const std::string &ns, const std::string &wanted);
    QByteArray document() const;

private:
    void indent(int depth);
    std::string m_body;
    std::vector<std::pair<std::string, std::string>> m_namespaces; // prefix, uri
};

// An RFC 822 date in UTC with English names, from a date in any of the usual feed forms (RFC 3339 with
// or without fraction and zone, a date alone, RFC 822); the text itself when it cannot be read.
std::string rfc822Date(std::string_view text);
// The date's instant for comparing, or -1.
qint64 dateInstant(std::string_view text);

void appendXmlEscaped(std::string &out, std::string_view text, bool attribute);

namespace ns {
inline constexpr std::string_view kAtom = "http://www.w3.org/2005/Atom";
inline constexpr std::string_view kAtom03 = "http://purl.org/atom/ns#";
inline constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view kRss10 = "http://purl.org/rss/1.0/";
inline constexpr std::string_view kRss090 = "http://my.netscape.com/rdf/simple/0.9/";
inline constexpr std::string_view kDc = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view kContent = "http://purl.org/rss/1.0/modules/content/";
inline constexpr std::string_view kXhtml = "http://www.w3.org/1999/xhtml";
inline constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";
} // namespace ns

} // namespace tidewell::feeds
