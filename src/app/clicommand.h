#pragma once

#include <functional>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace tidewell::app {

// Exit statuses of tidewell-cli.
enum CliStatus : int { CliOk = 0, CliFailed = 1, CliUsage = 2 };

// One option of a command: a flag when valueName is empty.
struct CliOption {
    const char *name; // without the dashes
    const char *valueName = "";
    const char *description = "";
    bool required = false;
};

// One positional argument of a command, in the order given.
struct CliArgument {
    const char *name; // as the help shows it: "FILE", "FILE|URL"
    const char *description = "";
    bool optional = false;
};

class CliCall;

// One command of tidewell-cli as declared: its parser, its own --help, its lines in the program's --help and
// its group's help all come from this, so the help cannot drift from what is parsed.
struct CliCommand {
    QString name = {}; // "dump", or "blog edit" for a command of a group
    QList<CliArgument> arguments = {};
    QList<CliOption> options = {};
    // Its lines in the program's help (broken where a line should end); the first paragraph of its own help.
    QString summary = {};
    // The usage error for a wrong number of arguments or a missing required option; empty: one made from
    // the declaration.
    QString problem = {};
    std::function<int(CliCall &)> run = {};
};

// A command being run: its parsed arguments and the streams it prints to.
class CliCall final {
public:
    CliCall(const CliCommand &command, const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
        : out(out), err(err), m_command(command), m_parser(parser) {}

    const CliCommand &command() const { return m_command; }
    // The positional argument at index, empty when not given.
    QString argument(qsizetype index) const { return m_parser.positionalArguments().value(index); }
    bool isSet(const char *option) const { return m_parser.isSet(QLatin1String(option)); }
    QString value(const char *option) const { return m_parser.value(QLatin1String(option)); }

    // Prints problem with the pointer to --help; the status of bad arguments.
    int usage(const QString &problem);
    // Prints problem as the program's message; the status of a failed operation.
    int failed(const QString &problem);

    QTextStream &out;
    QTextStream &err;

private:
    const CliCommand &m_command;
    const QCommandLineParser &m_parser;
};

// Parses args (what follows the command's name) as command declares them and runs it; prints the command's
// help for -h / --help. The exit status.
int runCommand(const CliCommand &command, const QStringList &args, QTextStream &out, QTextStream &err);

// The command's lines in a list of commands: its synopsis from the declaration, its summary from column 25.
QString commandListing(const CliCommand &command);

// The help of "COMMAND --help".
QString commandHelp(const CliCommand &command);

// Prints problem and the pointer to --help; CliUsage.
int usageError(QTextStream &err, const QString &problem);

} // namespace tidewell::app
