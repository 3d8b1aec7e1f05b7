#pragma once

#include "blog/bloginformation.h"
#include "blog/blogpageframe.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::blog {

struct BlogEntry;
class BlogPageNames;
class TemplateFiles;

// An entry's own page, active or archived alike: a whole page with the blog's masthead (without the
// update time, so an unchanged entry's page comes out the same on every run), the entry from "blogs.htm"
// with its whole text, and a link back to the index.
class EntryPageWriter final {
public:
    EntryPageWriter(TemplateFiles &templates, const PageFrame &frame, const BlogInformation &information,
                    QString outputFolder);

    // Reads the templates the pages are made of.
    platform::Status prepare();
    // The masthead as the pages show it (its pictures are copied by the caller).
    const QString &masthead() const { return m_masthead; }
    const QStringList &entryTemplate() const { return m_blogs; }
    // The entry's body as it goes onto a page: markup it leaves open is closed.
    static QString bodyOf(const BlogEntry &entry);

    platform::Status write(const BlogEntry &entry, const QString &page);

private:
    TemplateFiles &m_templates;
    const PageFrame &m_frame;
    BlogInformation m_information;
    QString m_output;
    QString m_masthead;
    QStringList m_blogs;
};

// What the passes of one publishing run share.
struct SiteWriting {
    TemplateFiles &templates;
    const PageFrame &frame;
    BlogPageNames &names;
    EntryPageWriter &entryPages;
    QString folder;
    platform::Progress &progress;
};

} // namespace tidewell::blog
