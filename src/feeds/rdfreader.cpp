#include "feeds/rdfreader.h"

namespace tidewell::feeds {

namespace {

std::string trimmed(const std::string &text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

class Mapper final {
public:
    explicit Mapper(const FeedElement &rdf) : m_rdf(rdf) {
        // RSS 0.90 has its own namespace; 1.0's elements share the names.
        m_rss = rdf.child(ns::kRss10, "channel") ? std::string(ns::kRss10) : std::string(ns::kRss090);
    }

    QByteArray run() {
        const FeedElement *channel = m_rdf.child(m_rss, "channel");
        if (channel) {
            writeFields(*channel, 1, false);
        }
        if (const FeedElement *image = m_rdf.child(m_rss, "image")) {
            m_out.open("image", 1);
            m_out.element("url", value(image, m_rss, "url"), 2);
            m_out.element("title", value(image, m_rss, "title"), 2);
            m_out.element("link", value(image, m_rss, "link"), 2);
            m_out.close("image", 1);
        }
        if (const FeedElement *input = m_rdf.child(m_rss, "textinput")) {
            m_out.open("textInput", 1);
            for (const char *name : {"title", "description", "name", "link"}) {
                m_out.element(name, value(input, m_rss, name), 2);
            }
            m_out.close("textInput", 1);
        }
        for (const auto &element : m_rdf.children) {
            if (element->ns != m_rss) {
                m_out.copy(*element, 1);
            }
        }
        for (const FeedElement *item : m_rdf.childrenNamed(m_rss, "item")) {
            m_out.open("item", 1);
            writeFields(*item, 2, true);
            m_out.close("item", 1);
        }
        return m_out.document();
    }

private:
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
            for (const FeedElement::Attribute &attribute : parent.attributes) {
                if (attribute.ns == ns::kRdf && attribute.local == "about") {
                    about = &attribute.value;
                }
            }
            if (about) {
                m_out.element("guid", *about, depth, {{"isPermaLink", *about == link ? "true" : "false"}});
            }
        }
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

    const FeedElement &m_rdf;
    std::string m_rss;
    RssOutput m_out;
};

} // namespace

QByteArray RdfReader::toRss(const FeedElement &rdf) {
    return Mapper(rdf).run();
}

} // namespace tidewell::feeds
