#include "channel/channelundo.h"

namespace tidewell::channel {

namespace {
// The one id of mergeable commands; mergeWith tells them apart by their key.
constexpr int kMergeableId = 1;
} // namespace

ChannelEditCommand::ChannelEditCommand(ChannelTreeModel &model, TreeChanges changes, const QString &text,
                                       const QString &mergeKey)
    : m_model(model), m_changes(std::move(changes)), m_mergeKey(mergeKey) {
    setText(text);
}

void ChannelEditCommand::setViewStates(QStringList before, QStringList after,
                                       std::function<void(const QStringList &)> show) {
    m_before = std::move(before);
    m_after = std::move(after);
    m_show = std::move(show);
}

void ChannelEditCommand::undo() {
    m_model.undoChanges(m_changes);
    m_done = false;
    if (m_show) {
        m_show(m_before);
    }
}

void ChannelEditCommand::redo() {
    if (std::exchange(m_done, false)) {
        return;
    }
    m_model.redoChanges(m_changes);
    if (m_show) {
        m_show(m_after);
    }
}

int ChannelEditCommand::id() const {
    return m_mergeKey.isEmpty() || m_changes.empty() || m_changes.back().kind != TreeChange::SetText
               ? -1
               : kMergeableId;
}

bool ChannelEditCommand::mergeWith(const QUndoCommand *other) {
    // The next write of the same box, changing only the text this command set last, joins it (the first
    // write may have created the section).
    const auto *next = dynamic_cast<const ChannelEditCommand *>(other);
    if (!next || next->id() != kMergeableId || next->m_mergeKey != m_mergeKey ||
        next->m_changes.size() != 1 || next->m_changes.front().path != m_changes.back().path) {
        return false;
    }
    m_changes.back().after = next->m_changes.front().after;
    m_after = next->m_after;
    // Typed back to where it started: the step is no step.
    setObsolete(m_changes.size() == 1 && m_changes.front().after == m_changes.front().before);
    return true;
}

} // namespace tidewell::channel
