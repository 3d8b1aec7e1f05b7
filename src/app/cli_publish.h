#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The publishing command of tidewell-cli:
//   blog publish [--feed [--title T] [--description D] [--path URL]] [--preview]
// runs the publishing run of the wizard, printing its status texts.
CliCommand blogPublishCommand();

} // namespace tidewell::app
