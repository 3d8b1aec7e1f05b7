/*
 * Drives one channel editing window: the channel boxes (title, link, language, time to live and
 * the rest), the new-item and edit-item tabs, the podcast tab and the tree view all work on one
 * ChannelTreeModel. Every change to that model goes through recordEdit, which records what the
 * model did while a lambda ran and pushes it as one command on the window's undo stack, together
 * with the box texts before and after, so undo restores both the tree and the boxes. The flags
 * m_filling, m_exporting and m_destroying are shared guards: filling boxes from the model writes
 * nothing back, an export locks editing while it lets events run, and teardown silences late
 * signals. setform fills the window with a fresh channel or from the file filetoopen names, and
 * both paths clear the undo stack, whose clean state drives the modified mark that closeEvent asks
 * about.
 */
#include "channel/mdi_newchannel.h"

#include "channel/articlepanel.h"
#include "channel/categoryfile.h"
#include "channel/channeledit.h"
#include "channel/channelopen.h"
#include "channel/channeltreemodel.h"
#include "channel/channelundo.h"
#include "channel/commandstatus.h"
#include "channel/episodegroup.h"
#include "channel/feedfiles.h"
#include "channel/itemguids.h"
#include "channel/languagelist.h"
#include "channel/mediabase.h"
#include "channel/newchannel.h"
#include "channel/podcastchannel.h"
#include "channel/podcasttab.h"
#include "channel/rss_global.h"
#include "channel/rss_imageedit.h"
#include "channel/rssdate.h"
#include "channel/rsswriter.h"
#include "platform/clock.h"
#include "platform/dialogseams.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/statusline.h"
#include "platform/textcodec.h"
#include "platform/usersettings.h"
#include "ui_mdi_newchannel.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextDocument>
#include <QUndoStack>

namespace tidewell::channel {

using platform::Prompts;

namespace {
// The most characters either description box keeps; limitLength cuts anything beyond it.
constexpr int kDescriptionLimit = 500;

// Only reached for KeyRelease events, because the caller tests the type first, so the static cast
// to QKeyEvent holds; both the main Return key and the keypad Enter count.
bool isEnterKey(const QEvent *event) {
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Keeps a multi-line box to at most limit characters, as a length limit on typing and pasting would.
void limitLength(QPlainTextEdit *box, int limit) {
    // Cutting the text with setPlainText emits textChanged again; that second call finds the text
    // at the limit and returns, so the handler does not loop.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit) {
            return;
        }
        QTextCursor cursor = box->textCursor();
        // The cursor keeps its place, clamped to the new end: with a limit of 500, typing at
        // position 10 of 501 characters leaves it at 10, and a paste ending at 620 leaves it at
        // 500.
        const int position = std::min(cursor.position(), limit);
        // The characters past the limit are dropped from the end of the text, wherever the typing
        // or pasting happened.
        box->setPlainText(text.left(limit));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}
} // namespace

// Order matters here: readregistry runs before the article panels are installed with
// m_loadArticle, and the undo stack is made after every widget, so the findChildren loops at the
// end reach the boxes added above.
Tchannelchild::Tchannelchild(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::Tchannelchild>()) {
    // FormCreate
    m_ui->setupUi(this);
    // Only the second pane grows when the window is resized; the first keeps its width, starting
    // at 280 against 720.
    m_ui->Splitter1->setStretchFactor(0, 0);
    m_ui->Splitter1->setStretchFactor(1, 1);
    m_ui->Splitter1->setSizes({280, 720});
    // The publishing date box shows a whole date ("Wed, 30 Sep 2026 23:59:59 GMT") however narrow the window.
    for (QLineEdit *dateBox : {m_ui->pdate, m_ui->u_publishdate, m_ui->publishdate}) {
        // The width is that of the sample date in the box's own font, plus 16 pixels of room.
        dateBox->setMinimumWidth(
            dateBox->fontMetrics().horizontalAdvance(QStringLiteral("Wed, 30 Sep 2026 23:59:59 GMT")) + 16);
    }
    fillLanguageList();
    // The podcast values, each edit one step on the undo stack.
    m_podcastTab = new PodcastTab(m_ui->PageControl1);
    m_podcastTab->setObjectName(QStringLiteral("podcastTab"));
    m_ui->PageControl1->addTab(m_podcastTab, tr("Podcast"));
    m_podcastTab->setModel(channelModel());
    // An edit from the podcast tab during an export or during teardown is dropped, so nothing
    // reaches the model while it is locked or going away.
    connect(m_podcastTab, &PodcastTab::changeRequested, this, [this](const PodcastValues &values) {
        if (!m_exporting && !m_destroying) {
            // The lambda captures by reference; recordEdit runs it before returning, so values is
            // still alive.
            recordEdit(tr("Change podcast values"), [&] { writePodcastValues(*channelModel(), values); });
        }
    });
    // The edit tab stays hidden until rsstreeClick opens an item; closeEditTab hides it again.
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->editTab), false);
    m_ui->PageControl1->setCurrentWidget(m_ui->newTab);
    limitLength(m_ui->idescription, kDescriptionLimit);
    limitLength(m_ui->u_description, kDescriptionLimit);
    loadCategories();
    readregistry();
    m_newArticle =
        installArticlePanel(ArticlePanel::Tab::NewItem,
                            {m_ui->newArticleArea, m_ui->itemlink, m_ui->linkbutton, m_ui->SpeedButton12},
                            m_ui->link, this, m_loadArticle);
    m_editArticle =
        installArticlePanel(ArticlePanel::Tab::EditItem,
                            {m_ui->editArticleArea, m_ui->u_link, m_ui->SpeedButton13, m_ui->SpeedButton14},
                            m_ui->link, this, m_loadArticle);
    // A connection to itself in the same thread is direct, so the article loads into the edit
    // tab's panel before the emit in rsstreeClick returns.
    connect(this, &Tchannelchild::articleLoadRequested, this,
            [this](const QString &link) { load_article(1, link); });

    // Boxes written back when left (and managingeditor on Enter); category on Enter.
    for (QWidget *box :
         {static_cast<QWidget *>(m_ui->title), static_cast<QWidget *>(m_ui->link),
          static_cast<QWidget *>(m_ui->description), static_cast<QWidget *>(m_ui->managingeditor),
          static_cast<QWidget *>(m_ui->webmaster), static_cast<QWidget *>(m_ui->copyright),
          static_cast<QWidget *>(m_ui->pdate)}) {
        // Focus leaving any of these boxes writes its value back to the tree through eventFilter.
        box->installEventFilter(this);
    }
    // An editable combo box keeps the focus itself and hands keys to its line edit directly, so the
    // key is seen on the box. The list is kept by categoryKeyUp, not by the box's own insertion.
    m_ui->category->installEventFilter(this);
    // Without NoInsert the box would add the typed text itself on Enter, and its list would no
    // longer match m_categories.
    m_ui->category->setInsertPolicy(QComboBox::NoInsert);
    // Letter case makes a separate category, so typing one must not complete to another's case.
    if (QCompleter *completer = m_ui->category->completer()) {
        completer->setCaseSensitivity(Qt::CaseSensitive);
    }

    clearStatusLineBefore({m_ui->SpeedButton1, m_ui->SpeedButton2, m_ui->SpeedButton3, m_ui->SpeedButton4,
                           m_ui->SpeedButton5, m_ui->SpeedButton6, m_ui->SpeedButton7, m_ui->SpeedButton8,
                           m_ui->SpeedButton9, m_ui->ToolButton2, m_ui->ToolButton3, m_ui->ToolButton4,
                           m_ui->Deletesection1, m_ui->Editselectedrow1, m_ui->Validatefeed1,
                           m_ui->Addimagesection1});
    // fillLanguageList set the index before this connection exists; from here on each change
    // writes the language code back unless m_filling is set.
    connect(m_ui->langualist, &QComboBox::currentIndexChanged, this, &Tchannelchild::langualistChange);
    // currentTextChanged fires at each keystroke in the editable box; writeBox passes a merge key,
    // so these become one undo step.
    connect(m_ui->ttl, &QComboBox::currentTextChanged, this, &Tchannelchild::ttlChange);
    connect(m_ui->SpeedButton9, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton9Click);
    connect(m_ui->SpeedButton3, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton3Click);
    connect(m_ui->SpeedButton4, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton4Click);
    connect(m_ui->SpeedButton1, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton2Click);
    connect(m_ui->SpeedButton5, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton5Click);
    connect(m_ui->SpeedButton6, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton6Click);
    connect(m_ui->SpeedButton7, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton7Click);
    connect(m_ui->SpeedButton8, &QAbstractButton::clicked, this, &Tchannelchild::SpeedButton8Click);
    connect(m_ui->ToolButton2, &QAbstractButton::clicked, this, &Tchannelchild::ToolButton2Click);
    connect(m_ui->ToolButton4, &QAbstractButton::clicked, this, &Tchannelchild::ToolButton4Click);
    connect(m_ui->ToolButton3, &QAbstractButton::clicked, this, &Tchannelchild::ToolButton3Click);
    connect(m_ui->rsstree, &QAbstractItemView::doubleClicked, this, &Tchannelchild::rsstreeClick);
    connect(m_ui->Deletesection1, &QAction::triggered, this, &Tchannelchild::Deletesection1Click);
    connect(m_ui->Editselectedrow1, &QAction::triggered, this, &Tchannelchild::Editselectedrow1Click);
    connect(m_ui->Validatefeed1, &QAction::triggered, this, &Tchannelchild::Validatefeed1Click);
    connect(m_ui->Addimagesection1, &QAction::triggered, this, &Tchannelchild::Addimagesection1Click);
    // The keyboard reaches the tree's commands too: Delete removes the selected section, Enter opens it.
    auto *deleteKey =
        new QShortcut(QKeySequence::Delete, m_ui->rsstree, nullptr, nullptr, Qt::WidgetShortcut);
    // WidgetShortcut limits these keys to the tree having focus, so Delete and Enter in a text box
    // keep their usual meaning.
    connect(deleteKey, &QShortcut::activated, this, &Tchannelchild::Deletesection1Click);
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *enterKey =
            new QShortcut(QKeySequence(key), m_ui->rsstree, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enterKey, &QShortcut::activated, this, &Tchannelchild::rsstreeClick);
    }

    m_treeMenu = new QMenu(this);
    m_treeMenu->addAction(m_ui->Deletesection1);
    m_treeMenu->addAction(m_ui->Editselectedrow1);
    m_treeMenu->addAction(m_ui->Addimagesection1);
    m_treeMenu->addSeparator();
    m_treeMenu->addAction(m_ui->Validatefeed1);
    // No menu opens during an export; setEditingLocked disables its actions as well.
    connect(m_ui->rsstree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!m_exporting) {
            m_treeMenu->popup(m_ui->rsstree->viewport()->mapToGlobal(pos));
        }
    });

    addEpisodeGroups();

    m_undoStack = new QUndoStack(this);
    // Undoing back to the state of the last successful export makes the stack clean again, which
    // clears the modified mark.
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
    // A text box undoes its own typing first; with nothing of its own to undo, the keys undo the channel.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->installEventFilter(this);
    }
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>()) {
        box->installEventFilter(this);
    }
}

// Set first so that eventFilter, writeBox, undo, redo and the podcast handler all do nothing while
// the children are torn down.
Tchannelchild::~Tchannelchild() {
    m_destroying = true;
    // The stack goes with the window's children, after this part of the window: what it says on its way
    // out (clean again) must not reach a window that is no longer a channel window.
    m_undoStack->disconnect(this);
}

void Tchannelchild::addEpisodeGroups() {
    // Each item tab gets its group just above its command buttons.
    m_newEpisode = new EpisodeGroup(m_ui->newTab);
    // count() - 1 places the group before the layout's last item; the toggle button goes third in
    // the command row.
    m_ui->newTabLayout->insertWidget(m_ui->newTabLayout->count() - 1, m_newEpisode);
    m_ui->newCommands->insertWidget(2, m_newEpisode->toggleButton());
    m_editEpisode = new EpisodeGroup(m_ui->editTab);
    m_ui->editTabLayout->insertWidget(m_ui->editTabLayout->count() - 1, m_editEpisode);
    m_ui->editCommands->insertWidget(2, m_editEpisode->toggleButton());
    for (EpisodeGroup *group : {m_newEpisode, m_editEpisode}) {
        // During an export the edit is not recorded, but showMediaBase still runs, so the edited
        // group is put back to the base the model holds.
        connect(group, &EpisodeGroup::mediaBaseEdited, this, [this](const QString &address) {
            if (!m_exporting) {
                recordEdit(tr("Change the media base address"),
                           [&] { setMediaBaseAddress(*channelModel(), address); });
            }
            showMediaBase();
        });
    }
    // Undo, redo and opening a document change it too.
    connect(channelModel(), &ChannelTreeModel::treeChanged, this, &Tchannelchild::showMediaBase);
}

void Tchannelchild::showMediaBase() {
    // Both groups show the one base read from the tree, so an edit in either tab appears in the
    // other.
    const QString base = mediaBaseAddress(channelModel()->tree());
    m_newEpisode->setMediaBase(base);
    m_editEpisode->setMediaBase(base);
}

ChannelTreeModel *Tchannelchild::channelModel() const {
    return m_ui->rsstree->channelModel();
}

void Tchannelchild::fillLanguageList() {
    // The blocker keeps currentIndexChanged quiet while the list is rebuilt and set to
    // kPresetLanguageIndex.
    const QSignalBlocker blocker(m_ui->langualist);
    m_ui->langualist->clear();
    m_ui->langualist->addItems(languageList());
    m_ui->langualist->setCurrentIndex(kPresetLanguageIndex);
}

void Tchannelchild::loadCategories() {
    const QString path = CategoryFile::defaultPath();
    // With no category file, m_categories and the box keep whatever they held before.
    if (!QFileInfo::exists(path)) {
        return;
    }
    // A file that cannot be read leaves the list empty; adding an entry then says why (store reads it again).
    const platform::Result<QStringList> loaded = CategoryFile::load(path);
    m_categories = loaded ? *loaded : QStringList();
    const QSignalBlocker blocker(m_ui->category);
    m_ui->category->clear();
    m_ui->category->addItems(m_categories);
    // No category is preselected, so the first item starts with an empty category.
    m_ui->category->setEditText(QString());
}

void Tchannelchild::readregistry() {
    // The "loadarticle" setting, read once: a change reaches only windows created afterwards.
    m_loadArticle = platform::loadArticleSetting();
}

// ---- setform and opening ------------------------------------------------------------------------------

bool Tchannelchild::setform(int flag) {
    // The tree is emptied on both paths; when the file cannot be read, the window is left with
    // that empty tree.
    channelModel()->clear();
    // Flag 1 starts a new channel; any other value opens the file filetoopen names.
    if (flag != 1) {
        return parserssfile(filetoopen());
    }
    const QDateTime now = platform::Clock::now();
    const NewChannelBoxes boxes = NewChannelBoxes::defaults();
    // While m_filling is set, writeBox records nothing, so filling the boxes is not an edit;
    // newChannelTree already takes the same values.
    m_filling = true;
    m_ui->publishdate->setText(rssDate(now));
    m_ui->title->setText(boxes.title);
    m_ui->link->setText(boxes.link);
    m_ui->description->setText(boxes.description);
    channelModel()->replaceTree(newChannelTree(boxes, now));
    m_filling = false;
    m_ui->rsstree->expandAll();
    // Clearing returns the stack to its clean state: the new channel starts unmodified and undo
    // cannot go back past it.
    m_undoStack->clear();
    // The baseline that the first recorded edit keeps as its before state.
    m_shownBoxes = channelBoxTexts();
    return true;
}

bool Tchannelchild::parserssfile(const QString &path) {
    ChannelTree tree;
    if (const platform::Status loaded = loadChannelDocument(tree, path); !loaded) {
        // The stack is cleared on failure too, leaving nothing to undo in a window whose tree
        // setform has just emptied.
        m_undoStack->clear();
        Prompts::error(loaded.error());
        return false;
    }
    // Must run before the tree is moved into the model below.
    const ChannelBoxValues boxes = channelBoxValues(tree, m_ui->langualist->currentIndex());
    m_filling = true;
    channelModel()->replaceTree(std::move(tree));
    // A value the document lacks leaves its box as it was; only the values present are written.
    const std::pair<QLineEdit *, const std::optional<QString> *> fills[] = {
        {m_ui->title, &boxes.title},
        {m_ui->link, &boxes.link},
        {m_ui->description, &boxes.description},
        {m_ui->webmaster, &boxes.webmaster},
        {m_ui->managingeditor, &boxes.managingEditor},
        {m_ui->copyright, &boxes.copyright},
    };
    for (const auto &[box, value] : fills) {
        if (value->has_value()) {
            box->setText(**value);
        }
    }
    // Set while m_filling is still true, so the language change is not written back as an edit.
    m_ui->langualist->setCurrentIndex(boxes.languageIndex);
    m_filling = false;
    m_undoStack->clear();
    m_shownBoxes = channelBoxTexts();
    return true;
}

// ---- channel box write-back ---------------------------------------------------------------------------

void Tchannelchild::writeBox(const char *lookedUpName, const char *createdName, const QString &value) {
    // lookedUpName is the element searched for in the tree and createdName the one made when it is
    // missing; in the calls here they differ only for the webmaster. createdName also names the
    // undo step and serves as its merge key.
    if (m_filling || m_exporting || m_destroying) {
        return;
    }
    // Each box is one step however often it is written back (the time to live at every keystroke).
    recordEdit(
        tr("Change %1").arg(QString::fromLatin1(createdName)),
        [&] { writeChannelBox(*channelModel(), lookedUpName, createdName, value, m_ui->title->text()); },
        QString::fromLatin1(createdName));
}

void Tchannelchild::titleExit() {
    writeBox("Title", "Title", m_ui->title->text());
}

void Tchannelchild::linkExit() {
    writeBox("Link", "Link", m_ui->link->text());
}

void Tchannelchild::descriptionExit() {
    writeBox("Description", "Description", m_ui->description->text());
}

void Tchannelchild::managingeditorExit() {
    writeBox("ManagingEditor", "ManagingEditor", m_ui->managingeditor->text());
}

void Tchannelchild::managingeditorKeyUp() {
    // Enter in this box writes back just as leaving it does.
    managingeditorExit();
}

void Tchannelchild::webmasterExit() {
    writeBox("Webmaster", "WebMaster", m_ui->webmaster->text());
}

void Tchannelchild::copyrightExit() {
    writeBox("Copyright", "Copyright", m_ui->copyright->text());
}

void Tchannelchild::pdateExit() {
    writeBox("pubDate", "pubDate", m_ui->pdate->text());
}

void Tchannelchild::langualistChange() {
    // The tree gets the code languageCode makes from the shown language name, not the name itself.
    writeBox("Language", "Language", languageCode(m_ui->langualist->currentText()));
}

void Tchannelchild::ttlChange() {
    writeBox("ttl", "ttl", m_ui->ttl->currentText());
}

bool Tchannelchild::passUndoKeys(QObject *watched, QEvent *event) {
    auto *key = static_cast<QKeyEvent *>(event);
    const bool undoKey = key->matches(QKeySequence::Undo);
    // Ctrl+Shift+Z counts as redo as well, whatever the platform's Redo binding is.
    const bool redoKey =
        key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    if (!undoKey && !redoKey) {
        return false;
    }
    bool ownUndo = false;
    if (auto *line = qobject_cast<QLineEdit *>(watched)) {
        // A box that can undo or redo its own typing keeps the key; a read-only box never does, so
        // during an export the key always reaches the shortcuts.
        ownUndo = !line->isReadOnly() && (undoKey ? line->isUndoAvailable() : line->isRedoAvailable());
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(watched)) {
        ownUndo = !text->isReadOnly() &&
                  (undoKey ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable());
    } else {
        return false;
    }
    if (ownUndo) {
        return false;
    }
    // Not taken by the box: the key goes to the shortcuts (the main window's Edit menu).
    event->ignore();
    return true;
}

bool Tchannelchild::eventFilter(QObject *watched, QEvent *event) {
    // Returns before touching any box, since teardown has begun.
    if (m_destroying) {
        return false;
    }
    // Only the undo and redo keys are taken here; every other event goes on to the base filter
    // below.
    if (event->type() == QEvent::ShortcutOverride && passUndoKeys(watched, event)) {
        return true;
    }
    // Leaving a box is what writes it back; setText alone records nothing.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ui->title) {
            titleExit();
        } else if (watched == m_ui->link) {
            linkExit();
        } else if (watched == m_ui->description) {
            descriptionExit();
        } else if (watched == m_ui->managingeditor) {
            managingeditorExit();
        } else if (watched == m_ui->webmaster) {
            webmasterExit();
        } else if (watched == m_ui->copyright) {
            copyrightExit();
        } else if (watched == m_ui->pdate) {
            pdateExit();
        }
    } else if (event->type() == QEvent::KeyRelease && isEnterKey(event)) {
        if (watched == m_ui->managingeditor) {
            managingeditorKeyUp();
        } else if (watched == m_ui->category) {
            categoryKeyUp();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- commands -----------------------------------------------------------------------------------------

void Tchannelchild::SpeedButton9Click() {
    // The date is written back at once, because setting the text does not trigger the focus-out
    // write.
    m_ui->pdate->setText(rssDate(platform::Clock::now()));
    pdateExit();
}

void Tchannelchild::SpeedButton3Click() {
    // Only the box changes; the date reaches the tree when the item is added.
    m_ui->publishdate->setText(rssDate(platform::Clock::now()));
}

void Tchannelchild::SpeedButton4Click() {
    // Only the box changes; the date reaches the tree when the item is updated.
    m_ui->u_publishdate->setText(rssDate(platform::Clock::now()));
}

void Tchannelchild::SpeedButton1Click() {
    if (m_exporting) {
        return;
    }
    const ItemFields fields{m_ui->itemtitle->text(),       m_ui->itemlink->text(),
                            m_ui->publishdate->text(),     m_ui->idescription->toPlainText(),
                            m_ui->category->currentText(), m_ui->Author->text()};
    const EpisodeFields episode = m_newEpisode->fields();
    // Checked before anything is recorded, so a bad episode value leaves the tree untouched.
    if (const QString problem = episodeFieldsProblem(episode); !problem.isEmpty()) {
        Prompts::error(problem);
        return;
    }
    // Stays Added unless addItem reports otherwise; recordEdit runs the lambda before returning.
    AddItemResult result = AddItemResult::Added;
    recordEdit(tr("Add item \"%1\"").arg(fields.title), [&] {
        TreeNode *added = nullptr;
        result = addItem(*channelModel(), fields, &added);
        writeEpisodeFields(*channelModel(), added, episode);
    });
    // On a refusal the boxes keep their text so the user can correct it.
    switch (result) {
    case AddItemResult::NoTitle:
        Prompts::information(tr("No link title entered!, please correct."));
        return;
    case AddItemResult::NoLink:
        Prompts::information(tr("No link entered!, please correct."));
        return;
    case AddItemResult::Added:
        break;
    }
    platform::StatusLine::current().statusmsg(tr("Item \"%1\" added to the channel.").arg(fields.title));
    // Author and category stay for the next item; SpeedButton2Click clears them too.
    m_ui->itemlink->clear();
    m_ui->itemtitle->clear();
    m_ui->publishdate->clear();
    m_ui->idescription->clear();
    m_newEpisode->clear();
}

void Tchannelchild::SpeedButton2Click() {
    m_ui->itemlink->clear();
    m_ui->itemtitle->clear();
    m_ui->publishdate->clear();
    m_ui->idescription->clear();
    m_newEpisode->clear();
    m_ui->Author->clear();
    m_ui->category->setEditText(QString());
}

TreeNode *Tchannelchild::selectedNode() const {
    return m_ui->rsstree->selectedNode();
}

void Tchannelchild::rsstreeClick() {
    if (m_exporting) {
        return;
    }
    TreeNode *node = selectedNode();
    // editRowAction decides from the selected node whether to show the channel tab, open an item,
    // open the image dialog, or several of these.
    const EditRowAction action = editRowAction(node);
    if (action.showChannelInformation) {
        m_ui->PageControl1->setCurrentWidget(m_ui->channelTab);
        return;
    }
    // A persistent index follows its row when the tree changes and turns invalid when the node is
    // removed.
    const QPersistentModelIndex index(channelModel()->indexFromNode(node));
    if (action.openItem) {
        m_editnode = index;
        m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->editTab), true);
        m_ui->PageControl1->setCurrentWidget(m_ui->editTab);
        // Every box is set, fields the item lacks to empty, so no value of a previously opened item
        // leaks into this one (and into its update).
        const ItemFields fields = readItemFields(node);
        m_ui->u_title->setText(fields.title);
        m_ui->u_link->setText(fields.link);
        m_ui->u_description->setPlainText(fields.description);
        m_ui->u_publishdate->setText(fields.pubDate);
        m_ui->u_author->setText(fields.author);
        m_ui->u_category->setEditText(fields.category);
        m_editEpisode->setFields(readEpisodeFields(node));
        platform::letPendingEventsRunNow();
        // Whether an item's article loads on opening follows the setting readregistry read when
        // the window was made.
        if (m_loadArticle) {
            Q_EMIT articleLoadRequested(m_ui->u_link->text());
        }
    }
    if (action.openImage && index.isValid()) {
        openImageDialog(index);
    }
}

void Tchannelchild::Editselectedrow1Click() {
    rsstreeClick();
}

void Tchannelchild::openImageDialog(const QPersistentModelIndex &index) {
    Tfrm_imageedit dialog(this);
    dialog.setFields(readImageFields(channelModel()->nodeFromIndex(index)));
    // The index is checked again after exec: the dialog runs its own event loop, in which the node
    // can be removed or an export can start.
    if (dialog.exec() != QDialog::Accepted || !index.isValid() || m_exporting) {
        return;
    }
    recordEdit(tr("Change image properties"), [&] {
        // The node is looked up again from the index rather than kept from before the dialog.
        applyImageFields(*channelModel(), channelModel()->nodeFromIndex(index), dialog.fields());
    });
}

// The order follows ItemFields: title, link, date, description, category, author.
ItemFields Tchannelchild::editTabFields() const {
    return {m_ui->u_title->text(),           m_ui->u_link->text(),
            m_ui->u_publishdate->text(),     m_ui->u_description->toPlainText(),
            m_ui->u_category->currentText(), m_ui->u_author->text()};
}

void Tchannelchild::closeEditTab() {
    // Forgetting the index means a later update cannot reach the previously opened item.
    m_editnode = QPersistentModelIndex();
    m_ui->PageControl1->setCurrentWidget(m_ui->newTab);
    m_ui->PageControl1->setTabVisible(m_ui->PageControl1->indexOf(m_ui->editTab), false);
}

void Tchannelchild::SpeedButton5Click() {
    if (m_exporting) {
        return;
    }
    // The persistent index is invalid once its node was deleted, so a stale editnode is never touched.
    TreeNode *editnode = m_editnode.isValid() ? channelModel()->nodeFromIndex(m_editnode) : nullptr;
    const ItemFields fields = editTabFields();
    const EpisodeFields episode = m_editEpisode->fields();
    // On a bad episode value the tab stays open with its boxes as typed.
    if (const QString problem = episodeFieldsProblem(episode); !problem.isEmpty()) {
        Prompts::error(problem);
        return;
    }
    recordEdit(tr("Update item \"%1\"").arg(fields.title), [&] {
        // The episode fields go onto the node updateItem returns.
        writeEpisodeFields(*channelModel(), updateItem(*channelModel(), editnode, fields), episode);
    });
    platform::StatusLine::current().statusmsg(tr("Item \"%1\" updated.").arg(fields.title));
    closeEditTab();
}

void Tchannelchild::SpeedButton6Click() {
    closeEditTab();
}

void Tchannelchild::Deletesection1Click() {
    if (m_exporting) {
        return;
    }
    TreeNode *node = selectedNode();
    if (!node) {
        return;
    }
    bool deleted = false;
    // The label is read before the change, while the node still exists.
    recordEdit(tr("Delete \"%1\"").arg(channelModel()->data(channelModel()->indexFromNode(node)).toString()),
               [&] { deleted = deleteSection(*channelModel(), node); });
    // deleteSection refuses the channel information itself, and then no step is recorded.
    if (!deleted) {
        Prompts::information(tr("Cannot remove channel information, you can only delete channel items."));
    }
}

void Tchannelchild::Addimagesection1Click() {
    if (m_exporting) {
        return;
    }
    TreeNode *image = nullptr;
    // addImageSection returns null when the channel already has an image section.
    recordEdit(tr("Add image section"), [&] { image = addImageSection(*channelModel()); });
    if (!image) {
        Prompts::information(
            tr("This channel has an image section already; edit it with \"Edit selected row\"."));
        return;
    }
    // The new section is selected and its dialog opened; the dialog's changes are a second undo
    // step.
    const QModelIndex index = channelModel()->indexFromNode(image);
    m_ui->rsstree->setCurrentIndex(index);
    openImageDialog(QPersistentModelIndex(index));
}

void Tchannelchild::SpeedButton7Click() {
    // Updates are suspended so the tree repaints once, not for every branch.
    m_ui->rsstree->setUpdatesEnabled(false);
    m_ui->rsstree->expandAll();
    m_ui->rsstree->setUpdatesEnabled(true);
}

void Tchannelchild::SpeedButton8Click() {
    m_ui->rsstree->setUpdatesEnabled(false);
    m_ui->rsstree->collapseAll();
    m_ui->rsstree->setUpdatesEnabled(true);
}

void Tchannelchild::categoryKeyUp() {
    const QString text = m_ui->category->currentText();
    // When add reports no addition, neither the box nor the file is touched.
    if (!CategoryFile::add(m_categories, text)) {
        return;
    }
    {
        // Rebuilding under a blocker; setEditText keeps the exact text typed, whatever the current
        // index shows.
        const QSignalBlocker blocker(m_ui->category);
        m_ui->category->clear();
        m_ui->category->addItems(m_categories);
        m_ui->category->setCurrentIndex(int(m_categories.indexOf(text)));
        m_ui->category->setEditText(text);
    }
    // The whole list is written; when that fails the entry stays in this window's list and box.
    if (const platform::Status saved = CategoryFile::store(CategoryFile::defaultPath(), m_categories);
        !saved) {
        Prompts::error(saved.error());
    }
}

// ---- export, close, validate --------------------------------------------------------------------------

QString Tchannelchild::confirmedExportName(QString fileName) {
    // A feed this program did not write (the source an import read) is replaced only when the user says so.
    while (!fileName.isEmpty()) {
        const QStringList foreign = foreignFeedFiles(fileName);
        if (foreign.isEmpty()) {
            break;
        }
        const auto answer = Prompts::current().message(
            platform::PromptType::Warning, QCoreApplication::applicationName(),
            tr("This program did not write %1; it may be the feed this channel was imported from.\n\n"
               "Replace it? Choose No to save the channel under another name.")
                .arg(foreign.join(tr(" and "))),
            platform::PromptButtons::YesNoCancel);
        if (answer == platform::PromptAnswer::Yes) {
            break;
        }
        fileName = answer == platform::PromptAnswer::No ? saveAsFileName(m_ui->title->text()) : QString();
    }
    return fileName;
}

bool Tchannelchild::exportTo(const QString &requestedName) {
    // An empty name here means the user cancelled, so nothing is written.
    const QString fileName = confirmedExportName(requestedName);
    if (fileName.isEmpty()) {
        return false;
    }
    const QString previousTitle = windowTitle();
    // The window title becomes the file name: later saves and Validate feed read it from there.
    setWindowTitle(fileName);
    // The export lets window events run; this flag and the lock keep edits, menus and closing out
    // until it ends.
    m_exporting = true;
    setEditingLocked(true);
    // Items without a guid get their lasting one now; part of the export, not an editing step.
    giveItemsGuids(*channelModel());
    platform::Progress &progress = platform::Progress::mainStatusLine();
    const platform::Status exported = export_rssfile(channelModel()->tree(), fileName, progress);
    setEditingLocked(false);
    m_exporting = false;
    if (!exported) {
        // The document was not written there: the window keeps its name and the line says so.
        setWindowTitle(previousTitle);
        progress.status(tr("The export failed; the channel was not saved."));
        Prompts::error(exported.error());
        return false;
    }
    // Only a successful export makes the current state the clean one, clearing the modified mark.
    m_undoStack->setClean();
    return true;
}

bool Tchannelchild::ToolButton2Click() {
    if (m_exporting) {
        return false;
    }
    // Returns the export's result, which closeEvent uses to decide whether a save before closing
    // worked.
    return exportTo(processExportFileName(windowTitle(), m_ui->title->text()));
}

bool Tchannelchild::ToolButton4Click() {
    if (m_exporting) {
        return false;
    }
    return exportTo(saveAsFileName(m_ui->title->text()));
}

void Tchannelchild::ToolButton3Click() {
    if (m_exporting) {
        return;
    }
    // Lets closeEvent skip the save question; reset when the close is refused (an article loading,
    // an export), so a later close asks again.
    m_closeWithoutAsking = true;
    // Inside the main frame the sub-window closes (and with it this window).
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (!frame->close()) {
            m_closeWithoutAsking = false;
        }
    } else if (!close()) {
        m_closeWithoutAsking = false;
    }
}

bool Tchannelchild::load_article(int editor, const QString &documentName) {
    // 0 loads into the new-item tab's panel, 1 into the edit tab's; any other value loads nothing.
    if (editor == 0) {
        return m_newArticle->loadArticle(documentName);
    }
    if (editor == 1) {
        return m_editArticle->loadArticle(documentName);
    }
    return false;
}

void Tchannelchild::closeEvent(QCloseEvent *event) {
    // A loading article waits in a loop of window events; the window cannot go away under it.
    if (m_newArticle->isLoading() || m_editArticle->isLoading()) {
        event->ignore();
        return;
    }
    // An export lets window events run; the window cannot go away under it.
    if (m_exporting) {
        event->ignore();
        return;
    }
    // Answering No closes without saving.
    if (m_modified && !m_closeWithoutAsking) {
        const auto answer = Prompts::current().message(
            platform::PromptType::Confirmation, QCoreApplication::applicationName(),
            tr("The channel %1 has changed. Save the changes?").arg(windowTitle()),
            platform::PromptButtons::YesNoCancel);
        // Cancel keeps the window, and so does Yes when the save fails or its name is cancelled.
        if (answer == platform::PromptAnswer::Cancel ||
            (answer == platform::PromptAnswer::Yes && !ToolButton2Click())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void Tchannelchild::Validatefeed1Click() {
    const QString path = windowTitle();
    // Before the first export the title is not a file on disk.
    if (!QFileInfo(path).isFile()) {
        Prompts::warning(tr("File does not exist, or has not been saved yet!"));
        return;
    }
    // The validator is given the path with its extension replaced by .xml.
    runValidator(platform::replaceExtension(path, QStringLiteral(".xml")));
}

void Tchannelchild::runValidator(const QString &feedName) {
    platform::DialogSeams::current().runValidator(this, feedName);
}

// ---- state --------------------------------------------------------------------------------------------

void Tchannelchild::setModified(bool modified) {
    // m_modified drives closeEvent's question; setWindowModified fills the [*] mark where the
    // title has one.
    m_modified = modified;
    setWindowModified(modified);
}

void Tchannelchild::recordEdit(const QString &text, const std::function<void()> &change,
                               const QString &mergeKey) {
    ChannelTreeModel &model = *channelModel();
    model.startRecording();
    // change runs between start and take, so everything it does to the model lands in one
    // recording.
    change();
    TreeChanges changes = model.takeRecording();
    // An action that changed nothing leaves no undo step and leaves m_shownBoxes as it was.
    if (changes.empty()) {
        return;
    }
    auto *command = new ChannelEditCommand(model, std::move(changes), text, mergeKey);
    // before holds the texts at the last step, after the texts now: retitling "A" to "B" records
    // "A" and "B", and undo shows "A" again through showChannelBoxes.
    QStringList before = std::exchange(m_shownBoxes, channelBoxTexts());
    command->setViewStates(std::move(before), m_shownBoxes,
                           [this](const QStringList &texts) { showChannelBoxes(texts); });
    m_undoStack->push(command);
}

// Nine entries in a fixed order that showChannelBoxes relies on: seven line boxes, then the
// language index as a number, then the time to live.
QStringList Tchannelchild::channelBoxTexts() const {
    return {m_ui->title->text(),       m_ui->link->text(),
            m_ui->description->text(), m_ui->managingeditor->text(),
            m_ui->webmaster->text(),   m_ui->copyright->text(),
            m_ui->pdate->text(),       QString::number(m_ui->langualist->currentIndex()),
            m_ui->ttl->currentText()};
}

void Tchannelchild::showChannelBoxes(const QStringList &texts) {
    // A list of any other length is ignored and no box changes.
    if (texts.size() != 9) {
        return;
    }
    m_filling = true;
    QLineEdit *const lines[] = {m_ui->title,     m_ui->link,      m_ui->description, m_ui->managingeditor,
                                m_ui->webmaster, m_ui->copyright, m_ui->pdate};
    for (int i = 0; i < int(std::size(lines)); ++i) {
        // Only boxes whose text differs are set, so the cursor in the others stays put.
        if (lines[i]->text() != texts[i]) {
            lines[i]->setText(texts[i]);
        }
    }
    m_ui->langualist->setCurrentIndex(texts[7].toInt());
    if (m_ui->ttl->currentText() != texts[8]) {
        m_ui->ttl->setEditText(texts[8]);
    }
    m_filling = false;
    // Keeps the next edit's before state in step with what undo or redo just showed.
    m_shownBoxes = texts;
}

void Tchannelchild::undo() {
    // Nothing is undone during an export or teardown, or when the stack has nothing to undo.
    if (m_exporting || m_destroying || !m_undoStack->canUndo()) {
        return;
    }
    m_undoStack->undo();
}

void Tchannelchild::redo() {
    if (m_exporting || m_destroying || !m_undoStack->canRedo()) {
        return;
    }
    m_undoStack->redo();
}

void Tchannelchild::setEditingLocked(bool locked) {
    // Boxes become read-only rather than disabled, so the focus stays where it is and no box is left
    // (and written back) because of the export.
    for (QLineEdit *box : m_ui->PageControl1->findChildren<QLineEdit *>()) {
        box->setReadOnly(locked);
    }
    for (QPlainTextEdit *box : m_ui->PageControl1->findChildren<QPlainTextEdit *>()) {
        box->setReadOnly(locked);
    }
    for (QAbstractButton *button : m_ui->PageControl1->findChildren<QAbstractButton *>()) {
        button->setEnabled(!locked);
    }
    // These combo boxes are disabled outright, because changing them writes back at once.
    for (QComboBox *box : {m_ui->langualist, m_ui->ttl}) {
        box->setEnabled(!locked);
    }
    m_ui->SpeedButton7->setEnabled(!locked);
    m_ui->SpeedButton8->setEnabled(!locked);
    for (QAction *action :
         {m_ui->Deletesection1, m_ui->Editselectedrow1, m_ui->Addimagesection1, m_ui->Validatefeed1}) {
        action->setEnabled(!locked);
    }
}

void Tchannelchild::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi can reset the combo boxes; m_filling keeps those resets and the restores
        // below from being written back.
        m_filling = true;
        const int language = m_ui->langualist->currentIndex();
        const QString ttl = m_ui->ttl->currentText();
        m_ui->retranslateUi(this);
        // The podcast tab is added in code, so retranslateUi does not name it.
        m_ui->PageControl1->setTabText(m_ui->PageControl1->indexOf(m_podcastTab), tr("Podcast"));
        m_ui->ttl->setEditText(ttl);
        m_ui->langualist->setCurrentIndex(language);
        m_filling = false;
    }
    QWidget::changeEvent(event);
}

} // namespace tidewell::channel
