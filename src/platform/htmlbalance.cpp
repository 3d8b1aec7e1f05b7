#include "platform/htmlbalance.h"

#include <QList>
#include <QSet>

namespace tidewell::platform {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameChar(QChar c) {
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char(':') || c == QLatin1Char('_');
}

const QSet<QString> &voidElements() {
    static const QSet<QString> names = {
        QStringLiteral("area"),  QStringLiteral("base"), QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),   QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"), QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr")};
    return names;
}

// Elements whose start closes an open paragraph.
const QSet<QString> &closesParagraph() {
    static const QSet<QString> names = {
        QStringLiteral("address"),    QStringLiteral("article"),  QStringLiteral("aside"),
        QStringLiteral("blockquote"), QStringLiteral("details"),  QStringLiteral("div"),
        QStringLiteral("dl"),         QStringLiteral("fieldset"), QStringLiteral("figcaption"),
        QStringLiteral("figure"),     QStringLiteral("footer"),   QStringLiteral("form"),
        QStringLiteral("h1"),         QStringLiteral("h2"),       QStringLiteral("h3"),
        QStringLiteral("h4"),         QStringLiteral("h5"),       QStringLiteral("h6"),
        QStringLiteral("header"),     QStringLiteral("hr"),       QStringLiteral("main"),
        QStringLiteral("menu"),       QStringLiteral("nav"),      QStringLiteral("ol"),
        QStringLiteral("p"),          QStringLiteral("pre"),      QStringLiteral("section"),
        QStringLiteral("table"),      QStringLiteral("ul")};
    return names;
}

// Elements of a whole document that have no place in a fragment: their tags are dropped, their content kept.
const QSet<QString> &documentElements() {
    static const QSet<QString> names = {QStringLiteral("html"), QStringLiteral("head"),
                                        QStringLiteral("body")};
    return names;
}

// Elements whose content is text up to their end tag.
bool isRawText(const QString &name) {
    return name == QLatin1String("script") || name == QLatin1String("style") ||
           name == QLatin1String("textarea") || name == QLatin1String("title");
}

struct Tag {
    QString name; // lower case
    bool end = false;
    bool selfClosing = false;
    qsizetype length = 0; // of the whole tag in the text; 0 when the text holds no whole tag here
};

// The tag starting at from ('<'), attributes with quoted values skipped as a whole.
Tag readTag(const QString &html, qsizetype from) {
    Tag tag;
    qsizetype i = from + 1;
    if (i < html.size() && html.at(i) == QLatin1Char('/')) {
        tag.end = true;
        ++i;
    }
    if (i >= html.size() || !isAsciiLetter(html.at(i))) {
        return tag;
    }
    const qsizetype nameFrom = i;
    while (i < html.size() && isNameChar(html.at(i))) {
        ++i;
    }
    tag.name = html.mid(nameFrom, i - nameFrom).toLower();
    QChar quote;
    for (; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            tag.selfClosing = html.at(i - 1) == QLatin1Char('/');
            tag.length = i + 1 - from;
            return tag;
        }
    }
    return tag;
}

class Balancer final {
public:
    explicit Balancer(const QString &html) : m_html(html) { m_out.reserve(html.size() + 16); }

    QString run() {
        qsizetype from = 0;
        while (from < m_html.size()) {
            const qsizetype lt = m_html.indexOf(QLatin1Char('<'), from);
            if (lt < 0) {
                m_out += QStringView(m_html).mid(from);
                break;
            }
            m_out += QStringView(m_html).mid(from, lt - from);
            from = markup(lt);
        }
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            closeTag(m_open.at(i));
        }
        return m_out;
    }

private:
    // Handles what starts at '<'; the position after it.
    qsizetype markup(qsizetype lt) {
        const QStringView rest = QStringView(m_html).mid(lt);
        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype end = m_html.indexOf(QLatin1String("-->"), lt + 4);
            if (end < 0) {
                m_out += QLatin1String("&lt;");
                return lt + 1;
            }
            m_out += QStringView(m_html).mid(lt, end + 3 - lt);
            return end + 3;
        }
        const Tag tag = readTag(m_html, lt);
        if (tag.length == 0) {
            m_out += QLatin1String("&lt;");
            return lt + 1;
        }
        const qsizetype after = lt + tag.length;
        if (documentElements().contains(tag.name)) {
            return after;
        }
        if (tag.end) {
            endTag(tag, lt);
            return after;
        }
        if (closesParagraph().contains(tag.name)) {
            closeParagraph();
        }
        m_out += QStringView(m_html).mid(lt, tag.length);
        if (voidElements().contains(tag.name) || tag.selfClosing) {
            return after;
        }
        if (isRawText(tag.name)) {
            // Up to its own end tag; without one, the rest of the text is its content.
            const QString close = QLatin1String("</") + tag.name;
            const qsizetype end = m_html.indexOf(close, after, Qt::CaseInsensitive);
            const qsizetype stop = end < 0 ? m_html.size() : end;
            m_out += QStringView(m_html).mid(after, stop - after);
            if (end < 0) {
                closeTag(tag.name);
                return stop;
            }
            const Tag endTag = readTag(m_html, end);
            m_out += QStringView(m_html).mid(end, endTag.length ? endTag.length : close.size());
            return end + (endTag.length ? endTag.length : close.size());
        }
        m_open.append(tag.name);
        return after;
    }

    void endTag(const Tag &tag, qsizetype lt) {
        const qsizetype at = m_open.lastIndexOf(tag.name);
        if (at < 0) {
            return; // it would close an element of the page around the fragment
        }
        for (qsizetype i = m_open.size() - 1; i > at; --i) {
            closeTag(m_open.at(i));
        }
        m_open.resize(at);
        m_out += QStringView(m_html).mid(lt, tag.length);
    }

    void closeParagraph() {
        const qsizetype at = m_open.lastIndexOf(QStringLiteral("p"));
        if (at < 0) {
            return;
        }
        for (qsizetype i = m_open.size() - 1; i >= at; --i) {
            closeTag(m_open.at(i));
        }
        m_open.resize(at);
    }

    void closeTag(const QString &name) { m_out += QLatin1String("</") + name + QLatin1Char('>'); }

    const QString &m_html;
    QString m_out;
    QList<QString> m_open;
};

} // namespace

QString balancedHtml(const QString &html) {
    if (!html.contains(QLatin1Char('<'))) {
        return html;
    }
    return Balancer(html).run();
}

} // namespace tidewell::platform
