#include "app/cli_blog.h"

#include "app/cli_publish.h"
#include "app/clicommands.h"
#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/bloginformation.h"
#include "blog/entrytext.h"
#include "platform/regularfile.h"
#include "platform/usersettings.h"

#include <algorithm>
#include <functional>
#include <QCommandLineParser>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace tidewell::app {

namespace {

using blog::BlogEntries;
using blog::EntryTable;

// Bodies larger than this are refused rather than read whole.
constexpr qint64 kTextLimit = 16 * 1024 * 1024;
// The column the summaries of the command list start at.
constexpr int kSummaryColumn = 25;

int usage(QTextStream &err, const QString &problem) {
    err << "tidewell-cli: " << problem << "\nTry 'tidewell-cli --help'.\n";
    return CliUsage;
}

int failure(QTextStream &err, const QString &problem) {
    err << "tidewell-cli: " << problem << '\n';
    return CliFailed;
}

struct OptionSpec {
    const char *name; // without the dashes
    const char *valueName;
    const char *description;
    bool required = false;
};

// One blog subcommand as declared: its parser, its help and the command list come from this.
struct CommandSpec {
    const char *name;
    const char *argument; // the one positional argument ("ID"), or nullptr
    const char *argumentDescription;
    QList<OptionSpec> options;
    const char *summary; // lines of the command list; the first is the help's description too
};

const QList<OptionSpec> &entryOptions(bool forAdd) {
    static const QList<OptionSpec> add = {
        {"title", "T", "the entry's title", true},
        {"text", "FILE", "its body: a UTF-8 file holding HTML or plain text", true},
        {"category", "C", "its category"},
        {"link", "L", "the address of the article it is about"},
        {"link-description", "D", "the description of that link"},
        {"date", "YYYY-MM-DD", "its day (default: today)"},
        {"time", "HH:MM:SS", "its time of day (default: now)"}};
    static const QList<OptionSpec> edit = {
        {"title", "T", "a new title"},
        {"text", "FILE", "a new body: a UTF-8 file holding HTML or plain text"},
        {"category", "C", "a new category"},
        {"link", "L", "a new article address"},
        {"link-description", "D", "a new link description"},
        {"date", "YYYY-MM-DD", "a new day"},
        {"time", "HH:MM:SS", "a new time of day"}};
    return forAdd ? add : edit;
}

const QList<CommandSpec> &commands() {
    static const QList<CommandSpec> list = {
        {"list", nullptr, nullptr, {}, "the blog's entries, active then archived: table, id, date, title"},
        {"add", nullptr, nullptr, entryOptions(true),
         "add an entry; FILE (UTF-8) is its body, HTML or plain text"},
        {"edit", "ID", "the id of an active entry, as 'blog list' shows it", entryOptions(false),
         "change an active entry as the blog tool's \"Save changes\" and entry date do;\n"
         "what is not given keeps its stored value"},
        {"archive", "ID", "the id of an active entry", {}, "move an active entry to the archive"},
        {"restore",
         "ID",
         "the id of an archived entry",
         {},
         "move an archived entry back to the end of the blog"},
        {"delete", "ID", "the id of an active entry", {}, "delete an active entry"},
        {"repair", nullptr, nullptr, {}, "renumber both entry tables, compact and check the database"},
        {"config",
         nullptr,
         nullptr,
         {{"name", "N", "the blog's name"},
          {"owner", "O", "its owner"},
          {"email", "E", "the owner's e-mail address"}},
         "change the blog's name, owner and e-mail address; print them"}};
    return list;
}

const CommandSpec *findCommand(const QString &name) {
    for (const CommandSpec &command : commands()) {
        if (name == QLatin1String(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

// "blog edit ID [--title T] ...", required options without brackets, broken into lines between words so
// that no line grows past the width of the help.
QStringList synopsis(const CommandSpec &command) {
    constexpr int width = 96;
    QStringList words{QStringLiteral("blog ") + QLatin1String(command.name)};
    if (command.argument) {
        words << QLatin1String(command.argument);
    }
    for (const OptionSpec &option : command.options) {
        const QString part = QStringLiteral("--") + QLatin1String(option.name) + QLatin1Char(' ') +
                             QLatin1String(option.valueName);
        words << (option.required ? part : QLatin1Char('[') + part + QLatin1Char(']'));
    }
    QStringList lines{words.takeFirst()};
    for (const QString &word : words) {
        if (lines.constLast().size() + 1 + word.size() > width) {
            lines << QStringLiteral("     ") + word;
        } else {
            lines.last() += QLatin1Char(' ') + word;
        }
    }
    return lines;
}

QString commandList() {
    QString text;
    const QString indent(kSummaryColumn, QLatin1Char(' '));
    for (const CommandSpec &command : commands()) {
        const QStringList lines = synopsis(command);
        const QStringList summary = QString::fromUtf8(command.summary).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            text += QStringLiteral("  ") + line;
            if (&line != &lines.constLast()) {
                text += QLatin1Char('\n');
            }
        }
        if (lines.constLast().size() + 2 < kSummaryColumn - 1) {
            text += QString(kSummaryColumn - 2 - lines.constLast().size(), QLatin1Char(' '));
        } else {
            text += QLatin1Char('\n') + indent;
        }
        text += summary.join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
    }
    return text;
}

// The parser of one subcommand, built from its declaration.
class CommandParser final {
public:
    explicit CommandParser(const CommandSpec &command)
        : m_command(command), m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("Show this help.")) {
        m_parser.setApplicationDescription(QString::fromUtf8(command.summary));
        m_parser.addOption(m_help);
        for (const OptionSpec &option : command.options) {
            m_parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                                  QLatin1String(option.description),
                                                  QLatin1String(option.valueName)));
        }
        if (command.argument) {
            m_parser.addPositionalArgument(QLatin1String(command.argument),
                                           QLatin1String(command.argumentDescription));
        }
    }

    // Parses args: false when the command is done (its help shown, or a usage error), with status set.
    bool parse(const QStringList &args, QTextStream &out, QTextStream &err, int &status) {
        const QString name = QLatin1String(m_command.name);
        if (!args.isEmpty() && args.constLast().startsWith(QLatin1String("--"))) {
            const QString last = args.constLast().mid(2);
            const auto valued =
                std::find_if(m_command.options.cbegin(), m_command.options.cend(),
                             [&last](const OptionSpec &o) { return last == QLatin1String(o.name); });
            if (valued != m_command.options.cend()) {
                status = usage(err, QStringLiteral("'%1' needs a value.").arg(args.constLast()));
                return false;
            }
        }
        if (!m_parser.parse(QStringList{QStringLiteral("blog ") + name} + args)) {
            status = usage(err, m_parser.errorText());
            return false;
        }
        if (m_parser.isSet(m_help)) {
            out << help();
            status = CliOk;
            return false;
        }
        const QStringList positional = m_parser.positionalArguments();
        if (m_command.argument) {
            bool ok = false;
            m_id = positional.size() == 1 ? positional.constFirst().toLongLong(&ok) : 0;
            if (!ok || m_id <= 0) {
                status = usage(
                    err, QStringLiteral("'blog %1' takes one entry ID (a whole number from 1).").arg(name));
                return false;
            }
        } else if (!positional.isEmpty()) {
            status = usage(
                err, QStringLiteral("'blog %1' takes no arguments besides its options: unexpected '%2'.")
                         .arg(name, positional.constFirst()));
            return false;
        }
        QStringList required;
        bool missing = false;
        for (const OptionSpec &option : m_command.options) {
            if (option.required) {
                required << QStringLiteral("--") + QLatin1String(option.name);
                missing = missing || value(option.name).isEmpty();
            }
        }
        if (missing) {
            status = usage(
                err, QStringLiteral("'blog %1' takes %2.").arg(name, required.join(QLatin1String(" and "))));
            return false;
        }
        return true;
    }

    bool isSet(const char *option) const { return m_parser.isSet(QLatin1String(option)); }
    QString value(const char *option) const { return m_parser.value(QLatin1String(option)); }
    qint64 id() const { return m_id; }

    // The declaration's help under our own usage line (the parser's names the executable's path).
    QString help() const {
        QString text = m_parser.helpText();
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        QString usageLine = QStringLiteral("Usage: tidewell-cli blog ") + QLatin1String(m_command.name) +
                            QStringLiteral(" [options]");
        if (m_command.argument) {
            usageLine += QLatin1Char(' ') + QLatin1String(m_command.argument);
        }
        return usageLine + QLatin1Char('\n') + text;
    }

private:
    const CommandSpec &m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    qint64 m_id = 0;
};

// Prints the compaction's steps; the per-record texts would be thousands of lines.
class PrintedRepairProgress final : public blog::RepairProgress {
public:
    explicit PrintedRepairProgress(QTextStream &out) : m_out(out) {}
    void status(const QString &) override {}
    void compactionText(const QString &text) override {
        if (!text.isEmpty()) {
            m_out << text << '\n';
            m_out.flush();
        }
    }

private:
    QTextStream &m_out;
};

int list(BlogEntries &entries, QTextStream &out, QTextStream &err) {
    for (const EntryTable table : {EntryTable::Active, EntryTable::Archived}) {
        const auto rows = entries.rows(table);
        if (!rows) {
            return failure(err, rows.error());
        }
        for (const blog::EntryRow &row : *rows) {
            out << blog::tableName(table) << '\t' << row.id << '\t' << row.date << '\t' << row.title << '\n';
        }
    }
    return CliOk;
}

// The body in textFile as the entry keeps it: HTML taken as it is (the part inside <body>), plain text
// escaped with its line breaks kept.
int readBody(const QString &textFile, blog::EntryDraft &draft, QTextStream &err) {
    if (const platform::Status regular = platform::requireRegularFile(textFile); !regular) {
        return failure(err, regular.error());
    }
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(err, QStringLiteral("Cannot open file %1: %2").arg(textFile, file.errorString()));
    }
    if (file.size() > kTextLimit) {
        return failure(err, QStringLiteral("%1 is larger than %2 MB.").arg(textFile).arg(kTextLimit >> 20));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.read(kTextLimit));
    if (utf8.hasError()) {
        return failure(err, QStringLiteral("%1 is not UTF-8 text.").arg(textFile));
    }
    const bool html = blog::looksLikeHtml(text);
    draft.html = html ? blog::bodyOfHtmlDocument(text) : blog::htmlOfPlainText(text);
    draft.plainText = html ? blog::plainTextOfHtml(draft.html) : text.trimmed();
    return CliOk;
}

// --date and --time into the draft; a usage error when either is not a real day or time.
int readDateTime(const CommandParser &parser, blog::EntryDraft &draft, QTextStream &err) {
    if (parser.isSet("date")) {
        draft.date = QDate::fromString(parser.value("date"), QStringLiteral("yyyy-MM-dd"));
        if (!draft.date.isValid() || draft.date.year() < 1000) {
            return usage(
                err,
                QStringLiteral("'--date' takes a day as YYYY-MM-DD, not '%1'.").arg(parser.value("date")));
        }
    }
    if (parser.isSet("time")) {
        draft.time = QTime::fromString(parser.value("time"), QStringLiteral("HH:mm:ss"));
        if (!draft.time.isValid()) {
            return usage(
                err,
                QStringLiteral("'--time' takes a time as HH:MM:SS, not '%1'.").arg(parser.value("time")));
        }
    }
    return CliOk;
}

// The options of add and edit that are plain texts.
void readTexts(const CommandParser &parser, blog::EntryDraft &draft) {
    const std::pair<const char *, QString *> texts[] = {{"title", &draft.title},
                                                        {"category", &draft.category},
                                                        {"link", &draft.link},
                                                        {"link-description", &draft.linkdes}};
    for (const auto &[option, field] : texts) {
        if (parser.isSet(option)) {
            *field = parser.value(option);
        }
    }
}

int add(BlogEntries &entries, const CommandParser &parser, QTextStream &out, QTextStream &err) {
    blog::EntryDraft draft;
    draft.author = platform::userName();
    readTexts(parser, draft);
    if (const int status = readDateTime(parser, draft, err); status != CliOk) {
        return status;
    }
    if (const int status = readBody(parser.value("text"), draft, err); status != CliOk) {
        return status;
    }
    const auto added = entries.add(draft);
    if (!added) {
        return failure(err, added.error());
    }
    out << "Added entry " << *added << '\n';
    return CliOk;
}

// Save changes (and the entry date) of the window on an active entry: what is not given stays.
int edit(BlogEntries &entries, const CommandParser &parser, QTextStream &out, QTextStream &err) {
    const qint64 id = parser.id();
    blog::EntryDraft draft;
    if (const int status = readDateTime(parser, draft, err); status != CliOk) {
        return status;
    }
    const auto found = entries.entry(EntryTable::Active, id);
    if (!found) {
        return failure(err, found.error());
    }
    if (!*found) {
        return failure(err, QStringLiteral("There is no entry %1.").arg(id));
    }
    const blog::BlogEntry &entry = **found;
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
    if (!*saved) {
        return failure(err, QStringLiteral("There is no entry %1.").arg(id));
    }
    out << "Saved entry " << id << '\n';
    return CliOk;
}

// archive, restore and delete: one entry by its id.
int byId(qint64 id, QTextStream &out, QTextStream &err,
         const std::function<platform::Result<bool>(qint64)> &command) {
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

int config(const CommandParser &parser, QTextStream &out, QTextStream &err) {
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

int run(const CommandSpec &spec, const CommandParser &parser, QTextStream &out, QTextStream &err) {
    const QString sub = QLatin1String(spec.name);
    if (const platform::Status made = blog::BlogDatabase::ensureExists(); !made) {
        return failure(err, made.error());
    }
    if (sub == QLatin1String("config")) {
        return config(parser, out, err);
    }
    BlogEntries entries;
    PrintedRepairProgress progress(out);
    if (sub == QLatin1String("list")) {
        return list(entries, out, err);
    }
    if (sub == QLatin1String("add")) {
        return add(entries, parser, out, err);
    }
    if (sub == QLatin1String("edit")) {
        return edit(entries, parser, out, err);
    }
    if (sub == QLatin1String("repair")) {
        if (const platform::Status repaired = entries.repair(progress); !repaired) {
            return failure(err, repaired.error());
        }
        out << "Done.\n";
        return CliOk;
    }
    const auto command = sub == QLatin1String("archive")   ? &BlogEntries::archive
                         : sub == QLatin1String("restore") ? &BlogEntries::restore
                                                           : &BlogEntries::remove;
    return byId(parser.id(), out, err, [&](qint64 id) { return (entries.*command)(id, progress); });
}

} // namespace

QString blogUsage() {
    return commandList();
}

QString blogHelp() {
    return QStringLiteral("Usage: tidewell-cli blog SUBCOMMAND [options]\n\nSubcommands:\n") + commandList() +
           publishUsage() +
           QStringLiteral(
               "\n'tidewell-cli blog SUBCOMMAND --help' describes one subcommand and its options.\n");
}

bool runBlogCommand(const QString &command, const QStringList &args, QTextStream &out, QTextStream &err,
                    int &status) {
    if (command != QLatin1String("blog")) {
        return false;
    }
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        status = usage(err, QStringLiteral("'blog' needs a subcommand."));
        return true;
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub == QLatin1String("help")) {
        out << blogHelp();
        status = CliOk;
        return true;
    }
    const CommandSpec *spec = findCommand(sub);
    if (!spec) {
        // Left to the handlers after this one (publish); the chain reports it when none takes it.
        return false;
    }
    CommandParser parser(*spec);
    if (parser.parse(args.mid(1), out, err, status)) {
        status = run(*spec, parser, out, err);
    }
    return true;
}

} // namespace tidewell::app
