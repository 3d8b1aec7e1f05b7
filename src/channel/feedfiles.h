#pragma once

#include <QString>
#include <QStringList>

namespace tidewell::channel {

// Which feed files an export would replace that this program did not write: an imported source feed
// lies beside the document the import made, under the very names the export writes.

// True when the file at path opens as the RSS writer's output does (its XML declaration, then the
// comment naming this program). False for a missing or unreadable file.
bool isOwnFeedFile(const QString &path);

// The existing .rss and .xml files that export_rssfile(fileName) would replace and that this program did
// not write, in that order.
QStringList foreignFeedFiles(const QString &fileName);

} // namespace tidewell::channel
