#pragma once

#include "channel/channeltree.h"

#include <QString>

namespace tidewell::channel {

class ChannelTreeModel;

// The channel's media base address: the web folder its episode media files are published in. A media
// file's public address is the base and the file's name. It is kept with the channel document (a
// property of the tree) and never written into the feed.
QString mediaBaseAddress(const ChannelTree &tree);
// Sets it on a plain tree (the command line) or through the model, where an editing command records it
// for undo. An empty (or blank) address removes it.
void setMediaBaseAddress(ChannelTree &tree, const QString &address);
void setMediaBaseAddress(ChannelTreeModel &model, const QString &address);

// base + "/" + the file name of fileName (the part after its last '/' or '\'), with exactly one '/'
// between them and the name percent-encoded where an address may not hold it as it is (a blank becomes
// %20). Empty when base or the file name is empty.
QString publicMediaAddress(const QString &base, const QString &fileName);

} // namespace tidewell::channel
