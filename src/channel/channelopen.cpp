/*
 * Opens a channel document into a ChannelTree and applies the open-time normalisation. The tree is
 * cleared first so nothing of a previous document remains, and only a successful load is
 * normalised.
 */
#include "channel/channelopen.h"

#include "channel/documentfile.h"

namespace tidewell::channel {

platform::Status loadChannelDocument(ChannelTree &tree, const QString &path) {
    tree.clear();
    TW_TRY(loadChannelTree(tree, path));
    normaliseOpenedTree(tree);
    return {};
}

void normaliseOpenedTree(ChannelTree &tree) {
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        TreeNode *node = tree.topLevel(row);
        std::string &text = node->text;
        // Only a first byte from a to z changes, e.g. "title" becomes "Title".
        if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
            text.front() = char(text.front() - 'a' + 'A');
        }
        node->kind =
            upperAscii(node->text).find("ITEM -") != std::string::npos ? ItemNode : ChannelSectionNode;
    }
}

} // namespace tidewell::channel
