#include "platform/htmlbalance.h"

#include <array>
#include <QVarLengthArray>
#include <string_view>

namespace tidewell::platform {

namespace {

// Every body of a blog goes through here on each publishing run: names are compared in place, in ASCII
// lower case (tag names are ASCII), with no hashing and no copy per tag.

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(char16_t c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_';
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

// True when name (any case) is one of the lower-case names.
template <size_t N> bool isOneOf(QStringView name, const std::array<std::string_view, N> &names) {
    for (const std::string_view candidate : names) {
        if (qsizetype(candidate.size()) != name.size()) {
            continue;
        }
        qsizetype i = 0;
        while (i < name.size() && asciiLower(name[i].unicode()) == char16_t(candidate[size_t(i)])) {
            ++i;
        }
        if (i == name.size()) {
            return true;
        }
    }
    return false;
}

constexpr std::array<std::string_view, 14> kVoidElements = {"area",  "base",   "br",    "col",  "embed",
                                                            "hr",    "img",    "input", "link", "meta",
                                                            "param", "source", "track", "wbr"};

// Elements whose start closes an open paragraph.
constexpr std::array<std::string_view, 29> kClosesParagraph = {
    "address",    "article", "aside",   "blockquote", "details", "div",  "dl",  "fieldset",
    "figcaption", "figure",  "footer",  "form",       "h1",      "h2",   "h3",  "h4",
    "h5",         "h6",      "header",  "hr",         "main",    "menu", "nav", "ol",
    "p",          "pre",     "section", "table",      "ul"};

// Elements of a whole document that have no place in a fragment: their tags are dropped, their content kept.
constexpr std::array<std::string_view, 3> kDocumentElements = {"html", "head", "body"};

// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 4> kRawText = {"script", "style", "textarea", "title"};

struct Tag {
    QStringView name; // as written
    bool end = false;
    bool selfClosing = false;
    qsizetype length = 0; // of the whole tag in the text; 0 when the text holds no whole tag here
};

// The tag starting at from ('<'), attributes with quoted values skipped as a whole.
Tag readTag(QStringView html, qsizetype from) {
    Tag tag;
    const QChar *chars = html.data();
    const qsizetype size = html.size();
    qsizetype i = from + 1;
    if (i < size && chars[i] == u'/') {
        tag.end = true;
        ++i;
    }
    if (i >= size || !isAsciiLetter(chars[i].unicode())) {
        return tag;
    }
    const qsizetype nameFrom = i;
    while (i < size && isNameChar(chars[i].unicode())) {
        ++i;
    }
    tag.name = html.mid(nameFrom, i - nameFrom);
    char16_t quote = 0;
    for (; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            tag.selfClosing = chars[i - 1] == u'/';
            tag.length = i + 1 - from;
            return tag;
        }
    }
    return tag;
}

// Where "</name" (name in any case) starts at or after from; -1 when nowhere.
qsizetype findEndTag(QStringView html, QStringView name, qsizetype from) {
    for (qsizetype at = html.indexOf(u'<', from); at >= 0; at = html.indexOf(u'<', at + 1)) {
        if (at + 2 + name.size() <= html.size() && html[at + 1] == u'/' &&
            sameName(html.mid(at + 2, name.size()), name)) {
            return at;
        }
    }
    return -1;
}

// Balanced markup, the usual body, is returned as it came (shared, not copied): the output is made only
// from the first change on, the text before it copied once.
class Balancer final {
public:
    explicit Balancer(const QString &html) : m_source(html), m_html(html) {}

    QString run() {
        qsizetype from = 0;
        while (from < m_html.size()) {
            const qsizetype lt = m_html.indexOf(u'<', from);
            if (lt < 0) {
                break;
            }
            from = markup(lt);
        }
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            insert(m_html.size(), m_open.at(i));
        }
        if (!m_changed) {
            return m_source;
        }
        keepUpTo(m_html.size());
        return m_out;
    }

private:
    // The text from the last change up to at goes to the output as it is.
    void keepUpTo(qsizetype at) {
        if (!m_changed) {
            m_changed = true;
            m_out.reserve(m_html.size() + 64);
        }
        m_out += m_html.mid(m_kept, at - m_kept);
        m_kept = at;
    }

    // The end tag of the element name, added before at.
    void insert(qsizetype at, QStringView name) {
        keepUpTo(at);
        m_out += u"</";
        for (const QChar c : name) {
            m_out += QChar(asciiLower(c.unicode()));
        }
        m_out += u'>';
    }

    // The text from at to end replaced by replacement.
    void replace(qsizetype at, qsizetype end, QStringView replacement) {
        keepUpTo(at);
        m_out += replacement;
        m_kept = end;
    }

    // Handles what starts at '<'; the position after it.
    qsizetype markup(qsizetype lt) {
        const QStringView rest = m_html.mid(lt);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = m_html.indexOf(u"-->", lt + 4);
            if (end < 0) {
                replace(lt, lt + 1, u"&lt;");
                return lt + 1;
            }
            return end + 3;
        }
        const Tag tag = readTag(m_html, lt);
        if (tag.length == 0) {
            replace(lt, lt + 1, u"&lt;");
            return lt + 1;
        }
        const qsizetype after = lt + tag.length;
        if (isOneOf(tag.name, kDocumentElements)) {
            replace(lt, after, {});
            return after;
        }
        if (tag.end) {
            endTag(tag, lt);
            return after;
        }
        if (isOneOf(tag.name, kClosesParagraph)) {
            closeParagraph(lt);
        }
        if (isOneOf(tag.name, kVoidElements) || tag.selfClosing) {
            return after;
        }
        if (isOneOf(tag.name, kRawText)) {
            // Up to its own end tag; without one, the rest of the text is its content.
            const qsizetype end = findEndTag(m_html, tag.name, after);
            if (end < 0) {
                insert(m_html.size(), tag.name);
                return m_html.size();
            }
            const Tag endTag = readTag(m_html, end);
            return end + (endTag.length ? endTag.length : 2 + tag.name.size());
        }
        m_open.append(tag.name);
        return after;
    }

    qsizetype lastOpen(QStringView name) const {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (sameName(m_open.at(i), name)) {
                return i;
            }
        }
        return -1;
    }

    void endTag(const Tag &tag, qsizetype lt) {
        const qsizetype at = lastOpen(tag.name);
        if (at < 0) {
            replace(lt, lt + tag.length, {}); // it would close an element of the page around the fragment
            return;
        }
        for (qsizetype i = m_open.size() - 1; i > at; --i) {
            insert(lt, m_open.at(i));
        }
        m_open.resize(at);
    }

    void closeParagraph(qsizetype lt) {
        const qsizetype at = lastOpen(u"p");
        if (at < 0) {
            return;
        }
        for (qsizetype i = m_open.size() - 1; i >= at; --i) {
            insert(lt, m_open.at(i));
        }
        m_open.resize(at);
    }

    const QString &m_source;
    const QStringView m_html;
    QString m_out;
    bool m_changed = false;
    qsizetype m_kept = 0; // the text before it is in m_out
    QVarLengthArray<QStringView, 32> m_open;
};

} // namespace

QString balancedHtml(const QString &html) {
    if (!html.contains(QLatin1Char('<'))) {
        return html;
    }
    return Balancer(html).run();
}

} // namespace tidewell::platform
