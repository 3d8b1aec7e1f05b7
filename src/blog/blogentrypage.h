#pragma once

#include "blog/bloginformation.h"
#include "blog/blogpageframe.h"
#include "platform/result.h"

#include <memory>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::channel {
class LocalMedia;
}

namespace tidewell::blog {

struct BlogEntry;
class BlogPageNames;
class PageFolder;
class TemplateFiles;

// An entry's own page, active or archived alike: a whole page with the blog's masthead (without the
// update time, so an unchanged entry's page comes out the same on every run), the entry from "blogs.htm"
// with its whole text, and a link back to the index.
class EntryPageWriter final {
    Q_DECLARE_TR_FUNCTIONS(EntryPageWriter)

public:
    // The pictures and media entries take from the local disk go to "media/" of outputFolder.
    EntryPageWriter(TemplateFiles &templates, const PageFrame &frame, const BlogInformation &information,
                    QString outputFolder);
    ~EntryPageWriter();

    // Reads the templates the pages are made of.
    platform::Status prepare();
    // The masthead as the pages show it (its pictures are copied by the caller).
    const QString &masthead() const { return m_masthead; }
    const QStringList &entryTemplate() const { return m_blogs; }
    // The entry's body as it goes onto a page: markup it leaves open is closed, its local pictures and
    // media published beside the pages.
    platform::Result<QString> bodyOf(const BlogEntry &entry);
    // What was left out: local files that are no picture, audio or video, each with its entry.
    const QStringList &notes() const { return m_notes; }

    platform::Status write(const BlogEntry &entry, const QString &page);
    // The same with the entry's values as placeholders::entryValues gave them for this page (with any
    // text: the body takes its place).
    platform::Status write(const BlogEntry &entry, const QString &page,
                           QList<std::pair<QString, QString>> values);

    static const QString kMediaFolder;

private:
    TemplateFiles &m_templates;
    const PageFrame &m_frame;
    BlogInformation m_information;
    QString m_output;
    QString m_masthead;
    QStringList m_blogs;
    std::unique_ptr<channel::LocalMedia> m_media;
    std::unique_ptr<PageFolder> m_folder;
    QStringList m_notes;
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
