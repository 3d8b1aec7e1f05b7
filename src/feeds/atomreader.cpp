/*
 * Converts an Atom 1.0 or 0.3 feed into RSS, written through RssOutput as the feed's top-level
 * children arrive one at a time. AtomReader passes root, child and end to a private Mapper. Mapper
 * accepts only an Atom feed root and keeps the feed's own children in m_feed until the first entry
 * arrives, or until their element count passes FeedTreeReader::kMaxHeldElements. At that point
 * writeHead writes the channel lines once. Each entry is indexed into slots and written straight
 * away as an item, and its updated and modified dates are tracked so end() can date a channel that
 * had no date of its own. Calls must come in order: root, then child for each element, then end.
 */
#include "feeds/atomreader.h"

#include <algorithm>
#include <string_view>

namespace tidewell::feeds {

namespace {

// Trims space, TAB, CR and LF from both ends without copying; a text of blanks only gives an empty
// view.
std::string_view trimmedView(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string trimmed(std::string_view text) {
    return std::string(trimmedView(text));
}

// The whole text of an element, trimmed; scratch holds it when the element has children (a date or a
// term rarely has, so it is mostly read where it lies).
std::string_view trimmedText(const FeedElement &element, std::string &scratch) {
    // Without children the element's own text is viewed in place, so the view lives as long as the
    // element does.
    if (element.children.empty()) {
        return trimmedView(element.text);
    }
    // The view points into scratch, so scratch must outlive it.
    scratch = element.allText();
    return trimmedView(scratch);
}

// The feed's Atom names that map onto an RSS line (everything else is copied as an extension; an
// entry's are the mapper's slots).
bool isMappedInFeed(std::string_view local) {
    // Only the local name is compared here; the caller has already checked that the element is in
    // the feed's Atom namespace.
    static constexpr std::string_view kFeed[] = {"title",     "subtitle", "tagline",  "link",      "rights",
                                                 "copyright", "updated",  "modified", "generator", "icon",
                                                 "logo",      "category", "author",   "entry"};
    return std::find(std::begin(kFeed), std::end(kFeed), local) != std::end(kFeed);
}

} // namespace

class AtomReader::Mapper final {
public:
    explicit Mapper(RssOutput &out) : m_out(out) {}

    bool root(const FeedElement &feed) {
        // Any other root is refused before begin(), so nothing is written. m_atom keeps whichever
        // Atom namespace matched, and later comparisons accept only that version's elements.
        if (feed.local != "feed" || (feed.ns != ns::kAtom && feed.ns != ns::kAtom03)) {
            return false;
        }
        m_atom = feed.ns;
        m_feed.name = feed.name;
        m_feed.ns = feed.ns;
        m_feed.local = feed.local;
        m_feed.prefix = feed.prefix;
        m_feed.attributes = feed.attributes;
        m_feed.base = feed.base;
        m_feed.lang = feed.lang;
        m_out.begin();
        return true;
    }

    // Returns the element to the caller once it has been written; nullptr means the mapper kept it
    // in m_feed.
    std::unique_ptr<FeedElement> add(std::unique_ptr<FeedElement> element) {
        const bool entry = element->ns == m_atom && element->local == "entry";
        if (entry) {
            // writeHead does nothing after its first call, so the first entry is what puts the
            // channel lines ahead of every item.
            writeHead();
            // Must run before consider and writeEntry, since both read the m_first pointers filled
            // in for this entry.
            index(*element);
            // Keeps the newest updated or modified date over all entries, for the channel pubDate
            // that end() may write.
            consider(m_first[kUpdated], m_newestEntry);
            consider(m_first[kModified], m_newestEntry);
            writeEntry(*element);
            return element;
        }
        if (m_headWritten) {
            m_out.copy(*element, 1); // the feed's own element after the entries: kept where it stands
            return element;
        }
        // elementCount includes descendants, so a few large elements can reach the bound. The
        // element just pushed still goes into the head.
        m_held += element->elementCount();
        m_feed.children.push_back(std::move(element));
        if (m_held > FeedTreeReader::kMaxHeldElements) {
            writeHead();
        }
        return nullptr;
    }

    void end() {
        // Covers a feed without entries, whose head has not been written yet.
        writeHead();
        if (!m_feedDated && !m_newestEntry.empty()) {
            m_out.element("pubDate", rfc822Date(m_newestEntry.text), 1); // known only now: after the items
        }
        m_out.end();
    }

private:
    // instant starts at -1, so a date is taken only when dateInstant gives more than that;
    // otherwise text stays empty.
    struct Newest {
        std::string text;
        qint64 instant = -1;
        bool empty() const { return text.empty(); }
    };

    static void consider(const FeedElement *date, Newest &newest) {
        if (!date) {
            return;
        }
        std::string scratch;
        const std::string_view value = trimmedText(*date, scratch);
        // The test is strict, so on equal instants the first date seen stays. With updated and
        // modified both at the same moment, updated is kept.
        if (const qint64 instant = dateInstant(value); instant > newest.instant) {
            newest.instant = instant;
            newest.text = value;
        }
    }

    // Reads the held children and frees them afterwards. Title and link are computed once because
    // the image block repeats them.
    void writeHead() {
        if (m_headWritten) {
            return;
        }
        m_headWritten = true;
        const std::string title = text(child(m_feed, "title"));
        const std::string link = alternateLink(m_feed);
        m_out.element("title", title, 1);
        m_out.element("link", link, 1);
        const FeedElement *subtitle = child(m_feed, "subtitle");
        m_out.element("description", text(subtitle ? subtitle : child(m_feed, "tagline")), 1);
        m_out.element("language", m_feed.lang, 1);
        const FeedElement *rights = child(m_feed, "rights");
        m_out.element("copyright", text(rights ? rights : child(m_feed, "copyright")), 1);
        Newest updated;
        consider(child(m_feed, "updated"), updated);
        consider(child(m_feed, "modified"), updated);
        // Remembered so end() does not add a second channel pubDate.
        m_feedDated = !updated.empty();
        if (m_feedDated) {
            m_out.element("pubDate", rfc822Date(updated.text), 1);
        }
        if (const FeedElement *generator = child(m_feed, "generator")) {
            // Uses the generator's whole text and ignores its type attribute, unlike the text
            // constructs above.
            m_out.element("generator", trimmed(generator->allText()), 1);
        }
        forEachChild(m_feed, "author",
                     [&](const FeedElement &author) { writeAuthor(author, "managingEditor", 1); });
        forEachChild(m_feed, "category", [&](const FeedElement &category) { writeCategory(category, 1); });
        const FeedElement *logo = child(m_feed, "logo");
        // logo wins over icon. Its text is resolved against the element's base.
        if (const FeedElement *image = logo ? logo : child(m_feed, "icon")) {
            m_out.open("image", 1);
            m_out.element("url", image->resolved(trimmed(image->allText())), 2);
            m_out.element("title", title, 2);
            m_out.element("link", link, 2);
            m_out.close("image", 1);
        }
        // prefixFor gives the prefix bound to the Atom namespace in the output, with "atom"
        // offered as the name to use.
        forEachLink(m_feed, "self", [&](const FeedElement &self) {
            const std::string atom = m_out.prefixFor(ns::kAtom, "atom");
            m_out.tag(atom + ":link",
                      {{"href", self.resolved(attribute(&self, "href"))},
                       {"rel", "self"},
                       {"type", attribute(&self, "type")}},
                      1, true);
        });
        // Copies what has no channel line: Atom links whose rel is neither alternate nor self,
        // non-Atom elements, and Atom names outside the mapped list. A link without rel counts as
        // alternate, so it is not copied.
        for (const auto &element : m_feed.children) {
            if (element->ns == m_atom && element->local == "link") {
                const std::string_view rel = attribute(element.get(), "rel");
                if (!rel.empty() && rel != "alternate" && rel != "self") {
                    m_out.copy(*element, 1);
                }
            } else if (element->ns != m_atom || !isMappedInFeed(element->local)) {
                m_out.copy(*element, 1);
            }
        }
        m_feed.children.clear();
    }

    const FeedElement *child(const FeedElement &parent, std::string_view local) const {
        return parent.child(m_atom, local);
    }

    // A null element or a missing attribute gives an empty view. Otherwise the view points into
    // the element's attribute storage.
    static std::string_view attribute(const FeedElement *element, std::string_view name) {
        const std::string *value = element ? element->attribute(name) : nullptr;
        return value ? std::string_view(*value) : std::string_view();
    }

    // A text construct as its type says: text or escaped HTML as it came, XHTML written as HTML (the
    // wrapping div is no part of the content). Atom 0.3's mode="escaped" is HTML as well.
    // Trimmed; scratch holds it when it is written from the element's children, else it is read where it
    // lies.
    std::string_view text(const FeedElement *element, std::string &scratch) const {
        if (!element) {
            return {};
        }
        const std::string_view type = attribute(element, "type");
        // For XHTML the wrapping div is skipped when present; without it the element's whole inner
        // markup is used.
        if (type == "xhtml" || type == "application/xhtml+xml") {
            const FeedElement *div = element->child(ns::kXhtml, "div");
            scratch = div ? div->innerMarkup(true) : element->innerMarkup(true);
            return trimmedView(scratch);
        }
        if (!element->children.empty()) {
            scratch = element->innerMarkup(true); // markup put unescaped into a text construct
            return trimmedView(scratch);
        }
        return trimmedView(element->text);
    }
    // Owning copy, for callers that keep the text past the scratch's life.
    std::string text(const FeedElement *element) const {
        std::string scratch;
        return std::string(text(element, scratch));
    }

    // Calls f for each Atom child of parent named local, in order (no list is made: this runs several
    // times an entry).
    template <typename F> void forEachChild(const FeedElement &parent, std::string_view local, F &&f) const {
        for (const auto &element : parent.children) {
            if (element->local == local && element->ns == m_atom) {
                f(*element);
            }
        }
    }

    // A link without rel counts as alternate, so <link href="x"/> matches "alternate" but not
    // "self".
    static bool hasRel(const FeedElement &link, std::string_view rel) {
        const std::string_view linkRel = attribute(&link, "rel");
        return linkRel == rel || (linkRel.empty() && rel == "alternate");
    }

    template <typename F> void forEachLink(const FeedElement &parent, std::string_view rel, F &&f) const {
        forEachChild(parent, "link", [&](const FeedElement &link) {
            if (hasRel(link, rel)) {
                f(link);
            }
        });
    }

    // The alternate link, an HTML one first.
    std::string alternateLink(const FeedElement &parent) const {
        // The first alternate link is kept unless an HTML or XHTML one appears, which wins and
        // ends the search. For links typed application/pdf then text/html, the text/html one is
        // chosen. Its href is resolved against the link's base.
        const FeedElement *chosen = nullptr;
        for (const auto &link : parent.children) {
            if (link->local != "link" || link->ns != m_atom || !hasRel(*link, "alternate")) {
                continue;
            }
            const std::string_view type = attribute(link.get(), "type");
            if (!chosen || type == "text/html" || type == "application/xhtml+xml") {
                chosen = link.get();
            }
            if (type == "text/html" || type == "application/xhtml+xml") {
                break;
            }
        }
        return chosen ? chosen->resolved(attribute(chosen, "href")) : std::string();
    }

    // An author with an e-mail address in RSS's form "address (name)"; one without as dc:creator.
    void writeAuthor(const FeedElement &author, std::string_view emailLine, int depth) {
        std::string nameScratch;
        std::string emailScratch;
        const std::string_view name = text(child(author, "name"), nameScratch);
        const std::string_view email = text(child(author, "email"), emailScratch);
        if (!email.empty()) {
            std::string line(email);
            if (!name.empty()) {
                line += " (";
                line += name;
                line += ')';
            }
            m_out.element(emailLine, line, depth);
        } else if (!name.empty()) {
            m_out.element(m_out.prefixFor(ns::kDc, "dc") + ":creator", name, depth);
        }
    }

    // A category with no term in either place is dropped. scheme becomes the domain attribute.
    void writeCategory(const FeedElement &category, int depth) {
        std::string term(attribute(&category, "term"));
        if (term.empty()) {
            term = trimmed(category.allText()); // Atom 0.3 and the wild put it in the text
        }
        if (term.empty()) {
            return;
        }
        const std::string_view scheme = attribute(&category, "scheme");
        m_out.element("category", term, depth, {{"domain", scheme}});
    }

    // The entry as an item; index(entry) has sorted its children.
    void writeEntry(const FeedElement &entry) {
        // scratch is reused because each view is handed to m_out before the next text call
        // overwrites it.
        m_out.open("item", 1);
        const std::string link = alternateLink(entry);
        std::string scratch;
        m_out.element("title", text(m_first[kTitle], scratch), 2);
        m_out.element("link", link, 2);
        std::string idScratch;
        const std::string_view id = text(m_first[kId], idScratch);
        // isPermaLink is "true" only when the id equals the resolved alternate link exactly.
        m_out.element("guid", id, 2, {{"isPermaLink", id == link ? "true" : "false"}});
        const FeedElement *date = nullptr;
        // The first present date in this order wins, so an entry with both updated and published
        // is dated by published.
        for (const Slot slot : {kPublished, kIssued, kCreated, kUpdated, kModified}) {
            if ((date = m_first[slot])) {
                break;
            }
        }
        if (date) {
            std::string dateScratch;
            m_out.element("pubDate", rfc822Date(trimmedText(*date, dateScratch)), 2);
        }
        m_out.element("description", text(m_first[kSummary], scratch), 2);
        // Content with src points elsewhere and has no text to encode; it is copied as it stands
        // further down.
        if (const FeedElement *content = m_first[kContent]; content && !content->attribute("src")) {
            m_out.element(m_out.prefixFor(ns::kContent, "content") + ":encoded", text(content, scratch), 2);
        }
        forEachIndexed(entry, kAuthor, [&](const FeedElement &author) { writeAuthor(author, "author", 2); });
        forEachIndexed(entry, kCategory, [&](const FeedElement &category) { writeCategory(category, 2); });
        // Only links with rel="enclosure" become enclosures; other links are handled in the loop
        // below.
        forEachIndexed(entry, kLink, [&](const FeedElement &enclosure) {
            if (!hasRel(enclosure, "enclosure")) {
                return;
            }
            m_out.tag("enclosure",
                      {{"url", enclosure.resolved(attribute(&enclosure, "href"))},
                       {"length", attribute(&enclosure, "length")},
                       {"type", attribute(&enclosure, "type")}},
                      2, true);
        });
        // Copies children without an item line: links with another rel, content with src, and
        // other Atom or foreign elements. A second title, id, summary or date in a mapped slot is
        // neither written nor copied.
        for (size_t i = 0; i < entry.children.size(); ++i) {
            const FeedElement &element = *entry.children[i];
            // m_slots is indexed by child position; this holds because index() ran on this same
            // entry.
            if (m_slots[i] == kLink) {
                const std::string_view rel = attribute(&element, "rel");
                if (!rel.empty() && rel != "alternate" && rel != "enclosure") {
                    m_out.copy(element, 2);
                }
            } else if (m_slots[i] == kContent && element.attribute("src")) {
                m_out.copy(element, 2);
            } else if (m_slots[i] >= kMappedSlots) {
                m_out.copy(element, 2);
            }
        }
        m_out.close("item", 1);
    }

    // An entry's children sorted once into the Atom names the mapping reads, so the mapping compares
    // each child's namespace and name once instead of once a lookup.
    enum Slot : unsigned char {
        kTitle,
        kLink,
        kId,
        kPublished,
        kIssued,
        kCreated,
        kUpdated,
        kModified,
        kSummary,
        kContent,
        kAuthor,
        kCategory,
        // Number of mapped names, and the size of m_first and kSlotNames. kOtherAtom shares this
        // value, so the test slot >= kMappedSlots covers both other Atom names and foreign
        // elements.
        kMappedSlots, // the entry's names with an RSS line end here
        kOtherAtom = kMappedSlots,
        kForeign
    };
    // Must list the names in the enum's order, because index() turns a position in this array into
    // a Slot.
    static constexpr std::string_view kSlotNames[kMappedSlots] = {
        "title",   "link",     "id",      "published", "issued", "created",
        "updated", "modified", "summary", "content",   "author", "category"};

    // Children outside the Atom namespace become kForeign without any name comparison. Only the
    // first child in each mapped slot goes into m_first; later ones are recorded in m_slots only.
    void index(const FeedElement &entry) {
        std::fill(std::begin(m_first), std::end(m_first), nullptr);
        m_slots.resize(entry.children.size());
        for (size_t i = 0; i < entry.children.size(); ++i) {
            const FeedElement &element = *entry.children[i];
            Slot slot = kForeign;
            if (element.ns == m_atom) {
                slot = kOtherAtom;
                for (int n = 0; n < kMappedSlots; ++n) {
                    if (element.local == kSlotNames[n]) {
                        slot = Slot(n);
                        break;
                    }
                }
            }
            m_slots[i] = slot;
            if (slot < kMappedSlots && !m_first[slot]) {
                m_first[slot] = &element;
            }
        }
    }
    // Calls f for each child of the indexed entry in slot, in order.
    template <typename F> void forEachIndexed(const FeedElement &entry, Slot slot, F &&f) const {
        for (size_t i = 0; i < entry.children.size(); ++i) {
            if (m_slots[i] == slot) {
                f(*entry.children[i]);
            }
        }
    }

    // Point into the current entry's children and are valid only while that entry is being
    // written.
    const FeedElement *m_first[kMappedSlots] = {};
    std::vector<Slot> m_slots;
    // Referenced, not owned: the output must outlive the reader.
    RssOutput &m_out;
    FeedElement m_feed; // the feed element with its own elements held until the first entry
    // Empty until root() succeeds; every later namespace comparison uses it.
    std::string m_atom;
    // Elements held in m_feed, descendants included; read only before the head is written.
    size_t m_held = 0;
    bool m_headWritten = false;
    bool m_feedDated = false;
    Newest m_newestEntry;
};

// The destructor is defaulted below, where Mapper is complete, as unique_ptr requires to delete
// it.
AtomReader::AtomReader(RssOutput &out) : m_mapper(std::make_unique<Mapper>(out)) {}
AtomReader::~AtomReader() = default;

bool AtomReader::root(const FeedElement &root) {
    return m_mapper->root(root);
}

std::unique_ptr<FeedElement> AtomReader::child(std::unique_ptr<FeedElement> element) {
    return m_mapper->add(std::move(element));
}

void AtomReader::end() {
    m_mapper->end();
}

} // namespace tidewell::feeds
