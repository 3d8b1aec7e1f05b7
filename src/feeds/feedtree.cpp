#include "feeds/feedtree.h"

#include "platform/xmlscanner.h"

#include <algorithm>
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

std::unique_ptr<FeedElement> readFeedTree(const QString &path, const QString &documentAddress,
                                          QString *error) {
    XmlScanner scanner;
    scanner.recover = true;
    scanner.loadFile(path);
    std::unique_ptr<FeedElement> root;
    std::vector<FeedElement *> open;
    std::vector<std::pair<std::string, std::string>> declared; // prefix, uri; innermost last
    std::vector<size_t> marks;

    const auto lookup = [&](std::string_view prefix) -> std::string {
        if (prefix == "xml") {
            return std::string(ns::kXml);
        }
        for (auto it = declared.rbegin(); it != declared.rend(); ++it) {
            if (it->first == prefix) {
                return it->second;
            }
        }
        return {};
    };

    while (scanner.next()) {
        const XmlScanner::Part &part = scanner.part();
        switch (part.kind) {
        case XmlScanner::PartKind::StartTag:
        case XmlScanner::PartKind::EmptyTag: {
            if (!root && !open.empty()) {
                break;
            }
            if (root && open.empty()) {
                break; // a second root of a document read past its errors
            }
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
            FeedElement *raw = element.get();
            if (parent) {
                open.back()->children.push_back(std::move(element));
            } else {
                root = std::move(element);
            }
            if (part.kind == XmlScanner::PartKind::StartTag) {
                open.push_back(raw);
            } else {
                declared.resize(marks.back());
                marks.pop_back();
            }
            break;
        }
        case XmlScanner::PartKind::EndTag:
            if (!open.empty()) {
                open.pop_back();
                declared.resize(marks.back());
                marks.pop_back();
            }
            break;
        case XmlScanner::PartKind::Text:
        case XmlScanner::PartKind::CData:
            if (!open.empty()) {
                FeedElement *current = open.back();
                (current->children.empty() ? current->text : current->children.back()->tail) += part.content;
            }
            break;
        default:
            break;
        }
    }
    if (error) {
        *error = scanner.errorString();
    }
    return root;
}

void RssOutput::indent(int depth) {
    m_body.append(size_t(depth) * 2, ' ');
}

void RssOutput::element(std::string_view name, std::string_view value, int depth) {
    element(name, value, depth, {});
}

void RssOutput::element(std::string_view name, std::string_view value, int depth,
                        const std::vector<std::pair<std::string, std::string>> &attributes) {
    if (value.empty()) {
        return;
    }
    indent(depth);
    m_body += '<';
    m_body += name;
    for (const auto &[key, attributeValue] : attributes) {
        if (!attributeValue.empty()) {
            m_body += ' ';
            m_body += key;
            m_body += "=\"";
            appendXmlEscaped(m_body, attributeValue, true);
            m_body += '"';
        }
    }
    m_body += '>';
    appendXmlEscaped(m_body, value, false);
    m_body += "</";
    m_body += name;
    m_body += ">\n";
}

void RssOutput::open(std::string_view name, int depth) {
    tag(name, {}, depth, false);
}

void RssOutput::close(std::string_view name, int depth) {
    indent(depth);
    m_body += "</";
    m_body += name;
    m_body += ">\n";
}

void RssOutput::tag(std::string_view name, const std::vector<std::pair<std::string, std::string>> &attributes,
                    int depth, bool empty) {
    indent(depth);
    m_body += '<';
    m_body += name;
    for (const auto &[key, value] : attributes) {
        if (value.empty()) {
            continue;
        }
        m_body += ' ';
        m_body += key;
        m_body += "=\"";
        appendXmlEscaped(m_body, value, true);
        m_body += '"';
    }
    m_body += empty ? "/>\n" : ">\n";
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
    indent(depth);
    // The copy's names under the prefixes of this document; markup written as text would lose the shape.
    struct Writer {
        RssOutput &out;
        void write(const FeedElement &e) {
            const std::string prefix = out.prefixFor(e.ns, e.prefix);
            const std::string name = prefix.empty() ? e.local : prefix + ':' + e.local;
            std::string &body = out.m_body;
            body += '<';
            body += name;
            for (const FeedElement::Attribute &a : e.attributes) {
                if (a.name == "xmlns" || a.name.starts_with("xmlns:")) {
                    continue;
                }
                const std::string attributePrefix =
                    a.ns.empty() ? std::string() : out.prefixFor(a.ns, a.name);
                body += ' ';
                body += attributePrefix.empty() ? a.local : attributePrefix + ':' + a.local;
                body += "=\"";
                appendXmlEscaped(body, a.value, true);
                body += '"';
            }
            body += '>';
            appendXmlEscaped(body, e.text, false);
            for (const auto &child : e.children) {
                write(*child);
                appendXmlEscaped(body, child->tail, false);
            }
            body += "</";
            body += name;
            body += '>';
        }
    };
    Writer{*this}.write(element);
    m_body += '\n';
}

QByteArray RssOutput::document() const {
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"";
    for (const auto &[prefix, uri] : m_namespaces) {
        head += " xmlns:" + prefix + "=\"";
        appendXmlEscaped(head, uri, true);
        head += '"';
    }
    head += ">\n<channel>\n";
    QByteArray bytes;
    bytes.reserve(qsizetype(head.size() + m_body.size() + 32));
    bytes.append(head.data(), qsizetype(head.size()));
    bytes.append(m_body.data(), qsizetype(m_body.size()));
    bytes.append("</channel>\n</rss>\n");
    return bytes;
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
