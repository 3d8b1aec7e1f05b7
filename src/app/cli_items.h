#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// "item add": appends an item to a channel document, as "Add item to feed" does.
CliCommand itemAddCommand();
// "episode": sets an item's episode values (its media and numbers), as the item tab's Episode group does.
CliCommand episodeCommand();

} // namespace tidewell::app
