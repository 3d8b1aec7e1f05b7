/*
 * Finds the manual section for a widget by walking from it up through its parent widgets and
 * checking each one against a fixed table that pairs window classes with anchors of the manual
 * page. The same table supplies the list of all anchors, once each. manualUrl turns an anchor into
 * a file URL of the page in the program folder, with the anchor as the fragment.
 */
#include "shell/manualsection.h"

#include "blog/rss_article.h"
#include "blog/rss_blogconfig.h"
#include "blog/rss_publishblog.h"
#include "channel/mdi_newchannel.h"
#include "channel/rss_imageedit.h"
#include "feeds/rss_iehistory.h"
#include "feeds/rss_import.h"
#include "feeds/rss_importopml.h"
#include "feeds/rss_validator.h"
#include "platform/folders.h"
#include "shell/rss_config.h"
#include "transfer/rss_exportdb.h"
#include "transfer/rss_upload.h"
#include "transfer/rss_uploadblog.h"

#include <QWidget>

namespace tidewell::shell {

namespace {
// One row of the table: a window class, given by its meta-object, and the anchor its help opens
// at.
struct SectionOf {
    const QMetaObject *window;
    const char *anchor;
};

// The anchors are ids in tidewell.html; the manual's tests keep the two in step.
const SectionOf kSections[] = {
    {&channel::Tchannelchild::staticMetaObject, "channels"},
    {&channel::Tfrm_imageedit::staticMetaObject, "channel-image"},
    {&feeds::Tfrm_import::staticMetaObject, "import"},
    {&feeds::Tfrm_iehistory::staticMetaObject, "import"},
    {&feeds::Tfrm_importopml::staticMetaObject, "opml"},
    {&feeds::Tfrm_validator::staticMetaObject, "validation"},
    {&transfer::Tfrm_exportdb::staticMetaObject, "export"},
    {&transfer::Tfrm_upload::staticMetaObject, "upload"},
    {&blog::Tfrm_article::staticMetaObject, "blog"},
    {&blog::Tfrm_blogconfig::staticMetaObject, "blog-configuration"},
    {&blog::Tfrm_publishblog::staticMetaObject, "publishing"},
    {&transfer::Tfrm_uploadblog::staticMetaObject, "blog-upload"},
    {&Tfrm_config::staticMetaObject, "configuration"},
};

// Rows are tried in table order and the first match wins. inherits() also matches subclasses, so a
// class derived from a listed window gets that window's section.
QString sectionOfWindow(const QWidget *widget) {
    for (const SectionOf &entry : kSections) {
        // widget is never null here: the only caller stops its loop at a null parent.
        if (widget->metaObject()->inherits(entry.window)) {
            return QString::fromLatin1(entry.anchor);
        }
    }
    return {};
}
} // namespace

QString manualSection(const QWidget *widget) {
    // Up through the widget's parents: a child window inside the main window, a dialog's owner.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        QString section = sectionOfWindow(w);
        if (!section.isEmpty()) {
            return section;
        }
    }
    // Also reached when widget itself is null, for example when nothing has the focus.
    return {};
}

// Anchors keep the order of their first row. Both import windows share "import", so the 13 rows
// give 12 anchors.
QStringList manualSections() {
    QStringList out;
    for (const SectionOf &entry : kSections) {
        const QString anchor = QString::fromLatin1(entry.anchor);
        if (!out.contains(anchor)) {
            out.append(anchor);
        }
    }
    return out;
}

QUrl manualUrl(const QString &section) {
    QUrl url = QUrl::fromLocalFile(platform::Folders::programFile(QStringLiteral("tidewell.html")));
    // With an empty section no fragment is set, and the page opens at its top.
    if (!section.isEmpty()) {
        url.setFragment(section);
    }
    return url;
}

} // namespace tidewell::shell
