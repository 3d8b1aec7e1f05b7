#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// tidewell-cli podcast DOC.chf [--author A] ...: the channel's podcast values, set as the channel
// window's Podcast tab sets them (the same core unit), then the document saved.
CliCommand podcastCommand();

} // namespace tidewell::app
