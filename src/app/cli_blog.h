#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The blog commands of tidewell-cli, on the blog database of the user folder (made on first use):
//   blog list | add --title T --text FILE [...] | edit ID [...] | archive ID | restore ID | delete ID
//        | repair | config [--name N] [--owner O] [--email E]
CliCommand blogListCommand();
CliCommand blogAddCommand();
CliCommand blogEditCommand();
CliCommand blogArchiveCommand();
CliCommand blogRestoreCommand();
CliCommand blogDeleteCommand();
CliCommand blogRepairCommand();
CliCommand blogConfigCommand();

} // namespace tidewell::app
