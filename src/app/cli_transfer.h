#pragma once

#include "app/clicommand.h"

namespace tidewell::app {

// The transfer commands of tidewell-cli:
//   upload FILE --server [ftp|ftps|sftp]://HOST[:PORT] --user U [--password-file F] [--dir D]
//          [--accept-new-host-key]
//   upload-blog [FOLDER] --server ... --user U [--password-file F] [--dir D] [--accept-new-host-key]
//          [--dry-run] [--delete] [--max-deletes N]
// print the upload's status lines; status 0 only when the file (every file of FOLDER) was stored.
CliCommand uploadCommand();
CliCommand uploadBlogCommand();

} // namespace tidewell::app
