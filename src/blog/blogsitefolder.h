#pragma once

#include "platform/result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::blog {

// The published folder, replaced whole by a publishing run: the run writes the new site into a folder
// beside the old one, and only a complete site is swapped in (one atomic exchange of the two folders), so
// a failed or killed run leaves the previous site as it was, and an upload never sees half a site.
// What a run never writes itself (subfolders and hidden files such as ".htaccess") is carried over.
class BlogSiteFolder final {
    Q_DECLARE_TR_FUNCTIONS(BlogSiteFolder)

public:
    // generatedFolders: subfolders a run writes itself, never carried over from the old site.
    BlogSiteFolder(QString publishedFolder, QStringList generatedFolders);
    // Without commit(), the new folder is removed.
    ~BlogSiteFolder();
    Q_DISABLE_COPY_MOVE(BlogSiteFolder)

    // Clears what killed runs left beside the published folder and makes an empty folder for the new site.
    platform::Status begin();
    // Where the run writes the new site.
    const QString &folder() const { return m_building; }
    // Carries the old site's subfolders and hidden files over (those the new site lacks), then swaps the
    // new site in and removes the old one. Shows "Removing old file called NAME" for each page replaced.
    platform::Status commit(platform::Progress &progress);

private:
    platform::Status carryOver();
    platform::Status swapIn();

    QString m_published;
    QString m_building;
    QStringList m_generated;
    bool m_committed = false;
};

} // namespace tidewell::blog
