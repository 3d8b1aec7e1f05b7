/*
 * Runs the window for writing blog entries: a form (title, category, link, link description,
 * author and a rich-text editor), the lists of active and archived entries, a calendar, a
 * date-and-time field and a formatting bar. The constructor wires every button, menu action and
 * list signal to a handler, and then reload() fills the lists, categories and fonts through
 * m_entries, which is connected and disconnected around database work. Unsaved typing is found by
 * comparing formContents() with the snapshot that markFormSaved() keeps, and maybeSave() asks
 * about it before anything replaces the form. The form is in edit mode while the Save button is
 * enabled; the entry's id sits in idlabel and its guid in m_editedGuid. m_busy turns handlers away
 * while a repairing command runs, and m_closing, set by closeWindow(), stops a reload or the
 * publishing wizard once closing has been asked for.
 */
#include "blog/rss_article.h"

#include "blog/blogicons.h"
#include "blog/entrytext.h"
#include "blog/repairstatus.h"
#include "blog/rss_blogconfig.h"
#include "blog/rss_publishblog.h"
#include "channel/articleeditor.h"
#include "channel/articleicons.h"
#include "channel/categoryfile.h"
#include "channel/commandstatus.h"
#include "platform/clock.h"
#include "platform/dialogseams.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/usersettings.h"
#include "ui_rss_article.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

namespace tidewell::blog {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::Prompts;
using platform::PromptType;

namespace {

// The categories file looked up in the user's folder or the program's folder by loadCategories().
const QString kCategoriesFile = QStringLiteral("blogcats.dat");
// The sizes offered in the font-size drop-down; any other whole number typed there is also
// accepted and mapped by fontSizeStep().
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 33, 36, 40, 48};

// The HTML font size step (1 to 7) that a point size falls into.
int fontSizeStep(int points) {
    // The upper limit of steps 1 to 6; a size above 24 is step 7. Example: 13 points passes 8, 10
    // and 12, meets 14 and gives step 4; 0 or a negative size gives step 1.
    constexpr int upTo[] = {8, 10, 12, 14, 18, 24};
    int step = 1;
    for (const int limit : upTo) {
        if (points <= limit) {
            return step;
        }
        ++step;
    }
    return 7;
}

// The line edit the keyboard is in: a text box, or the box of an editable drop-down list.
QLineEdit *focusedLineEdit(QWidget *focus) {
    // For a drop-down that is not editable, lineEdit() gives null, so Cut, Copy and Paste then do
    // nothing.
    if (auto *box = qobject_cast<QComboBox *>(focus)) {
        return box->lineEdit();
    }
    return qobject_cast<QLineEdit *>(focus);
}

// The three Edit menu commands, routed by runOnFocused().
enum class EditCommand { Cut, Copy, Paste };

// The Edit menu's commands act on the focused text field or on the editor.
template <typename Field> void runOn(Field *field, EditCommand command) {
    switch (command) {
    case EditCommand::Cut:
        field->cut();
        break;
    case EditCommand::Copy:
        field->copy();
        break;
    case EditCommand::Paste:
        field->paste();
        break;
    }
}

// Uses the application's focus widget, so the command acts where the keyboard is; a focused button
// or list gets no command.
void runOnFocused(EditCommand command) {
    QWidget *focus = QApplication::focusWidget();
    if (QLineEdit *line = focusedLineEdit(focus)) {
        runOn(line, command);
    } else if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        runOn(text, command);
    }
}

// A 14 by 14 pixel square filled with the colour. The grey outline is drawn from 0 to 13 so that
// it stays inside the pixmap.
QIcon swatch(const QColor &colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

Tfrm_article::Tfrm_article(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::Tfrm_article>()) {
    m_ui->setupUi(this);
    // Inside the main frame the window's menus sit in the window itself.
    m_ui->MainMenu1->setNativeMenuBar(false);
    // The editor's default font, used wherever the entry's text sets no font of its own.
    m_ui->editor->textEdit()->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    // Lets eventFilter() turn Enter into a line break before the text edit handles the key.
    m_ui->editor->textEdit()->installEventFilter(this);
    // The editor pane takes any extra width and the list pane keeps its own; 620 and 400 pixels
    // are only the first split.
    m_ui->Splitter1->setStretchFactor(0, 1);
    m_ui->Splitter1->setStretchFactor(1, 0);
    m_ui->Splitter1->setSizes({620, 400});
    // Run before the rest of the layout so that the list pane never gets narrower than the
    // calendar.
    fitListPane();
    // The field's lowest value stands for "no entry selected" and shows blank.
    m_ui->entrydatetime->setSpecialValueText(QStringLiteral(" "));
    // Tall enough for the text box inside it, whatever the window's arrangement squeezes.
    if (const auto *inner = m_ui->entrydatetime->findChild<QLineEdit *>()) {
        // Twice the spin box frame width, plus 2 pixels of room around the inner text box.
        const int frame = 2 * style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth) + 2;
        m_ui->entrydatetime->setMinimumHeight(
            std::max(m_ui->entrydatetime->sizeHint().height(), inner->minimumSizeHint().height() + frame));
    }

    const QStyle *look = style();
    // Pictures come from the window's style, so they match the look the window is drawn in.
    const std::pair<QAbstractButton *, BlogIcon> pictured[] = {
        {m_ui->addtoblog, BlogIcon::Add},       {m_ui->editblog, BlogIcon::Save},
        {m_ui->deleteentry, BlogIcon::Delete},  {m_ui->repairdatabase, BlogIcon::Repair},
        {m_ui->publishblog, BlogIcon::Publish}, {m_ui->configureblog, BlogIcon::Configure},
        {m_ui->historylink, BlogIcon::History}, {m_ui->loadwebpage, BlogIcon::WebPage}};
    for (const auto &[button, icon] : pictured) {
        button->setIcon(blogIcon(icon, look));
    }
    // The format bar's last button shows its picture only, so the window fits the main window's first
    // size; its text is the hint.
    m_ui->loadwebpage->setToolTip(m_ui->loadwebpage->text());
    m_ui->PageControl1->setTabIcon(0, blogIcon(BlogIcon::ActiveEntry, look));
    m_ui->PageControl1->setTabIcon(1, blogIcon(BlogIcon::ArchivedEntry, look));
    const std::pair<QAbstractButton *, channel::ArticleIcon> formatting[] = {
        {m_ui->alignleftbutton, channel::ArticleIcon::AlignLeft},
        {m_ui->aligncenterbutton, channel::ArticleIcon::AlignCenter},
        {m_ui->alignrightbutton, channel::ArticleIcon::AlignRight},
        {m_ui->imagebutton, channel::ArticleIcon::Image},
        {m_ui->linkbutton, channel::ArticleIcon::Hyperlink}};
    for (const auto &[button, icon] : formatting) {
        button->setIcon(channel::articleIcon(icon));
    }
    // Each letter button shows its effect on its own letter: the pointer to a QFont setter is
    // applied to that button's font with true.
    const std::pair<QAbstractButton *, void (QFont::*)(bool)> lettered[] = {
        {m_ui->boldbutton, &QFont::setBold},
        {m_ui->italicbutton, &QFont::setItalic},
        {m_ui->underlinebutton, &QFont::setUnderline},
        {m_ui->strikebutton, &QFont::setStrikeOut}};
    for (const auto &[button, set] : lettered) {
        QFont font = button->font();
        (font.*set)(true);
        button->setFont(font);
    }
    // Run after the fonts are set, because a bold or italic letter can need a wider button.
    fitLetteredButtons();

    // Both lists have the columns id, date, time, author and title. Widths are measured on sample
    // text in the list's font, and the title column takes the rest.
    for (QTreeWidget *list : {m_ui->bloglist, m_ui->archived_blogs}) {
        const QFontMetrics metrics = list->fontMetrics();
        QHeaderView *header = list->header();
        header->setStretchLastSection(true);
        header->setMinimumSectionSize(metrics.horizontalAdvance(QStringLiteral("00")));
        // Column 0 also holds the entry's icon; 16 pixels are assumed when the list has no valid
        // icon size.
        const int icon = list->iconSize().isValid() ? list->iconSize().width() : 16;
        header->resizeSection(0, metrics.horizontalAdvance(QStringLiteral("0000")) + icon + 12);
        header->resizeSection(1, metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 8);
        header->resizeSection(2, metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 8);
        header->resizeSection(3, metrics.horizontalAdvance(QStringLiteral("Author")) + 12);
    }

    for (const int size : kFontSizes) {
        m_ui->font_size->addItem(QString::number(size));
    }
    // m_fontSizeText is also the text that font_sizeChange() puts back after an invalid entry.
    m_ui->font_size->setCurrentText(m_fontSizeText);
    // Fills the colour drop-down with named swatches; changeEvent() fills it again after a change
    // of language.
    fillColours();

    // The menus are children of the window, so they live as long as the lambdas that capture them.
    // The active list's menu edits, creates, deletes and archives; the archived list's menu only
    // restores.
    auto *activeMenu = new QMenu(this);
    activeMenu->addActions({m_ui->Editselectedentry1, m_ui->Createnewentry1, m_ui->Deleteselectedentry1});
    activeMenu->addSeparator();
    activeMenu->addAction(m_ui->Togglearchivestatus1);
    auto *archivedMenu = new QMenu(this);
    archivedMenu->addAction(m_ui->Togglearchivestatus2);
    // The position that a custom context menu request gives for an item view is in viewport
    // coordinates, so it is mapped from the viewport to the screen.
    connect(m_ui->bloglist, &QWidget::customContextMenuRequested, this, [this, activeMenu](const QPoint &at) {
        activeMenu->popup(m_ui->bloglist->viewport()->mapToGlobal(at));
    });
    connect(m_ui->archived_blogs, &QWidget::customContextMenuRequested, this,
            [this, archivedMenu](const QPoint &at) {
                archivedMenu->popup(m_ui->archived_blogs->viewport()->mapToGlobal(at));
            });

    channel::clearStatusLineBefore({m_ui->addtoblog, m_ui->editblog, m_ui->deleteentry, m_ui->repairdatabase,
                                    m_ui->publishblog, m_ui->configureblog, m_ui->historylink,
                                    m_ui->loadwebpage, m_ui->Editselectedentry1, m_ui->Createnewentry1,
                                    m_ui->Deleteselectedentry1, m_ui->Togglearchivestatus1,
                                    m_ui->Togglearchivestatus2, m_ui->Compactdatabase1, m_ui->PublishBlog1});
    // The toolbar buttons and the menu actions share handlers: Delete, Repair/Compact and Publish
    // each have one handler for two triggers.
    connect(m_ui->addtoblog, &QAbstractButton::clicked, this, &Tfrm_article::addtoblogClick);
    connect(m_ui->editblog, &QAbstractButton::clicked, this, &Tfrm_article::editblogClick);
    connect(m_ui->deleteentry, &QAbstractButton::clicked, this, &Tfrm_article::Deleteselectedentry1Click);
    connect(m_ui->repairdatabase, &QAbstractButton::clicked, this, &Tfrm_article::repair);
    connect(m_ui->publishblog, &QAbstractButton::clicked, this, &Tfrm_article::publish);
    connect(m_ui->configureblog, &QAbstractButton::clicked, this, &Tfrm_article::configure);
    connect(m_ui->historylink, &QAbstractButton::clicked, this, &Tfrm_article::historylinkClick);
    connect(m_ui->loadwebpage, &QAbstractButton::clicked, this, &Tfrm_article::loadwebpageClick);
    connect(m_ui->Editselectedentry1, &QAction::triggered, this, &Tfrm_article::Editselectedentry1Click);
    connect(m_ui->Createnewentry1, &QAction::triggered, this, &Tfrm_article::Createnewentry1Click);
    connect(m_ui->Deleteselectedentry1, &QAction::triggered, this, &Tfrm_article::Deleteselectedentry1Click);
    connect(m_ui->Togglearchivestatus1, &QAction::triggered, this, &Tfrm_article::Togglearchivestatus1Click);
    connect(m_ui->Togglearchivestatus2, &QAction::triggered, this, &Tfrm_article::Togglearchivestatus2Click);
    connect(m_ui->Compactdatabase1, &QAction::triggered, this, &Tfrm_article::repair);
    connect(m_ui->PublishBlog1, &QAction::triggered, this, &Tfrm_article::publish);
    connect(m_ui->ExitBlogtool1, &QAction::triggered, this, &Tfrm_article::closeWindow);
    // The Edit menu acts on whichever text field has the keyboard, not only the editor.
    connect(m_ui->Cut1, &QAction::triggered, this, [] { runOnFocused(EditCommand::Cut); });
    connect(m_ui->Copy1, &QAction::triggered, this, [] { runOnFocused(EditCommand::Copy); });
    connect(m_ui->Paste1, &QAction::triggered, this, [] { runOnFocused(EditCommand::Paste); });
    // A double click on an active entry loads it for editing, as the Edit menu command does.
    connect(m_ui->bloglist, &QTreeWidget::itemDoubleClicked, this, &Tfrm_article::Editselectedentry1Click);
    // Each change of selection shows that entry's date and time in the date field.
    connect(m_ui->bloglist, &QTreeWidget::itemSelectionChanged, this, &Tfrm_article::showSelectedDateTime);
    // Activating a day (double click or Enter) moves the selected entry to that day.
    connect(m_ui->MonthCalendar1, &QCalendarWidget::activated, this, &Tfrm_article::MonthCalendar1DblClick);
    // Fires when Enter is pressed in the field or when the field loses the keyboard.
    connect(m_ui->entrydatetime, &QAbstractSpinBox::editingFinished, this,
            &Tfrm_article::entrydatetimeEdited);

    channel::ArticleEditor *editor = m_ui->editor;
    connect(m_ui->boldbutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::bold);
    connect(m_ui->italicbutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::italic);
    connect(m_ui->underlinebutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::underline);
    connect(m_ui->strikebutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::strikeThrough);
    connect(m_ui->alignleftbutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::justifyLeft);
    connect(m_ui->aligncenterbutton, &QAbstractButton::clicked, editor,
            &channel::ArticleEditor::justifyCenter);
    connect(m_ui->alignrightbutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::justifyRight);
    connect(m_ui->imagebutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::insertImage);
    connect(m_ui->linkbutton, &QAbstractButton::clicked, editor, &channel::ArticleEditor::insertHyperlink);
    // A click on a button that takes no focus still hands it to an ancestor that does (the scroll area,
    // the frame's subwindow): the text gets it back, so typing goes on where it was.
    for (QAbstractButton *button : {m_ui->boldbutton, m_ui->italicbutton, m_ui->underlinebutton,
                                    m_ui->strikebutton, m_ui->alignleftbutton, m_ui->aligncenterbutton,
                                    m_ui->alignrightbutton, m_ui->imagebutton, m_ui->linkbutton}) {
        // Connected after the formatting slots, so the keyboard returns to the editor once each
        // format command has run.
        connect(button, &QAbstractButton::clicked, editor,
                [editor] { editor->setFocus(Qt::OtherFocusReason); });
    }
    // textActivated comes only from a choice the user makes, so filling the lists in code applies
    // no font.
    connect(m_ui->fontcombo, &QComboBox::textActivated, this, &Tfrm_article::fontcomboChange);
    connect(m_ui->font_size, &QComboBox::textActivated, this, &Tfrm_article::font_sizeChange);
    // A size typed into the editable drop-down applies when Enter is pressed.
    connect(m_ui->font_size->lineEdit(), &QLineEdit::returnPressed, this, &Tfrm_article::font_sizeChange);
    // The index selects the item; its QColor is stored as item data by fillColours().
    connect(m_ui->ColorComboBox1, &QComboBox::activated, this, &Tfrm_article::ColorComboBox1Click);

    // The window starts in add mode. The form is taken as saved before reload(), so reload() does
    // not mistake the empty form for unsaved typing.
    setEditMode(false);
    markFormSaved();
    reload();
}

// Defined here, where the Ui class is complete, so that the unique_ptr can delete it.
Tfrm_article::~Tfrm_article() = default;

// Reload: the lists from the database, the categories, the fonts and the author name.
void Tfrm_article::reload() {
    // The categories and the author name are read again; what was typed into them stays.
    const bool typed = hasUnsavedText();
    const QString category = m_ui->blogcategory->currentText();
    const QString author = m_ui->author->text();
    // Dropped before ensureExists() and connected again in refreshLists(), so the database is
    // opened afresh.
    m_entries.disconnect();
    m_ui->MonthCalendar1->setSelectedDate(platform::Clock::now().date());
    // Without a database the window cannot work: the error is shown and a close is asked for.
    if (const platform::Status made = BlogDatabase::ensureExists(); !made) {
        Prompts::current().message(PromptType::Error, windowTitle(), made.error(), PromptButtons::Ok);
        closeWindow();
        return;
    }
    refreshLists();
    loadCategories();
    fillFonts();
    // The author falls back to the user's name; typed text then wins over it, and an untouched
    // form counts as saved again.
    m_ui->author->setText(platform::userName());
    if (typed) {
        m_ui->blogcategory->setCurrentText(category);
        m_ui->author->setText(author);
    } else {
        markFormSaved();
    }
}

void Tfrm_article::refreshLists() {
    // A failed connection closes the window; the lists stay as they were.
    if (const platform::Status connected = m_entries.connect(); !connected) {
        Prompts::current().message(PromptType::Error, windowTitle(), connected.error(), PromptButtons::Ok);
        closeWindow();
        return;
    }
    fillList(m_ui->bloglist, EntryTable::Active);
    fillList(m_ui->archived_blogs, EntryTable::Archived);
    // fillList() cleared the selection, so this blanks and disables the date field until a row is
    // selected again.
    showSelectedDateTime();
}

void Tfrm_article::fillList(QTreeWidget *list, EntryTable table) {
    list->clear();
    const auto rows = m_entries.rows(table);
    // The list was already cleared, so a read error leaves it empty after the message.
    if (failed(rows.error())) {
        return;
    }
    const QIcon active = blogIcon(BlogIcon::ActiveEntry, style());
    const QIcon archived = blogIcon(BlogIcon::ArchivedEntry, style());
    QList<QTreeWidgetItem *> items;
    items.reserve(rows->size());
    for (const EntryRow &row : *rows) {
        // The title is simplified so that line breaks in it show on one line; the full title is
        // kept as the cell's tooltip.
        auto *item = new QTreeWidgetItem(
            {QString::number(row.id), row.date, row.time, row.author, row.title.simplified()});
        item->setIcon(0, row.archived != 0 ? archived : active);
        // The entry's id is stored under Qt::UserRole in column 0; selectedId() and selectRow()
        // read it there.
        item->setData(0, Qt::UserRole, row.id);
        item->setToolTip(4, row.title);
        items.append(item);
    }
    // All rows are added in one call rather than one item at a time.
    list->addTopLevelItems(items);
}

void Tfrm_article::loadCategories() {
    const QString path = platform::Folders::userOrProgramFile(kCategoriesFile);
    // With no categories file, the drop-down keeps whatever it held.
    if (!QFileInfo::exists(path)) {
        return;
    }
    // The list is only offered: one that cannot be read offers none, as a missing one does.
    const platform::Result<QStringList> loaded = channel::CategoryFile::load(path);
    QStringList categories = loaded ? *loaded : QStringList();
    // Blank lines of the file are not offered as categories.
    categories.removeAll(QString());
    m_ui->blogcategory->clear();
    // Clears the typed text too, so no old category stays in the box when the file lists none.
    m_ui->blogcategory->clearEditText();
    m_ui->blogcategory->addItems(categories);
    // The first category is chosen; with none, no item is current.
    m_ui->blogcategory->setCurrentIndex(categories.isEmpty() ? -1 : 0);
}

void Tfrm_article::fillFonts() {
    // Sorted case-insensitively, so families in lower case do not all sort after those in upper
    // case.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    // No signal leaves the drop-down while it is cleared and filled again.
    const QSignalBlocker quiet(m_ui->fontcombo);
    m_ui->fontcombo->clear();
    m_ui->fontcombo->addItems(families);
    // Index 1 when there are at least two families, otherwise index 0.
    m_ui->fontcombo->setCurrentIndex(families.size() > 1 ? 1 : 0);
}

void Tfrm_article::fitLetteredButtons() {
    // Square where the letter fits, wider where a language's letter in bold or italics needs more.
    for (QAbstractButton *button :
         {m_ui->boldbutton, m_ui->italicbutton, m_ui->underlinebutton, m_ui->strikebutton}) {
        button->setMinimumWidth(0);
        // The width is the button's height plus 2, or more when the letter needs it. Example: a
        // hint height of 24 and a minimum hint width of 20 give 26.
        button->setMinimumWidth(std::max(button->sizeHint().height() + 2, button->minimumSizeHint().width()));
    }
}

void Tfrm_article::fillColours() {
    // The names are only marked for translation here and translated at the moment they are added,
    // so a refill after a change of language shows them in the new language.
    const std::pair<const char *, QColor> colours[] = {{QT_TR_NOOP("Black"), Qt::black},
                                                       {QT_TR_NOOP("Maroon"), QColor(0x80, 0, 0)},
                                                       {QT_TR_NOOP("Green"), QColor(0, 0x80, 0)},
                                                       {QT_TR_NOOP("Olive"), QColor(0x80, 0x80, 0)},
                                                       {QT_TR_NOOP("Navy"), QColor(0, 0, 0x80)},
                                                       {QT_TR_NOOP("Purple"), QColor(0x80, 0, 0x80)},
                                                       {QT_TR_NOOP("Teal"), QColor(0, 0x80, 0x80)},
                                                       {QT_TR_NOOP("Gray"), QColor(0x80, 0x80, 0x80)},
                                                       {QT_TR_NOOP("Silver"), QColor(0xc0, 0xc0, 0xc0)},
                                                       {QT_TR_NOOP("Red"), Qt::red},
                                                       {QT_TR_NOOP("Lime"), Qt::green},
                                                       {QT_TR_NOOP("Yellow"), Qt::yellow},
                                                       {QT_TR_NOOP("Blue"), Qt::blue},
                                                       {QT_TR_NOOP("Fuchsia"), Qt::magenta},
                                                       {QT_TR_NOOP("Aqua"), Qt::cyan},
                                                       {QT_TR_NOOP("White"), Qt::white}};
    // The chosen colour survives a refill; on the first fill, currentIndex() is -1 and becomes 0
    // (Black).
    const int current = std::max(0, m_ui->ColorComboBox1->currentIndex());
    m_ui->ColorComboBox1->clear();
    for (const auto &[name, colour] : colours) {
        m_ui->ColorComboBox1->addItem(swatch(colour), tr(name), colour);
    }
    m_ui->ColorComboBox1->setCurrentIndex(current);
    // Never narrower than its longest colour name: a crowded window scrolls instead of clipping it.
    m_ui->ColorComboBox1->setMinimumWidth(m_ui->ColorComboBox1->sizeHint().width());
}

void Tfrm_article::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Only the first time: a window shown again after being minimised keeps what was typed.
    if (!m_shownOnce) {
        // On the first showing only, the author becomes the user's name and the form is cleared
        // and taken as saved.
        m_shownOnce = true;
        m_ui->author->setText(platform::userName());
        clearEntryFields();
    }
}

void Tfrm_article::closeEvent(QCloseEvent *event) {
    // A command that lets window events run (Repair) finishes before the window goes.
    if (m_busy || !maybeSave()) {
        event->ignore();
        return;
    }
    // The database connection is released before the window goes.
    m_entries.disconnect();
    QMainWindow::closeEvent(event);
}

void Tfrm_article::fitListPane() {
    // Room for the whole calendar and the labelled date field in the language shown; the entries' list
    // scrolls sideways below that.
    m_ui->dateTimeLabel->setMinimumWidth(m_ui->dateTimeLabel->sizeHint().width());
    // Reset before the pane's own minimum hint is read, so the width is worked out afresh after a
    // change of language.
    m_ui->listPane->setMinimumWidth(0);
    m_ui->listPane->setMinimumWidth(
        std::max(m_ui->MonthCalendar1->minimumSizeHint().width(), m_ui->listPane->minimumSizeHint().width()));
}

void Tfrm_article::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() sets the title from the form again; the title the window had is put
        // back.
        const QString title = windowTitle();
        m_ui->retranslateUi(this);
        setWindowTitle(title);
        // The placeholder is translated again only once Createnewentry1Click() has set it.
        if (m_newEntryTitleHint) {
            m_ui->blogtitle->setPlaceholderText(titleDefault());
        }
        // The colour names, letter buttons and list pane all depend on the length of translated
        // text, so they are fitted again.
        fillColours();
        fitLetteredButtons();
        fitListPane();
    }
    QMainWindow::changeEvent(event);
}

bool Tfrm_article::eventFilter(QObject *watched, QEvent *event) {
    // Enter makes a line break, as Shift+Enter does, rather than a new paragraph.
    if (watched == m_ui->editor->textEdit() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier) && !m_ui->editor->textEdit()->isReadOnly()) {
            // Inserts a Unicode line separator, which the text document keeps as a line break
            // inside the paragraph.
            m_ui->editor->textEdit()->textCursor().insertText(QString(QChar(QChar::LineSeparator)));
            m_ui->editor->textEdit()->ensureCursorVisible();
            // Returning true consumes the key, so the text edit never starts a new paragraph.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_article::closeWindow() {
    // Set at once, so runRepairing() and publish() see it before the deferred close runs.
    m_closing = true;
    // Deferred to the event loop, so the handler that asked (for example reload()) returns before
    // the window closes.
    QTimer::singleShot(0, this, [this] {
        // Inside the main frame the window sits in an MDI subwindow, and that subwindow is what
        // must close. close() returns false when closeEvent() ignored the close, which sets
        // m_closing back to false.
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        // Kept open when the user chose to go on editing.
        m_closing = sub ? sub->close() : close();
    });
}

bool Tfrm_article::failed(const QString &error) {
    // An empty error means success; anything else is shown as an error message, and true is
    // returned so the caller stops.
    if (error.isEmpty()) {
        return false;
    }
    Prompts::current().message(PromptType::Error, windowTitle(), error, PromptButtons::Ok);
    return true;
}

// The title and link description show their hints (placeholders) when empty; a hint is never stored.
void Tfrm_article::clearEntryFields() {
    m_ui->blogtitle->clear();
    m_ui->articlelink->clear();
    // The editor is cleared by selecting all of it and deleting the selection.
    m_ui->editor->selectAll();
    m_ui->editor->deleteSelection();
    // A blank character format, so the next text typed does not carry the bold, colour or size of
    // the text just removed.
    m_ui->editor->textEdit()->setCurrentCharFormat(QTextCharFormat());
    m_ui->linkdes->clear();
    // The empty form counts as saved, so clearing it never asks about saving.
    markFormSaved();
}

QString Tfrm_article::titleDefault() {
    return tr("Enter title here");
}

Tfrm_article::FormContents Tfrm_article::formContents() const {
    // The six values that decide whether the form has unsaved changes; the category is the typed
    // or chosen text.
    return {m_ui->blogtitle->text(),   m_ui->blogcategory->currentText(),
            m_ui->articlelink->text(), m_ui->linkdes->text(),
            m_ui->author->text(),      m_ui->editor->html()};
}

void Tfrm_article::markFormSaved() {
    m_savedForm = formContents();
}

bool Tfrm_article::hasUnsavedText() const {
    return formContents() != m_savedForm;
}

bool Tfrm_article::maybeSave() {
    // An unchanged form needs no question and lets the caller go on.
    if (!hasUnsavedText()) {
        return true;
    }
    const PromptAnswer answer = Prompts::current().message(
        PromptType::Confirmation, windowTitle(), tr("The blog entry has changed. Save the changes?"),
        PromptButtons::YesNoCancel);
    switch (answer) {
    case PromptAnswer::Yes:
        // Saves through the mode the form is in. A failed save returns false, so the caller does
        // not replace the form.
        return inEditMode() ? editblogClick() : addtoblogClick();
    case PromptAnswer::No:
        return true;
    default:
        // Cancel, or a closed prompt, stops the caller.
        return false;
    }
}

bool Tfrm_article::inEditMode() const {
    // The Save button's enabled state is the mode itself; only setEditMode() changes it.
    return m_ui->editblog->isEnabled();
}

void Tfrm_article::setEditMode(bool edit) {
    m_ui->addtoblog->setEnabled(!edit);
    m_ui->editblog->setEnabled(edit);
    // Leaving edit mode forgets the id and guid of the entry, so a later save adds a new entry.
    if (!edit) {
        m_ui->idlabel->clear();
        m_editedGuid.clear();
    }
}

EntryDraft Tfrm_article::draftFromFields() const {
    EntryDraft draft;
    draft.author = m_ui->author->text();
    draft.title = m_ui->blogtitle->text();
    draft.category = m_ui->blogcategory->currentText();
    draft.link = m_ui->articlelink->text();
    draft.linkdes = m_ui->linkdes->text();
    draft.html = m_ui->editor->html();
    // Both the HTML and the plain text of the editor go to the database.
    draft.plainText = m_ui->editor->plainText();
    return draft;
}

qint64 Tfrm_article::selectedId(const QTreeWidget *list) const {
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // 0 when no row is selected; every caller treats 0 as "no entry".
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

void Tfrm_article::selectRow(QTreeWidget *list, qint64 id) {
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // Finds the row whose stored id matches and makes it current; if no row matches, the
        // selection stays as it is.
        if (QTreeWidgetItem *item = list->topLevelItem(row); item->data(0, Qt::UserRole).toLongLong() == id) {
            list->setCurrentItem(item);
            return;
        }
    }
}

void Tfrm_article::showSelectedDateTime() {
    const QList<QTreeWidgetItem *> selected = m_ui->bloglist->selectedItems();
    m_ui->entrydatetime->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        // The lowest value shows as blank: no entry, no date.
        m_shownDateTime = {};
        // Kept quiet, so setting the field in code sends no signal of its own.
        const QSignalBlocker quiet(m_ui->entrydatetime);
        m_ui->entrydatetime->setDateTime(m_ui->entrydatetime->minimumDateTime());
        return;
    }
    // The list shows dates as yyyy-MM-dd and times as HH:mm:ss. Example: a stored time "9:5" does
    // not parse and shows as midnight.
    const QDate date = QDate::fromString(selected.first()->text(1), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(selected.first()->text(2), QStringLiteral("HH:mm:ss"));
    // A day or time stored in another form shows as the calendar's day or midnight, to be typed anew.
    m_shownDateTime = QDateTime(date.isValid() ? date : m_ui->MonthCalendar1->selectedDate(),
                                time.isValid() ? time : QTime(0, 0));
    const QSignalBlocker quiet(m_ui->entrydatetime);
    // m_shownDateTime is what entrydatetimeEdited() compares against to see whether the user
    // changed anything.
    m_ui->entrydatetime->setDateTime(m_shownDateTime);
}

// Enter in the field, or leaving it, stores a changed date and time.
void Tfrm_article::entrydatetimeEdited() {
    const qint64 id = selectedId(m_ui->bloglist);
    const QDateTime typed = m_ui->entrydatetime->dateTime();
    // Nothing is stored while a command runs, with no row selected, with the field disabled, or
    // when the value is the one shown.
    if (m_busy || id == 0 || !m_ui->entrydatetime->isEnabled() || typed == m_shownDateTime) {
        return;
    }
    if (failed(m_entries.setDateTime(id, typed.date(), typed.time()).error())) {
        return;
    }
    // Refreshing clears the selection; selecting the row again runs showSelectedDateTime() with
    // the stored value.
    refreshLists();
    selectRow(m_ui->bloglist, id);
}

// Returns whether the entry was added, for maybeSave().
bool Tfrm_article::addtoblogClick() {
    if (m_busy) {
        return false;
    }
    if (failed(m_entries.add(draftFromFields()).error())) {
        return false;
    }
    // The new entry shows in the list, and the form is emptied and taken as saved.
    refreshLists();
    clearEntryFields();
    return true;
}

bool Tfrm_article::editblogClick() {
    if (m_busy) {
        return false;
    }
    // The id shown in idlabel and the guid kept when the entry was loaded both go to
    // saveChanges().
    const auto saved =
        m_entries.saveChanges(m_ui->idlabel->text().toLongLong(), draftFromFields(), m_editedGuid);
    if (failed(saved.error())) {
        return false;
    }
    // A saved result of false means no entry matched, as the message explains.
    if (!*saved) {
        // The text stays in the fields, so it can still be added as a new entry.
        Prompts::current().message(PromptType::Warning, windowTitle(),
                                   tr("The entry being edited is no longer in the blog database (it was "
                                      "deleted, archived or renumbered). Add it as a new entry instead."),
                                   PromptButtons::Ok);
        // Back to add mode with the text kept, so the Add button can store it as a new entry.
        setEditMode(false);
        return false;
    }
    clearEntryFields();
    setEditMode(false);
    return true;
}

void Tfrm_article::Editselectedentry1Click() {
    // The id is read before maybeSave(), because saving the form can refresh the lists and lose
    // the selection.
    const qint64 id = selectedId(m_ui->bloglist);
    if (m_busy || id == 0 || !maybeSave()) {
        return;
    }
    loadEntry(id);
}

void Tfrm_article::loadEntry(qint64 id) {
    const auto found = m_entries.entry(EntryTable::Active, id);
    // A read error is shown; an id that is no longer among the active entries loads nothing.
    if (failed(found.error()) || !*found) {
        return;
    }
    const BlogEntry &entry = **found;
    // Edit mode is set first: it enables Save and clears nothing, and the fields are filled after
    // it.
    setEditMode(true);
    m_editedGuid = entry.guid;
    m_ui->articlelink->setText(entry.link);
    m_ui->blogtitle->setText(entry.row.title);
    m_ui->blogcategory->setCurrentText(entry.category);
    m_ui->idlabel->setText(QString::number(entry.row.id));
    // The line end stored after the last line is no text of the entry's.
    m_ui->editor->setHtml(entry.blogtext.trimmed());
    m_ui->author->setText(entry.row.author);
    m_ui->linkdes->setText(entry.linkdes);
    // The loaded entry counts as unchanged until the user types.
    markFormSaved();
    // Saving the typed text first refreshes the lists; the row of the entry shown stays selected.
    if (selectedId(m_ui->bloglist) != id) {
        selectRow(m_ui->bloglist, id);
    }
}

void Tfrm_article::Createnewentry1Click() {
    if (m_busy || !maybeSave()) {
        return;
    }
    clearEntryFields();
    // clearEntryFields() kept the previous author; a new entry starts with the user's name.
    m_ui->author->setText(platform::userName());
    // Remembered so that changeEvent() translates the placeholder again.
    m_newEntryTitleHint = true;
    m_ui->blogtitle->setPlaceholderText(titleDefault());
    if (m_ui->blogcategory->count() > 0) {
        m_ui->blogcategory->setCurrentIndex(0);
    }
    // Taken as saved again, because the author and category were set after the clear.
    markFormSaved();
}

// Runs a database command that reports progress. m_busy stays set while it runs, so other handlers
// and closeEvent() turn requests away; it is cleared before the error shows. The lists are
// reloaded afterwards unless a close was asked for.
template <typename Command> void Tfrm_article::runRepairing(Command command) {
    m_busy = true;
    RepairStatus progress;
    const QString error = command(progress).error();
    m_busy = false;
    failed(error);
    if (!m_closing) {
        reload();
    }
}

void Tfrm_article::Deleteselectedentry1Click() {
    const qint64 id = selectedId(m_ui->bloglist);
    if (m_busy || id == 0) {
        return;
    }
    // Deleting asks for confirmation, but not about saving: the form keeps its text.
    const PromptAnswer answer =
        Prompts::current().message(PromptType::Warning, windowTitle(),
                                   tr("Are you sure you want to delete this entry?"), PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes) {
        return;
    }
    runRepairing([this, id](RepairProgress &progress) { return m_entries.remove(id, progress); });
}

void Tfrm_article::Togglearchivestatus1Click() {
    const qint64 id = selectedId(m_ui->bloglist);
    // Asks about unsaved typing first, then empties the form before the entry moves to the
    // archive.
    if (m_busy || id == 0 || !maybeSave()) {
        return;
    }
    clearEntryFields();
    runRepairing([this, id](RepairProgress &progress) { return m_entries.archive(id, progress); });
}

void Tfrm_article::Togglearchivestatus2Click() {
    // Restoring works on the selection in the archived list, not the active one.
    const qint64 id = selectedId(m_ui->archived_blogs);
    if (m_busy || id == 0) {
        return;
    }
    runRepairing([this, id](RepairProgress &progress) { return m_entries.restore(id, progress); });
}

void Tfrm_article::MonthCalendar1DblClick() {
    const qint64 id = selectedId(m_ui->bloglist);
    if (m_busy || id == 0) {
        return;
    }
    // Only the day is passed; the entry's time goes with no value from this call.
    if (failed(m_entries.setDateTime(id, m_ui->MonthCalendar1->selectedDate()).error())) {
        return;
    }
    // A full reload rather than refreshLists(), followed by selecting the moved entry again.
    reload();
    selectRow(m_ui->bloglist, id);
}

void Tfrm_article::repair() {
    if (m_busy) {
        return;
    }
    runRepairing([this](RepairProgress &progress) { return m_entries.repair(progress); });
}

void Tfrm_article::publish() {
    if (m_busy) {
        return;
    }
    // The database is repaired before each publish. If that led to a close, nothing is published.
    repair();
    if (m_closing) {
        return;
    }
    // The connection is released while the wizard runs and made again afterwards; a failure to
    // reconnect is shown.
    m_entries.disconnect();
    runPublishWizard();
    failed(m_entries.connect().error());
}

void Tfrm_article::runPublishWizard() {
    Tfrm_publishblog::run(this);
}

void Tfrm_article::configure() {
    // Modal: the window waits until the configuration dialog closes.
    Tfrm_blogconfig dialog(this);
    dialog.exec();
}

void Tfrm_article::historylinkClick() {
    const std::optional<QString> link = platform::DialogSeams::current().pickHistoryLink(this, QString());
    // A cancelled or empty choice leaves the link field as it was.
    if (link && !link->isEmpty()) {
        m_ui->articlelink->setText(*link);
    }
}

void Tfrm_article::loadwebpageClick() {
    const std::optional<QString> address =
        Prompts::current().inputText(tr("Enter url"), QString(), QString());
    // The page replaces the editor's text: that is asked about once there is a page to load.
    if (address.value_or(QString()).trimmed().isEmpty() || !maybeSave()) {
        // A cancelled or blank address returns before any question about saving is asked.
        return;
    }
    // Safe to dereference, since an empty optional gave an empty string above and returned.
    m_ui->editor->load(*address);
}

// The formatting bar hands the keyboard back to the text, so typing goes on where it was.
void Tfrm_article::fontcomboChange(const QString &family) {
    m_ui->editor->setFontName(family);
    m_ui->editor->setFocus(Qt::OtherFocusReason);
}

void Tfrm_article::font_sizeChange() {
    const QString text = m_ui->font_size->currentText().trimmed();
    bool ok = false;
    // The whole trimmed text must be a number. Example: "13" gives step 4; "13pt" is refused.
    const int points = text.toInt(&ok);
    if (!ok) {
        Prompts::current().message(PromptType::Error, windowTitle(),
                                   tr("'%1' is not a valid integer value").arg(text), PromptButtons::Ok);
        // The last size that was accepted goes back into the box.
        m_ui->font_size->setEditText(m_fontSizeText);
        return;
    }
    // Remembered as the size to restore after a later invalid entry.
    m_fontSizeText = text;
    m_ui->editor->setFontSizeStep(fontSizeStep(points));
    m_ui->editor->setFocus(Qt::OtherFocusReason);
}

void Tfrm_article::ColorComboBox1Click(int index) {
    // The colour is read from the item's data, so a translated name does not affect it.
    m_ui->editor->setColor(m_ui->ColorComboBox1->itemData(index).value<QColor>());
    m_ui->editor->setFocus(Qt::OtherFocusReason);
}

} // namespace tidewell::blog
