/*
 * Dispatches the arguments of tidewell-cli to a command in one shared table and builds the
 * program's help and each group's help from that same table. runCli tries the commands in table
 * order, matching either the first argument alone or the first two joined by a space for a member
 * of a group, and hands what follows to runCommand. When nothing matches, a group name with no
 * subcommand, with help, or with an unknown subcommand gets its own message or help. Anything else
 * is an unknown command. The table is built once, on first use.
 */
#include "app/clicommands.h"

#include "app/cli_blog.h"
#include "app/cli_channel.h"
#include "app/cli_export.h"
#include "app/cli_feeds.h"
#include "app/cli_items.h"
#include "app/cli_podcast.h"
#include "app/cli_publish.h"
#include "app/cli_transfer.h"

#include <QTextStream>
#include <vector>

namespace tidewell::app {

namespace {

// Every command, in the order the help lists them. A new command is one declaration in its area's file
// and one line here.
const std::vector<CliCommand> &commands() {
    // Built on the first call and kept until the program ends; groupCommands hands out pointers
    // into it, which stay valid because the table is never changed.
    static const std::vector<CliCommand> table = {
        newCommand(),         exportCommand(),     dumpCommand(),       itemAddCommand(),
        episodeCommand(),     podcastCommand(),    validateCommand(),   importCommand(),
        opmlCommand(),        uploadCommand(),     uploadBlogCommand(), dbexportCommand(),
        blogListCommand(),    blogAddCommand(),    blogEditCommand(),   blogArchiveCommand(),
        blogRestoreCommand(), blogDeleteCommand(), blogRepairCommand(), blogConfigCommand(),
        blogPublishCommand(),
    };
    return table;
}

// The bare word "help" counts as well as the two flags, both as the first argument and after a
// group's name.
bool isHelp(const QString &arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("help");
}

// The commands named "group ..."; none when group is not a group's name.
std::vector<const CliCommand *> groupCommands(const QString &group) {
    std::vector<const CliCommand *> found;
    // The trailing space keeps a group from matching a command that only starts with the same
    // letters: "blog" finds "blog edit" but would not find a command named "blogs".
    const QString prefix = group + QLatin1Char(' ');
    for (const CliCommand &command : commands()) {
        if (command.name.startsWith(prefix)) {
            found.push_back(&command);
        }
    }
    return found;
}

QString groupHelp(const QString &group, const std::vector<const CliCommand *> &members) {
    QString text = QStringLiteral("Usage: tidewell-cli %1 SUBCOMMAND [options]\n\nSubcommands:\n").arg(group);
    for (const CliCommand *command : members) {
        text += commandListing(*command);
    }
    return text +
           QStringLiteral("\n'tidewell-cli %1 SUBCOMMAND --help' describes one subcommand and its options.\n")
               .arg(group);
}

} // namespace

QString cliUsage() {
    QString text = QStringLiteral("Usage: tidewell-cli COMMAND [ARGUMENTS]\n\nCommands:\n");
    for (const CliCommand &command : commands()) {
        text += commandListing(command);
    }
    return text +
           QStringLiteral("  --help                 show this text\n"
                          "\n"
                          "FILE's extension, if any, is replaced by .rss, .xml and .chf.\n"
                          "Exit status: 0 on success, 1 when the operation failed, 2 on bad arguments.\n");
}

int runCli(const QStringList &args, QTextStream &out, QTextStream &err) {
    if (args.isEmpty()) {
        return usageError(err, QStringLiteral("no command given."));
    }
    if (isHelp(args.first())) {
        out << cliUsage();
        return CliOk;
    }
    // args.value(1) is empty when only one argument was given, so subcommand is then the name plus
    // a space; the size check below keeps it from being compared at all.
    const QString subcommand = args.first() + QLatin1Char(' ') + args.value(1);
    for (const CliCommand &command : commands()) {
        // Each command is tried both ways in one pass, so the first match in table order wins.
        // With "blog edit 3", no command is named "blog", "blog edit" matches, and runCommand
        // receives ["3"].
        if (command.name == args.first()) {
            return runCommand(command, args.mid(1), out, err);
        }
        if (args.size() > 1 && command.name == subcommand) {
            return runCommand(command, args.mid(2), out, err);
        }
    }
    // Reached only when no command matched. A group name alone is a usage error, "GROUP --help"
    // lists the group's members, and any other second word is reported as the unknown command
    // "GROUP WORD".
    if (const auto members = groupCommands(args.first()); !members.empty()) {
        if (args.size() == 1) {
            return usageError(err, QStringLiteral("'%1' needs a subcommand.").arg(args.first()));
        }
        if (isHelp(args.at(1))) {
            out << groupHelp(args.first(), members);
            return CliOk;
        }
        return usageError(err, QStringLiteral("unknown command '%1'.").arg(subcommand));
    }
    return usageError(err, QStringLiteral("unknown command '%1'.").arg(args.first()));
}

} // namespace tidewell::app
