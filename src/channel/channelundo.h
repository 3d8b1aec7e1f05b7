#pragma once

#include "channel/channeltreemodel.h"

#include <functional>
#include <QStringList>
#include <QUndoCommand>

namespace tidewell::channel {

// One editing command of a channel window on its undo stack: the tree changes the command made, taken back
// by undo and made again by redo. The command is pushed after its changes were made, so its first redo
// (the one QUndoStack::push runs) does nothing.
class ChannelEditCommand final : public QUndoCommand {
public:
    // Commands with the same mergeKey (not empty) that each change one text merge into one, so a box
    // written back at every keystroke (the time to live) makes one step.
    ChannelEditCommand(ChannelTreeModel &model, TreeChanges changes, const QString &text,
                       const QString &mergeKey = {});

    // What the window showed before and after the command (its boxes): show(before) runs after every
    // undo, show(after) after every redo.
    void setViewStates(QStringList before, QStringList after, std::function<void(const QStringList &)> show);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    ChannelTreeModel &m_model;
    TreeChanges m_changes;
    QString m_mergeKey;
    QStringList m_before;
    QStringList m_after;
    std::function<void(const QStringList &)> m_show;
    bool m_done = true;
};

} // namespace tidewell::channel
