#pragma once

#include "channel/channeltree.h"

namespace tidewell::channel {

class ChannelTreeModel;

// Every item carries its own guid: an item without a guid section gets one at its export, made by
// make_guid from the channel link and the item's link and title as they are then, and stored in the
// item as `guid` with `@isPermaLink` "false". From then on it is the item's own value, so later edits of
// the title or link never change it and feed readers never see the item as new. A guid the item has
// (imported, or typed) is kept as it stands.
//
// The export calls this before the writer runs; it is part of the export, not an editing step. Returns
// the number of guids added.
int giveItemsGuids(ChannelTree &tree);
// The same through the model of a shown channel, so its view follows.
int giveItemsGuids(ChannelTreeModel &model);

} // namespace tidewell::channel
