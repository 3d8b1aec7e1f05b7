#pragma once

#include "platform/xmlscanner.h"

#include <initializer_list>
#include <memory>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tidewell::feeds {

// An element of a feed document of another format with its subtree, namespaces resolved, for the readers
// that map Atom and RDF onto an RSS 2.0 channel. Text is kept ElementTree-like (an element's text before
// its first child, each child's tail after it), so mixed content such as XHTML can be written back. Every
// element knows its xml:base (resolved) and xml:lang.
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
    // The element and its descendants.
    size_t elementCount() const;
    // The text of the element and all its descendants.
    std::string allText() const;
    // The element's content as markup (its children written back), text escaped.
    std::string innerMarkup(bool htmlNames) const;
    // href resolved against the element's base.
    std::string resolved(std::string_view href) const;
};

// The element source of a streamed read: the root element is handed over as soon as its start tag is
// read (without children), each of its children whole once its end tag is read, so memory holds one child
// of the root (one entry) at a time, never the document.
class FeedElementSink {
public:
    virtual ~FeedElementSink() = default;
    // False refuses the document (the root is not the format's).
    virtual bool root(const FeedElement &root) = 0;
    // Returns the element when the sink is done with it (its memory serves the next ones), null when the
    // sink keeps it.
    virtual std::unique_ptr<FeedElement> child(std::unique_ptr<FeedElement> element) = 0;
    // The subtree of an element the mapping never reads is not kept (RSS 1.0's list of item addresses).
    virtual bool skipped(const FeedElement &parent, const FeedElement &element) const = 0;
    // The document has ended (also when it broke off).
    virtual void end() = 0;
};

// Reads a feed document of another format element by element into a sink (see FeedElementSink).
// documentAddress is the base of relative addresses outside any xml:base. The elements held at once are
// bounded: an element of the root with more than kMaxHeldElements descendants keeps only the first ones.
class FeedTreeReader final {
public:
    static constexpr size_t kMaxHeldElements = 20000;

    FeedTreeReader(const QString &path, const QString &documentAddress, FeedElementSink &sink);
    ~FeedTreeReader();
    FeedTreeReader(const FeedTreeReader &) = delete;
    FeedTreeReader &operator=(const FeedTreeReader &) = delete;

    // Reads on until the sink got one more element of the root (or the root itself); false at the end.
    bool step();
    bool sawRoot() const { return m_root != nullptr; }
    bool refused() const { return m_refused; }
    // Failed with the first problem of a document that is not well-formed, or why elements were left out.
    platform::Status status() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::unique_ptr<FeedElement> m_root;
    bool m_refused = false;
};

// The parts of an RSS 2.0 document (as the XML scanner delivers them) made from the fields of a feed of
// another format: the rss and channel elements, the channel's and the items' elements and the namespaces
// they use. The parts wait in a queue until taken.
class RssOutput final {
public:
    using Part = platform::XmlScanner::Part;
    // Attributes of a tag as (name, value) pairs; empty values are left out.
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // The rss and channel start tags. The namespaces used up to the end of the first item are declared on
    // rss, so the parts wait until then; a namespace first used later is declared on each element that
    // uses it.
    void begin();
    void end();
    // A text element; nothing when value is empty. depth 1 is a child of the channel.
    void element(std::string_view name, std::string_view value, int depth);
    // A text element with attributes (empty values left out).
    void element(std::string_view name, std::string_view value, int depth, Attributes attributes);
    void open(std::string_view name, int depth);
    void close(std::string_view name, int depth);
    // A start tag with attributes (name, value pairs; empty values left out), empty or opened.
    void tag(std::string_view name, Attributes attributes, int depth, bool empty);
    // An element of another vocabulary copied whole, under the prefix its namespace gets here.
    void copy(const FeedElement &element, int depth);
    // The prefix a namespace is written with.
    std::string prefixFor(std::string_view ns, std::string_view wanted);

    // The next waiting part, valid until the next call; null when none waits. The parts' buffers are used
    // again for the next ones.
    const Part *take();

private:
    Part &push(platform::XmlScanner::PartKind kind, int depth);
    void startTag(std::string_view name, Attributes attributes, int depth, bool empty);
    // A start tag's part; its attributes are set with setAttribute and then closed with declareTag, which
    // declares the namespaces they use that the rss element does not.
    Part &openTag(std::string_view name, int depth, bool empty);
    static void setAttribute(Part &part, size_t index, std::string_view name, std::string_view value);
    void declareTag(Part &part, size_t count);
    void text(std::string_view value, int depth);
    void declareLate(std::string_view qualifiedName, std::vector<platform::XmlScanner::Attribute> &attributes,
                     int depth, bool scoped);

    std::vector<Part> m_parts;
    size_t m_head = 0;  // next part to hand out
    size_t m_count = 0; // parts made (those beyond are spare)
    void declareNamespaces();

    std::vector<std::pair<std::string, std::string>> m_namespaces; // prefix, uri
    size_t m_rootNamespaces = 0;                                   // how many of them rss declares
    bool m_begun = false;                                          // begin() made the rss part
    bool m_declared = false;                           // and its namespaces are declared: the parts can go
    std::vector<std::pair<int, std::string>> m_scopes; // depth, prefix of a late declaration in force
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
