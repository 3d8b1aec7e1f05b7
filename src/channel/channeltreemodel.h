#pragma once

#include "channel/channeltree.h"

#include <memory>
#include <QAbstractItemModel>
#include <QVariantList>
#include <vector>

namespace tidewell::channel {

// One change of a channel tree as the model made it, so that it can be taken back and made again. A node
// is named by its path: its row, its parent's row and so on up to the top level (stored top first).
struct TreeChange {
    enum Kind { Insert, Remove, SetText, SetProperty };
    Kind kind = SetText;
    std::vector<int> path;
    // Insert and Remove: the node with its descendants, as the only top-level node of this tree.
    std::shared_ptr<const ChannelTree> subtree;
    // SetText: the text before and after; SetProperty: the document property's value before and after.
    std::string before;
    std::string after;
    // SetProperty: the property's key (path is empty).
    std::string key;
};
using TreeChanges = std::vector<TreeChange>;

// The channel tree as an item model. Every change to a shown channel goes through this class, so the
// tree view, the writer and the export never disagree. Texts are shown decoded (UTF-8, else
// Windows-1252); the node kind is given under KindRole and picks the decoration.
class ChannelTreeModel final : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChannelTreeModel)

public:
    enum Roles { KindRole = Qt::UserRole + 1, BytesRole };

    explicit ChannelTreeModel(QObject *parent = nullptr);

    const ChannelTree &tree() const { return m_tree; }

    // Lookups and index conversion.
    TreeNode *nodeFromIndex(const QModelIndex &index) const;
    QModelIndex indexFromNode(const TreeNode *node, int column = 0) const;
    TreeNode *findnode(std::string_view name) const { return channel::findnode(m_tree, name); }

    // The path of rows leading to node (top-level row first), and the node a path names (nullptr if none).
    static std::vector<int> pathOf(const TreeNode *node);
    TreeNode *nodeAt(const std::vector<int> &path) const;

    // Changes.
    TreeNode *insertNode(TreeNode *parent, int row, std::string text, int kind = PlainNode);
    // Inserts a deep copy of source (from any tree) under parent at row.
    TreeNode *insertCopy(TreeNode *parent, int row, const TreeNode &source);
    TreeNode *appendNode(TreeNode *parent, std::string text, int kind = PlainNode);
    void removeNode(TreeNode *node);
    void setNodeText(TreeNode *node, std::string text);
    // Sets the value of a section (the text of its first child, created when missing).
    void setSectionValue(TreeNode *section, std::string value);
    // Sets a value the document keeps beside its nodes (ChannelTree::setProperty); recorded like a text.
    void setProperty(const std::string &key, std::string value);
    void clear();
    // Replaces the whole tree at once (loading a document): one reset instead of a signal per node.
    void replaceTree(ChannelTree tree);
    // Whole-tree edits done on the plain tree (many nodes at once), then shown with one reset.
    template <typename Edit> void editTree(Edit &&edit) {
        beginResetModel();
        edit(m_tree);
        endResetModel();
        Q_EMIT treeChanged();
    }

    // Recording: between startRecording() and takeRecording() every insertion, removal and text change
    // is kept in order, so that an editing command can be undone and redone as a whole. Whole-tree
    // replacements (clear, replaceTree, editTree) load a document and are never recorded.
    void startRecording();
    TreeChanges takeRecording();
    // Takes recorded changes back (last first) or makes them again (first first). The tree must be as the
    // recording left it (undo) or as it was before it (redo); nothing is recorded meanwhile.
    void undoChanges(const TreeChanges &changes);
    void redoChanges(const TreeChanges &changes);

    // Decorations by node kind (icons set by the window layer); index = kind.
    void setKindDecorations(const QVariantList &decorations);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

Q_SIGNALS:
    // Any change of texts, kinds or shape.
    void treeChanged();

private:
    void record(TreeChange change);
    TreeNode *insertCopyAt(const std::vector<int> &path, const ChannelTree &subtree);
    void removeAt(const std::vector<int> &path);
    void setTextAt(const std::vector<int> &path, const std::string &text);

    ChannelTree m_tree;
    QVariantList m_decorations;
    bool m_recording = false;
    TreeChanges m_recorded;
};

} // namespace tidewell::channel
