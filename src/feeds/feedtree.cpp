#include "feeds/feedtree.h"

#include "platform/xmlscanner.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

namespace tidewell::feeds {

using platform::XmlScanner;

namespace {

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
    for (const auto &element : children) {
        if (element->ns == wantedNs && element->local == wantedLocal) {
            return element.get();
        }
    }
    return nullptr;
}

std::vector<const FeedElement *> FeedElement::childrenNamed(std::string_view wantedNs,
                                                            std::string_view wantedLocal) const {
    std::vector<const FeedElement *> found;
    for (const auto &element : children) {
        if (element->ns == wantedNs && element->local == wantedLocal) {
            found.push_back(element.get());
        }
    }
    return found;
}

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

std::string FeedElement::resolved(std::string_view href) const {
    const QString reference = QString::fromUtf8(href.data(), qsizetype(href.size())).trimmed();
    const QUrl url(reference);
    if (base.isEmpty() || !url.isRelative() || reference.isEmpty()) {
        return reference.toStdString();
    }
    return QUrl(base).resolved(url).toString(QUrl::FullyEncoded).toStdString();
}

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

    std::string lookup(std::string_view prefix) const {
        if (prefix == "xml") {
            return std::string(ns::kXml);
        }
        for (auto it = declared.rbegin(); it != declared.rend(); ++it) {
            if (it->first == prefix) {
                return it->second;
            }
        }
        return {};
    }

    std::unique_ptr<FeedElement> make(const XmlScanner::Part &part) {
        marks.push_back(declared.size());
        for (const XmlScanner::Attribute &attribute : part.attributes) {
            if (attribute.name == "xmlns") {
                declared.emplace_back(std::string(), attribute.value);
            } else if (attribute.name.starts_with("xmlns:")) {
                declared.emplace_back(attribute.name.substr(6), attribute.value);
            }
        }
        auto element = std::make_unique<FeedElement>();
        element->name = part.name;
        element->prefix = prefixOf(part.name);
        element->local = localOf(part.name);
        element->ns = lookup(element->prefix);
        const FeedElement *parent = open.empty() ? nullptr : open.back();
        element->base = parent ? parent->base : documentAddress;
        element->lang = parent ? parent->lang : std::string();
        element->attributes.reserve(part.attributes.size());
        for (const XmlScanner::Attribute &attribute : part.attributes) {
            FeedElement::Attribute a{
                attribute.name, {}, std::string(localOf(attribute.name)), attribute.value};
            if (const std::string_view prefix = prefixOf(attribute.name);
                !prefix.empty() && prefix != "xmlns") {
                a.ns = lookup(prefix);
            }
            if (a.ns == ns::kXml && a.local == "base") {
                element->base = QString::fromStdString(element->resolved(a.value));
            } else if (a.ns == ns::kXml && a.local == "lang") {
                element->lang = a.value;
            }
            element->attributes.push_back(std::move(a));
        }
        return element;
    }

    void close() {
        open.pop_back();
        declared.resize(marks.back());
        marks.pop_back();
    }
};

FeedTreeReader::FeedTreeReader(const QString &path, const QString &documentAddress, FeedElementSink &sink)
    : m_state(std::make_unique<State>(documentAddress, sink)) {
    m_state->scanner.recover = true;
    m_state->scanner.loadFile(path);
}

FeedTreeReader::~FeedTreeReader() = default;

QString FeedTreeReader::errorString() const {
    if (m_state->scanner.hadError() || !m_state->truncated) {
        return m_state->scanner.errorString();
    }
    return QCoreApplication::translate("FeedTreeReader",
                                       "An entry has more than %1 elements; the rest of it was left out")
        .arg(kMaxHeldElements);
}

bool FeedTreeReader::step() {
    State &s = *m_state;
    while (!s.ended && s.scanner.next()) {
        const XmlScanner::Part &part = s.scanner.part();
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
            if (s.open.size() > 1 && s.held >= kMaxHeldElements) {
                s.truncated = true;
                s.skipDepth = empty ? -1 : part.depth;
                break;
            }
            std::unique_ptr<FeedElement> element = s.make(part);
            if (s.sink.skipped(*s.open.back(), *element)) {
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
            if (empty) {
                s.close();
                if (s.open.size() == 1) {
                    s.sink.child(std::move(s.current));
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
                s.sink.child(std::move(s.current));
                return true;
            }
            break;
        case XmlScanner::PartKind::Text:
        case XmlScanner::PartKind::CData:
            if (s.open.size() > 1) {
                FeedElement *element = s.open.back();
                (element->children.empty() ? element->text : element->children.back()->tail) += part.content;
            }
            break;
        default:
            break;
        }
    }
    s.ended = true;
    return false;
}

RssOutput::Part &RssOutput::push(platform::XmlScanner::PartKind kind, int depth) {
    Part &part = m_parts.emplace_back();
    part.kind = kind;
    part.depth = depth;
    return part;
}

bool RssOutput::take(Part &part) {
    if (m_head == m_parts.size() || (m_begun && !m_declared)) {
        return false;
    }
    std::swap(part, m_parts[m_head++]);
    if (m_head == m_parts.size()) {
        m_parts.clear();
        m_head = 0;
    }
    return true;
}

void RssOutput::begin() {
    startTag("rss", {{"version", "2.0"}}, 0, false);
    startTag("channel", {}, 1, false);
    m_begun = true;
}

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

void RssOutput::end() {
    declareNamespaces();
    push(XmlScanner::PartKind::EndTag, 1).name = "channel";
    push(XmlScanner::PartKind::EndTag, 0).name = "rss";
}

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

void RssOutput::startTag(std::string name, std::vector<XmlScanner::Attribute> attributes, int depth,
                         bool empty) {
    while (!m_scopes.empty() && m_scopes.back().first >= depth) {
        m_scopes.pop_back();
    }
    if (m_declared) {
        const size_t given = attributes.size();
        declareLate(name, attributes, depth, !empty);
        for (size_t i = 0; i < given; ++i) {
            const std::string attributeName = attributes[i].name;
            declareLate(attributeName, attributes, depth, !empty);
        }
    }
    Part &part = push(empty ? XmlScanner::PartKind::EmptyTag : XmlScanner::PartKind::StartTag, depth);
    part.name = std::move(name);
    part.attributes = std::move(attributes);
}

void RssOutput::text(std::string_view value, int depth) {
    if (value.empty()) {
        return;
    }
    if (!m_parts.empty() && m_head < m_parts.size() && m_parts.back().kind == XmlScanner::PartKind::Text &&
        m_parts.back().depth == depth) {
        m_parts.back().content.append(value);
        return;
    }
    push(XmlScanner::PartKind::Text, depth).content.assign(value);
}

void RssOutput::element(std::string_view name, std::string_view value, int depth) {
    element(name, value, depth, {});
}

namespace {
std::vector<XmlScanner::Attribute> given(const std::vector<std::pair<std::string, std::string>> &attributes) {
    std::vector<XmlScanner::Attribute> out;
    out.reserve(attributes.size());
    for (const auto &[key, value] : attributes) {
        if (!value.empty()) {
            out.push_back({key, value});
        }
    }
    return out;
}
} // namespace

void RssOutput::element(std::string_view name, std::string_view value, int depth,
                        const std::vector<std::pair<std::string, std::string>> &attributes) {
    if (value.empty()) {
        return;
    }
    startTag(std::string(name), given(attributes), depth + 1, false);
    text(value, depth + 2);
    push(XmlScanner::PartKind::EndTag, depth + 1).name.assign(name);
}

void RssOutput::open(std::string_view name, int depth) {
    startTag(std::string(name), {}, depth + 1, false);
}

void RssOutput::close(std::string_view name, int depth) {
    push(XmlScanner::PartKind::EndTag, depth + 1).name.assign(name);
    if (depth == 1 && name == "item") {
        declareNamespaces();
    }
}

void RssOutput::tag(std::string_view name, const std::vector<std::pair<std::string, std::string>> &attributes,
                    int depth, bool empty) {
    startTag(std::string(name), given(attributes), depth + 1, empty);
}

std::string RssOutput::prefixFor(const std::string &uri, const std::string &wanted) {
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
    static const std::pair<std::string_view, std::string_view> kUsual[] = {
        {ns::kAtom, "atom"},
        {ns::kAtom03, "atom03"},
        {ns::kDc, "dc"},
        {ns::kContent, "content"},
        {ns::kRdf, "rdf"},
        {"http://search.yahoo.com/mrss/", "media"},
        {"http://www.itunes.com/dtds/podcast-1.0.dtd", "itunes"},
        {"http://purl.org/rss/1.0/modules/syndication/", "sy"}};
    std::string prefix = wanted;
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
    m_namespaces.emplace_back(prefix, uri);
    return prefix;
}

void RssOutput::copy(const FeedElement &element, int depth) {
    // The copy's names under the prefixes of this document.
    const std::string prefix = prefixFor(element.ns, element.prefix);
    std::string name = prefix.empty() ? element.local : prefix + ':' + element.local;
    std::vector<XmlScanner::Attribute> attributes;
    attributes.reserve(element.attributes.size());
    for (const FeedElement::Attribute &a : element.attributes) {
        if (a.name == "xmlns" || a.name.starts_with("xmlns:")) {
            continue;
        }
        const std::string attributePrefix =
            a.ns.empty() ? std::string() : prefixFor(a.ns, std::string(prefixOf(a.name)));
        attributes.push_back({attributePrefix.empty() ? a.local : attributePrefix + ':' + a.local, a.value});
    }
    startTag(name, std::move(attributes), depth + 1, false);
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
    for (const auto &[name, offset] : kZones) {
        if (s.endsWith(QLatin1String(name), Qt::CaseInsensitive)) {
            s = s.chopped(qsizetype(qstrlen(name))) + QLatin1String(offset);
            break;
        }
    }
    return QDateTime::fromString(s, Qt::RFC2822Date);
}

} // namespace

std::string rfc822Date(std::string_view text) {
    const QDateTime date = parseDate(text);
    if (!date.isValid()) {
        return std::string(text);
    }
    return QLocale::c()
        .toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toStdString();
}

qint64 dateInstant(std::string_view text) {
    const QDateTime date = parseDate(text);
    return date.isValid() ? date.toSecsSinceEpoch() : -1;
}

} // namespace tidewell::feeds
