#pragma once

#include <QStringList>

class QTextStream;

namespace tidewell::app {

// The blog commands of tidewell-cli, on the blog database of the user folder (made on first use):
//   blog list | add --title T --text FILE [...] | edit ID [...] | archive ID | restore ID | delete ID
//        | repair | config [--name N] [--owner O] [--email E]
// each declared with its options, so that "blog SUBCOMMAND --help" and the usage come from the
// declaration; "blog --help" lists them. Returns true when the command is one of these, with the exit status
// in status. Other blog subcommands are left to the handlers after this one (false).
bool runBlogCommand(const QString &command, const QStringList &args, QTextStream &out, QTextStream &err,
                    int &status);

// The usage lines of the blog commands, for --help.
QString blogUsage();
// The help of "blog --help": every blog subcommand.
QString blogHelp();

} // namespace tidewell::app
