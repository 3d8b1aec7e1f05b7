/*
 * Supplies the machinery shared by the CLI commands. runCommand declares a command's options on a
 * QCommandLineParser, parses the arguments, and handles --help. It then checks the required
 * arguments and options, and only after that builds a CliCall and runs the command. commandListing
 * and commandHelp format the same CliCommand description for the overall command list and the help
 * of one command. Usage errors add a hint to the help and return CliUsage, while failures return
 * CliFailed.
 */
#include "app/clicommand.h"

#include <QTextStream>

namespace tidewell::app {

namespace {

// The column the summaries of a command list start at.
constexpr int kSummaryColumn = 25;
// Synopses longer than this are broken between words.
constexpr int kSynopsisWidth = 96;

// Optional arguments are shown in brackets, for example "[FOLDER]".
QString argumentSyntax(const CliArgument &argument) {
    const QString name = QLatin1String(argument.name);
    return argument.optional ? QLatin1Char('[') + name + QLatin1Char(']') : name;
}

bool takesValue(const CliOption &option) {
    // An empty valueName marks a flag that takes no value.
    return *option.valueName != '\0';
}

// "a", "a and b", "a, b and c".
QString joinedList(const QStringList &parts) {
    // No parts give an empty string, and one part gives that part.
    if (parts.size() < 2) {
        return parts.value(0);
    }
    // For example, FILE, --server and --user give "FILE, --server and --user".
    return parts.mid(0, parts.size() - 1).join(QLatin1String(", ")) + QLatin1String(" and ") +
           parts.constLast();
}

// "blog edit ID [--title T] ...", required options without brackets, broken into lines between words.
QStringList synopsis(const CliCommand &command) {
    QStringList words{command.name};
    for (const CliArgument &argument : command.arguments) {
        words << argumentSyntax(argument);
    }
    for (const CliOption &option : command.options) {
        QString part = QStringLiteral("--") + QLatin1String(option.name);
        if (takesValue(option)) {
            part += QLatin1Char(' ') + QLatin1String(option.valueName);
        }
        words << (option.required ? part : QLatin1Char('[') + part + QLatin1Char(']'));
    }
    // Greedy wrapping: each word joins the current line unless that would pass 96 characters. For
    // example, a 90-character line plus an 8-character word makes 99, so the word starts a new
    // line indented by five spaces.
    QStringList lines{words.takeFirst()};
    for (const QString &word : words) {
        if (lines.constLast().size() + 1 + word.size() > kSynopsisWidth) {
            lines << QStringLiteral("     ") + word;
        } else {
            lines.last() += QLatin1Char(' ') + word;
        }
    }
    return lines;
}

void declare(const CliCommand &command, QCommandLineParser &parser) {
    parser.setApplicationDescription(command.summary);
    // Declared here because runCommand tests isSet("help") itself.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help.")));
    for (const CliOption &option : command.options) {
        // An empty value name makes QCommandLineOption a flag, and a non-empty one makes it take a
        // value.
        parser.addOption(QCommandLineOption(QLatin1String(option.name), QLatin1String(option.description),
                                            QLatin1String(option.valueName)));
    }
    for (const CliArgument &argument : command.arguments) {
        // The third argument is the syntax shown in the help, brackets included.
        parser.addPositionalArgument(QLatin1String(argument.name), QLatin1String(argument.description),
                                     argumentSyntax(argument));
    }
}

// The usage error of arguments that parsed but do not make the command; empty when they do.
QString argumentsProblem(const CliCommand &command, const QCommandLineParser &parser) {
    const QStringList positional = parser.positionalArguments();
    QStringList required;
    qsizetype requiredCount = 0;
    for (const CliArgument &argument : command.arguments) {
        if (!argument.optional) {
            required << QLatin1String(argument.name);
            ++requiredCount;
        }
    }
    // Missing when there are fewer positional arguments than required ones; optional arguments
    // count only toward the maximum.
    bool missing = positional.size() < requiredCount;
    for (const CliOption &option : command.options) {
        if (option.required) {
            required << QStringLiteral("--") + QLatin1String(option.name);
            // A required option counts as missing when it is absent or given empty.
            missing = missing || parser.value(QLatin1String(option.name)).isEmpty();
        }
    }
    const bool tooMany = positional.size() > command.arguments.size();
    if (!missing && !tooMany) {
        return {};
    }
    // A command's own problem text replaces both generated messages.
    if (!command.problem.isEmpty()) {
        return command.problem;
    }
    if (tooMany) {
        // Only the first extra argument is named.
        const QString extra = positional.at(command.arguments.size());
        return command.arguments.isEmpty()
                   ? QStringLiteral("'%1' takes no arguments besides its options: unexpected '%2'.")
                         .arg(command.name, extra)
                   : QStringLiteral("unexpected argument '%1'.").arg(extra);
    }
    // For example, a command "x" with argument ID and required --user gives "'x' takes ID and
    // --user."
    return QStringLiteral("'%1' takes %2.").arg(command.name, joinedList(required));
}

} // namespace

// Returns CliUsage so callers can return the result directly.
int usageError(QTextStream &err, const QString &problem) {
    err << "tidewell-cli: " << problem << "\nTry 'tidewell-cli --help'.\n";
    return CliUsage;
}

int CliCall::usage(const QString &problem) {
    return usageError(err, problem);
}

int CliCall::failed(const QString &problem) {
    err << "tidewell-cli: " << problem << '\n';
    return CliFailed;
}

QString commandListing(const CliCommand &command) {
    const QStringList lines = synopsis(command);
    QString text = QStringLiteral("  ") + lines.join(QStringLiteral("\n  "));
    const QString indent(kSummaryColumn, QLatin1Char(' '));
    // For example, a last synopsis line of 15 characters gets 25-2-15 = 8 spaces, so the summary
    // starts at column 25. A longer line puts the summary on the next line, indented to that
    // column. Later summary lines get the same indent.
    if (lines.constLast().size() + 2 < kSummaryColumn) {
        text += QString(kSummaryColumn - 2 - lines.constLast().size(), QLatin1Char(' '));
    } else {
        text += QLatin1Char('\n') + indent;
    }
    return text + command.summary.split(QLatin1Char('\n')).join(QLatin1Char('\n') + indent) +
           QLatin1Char('\n');
}

QString commandHelp(const CliCommand &command) {
    QCommandLineParser parser;
    declare(command, parser);
    // Our own usage line: the parser's names the executable's path.
    QString text = parser.helpText();
    // Drops the parser's first line, its usage line.
    text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    QString usage = QStringLiteral("Usage: tidewell-cli ") + command.name + QStringLiteral(" [options]");
    for (const CliArgument &argument : command.arguments) {
        usage += QLatin1Char(' ') + argumentSyntax(argument);
    }
    return usage + QLatin1Char('\n') + text;
}

int runCommand(const CliCommand &command, const QStringList &args, QTextStream &out, QTextStream &err) {
    // The parser would say "Missing value after"; the commands have always said it this way.
    if (!args.isEmpty() && args.constLast().startsWith(QLatin1String("--"))) {
        const QString last = args.constLast().mid(2);
        for (const CliOption &option : command.options) {
            if (takesValue(option) && last == QLatin1String(option.name)) {
                return usageError(err, QStringLiteral("'%1' needs a value.").arg(args.constLast()));
            }
        }
    }
    QCommandLineParser parser;
    declare(command, parser);
    // The command name is put first because parse takes the first element as the program name.
    if (!parser.parse(QStringList{command.name} + args)) {
        return usageError(err, parser.errorText());
    }
    // --help is checked before argumentsProblem, so it works even when required arguments are
    // missing.
    if (parser.isSet(QStringLiteral("help"))) {
        out << commandHelp(command);
        return CliOk;
    }
    if (const QString problem = argumentsProblem(command, parser); !problem.isEmpty()) {
        return usageError(err, problem);
    }
    CliCall call(command, parser, out, err);
    return command.run(call);
}

} // namespace tidewell::app
