#pragma once

#include "blog/blogentries.h"

#include <memory>
#include <QDateTime>
#include <QMainWindow>

class QTreeWidget;

namespace Ui {
class Tfrm_article;
}

namespace tidewell::blog {

// The blog tool window: a child of the main frame in which blog entries are written in an HTML editor,
// stored in the blog database, edited, deleted, archived and restored, moved to another day with the
// calendar, renumbered and compacted (Repair), and from which the blog configuration and publishing
// start. The entry commands themselves are BlogEntries'; the window gathers their input and shows
// their outcome.
//
// The window is in new-entry mode (addtoblog enabled, editblog disabled) or in edit mode (the reverse,
// idlabel naming the entry being edited). A command that would drop text typed into the form asks first.
class Tfrm_article final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tfrm_article)

public:
    explicit Tfrm_article(QWidget *parent = nullptr);
    ~Tfrm_article() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the entry form holds, to tell whether anything was typed since it was filled or saved.
    struct FormContents {
        QString title;
        QString category;
        QString link;
        QString linkdes;
        QString author;
        QString html;
        bool operator==(const FormContents &) const = default;
    };

    // Commands. The two that store the form answer whether it was stored.
    bool addtoblogClick();
    bool editblogClick();
    void Editselectedentry1Click();
    void Createnewentry1Click();
    void Deleteselectedentry1Click();
    void Togglearchivestatus1Click();
    void Togglearchivestatus2Click();
    void MonthCalendar1DblClick();
    void entrydatetimeEdited();
    void repair();
    void publish();
    void configure();
    void historylinkClick();
    void loadwebpageClick();

    // Formatting bar.
    void fontcomboChange(const QString &family);
    void font_sizeChange();
    void ColorComboBox1Click(int index);

    // The publishing wizard, modal; the connection is closed while it runs.
    void runPublishWizard();

    void reload();
    void refreshLists();
    void fillList(QTreeWidget *list, EntryTable table);
    void loadCategories();
    void fillFonts();
    void fillColours();
    void fitListPane();
    void fitLetteredButtons();
    void clearEntryFields();
    static QString titleDefault();
    void setEditMode(bool edit);
    bool inEditMode() const;
    // Fills the form from active entry id and switches to edit mode.
    void loadEntry(qint64 id);
    EntryDraft draftFromFields() const;
    FormContents formContents() const;
    // The form as it is now counts as saved.
    void markFormSaved();
    bool hasUnsavedText() const;
    // Before a command drops what the form holds: save (Add entry or Save changes), discard or keep
    // editing. True when the command may go on.
    bool maybeSave();
    // The id of the row selected in list; 0 when none is.
    qint64 selectedId(const QTreeWidget *list) const;
    void selectRow(QTreeWidget *list, qint64 id);
    // The date-and-time field follows the row selected in the active list.
    void showSelectedDateTime();
    // Shows an engine failure; true when there was one.
    bool failed(const QString &error);
    // Runs a command that renumbers and compacts, with the status line showing its progress.
    template <typename Command> void runRepairing(Command command);
    void closeWindow();

    std::unique_ptr<Ui::Tfrm_article> m_ui;
    BlogEntries m_entries;
    QString m_fontSizeText = QStringLiteral("10");
    QString m_editedGuid; // guid of the entry being edited, as it was read
    FormContents m_savedForm;
    QDateTime m_shownDateTime;        // as stored for the selected entry
    bool m_newEntryTitleHint = false; // the title hint of "Create new entry" rather than the first one
    bool m_busy = false;
    bool m_shownOnce = false;
    bool m_closing = false;
};

} // namespace tidewell::blog
