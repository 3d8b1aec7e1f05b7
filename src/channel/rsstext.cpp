#include "channel/rsstext.h"

#include "channel/documentfile.h"
#include "channel/rss_global.h"
#include "channel/rssdate.h"
#include "channel/xmlnames.h"
#include "platform/markupescape.h"
#include "platform/progress.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <QUuid>
#include <vector>

namespace tidewell::channel {

namespace {

using platform::MarkupEscape;

// Progress positions are passed on every this many nodes.
constexpr size_t kProgressStep = 1024;
// Nested elements indent by two more spaces per level up to this many, so a very deep tree does not
// make the text grow with the square of its depth.
constexpr int kMaxIndent = 32;

// The namespace of the generated guids' name-based UUIDs; fixed, so guids stay the same between exports.
constexpr QUuid kGuidNamespace(0x5f9077ef, 0xb41e, 0x4bef, 0xb6, 0xd2, 0xdb, 0x5d, 0x51, 0x88, 0xf6, 0x4d);

// --- The tree's shape (see the shared convention of the import and the writer) ----------------------

// A node with children that is not an attribute: a (nested) element. A node without children is text.
bool isElementSection(const TreeNode *node) {
    return node->childCount() > 0 && !isAttributeSection(node);
}

bool hasElementChild(const TreeNode *section) {
    for (int i = 0; i < section->childCount(); ++i) {
        if (isElementSection(section->child(i))) {
            return true;
        }
    }
    return false;
}

// The text value of a section: its first child that is text (attributes and nested elements skipped).
std::string_view textValue(const TreeNode *section) {
    if (section) {
        for (int i = 0; i < section->childCount(); ++i) {
            const TreeNode *child = section->child(i);
            if (child->childCount() == 0) {
                return child->text;
            }
        }
    }
    return {};
}

// The first child of parent named name, ignoring case.
const TreeNode *childNamed(const TreeNode *parent, std::string_view name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (equalsIgnoringCase(parent->child(i)->text, name)) {
            return parent->child(i);
        }
    }
    return nullptr;
}

// --- Text -----------------------------------------------------------------------------------------------

void appendIndent(std::string &out, int indent) {
    out.append(size_t(std::min(indent, kMaxIndent)), ' ');
}

// A value that is not plain ASCII: decoded as a whole (UTF-8, else Windows-1252), so every piece below is
// decoded the same way, then escaped piece by piece between its line breaks.
void appendDecodedValue(std::string &out, std::string_view value) {
    QByteArray converted;
    if (!platform::isValidUtf8(value)) {
        converted = platform::decodeWindows1252(value).toUtf8();
        value = std::string_view(converted.constData(), size_t(converted.size()));
    }
    size_t from = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\n' || value[i] == '\r') {
            platform::appendEscapedMarkup(out, value.substr(from, i - from), MarkupEscape::Text);
            out.append(value[i] == '\n' ? "&#10;" : "&#13;");
            from = i + 1;
        }
    }
    platform::appendEscapedMarkup(out, value.substr(from), MarkupEscape::Text);
}

// The bytes appendValue cannot copy as they are: markup, line breaks, control characters and every byte
// of a multi-byte character.
constexpr std::array<bool, 256> kNotPlain = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < 256; ++c) {
        table[c] = c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>';
    }
    table['\t'] = false;
    return table;
}();

// Whether the eight bytes at bytes are all printable ASCII other than & < > (a TAB counts as not plain
// here; the byte loop takes it). Each test is exact for the word as a whole: a borrow can only mark a
// byte above one that really matches.
bool isPlainWord(const char *bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    const auto hasByteBelow = [](uint64_t x, uint64_t n) { return (x - kOnes * n) & ~x & kHighs; };
    const auto hasZeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    return ((word & kHighs) | hasByteBelow(word, 0x20) | hasZeroByte(word ^ (kOnes * '&')) |
            hasZeroByte(word ^ (kOnes * '<')) | hasZeroByte(word ^ (kOnes * '>'))) == 0;
}

// A value as element text: escaped, with each line break as a character reference, so every element
// opens and closes on one line (line-based checks pass on the feed) and a reader gets the value's own
// CR and LF characters back. Most values are plain ASCII: they are escaped here in one pass.
void appendValue(std::string &out, std::string_view value) {
    size_t from = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Eight plain bytes at a time, then byte by byte where a word holds anything else.
        while (i + 8 <= value.size() && isPlainWord(value.data() + i)) {
            i += 8;
        }
        if (i == value.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(value[i]);
        if (!kNotPlain[c]) {
            continue;
        }
        if (c >= 0x80) {
            // What came before is ASCII, which reads the same in either encoding.
            appendDecodedValue(out, value.substr(from));
            return;
        }
        out.append(value.data() + from, i - from);
        from = i + 1;
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '\n':
            out.append("&#10;");
            break;
        case '\r':
            out.append("&#13;");
            break;
        default:
            break; // a control character XML cannot hold: left out
        }
    }
    out.append(value.data() + from, value.size() - from);
}

// ' name="value"'
void appendAttribute(std::string &out, std::string_view name, std::string_view value) {
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    platform::appendEscapedMarkup(out, value, MarkupEscape::Attribute);
    out.push_back('"');
}

// that an earlier attribute of the same element already had, is left out (either would make the element
// malformed).
void appendAttributes(std::string &out, const TreeNode *element) {
    std::optional<SeenNames> seen; // made for the few elements that have attributes at all
    for (int i = 0; i < element->childCount(); ++i) {
        const TreeNode *child = element->child(i);
        if (child->text.empty() || child->text.front() != '@' || child->childCount() == 0) {
            continue; // not an attribute section
        }
        const std::string_view name = std::string_view(child->text).substr(1);
        if (!seen) {
            seen.emplace();
        }
        if (isXmlName(name) && seen->insert(name)) {
            appendAttribute(out, name, textValue(child));
        }
    }
}

// Whether an item field's element name (elementName with Placement::ItemField) is "guid", without making it.
bool namesGuid(std::string_view text) {
    static constexpr std::string_view kGuid = "guid";
    size_t matched = 0;
    for (const char c : text) {
        if (c == ' ') {
            continue;
        }
        // c | 0x20 is the lower case of a letter, and equals a lower-case letter only for that letter.
        if (matched == kGuid.size() || char(c | 0x20) != kGuid[matched]) {
            return false;
        }
        ++matched;
    }
    return matched == kGuid.size();
}

// The element name of a section's text at one place and indent, with the tags written from it. Made once
// per distinct section name rather than once per section: every item repeats the same few field names.
struct ElementTags {
    std::string text; // the section's text it was made from
    Placement placement = Placement::Nested;
    int indent = 0;
    bool valid = false;    // isXmlName: a section with any other name is left out
    std::string name;      // elementName(text, placement)
    std::string startTag;  // indent, "<" and the name: attributes and ">" follow
    std::string plainOpen; // startTag and ">", for an element without attributes
    std::string endTag;    // "</", the name, ">" and the line end
};

// The few element names last made, tried from the one after the last hit: the fields of one item come in
// the same order as those of the item before, so each lookup is usually one comparison.
class ElementTagCache final {
public:
    const ElementTags &find(std::string_view text, Placement placement, int indent) {
        for (size_t tried = 0; tried < m_used; ++tried) {
            const size_t i = (m_last + 1 + tried) % m_used; // the filled entries are the first m_used
            const ElementTags &tags = m_entries[i];
            if (tags.placement == placement && tags.indent == indent && tags.text == text) {
                m_last = i;
                return tags;
            }
        }
        m_last = m_next;
        m_next = (m_next + 1) % kSize;
        m_used = std::max(m_used, m_last + 1);
        ElementTags &tags = m_entries[m_last];
        tags.text.assign(text);
        tags.placement = placement;
        tags.indent = indent;
        tags.name = elementName(text, placement);
        tags.valid = isXmlName(tags.name);
        tags.startTag.assign(size_t(std::min(indent, kMaxIndent)), ' ');
        tags.startTag.push_back('<');
        tags.startTag.append(tags.name);
        tags.plainOpen = tags.startTag + '>';
        tags.endTag = "</" + tags.name + ">\r\n";
        return tags;
    }

private:
    static constexpr size_t kSize = 16;
    std::array<ElementTags, kSize> m_entries;
    size_t m_last = kSize - 1; // the entry of the last lookup
    size_t m_next = 0;         // the entry a new name replaces
    size_t m_used = 0;         // entries filled so far
};

// The RSS text, built in a buffer of a fixed size that is passed on to the sink whenever it fills,
// so a long channel never needs the whole text in memory.
class LineList final {
public:
    explicit LineList(const RssTextSink &sink) : m_sink(sink) { m_text.reserve(2 * kChunkBytes); }

    void add(std::string_view line) {
        m_text.append(line);
        m_text.append("\r\n");
    }
    // indent spaces + <tag attributes> + escaped value + </tag>
    void addElement(int indent, std::string_view tag, std::string_view value,
                    const TreeNode *attributesOf = nullptr) {
        appendIndent(m_text, indent);
        m_text.push_back('<');
        m_text.append(tag);
        if (attributesOf) {
            appendAttributes(m_text, attributesOf);
        }
        m_text.push_back('>');
        appendValue(m_text, value);
        m_text.append("</");
        m_text.append(tag);
        m_text.append(">\r\n");
    }
    void addElement(int indent, std::string_view tag, const QString &value) {
        const QByteArray bytes = value.toUtf8();
        addElement(indent, tag, std::string_view(bytes.constData(), size_t(bytes.size())));
    }
    // A fixed channel line from a section: written when always is set or the section's value is not empty.
    void addSection(int indent, std::string_view tag, const TreeNode *section, bool always = false) {
        const std::string_view value = textValue(section);
        if (always || !value.empty()) {
            addElement(indent, tag, value, section);
        }
    }
    void addIfNotEmpty(int indent, std::string_view tag, std::string_view value) {
        if (!value.empty()) {
            addElement(indent, tag, value);
        }
    }

    // Writes section as XML elements; false when nothing was written (no value, no attribute).
    bool addSectionTree(const TreeNode *section, Placement placement, int indent);

    // Passes on whole chunks only and keeps the rest, so every piece but the last is a multiple of the
    // chunk size: a file written from the pieces fills whole pages, which the system need not clear first.
    void flushIfFull() {
        if (m_text.size() >= kChunkBytes) {
            const size_t whole = m_text.size() - m_text.size() % kChunkBytes;
            m_sink(std::string_view(m_text).substr(0, whole));
            m_text.erase(0, whole);
        }
    }
    void flush() {
        if (!m_text.empty()) {
            m_sink(m_text);
        }
        m_text.clear();
    }

    std::string &text() { return m_text; }

private:
    static constexpr size_t kChunkBytes = 64 * 1024;
    // One value per element: each text child of a section without nested elements becomes an element of
    // its own (two values, two elements); attributes go on each; attributes alone make an empty element.
    bool addValueElements(const TreeNode *section, const ElementTags &tags);

    std::string m_text;
    const RssTextSink &m_sink;
    ElementTagCache m_tags;
};

bool LineList::addValueElements(const TreeNode *section, const ElementTags &tags) {
    // Attributes are sections with children: a section of text children alone (every item field the
    // channel window makes) has none, and its elements are written from the ready tags.
    bool plain = true;
    for (int i = 0; i < section->childCount() && plain; ++i) {
        plain = section->child(i)->childCount() == 0;
    }
    std::string attributes;
    if (!plain) {
        appendAttributes(attributes, section);
    }
    bool written = false;
    for (int i = 0; i < section->childCount(); ++i) {
        const TreeNode *value = section->child(i);
        if (value->childCount() > 0 || value->text.empty()) {
            continue;
        }
        if (attributes.empty()) {
            m_text.append(tags.plainOpen);
        } else {
            m_text.append(tags.startTag);
            m_text.append(attributes);
            m_text.push_back('>');
        }
        appendValue(m_text, value->text);
        m_text.append(tags.endTag);
        written = true;
    }
    if (!written && !attributes.empty()) {
        m_text.append(tags.startTag);
        m_text.append(attributes);
        m_text.append("/>\r\n");
        written = true;
    }
    return written;
}

// A section with nested elements is one element holding its text children and nested elements in tree
// order, each on its own line. Iterative, so any depth of nesting is written without deep recursion.
bool LineList::addSectionTree(const TreeNode *section, Placement placement, int indent) {
    struct Frame {
        const TreeNode *section;
        Placement placement;
        int indent;
        int next;
    };
    std::vector<Frame> stack;
    bool written = false;
    // Writes a leaf-like section at once, or the start tag of one with nested elements (then pushed).
    const auto open = [&](const TreeNode *node, Placement where, int at) {
        const ElementTags &tags = m_tags.find(node->text, where, at);
        if (!tags.valid) {
            return;
        }
        if (!hasElementChild(node)) {
            written = addValueElements(node, tags) || written;
            return;
        }
        m_text.append(tags.startTag);
        appendAttributes(m_text, node);
        m_text.append(">\r\n");
        written = true;
        stack.push_back({node, where, at, 0});
    };
    open(section, placement, indent);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next == frame.section->childCount()) {
            appendIndent(m_text, frame.indent);
            m_text.append("</");
            m_text.append(elementName(frame.section->text, frame.placement));
            m_text.append(">\r\n");
            stack.pop_back();
            continue;
        }
        const TreeNode *child = frame.section->child(frame.next++);
        if (isAttributeSection(child)) {
            continue;
        }
        if (child->childCount() == 0) {
            if (!child->text.empty()) {
                appendIndent(m_text, frame.indent + 2);
                appendValue(m_text, child->text);
                m_text.append("\r\n");
            }
            continue;
        }
        open(child, Placement::Nested, frame.indent + 2); // may grow the stack: frame is not used after
        flushIfFull();
    }
    return written;
}

// --- What the channel tree holds, found in one walk -----------------------------------------------------

// The channel lines with a fixed place in the feed, by top-level section name (compared ignoring case).
enum Fixed : size_t {
    FixedTitle,
    FixedLink,
    FixedDescription,
    FixedLanguage,
    FixedCopyright,
    FixedManagingEditor,
    FixedWebMaster,
    FixedTtl,
    FixedDocs,
    FixedRating,
    FixedImage,
    FixedCount
};
constexpr std::array<std::string_view, FixedCount> kFixedNames = {
    "Title",     "Link", "Description", "Language", "Copyright", "ManagingEditor",
    "WebMaster", "ttl",  "docs",        "rating",   "image"};
// Channel sections whose line the writer makes itself at every export (the time of the export, this
// program): the sections are not written.
constexpr std::array<std::string_view, 3> kRegeneratedNames = {"pubDate", "lastBuildDate", "generator"};

struct ItemEntry {
    const TreeNode *node;
    size_t nodeCount; // the item node and its descendants
    int row;          // among the top-level nodes
};

// The channel tree sorted into what the feed is built from: the fixed channel sections (the first
// top-level section of each name), the other channel sections in tree order, the items, the namespace
// declarations kept by the import and every prefix used in a name that will be written.
//
// With itemsLater the items are not walked here: the item pass reads each item's nodes once for the
// document's records and checks its prefixes then (itemPrefixesDeclared), while they are in the cache.
class ChannelParts final {
public:
    ChannelParts(const ChannelTree &tree, bool itemsLater) : tree(tree), m_itemsLater(itemsLater) {
        size_t otherNodes = 0;
        for (int row = 0; row < tree.topLevelCount(); ++row) {
            const TreeNode *node = tree.topLevel(row);
            if (!sortTopLevel(node, row) && itemsLater) {
                otherNodes += 1 + node->descendantCount();
            }
        }
        if (itemsLater) {
            itemNodeCount = tree.nodeCount() - otherNodes;
        }
    }

    // Whether every prefix used below item (at top-level row) is declared by the rss start tag in the
    // place a walk of the whole tree before it would have put it: by a declaration the tree keeps, or as
    // a prefix already used by a channel section that comes before the item in the tree.
    bool itemPrefixesDeclared(const TreeNode *item, int row) {
        bool declared = true;
        forEachName(item, Placement::ItemField, [&](std::string_view name) {
            const std::string_view prefix = usedPrefix(name);
            if (!prefix.empty() && !declaredPrefixes.contains(prefix) &&
                !(row > m_lastOtherRow && m_seenPrefixes.contains(prefix))) {
                declared = false;
            }
        });
        return declared;
    }

    const ChannelTree &tree;
    std::array<const TreeNode *, FixedCount> fixed{};
    std::vector<const TreeNode *> extras;            // other channel sections, tree order
    std::vector<const TreeNode *> channelAttributes; // top-level "@name" sections other than declarations
    std::vector<const TreeNode *> declarations;      // top-level "@xmlns" / "@xmlns:p" sections
    std::vector<ItemEntry> items;
    std::deque<std::string> prefixes; // in the order first used (a deque: the strings never move)
    size_t itemNodeCount = 0;
    SeenNames declaredPrefixes; // by the declarations, as rssStartTag writes them

    ChannelParts(const ChannelParts &) = delete;
    ChannelParts &operator=(const ChannelParts &) = delete;

private:
    // Sorts one top-level node in; true for an item.
    bool sortTopLevel(const TreeNode *node, int row) {
        const std::string_view text = node->text;
        if (isAttributeSection(node)) {
            m_lastOtherRow = row;
            const std::string_view name = text.substr(1);
            if (name == "xmlns" || name.starts_with("xmlns:")) {
                declarations.push_back(node);
            } else if (name != "version") {
                channelAttributes.push_back(node);
                usePrefix(name);
            }
            return false;
        }
        if (text.find("Item") != std::string_view::npos) {
            if (m_itemsLater) {
                items.push_back({node, 0, row});
                return true;
            }
            const size_t count = collectPrefixes(node, Placement::ItemField);
            items.push_back({node, count, row});
            itemNodeCount += count;
            return true;
        }
        if (upperAscii(text).starts_with("ITEM")) {
            return false; // an item of a document that was never opened: not written
        }
        m_lastOtherRow = row;
        for (size_t i = 0; i < FixedCount; ++i) {
            if (equalsIgnoringCase(text, kFixedNames[i])) {
                if (fixed[i]) {
                    break; // a second section of that name: written as it stands, with the others
                }
                fixed[i] = node;
                collectPrefixes(node, Placement::Nested);
                return false;
            }
        }
        for (const std::string_view name : kRegeneratedNames) {
            if (equalsIgnoringCase(text, name)) {
                return false;
            }
        }
        extras.push_back(node);
        usePrefix(elementName(text, Placement::TopLevel));
        collectPrefixes(node, Placement::Nested);
        return false;
    }

    // Walks the subtree below top, noting the prefix of every element and attribute name written from it.
    // Returns the number of nodes of the subtree, top included.
    // In tree order, so the prefixes are declared in the order they are first used; only nodes with
    // children become names, so leaves are counted without a visit.
    size_t collectPrefixes(const TreeNode *top, Placement childPlacement) {
        return forEachName(top, childPlacement, [this](std::string_view name) { usePrefix(name); });
    }

    // Calls use with every element and attribute name below top that has a colon; returns the number of
    // nodes of the subtree, top included.
    template <typename Use> size_t forEachName(const TreeNode *top, Placement childPlacement, Use &&use) {
        size_t count = 1;
        m_walk.assign(1, top);
        while (!m_walk.empty()) {
            const TreeNode *node = m_walk.back();
            m_walk.pop_back();
            const int children = node->childCount();
            count += size_t(children);
            for (int i = children - 1; i >= 0; --i) {
                if (node->child(i)->childCount() > 0) {
                    m_walk.push_back(node->child(i));
                }
            }
            if (node == top || node->text.find(':') == std::string::npos) {
                continue;
            }
            if (node->text.front() == '@') {
                use(std::string_view(node->text).substr(1));
            } else {
                use(elementName(node->text, node->parent() == top ? childPlacement : Placement::Nested));
            }
        }
        return count;
    }

    // The prefix of name that needs a declaration; empty when none does.
    static std::string_view usedPrefix(std::string_view name) {
        const std::string_view prefix = prefixOf(name);
        if (prefix.empty() || !isXmlName(name) || prefix == "xml" || prefix == "xmlns") {
            return {};
        }
        return prefix;
    }

    void usePrefix(std::string_view name) {
        const std::string_view prefix = usedPrefix(name);
        if (!prefix.empty() && !m_seenPrefixes.contains(prefix)) {
            m_seenPrefixes.insert(prefixes.emplace_back(prefix));
        }
    }

    bool m_itemsLater;
    int m_lastOtherRow = -1;              // the last top-level node before which no prefix use is left
    SeenNames m_seenPrefixes;             // views of the strings in prefixes
    std::vector<const TreeNode *> m_walk; // the nodes forEachName has still to visit
};

// The rss element's start tag: version, the declarations the import kept (the first of each name, each
// with a usable URI), then a declaration for every other prefix used.
// The prefixes of the declarations go to parts.declaredPrefixes.
std::string rssStartTag(ChannelParts &parts) {
    std::string tag = "<rss version=\"2.0\"";
    SeenNames declared;
    for (const TreeNode *declaration : parts.declarations) {
        const std::string_view name = std::string_view(declaration->text).substr(1);
        const std::string_view prefix = name == "xmlns" ? std::string_view() : name.substr(6);
        // Blanks around the address (a hand-written feed's xmlns:itunes=' http://...') are no part of it.
        const std::string_view uri = trimmedXmlSpace(textValue(declaration));
        // An empty URI would undeclare a prefix, and xml / xmlns may not be declared at all.
        if ((uri.empty() && !prefix.empty()) || prefix == "xml" || prefix == "xmlns" ||
            (!prefix.empty() && (!isXmlName(prefix) || prefix.find(':') != std::string_view::npos)) ||
            !declared.insert(prefix)) {
            continue;
        }
        parts.declaredPrefixes.insert(prefix);
        appendAttribute(tag, name, uri);
    }
    for (const std::string &prefix : parts.prefixes) {
        if (!declared.insert(prefix)) {
            continue;
        }
        appendAttribute(tag, "xmlns:" + prefix, namespaceForPrefix(prefix));
    }
    // Podcast directories ask for the content namespace beside the itunes one, whether used or not.
    if (declared.contains("itunes") && declared.insert("content")) {
        appendAttribute(tag, "xmlns:content", namespaceForPrefix("content"));
    }
    tag.push_back('>');
    return tag;
}

// Writes the feed text of parts through lines.
// records, when given, receives the channel document in the item pass, and parts were sorted with
// itemsLater. False when an item uses a prefix the start tag did not declare (itemPrefixesDeclared): the
// text is then incomplete.
bool writeFeed(ChannelParts &parts, const QDateTime &buildTime, LineList &lines, platform::Progress &progress,
               DocumentRecordWriter *records) {
    const auto &fixed = parts.fixed;

    lines.add("<?xml version=\"1.0\"?>");
    lines.add(QStringLiteral("<!-- Generated with %1, an RSS 2.0 channel authoring tool -->")
                  .arg(kVersionText)
                  .toStdString());
    lines.add(rssStartTag(parts));
    std::string &text = lines.text();
    text.append(" <channel");
    SeenNames channelAttributes;
    for (const TreeNode *attribute : parts.channelAttributes) {
        const std::string_view name = std::string_view(attribute->text).substr(1);
        if (isXmlName(name) && channelAttributes.insert(name)) {
            appendAttribute(text, name, textValue(attribute));
        }
    }
    text.append(">\r\n");
    lines.addElement(1, "generator", kVersionText);
    lines.addElement(1, "lastBuildDate", rssDate(buildTime));
    lines.addSection(2, "title", fixed[FixedTitle], true);
    lines.addSection(2, "link", fixed[FixedLink], true);
    lines.addSection(2, "description", fixed[FixedDescription]);
    lines.addSection(2, "language", fixed[FixedLanguage]);
    lines.addSection(2, "copyright", fixed[FixedCopyright]);
    lines.addSection(2, "managingEditor", fixed[FixedManagingEditor]);
    lines.addSection(2, "webMaster", fixed[FixedWebMaster]);
    lines.addSection(2, "ttl", fixed[FixedTtl]);
    lines.addSection(2, "docs", fixed[FixedDocs]);
    lines.addSection(2, "rating", fixed[FixedRating]);
    lines.addElement(2, "pubDate", rssDate(buildTime));
    if (const TreeNode *image = fixed[FixedImage]) {
        // The image block from the image section's own fields; any other field follows them.
        static constexpr std::array<std::string_view, 6> kImageFields = {"title",       "url",    "link",
                                                                         "description", "height", "width"};
        static constexpr std::array<std::string_view, 6> kImageDefaults = {"", "", "", "", "31", "88"};
        std::array<const TreeNode *, kImageFields.size()> fields{};
        text.append("  <image");
        appendAttributes(text, image);
        text.append(">\r\n");
        for (size_t i = 0; i < kImageFields.size(); ++i) {
            fields[i] = childNamed(image, kImageFields[i]);
            lines.addIfNotEmpty(4, kImageFields[i], fields[i] ? textValue(fields[i]) : kImageDefaults[i]);
        }
        for (int i = 0; i < image->childCount(); ++i) {
            const TreeNode *field = image->child(i);
            if (isElementSection(field) && std::find(fields.begin(), fields.end(), field) == fields.end()) {
                lines.addSectionTree(field, Placement::Nested, 4);
            }
        }
        lines.add("  </image>");
    }
    for (const TreeNode *extra : parts.extras) {
        lines.addSectionTree(extra, Placement::TopLevel, 2);
        lines.flushIfFull();
    }

    // Item pass: each item field section becomes elements named after it.
    progress.setMaximum(int(std::min<size_t>(parts.itemNodeCount, INT_MAX)));
    progress.setPosition(0);
    bool guidSeen = false;
    size_t position = 0;
    size_t nextReport = 0;
    // The document's records in tree order: each item's right before its text, while its nodes are in
    // the cache, and the other top-level nodes (few and small) between them.
    int nextRow = 0;
    const auto recordsUpTo = [&](int row) {
        for (; records && nextRow < row; ++nextRow) {
            records->putSubtree(*parts.tree.topLevel(nextRow));
        }
    };
    if (records) {
        records->putCount(parts.tree.topLevelCount());
    }
    for (const ItemEntry &item : parts.items) {
        if (position >= nextReport) {
            progress.setPosition(int(std::min<size_t>(position, INT_MAX)));
            nextReport = position + kProgressStep;
        }
        if (records) {
            recordsUpTo(item.row);
            position += records->putSubtree(*item.node);
            ++nextRow;
            if (!parts.itemPrefixesDeclared(item.node, item.row)) {
                return false;
            }
        } else {
            position += item.nodeCount;
        }
        if (&item != &parts.items.front()) {
            lines.add("   </item>");
        }
        text.append("   <item");
        appendAttributes(text, item.node);
        text.append(">\r\n");
        for (int f = 0; f < item.node->childCount(); ++f) {
            const TreeNode *field = item.node->child(f);
            if (field->childCount() == 0 || isAttributeSection(field)) {
                continue;
            }
            if (lines.addSectionTree(field, Placement::ItemField, 5) && namesGuid(field->text)) {
                guidSeen = true;
            }
            lines.flushIfFull();
        }
    }
    if (!parts.items.empty()) {
        if (!guidSeen) {
            // The last line of the last item.
            const TreeNode *last = parts.items.back().node;
            const TreeNode *linkField = childNamed(last, "link");
            const TreeNode *titleField = childNamed(last, "title");
            text.append("     <guid isPermaLink=\"false\">");
            text.append(make_guid(textValue(fixed[FixedLink]), textValue(linkField), textValue(titleField))
                            .toStdString());
            text.append("</guid>\r\n");
        }
        lines.add("   </item>");
    }
    lines.add(" </channel>");
    lines.add("</rss>");
    lines.flush();
    recordsUpTo(parts.tree.topLevelCount());
    if (records) {
        records->putProperties(parts.tree.properties());
        records->flush();
    }
    return true;
}

} // namespace

void writeRssText(const ChannelTree &tree, const QDateTime &buildTime, const RssTextSink &sink,
                  platform::Progress &progress) {
    ChannelParts parts(tree, false);
    LineList lines(sink);
    writeFeed(parts, buildTime, lines, progress, nullptr);
}

bool writeRssTextAndRecords(const ChannelTree &tree, const QDateTime &buildTime, const RssTextSink &sink,
                            platform::Progress &progress, DocumentRecordWriter &records) {
    ChannelParts parts(tree, true);
    LineList lines(sink);
    return writeFeed(parts, buildTime, lines, progress, &records);
}

std::string rssText(const ChannelTree &tree, const QDateTime &buildTime) {
    std::string text;
    writeRssText(
        tree, buildTime, [&text](std::string_view piece) { text.append(piece); },
        platform::Progress::silent());
    return text;
}

QString make_guid(std::string_view channelLink, std::string_view itemLink, std::string_view itemTitle) {
    // Each part ends in a NUL byte, so ("ab", "c") and ("a", "bc") name different items.
    QByteArray name;
    for (const std::string_view part : {channelLink, itemLink, itemTitle}) {
        name.append(part.data(), qsizetype(part.size()));
        name.append('\0');
    }
    const QUuid uuid = QUuid::createUuidV5(kGuidNamespace, name);
    return QStringLiteral("TW") + QString::fromLatin1(uuid.toByteArray(QUuid::Id128)).toUpper();
}

} // namespace tidewell::channel
