/*
 * Turns the channel window's editing commands into calls on ChannelTreeModel. A section is a node
 * named for a field, and its value is the text of its first non-attribute child (sectionValue).
 * Values pass between QString and stored byte text through storedText and displayText. Items are
 * top-level nodes labelled "Item - <title>" with one section per filled field, and the image
 * section holds url, title, link, width, height and description sections. Section names are
 * matched after upperAscii, so lookups ignore the case of a to z.
 */
#include "channel/channeledit.h"

#include "channel/channeltreemodel.h"
#include "channel/languagelist.h"
#include "platform/textcodec.h"

namespace tidewell::channel {

using platform::displayText;
using platform::storedText;

namespace {
constexpr std::string_view kItemPrefix = "Item - ";

// Each section is a named node whose value is a single child node appended under it.
void appendSection(ChannelTreeModel &model, TreeNode *item, std::string_view name, const QString &value) {
    TreeNode *section = model.appendNode(item, std::string(name));
    model.appendNode(section, storedText(value));
}

void appendIfNotEmpty(ChannelTreeModel &model, TreeNode *item, std::string_view name, const QString &value) {
    if (!value.isEmpty()) {
        appendSection(model, item, name, value);
    }
}

// Only text is upper-cased, so part must already be given in upper case to match.
bool contains(const std::string &text, std::string_view part) {
    return upperAscii(text).find(part) != std::string::npos;
}
// Appends an item node with a section for every field that has a value, in the window's order.
TreeNode *appendItem(ChannelTreeModel &model, const ItemFields &fields) {
    // Appended at the end of the top level as kind ItemNode; Title and Link are always filled here
    // because addItem refuses without them.
    TreeNode *item = model.appendNode(nullptr, std::string(kItemPrefix) + storedText(fields.title), ItemNode);
    appendIfNotEmpty(model, item, "Title", fields.title);
    appendIfNotEmpty(model, item, "Link", fields.link);
    appendIfNotEmpty(model, item, "PubDate", fields.pubDate);
    appendIfNotEmpty(model, item, "Description", fields.description);
    appendIfNotEmpty(model, item, "Category", fields.category);
    appendIfNotEmpty(model, item, "Author", fields.author);
    return item;
}
} // namespace

void createnewnode(ChannelTreeModel &model, std::string_view name, const QString &titleText) {
    // Inserted at row 0, so the new section becomes the first top-level node.
    TreeNode *section = model.insertNode(nullptr, 0, std::string(name), PlainNode);
    model.appendNode(section, storedText(titleText));
}

void writeChannelBox(ChannelTreeModel &model, std::string_view lookedUpName, std::string_view createdName,
                     const QString &value, const QString &titleText) {
    // findnode walks the whole tree in pre-order, so the first node of that name at any depth is
    // taken.
    TreeNode *section = model.findnode(lookedUpName);
    if (!section) {
        createnewnode(model, createdName, titleText);
        // createnewnode does not return the node, so it is looked up again; being at row 0 it is
        // the first node the pre-order search reaches.
        section = model.findnode(createdName);
    }
    model.setSectionValue(section, storedText(value));
}

AddItemResult addItem(ChannelTreeModel &model, const ItemFields &fields, TreeNode **added) {
    // The title is checked first: with both boxes empty the result is NoTitle, and nothing is
    // added on either refusal.
    if (fields.title.isEmpty()) {
        return AddItemResult::NoTitle;
    }
    if (fields.link.isEmpty()) {
        return AddItemResult::NoLink;
    }
    TreeNode *item = appendItem(model, fields);
    // added may be nullptr when the caller does not need the new node.
    if (added) {
        *added = item;
    }
    return AddItemResult::Added;
}

namespace {
// Fills the fields named in `targets` from the sections under node, by section name ignoring case.
// Field is QString or std::optional<QString> (a field without a section stays empty / unset).
template <typename Field>
void readSectionsByName(const TreeNode *node,
                        std::initializer_list<std::pair<const char *, Field *>> targets) {
    if (!node) {
        return;
    }
    // Every section is examined and a later match overwrites an earlier one, so when a name
    // repeats, the last section's value is the one returned.
    for (int i = 0; i < node->childCount(); ++i) {
        const TreeNode *section = node->child(i);
        const std::string name = upperAscii(section->text);
        for (const auto &[upperName, field] : targets) {
            if (name == upperName) {
                *field = displayText(sectionValue(section));
                break;
            }
        }
    }
}
} // namespace

ItemFields readItemFields(const TreeNode *item) {
    ItemFields fields;
    // The names are upper case because they are compared against upperAscii of each section's
    // text.
    readSectionsByName<QString>(item, {{"TITLE", &fields.title},
                                       {"LINK", &fields.link},
                                       {"DESCRIPTION", &fields.description},
                                       {"PUBDATE", &fields.pubDate},
                                       {"AUTHOR", &fields.author},
                                       {"CATEGORY", &fields.category}});
    return fields;
}

namespace {
// The last section of item named upperName (ignoring case): the one whose value the edit tab shows.
TreeNode *lastSection(const TreeNode *item, std::string_view upperName) {
    // Scanning from the end picks the same section whose value readItemFields keeps, the last of
    // that name.
    for (int i = item->childCount() - 1; i >= 0; --i) {
        if (upperAscii(item->child(i)->text) == upperName) {
            return item->child(i);
        }
    }
    return nullptr;
}
} // namespace

TreeNode *updateItem(ChannelTreeModel &model, TreeNode *editnode, const ItemFields &fields) {
    if (!editnode) {
        return appendItem(model, fields);
    }
    // The item is edited where it stands: a field whose box is unchanged is not touched (its attributes
    // and its place among the item's sections stay), a changed one gets its new value, an emptied one
    // goes, a new one is added at the end. Sections the tab does not show stay as they are.
    model.setNodeText(editnode, std::string(kItemPrefix) + storedText(fields.title));
    // Same order as appendItem, so fields added to an edited item follow the order "Add item"
    // uses.
    const std::pair<std::string_view, const QString *> shown[] = {
        {"Title", &fields.title},       {"Link", &fields.link},
        {"PubDate", &fields.pubDate},   {"Description", &fields.description},
        {"Category", &fields.category}, {"Author", &fields.author},
    };
    for (const auto &[name, value] : shown) {
        // e.g. "PubDate" becomes "PUBDATE", which also matches a section stored as "pubdate".
        TreeNode *section = lastSection(editnode, upperAscii(name));
        if (!section) {
            appendIfNotEmpty(model, editnode, name, *value);
        } else if (displayText(sectionValue(section)) == *value) {
            continue;
        } else if (value->isEmpty()) {
            model.removeNode(section);
        } else {
            model.setSectionValue(section, storedText(*value));
        }
    }
    return editnode;
}

bool deleteSection(ChannelTreeModel &model, TreeNode *node) {
    // Nodes with fewer than two children are not removed by this command; an item made by addItem
    // has at least Title and Link, an image section from addImageSection six children.
    if (!node || node->childCount() < 2) {
        return false;
    }
    model.removeNode(node);
    return true;
}

EditRowAction editRowAction(const TreeNode *node) {
    EditRowAction action;
    if (!node) {
        return action;
    }
    // Nodes with fewer than three children are treated as channel fields; otherwise both flags can
    // be set when the upper-cased text holds both ITEM and IMAGE.
    if (node->childCount() < 3) {
        action.showChannelInformation = true;
        return action;
    }
    action.openItem = contains(node->text, "ITEM");
    action.openImage = contains(node->text, "IMAGE");
    return action;
}

TreeNode *addImageSection(ChannelTreeModel &model) {
    const ChannelTree &tree = model.tree();
    for (int i = 0; i < tree.topLevelCount(); ++i) {
        // Only top-level nodes are checked, ignoring case, so an existing "Image" also blocks a
        // second one.
        if (upperAscii(tree.topLevel(i)->text) == "IMAGE") {
            return nullptr;
        }
    }
    TreeNode *image = model.appendNode(nullptr, "image", ChannelSectionNode);
    // The sub-sections start without a value child, so sectionValue of each is empty until a value
    // is set.
    for (const char *field : {"url", "title", "link", "width", "height", "description"}) {
        model.appendNode(image, field, PlainNode);
    }
    return image;
}

ImageFields readImageFields(const TreeNode *node) {
    ImageFields fields;
    // With std::optional fields, a field whose section is missing stays nullopt instead of an
    // empty string.
    readSectionsByName<std::optional<QString>>(node, {{"TITLE", &fields.title},
                                                      {"LINK", &fields.link},
                                                      {"DESCRIPTION", &fields.description},
                                                      {"URL", &fields.url},
                                                      {"HEIGHT", &fields.height},
                                                      {"WIDTH", &fields.width}});
    return fields;
}

void applyImageFields(ChannelTreeModel &model, TreeNode *node, const ImageFields &fields) {
    if (!node) {
        return;
    }
    const std::pair<std::string_view, const std::optional<QString> *> names[] = {
        {"TITLE", &fields.title},   {"LINK", &fields.link},
        {"URL", &fields.url},       {"DESCRIPTION", &fields.description},
        {"HEIGHT", &fields.height}, {"WIDTH", &fields.width},
    };
    // Collect the names first: writing a value may add a node under a value node found by the lookup.
    std::vector<std::pair<std::string_view, QString>> writes;
    // A write is collected only when the section exists under node and the dialog supplied a value
    // for it.
    for (int i = 0; i < node->childCount(); ++i) {
        const std::string name = upperAscii(node->child(i)->text);
        for (const auto &[fieldName, value] : names) {
            if (name == fieldName && value->has_value()) {
                writes.emplace_back(fieldName, **value);
            }
        }
    }
    for (const auto &[fieldName, value] : writes) {
        // The lookup starts at node itself and goes through its descendants before its following
        // siblings, so a name present under node is found there.
        if (TreeNode *section = channel::findnode(node, fieldName)) {
            model.setSectionValue(section, storedText(value));
        }
    }
}

ChannelBoxValues channelBoxValues(const ChannelTree &tree, int currentLanguageIndex) {
    ChannelBoxValues boxes;
    boxes.languageIndex = currentLanguageIndex;
    // Later top-level sections overwrite earlier ones, so the last of each name fills its box;
    // only top-level nodes are read, so item sections never reach the boxes.
    for (int i = 0; i < tree.topLevelCount(); ++i) {
        const TreeNode *node = tree.topLevel(i);
        const std::string name = upperAscii(node->text);
        const QString value = displayText(sectionValue(node));
        if (name == "TITLE") {
            boxes.title = value;
        } else if (name == "LINK") {
            boxes.link = value;
        } else if (name == "DESCRIPTION") {
            boxes.description = value;
        } else if (name == "WEBMASTER") {
            boxes.webmaster = value;
        } else if (name == "MANAGINGEDITOR") {
            boxes.managingEditor = value;
        } else if (name == "COPYRIGHT") {
            boxes.copyright = value;
        } else if (name == "LANGUAGE") {
            // The index found so far, starting at currentLanguageIndex, is passed on to
            // languageIndexFor.
            boxes.languageIndex = languageIndexFor(value, boxes.languageIndex);
        }
    }
    return boxes;
}

} // namespace tidewell::channel
