/*
 * Runs one publishing pass. BlogPublisher::run connects to the blog database, begins a read
 * transaction and hands the connection to a Run, which works in a fixed order: it counts the
 * active entries, reads the blog information, begins the new site folder, builds the page frame
 * from top.htm and copies the files six templates refer to. It then builds the index page in
 * memory and writes the entries page, with each entry's page and feed item. After that it writes
 * index.htm, commits the feed, writes the archives and commits the site folder last. The first
 * step that fails returns its status, and no later step runs.
 */
#include "blog/blogpublisher.h"

#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/blogentrypage.h"
#include "blog/bloginformation.h"
#include "blog/blogpagenames.h"
#include "blog/blogpublisherpages.h"
#include "blog/blogpublisherrefs.h"
#include "blog/blogsitefolder.h"
#include "platform/clock.h"
#include "platform/dbconnection.h"
#include "platform/dbcursor.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/safefile.h"

#include <optional>
#include <QDir>
#include <QFileInfo>

namespace tidewell::blog {

using platform::DbConnection;
using platform::DbCursor;
using platform::Result;
using platform::Status;

namespace {

const QString kIndex = QStringLiteral("index.htm");
const QString kEntries = QStringLiteral("blogentries.htm");

Status connectToBlog(DbConnection &connection) {
    // The database file is created when needed before connecting; each failing step's status is
    // returned unchanged.
    if (Status exists = BlogDatabase::ensureExists(); !exists) {
        return exists;
    }
    connection.setFile(BlogDatabase::path());
    if (Status connected = connection.connect(); !connected) {
        return connected;
    }
    // A run reads every entry once, in date order rather than in the order they are stored.
    return BlogDatabase::prepareForWholeFile(connection);
}

// The index page: "top.htm" with the blog's values and the feed's link in its head, the marker line,
// "bottom.htm".
Result<QString> indexPage(TemplateFiles &templates, const BlogInformation &information,
                          const PageFrame &frame) {
    const Result<QStringList> top = templates.lines(QStringLiteral("top.htm"));
    const Result<QStringList> bottom = templates.lines(QStringLiteral("bottom.htm"));
    TW_TRY(top);
    TW_TRY(bottom);
    // The last-update value is the local time at which the index is built, so index.htm differs on
    // every run.
    const placeholders::Values values = placeholders::blogValues(
        information, platform::Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const QString feedLink = frame.feedLink();
    QString index;
    for (const QString &line : *top) {
        // The feed's link is put just before the line that holds "</head>" in any letter case, so
        // it lands inside the head. That line itself is still substituted and written. With no
        // feed, feedLink is empty and nothing is added.
        if (!feedLink.isEmpty() && line.contains(QLatin1String("</head>"), Qt::CaseInsensitive)) {
            appendLine(index, feedLink);
        }
        placeholders::substitute(index, line, values);
        index += QLatin1String("\r\n");
    }
    // The marker line separates the two templates; the lines of bottom.htm are copied without any
    // placeholder replacement.
    appendLine(index, QStringLiteral("<!-- start of blogging data -->"));
    for (const QString &line : *bottom) {
        appendLine(index, line);
    }
    return index;
}

// The whole run on an open connection inside its read transaction.
class Run final {
public:
    // m_copier is built from m_templates and m_site, which is sound only because both are
    // declared, and so constructed, before it.
    Run(DbConnection &connection, PublishProgress &progress)
        : m_connection(connection), m_progress(progress),
          m_site(BlogPublisher::publishedFolder(), {EntryPageWriter::kMediaFolder}),
          m_templates(BlogPublisher::userTemplateFolder(), BlogPublisher::shippedTemplateFolder()),
          m_copier(m_templates.folders(), m_site.folder()) {}

    Result<BlogPublisher::Report> publish(const PublishOptions &options);

private:
    Result<int> activeCount();
    Status writeEntries(SiteWriting &site, std::optional<BlogFeed> &feed);
    Status copyReferences(const QString &templateName);
    QString outputPath(const QString &name) const { return m_site.folder() + QLatin1Char('/') + name; }

    DbConnection &m_connection;
    PublishProgress &m_progress;
    BlogSiteFolder m_site;
    TemplateFiles m_templates;
    ReferencedFileCopier m_copier;
    QString m_blogName;
};

// The count of every record in the active table, read from an unsorted cursor.
Result<int> Run::activeCount() {
    DbCursor cursor(m_connection);
    cursor.setTableName(kActiveTable);
    if (Status opened = cursor.open(); !opened) {
        return opened;
    }
    return cursor.recordCount();
}

Status Run::copyReferences(const QString &templateName) {
    // Of this step, only reading the template can fail the run here; the result of copyFrom is not
    // looked at.
    const Result<QByteArray> text = m_templates.text(templateName);
    if (!text) {
        return text;
    }
    m_copier.copyFrom(*text, m_progress);
    return {};
}

// The entries page holds every active entry: it goes to its file as it is made, so memory does not grow
// with the blog; each entry's page and feed item are written on the way.
Status Run::writeEntries(SiteWriting &site, std::optional<BlogFeed> &feed) {
    DbCursor cursor(m_connection);
    cursor.setTableName(kActiveTable);
    // Entries of one moment: the one added last first.
    for (const char *term : {"[date] DESC", "[time] DESC", "[id] DESC"}) {
        // The sort keys take effect in this order: latest date, then latest time, then highest id.
        if (Status sorted = cursor.addSort(QLatin1String(term)); !sorted) {
            return sorted;
        }
    }
    if (Status opened = cursor.open(); !opened) {
        return opened;
    }
    // The entries page goes through a SafeFile that is committed only after the tail. Any failure
    // before that returns without committing.
    platform::SafeFile entries(outputPath(kEntries));
    // Every piece of the entries page is encoded as UTF-8 as it is written.
    const auto written = [&entries](const QString &text) { return entries.write(text.toUtf8()); };
    TW_TRY(entries.open());
    // The entries page is shown in the index page's frame.
    if (Status head = written(site.frame.head(m_blogName, QStringLiteral("entries-page"), true)); !head) {
        return head;
    }
    const QStringList &blogs = site.entryPages.entryTemplate();
    // r counts every record read, archived ones included, so the numbers in the markers and status
    // texts can skip values.
    for (int r = 0; !cursor.eof(); ++r) {
        const Result<BlogEntry> entry = readEntry(cursor);
        if (!entry) {
            return entry;
        }
        if (entry->row.archived == 0) {
            m_progress.status(BlogPublisher::tr("Publishing record # %1").arg(r));
            // One name per entry serves the entries page link, the entry's own page and its feed
            // item.
            const QString name = site.names.nameFor(EntryTable::Active, *entry);
            QString summary;
            appendLine(summary,
                       QLatin1String("<!-- blogging data  #") + QString::number(r) + QLatin1String(" -->"));
            // The entry's own page shows the same values, its body in place of the short text.
            placeholders::Values values =
                placeholders::entryValues(*entry, name, placeholders::shortText(*entry, name));
            summary += placeholders::entryLines(blogs, *entry, values);
            if (Status saved = written(summary); !saved) {
                return saved;
            }
            // values is moved into the entry page writer and is not used again in this iteration.
            if (Status saved = site.entryPages.write(*entry, name, std::move(values)); !saved) {
                return saved;
            }
            if (feed) {
                m_progress.status(BlogFeed::tr("Publishing feeditem # %1").arg(r));
                if (Status item = feed->add(*entry, name); !item) {
                    return item;
                }
            }
        }
        // A cursor that cannot move ends the run with its status before the tail is written.
        if (Status moved = cursor.next(); !moved) {
            return moved;
        }
    }
    if (Status tail = written(PageFrame::tail()); !tail) {
        return tail;
    }
    return entries.commit();
}

Result<BlogPublisher::Report> Run::publish(const PublishOptions &options) {
    using Outcome = BlogPublisher::Outcome;
    const Result<int> count = activeCount();
    if (!count) {
        return count;
    }
    m_progress.recordCount(BlogPublisher::tr("%1 Records processed..").arg(*count));
    BlogPublisher::Report report;
    // An empty active table returns NothingToPublish before the site folder is begun, so nothing
    // is written.
    if (*count == 0) {
        report.outcome = Outcome::NothingToPublish;
        return report;
    }
    const Result<BlogInformation> information = BlogInformationRecord::read(m_connection);
    if (!information) {
        return information;
    }
    m_blogName = information->name;
    std::optional<BlogFeed> feed;
    if (options.feed) {
        // A feed address with a problem does not fail the run. Its message joins the notes, and
        // the run goes on with no feed.
        if (const QString problem = BlogFeed::addressProblem(options.feedOptions.path); !problem.isEmpty()) {
            report.notes.append(problem);
        } else {
            feed.emplace(m_site.folder(), options.feedOptions);
        }
    }
    if (Status begun = m_site.begin(); !begun) {
        return begun;
    }
    const Result<QByteArray> top = m_templates.text(QStringLiteral("top.htm"));
    if (!top) {
        return top;
    }
    // The feed title reaches the frame only when the feed was accepted, so a refused address also
    // drops the feed link from every page.
    const PageFrame frame = PageFrame::of(*top, feed ? options.feedOptions.title : QString());
    EntryPageWriter entryPages(m_templates, frame, *information, m_site.folder());
    BlogPageNames names;
    SiteWriting site{m_templates, frame, names, entryPages, m_site.folder(), m_progress};

    // What the pages take from the template folders: the pages are made of these templates only.
    for (const QString &name :
         {QStringLiteral("top.htm"), QStringLiteral("bottom.htm"), QStringLiteral("masthead.htm"),
          QStringLiteral("blogs.htm"), QStringLiteral("months.htm"), QStringLiteral("archives.htm")}) {
        // A template among these six that cannot be read ends the run.
        if (Status copied = copyReferences(name); !copied) {
            return copied;
        }
    }
    // The index page is built here but written only after the entries and every entry page
    // succeed.
    const Result<QString> index = indexPage(m_templates, *information, frame);
    if (!index) {
        return index;
    }
    if (Status prepared = entryPages.prepare(); !prepared) {
        return prepared;
    }
    if (feed) {
        if (Status begun = feed->begin(); !begun) {
            return begun;
        }
    }
    if (Status entries = writeEntries(site, feed); !entries) {
        return entries;
    }
    m_progress.status(BlogPublisher::tr("Publishing done.."));
    // index.htm is written only after writeEntries returned success.
    if (Status saved = writeTextFile(outputPath(kIndex), *index); !saved) {
        return saved;
    }
    if (feed) {
        if (Status committed = feed->commit(); !committed) {
            return committed;
        }
    }
    // The archive pages are written after the feed has been committed and before the site folder
    // is committed.
    if (Status archives = BlogArchives::write(m_connection, site, m_progress); !archives) {
        return archives;
    }
    // Committing the site folder comes last; the notes are gathered only when it succeeds.
    if (Status committed = m_site.commit(m_progress); !committed) {
        return committed;
    }
    report.notes += names.notes();
    report.notes += entryPages.notes();
    m_progress.status(BlogPublisher::tr("Publishing done.."));
    return report;
}

} // namespace

// "published" inside the user folder, returned as a path; this code does not check that it exists.
QString BlogPublisher::publishedFolder() {
    return QDir(platform::Folders::userFolder()).filePath(QStringLiteral("published"));
}

QString BlogPublisher::userTemplateFolder() {
    return QDir(platform::Folders::userFolder()).filePath(QStringLiteral("template"));
}

QString BlogPublisher::shippedTemplateFolder() {
    // The "template" folder beside the program, as platform::Folders::programFile resolves it.
    return platform::Folders::programFile(QStringLiteral("template"));
}

QString BlogPublisher::nothingToPublishMessage() {
    return tr("Nothing to publish, please enter data first.");
}

Result<BlogPublisher::Report> BlogPublisher::run(const PublishOptions &options,
                                                 platform::Progress &progress) {
    // Only what a plain Progress takes reaches it.
    class Plain final : public PublishProgress {
    public:
        // Forwards status, maximum, position, cancellation and finishing to the given Progress.
        // The adapter lives only for the nested call below.
        explicit Plain(platform::Progress &progress) : m_progress(progress) {}
        void status(const QString &text) override { m_progress.status(text); }
        void setMaximum(int maximum) override { m_progress.setMaximum(maximum); }
        void setPosition(int position) override { m_progress.setPosition(position); }
        bool cancelled() const override { return m_progress.cancelled(); }
        void finished() override { m_progress.finished(); }

    private:
        platform::Progress &m_progress;
    } plain(progress);
    return run(options, plain);
}

Result<BlogPublisher::Report> BlogPublisher::run(const PublishOptions &options, PublishProgress &progress) {
    DbConnection connection;
    if (Status connected = connectToBlog(connection); !connected) {
        return connected;
    }
    // The transaction object lives until Run::publish returns, so every read of the run happens
    // inside it.
    platform::DbTransaction transaction(connection, DbConnection::TransactionMode::Read);
    if (Status begun = transaction.begin(); !begun) {
        return begun;
    }
    return Run(connection, progress).publish(options);
}

} // namespace tidewell::blog
