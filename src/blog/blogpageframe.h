#pragma once

#include <QString>
#include <QStringList>

namespace tidewell::blog {

// What makes a generated page a whole HTML5 document that looks like the rest of the blog: the doctype,
// the character set (servers that name none would garble every accent), the viewport, the style sheets
// of the index template and, when a feed is written, the link that names it.
struct PageFrame {
    QString language;        // the index template's lang; empty: none said
    QStringList stylesheets; // as the index template names them, copied beside the pages
    QString feedTitle;       // empty when no feed is written

    // The frame of the pages of a run: language and style sheets taken from the index template.
    static PageFrame of(const QByteArray &indexTemplate, const QString &feedTitle);

    // The feed's <link rel="alternate"> line; empty without a feed.
    QString feedLink() const;
    // From "<!DOCTYPE html>" to the opening body tag of class bodyClass. A page shown inside the index
    // page's frame opens its links in the whole window (inFrame), so an entry's page is never shown in
    // a frame with a second masthead.
    QString head(const QString &title, const QString &bodyClass, bool inFrame) const;
    // "</body>" and "</html>".
    static QString tail();
};

} // namespace tidewell::blog
