#pragma once

#include "blog/blogentries.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tidewell::blog {

// The page names (without ".htm") of one publishing run. An entry's page is named after its guid, which
// it keeps for life, so links to it last. A guid that would overwrite another page (a second entry with
// the same guid, "index", "blogentries", "months", a month's name) or that is no file name gets another
// name, the same on every run of the same blog, and the run says so.
class BlogPageNames final {
    Q_DECLARE_TR_FUNCTIONS(BlogPageNames)

public:
    BlogPageNames();

    // The page of the entry; asked again for the same entry, the same name.
    QString nameFor(EntryTable table, const BlogEntry &entry);
    // One text for each entry that did not get its guid as its page name.
    const QStringList &notes() const { return m_notes; }

private:
    static bool isUsable(const QString &guid);
    bool isTaken(const QString &name) const;

    QSet<QString> m_taken;             // lower case: a server may not tell letter cases apart
    QHash<qint64, QString> m_given[2]; // per table: id -> name
    QStringList m_notes;
};

} // namespace tidewell::blog
