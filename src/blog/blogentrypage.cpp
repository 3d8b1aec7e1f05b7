/*
 * Builds the HTML page of one blog entry. prepare reads "blogs.htm" and "masthead.htm" through the
 * TemplateFiles and fills the masthead's placeholders once from the blog information, so it must
 * succeed before any write. write gets the body from bodyOf, which closes open markup, has
 * LocalMedia publish local files under "media/" of the output folder and keeps LocalMedia's
 * messages as notes. It then wraps the masthead, the entry lines from the template and a back link
 * in the frame's head and tail, and hands the UTF-8 bytes to the PageFolder.
 */
#include "blog/blogentrypage.h"

#include "blog/blogentries.h"
#include "blog/blogpublisherpages.h"
#include "channel/localmedia.h"
#include "platform/htmlbalance.h"

namespace tidewell::blog {

using platform::Result;
using platform::Status;

const QString EntryPageWriter::kMediaFolder = QStringLiteral("media");

EntryPageWriter::EntryPageWriter(TemplateFiles &templates, const PageFrame &frame,
                                 const BlogInformation &information, QString outputFolder)
    : m_templates(templates), m_frame(frame), m_information(information), m_output(std::move(outputFolder)),
      m_media(std::make_unique<channel::LocalMedia>(m_output, kMediaFolder)),
      m_folder(std::make_unique<PageFolder>(m_output)) {}

EntryPageWriter::~EntryPageWriter() = default;

Status EntryPageWriter::prepare() {
    const Result<QStringList> blogs = m_templates.lines(QStringLiteral("blogs.htm"));
    if (!blogs) {
        return blogs;
    }
    m_blogs = *blogs;
    const Result<QStringList> masthead = m_templates.lines(QStringLiteral("masthead.htm"));
    if (!masthead) {
        return masthead;
    }
    const placeholders::Values values = placeholders::blogValues(m_information, QString());
    m_masthead.clear();
    for (const QString &line : *masthead) {
        // Each masthead line is substituted and then ended with CRLF, so the finished masthead
        // always ends in a line break before the main element.
        placeholders::substitute(m_masthead, line, values);
        m_masthead += QLatin1String("\r\n");
    }
    return {};
}

Result<QString> EntryPageWriter::bodyOf(const BlogEntry &entry) {
    const Result<channel::PublishedMedia> media = m_media->publish(platform::balancedHtml(entry.blogtext));
    if (!media) {
        return media;
    }
    for (const QString &message : media->messages) {
        // Each message LocalMedia returns becomes one note naming the entry's title and stored
        // date, so notes from many entries in one run can be told apart.
        m_notes.append(tr("Entry \"%1\" of %2: %3").arg(entry.row.title, entry.row.date, message));
    }
    return media->html;
}

Status EntryPageWriter::write(const BlogEntry &entry, const QString &page) {
    // The entry's values are made with empty text; the other overload puts the published body in
    // the text's place with setText.
    return write(entry, page, placeholders::entryValues(entry, page, QString()));
}

Status EntryPageWriter::write(const BlogEntry &entry, const QString &page, placeholders::Values values) {
    const Result<QString> body = bodyOf(entry);
    if (!body) {
        return body;
    }
    placeholders::setText(values, *body);
    QString out = m_frame.head(entry.row.title, QStringLiteral("entry-page"), false);
    // Room for the whole page at once: the body and the template lines around it, grown once, not per part.
    out.reserve(out.size() + m_masthead.size() + body->size() + 2048);
    out += m_masthead;
    appendLine(out, QStringLiteral("<main class=\"page\">"));
    out += placeholders::entryLines(m_blogs, entry, values);
    appendLine(out, QStringLiteral("<p class=\"back-link\"><a href=\"index.htm\">&lt;--</a></p>"));
    appendLine(out, QStringLiteral("</main>"));
    out += PageFrame::tail();
    // The page name gets ".htm" appended: a page "entry12" is written as "entry12.htm" in the
    // output folder.
    return m_folder->write(page + QLatin1String(".htm"), out.toUtf8());
}

} // namespace tidewell::blog
