/*
 * Implements an arena-backed ordered tree: nodes and their child-pointer arrays come from
 * NodeArena. Each node keeps its parent, a pointer to the Children record it sits in and its row
 * there, so row() and nextSibling() are direct lookups. insert and remove shift pointers with
 * memmove and renumber the rows from the change point on. Copying, destruction and searching use
 * explicit stacks rather than recursion. Free helpers provide the ASCII-only case folding and the
 * findnode and sectionValue lookups the editing code uses.
 */
#include "channel/channeltree.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace tidewell::channel {

// m_siblings is the list the node lives in, so the next sibling is one index on; for top-level
// nodes that list is *m_top.
TreeNode *TreeNode::nextSibling() const {
    const size_t next = size_t(m_row) + 1;
    return (m_siblings && next < m_siblings->size) ? m_siblings->items[next] : nullptr;
}

// Counts parent links up to the top, so the cost grows with depth.
int TreeNode::level() const {
    int depth = 0;
    for (const TreeNode *p = m_parent; p; p = p->m_parent) {
        ++depth;
    }
    return depth;
}

// Adds each node's child count and descends only into children that have children themselves; e.g.
// two children, one with three of its own, give 2 + 3 = 5.
size_t TreeNode::descendantCount() const {
    size_t count = 0;
    std::vector<const TreeNode *> stack{this};
    while (!stack.empty()) {
        const TreeNode *node = stack.back();
        stack.pop_back();
        count += node->m_children.size;
        for (uint32_t i = 0; i < node->m_children.size; ++i) {
            const TreeNode *child = node->m_children.items[i];
            if (child->m_children.size > 0) {
                stack.push_back(child);
            }
        }
    }
    return count;
}

ChannelTree::ChannelTree(ChannelTree &&other) noexcept
    : m_arena(std::move(other.m_arena)), m_top(std::move(other.m_top)),
      m_properties(std::move(other.m_properties)), m_nodeCount(std::exchange(other.m_nodeCount, 0)) {
    // other gets a fresh empty top-level list, so it stays a valid empty tree for later use and
    // for its destructor.
    other.m_top = std::make_unique<TreeNode::Children>();
    other.m_properties.clear();
}

ChannelTree &ChannelTree::operator=(ChannelTree &&other) noexcept {
    if (this != &other) {
        // This tree's own nodes are freed first; the swaps then leave other holding the emptied
        // state.
        clear();
        std::swap(m_arena, other.m_arena);
        std::swap(m_top, other.m_top);
        std::swap(m_properties, other.m_properties);
        std::swap(m_nodeCount, other.m_nodeCount);
    }
    return *this;
}

int ChannelTree::childCount(const TreeNode *parent) const {
    return parent ? parent->childCount() : topLevelCount();
}

TreeNode *ChannelTree::childAt(const TreeNode *parent, int row) const {
    const int count = childCount(parent);
    if (row < 0 || row >= count) {
        return nullptr;
    }
    return parent ? parent->child(row) : topLevel(row);
}

TreeNode::Children &ChannelTree::siblingsOf(TreeNode *parent) {
    return parent ? parent->m_children : *m_top;
}

// Only rows from `from` on change after an insert or removal at that index.
void ChannelTree::renumber(TreeNode::Children &siblings, size_t from) {
    for (size_t i = from; i < siblings.size; ++i) {
        siblings.items[i]->m_row = int(i);
    }
}

void ChannelTree::reserve(TreeNode::Children &list, size_t more) {
    const size_t needed = size_t(list.size) + more;
    if (needed <= list.capacity) {
        return;
    }
    // Rows and child counts are int while size and capacity are uint32_t, so totals above
    // INT32_MAX are refused.
    if (needed > INT32_MAX) {
        throw std::length_error("too many children");
    }
    // blockSize may round the request up; the capacity below is taken from the rounded byte count
    // so that extra room is used.
    const size_t bytes = NodeArena::blockSize(needed * sizeof(TreeNode *));
    auto **items = static_cast<TreeNode **>(m_arena.allocate(bytes));
    if (list.size > 0) {
        std::memcpy(items, list.items, list.size * sizeof(TreeNode *));
    }
    // The old array goes back to the arena after copying; nodes point at the Children record, not
    // at items, so moving the array does not disturb them.
    m_arena.release(list.items, list.capacity * sizeof(TreeNode *));
    list.items = items;
    list.capacity = uint32_t(bytes / sizeof(TreeNode *));
}

TreeNode *ChannelTree::insert(TreeNode *parent, int row, std::string text, int kind) {
    auto &siblings = siblingsOf(parent);
    // The row is clamped into [0, size]: -3 gives 0, and 99 on a list of four gives 4, an append.
    const size_t at = std::min(size_t(std::max(row, 0)), size_t(siblings.size));
    if (siblings.size == siblings.capacity) {
        // Growth by the current size, at least one, gives capacities 0, 1, 2, 4 and so on before
        // blockSize rounding.
        reserve(siblings, std::max<size_t>(siblings.size, 1)); // doubling
    }
    // Placement new into arena memory; destroy() runs the destructor and returns the memory
    // itself.
    auto *node = new (m_arena.allocate(sizeof(TreeNode))) TreeNode;
    ++m_nodeCount;
    node->text = std::move(text);
    node->kind = kind;
    node->m_parent = parent;
    node->m_siblings = &siblings;
    // Pointers from at onward move up one slot; the capacity check above guarantees the slot.
    std::memmove(siblings.items + at + 1, siblings.items + at, (siblings.size - at) * sizeof(TreeNode *));
    siblings.items[at] = node;
    ++siblings.size;
    renumber(siblings, at);
    return node;
}

TreeNode *ChannelTree::append(TreeNode *parent, std::string text, int kind) {
    return insert(parent, childCount(parent), std::move(text), kind);
}

void ChannelTree::reserveChildren(TreeNode *parent, int count) {
    if (count > 0) {
        reserve(siblingsOf(parent), size_t(count));
    }
}

void ChannelTree::remove(TreeNode *node) {
    if (!node) {
        return;
    }
    auto &siblings = siblingsOf(node->m_parent);
    // m_row is the node's index in its list, kept current by renumber.
    const size_t at = size_t(node->m_row);
    std::memmove(siblings.items + at, siblings.items + at + 1, (siblings.size - at - 1) * sizeof(TreeNode *));
    --siblings.size;
    renumber(siblings, at);
    // Unlinked before it is freed, so the sibling list never holds a dead pointer.
    destroy(node);
}

void ChannelTree::clear() {
    for (uint32_t i = 0; i < m_top->size; ++i) {
        destroy(m_top->items[i]);
    }
    // The top-level list is the tree's own, like every child list: give it back as destroy() does.
    m_arena.release(m_top->items, m_top->capacity * sizeof(TreeNode *));
    *m_top = {};
    // Every node is gone: the chunks go back to the system at once.
    m_arena.releaseAll();
    // The document properties go with the nodes.
    m_properties.clear();
}

void ChannelTree::destroy(TreeNode *node) {
    // Deep trees are freed without deep recursion: children are taken over before their parent goes.
    std::vector<TreeNode *> pending{node};
    while (!pending.empty()) {
        TreeNode *current = pending.back();
        pending.pop_back();
        // The Children record is copied before the destructor runs, since it is a field of the
        // node.
        const TreeNode::Children children = current->m_children;
        pending.insert(pending.end(), children.items, children.items + children.size);
        m_arena.release(children.items, children.capacity * sizeof(TreeNode *));
        current->~TreeNode();
        m_arena.release(current, sizeof(TreeNode));
        // Every freed node is counted, children included, keeping nodeCount in step with insert.
        --m_nodeCount;
    }
}

namespace {
void copyInto(ChannelTree &target, TreeNode *targetParent, const TreeNode &source) {
    // Iterative: a hostile document may nest very deeply.
    struct Step {
        const TreeNode *source;
        TreeNode *parent;
    };
    std::vector<Step> stack{{&source, targetParent}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        TreeNode *copy = target.append(step.parent, step.source->text, step.source->kind);
        copy->stateIndex = step.source->stateIndex;
        copy->selectedIndex = step.source->selectedIndex;
        if (step.source->data) {
            copy->data = std::make_unique<std::string>(*step.source->data);
        }
        // The child count is known, so the copy's child list is allocated once.
        target.reserveChildren(copy, step.source->childCount());
        // Children are pushed last first so they pop, and are appended, in their original order.
        for (int i = step.source->childCount() - 1; i >= 0; --i) {
            stack.push_back({step.source->child(i), copy});
        }
    }
}
} // namespace

ChannelTree ChannelTree::clone() const {
    ChannelTree copy;
    // All top-level slots are reserved before copying; the properties are copied after the nodes.
    copy.reserveChildren(nullptr, topLevelCount());
    for (uint32_t i = 0; i < m_top->size; ++i) {
        copyInto(copy, nullptr, *m_top->items[i]);
    }
    copy.m_properties = m_properties;
    return copy;
}

std::string ChannelTree::property(const std::string &key) const {
    const auto found = m_properties.find(key);
    // A missing key gives an empty string, consistent with setProperty never storing an empty
    // value.
    return found == m_properties.end() ? std::string() : found->second;
}

void ChannelTree::setProperty(const std::string &key, std::string value) {
    if (value.empty()) {
        m_properties.erase(key);
    } else {
        m_properties[key] = std::move(value);
    }
}

ChannelTree ChannelTree::copyOf(const TreeNode &node) {
    ChannelTree copy;
    copyInto(copy, nullptr, node);
    return copy;
}

TreeNode *ChannelTree::insertCopy(TreeNode *parent, int row, const TreeNode &source) {
    // The root goes in with insert to honour the clamped row; copyInto only appends, which is
    // right for the children.
    TreeNode *copy = insert(parent, row, source.text, source.kind);
    copy->stateIndex = source.stateIndex;
    copy->selectedIndex = source.selectedIndex;
    if (source.data) {
        copy->data = std::make_unique<std::string>(*source.data);
    }
    reserveChildren(copy, source.childCount());
    for (int i = 0; i < source.childCount(); ++i) {
        copyInto(*this, copy, *source.child(i));
    }
    return copy;
}

// Pre-order: the first child, else the next sibling of the node or of its nearest ancestor that
// has one; after the last node of the last subtree the walk climbs past the top and returns
// nullptr.
TreeNode *ChannelTree::next(const TreeNode *node) {
    if (!node) {
        return nullptr;
    }
    if (TreeNode *child = node->firstChild()) {
        return child;
    }
    for (const TreeNode *n = node; n; n = n->parent()) {
        if (TreeNode *sibling = n->nextSibling()) {
            return sibling;
        }
    }
    return nullptr;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char &c : out) {
        // Bytes outside a to z, including every byte of a multibyte UTF-8 character, are left as
        // they are.
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so texts of different length can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = char(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = char(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

TreeNode *findnode(TreeNode *start, std::string_view name) {
    // Pre-order from start over start's subtree and the subtrees of its following siblings; an explicit
    // stack keeps deep trees from exhausting the call stack.
    if (!start) {
        return nullptr;
    }
    std::vector<TreeNode *> stack;
    for (TreeNode *n = start; n; n = n->nextSibling()) {
        stack.push_back(n);
    }
    // Start and its following siblings are reversed so that start is popped first.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        TreeNode *node = stack.back();
        stack.pop_back();
        if (equalsIgnoringCase(node->text, name)) {
            return node;
        }
        // Children are pushed last first so the first child is examined next, giving pre-order.
        for (int i = node->childCount() - 1; i >= 0; --i) {
            stack.push_back(node->child(i));
        }
    }
    return nullptr;
}

TreeNode *findnode(const ChannelTree &tree, std::string_view name) {
    return findnode(tree.firstTopLevel(), name);
}

std::string sectionValue(const TreeNode *section) {
    if (!section) {
        return {};
    }
    for (int i = 0; i < section->childCount(); ++i) {
        // e.g. children "@href" (holding its value) and "News" give "News"; a child "@x" with no
        // children is not an attribute section and would be taken as the value.
        if (const TreeNode *child = section->child(i); !isAttributeSection(child)) {
            return child->text;
        }
    }
    return {};
}

} // namespace tidewell::channel
