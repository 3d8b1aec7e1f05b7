/*
 * Builds and reads back the indented tree text. IndentedLines keeps each node's depth beside a
 * span of one shared text buffer, and IndentedTreeReader turns nodes taken in pre-order into a
 * ChannelTree by keeping the last node placed at each depth. readIndentedLines runs the reader
 * over every node into a fresh tree and hands it to the caller only when all nodes were placed.
 */
#include "feeds/indentedtext.h"

#include <QCoreApplication>

namespace tidewell::feeds {

using channel::ChannelTree;
using channel::TreeNode;

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

void IndentedLines::append(int depth, std::string_view text, Kind kind) {
    // The offset is the buffer's size before the append, which is where this node's text begins;
    // removed nodes leave their bytes in the buffer.
    m_nodes.push_back({m_text.size(), text.size(), std::max(depth, 0), kind});
    m_text.append(text);
}

void IndentedLines::appendLine(std::string_view line) {
    size_t level = 0;
    while (level < line.size() && (line[level] == '\t' || line[level] == ' ')) {
        ++level;
    }
    // Each leading TAB or blank counts as one level, so "\t  x" gives depth 3 and text "x"; the
    // clamp keeps a very long run of blanks from overflowing int.
    append(int(std::min<size_t>(level, size_t(INT32_MAX))), line.substr(level));
}

void IndentedLines::remove(size_t from, size_t count) {
    if (from >= m_nodes.size()) {
        return;
    }
    // A count past the end removes only the nodes that exist, and a start past the end removes
    // nothing.
    count = std::min(count, m_nodes.size() - from);
    m_nodes.erase(m_nodes.begin() + std::ptrdiff_t(from), m_nodes.begin() + std::ptrdiff_t(from + count));
}

void IndentedLines::lift(int levels) {
    for (Node &node : m_nodes) {
        node.depth = std::max(node.depth - levels, 0);
    }
}

std::vector<std::string> IndentedLines::toStrings() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) {
        // One TAB per level, then the text: depth 2 and "a" give "\t\ta".
        out.emplace_back(size_t(depth(i)), '\t');
        out.back().append((*this)[i]);
    }
    return out;
}

platform::Status IndentedTreeReader::add(int level, std::string_view text) {
    // The first node is top level whatever its level; m_path.size() is the previous node's depth + 1.
    const size_t depth = m_path.empty() ? 0 : size_t(std::max(level, 0));
    // After nodes at depths 0 and 1, m_path has two entries, so level 2 is accepted and level 3
    // fails.
    if (depth > m_path.size()) {
        return platform::Failure(
            QCoreApplication::translate("IndentedText", "Invalid level (%1) for item \"%2\"")
                .arg(level)
                .arg(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    }
    TreeNode *parent = depth == 0 ? nullptr : m_path[depth - 1];
    // Cutting the path back to depth drops the deeper branches, so the new node becomes the last
    // one at its depth and the parent for a node one level down.
    m_path.resize(depth);
    m_path.push_back(m_tree.append(parent, std::string(text)));
    return {};
}

platform::Status readIndentedLines(const IndentedLines &lines, ChannelTree &tree) {
    ChannelTree built;
    IndentedTreeReader reader(built);
    for (size_t i = 0; i < lines.size(); ++i) {
        TW_TRY(reader.add(lines.depth(i), lines[i]));
    }
    // The caller's tree is replaced only here, after every node was placed, so a failure leaves it
    // untouched.
    tree = std::move(built);
    return {};
}

platform::Status readIndentedLines(const std::vector<std::string> &lines, ChannelTree &tree) {
    IndentedLines indented;
    for (const std::string &line : lines) {
        indented.appendLine(line);
    }
    return readIndentedLines(indented, tree);
}

} // namespace tidewell::feeds
