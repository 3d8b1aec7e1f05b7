/*
 * Implements the "blog" commands of tidewell-cli. Each blogXxxCommand function returns a
 * CliCommand whose run lambda first reads the entry ID where one is needed (entryId). It then
 * makes sure the blog database exists, through onBlog, and calls the matching BlogEntries
 * operation. add and edit build an EntryDraft from the options with readTexts, readDateTime and
 * readBody; edit starts from the stored entry, so options left out keep their stored values.
 * archive, restore and delete share movingCommand, which binds a BlogEntries member pointer.
 * Failures are printed with the "tidewell-cli: " prefix and return CliFailed.
 */
#include "app/cli_blog.h"

#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/bloginformation.h"
#include "blog/entrytext.h"
#include "platform/regularfile.h"
#include "platform/usersettings.h"

#include <functional>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace tidewell::app {

namespace {

using blog::BlogEntries;
using blog::EntryTable;

// Bodies larger than this are refused rather than read whole.
constexpr qint64 kTextLimit = 16 * 1024 * 1024;

// Returns CliFailed, so every caller can print and return in one statement.
int failure(QTextStream &err, const QString &problem) {
    err << "tidewell-cli: " << problem << '\n';
    return CliFailed;
}

// Prints the compaction's steps; the per-record texts would be thousands of lines.
class PrintedRepairProgress final : public blog::RepairProgress {
public:
    explicit PrintedRepairProgress(QTextStream &out) : m_out(out) {}
    // Per-record status messages are dropped; only compaction steps are printed.
    void status(const QString &) override {}
    // Empty texts are skipped, and each step is flushed so it shows while the repair is still
    // running.
    void compactionText(const QString &text) override {
        if (!text.isEmpty()) {
            m_out << text << '\n';
            m_out.flush();
        }
    }

private:
    // A reference, so the stream must outlive this object; in the shown uses it is call.out, which
    // does.
    QTextStream &m_out;
};

// Active rows are printed before the archived table is read, so a failure on the archived table
// comes after the active rows are already on the output.
int list(BlogEntries &entries, QTextStream &out, QTextStream &err) {
    for (const EntryTable table : {EntryTable::Active, EntryTable::Archived}) {
        const auto rows = entries.rows(table);
        if (!rows) {
            return failure(err, rows.error());
        }
        for (const blog::EntryRow &row : *rows) {
            // One tab-separated line per entry: table, id, date, title.
            out << blog::tableName(table) << '\t' << row.id << '\t' << row.date << '\t' << row.title << '\n';
        }
    }
    return CliOk;
}

// The body in textFile as the entry keeps it: HTML taken as it is (the part inside <body>), plain text
// escaped with its line breaks kept.
int readBody(const QString &textFile, blog::EntryDraft &draft, QTextStream &err) {
    // Checked before opening, so anything that is not a regular file is refused with its own
    // message.
    if (const platform::Status regular = platform::requireRegularFile(textFile); !regular) {
        return failure(err, regular.error());
    }
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(err, QStringLiteral("Cannot open file %1: %2").arg(textFile, file.errorString()));
    }
    // The stated size is checked first, and readAtMost still bounds the read at the same limit.
    // The message gives kTextLimit >> 20, which is 16 MB.
    if (file.size() > kTextLimit) {
        return failure(err, QStringLiteral("%1 is larger than %2 MB.").arg(textFile).arg(kTextLimit >> 20));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(platform::readAtMost(file, kTextLimit));
    // hasError is only meaningful after decode, so the check must follow the call.
    if (utf8.hasError()) {
        return failure(err, QStringLiteral("%1 is not UTF-8 text.").arg(textFile));
    }
    // For HTML the plain text is derived from the extracted body. For plain text the stored HTML
    // is the escaped text, and the plain text is the trimmed original.
    const bool html = blog::looksLikeHtml(text);
    draft.html = html ? blog::bodyOfHtmlDocument(text) : blog::htmlOfPlainText(text);
    draft.plainText = html ? blog::plainTextOfHtml(draft.html) : text.trimmed();
    return CliOk;
}

// --date and --time into the draft; a usage error when either is not a real day or time.
int readDateTime(const CliCall &parser, blog::EntryDraft &draft, QTextStream &err) {
    // Only a given option touches the draft, so edit keeps what the draft already holds. The year
    // check refuses a day such as "0999-01-01", which parses with year 999.
    if (parser.isSet("date")) {
        draft.date = QDate::fromString(parser.value("date"), QStringLiteral("yyyy-MM-dd"));
        if (!draft.date.isValid() || draft.date.year() < 1000) {
            return usageError(
                err,
                QStringLiteral("'--date' takes a day as YYYY-MM-DD, not '%1'.").arg(parser.value("date")));
        }
    }
    if (parser.isSet("time")) {
        // A time such as "25:00:00" does not parse, is invalid, and gives the usage error.
        draft.time = QTime::fromString(parser.value("time"), QStringLiteral("HH:mm:ss"));
        if (!draft.time.isValid()) {
            return usageError(
                err,
                QStringLiteral("'--time' takes a time as HH:MM:SS, not '%1'.").arg(parser.value("time")));
        }
    }
    return CliOk;
}

// The options of add and edit that are plain texts.
void readTexts(const CliCall &parser, blog::EntryDraft &draft) {
    // Each option name is paired with the draft field it fills; a new text option also needs an
    // entry in entryOptions.
    const std::pair<const char *, QString *> texts[] = {{"title", &draft.title},
                                                        {"category", &draft.category},
                                                        {"link", &draft.link},
                                                        {"link-description", &draft.linkdes}};
    for (const auto &[option, field] : texts) {
        // An option that is not given leaves its field untouched, which is what lets edit keep
        // stored values.
        if (parser.isSet(option)) {
            *field = parser.value(option);
        }
    }
}

int add(BlogEntries &entries, const CliCall &parser, QTextStream &out, QTextStream &err) {
    blog::EntryDraft draft;
    // The author is always the current user name; no option changes it.
    draft.author = platform::userName();
    readTexts(parser, draft);
    // Date and time are checked before the body file is read, so a usage error is reported without
    // touching the file.
    if (const int status = readDateTime(parser, draft, err); status != CliOk) {
        return status;
    }
    // add reads the body unconditionally, unlike edit, which reads it only when --text is set.
    if (const int status = readBody(parser.value("text"), draft, err); status != CliOk) {
        return status;
    }
    // On success the result holds the new entry's id, which is printed.
    const auto added = entries.add(draft);
    if (!added) {
        return failure(err, added.error());
    }
    out << "Added entry " << *added << '\n';
    return CliOk;
}

// Save changes (and the entry date) of the window on an active entry: what is not given stays.
int edit(BlogEntries &entries, qint64 id, const CliCall &parser, QTextStream &out, QTextStream &err) {
    blog::EntryDraft draft;
    if (const int status = readDateTime(parser, draft, err); status != CliOk) {
        return status;
    }
    // Three outcomes: a database error, no such active entry, or the entry itself.
    const auto found = entries.entry(EntryTable::Active, id);
    if (!found) {
        return failure(err, found.error());
    }
    if (!*found) {
        return failure(err, QStringLiteral("There is no entry %1.").arg(id));
    }
    const blog::BlogEntry &entry = **found;
    // Every stored field is copied into the draft first, so readTexts and readBody below only
    // override what was given.
    draft.author = entry.row.author;
    draft.title = entry.row.title;
    draft.category = entry.category;
    draft.link = entry.link;
    draft.linkdes = entry.linkdes;
    draft.html = entry.blogtext;
    draft.plainText = entry.shortblogtext;
    readTexts(parser, draft);
    if (parser.isSet("text")) {
        if (const int status = readBody(parser.value("text"), draft, err); status != CliOk) {
            return status;
        }
    }
    // The guid read with the entry: should another program have moved it meanwhile, nothing is written.
    const auto saved = entries.saveChanges(id, draft, entry.guid);
    if (!saved) {
        return failure(err, saved.error());
    }
    // A false result is reported the same way as an id that was not found.
    if (!*saved) {
        return failure(err, QStringLiteral("There is no entry %1.").arg(id));
    }
    out << "Saved entry " << id << '\n';
    return CliOk;
}

// archive, restore and delete: one entry by its id.
int byId(qint64 id, QTextStream &out, QTextStream &err,
         const std::function<platform::Result<bool>(qint64)> &command) {
    // The command reports either a database error, false for no such entry, or true when done.
    const platform::Result<bool> done = command(id);
    if (!done) {
        return failure(err, done.error());
    }
    if (!*done) {
        return failure(err, QStringLiteral("There is no entry %1.").arg(id));
    }
    out << "Done.\n";
    return CliOk;
}

int config(const CliCall &parser, QTextStream &out, QTextStream &err) {
    // The record is read, only the set options change it, and it is written back only if something
    // changed. The values are printed in both cases.
    auto information = blog::BlogInformationRecord::read();
    if (!information) {
        return failure(err, information.error());
    }
    const std::pair<const char *, QString *> fields[] = {
        {"name", &information->name}, {"owner", &information->owner}, {"email", &information->email}};
    bool changed = false;
    for (const auto &[option, field] : fields) {
        if (parser.isSet(option)) {
            *field = parser.value(option);
            changed = true;
        }
    }
    if (changed) {
        if (const platform::Status written = blog::BlogInformationRecord::change(*information); !written) {
            return failure(err, written.error());
        }
    }
    out << "Blog name: " << information->name << "\nOwner: " << information->owner
        << "\nEmail: " << information->email << '\n';
    return CliOk;
}

// The entry the command's ID names; 0 (with the usage error printed) when it is not a whole number from 1.
qint64 entryId(CliCall &call, int &status) {
    bool ok = false;
    // Input such as "abc" or "12x" fails to parse; "0" and "-3" parse but are refused. In each
    // case call.usage prints the command's problem text and sets status.
    const qint64 id = call.argument(0).toLongLong(&ok);
    if (!ok || id <= 0) {
        status = call.usage(call.command().problem);
        return 0;
    }
    return id;
}

// Runs command on the blog database of the user folder, made on first use.
int onBlog(CliCall &call, const std::function<int(BlogEntries &)> &command) {
    // The database is created before BlogEntries is constructed, so the command always runs on an
    // existing database.
    if (const platform::Status made = blog::BlogDatabase::ensureExists(); !made) {
        return failure(call.err, made.error());
    }
    BlogEntries entries;
    return command(entries);
}

// archive, restore and delete: one entry by its id.
CliCommand movingCommand(const char *name, const char *argumentDescription, const char *summary,
                         platform::Result<bool> (BlogEntries::*move)(qint64, blog::RepairProgress &)) {
    // The command name and the problem text are both built from name; "archive" gives "blog
    // archive".
    return {
        .name = QStringLiteral("blog ") + QLatin1String(name),
        .arguments = {{"ID", argumentDescription}},
        .summary = QLatin1String(summary),
        .problem =
            QStringLiteral("'blog %1' takes one entry ID (a whole number from 1).").arg(QLatin1String(name)),
        .run = [move](CliCall &call) {
            int status = CliOk;
            // status changes only on failure, and id 0 signals that failure to the caller.
            const qint64 id = entryId(call, status);
            if (id == 0) {
                return status;
            }
            return onBlog(call, [&](BlogEntries &entries) {
                // Lives for the whole move, which receives it by reference.
                PrintedRepairProgress progress(call.out);
                return byId(id, call.out, call.err,
                            [&](qint64 entry) { return (entries.*move)(entry, progress); });
            });
        }};
}

// The options of add and edit.
QList<CliOption> entryOptions(bool forAdd) {
    // The trailing true is set only on title and text, the two values add has no stored entry to
    // fall back on.
    if (forAdd) {
        return {{"title", "T", "the entry's title", true},
                {"text", "FILE", "its body: a UTF-8 file holding HTML or plain text", true},
                {"category", "C", "its category"},
                {"link", "L", "the address of the article it is about"},
                {"link-description", "D", "the description of that link"},
                {"date", "YYYY-MM-DD", "its day (default: today)"},
                {"time", "HH:MM:SS", "its time of day (default: now)"}};
    }
    // None of these options carries that flag, since edit keeps stored values for whatever is not
    // given.
    return {{"title", "T", "a new title"},
            {"text", "FILE", "a new body: a UTF-8 file holding HTML or plain text"},
            {"category", "C", "a new category"},
            {"link", "L", "a new article address"},
            {"link-description", "D", "a new link description"},
            {"date", "YYYY-MM-DD", "a new day"},
            {"time", "HH:MM:SS", "a new time of day"}};
}

} // namespace

CliCommand blogListCommand() {
    // Takes neither arguments nor options.
    return {.name = QStringLiteral("blog list"),
            .summary = QStringLiteral("the blog's entries, active then archived: table, id, date, title"),
            .run = [](CliCall &call) {
                return onBlog(call, [&](BlogEntries &entries) { return list(entries, call.out, call.err); });
            }};
}

CliCommand blogAddCommand() {
    return {.name = QStringLiteral("blog add"),
            .options = entryOptions(true),
            .summary = QStringLiteral("add an entry; FILE (UTF-8) is its body, HTML or plain text"),
            .run = [](CliCall &call) {
                return onBlog(call,
                              [&](BlogEntries &entries) { return add(entries, call, call.out, call.err); });
            }};
}

CliCommand blogEditCommand() {
    return {
        .name = QStringLiteral("blog edit"),
        .arguments = {{"ID", "the id of an active entry, as 'blog list' shows it"}},
        .options = entryOptions(false),
        .summary = QStringLiteral("change an active entry as the blog tool's \"Save changes\" and entry date "
                                  "do;\nwhat is not given keeps its stored value"),
        .problem = QStringLiteral("'blog edit' takes one entry ID (a whole number from 1)."),
        .run = [](CliCall &call) {
            int status = CliOk;
            // Same ID handling as movingCommand, but edit also needs the options for the draft.
            const qint64 id = entryId(call, status);
            if (id == 0) {
                return status;
            }
            return onBlog(call,
                          [&](BlogEntries &entries) { return edit(entries, id, call, call.out, call.err); });
        }};
}

CliCommand blogArchiveCommand() {
    // Bound to BlogEntries::archive.
    return movingCommand("archive", "the id of an active entry", "move an active entry to the archive",
                         &BlogEntries::archive);
}

CliCommand blogRestoreCommand() {
    // Bound to BlogEntries::restore.
    return movingCommand("restore", "the id of an archived entry",
                         "move an archived entry back to the end of the blog", &BlogEntries::restore);
}

CliCommand blogDeleteCommand() {
    // Bound to BlogEntries::remove, with the text "delete" on the command line.
    return movingCommand("delete", "the id of an active entry", "delete an active entry",
                         &BlogEntries::remove);
}

CliCommand blogRepairCommand() {
    return {.name = QStringLiteral("blog repair"),
            .summary = QStringLiteral("renumber both entry tables, compact and check the database"),
            .run = [](CliCall &call) {
                return onBlog(call, [&](BlogEntries &entries) {
                    PrintedRepairProgress progress(call.out);
                    // The same printed progress as the moving commands, so compaction steps appear
                    // while the repair runs.
                    if (const platform::Status repaired = entries.repair(progress); !repaired) {
                        return failure(call.err, repaired.error());
                    }
                    call.out << "Done.\n";
                    // The cast makes this return an int, like failure's, since a lambda's deduced
                    // return type must match across its return statements.
                    return int(CliOk);
                });
            }};
}

CliCommand blogConfigCommand() {
    return {.name = QStringLiteral("blog config"),
            .options = {{"name", "N", "the blog's name"},
                        {"owner", "O", "its owner"},
                        {"email", "E", "the owner's e-mail address"}},
            .summary = QStringLiteral("change the blog's name, owner and e-mail address; print them"),
            .run = [](CliCall &call) {
                // config needs no BlogEntries, but the database must still exist before the
                // information record is read.
                if (const platform::Status made = blog::BlogDatabase::ensureExists(); !made) {
                    return failure(call.err, made.error());
                }
                return config(call, call.out, call.err);
            }};
}

} // namespace tidewell::app
