#pragma once

#include "channel/channeltree.h"
#include "channel/exportnaming.h"
#include "channel/rsstext.h"
#include "platform/progress.h"
#include "platform/result.h"

#include <QString>

namespace tidewell::channel {

// The export of a channel: its RSS text (rsstext.h) as <fileName>.rss and an identical <fileName>.xml (the
// file name's extension replaced, or added when it has none), and the tree itself as <fileName>.chf.
//
// How the channel window calls it (ToolButton2Click, "Process, export,  & save feed information"):
//
//     if (m_exporting) return false;                        // no second export while one runs
//     const QString name = confirmedExportName(processExportFileName(windowTitle(), channelTitle));
//     if (name.isEmpty()) return false;                     // cancelled, or another program's feed kept
//     setWindowTitle(name);                                 // the chosen path names the document
//     m_exporting = true;                                   // and the tree must not change meanwhile:
//     ...disable the boxes and commands that edit the tree...
//     const platform::Status exported = export_rssfile(channelModel()->tree(), name, progress);
//     m_exporting = false; ...enable them again...
//     if (!exported) platform::Prompts::error(exported.error());
//
// ToolButton4Click ("Save as") is the same with saveAsFileName() in place of processExportFileName()
// (exportnaming.h). export_rssfile lets pending window events run while it works (the window keeps painting
// and the progress bar moves), which is why the window must refuse edits and a second export during the
// call.

// Reports "Exporting and saving RSS file", then "File <name>.chf succesfully exported to RSS format, Data
// has been saved." to progress, and moves its position through the item pass. The feed's build time is
// platform::Clock::now().
//
// All three files are written to temporary files first and committed at the end, the .chf first: a failed
// export leaves the three files as they were, and the document is never older than the feed beside it.
// A replaced file keeps its permissions. The tree is not changed. A failure names its reason: "Cannot
// create file <path>: <system's reason>", or a refusal of a file name without a base name (empty, or only
// an extension), for which nothing is written.
platform::Status export_rssfile(const ChannelTree &tree, const QString &fileName,
                                platform::Progress &progress);

} // namespace tidewell::channel
