#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The feed commands of tidewell-cli:
//   validate FILE|URL        the validator's numbered marker rows, then the feed check's rows by line, then
//                            the verdict; status 0 when both lists are empty
//   import FILE|URL          the RSS import; prints the path of the .chf written
//   opml FILE|URL [OUTDIR]   fetches every feed of an OPML list; one line per row with its final status
CliCommand validateCommand();
CliCommand importCommand();
CliCommand opmlCommand();

} // namespace tidewell::app
