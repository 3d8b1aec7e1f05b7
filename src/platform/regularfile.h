#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace tidewell::platform {

// Every reader asks this before it opens a path: a device hands out endless bytes and a FIFO blocks the
// open until a writer comes, while both report a size of 0. Fails with "%1 is not a regular file" for
// anything but a regular file (or a link to one); a path that does not exist passes, so the reader's own
// open reports it as before.
Status requireRegularFile(const QString &path);

// The rest of an open file, at most `limit` bytes. `QIODevice::read(limit)` sets aside `limit` bytes before
// it reads; this asks for no more than the file holds, so a limit of many megabytes costs nothing for a
// small file.
QByteArray readAtMost(QIODevice &device, qint64 limit);

} // namespace tidewell::platform
