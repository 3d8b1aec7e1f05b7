#pragma once

#include <functional>
#include <memory>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QUndoStack;

namespace Ui {
class Tchannelchild;
}

namespace tidewell::channel {

class ArticlePanel;
class PodcastTab;
class ChannelTreeModel;
class EpisodeGroup;
class TreeNode;
struct ItemFields;

// The channel window: a child of the main frame in which one channel is edited. It owns the channel
// tree (shown in rsstree), writes its channel boxes into the tree when they are left, adds, edits,
// updates and deletes items, edits the image section, keeps the category list, and exports the channel
// through the RSS writer.
//
// Every change to the tree is a command on the window's undo stack; the main window's Edit menu undoes
// and redoes them. The window title is the document name ("Untitled <n>" or the document path) and is
// never decorated; the tree changed since it was opened, created or last exported (isChannelModified(),
// isWindowModified()) exactly while the undo stack is not at its clean state.
class Tchannelchild final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tchannelchild)

public:
    explicit Tchannelchild(QWidget *parent = nullptr);
    ~Tchannelchild() override;

    // Called once by the main window after creating the window. 1: new-channel defaults; 0: open the
    // document named by filetoopen(). Returns false when the document could not be loaded: the error
    // was shown and the window is left empty.
    bool setform(int flag);
    // Loads documentName into an item tab's article editor: 0 new_article, 1 edit_article (others: nothing).
    // False when the load did not start (another article load is in progress).
    bool load_article(int editor, const QString &documentName);
    // "Process, export,  & save feed information". True when the feed was written.
    bool ToolButton2Click();
    // "Save as". True when the feed was written.
    bool ToolButton4Click();

    // The channel tree shown in rsstree.
    ChannelTreeModel *channelModel() const;
    // True when the tree changed since the document was opened, created or last exported.
    bool isChannelModified() const { return m_modified; }
    // The window's editing commands; the main window shows them in its Edit menu.
    QUndoStack *undoStack() const { return m_undoStack; }
    // Undo / redo of the last command; the channel boxes follow the values they show. Refused while an
    // export runs.
    void undo();
    void redo();

Q_SIGNALS:
    // An item was opened in the edit tab while the load-article setting is on: its article editor
    // should load link.
    void articleLoadRequested(const QString &link);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Channel box write-back.
    void titleExit();
    void linkExit();
    void descriptionExit();
    void managingeditorExit();
    void managingeditorKeyUp();
    void webmasterExit();
    void copyrightExit();
    void pdateExit();
    void langualistChange();
    void ttlChange();
    void writeBox(const char *lookedUpName, const char *createdName, const QString &value);

    // Commands.
    void SpeedButton9Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void rsstreeClick();
    // Tree pop-up "Add image section": adds the image section and opens its dialog.
    void Addimagesection1Click();
    void Editselectedrow1Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Deletesection1Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void categoryKeyUp();
    void ToolButton3Click();
    void Validatefeed1Click();

    bool parserssfile(const QString &path);
    bool exportTo(const QString &requestedName);
    // The name to export to once every feed file there that this program did not write may be replaced
    // (asked; No picks another name); empty when the user gave up.
    QString confirmedExportName(QString fileName);
    // Hands the feed's .xml copy to the feed validator.
    void runValidator(const QString &feedName);
    void readregistry();
    void loadCategories();

    TreeNode *selectedNode() const;
    void openImageDialog(const QPersistentModelIndex &index);
    ItemFields editTabFields() const;
    void closeEditTab();
    void setModified(bool modified);
    // Runs change with the tree's changes recorded and pushes them as one command named text.
    void recordEdit(const QString &text, const std::function<void()> &change, const QString &mergeKey = {});
    // What the channel boxes show (texts; the language as its entry's index), and showing it again
    // (after an undo or redo) without writing anything back.
    QStringList channelBoxTexts() const;
    void showChannelBoxes(const QStringList &texts);
    // Lets the channel's undo keys through a text box that has no typing of its own to undo.
    bool passUndoKeys(QObject *watched, QEvent *event);
    void setEditingLocked(bool locked);
    void fillLanguageList();
    // The Episode group of each item tab, and the channel's media base address shown in both.
    void addEpisodeGroups();
    void showMediaBase();

    std::unique_ptr<Ui::Tchannelchild> m_ui;
    ArticlePanel *m_newArticle = nullptr;
    ArticlePanel *m_editArticle = nullptr;
    PodcastTab *m_podcastTab = nullptr;
    EpisodeGroup *m_newEpisode = nullptr;
    EpisodeGroup *m_editEpisode = nullptr;
    QMenu *m_treeMenu = nullptr;
    QUndoStack *m_undoStack = nullptr;
    QStringList m_shownBoxes; // channelBoxTexts() as of the last step
    QPersistentModelIndex m_editnode;
    QStringList m_categories;
    bool m_loadArticle = false;
    bool m_modified = false;
    bool m_filling = false;   // boxes filled by the program: no write-back, no change
    bool m_exporting = false; // an export runs
    bool m_closeWithoutAsking = false;
    bool m_destroying = false;
};

} // namespace tidewell::channel
