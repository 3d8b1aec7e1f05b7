#pragma once

#include "platform/progress.h"
#include "platform/result.h"

#include <QCoreApplication>
#include <QString>

namespace tidewell::platform {
class DbConnection;
}

namespace tidewell::blog {

struct SiteWriting;

// What a publishing run reports besides its status texts, as the wizard shows them: the record counts
// ("k Records processed..") in a field of their own, and a beep at each month with entries.
class PublishProgress : public platform::Progress {
public:
    virtual void recordCount(const QString &text) { (void)text; }
    virtual void monthStarted() {}
};

// The archive pages of a publishing run: the month list "months.htm", a page for each of the twelve
// months listing its archived entries (every year together, newest first), and a page per archived entry.
class BlogArchives final {
    Q_DECLARE_TR_FUNCTIONS(BlogArchives)

public:
    static platform::Status write(platform::DbConnection &connection, SiteWriting &site,
                                  PublishProgress &progress);
};

} // namespace tidewell::blog
