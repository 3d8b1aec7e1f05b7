#pragma once

#include "channel/podcastchannel.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tidewell::channel {

class ChannelTreeModel;

// The channel window's "Podcast" tab: the channel-level values a podcast directory reads (author, owner,
// artwork, category, explicit, type, the feed's own address, its podcast guid, locked, funding). It shows
// the values of the channel's tree and asks for each edit through changeRequested, so that the window
// makes it one undoable step; it follows the tree after every change (an undo, an opened document).
class PodcastTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PodcastTab)

public:
    explicit PodcastTab(QWidget *parent = nullptr);

    // The channel shown; the tab follows its changes.
    void setModel(ChannelTreeModel *model);
    // The values as the boxes show them now.
    PodcastValues values() const;

Q_SIGNALS:
    // A box was left changed: the window writes values into the tree.
    void changeRequested(const tidewell::channel::PodcastValues &values);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void refresh();
    void treeChanged();
    void commit();
    void categoryChosen();
    void fillSubcategories(const QString &category, const QString &selected);
    void chooseImage();
    void showImageCheck();

    ChannelTreeModel *m_model = nullptr;
    PodcastValues m_shown; // the tree's values as last shown
    bool m_filling = false;
    bool m_stale = false;
    bool m_committing = false; // the window is writing the tab's values

    QLabel *m_header = nullptr;
    QFormLayout *m_form = nullptr;
    QList<QLabel *> m_labels; // one a row, in the order of the rows
    QLineEdit *m_author = nullptr;
    QLineEdit *m_ownerName = nullptr;
    QLineEdit *m_ownerEmail = nullptr;
    QLineEdit *m_image = nullptr;
    QPushButton *m_imageButton = nullptr;
    QLabel *m_imageCheck = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_subcategory = nullptr;
    QComboBox *m_explicit = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_feedUrl = nullptr;
    QLabel *m_guid = nullptr;
    QComboBox *m_locked = nullptr;
    QLineEdit *m_funding = nullptr;
    QLineEdit *m_fundingUrl = nullptr;
};

} // namespace tidewell::channel
