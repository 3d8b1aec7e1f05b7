#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The database export command of tidewell-cli:
//   dbexport DOC.chf OUT.sqlite [--table NAME] [--format 30|40]
// prints the export's status lines; status 0 only when the whole database was written.
CliCommand dbexportCommand();

} // namespace tidewell::app
