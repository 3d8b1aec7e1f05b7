#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The channel document commands of tidewell-cli, sharing their logic with the channel window: the
// new-channel defaults, opening a document and the RSS writer.
//   new FILE               a new channel as FILE.rss, FILE.xml and FILE.chf
//   export DOC.chf [FILE]  the document written as the window's export does
//   dump DOC.chf           the tree, one line per node
CliCommand newCommand();
CliCommand exportCommand();
CliCommand dumpCommand();

} // namespace tidewell::app
