/*
 * Converts an RDF feed (RSS 1.0 or 0.90) into RSS 2.0 output through RssOutput, one top-level
 * element at a time. The reader forwards root, child, skipped and end to a Mapper, which must see
 * root accept an rdf:RDF element before any child arrives. Items are written as soon as they come.
 * The other elements are held until the first item, so the channel's fields, image and text input
 * precede the items. end writes whatever is still held and closes the output.
 */
#include "feeds/rdfreader.h"

namespace tidewell::feeds {

namespace {

// Returns an empty string when the text is all whitespace; "  a b \n" gives "a b".
std::string trimmed(const std::string &text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

bool isRssNamespace(std::string_view uri) {
    return uri == ns::kRss10 || uri == ns::kRss090;
}

} // namespace

class RdfReader::Mapper final {
public:
    explicit Mapper(RssOutput &out) : m_out(out) {}

    // Begins the output only when the root is RDF in the rdf namespace; otherwise nothing is
    // written.
    bool root(const FeedElement &rdf) {
        if (rdf.ns != ns::kRdf || rdf.local != "RDF") {
            return false;
        }
        m_out.begin();
        return true;
    }

    std::unique_ptr<FeedElement> add(std::unique_ptr<FeedElement> element) {
        // RSS 0.90 has its own namespace; 1.0's elements share the names.
        if (m_rss.empty() && isRssNamespace(element->ns)) {
            // The first element in either RSS namespace fixes m_rss; elements in the other one are
            // then treated as foreign and copied.
            m_rss = element->ns;
        }
        // An item is written whole and handed back to the caller rather than kept; held elements
        // return nullptr because the mapper owns them.
        if (isRss(*element) && element->local == "item") {
            writeHead();
            m_out.open("item", 1);
            writeFields(*element, 2, true);
            m_out.close("item", 1);
            return element;
        }
        // Once the head is written, or the held elements count more than the reader's bound, each
        // further element is flushed at once instead of waiting for an item.
        m_heldCount += element->elementCount();
        m_held.push_back(std::move(element));
        if (m_headWritten || m_heldCount > FeedTreeReader::kMaxHeldElements) {
            m_headWritten = true;
            writeHeld(); // an element of the document after the items: written where it stands
        }
        return nullptr;
    }

    // The channel's items child in the channel's own namespace is skipped; items are written from
    // the item elements themselves.
    static bool skipped(const FeedElement &parent, const FeedElement &element) {
        return parent.local == "channel" && isRssNamespace(parent.ns) && element.local == "items" &&
               element.ns == parent.ns;
    }

    void end() {
        // Writes held elements even when no item ever came, so a feed without items still gets its
        // channel.
        writeHead();
        m_out.end();
    }

private:
    // False for every element until an RSS namespace has been seen.
    bool isRss(const FeedElement &element) const { return !m_rss.empty() && element.ns == m_rss; }

    const FeedElement *held(std::string_view local) const {
        for (const auto &element : m_held) {
            if (isRss(*element) && element->local == local) {
                return element.get();
            }
        }
        return nullptr;
    }

    void writeHead() {
        if (!m_headWritten) {
            m_headWritten = true;
            writeHeld();
        }
    }

    // Writes channel, image and textinput (renamed textInput), then copies foreign elements; other
    // RSS-namespace elements held here are dropped. The count resets with the list.
    void writeHeld() {
        if (const FeedElement *channel = held("channel")) {
            writeFields(*channel, 1, false);
        }
        if (const FeedElement *image = held("image")) {
            m_out.open("image", 1);
            m_out.element("url", value(image, m_rss, "url"), 2);
            m_out.element("title", value(image, m_rss, "title"), 2);
            m_out.element("link", value(image, m_rss, "link"), 2);
            m_out.close("image", 1);
        }
        if (const FeedElement *input = held("textinput")) {
            m_out.open("textInput", 1);
            for (const char *name : {"title", "description", "name", "link"}) {
                m_out.element(name, value(input, m_rss, name), 2);
            }
            m_out.close("textInput", 1);
        }
        for (const auto &element : m_held) {
            if (!isRss(*element)) {
                m_out.copy(*element, 1);
            }
        }
        m_held.clear();
        m_heldCount = 0;
    }

    // Empty when the parent or child is missing; a child with children gives its inner markup,
    // trimmed.
    static std::string value(const FeedElement *parent, std::string_view ns, std::string_view local) {
        const FeedElement *element = parent ? parent->child(ns, local) : nullptr;
        if (!element) {
            return {};
        }
        return trimmed(element->children.empty() ? element->text : element->innerMarkup(false));
    }

    void writeFields(const FeedElement &parent, int depth, bool item) {
        const std::string link = value(&parent, m_rss, "link");
        m_out.element("title", value(&parent, m_rss, "title"), depth);
        m_out.element("link", link, depth);
        m_out.element("description", value(&parent, m_rss, "description"), depth);
        if (!item) {
            m_out.element("language", value(&parent, ns::kDc, "language"), depth);
            m_out.element("copyright", value(&parent, ns::kDc, "rights"), depth);
        }
        if (const std::string date = value(&parent, ns::kDc, "date"); !date.empty()) {
            m_out.element("pubDate", rfc822Date(date), depth);
        }
        for (const FeedElement *subject : parent.childrenNamed(ns::kDc, "subject")) {
            m_out.element("category", trimmed(subject->allText()), depth);
        }
        if (item) {
            const std::string *about = nullptr;
            // The last rdf:about attribute wins if several match.
            for (const FeedElement::Attribute &attribute : parent.attributes) {
                if (attribute.ns == ns::kRdf && attribute.local == "about") {
                    about = &attribute.value;
                }
            }
            if (about) {
                m_out.element("guid", *about, depth, {{"isPermaLink", *about == link ? "true" : "false"}});
            }
        }
        // Children in the RSS namespace are never copied, even those not written above, so they
        // are not duplicated.
        for (const auto &element : parent.children) {
            const bool mapped = element->ns == m_rss ||
                                (element->ns == ns::kDc &&
                                 (element->local == "date" || element->local == "subject" ||
                                  (!item && (element->local == "language" || element->local == "rights"))));
            if (!mapped) {
                m_out.copy(*element, depth);
            }
        }
    }

    RssOutput &m_out;
    std::string m_rss;
    // The document's elements other than items, held until the first item: the channel's fields come
    // first (unless they grow past the reader's bound before an item comes).
    std::vector<std::unique_ptr<FeedElement>> m_held;
    // Sum of elementCount over m_held, compared with the reader's bound.
    size_t m_heldCount = 0;
    bool m_headWritten = false;
};

// Each RdfReader method forwards to the Mapper it owns.
RdfReader::RdfReader(RssOutput &out) : m_mapper(std::make_unique<Mapper>(out)) {}
RdfReader::~RdfReader() = default;

bool RdfReader::root(const FeedElement &root) {
    return m_mapper->root(root);
}

std::unique_ptr<FeedElement> RdfReader::child(std::unique_ptr<FeedElement> element) {
    return m_mapper->add(std::move(element));
}

bool RdfReader::skipped(const FeedElement &parent, const FeedElement &element) const {
    return Mapper::skipped(parent, element);
}

void RdfReader::end() {
    m_mapper->end();
}

} // namespace tidewell::feeds
