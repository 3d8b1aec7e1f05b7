#pragma once

#include "blog/blogarchives.h"
#include "blog/blogfeed.h"
#include "platform/result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tidewell::blog {

// What a publishing run is asked to do besides the pages.
struct PublishOptions {
    bool feed = false; // also write news.xml
    FeedOptions feedOptions;
};

// One publishing run, shared by the wizard and tidewell-cli: writes the index page, the entries page and a
// page per active entry from the templates, copies the files they refer to, writes the feed when asked,
// then the archive pages, all into a new folder that replaces "published/" in the user folder when it is
// complete. The database is read in one read transaction, so the run sees one state of the blog.
class BlogPublisher final {
    Q_DECLARE_TR_FUNCTIONS(BlogPublisher)

public:
    enum class Outcome { Published, NothingToPublish };

    struct Report {
        Outcome outcome = Outcome::Published;
        // What the user should know of a run that went through: a feed not written, a page renamed.
        QStringList notes;
    };

    // "published" in the user folder.
    static QString publishedFolder();
    // The user's own templates ("template" in the user folder); each file it lacks comes from the shipped
    // templates.
    static QString userTemplateFolder();
    static QString shippedTemplateFolder();
    static QString nothingToPublishMessage();

    // A failure (a template that cannot be read, a file that cannot be written, a stored date that is no
    // date, the engine) ends the run with its message and leaves the published folder as it was. With
    // nothing to publish, the published folder stays as it was too.
    static platform::Result<Report> run(const PublishOptions &options, PublishProgress &progress);
    // The same with the record counts and the beeps going nowhere.
    static platform::Result<Report> run(const PublishOptions &options, platform::Progress &progress);
};

} // namespace tidewell::blog
