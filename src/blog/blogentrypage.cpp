#include "blog/blogentrypage.h"

#include "blog/blogentries.h"
#include "blog/blogpublisherpages.h"
#include "platform/htmlbalance.h"

namespace tidewell::blog {

using platform::Result;
using platform::Status;

EntryPageWriter::EntryPageWriter(TemplateFiles &templates, const PageFrame &frame,
                                 const BlogInformation &information, QString outputFolder)
    : m_templates(templates), m_frame(frame), m_information(information), m_output(std::move(outputFolder)) {}

Status EntryPageWriter::prepare() {
    const Result<QStringList> blogs = m_templates.lines(QStringLiteral("blogs.htm"));
    if (!blogs) {
        return Status::failure(blogs.error());
    }
    m_blogs = *blogs;
    const Result<QStringList> masthead = m_templates.lines(QStringLiteral("masthead.htm"));
    if (!masthead) {
        return Status::failure(masthead.error());
    }
    const placeholders::Values values = placeholders::blogValues(m_information, QString());
    m_masthead.clear();
    for (const QString &line : *masthead) {
        placeholders::substitute(m_masthead, line, values);
        m_masthead += QLatin1String("\r\n");
    }
    return {};
}

QString EntryPageWriter::bodyOf(const BlogEntry &entry) {
    return platform::balancedHtml(entry.blogtext);
}

Status EntryPageWriter::write(const BlogEntry &entry, const QString &page) {
    QString out = m_frame.head(entry.row.title, QStringLiteral("entry-page"), false);
    out += m_masthead;
    appendLine(out, QStringLiteral("<main class=\"page\">"));
    out += placeholders::entryLines(m_blogs, entry, placeholders::entryValues(entry, page, bodyOf(entry)));
    appendLine(out, QStringLiteral("<p class=\"back-link\"><a href=\"index.htm\">&lt;--</a></p>"));
    appendLine(out, QStringLiteral("</main>"));
    out += PageFrame::tail();
    return writeTextFile(m_output + QLatin1Char('/') + page + QLatin1String(".htm"), out);
}

} // namespace tidewell::blog
