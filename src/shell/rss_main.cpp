/*
 * The program's main window: an MDI frame whose work area holds channel and article child windows,
 * with the menus and tool buttons that create, open, save and import documents and run the other
 * parts' dialogs. connectActions wires the commands, and each command clears the status line
 * before its handler runs. Activation changes call updateMenus, which enables the commands and
 * points a shared undo group at the active channel's undo stack. Every opened path goes through
 * file_open, which also feeds the recent-files list and its menu. The command line is handled
 * once, after the first show; the window's place is restored in the constructor and saved when a
 * close goes ahead.
 */
#include "shell/rss_main.h"

#include "blog/rss_article.h"
#include "channel/channeltree.h"
#include "channel/channeltreemodel.h"
#include "channel/mdi_newchannel.h"
#include "channel/rss_global.h"
#include "feeds/rss_import.h"
#include "feeds/rss_importopml.h"
#include "feeds/rss_validator.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settingsvalues.h"
#include "platform/shellopen.h"
#include "shell/maincommands.h"
#include "shell/manualsection.h"
#include "shell/pictures.h"
#include "shell/rss_about.h"
#include "shell/rss_config.h"
#include "shell/rss_splash.h"
#include "shell/tklocalizeronfly.h"
#include "shell/workarea.h"
#include "transfer/rss_exportdb.h"
#include "transfer/rss_upload.h"
#include "ui_rss_main.h"

#include <optional>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>
#include <utility>

namespace tidewell::shell {

namespace {
const QString kForumAddress = QStringLiteral("https://tidewell.hollicore.example/forums/");

// Menus read '&' as a mnemonic marker, so doubling it shows titles such as "R&D.chf" as written.
QString menuEscaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// The arguments are kept because they are handled only after the window is first shown.
Tmain::Tmain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::Tmain>()), m_arguments(arguments) {
    m_ui->setupUi(this);
    setWindowTitle(channel::kVersionText);
    setWindowIcon(QIcon(logoPicture(64)));
    // With no saved size the current size() is kept, and it is then fitted onto a screen like a
    // saved one.
    restorePlacement();

    m_workArea = new WorkArea(this);
    setCentralWidget(m_workArea);

    // One group serves every channel: addChild adds each channel's stack, and updateMenus makes
    // the active one current.
    m_undoGroup = new QUndoGroup(this);

    m_ui->ToolButton1->setIcon(toolIcon(ToolIcon::NewChannel));
    m_ui->ToolButton2->setIcon(toolIcon(ToolIcon::OpenChannel));
    m_ui->ToolButton5->setIcon(toolIcon(ToolIcon::BlogTool));
    m_ui->ToolButton6->setIcon(toolIcon(ToolIcon::CloseWindow));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, platform::StatusLine::kRestMaximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(160);
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusLine1"));
    statusBar()->addWidget(m_progress);
    // The stretch of 1 gives the text label all the width the fixed-width progress bar leaves.
    statusBar()->addWidget(m_statusText, 1);

    // The Languages menu comes from the language layer when the program runs with one.
    if (TKLocalizerOnFly *localizer = TKLocalizerOnFly::current()) {
        localizer->fillMenu(m_ui->milanguages);
    }

    connectActions();

    // A failed read is reported, and the window still starts, with an empty recent list.
    if (const platform::Status loaded = m_recent.load(); !loaded) {
        platform::Prompts::error(loaded.error());
    }
    rebuildRecentMenu();
    updateMenus();
    // From here on, other parts' status and progress calls and their dialog calls reach this
    // window and m_dialogs; the destructor undoes both.
    platform::StatusLine::install(this);
    platform::DialogSeams::install(&m_dialogs);
    // An application-wide filter lets F1 pressed in any of the program's dialogs reach
    // eventFilter.
    qApp->installEventFilter(this);

    if (splashWanted(arguments)) {
        Tfrm_splash splash;
        // The splash runs modally inside the constructor, before the main window is shown.
        splash.exec();
    }
}

Tmain::~Tmain() {
    // Removed first, so no event is filtered into the window while it is being torn down.
    qApp->removeEventFilter(this);
    // Child windows go with the frame; their signals must not reach this half-destroyed window.
    m_workArea->disconnect(this);
    m_undoGroup->disconnect(this);
    // (Closed ones waiting for deletion are no longer listed, so look at every child.)
    for (QMdiSubWindow *sub : m_workArea->findChildren<QMdiSubWindow *>()) {
        sub->disconnect(this);
    }
    // Uninstalled only while still current, so a registration made by some other window is left
    // alone.
    if (&platform::StatusLine::current() == this) {
        platform::StatusLine::install(nullptr);
    }
    if (&platform::DialogSeams::current() == &m_dialogs) {
        platform::DialogSeams::install(nullptr);
    }
    // The recent list is written when the window is destroyed, not when it is closed.
    if (const platform::Status saved = m_recent.save(); !saved) {
        platform::Prompts::error(saved.error());
    }
}

void Tmain::connectActions() {
    // A command starts on a clear status line, so no text of an earlier command stays behind its own.
    const auto on = [this](QAction *action, void (Tmain::*handler)()) {
        // Each command first clears the status line, then calls its handler on this window.
        connect(action, &QAction::triggered, this, [this, handler] {
            setStatusText(QString());
            (this->*handler)();
        });
    };
    on(m_ui->New1, &Tmain::New1Click);
    on(m_ui->ToolButton1, &Tmain::New1Click);
    on(m_ui->Openfile1, &Tmain::Openfile1Click);
    on(m_ui->ToolButton2, &Tmain::Openfile1Click);
    on(m_ui->Save1, &Tmain::Save1Click);
    on(m_ui->SaveAs1, &Tmain::SaveAs1Click);
    on(m_ui->Undo1, &Tmain::Undo1Click);
    on(m_ui->Redo1, &Tmain::Redo1Click);
    // Undo and Redo follow the group's active stack directly; updateMenus sets their state again
    // when the active stack changes.
    connect(m_undoGroup, &QUndoGroup::canUndoChanged, m_ui->Undo1, &QAction::setEnabled);
    connect(m_undoGroup, &QUndoGroup::canRedoChanged, m_ui->Redo1, &QAction::setEnabled);
    connect(m_undoGroup, &QUndoGroup::undoTextChanged, this, &Tmain::updateUndoTexts);
    connect(m_undoGroup, &QUndoGroup::redoTextChanged, this, &Tmain::updateUndoTexts);
    on(m_ui->ImportRSSfile1, &Tmain::ImportRSSfile1Click);
    on(m_ui->OPMLfile1, &Tmain::OPMLfile1Click);
    on(m_ui->MSAccessdatabase1, &Tmain::MSAccessdatabase1Click);
    on(m_ui->Uploadfeed1, &Tmain::Uploadfeed1Click);
    on(m_ui->Close1, &Tmain::Close1Click);
    on(m_ui->Newarticle1, &Tmain::Newarticle1Click);
    on(m_ui->ToolButton5, &Tmain::Newarticle1Click);
    on(m_ui->Configuration1, &Tmain::Configuration1Click);
    on(m_ui->FeedValidator1, &Tmain::FeedValidator1Click);
    on(m_ui->Help2, &Tmain::Help2Click);
    on(m_ui->Tidewellforums1, &Tmain::Tidewellforums1Click);
    on(m_ui->About1, &Tmain::About1Click);

    // With no current child window this does nothing.
    const auto closeActive = [this] {
        if (QMdiSubWindow *sub = m_workArea->currentSubWindow()) {
            sub->close();
        }
    };
    for (QAction *close : {m_ui->Close2, m_ui->Close3, m_ui->ToolButton6}) {
        connect(close, &QAction::triggered, this, closeActive);
    }
    connect(m_ui->Arrange1, &QAction::triggered, m_workArea, &WorkArea::arrangeIcons);
    connect(m_ui->Cascade1, &QAction::triggered, m_workArea, &WorkArea::cascade);
    connect(m_ui->MinimizeAll1, &QAction::triggered, m_workArea, &WorkArea::minimizeAll);
    connect(m_ui->TileHorizontally1, &QAction::triggered, m_workArea, &WorkArea::tileHorizontally);
    connect(m_ui->TileVertically1, &QAction::triggered, m_workArea, &WorkArea::tileVertically);
    // The list is rebuilt each time the menu opens, so titles and the check mark are current.
    connect(m_ui->Window1, &QMenu::aboutToShow, this, &Tmain::rebuildWindowList);
    connect(m_workArea, &QMdiArea::subWindowActivated, this, &Tmain::updateMenus);
    // A text about one window does not stay when another comes to the front.
    connect(m_workArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // Null activations and re-activating the same window leave the text alone. The first
        // window activated clears nothing, because m_lastActive is still null then.
        if (sub && sub != m_lastActive) {
            if (m_lastActive) {
                setStatusText(QString());
            }
            m_lastActive = sub;
        }
    });
}

// Status line

void Tmain::statusmsg(const QString &message) {
    m_statusText->setText(platform::StatusLine::timedMessage(message));
}

void Tmain::setStatusText(const QString &text) {
    m_statusText->setText(text);
}

void Tmain::setProgressMaximum(int maximum) {
    m_progress->setMaximum(maximum);
}

void Tmain::setProgressPosition(int position) {
    m_progress->setValue(position);
}

// Child windows

QList<QMdiSubWindow *> Tmain::childWindows() const {
    // Creation order keeps the Window menu list in the order the windows were opened.
    return m_workArea->subWindowList(QMdiArea::CreationOrder);
}

channel::Tchannelchild *Tmain::activeChannel() const {
    const QMdiSubWindow *sub = m_workArea->currentSubWindow();
    // Null both when no child is current and when the current one is not a channel, for example an
    // article window.
    return sub ? qobject_cast<channel::Tchannelchild *>(sub->widget()) : nullptr;
}

QString Tmain::activeTitle() const {
    const QMdiSubWindow *sub = m_workArea->currentSubWindow();
    return sub && sub->widget() ? sub->widget()->windowTitle() : QString();
}

QString Tmain::uploadFeedPreset() const {
    return uploadPreset(activeTitle());
}

QMdiSubWindow *Tmain::addChild(QWidget *child) {
    if (auto *channel = qobject_cast<channel::Tchannelchild *>(child)) {
        // Only channel windows bring an undo stack; other children leave the group unchanged.
        m_undoGroup->addStack(channel->undoStack());
    }
    QMdiSubWindow *sub = m_workArea->addChild(child);
    // Destruction also refreshes the menus, so the commands are disabled once the last window has
    // gone.
    connect(sub, &QObject::destroyed, this, &Tmain::updateMenus);
    updateMenus();
    return sub;
}

void Tmain::updateMenus() {
    const bool any = !childWindows().isEmpty();
    const bool active = m_workArea->currentSubWindow() != nullptr;
    for (QAction *close : {m_ui->Close2, m_ui->Close3, m_ui->ToolButton6}) {
        close->setEnabled(active);
    }
    channel::Tchannelchild *channel = activeChannel();
    m_ui->Save1->setEnabled(channel != nullptr);
    m_ui->SaveAs1->setEnabled(channel != nullptr);
    // A null stack when no channel is active makes canUndo and canRedo false below.
    m_undoGroup->setActiveStack(channel ? channel->undoStack() : nullptr);
    m_ui->Undo1->setEnabled(m_undoGroup->canUndo());
    m_ui->Redo1->setEnabled(m_undoGroup->canRedo());
    updateUndoTexts();
    for (QAction *arrange : {m_ui->Arrange1, m_ui->Cascade1, m_ui->MinimizeAll1, m_ui->TileHorizontally1,
                             m_ui->TileVertically1}) {
        arrange->setEnabled(any);
    }
}

void Tmain::rebuildWindowList() {
    // Only the actions added by the previous rebuild are deleted, so the menu's fixed commands
    // stay and the entries do not pile up.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> children = childWindows();
    if (children.isEmpty()) {
        return;
    }
    m_windowListActions.append(m_ui->Window1->addSeparator());
    const QMdiSubWindow *current = m_workArea->currentSubWindow();
    for (QMdiSubWindow *sub : children) {
        QAction *entry = m_ui->Window1->addAction(menuEscaped(sub->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(sub == current);
        // The QPointer lets an entry whose window has closed since the menu was built do nothing.
        connect(entry, &QAction::triggered, this, [this, guarded = QPointer<QMdiSubWindow>(sub)] {
            if (guarded) {
                m_workArea->setActiveSubWindow(guarded);
            }
        });
        m_windowListActions.append(entry);
    }
}

void Tmain::updateUndoTexts() {
    // The canUndo/canRedo checks drop the text when nothing can be undone. Example: undoText
    // "Rename item" becomes "&Undo Rename item".
    const QString undo = m_undoGroup->canUndo() ? m_undoGroup->undoText() : QString();
    const QString redo = m_undoGroup->canRedo() ? m_undoGroup->redoText() : QString();
    m_ui->Undo1->setText(undo.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(menuEscaped(undo)));
    m_ui->Redo1->setText(redo.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(menuEscaped(redo)));
}

void Tmain::rebuildRecentMenu() {
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    const QStringList &paths = m_recent.paths();
    if (paths.isEmpty()) {
        return;
    }
    m_recentActions.append(m_ui->File1->addSeparator());
    for (int i = 0; i < paths.size(); ++i) {
        // The caption may be shortened in the middle, so the tooltip carries the full path.
        QAction *entry = m_ui->File1->addAction(RecentFiles::menuCaption(i, paths[i]));
        entry->setObjectName(QStringLiteral("mrulist%1").arg(i));
        entry->setToolTip(paths[i]);
        // The lambda keeps its own copy because paths refers to m_recent's list, which add
        // reorders.
        const QString path = paths[i];
        connect(entry, &QAction::triggered, this, [this, path] { mrulistMRUItemClick(path); });
        m_recentActions.append(entry);
    }
}

// Start-up

void Tmain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // m_shown limits this to the first show, so restoring the window from minimised does not
    // reopen the arguments.
    if (!m_shown) {
        m_shown = true;
        // A zero-delay timer runs the command line after the show has finished, so the frame is on
        // screen before files load or dialogs appear.
        QTimer::singleShot(0, this, &Tmain::processCommandLine);
    }
}

void Tmain::processCommandLine() {
    for (const QString &argument : std::as_const(m_arguments)) {
        // Queued events run before each argument, so the frame keeps repainting between long
        // opens.
        platform::letPendingEventsRunNow();
        switch (argumentKind(argument)) {
        case ArgumentKind::ChannelDocument:
            // An absolute path keeps titles and the already-open check independent of the current
            // directory.
            file_open(QFileInfo(argument).absoluteFilePath());
            break;
        case ArgumentKind::RssFeed: {
            // The import returns the path of the document it produced, or an empty string when
            // nothing was produced; only a produced one is opened.
            const QString produced = runImportDialog(QFileInfo(argument).absoluteFilePath());
            if (!produced.isEmpty()) {
                file_open(produced);
            }
            break;
        }
        case ArgumentKind::Ignored:
            break;
        }
    }
}

// Commands

void Tmain::New1Click() {
    auto *child = new channel::Tchannelchild;
    QMdiSubWindow *sub = addChild(child);
    // The title is made after addChild, so the count includes the new window: the first channel is
    // "Untitled 1".
    child->setWindowTitle(newChannelTitle(int(childWindows().size())));
    child->setform(1);
    sub->showMaximized();
}

QMdiSubWindow *Tmain::findDocumentWindow(const QString &path) const {
    // Only channel windows with a non-empty title are compared; an opened document's title is its
    // path, so both sides are made absolute.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (QMdiSubWindow *sub : childWindows()) {
        const auto *channel = qobject_cast<channel::Tchannelchild *>(sub->widget());
        if (channel && !channel->windowTitle().isEmpty() &&
            QFileInfo(channel->windowTitle()).absoluteFilePath() == wanted) {
            return sub;
        }
    }
    return nullptr;
}

void Tmain::file_open(const QString &path) {
    // The path moves to the top of the recent list even when its window is already open.
    m_recent.add(path);
    rebuildRecentMenu();
    // A document that is open already is not loaded twice: its window comes to the front.
    if (QMdiSubWindow *open = findDocumentWindow(path)) {
        m_workArea->setActiveSubWindow(open);
        return;
    }
    // QPointers, because setform may show a modal report while the main window closes and deletes
    // both.
    QPointer<channel::Tchannelchild> child = new channel::Tchannelchild;
    QPointer<QMdiSubWindow> sub = addChild(child);
    // Set just before setform(0), which runs the load.
    channel::filetoopen() = path;
    // A failed load was reported by the window; it stays open as an empty untitled channel. The report
    // is a modal box: the window may be gone when it is answered (the main window closed meanwhile).
    const bool opened = child->setform(0);
    if (!child || !sub) {
        return;
    }
    // A failed load falls back to a count title; as the third window, for example, it becomes
    // "Untitled 3".
    child->setWindowTitle(opened ? path : newChannelTitle(int(childWindows().size())));
    sub->showMaximized();
    if (opened) {
        // Only the file name part is shown, not the whole path.
        statusmsg(tr("Opened %1").arg(platform::fileNamePart(path)));
    }
}

void Tmain::mrulistMRUItemClick(const QString &path) {
    file_open(path);
}

void Tmain::Openfile1Click() {
    const QString path =
        platform::Prompts::current().openFile(tr("Open channel"), QString(), tr("Tidewell files (*.chf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
        file_open(path);
    }
}

void Tmain::Save1Click() {
    // Saves as the export command does: under the document's name, or asking for one on an untitled channel.
    if (channel::Tchannelchild *child = activeChannel()) {
        child->ToolButton2Click();
    }
}

void Tmain::SaveAs1Click() {
    if (channel::Tchannelchild *child = activeChannel()) {
        child->ToolButton4Click();
    }
}

void Tmain::Undo1Click() {
    if (channel::Tchannelchild *child = activeChannel()) {
        // The command goes through the active channel rather than the group.
        child->undo();
    }
}

void Tmain::Redo1Click() {
    if (channel::Tchannelchild *child = activeChannel()) {
        child->redo();
    }
}

void Tmain::ImportRSSfile1Click() {
    const QString produced = runImportDialog(QString());
    if (!produced.isEmpty()) {
        file_open(produced);
    }
}

void Tmain::OPMLfile1Click() {
    runOpmlDialog();
}

void Tmain::MSAccessdatabase1Click() {
    std::optional<channel::ChannelTree> copy;
    channel::Tchannelchild *child = activeChannel();
    if (child && isChannelDocumentTitle(child->windowTitle())) {
        // Only a channel whose title ends in ".CHF" passes its tree; otherwise the export dialog
        // opens with no tree set.
        copy = child->channelModel()->tree().clone();
    }
    runExportDialog(copy ? &*copy : nullptr);
}

void Tmain::Uploadfeed1Click() {
    const platform::PromptAnswer answer = platform::Prompts::current().message(
        platform::PromptType::Warning, tr("Upload feed"),
        tr("Make sure the current feed is up to date and saved.\n\nDo you want to upload this feed now?"),
        platform::PromptButtons::YesNo);
    // Any answer other than Yes, including closing the box, cancels the upload.
    if (answer != platform::PromptAnswer::Yes) {
        return;
    }
    // The preset is the ".xml" copy of the active ".chf" title, or empty.
    runUploadDialog(uploadFeedPreset());
}

void Tmain::Close1Click() {
    close();
}

void Tmain::Newarticle1Click() {
    // The article window is not added yet, so the +1 counts it, matching New1Click, which counts
    // after adding.
    openBlogTool(newArticleTitle(int(childWindows().size()) + 1));
}

void Tmain::Configuration1Click() {
    Tfrm_config dialog(this);
    dialog.exec();
}

void Tmain::FeedValidator1Click() {
    runValidatorDialog();
}

void Tmain::Help2Click() {
    // The focus tells which child window the user asks about; with none focused, the active child does.
    QString section = manualSection(QApplication::focusWidget());
    // With nothing focused, or a focused widget without a section, the active child window
    // decides.
    if (section.isEmpty() && m_workArea->activeSubWindow()) {
        section = manualSection(m_workArea->activeSubWindow()->widget());
    }
    showManual(section);
}

void Tmain::showManual(const QString &section) {
    // The manual ships in the program folder, so it opens whatever the current directory is.
    const QUrl url = manualUrl(section);
    // When no browser starts, the user gets the file's path to open by hand.
    if (!platform::ShellOpen::open(url)) {
        platform::Prompts::information(
            tr("No web browser could be started to show the manual. Open this file in a browser:\n%1")
                .arg(url.toLocalFile()));
    }
}

bool Tmain::eventFilter(QObject *watched, QEvent *event) {
    // F1 of the menu is a shortcut of this window only: a dialog or other window of its own gets the key
    // itself, and opens the manual at its own section.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        // Only plain F1 counts, and only in another top-level window; inside the main window the
        // F1 menu shortcut handles it. Returning true keeps the key from the widget.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && widget->window() != this) {
            showManual(manualSection(widget));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tmain::Tidewellforums1Click() {
    // The open result is ignored here, so a failure shows no message, unlike showManual.
    platform::ShellOpen::open(QUrl(kForumAddress));
}

void Tmain::About1Click() {
    Tfrm_about about(this);
    about.exec();
}

void Tmain::restorePlacement() {
    namespace settings = platform::settings;
    // The saved left and top come with the current size, which is used when no size was saved.
    QRect wanted(QPoint(settings::mainLeft.value(), settings::mainTop.value()), size());
    const int width = settings::mainWidth.value();
    const int height = settings::mainHeight.value();
    // A saved size is used only when both sides are positive, and never below the minimum size
    // hint.
    if (width > 0 && height > 0) {
        wanted.setSize(QSize(width, height).expandedTo(minimumSizeHint()));
    }
    // The frame is not known before the window is shown: room for a title bar and thin borders.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    const QMargins frame(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
    // A saved corner that lies on no screen, for example on a screen no longer attached, falls
    // back to the primary screen.
    const QScreen *screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    // With no screen at all, the saved rectangle is used as it is.
    const QRect placed = screen ? fittedPlacement(wanted, screen->availableGeometry(), frame) : wanted;
    move(placed.topLeft());
    resize(placed.size());
    if (settings::mainMaximised.value() != 0) {
        // Maximising comes after moving and resizing, so the fitted rectangle stays the normal
        // geometry the window returns to.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void Tmain::savePlacement() const {
    namespace settings = platform::settings;
    // A maximised window keeps the place it returns to when restored.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    // Remembering the place is a convenience: one that cannot be stored is not worth a message on closing,
    // and the next start falls back to the default place.
    const std::pair<const platform::SettingValue<qint32> *, qint32> values[] = {
        {&settings::mainLeft, normal.x()},
        {&settings::mainTop, normal.y()},
        {&settings::mainWidth, normal.width()},
        {&settings::mainHeight, normal.height()},
        {&settings::mainMaximised, isMaximized() ? 1 : 0}};
    for (const auto &[value, number] : values) {
        (void)value->write(number);
    }
}

void Tmain::closeEvent(QCloseEvent *event) {
    // Each channel window may ask about unsaved changes; one that is kept open keeps the program open.
    m_workArea->closeAllSubWindows();
    if (!childWindows().isEmpty()) {
        event->ignore();
        return;
    }
    // The placement is written only once the close is certain to go ahead.
    savePlacement();
    QMainWindow::closeEvent(event);
}

void Tmain::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the window title and the action texts from the form, so the version
        // title, the undo texts and the recent entries are set again afterwards.
        m_ui->retranslateUi(this);
        setWindowTitle(channel::kVersionText);
        updateUndoTexts();
        rebuildRecentMenu();
    }
    QMainWindow::changeEvent(event);
}

// Dialogs of other parts of the program; the ones not built yet say so.

void Tmain::notAvailable(const QString &message) {
    platform::Prompts::information(message);
}

QString Tmain::runImportDialog(const QString &presetFile) {
    // Returns the path of the document the import produced, or an empty string.
    return feeds::importRssResource(this, presetFile);
}

void Tmain::runOpmlDialog() {
    feeds::Tfrm_importopml dialog(this);
    dialog.exec();
}

void Tmain::runValidatorDialog() {
    feeds::Tfrm_validator dialog(this);
    dialog.exec();
}

void Tmain::runExportDialog(const channel::ChannelTree *tree) {
    transfer::Tfrm_exportdb dialog(this);
    dialog.setLogo(logoPicture());
    if (tree) {
        // The dialog gets its own clone, so the tree passed in may be dropped once this returns.
        dialog.setTree(tree->clone());
    }
    dialog.exec();
}

void Tmain::runUploadDialog(const QString &selectedFeed) {
    transfer::Tfrm_upload dialog(this);
    // An empty selected feed when the active window is not a channel document.
    dialog.setSelectedFeed(selectedFeed);
    dialog.exec();
}

void Tmain::openBlogTool(const QString &title) {
    auto *child = new blog::Tfrm_article;
    // Article windows bring no undo stack, so while one is active Undo and Redo stay disabled.
    QMdiSubWindow *sub = addChild(child);
    child->setWindowTitle(title);
    sub->showMaximized();
}

} // namespace tidewell::shell
