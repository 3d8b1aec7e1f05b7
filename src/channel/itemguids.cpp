#include "channel/itemguids.h"

#include "channel/channeltreemodel.h"
#include "channel/rsswriter.h"

#include <functional>

namespace tidewell::channel {

namespace {

const TreeNode *childNamed(const TreeNode *parent, std::string_view name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (equalsIgnoringCase(parent->child(i)->text, name)) {
            return parent->child(i);
        }
    }
    return nullptr;
}

// A section's text as the writer takes it for a guid: its first child without children.
std::string textValue(const TreeNode *section) {
    for (int i = 0; section && i < section->childCount(); ++i) {
        if (section->child(i)->childCount() == 0) {
            return section->child(i)->text;
        }
    }
    return {};
}

// The channel link as the writer takes it: the first top-level "Link" section that is not an item.
std::string channelLink(const ChannelTree &tree) {
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        const TreeNode *node = tree.topLevel(row);
        if (node->text.find("Item") == std::string::npos && equalsIgnoringCase(node->text, "Link")) {
            return textValue(node);
        }
    }
    return {};
}

// A guid section that the writer writes (one without any content is left out of the feed).
bool hasGuid(const TreeNode *item) {
    const TreeNode *guid = childNamed(item, "guid");
    return guid && guid->childCount() > 0;
}

// Calls add(item, guid) for every item without a guid section, in channel order.
int forItemsWithoutGuid(const ChannelTree &tree, const std::function<void(TreeNode *, std::string)> &add) {
    const std::string link = channelLink(tree);
    int added = 0;
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        TreeNode *item = tree.topLevel(row);
        // The writer's test for an item.
        if (item->text.find("Item") == std::string::npos || hasGuid(item)) {
            continue;
        }
        add(item, make_guid(link, textValue(childNamed(item, "link")), textValue(childNamed(item, "title")))
                      .toStdString());
        ++added;
    }
    return added;
}

} // namespace

int giveItemsGuids(ChannelTree &tree) {
    return forItemsWithoutGuid(tree, [&tree](TreeNode *item, std::string guid) {
        TreeNode *section = tree.append(item, "guid");
        tree.append(tree.append(section, "@isPermaLink"), "false");
        tree.append(section, std::move(guid));
    });
}

int giveItemsGuids(ChannelTreeModel &model) {
    return forItemsWithoutGuid(model.tree(), [&model](TreeNode *item, std::string guid) {
        TreeNode *section = model.appendNode(item, "guid");
        model.appendNode(model.appendNode(section, "@isPermaLink"), "false");
        model.appendNode(section, std::move(guid));
    });
}

} // namespace tidewell::channel
