#pragma once

#include <QString>

namespace tidewell::channel {

// The file name an export goes to, as the channel window's two export commands find it.

// The file name the save dialog proposes for a channel: its title with characters that do not belong in
// a file name replaced by "_", and ".rss"; "news.rss" for a channel without a title.
QString proposedFeedFileName(const QString &channelTitle);
// The save dialog SaveDialog1 through platform::Prompts: caption "Save as", filter RSS files (*.rss) /
// XML file (*.xml), default extension "rss", no question before overwriting, the name proposed from the
// channel title. Empty when cancelled.
QString askExportFileName(const QString &channelTitle);
// "Process, export,  & save feed information": the file name to export to for a window titled
// windowTitle. When the title, upper-cased, contains "UNTITLED" the save dialog asks for it (empty when
// cancelled); otherwise it is the title itself. The window takes the result as its new title.
QString processExportFileName(const QString &windowTitle, const QString &channelTitle);
// "Save as": always asks; empty when cancelled. The window takes the result as its new title.
QString saveAsFileName(const QString &channelTitle);

} // namespace tidewell::channel
