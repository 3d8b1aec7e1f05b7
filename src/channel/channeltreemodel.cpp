/*
 * ChannelTreeModel shows a ChannelTree as a one-column Qt item model in which each index carries
 * its TreeNode as the internal pointer and a nullptr node stands for the invisible root. Each
 * single edit wraps the tree change in Qt's begin/end row calls or dataChanged, then emits
 * treeChanged. While recording is on, every insert, remove, text change and property change is
 * stored as a TreeChange that names the node by its row path. Insert and remove changes also keep
 * a copy of the subtree. undoChanges and redoChanges replay such lists through the path-based
 * helpers with recording off, and whole-tree replacements go through editTree as a single model
 * reset.
 */
#include "channel/channeltreemodel.h"

#include "platform/textcodec.h"

#include <algorithm>
#include <utility>

namespace tidewell::channel {

ChannelTreeModel::ChannelTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

TreeNode *ChannelTreeModel::nodeFromIndex(const QModelIndex &index) const {
    // An invalid index is the root, and the nullptr returned for it is what m_tree's childAt and
    // childCount take as the top level.
    return index.isValid() ? static_cast<TreeNode *>(index.internalPointer()) : nullptr;
}

QModelIndex ChannelTreeModel::indexFromNode(const TreeNode *node, int column) const {
    if (!node) {
        return {};
    }
    // Top-level nodes get an index whose parent() is invalid, because their parent() is nullptr.
    return createIndex(node->row(), column, const_cast<TreeNode *>(node));
}

std::vector<int> ChannelTreeModel::pathOf(const TreeNode *node) {
    std::vector<int> path;
    for (; node; node = node->parent()) {
        path.push_back(node->row());
    }
    // Rows are collected from the node upwards: a node at row 2 under top-level row 1 yields {2,
    // 1}, which is reversed to {1, 2}.
    std::reverse(path.begin(), path.end());
    return path;
}

TreeNode *ChannelTreeModel::nodeAt(const std::vector<int> &path) const {
    TreeNode *node = nullptr;
    // An empty path returns nullptr, the same value as the root. For {1, 2} the walk takes
    // top-level child 1, then its child 2, and stops at the first row that has no child.
    for (const int row : path) {
        node = m_tree.childAt(node, row);
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

void ChannelTreeModel::record(TreeChange change) {
    if (m_recording) {
        m_recorded.push_back(std::move(change));
    }
}

TreeNode *ChannelTreeModel::insertNode(TreeNode *parent, int row, std::string text, int kind) {
    const int count = m_tree.childCount(parent);
    // Row -5 becomes 0, and row 10 under a parent with 3 children becomes 3, an append. Views are
    // told the clamped row.
    const int at = std::clamp(row, 0, count);
    beginInsertRows(indexFromNode(parent), at, at);
    TreeNode *node = m_tree.insert(parent, at, std::move(text), kind);
    endInsertRows();
    // The change is recorded after insertion so the path is the node's final position and redo can
    // insert the copy there again.
    if (m_recording) {
        record({TreeChange::Insert,
                pathOf(node),
                std::make_shared<ChannelTree>(ChannelTree::copyOf(*node)),
                {},
                {},
                {}});
    }
    Q_EMIT treeChanged();
    return node;
}

TreeNode *ChannelTreeModel::insertCopy(TreeNode *parent, int row, const TreeNode &source) {
    const int count = m_tree.childCount(parent);
    const int at = std::clamp(row, 0, count);
    beginInsertRows(indexFromNode(parent), at, at);
    TreeNode *node = m_tree.insertCopy(parent, at, source);
    endInsertRows();
    if (m_recording) {
        record({TreeChange::Insert,
                pathOf(node),
                std::make_shared<ChannelTree>(ChannelTree::copyOf(*node)),
                {},
                {},
                {}});
    }
    Q_EMIT treeChanged();
    return node;
}

TreeNode *ChannelTreeModel::appendNode(TreeNode *parent, std::string text, int kind) {
    return insertNode(parent, m_tree.childCount(parent), std::move(text), kind);
}

void ChannelTreeModel::removeNode(TreeNode *node) {
    if (!node) {
        return;
    }
    // The path and copy are taken before m_tree.remove while the node is still in the tree; undo
    // reinserts this copy at the same path.
    if (m_recording) {
        record({TreeChange::Remove,
                pathOf(node),
                std::make_shared<ChannelTree>(ChannelTree::copyOf(*node)),
                {},
                {},
                {}});
    }
    beginRemoveRows(indexFromNode(node->parent()), node->row(), node->row());
    m_tree.remove(node);
    endRemoveRows();
    Q_EMIT treeChanged();
}

void ChannelTreeModel::setNodeText(TreeNode *node, std::string text) {
    // Setting the same text is a no-op, so it records nothing and emits no signal.
    if (!node || node->text == text) {
        return;
    }
    if (m_recording) {
        record({TreeChange::SetText, pathOf(node), nullptr, node->text, text, {}});
    }
    node->text = std::move(text);
    const QModelIndex index = indexFromNode(node);
    Q_EMIT dataChanged(index, index);
    Q_EMIT treeChanged();
}

void ChannelTreeModel::setSectionValue(TreeNode *section, std::string value) {
    if (!section) {
        return;
    }
    // The value node follows the section's attribute sections, if it has any.
    for (int i = 0; i < section->childCount(); ++i) {
        if (TreeNode *valueNode = section->child(i); !isAttributeSection(valueNode)) {
            setNodeText(valueNode, std::move(value));
            return;
        }
    }
    appendNode(section, std::move(value));
}

void ChannelTreeModel::setProperty(const std::string &key, std::string value) {
    std::string before = m_tree.property(key);
    if (before == value) {
        return;
    }
    if (m_recording) {
        // A property has no node, so the path stays empty and the key names it.
        record({TreeChange::SetProperty, {}, nullptr, before, value, key});
    }
    m_tree.setProperty(key, std::move(value));
    Q_EMIT treeChanged();
}

void ChannelTreeModel::clear() {
    editTree([](ChannelTree &tree) { tree.clear(); });
}

void ChannelTreeModel::replaceTree(ChannelTree tree) {
    editTree([&tree](ChannelTree &own) { own = std::move(tree); });
}

void ChannelTreeModel::startRecording() {
    m_recording = true;
    // Anything left from a recording that was never taken is dropped.
    m_recorded.clear();
}

TreeChanges ChannelTreeModel::takeRecording() {
    m_recording = false;
    return std::exchange(m_recorded, {});
}

TreeNode *ChannelTreeModel::insertCopyAt(const std::vector<int> &path, const ChannelTree &subtree) {
    if (path.empty() || subtree.isEmpty()) {
        return nullptr;
    }
    // The parent is named by every row but the last. For a one-element path this prefix is empty
    // and nodeAt returns nullptr, meaning the top level. For longer paths nullptr means the parent
    // is missing, and the next check rejects it.
    TreeNode *parent = nodeAt({path.begin(), path.end() - 1});
    if (path.size() > 1 && !parent) {
        return nullptr;
    }
    // The recorded subtree holds the node as its first top-level node, and path.back() is its row
    // under the parent.
    return insertCopy(parent, path.back(), *subtree.firstTopLevel());
}

void ChannelTreeModel::removeAt(const std::vector<int> &path) {
    removeNode(nodeAt(path));
}

void ChannelTreeModel::setTextAt(const std::vector<int> &path, const std::string &text) {
    setNodeText(nodeAt(path), text);
}

void ChannelTreeModel::undoChanges(const TreeChanges &changes) {
    // Recording is switched off so the replayed edits do not enter a running recording, and the
    // saved flag is restored once the replay ends.
    const bool recording = std::exchange(m_recording, false);
    // Undo runs in reverse because each path was valid only after the earlier changes. For
    // example, insert at {0} followed by setText at {0} must restore the text before the node is
    // removed.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        switch (change->kind) {
        case TreeChange::Insert:
            removeAt(change->path);
            break;
        case TreeChange::Remove:
            insertCopyAt(change->path, *change->subtree);
            break;
        case TreeChange::SetText:
            setTextAt(change->path, change->before);
            break;
        case TreeChange::SetProperty:
            setProperty(change->key, change->before);
            break;
        }
    }
    m_recording = recording;
}

void ChannelTreeModel::redoChanges(const TreeChanges &changes) {
    const bool recording = std::exchange(m_recording, false);
    for (const TreeChange &change : changes) {
        switch (change.kind) {
        case TreeChange::Insert:
            insertCopyAt(change.path, *change.subtree);
            break;
        case TreeChange::Remove:
            removeAt(change.path);
            break;
        case TreeChange::SetText:
            setTextAt(change.path, change.after);
            break;
        case TreeChange::SetProperty:
            setProperty(change.key, change.after);
            break;
        }
    }
    m_recording = recording;
}

void ChannelTreeModel::setKindDecorations(const QVariantList &decorations) {
    m_decorations = decorations;
    // An empty tree has no row range to report, since rowCount() - 1 would be -1.
    if (!m_tree.isEmpty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
    }
}

QModelIndex ChannelTreeModel::index(int row, int column, const QModelIndex &parent) const {
    // The model has only column 0, so any other column has no item.
    if (column != 0) {
        return {};
    }
    TreeNode *child = m_tree.childAt(nodeFromIndex(parent), row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ChannelTreeModel::parent(const QModelIndex &child) const {
    const TreeNode *node = nodeFromIndex(child);
    return node ? indexFromNode(node->parent()) : QModelIndex();
}

int ChannelTreeModel::rowCount(const QModelIndex &parent) const {
    // Only column-0 items have children, as QAbstractItemModel expects.
    if (parent.column() > 0) {
        return 0;
    }
    return m_tree.childCount(nodeFromIndex(parent));
}

int ChannelTreeModel::columnCount(const QModelIndex &) const {
    return 1;
}

bool ChannelTreeModel::hasChildren(const QModelIndex &parent) const {
    return rowCount(parent) > 0;
}

QVariant ChannelTreeModel::data(const QModelIndex &index, int role) const {
    const TreeNode *node = nodeFromIndex(index);
    if (!node) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return platform::displayText(node->text);
    case Qt::DecorationRole:
        // The kind is an index into m_decorations, and a kind outside the list shows no icon.
        if (node->kind >= 0 && node->kind < m_decorations.size()) {
            return m_decorations.at(node->kind);
        }
        return {};
    case KindRole:
        return node->kind;
    case BytesRole:
        // The raw stored bytes are returned undecoded, unlike the DisplayRole text.
        return QByteArray(node->text.data(), qsizetype(node->text.size()));
    default:
        return {};
    }
}

} // namespace tidewell::channel
