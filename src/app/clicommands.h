#pragma once

#include "app/clicommand.h"

#include <QStringList>

class QTextStream;

namespace tidewell::app {

// tidewell-cli: runs the command named by args (without the program name), writing results to out and
// messages to err. The exit status, a CliStatus.
int runCli(const QStringList &args, QTextStream &out, QTextStream &err);

// The usage text of --help: every declared command.
QString cliUsage();

} // namespace tidewell::app
