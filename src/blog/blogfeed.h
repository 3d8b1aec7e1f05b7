#pragma once

#include "platform/result.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QString>

namespace tidewell::blog {

struct BlogEntry;

// What the wizard's generator options give the feed.
struct FeedOptions {
    QString title;       // chan_title
    QString description; // chan_des
    QString path;        // blogpath: the blog's address, ending in "/"
};

// The fields as ticking "Generate RSS feed from blogs" fills them: the blog's name, the usual
// description, and the "site" setting as the remote path (see remotePath).
FeedOptions defaultFeedOptions(const QString &blogName, const QString &site);
// site with "/" appended when it is not empty and does not end in one.
QString remotePath(const QString &site);

// The blog feed: "news.xml", an RSS 2.0 file of the active entries, newest first, written entry by entry
// as the publishing run reaches them. Values are escaped for XML; each item's guid is its page's address,
// which lasts, and its date is the entry's own local date and time, written in UTC.
class BlogFeed final {
    Q_DECLARE_TR_FUNCTIONS(BlogFeed)

public:
    static const QString kFileName;
    // The program's home page, named in the feed's generator line.
    static const QString kHomePage;

    // Readers resolve an item's link against nothing else: without an absolute http(s) address of the
    // blog, a feed's links lead nowhere. Empty when path is one; else why no feed can be written.
    static QString addressProblem(const QString &path);
    // A date and time as stored, read as local time; an error naming the entry when it is no date.
    static platform::Result<QDateTime> entryMoment(const BlogEntry &entry);

    BlogFeed(const QString &outputFolder, FeedOptions options);

    // The channel lines.
    platform::Status begin();
    // One item: the entry whose page is page.htm.
    platform::Status add(const BlogEntry &entry, const QString &page);
    // The closing lines; the file is there whole from now on.
    platform::Status commit();

private:
    platform::Status write(const QString &text);

    platform::SafeFile m_file;
    FeedOptions m_options;
};

} // namespace tidewell::blog
