/*
 * Writes the archive part of a published blog from the archived table: the month list, a page for
 * each calendar month and a page for each archived entry. BlogArchives::write reads the month-list
 * template and reports the table's record count. It then sorts one cursor newest first and, for
 * each of the twelve months, filters it to that month, appends the month's line to the list and
 * builds the month page through writeMonthRows. Entries of every year share their month's page
 * because the filter compares only the stored month name. A failure from a template, the cursor or
 * a file write stops the run and is returned.
 */
#include "blog/blogarchives.h"

#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/blogentrypage.h"
#include "blog/blogpagenames.h"
#include "blog/blogpublisherpages.h"
#include "channel/rss_global.h"
#include "platform/dbcursor.h"
#include "platform/progress.h"

namespace tidewell::blog {

using platform::Result;
using platform::Status;

namespace {

const QString kMonthList = QStringLiteral("months.htm");

// Keeps the rows whose month column holds this name, the same text the entry writer stores from
// monthNames, so entries from every year fall on one page.
QString monthFilter(const QString &month) {
    return QLatin1String("[month] like \"") + month + QLatin1Char('"');
}

// The month list's line of a month with count archived entries.
QString monthLine(const QString &month, int count) {
    // A month with no archived entries is listed as plain text, not a link, although its page is
    // still written. With a count of 3, month M becomes a link to M.htm titled "3 Entries in this
    // archive" that opens in the blogframe frame.
    if (count == 0) {
        return month + QLatin1String("<br>");
    }
    return QLatin1String("<a href=\"") + month + QLatin1String(".htm\" title=\"") + QString::number(count) +
           QLatin1String(" Entries in this archive\" target=\"blogframe\">") + month +
           QLatin1String("</a><br>");
}

// The month's rows, each archived entry's page written on the way.
Status writeMonthRows(platform::DbCursor &cursor, SiteWriting &site, QString &page) {
    // The row template is read once for each month that has entries, before its first row.
    const Result<QStringList> archives = site.templates.lines(QStringLiteral("archives.htm"));
    if (!archives) {
        return archives;
    }
    // j serves only the status text and starts at 0. The cursor must already be open, filtered and
    // on the month's first row; the loop ends when the cursor reaches its end.
    for (int j = 0; !cursor.eof(); ++j) {
        site.progress.status(BlogArchives::tr("Publishing record # %1").arg(j));
        const Result<BlogEntry> entry = readEntry(cursor);
        if (!entry) {
            return entry;
        }
        // The name is looked up for the archived table, so the row's link and the page entryPages
        // writes carry the same name.
        const QString name = site.names.nameFor(EntryTable::Archived, *entry);
        // archives.htm knows the date (without the time) and the title link only.
        placeholders::Values values = placeholders::entryValues(*entry, name, QString(), false);
        values.removeIf([](const auto &value) {
            return value.first != QLatin1String("{$BLOG_DATE}") &&
                   value.first != QLatin1String("{$BLOG_TITLE}");
        });
        page += placeholders::entryLines(*archives, *entry, values);
        if (Status saved = site.entryPages.write(*entry, name); !saved) {
            return saved;
        }
        // Any failure to move on ends the run with that error instead of reading the same row
        // again.
        if (Status moved = cursor.next(); !moved) {
            return moved;
        }
    }
    return {};
}

} // namespace

Status BlogArchives::write(platform::DbConnection &connection, SiteWriting &site, PublishProgress &progress) {
    const Result<QStringList> head = site.templates.lines(kMonthList);
    if (!head) {
        return head;
    }
    QString monthList;
    for (const QString &line : *head) {
        appendLine(monthList, line);
    }

    platform::DbCursor cursor(connection);
    cursor.setTableName(kArchivedTable);
    if (Status opened = cursor.open(); !opened) {
        return opened;
    }
    // The count covers the whole archived table, before any filter. The cursor is then closed so
    // that its sort and filter can change; it is opened again for each month below.
    progress.recordCount(tr("%1 archived records processed..").arg(cursor.recordCount()));
    cursor.close();
    // Entries of one moment: the one added last first.
    for (const char *term : {"[date] DESC", "[time] DESC", "[id] DESC"}) {
        if (Status sorted = cursor.addSort(QLatin1String(term)); !sorted) {
            return sorted;
        }
    }

    const QString folder = site.folder + QLatin1Char('/');
    const QStringList &months = channel::monthNames();
    // Months are taken from index 1 to 12 of monthNames. Month i names both the filter and the
    // page file "<month>.htm".
    for (int i = 1; i <= 12; ++i) {
        const QString &month = months.at(i);
        site.progress.status(tr("Scanning month #%1").arg(i));
        if (Status filtered = cursor.setFilter(monthFilter(month)); !filtered) {
            return filtered;
        }
        if (Status on = cursor.setFiltered(true); !on) {
            return on;
        }
        // Closing and reopening applies the new filter, so recordCount counts only this month's
        // rows, across all years.
        cursor.close();
        if (Status opened = cursor.open(); !opened) {
            return opened;
        }
        const int count = cursor.recordCount();
        appendLine(monthList, monthLine(month, count));
        // A month page is shown in the index page's entries frame.
        QString page = site.frame.head(month, QStringLiteral("month-page"), true);
        appendLine(page, QStringLiteral("<main class=\"page\">"));
        // Only a month with entries triggers monthStarted and gets rows; an empty month still gets
        // a page holding just the back link.
        if (count > 0) {
            site.progress.status(tr("Processing %1").arg(month));
            progress.monthStarted();
            if (Status rows = writeMonthRows(cursor, site, page); !rows) {
                return rows;
            }
        }
        appendLine(page,
                   QStringLiteral("<p class=\"back-link\"><a href=\"blogentries.htm\" target=\"_self\">Back "
                                  "to previous page.</a></p>"));
        appendLine(page, QStringLiteral("</main>"));
        page += PageFrame::tail();
        if (Status saved = writeTextFile(folder + month + QLatin1String(".htm"), page); !saved) {
            return saved;
        }
    }
    // The month list is written only after all twelve month pages were saved.
    monthList += PageFrame::tail();
    if (Status saved = writeTextFile(folder + kMonthList, monthList); !saved) {
        return saved;
    }
    site.progress.status(tr("Publishing done.."));
    return {};
}

} // namespace tidewell::blog
