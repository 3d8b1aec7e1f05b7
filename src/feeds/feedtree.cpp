/*
 * Reads an XML feed as one tree of FeedElement per child of its root, writes RSS 2.0 as a queue of
 * scanner parts, and turns feed dates into RFC 822 text or seconds since 1970.
 * FeedTreeReader::step builds the root's child being read from the XmlScanner's parts. It hands
 * that child whole to the FeedElementSink and takes apart what the sink gives back for reuse, so
 * an entry, not the document, is held. RssOutput holds its queue back until the first item closes
 * or the document ends, then declares the namespaces met so far on the rss tag; later ones are
 * declared where they are used.
 */
#include "feeds/feedtree.h"

#include "platform/xmlscanner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

namespace tidewell::feeds {

using platform::XmlScanner;

namespace {

// For "dc:creator" this gives "dc"; it is empty when there is no colon.
std::string_view prefixOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view localOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isVoidHtmlElement(std::string_view local) {
    static constexpr std::string_view kNames[] = {"area", "br",   "col",   "embed",  "hr",    "img", "input",
                                                  "link", "meta", "param", "source", "track", "wbr"};
    return std::find(std::begin(kNames), std::end(kNames), local) != std::end(kNames);
}

// With htmlNames, an element in the XHTML namespace or in none is written by its local name (an
// XHTML "h:p" becomes "p"), and its href and src are resolved against its base. Namespace
// declarations are always dropped. Only an empty void HTML element lacks an end tag; any other
// element, even an empty one, is written as "<x></x>".
void appendMarkup(std::string &out, const FeedElement &element, bool htmlNames) {
    const bool html = htmlNames && (element.ns == ns::kXhtml || element.ns.empty());
    const std::string &name = html ? element.local : element.name;
    out += '<';
    out += name;
    for (const FeedElement::Attribute &attribute : element.attributes) {
        if (attribute.name == "xmlns" || attribute.name.starts_with("xmlns:")) {
            continue;
        }
        out += ' ';
        out += attribute.name;
        out += "=\"";
        // Addresses inside the content are read where the content is shown, away from its base.
        const bool address = html && (attribute.name == "href" || attribute.name == "src");
        appendXmlEscaped(out, address ? element.resolved(attribute.value) : attribute.value, true);
        out += '"';
    }
    if (html && element.children.empty() && element.text.empty() && isVoidHtmlElement(element.local)) {
        out += '>';
    } else {
        out += '>';
        out += element.innerMarkup(htmlNames);
        out += "</";
        out += name;
        out += '>';
    }
}

} // namespace

// The double quote is escaped only in attributes, since attribute values are written between
// double quotes; apostrophes pass as they are.
void appendXmlEscaped(std::string &out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

const FeedElement *FeedElement::child(std::string_view wantedNs, std::string_view wantedLocal) const {
    // The local name first: it tells most elements apart, where the long namespace mostly matches.
    for (const auto &element : children) {
        if (element->local == wantedLocal && element->ns == wantedNs) {
            return element.get();
        }
    }
    return nullptr;
}

std::vector<const FeedElement *> FeedElement::childrenNamed(std::string_view wantedNs,
                                                            std::string_view wantedLocal) const {
    std::vector<const FeedElement *> found;
    for (const auto &element : children) {
        if (element->local == wantedLocal && element->ns == wantedNs) {
            found.push_back(element.get());
        }
    }
    return found;
}

// This matches only attributes without a namespace, by their full name, so "xml:lang" or "a:href"
// is never found here.
const std::string *FeedElement::attribute(std::string_view wantedLocal) const {
    for (const Attribute &a : attributes) {
        if (a.ns.empty() && a.name == wantedLocal) {
            return &a.value;
        }
    }
    return nullptr;
}

size_t FeedElement::elementCount() const {
    size_t count = 1;
    for (const auto &element : children) {
        count += element->elementCount();
    }
    return count;
}

// The text without markup, in document order, with each child's text before its tail. For
// "<p>a<b>b</b>c</p>", p holds the text "a" and a child b with the text "b" and the tail "c",
// which gives "abc".
std::string FeedElement::allText() const {
    std::string out = text;
    for (const auto &element : children) {
        out += element->allText();
        out += element->tail;
    }
    return out;
}

std::string FeedElement::innerMarkup(bool htmlNames) const {
    std::string out;
    appendXmlEscaped(out, text, false);
    for (const auto &element : children) {
        appendMarkup(out, *element, htmlNames);
        appendXmlEscaped(out, element->tail, false);
    }
    return out;
}

namespace {
// An address that is absolute as it stands: a scheme, then only characters an address holds unescaped.
bool plainlyAbsolute(std::string_view href) {
    size_t i = 0;
    const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (href.empty() || !alpha(href[0])) {
        return false;
    }
    while (i < href.size() && (alpha(href[i]) || (href[i] >= '0' && href[i] <= '9') || href[i] == '+' ||
                               href[i] == '-' || href[i] == '.')) {
        ++i;
    }
    if (i == href.size() || href[i] != ':') {
        return false;
    }
    for (const char c : href) {
        if (c <= ' ' || c >= 0x7F || c == '<' || c == '>' || c == '"' || c == '\\' || c == '{' || c == '}' ||
            c == '|' || c == '^' || c == '`') {
            return false;
        }
    }
    return true;
}
} // namespace

std::string FeedElement::resolved(std::string_view href) const {
    // Most addresses in a feed are absolute: they need no URL parse.
    std::string_view trimmedHref = href;
    // Only space, tab, CR and LF are trimmed for the fast test; the QString below trims Unicode
    // blanks as well.
    while (!trimmedHref.empty() && (trimmedHref.front() == ' ' || trimmedHref.front() == '\t' ||
                                    trimmedHref.front() == '\r' || trimmedHref.front() == '\n')) {
        trimmedHref.remove_prefix(1);
    }
    while (!trimmedHref.empty() && (trimmedHref.back() == ' ' || trimmedHref.back() == '\t' ||
                                    trimmedHref.back() == '\r' || trimmedHref.back() == '\n')) {
        trimmedHref.remove_suffix(1);
    }
    if (plainlyAbsolute(trimmedHref)) {
        return std::string(trimmedHref);
    }
    const QString reference = QString::fromUtf8(href.data(), qsizetype(href.size())).trimmed();
    const QUrl url(reference);
    if (base.isEmpty() || !url.isRelative() || reference.isEmpty()) {
        return reference.toStdString();
    }
    return QUrl(base).resolved(url).toString(QUrl::FullyEncoded).toStdString();
}

// open holds the elements now open, root first, and declared holds the namespace declarations in
// scope. For each element made and not yet closed, marks holds how many declarations were in scope
// before it, so that its end drops exactly its own.
struct FeedTreeReader::State {
    XmlScanner scanner;
    QString documentAddress;
    FeedElementSink &sink;
    std::vector<FeedElement *> open;                           // the root first
    std::vector<std::pair<std::string, std::string>> declared; // prefix, uri; innermost last
    std::vector<size_t> marks;
    std::unique_ptr<FeedElement> current; // the root's child being read
    size_t held = 0;                      // elements of current
    int skipDepth = -1;                   // depth of an element whose subtree is not kept
    bool truncated = false;
    bool ended = false;

    State(const QString &address, FeedElementSink &target) : documentAddress(address), sink(target) {}

    // The prefix "xml" always has its fixed namespace; otherwise a search from the end makes the
    // innermost declaration win. An undeclared prefix gives the empty string, and so does the
    // empty prefix when no default namespace is declared; both read as no namespace.
    const std::string &lookup(std::string_view prefix) const {
        static const std::string kNone;
        static const std::string kXmlNs(ns::kXml);
        if (prefix == "xml") {
            return kXmlNs;
        }
        for (auto it = declared.rbegin(); it != declared.rend(); ++it) {
            if (it->first == prefix) {
                return it->second;
            }
        }
        return kNone;
    }

    // Elements the sink is done with, taken apart: their strings and vectors keep their buffers, so an
    // entry is read without allocating once a few entries have been read. They are stacked so that they
    // come back in the order they were read: the next entry's title gets the last one's title, with its
    // attribute list already of the right length.
    std::vector<std::unique_ptr<FeedElement>> spare;
    std::vector<std::pair<FeedElement *, size_t>> walk; // element, children still to take apart

    // The tree is walked without recursion, so a deeply nested entry cannot exhaust the stack. For
    // an element E with children A and B, B is finished first, then A, then E. spare thus ends as
    // B, A, E, and make pops E, A, B, which is the order they were read. A null element is
    // ignored.
    void recycle(std::unique_ptr<FeedElement> element) {
        if (!element) {
            return;
        }
        // Each subtree goes before its parent, children last to first: the reverse of the reading order.
        walk.emplace_back(element.get(), element->children.size());
        while (!walk.empty()) {
            if (walk.back().second > 0) {
                const size_t index = --walk.back().second;
                FeedElement *child = walk.back().first->children[index].get();
                walk.emplace_back(child, child->children.size());
                continue;
            }
            walk.back().first->children.clear(); // all of them were moved to spare
            walk.pop_back();
            if (walk.empty()) {
                spare.push_back(std::move(element));
            } else {
                const auto &[parent, index] = walk.back();
                spare.push_back(std::move(parent->children[index]));
            }
        }
    }

    // Declarations are recorded before the name and attributes are looked up, so an element's own
    // xmlns applies to itself. The mark pushed here must be popped by close, or by step's skip
    // path for an element that never goes on open.
    std::unique_ptr<FeedElement> make(const XmlScanner::Part &part) {
        marks.push_back(declared.size());
        for (const XmlScanner::Attribute &attribute : part.attributes) {
            if (attribute.name == "xmlns") {
                declared.emplace_back(std::string(), attribute.value);
            } else if (attribute.name.starts_with("xmlns:")) {
                declared.emplace_back(attribute.name.substr(6), attribute.value);
            }
        }
        std::unique_ptr<FeedElement> element;
        if (spare.empty()) {
            element = std::make_unique<FeedElement>();
        } else {
            element = std::move(spare.back());
            spare.pop_back();
        }
        // A recycled element mostly had the same name (elements come back in reading order): its parts
        // are then already in place.
        if (element->name != part.name) {
            element->name = part.name;
            element->prefix = prefixOf(part.name);
            element->local = localOf(part.name);
        }
        element->ns = lookup(element->prefix);
        element->text.clear();
        element->tail.clear();
        // An element inherits base and lang from its parent; the root takes the document's address
        // and no lang.
        const FeedElement *parent = open.empty() ? nullptr : open.back();
        // Mostly the base the recycled element already holds: sharing it again would cost two atomic
        // operations an element.
        if (const QString &base = parent ? parent->base : documentAddress;
            !element->base.isSharedWith(base)) {
            element->base = base;
        }
        if (parent) {
            element->lang = parent->lang;
        } else {
            element->lang.clear();
        }
        element->attributes.resize(part.attributes.size());
        for (size_t i = 0; i < part.attributes.size(); ++i) {
            const XmlScanner::Attribute &attribute = part.attributes[i];
            FeedElement::Attribute &a = element->attributes[i];
            if (a.name != attribute.name) {
                a.name = attribute.name;
                a.local = localOf(attribute.name);
            }
            a.value = attribute.value;
            a.ns.clear();
            // Only a prefixed attribute has a namespace. An unprefixed one stays in none whatever
            // the default namespace is, and xmlns:x declarations also keep none.
            if (const std::string_view prefix = prefixOf(attribute.name);
                !prefix.empty() && prefix != "xmlns") {
                a.ns = lookup(prefix);
            }
            if (a.ns == ns::kXml && a.local == "base") {
                element->base = QString::fromStdString(element->resolved(a.value));
            } else if (a.ns == ns::kXml && a.local == "lang") {
                element->lang = a.value;
            }
        }
        return element;
    }

    // Each call must match one make whose element was pushed on open.
    void close() {
        open.pop_back();
        declared.resize(marks.back());
        marks.pop_back();
    }
};

FeedTreeReader::FeedTreeReader(const QString &path, const QString &documentAddress, FeedElementSink &sink)
    : m_state(std::make_unique<State>(documentAddress, sink)) {
    m_state->scanner.recover = true;
    // A file that cannot be read is an empty document, which the status tells.
    (void)m_state->scanner.loadFile(path);
}

FeedTreeReader::~FeedTreeReader() = default;

platform::Status FeedTreeReader::status() const {
    const platform::Status scanned = m_state->scanner.status();
    if (!scanned || !m_state->truncated) {
        return scanned;
    }
    return platform::Failure(
        QCoreApplication::translate("FeedTreeReader",
                                    "An entry has more than %1 elements; the rest of it was left out")
            .arg(kMaxHeldElements));
}

// Returns true once after the root has started, and once after each child of the root has been
// handed to the sink. It returns false when the document has ended or the root was refused, and
// from then on. Within a child, elements and text are collected without returning.
bool FeedTreeReader::step() {
    State &s = *m_state;
    while (!s.ended && s.scanner.next()) {
        const XmlScanner::Part &part = s.scanner.part();
        // While skipping, parts deeper than the skipped element are dropped. The first part back
        // at its depth or above ends the skip: an end tag there is dropped as the skipped
        // element's own end, and any other part is read as usual.
        if (s.skipDepth >= 0) {
            if (part.depth > s.skipDepth) {
                continue; // inside the element that is not kept
            }
            const bool itsEnd = part.kind == XmlScanner::PartKind::EndTag;
            s.skipDepth = -1;
            if (itsEnd) {
                continue;
            }
        }
        switch (part.kind) {
        case XmlScanner::PartKind::StartTag:
        case XmlScanner::PartKind::EmptyTag: {
            const bool empty = part.kind == XmlScanner::PartKind::EmptyTag;
            if (s.open.empty()) {
                if (m_root) {
                    s.ended = true; // a second root of a document read past its errors
                    break;
                }
                m_root = s.make(part);
                // A sink that refuses the root stops the read with refused set, which is how the
                // caller tells a root of another format.
                if (!s.sink.root(*m_root)) {
                    m_refused = true;
                    s.ended = true;
                    return false;
                }
                if (empty) {
                    s.ended = true;
                    return true;
                }
                s.open.push_back(m_root.get());
                return true;
            }
            // The limit counts the elements of the root child being read (held) and applies only
            // inside it, so every child of the root still starts. Past the limit, the subtree is
            // skipped and truncated is set.
            if (s.open.size() > 1 && s.held >= kMaxHeldElements) {
                s.truncated = true;
                s.skipDepth = empty ? -1 : part.depth;
                break;
            }
            std::unique_ptr<FeedElement> element = s.make(part);
            // A name lost to a broken spot ("<a:" read past its errors) makes no element.
            if (element->local.empty() || s.sink.skipped(*s.open.back(), *element)) {
                // The rejected element never went on open, so its declarations are dropped here
                // instead of by close.
                s.recycle(std::move(element));
                s.declared.resize(s.marks.back());
                s.marks.pop_back();
                s.skipDepth = empty ? -1 : part.depth;
                break;
            }
            FeedElement *raw = element.get();
            if (s.open.size() == 1) {
                s.current = std::move(element);
                s.held = 1;
            } else {
                s.open.back()->children.push_back(std::move(element));
                ++s.held;
            }
            s.open.push_back(raw);
            // An empty tag has no end tag to come, so it is closed at once; a child of the root
            // made this way is handed over without waiting.
            if (empty) {
                s.close();
                if (s.open.size() == 1) {
                    s.recycle(s.sink.child(std::move(s.current)));
                    return true;
                }
            }
            break;
        }
        case XmlScanner::PartKind::EndTag:
            if (s.open.empty()) {
                break;
            }
            s.close();
            if (s.open.empty()) {
                s.ended = true; // the root's end ends the document
                break;
            }
            if (s.open.size() == 1) {
                s.recycle(s.sink.child(std::move(s.current)));
                return true;
            }
            break;
        // Text goes to the element's own text until the element has a child, then to the last
        // child's tail, which is how allText and innerMarkup read it back. Text directly in the
        // root, outside any entry, is dropped.
        case XmlScanner::PartKind::Text:
        case XmlScanner::PartKind::CData:
            if (s.open.size() > 1) {
                FeedElement *element = s.open.back();
                std::string &target =
                    element->children.empty() ? element->text : element->children.back()->tail;
                if (target.empty()) {
                    target.swap(s.scanner.takeContent()); // the usual case: one text part, taken whole
                } else {
                    target += part.content;
                }
            }
            break;
        default:
            break;
        }
    }
    s.ended = true;
    return false;
}

// Slots past m_count keep their buffers from earlier parts and are reused before the list grows.
// Kind, depth, name, content and closed are reset here; attributes are left to the caller.
RssOutput::Part &RssOutput::push(platform::XmlScanner::PartKind kind, int depth) {
    if (m_count == m_parts.size()) {
        m_parts.emplace_back();
    }
    Part &part = m_parts[m_count++];
    part.kind = kind;
    part.depth = depth;
    part.name.clear();
    part.content.clear();
    part.closed = false;
    return part; // its attributes are set by the tag that takes it
}

// Parts go out in the order they were queued, and once all are taken both indexes return to zero.
// Between begin and declareNamespaces nothing is handed out, because the rss tag at the head still
// waits for its xmlns attributes.
const RssOutput::Part *RssOutput::take() {
    if (m_head == m_count) {
        m_head = m_count = 0;
        return nullptr;
    }
    if (m_begun && !m_declared) {
        return nullptr;
    }
    return &m_parts[m_head++];
}

void RssOutput::begin() {
    startTag("rss", {{"version", "2.0"}}, 0, false);
    startTag("channel", {}, 1, false);
    m_begun = true;
}

// Runs once, after begin: every namespace met so far goes onto the waiting rss tag, except xml,
// which needs no declaration. m_rootNamespaces marks how many entries of m_namespaces the rss tag
// declares, so declareLate handles only those met later.
void RssOutput::declareNamespaces() {
    if (m_declared || !m_begun) {
        return;
    }
    m_declared = true;
    m_rootNamespaces = m_namespaces.size();
    std::vector<XmlScanner::Attribute> &attributes = m_parts[m_head].attributes; // the rss part waits first
    for (const auto &[prefix, uri] : m_namespaces) {
        if (prefix != "xml") {
            attributes.push_back({"xmlns:" + prefix, uri});
        }
    }
}

// A feed whose first item never closed gets its declarations here, before the channel and rss end
// tags.
void RssOutput::end() {
    declareNamespaces();
    push(XmlScanner::PartKind::EndTag, 1).name = "channel";
    push(XmlScanner::PartKind::EndTag, 0).name = "rss";
}

// An xmlns attribute is added only when no declaration already covers the prefix: none on the rss
// tag, none on an open ancestor in m_scopes, none on this tag. A prefix that prefixFor never
// handed out gets none. Start tags record their declaration with its depth so descendants reuse
// it; empty tags have no descendants to reuse it.
void RssOutput::declareLate(std::string_view qualifiedName, std::vector<XmlScanner::Attribute> &attributes,
                            int depth, bool scoped) {
    const std::string_view prefix = prefixOf(qualifiedName);
    if (prefix.empty() || prefix == "xml" || prefix == "xmlns") {
        return;
    }
    for (size_t i = 0; i < m_rootNamespaces && i < m_namespaces.size(); ++i) {
        if (m_namespaces[i].first == prefix) {
            return;
        }
    }
    if (std::any_of(m_scopes.begin(), m_scopes.end(),
                    [&](const auto &scope) { return scope.second == prefix; })) {
        return;
    }
    const std::string declaration = "xmlns:" + std::string(prefix);
    if (std::any_of(attributes.begin(), attributes.end(),
                    [&](const XmlScanner::Attribute &a) { return a.name == declaration; })) {
        return;
    }
    for (const auto &[known, uri] : m_namespaces) {
        if (known == prefix) {
            attributes.push_back({declaration, uri});
            if (scoped) {
                m_scopes.emplace_back(depth, std::string(prefix));
            }
            return;
        }
    }
}

// A tag opening at this depth means that every recorded tag at this depth or deeper has closed: a
// declaration made at depth 3 ends when the next depth-3 tag starts.
RssOutput::Part &RssOutput::openTag(std::string_view name, int depth, bool empty) {
    while (!m_scopes.empty() && m_scopes.back().first >= depth) {
        m_scopes.pop_back();
    }
    Part &part = push(empty ? XmlScanner::PartKind::EmptyTag : XmlScanner::PartKind::StartTag, depth);
    part.name.assign(name);
    return part;
}

void RssOutput::setAttribute(Part &part, size_t index, std::string_view name, std::string_view value) {
    // The part's attributes keep their buffers from one tag to the next.
    if (index == part.attributes.size()) {
        part.attributes.emplace_back();
    }
    part.attributes[index].name.assign(name);
    part.attributes[index].value.assign(value);
}

// The list is cut to count, which drops attributes left from the slot's earlier use. Before
// declareNamespaces, no late declaration is made, because every prefix handed out so far will go
// onto the rss tag.
void RssOutput::declareTag(Part &part, size_t count) {
    part.attributes.resize(count);
    if (!m_declared) {
        return;
    }
    const bool scoped = part.kind == XmlScanner::PartKind::StartTag;
    declareLate(part.name, part.attributes, part.depth, scoped);
    for (size_t i = 0; i < count; ++i) {
        const std::string attributeName = part.attributes[i].name; // a declaration may grow the list
        declareLate(attributeName, part.attributes, part.depth, scoped);
    }
}

void RssOutput::startTag(std::string_view name, Attributes attributes, int depth, bool empty) {
    Part &part = openTag(name, depth, empty);
    size_t count = 0;
    for (const auto &[key, value] : attributes) {
        if (!value.empty()) {
            setAttribute(part, count++, key, value);
        }
    }
    declareTag(part, count);
}

void RssOutput::text(std::string_view value, int depth) {
    if (value.empty()) {
        return;
    }
    if (m_count > m_head && m_parts[m_count - 1].kind == XmlScanner::PartKind::Text &&
        m_parts[m_count - 1].depth == depth) {
        m_parts[m_count - 1].content.append(value);
        return;
    }
    push(XmlScanner::PartKind::Text, depth).content.assign(value);
}

void RssOutput::element(std::string_view name, std::string_view value, int depth) {
    element(name, value, depth, {});
}

// depth is the parent's depth, so the element sits at depth + 1. An empty value writes nothing,
// not even an empty element.
void RssOutput::element(std::string_view name, std::string_view value, int depth, Attributes attributes) {
    if (value.empty()) {
        return;
    }
    startTag(name, attributes, depth + 1, false);
    // One part for the start tag, the text and the end tag: the import scans one instead of three.
    Part &part = m_parts[m_count - 1];
    part.closed = true;
    part.content.assign(value);
}

void RssOutput::open(std::string_view name, int depth) {
    startTag(name, {}, depth + 1, false);
}

// The end of an item at depth 2, under the channel at depth 1, declares the namespaces, and from
// then on the queue flows; later items find them already declared.
void RssOutput::close(std::string_view name, int depth) {
    push(XmlScanner::PartKind::EndTag, depth + 1).name.assign(name);
    if (depth == 1 && name == "item") {
        declareNamespaces();
    }
}

void RssOutput::tag(std::string_view name, Attributes attributes, int depth, bool empty) {
    startTag(name, attributes, depth + 1, empty);
}

// The prefix is fixed at first sight of a uri: no namespace gets none, the XML namespace gets xml,
// and a known uri keeps its prefix. A new uri takes the usual prefix of a well-known namespace, or
// else wanted. A prefix that is empty, reserved, holds a colon or is taken becomes ns1, ns2 and so
// on. An Atom element in a default namespace thus becomes "atom:…" unless "atom" is taken.
std::string RssOutput::prefixFor(std::string_view uri, std::string_view wanted) {
    if (uri.empty()) {
        return {};
    }
    if (uri == ns::kXml) {
        return "xml";
    }
    for (const auto &[prefix, known] : m_namespaces) {
        if (known == uri) {
            return prefix;
        }
    }
    static constexpr std::pair<std::string_view, std::string_view> kUsual[] = {
        {ns::kAtom, "atom"},
        {ns::kAtom03, "atom03"},
        {ns::kDc, "dc"},
        {ns::kContent, "content"},
        {ns::kRdf, "rdf"},
        {"http://search.yahoo.com/mrss/", "media"},
        {"http://www.itunes.com/dtds/podcast-1.0.dtd", "itunes"},
        {"http://purl.org/rss/1.0/modules/syndication/", "sy"}};
    std::string prefix(wanted);
    for (const auto &[known, usual] : kUsual) {
        if (known == uri) {
            prefix = usual;
        }
    }
    const auto taken = [&](const std::string &candidate) {
        return candidate.empty() || candidate == "xml" || candidate.starts_with("xmlns") ||
               candidate.find(':') != std::string::npos ||
               std::any_of(m_namespaces.begin(), m_namespaces.end(),
                           [&](const auto &entry) { return entry.first == candidate; });
    };
    for (int n = 1; taken(prefix); ++n) {
        prefix = "ns" + std::to_string(n);
    }
    m_namespaces.emplace_back(prefix, std::string(uri));
    return prefix;
}

// Writes the element at depth + 1, and its text and children's tails at depth + 2, under this
// document's prefixes. The source's xmlns attributes are dropped, because declarations come from
// declareNamespaces and declareLate. The name is kept for the end tag.
void RssOutput::copy(const FeedElement &element, int depth) {
    // The copy's names under the prefixes of this document.
    const std::string prefix = prefixFor(element.ns, element.prefix);
    std::string name = prefix.empty() ? element.local : prefix + ':' + element.local;
    Part &part = openTag(name, depth + 1, false);
    size_t count = 0;
    for (const FeedElement::Attribute &a : element.attributes) {
        if (a.name == "xmlns" || a.name.starts_with("xmlns:")) {
            continue;
        }
        const std::string attributePrefix = a.ns.empty() ? std::string() : prefixFor(a.ns, prefixOf(a.name));
        setAttribute(part, count++, attributePrefix.empty() ? a.local : attributePrefix + ':' + a.local,
                     a.value);
    }
    declareTag(part, count);
    text(element.text, depth + 2);
    for (const auto &child : element.children) {
        copy(*child, depth + 1);
        text(child->tail, depth + 2);
    }
    push(XmlScanner::PartKind::EndTag, depth + 1).name = std::move(name);
}

namespace {

QDateTime parseDate(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    if (s.isEmpty()) {
        return {};
    }
    // A '-' after four characters marks an ISO date. The text is upper-cased, so "t" and "z" read
    // as "T" and "Z", and a space after the date becomes "T". A date alone is taken as midnight
    // UTC.
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-')) {
        QString iso = s.toUpper();
        if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) {
            iso[10] = QLatin1Char('T');
        }
        if (iso.size() == 10) {
            const QDate date = QDate::fromString(iso, Qt::ISODate);
            return date.isValid() ? QDateTime(date, QTime(0, 0), QTimeZone::utc()) : QDateTime();
        }
        QDateTime date = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (date.isValid() && date.timeSpec() == Qt::LocalTime) {
            date = QDateTime(date.date(), date.time(), QTimeZone::utc()); // no zone: read as UTC
        }
        return date;
    }
    // RFC 822 with the zone names older feeds use.
    static const std::pair<const char *, const char *> kZones[] = {
        {" GMT", " +0000"}, {" UTC", " +0000"}, {" UT", " +0000"},  {" Z", " +0000"},
        {" EST", " -0500"}, {" EDT", " -0400"}, {" CST", " -0600"}, {" CDT", " -0500"},
        {" MST", " -0700"}, {" MDT", " -0600"}, {" PST", " -0800"}, {" PDT", " -0700"}};
    // The first zone name that ends the text is replaced by its offset, ignoring case: "Wed, 01
    // May 2024 10:00:00 EST" becomes "Wed, 01 May 2024 10:00:00 -0500" before Qt's RFC 2822 parse.
    for (const auto &[name, offset] : kZones) {
        if (s.endsWith(QLatin1String(name), Qt::CaseInsensitive)) {
            s = s.chopped(qsizetype(qstrlen(name))) + QLatin1String(offset);
            break;
        }
    }
    return QDateTime::fromString(s, Qt::RFC2822Date);
}

} // namespace

namespace {

// The instant of an RFC 3339 date ("2024-05-01", "2024-05-01T10:00:00", with a fraction, "Z" or an
// offset; no zone is UTC), read without QDateTime, which costs several microseconds a date: a feed has two
// dates an entry. Other forms go the long way.
std::optional<qint64> rfc3339Instant(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    size_t at = 0;
    const auto number = [&](size_t digits, int &value) {
        if (at + digits > s.size()) {
            return false;
        }
        value = 0;
        for (size_t k = 0; k < digits; ++k) {
            const char c = s[at + k];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        at += digits;
        return true;
    };
    const auto expect = [&](char c) { return at < s.size() && (s[at++] == c); };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day)) {
        return std::nullopt;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Days are checked against the month, with 29 February only in leap years: 2024-02-29 passes,
    // while 2023-02-29 and 1900-02-29 fail.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
        return std::nullopt;
    }
    int offset = 0; // seconds east of UTC
    if (at < s.size()) {
        if ((s[at] != 'T' && s[at] != 't' && s[at] != ' ') || (++at, !number(2, hour)) || !expect(':') ||
            !number(2, minute) || !expect(':') || !number(2, second) || hour > 23 || minute > 59 ||
            second > 59) {
            return std::nullopt;
        }
        // The digits of a fraction are skipped, so the instant is cut to whole seconds; a '.' with
        // no digit after it fails.
        if (at < s.size() && s[at] == '.') {
            ++at;
            const size_t digits = at;
            while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
                ++at;
            }
            if (at == digits) {
                return std::nullopt;
            }
        }
        // With no zone, the time is UTC. An offset is subtracted: "+02:00" gives 7200, so
        // 10:00:00+02:00 is 08:00:00 UTC.
        if (at < s.size() && (s[at] == 'Z' || s[at] == 'z')) {
            ++at;
        } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
            const int sign = s[at++] == '-' ? -1 : 1;
            int hours = 0, minutes = 0;
            if (!number(2, hours) || !expect(':') || !number(2, minutes) || hours > 23 || minutes > 59) {
                return std::nullopt;
            }
            offset = sign * (hours * 3600 + minutes * 60);
        }
        if (at != s.size()) {
            return std::nullopt;
        }
    }
    // Days from 1970-01-01 of the civil date (proleptic Gregorian calendar).
    const int y = year - (month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const qint64 days = era * 146097 + dayOfEra - 719468;
    // 2024-05-01T10:00:00+02:00 gives 19844 × 86400 + 36000 − 7200 = 1714550400.
    return days * 86400 + hour * 3600 + minute * 60 + second - offset;
}

// "Wed, 01 May 2024 10:00:00 GMT" for an instant.
std::string rfc822OfInstant(qint64 instant) {
    qint64 days = instant / 86400;
    qint64 rest = instant % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    static constexpr const char *kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static constexpr const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Day 0, 1970-01-01, was a Thursday, so the table starts there. The double modulo keeps a
    // negative count in range.
    const char *weekday = kWeekdays[((days % 7) + 7) % 7];
    // The civil date of a day count (the inverse of the count above).
    const qint64 z = days + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // A year beyond four digits does not fit the fixed layout below, and an offset can push
    // 9999-12-31T23:00:00-05:00 into year 10000.
    if (year > 9999) {
        char text[48];
        std::snprintf(text, sizeof text, "%s, %02d %s %04lld %02d:%02d:%02d GMT", weekday, day,
                      kMonths[month - 1], static_cast<long long>(year), int(rest / 3600), int(rest / 60 % 60),
                      int(rest % 60));
        return text;
    }
    // Written by hand: two dates an entry, and snprintf's parsing of its format costs more than the rest.
    std::string text = "Ddd, 00 Mmm 0000 00:00:00 GMT";
    const auto put = [&](size_t at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10) {
            text[at + size_t(k)] = char('0' + value % 10);
        }
    };
    text.replace(0, 3, weekday);
    put(5, day, 2);
    text.replace(8, 3, kMonths[month - 1]);
    put(12, int(year), 4);
    put(17, int(rest / 3600), 2);
    put(20, int(rest / 60 % 60), 2);
    put(23, int(rest % 60), 2);
    return text;
}

} // namespace

// An RFC 3339 date at or after 1970 takes the fast path: "2024-05-01T10:00:00+02:00" gives "Wed,
// 01 May 2024 08:00:00 GMT". Other dates go through QDateTime in UTC, with the C locale's English
// names. Text that cannot be read as a date is returned unchanged.
std::string rfc822Date(std::string_view text) {
    if (const std::optional<qint64> instant = rfc3339Instant(text); instant && *instant >= 0) {
        return rfc822OfInstant(*instant);
    }
    const QDateTime date = parseDate(text);
    if (!date.isValid()) {
        return std::string(text);
    }
    return QLocale::c()
        .toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toStdString();
}

// Gives seconds since 1970 in UTC by the same two paths, and -1 when the text is no date.
qint64 dateInstant(std::string_view text) {
    if (const std::optional<qint64> instant = rfc3339Instant(text); instant && *instant >= 0) {
        return *instant;
    }
    const QDateTime date = parseDate(text);
    return date.isValid() ? date.toSecsSinceEpoch() : -1;
}

} // namespace tidewell::feeds
