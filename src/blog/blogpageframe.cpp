/*
 * Builds the head and tail shared by every generated page. PageFrame::of derives the frame from
 * the index template: the lang value of its html tag, the feed title, and the copied names of the
 * stylesheets the template references, each once, in order of first reference. head writes the
 * doctype, the html tag with that language, the meta lines and the escaped title. It adds a link
 * per stylesheet, the feed link when a feed title is set, and an optional base target, then a
 * generator comment and the opening body tag. tail closes what head opened.
 */
#include "blog/blogpageframe.h"

#include "blog/blogfeed.h"
#include "blog/blogpublisherpages.h"
#include "blog/blogpublisherrefs.h"
#include "channel/rss_global.h"
#include "platform/markupescape.h"

#include <QRegularExpression>

namespace tidewell::blog {

namespace {

QString escaped(const QString &text) {
    return escapedMarkup(text, platform::MarkupEscape::Attribute);
}

QString languageOf(const QByteArray &html) {
    // Matches the html tag's lang attribute, quoted or not, as 1 to 35 letters, digits or hyphens,
    // ignoring case: `<HTML Lang="en-GB">` gives "en-GB".
    static const QRegularExpression htmlTag(
        QStringLiteral("<html\\b[^>]*\\blang\\s*=\\s*[\"']?([A-Za-z0-9-]{1,35})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = htmlTag.match(QString::fromUtf8(html));
    // No match gives an empty language, and head then writes a plain "<html>".
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

PageFrame PageFrame::of(const QByteArray &indexTemplate, const QString &feedTitle) {
    PageFrame frame;
    frame.language = languageOf(indexTemplate);
    frame.feedTitle = feedTitle;
    for (const QString &reference : referencedFiles(indexTemplate)) {
        // Only references ending in lower-case ".css" count; a reference with no copied name, or
        // whose name is already listed, is skipped.
        if (reference.endsWith(QLatin1String(".css"))) {
            const QString name = copiedName(reference);
            if (!name.isEmpty() && !frame.stylesheets.contains(name)) {
                frame.stylesheets.append(name);
            }
        }
    }
    return frame;
}

QString PageFrame::feedLink() const {
    // Only a null title means no feed; an empty but non-null title still produces a feed link with
    // an empty title.
    if (feedTitle.isNull()) {
        return {};
    }
    return QLatin1String("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"") +
           escaped(feedTitle) + QLatin1String("\" href=\"") + BlogFeed::kFileName + QLatin1String("\">");
}

QString PageFrame::head(const QString &title, const QString &bodyClass, bool inFrame) const {
    QString out;
    // Every page starts with one: grown once, not line by line.
    out.reserve(640 + title.size());
    appendLine(out, QStringLiteral("<!DOCTYPE html>"));
    appendLine(out, language.isEmpty()
                        ? QStringLiteral("<html>")
                        : QLatin1String("<html lang=\"") + escaped(language) + QLatin1String("\">"));
    appendLine(out, QStringLiteral("<head>"));
    appendLine(out, QStringLiteral("<meta charset=\"utf-8\">"));
    appendLine(out,
               QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    appendLine(out, QLatin1String("<title>") + escaped(title) + QLatin1String("</title>"));
    for (const QString &sheet : stylesheets) {
        appendLine(out,
                   QLatin1String("<link rel=\"stylesheet\" href=\"") + escaped(sheet) + QLatin1String("\">"));
    }
    if (const QString link = feedLink(); !link.isEmpty()) {
        appendLine(out, link);
    }
    if (inFrame) {
        // Pages shown inside a frame get a base target of _top, so their links replace the whole
        // window rather than only the frame.
        appendLine(out, QStringLiteral("<base target=\"_top\">"));
    }
    appendLine(out, QStringLiteral("</head>"));
    appendLine(out, QLatin1String("<!-- Blog data generated with ") + channel::kVersionText +
                        QLatin1String(" -->"));
    appendLine(out, QLatin1String("<body class=\"") + bodyClass + QLatin1String("\">"));
    return out;
}

QString PageFrame::tail() {
    // Closes the body and html tags that head opens, each on its own CRLF-ended line.
    return QStringLiteral("</body>\r\n</html>\r\n");
}

} // namespace tidewell::blog
