/*
 * Hosts a QTextEdit and drives it as the article editor. load() checks the name and defers
 * runLoad() to the event loop. runLoad() picks loadWeb() or loadLocal(); these either hand bytes
 * to showDocument() or report through showLoadError(). runLoad() then clears m_busy and emits
 * loadFinished. Formatting commands build a QTextCharFormat that holds only the property to change
 * and merge it through mergeFormat(), toggling against selectionFormat(). An event filter on the
 * text claims editing keys during ShortcutOverride and routes the bold, italic and underline
 * presses to the same commands; m_busy makes some commands return early and others wait in
 * waitForLoad().
 */
#include "channel/articleeditor.h"

#include "channel/articlehtml.h"
#include "channel/cleanhtml.h"
#include "platform/httpclient.h"
#include "platform/prompts.h"
#include "platform/statusline.h"
#include "platform/textcodec.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace tidewell::channel {

namespace {

// A case-insensitive prefix test only; every other name, file: URLs included, goes to loadLocal().
bool isWebAddress(const QString &name) {
    return name.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The page's own declaration (byte order mark, meta charset) when it has one we can decode; else UTF-8,
// or Windows-1252 for bytes that are not valid UTF-8 (pages saved on older Windows installs).
QString decodeHtml(const QByteArray &bytes) {
    // Qt answers Utf8 when the page declares nothing, and an empty optional when it names a
    // charset Qt cannot decode. So an unknown charset always falls back, and a Utf8 answer falls
    // back only when the bytes fail the UTF-8 check.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForHtml(bytes);
    if (encoding && !(*encoding == QStringConverter::Utf8 &&
                      !platform::isValidUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))))) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    return platform::displayText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Keys the text takes before the windows' shortcuts see them (the main window has Ctrl+A and Ctrl+U).
bool isEditingKey(const QKeyEvent *key) {
    // Standard keys rather than fixed letters, so each entry matches whatever combination the
    // platform binds to it.
    static constexpr QKeySequence::StandardKey keys[] = {QKeySequence::Bold,
                                                         QKeySequence::Italic,
                                                         QKeySequence::Underline,
                                                         QKeySequence::SelectAll,
                                                         QKeySequence::Undo,
                                                         QKeySequence::Redo,
                                                         QKeySequence::Cut,
                                                         QKeySequence::Copy,
                                                         QKeySequence::Paste,
                                                         QKeySequence::DeleteStartOfWord,
                                                         QKeySequence::DeleteEndOfWord,
                                                         QKeySequence::MoveToNextWord,
                                                         QKeySequence::MoveToPreviousWord,
                                                         QKeySequence::SelectNextWord,
                                                         QKeySequence::SelectPreviousWord,
                                                         QKeySequence::MoveToStartOfDocument,
                                                         QKeySequence::MoveToEndOfDocument,
                                                         QKeySequence::SelectStartOfDocument,
                                                         QKeySequence::SelectEndOfDocument};
    // Linear scan; the first match is enough.
    for (const QKeySequence::StandardKey standard : keys) {
        if (key->matches(standard)) {
            return true;
        }
    }
    return false;
}

// Point sizes of the seven HTML font size steps.
constexpr qreal kFontSizeSteps[] = {8, 10, 12, 14, 18, 24, 36};

} // namespace

// The text is the editor's only child widget and fills it without margins. The focus proxy passes
// focus given to the editor on to the text.
ArticleEditor::ArticleEditor(QWidget *parent) : QWidget(parent), m_edit(new QTextEdit(this)) {
    m_edit->setObjectName(QStringLiteral("articleText"));
    m_edit->setAcceptRichText(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    // The filter lets eventFilter() see the text's keys before the shortcuts of the surrounding
    // windows do.
    m_edit->installEventFilter(this);
}

// m_client is a QPointer, so it is null when no fetch is waiting or when the client is already
// gone.
ArticleEditor::~ArticleEditor() {
    if (m_client) {
        m_client->cancel();
    }
}

// The name is trimmed before use, so a name of only blanks counts as empty.
bool ArticleEditor::load(const QString &documentName) {
    const QString name = documentName.trimmed();
    if (m_busy || name.isEmpty()) {
        return false;
    }
    m_busy = true;
    m_loadError.clear();
    // Read-only from now until runLoad() ends, so nothing typed lands in a document that is about
    // to be replaced.
    m_edit->setReadOnly(true);
    // The load runs from the event loop, so load() returns at once like the editing control it replaces.
    QTimer::singleShot(0, this, [this, name] { runLoad(name); });
    // True only means the load was scheduled; success or failure arrives through loadFinished.
    return true;
}

// A web fetch can delete the editor while it waits. self turns null then, and nothing after the
// load may touch members or emit.
void ArticleEditor::runLoad(const QString &documentName) {
    QPointer<ArticleEditor> self(this);
    const bool ok = isWebAddress(documentName) ? loadWeb(documentName) : loadLocal(documentName);
    if (!self) {
        return;
    }
    m_edit->setReadOnly(false);
    m_busy = false;
    Q_EMIT loadFinished(ok);
}

bool ArticleEditor::loadLocal(const QString &name) {
    const QUrl url(name);
    // A file: URL becomes its local path; any other text is used as a path as written.
    const QString path = url.isLocalFile() ? url.toLocalFile() : name;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        // errorString only helps when something exists at the path; for a missing path a fixed
        // reason is given. A directory also fails here.
        showLoadError(name, file.exists() ? file.errorString() : tr("The file does not exist."));
        return false;
    }
    // The base URL is the file's absolute location, so relative image references resolve against
    // its folder.
    showDocument(file.readAll(), QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

bool ArticleEditor::loadWeb(const QString &address) {
    // The client is not a child of the editor: should the editor go away while the fetch waits, its
    // destructor cancels the fetch and the client outlives it until fetch has returned.
    platform::HttpClient client;
    // Lets the destructor reach the stack-held client while fetch blocks.
    m_client = &client;
    QPointer<ArticleEditor> self(this);
    QString failure;
    const platform::Result<platform::HttpClient::Outcome> fetched = client.fetch(address);
    // A failed Result carries no outcome and is treated as Other; its error text then becomes the
    // reason.
    switch (fetched ? *fetched : platform::HttpClient::Outcome::Other) {
    case platform::HttpClient::Outcome::Success:
        break;
    case platform::HttpClient::Outcome::Failure:
        failure = tr("The server answered %1.").arg(client.statusCode());
        break;
    case platform::HttpClient::Outcome::Cancelled:
        failure = tr("The load was cancelled.");
        break;
    default:
        failure = fetched ? tr("The page could not be loaded.") : fetched.error();
        break;
    }
    // Once the editor has been deleted its members are gone, so nothing more is touched.
    if (!self) {
        return false;
    }
    // Cleared before the client leaves scope, so a later destructor finds no client to cancel.
    m_client = nullptr;
    if (!failure.isEmpty()) {
        showLoadError(address, failure);
        return false;
    }
    // The page's base URL is the client's finalUrl, not the typed address.
    showDocument(client.body(), client.finalUrl());
    return true;
}

void ArticleEditor::showDocument(const QByteArray &bytes, const QUrl &baseUrl) {
    const QString text = decodeHtml(bytes);
    QTextDocument *document = m_edit->document();
    // Set before the text, so references in the HTML resolve against it while the document is
    // built.
    document->setBaseUrl(baseUrl);
    // Qt::mightBeRichText is a quick heuristic. Text that looks like markup is parsed as HTML;
    // anything else is shown literally.
    if (Qt::mightBeRichText(text)) {
        m_edit->setHtml(text);
    } else {
        m_edit->setPlainText(text);
    }
}

void ArticleEditor::showLoadError(const QString &documentName, const QString &reason) {
    // The article keeps what it held: an error text inside it could be saved as the article.
    m_loadError = tr("Cannot load %1: %2").arg(documentName, reason);
    // Status line and error box get the same text, and loadError() keeps it until the next load
    // starts.
    platform::StatusLine::current().statusmsg(m_loadError);
    platform::Prompts::error(m_loadError);
}

bool ArticleEditor::eventFilter(QObject *watched, QEvent *event) {
    // Other objects and other event types go to the base implementation untouched.
    if (watched != m_edit ||
        (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) {
        return QWidget::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted here, the key comes back as a key press to the text instead of starting a shortcut.
        if (isEditingKey(key)) {
            key->accept();
            return true;
        }
        // Other overrides stay unaccepted, so the windows' shortcuts still fire for them.
        return false;
    }
    // These three keys were claimed in the override phase. On the press they run the editor's own
    // commands, which check m_busy; every other press returns false and reaches QTextEdit's own
    // handling.
    const std::pair<QKeySequence::StandardKey, void (ArticleEditor::*)()> formats[] = {
        {QKeySequence::Bold, &ArticleEditor::bold},
        {QKeySequence::Italic, &ArticleEditor::italic},
        {QKeySequence::Underline, &ArticleEditor::underline}};
    for (const auto &[standard, command] : formats) {
        if (key->matches(standard)) {
            (this->*command)();
            return true;
        }
    }
    return false;
}

// Returns at once when idle. Otherwise it spins a nested event loop until loadFinished, which
// runLoad() emits on success and on failure alike.
void ArticleEditor::waitForLoad() {
    if (!m_busy) {
        return;
    }
    QEventLoop loop;
    connect(this, &ArticleEditor::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

QTextCharFormat ArticleEditor::selectionFormat() const {
    const QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        // Without a selection: the format at the caret, which text typed next takes.
        return cursor.charFormat();
    }
    // The format of the selection's first character decides whether a style is switched on or off.
    QTextCursor probe(m_edit->document());
    // charFormat() reports the character before the cursor position, so the probe sits one past
    // selectionStart. For a selection from 5 to 9, the probe at 6 reads the character at index 5.
    probe.setPosition(cursor.selectionStart() + 1);
    return probe.charFormat();
}

void ArticleEditor::mergeFormat(const QTextCharFormat &format) {
    // Only the properties set in format change. They apply to the selection, or with no selection
    // to text typed next.
    m_edit->mergeCurrentCharFormat(format);
}

void ArticleEditor::bold() {
    if (m_busy) {
        return;
    }
    QTextCharFormat format;
    // Any weight above Normal counts as bold and turns Normal; Normal or lighter turns Bold. For
    // example, DemiBold (600) becomes Normal.
    format.setFontWeight(selectionFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

void ArticleEditor::italic() {
    if (m_busy) {
        return;
    }
    QTextCharFormat format;
    format.setFontItalic(!selectionFormat().fontItalic());
    mergeFormat(format);
}

void ArticleEditor::underline() {
    if (m_busy) {
        return;
    }
    QTextCharFormat format;
    format.setFontUnderline(!selectionFormat().fontUnderline());
    mergeFormat(format);
}

void ArticleEditor::strikeThrough() {
    // Unlike bold, this waits out a running load and then applies to the loaded document.
    waitForLoad();
    QTextCharFormat format;
    format.setFontStrikeOut(!selectionFormat().fontStrikeOut());
    mergeFormat(format);
}

void ArticleEditor::setParagraphAlignment(Qt::Alignment alignment) {
    waitForLoad();
    // Applies to the caret's paragraph, or to each paragraph the selection touches.
    m_edit->setAlignment(alignment);
}

void ArticleEditor::justifyLeft() {
    setParagraphAlignment(Qt::AlignLeft);
}

void ArticleEditor::justifyCenter() {
    setParagraphAlignment(Qt::AlignHCenter);
}

void ArticleEditor::justifyRight() {
    setParagraphAlignment(Qt::AlignRight);
}

void ArticleEditor::insertHyperlink() {
    if (m_busy) {
        return;
    }
    QTextCursor cursor = m_edit->textCursor();
    // Prefilled with the href of the selection's first character when it is already a link, else
    // with the scheme prefix.
    const QString current = selectionFormat().anchorHref();
    const std::optional<QString> answer = platform::Prompts::current().inputText(
        tr("Hyperlink"), tr("Address:"), current.isEmpty() ? QStringLiteral("http://") : current);
    // A cancelled prompt, an empty answer and a blank answer all end here with nothing changed.
    const QString href = answer ? answer->trimmed() : QString();
    if (href.isEmpty()) {
        return;
    }
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    format.setFontUnderline(true);
    // The link colour comes from the widget palette, so it matches the platform's link colour.
    format.setForeground(palette().link());
    if (cursor.hasSelection()) {
        // The selected text becomes the link; its words stay as they were.
        cursor.mergeCharFormat(format);
    } else {
        cursor.insertText(href, format);
        // Text typed after the link is not part of it.
        m_edit->setCurrentCharFormat(QTextCharFormat());
    }
}

void ArticleEditor::insertImage() {
    if (m_busy) {
        return;
    }
    // A picture on the disk is the usual case; the typed address stays for pictures on the web.
    QString source = platform::Prompts::current().openFile(
        tr("Insert image"), QString(),
        tr("Pictures (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp);;All files (*)"));
    // An empty path means the chooser was cancelled.
    if (source.isEmpty()) {
        const std::optional<QString> answer = platform::Prompts::current().inputText(
            tr("Image"), tr("Picture source (file or address):"), QString());
        source = answer ? answer->trimmed() : QString();
    } else {
        // The editor holds the absolute path; publishing copies the file and makes the reference relative.
        source = QFileInfo(source).absoluteFilePath();
    }
    // Both the chooser and the prompt gave nothing.
    if (source.isEmpty()) {
        return;
    }
    QTextImageFormat format;
    format.setName(source);
    m_edit->textCursor().insertImage(format);
}

void ArticleEditor::selectAll() {
    m_edit->selectAll();
}

void ArticleEditor::deleteSelection() {
    // With no selection, nothing happens.
    m_edit->textCursor().removeSelectedText();
}

platform::Result<QStringList> ArticleEditor::save(const QString &path) const {
    // The document's title becomes the page title.
    return saveArticleHtml(path, cleanHtmlPage(*m_edit->document(), m_edit->documentTitle()));
}

QString ArticleEditor::html() const {
    return cleanHtmlBody(*m_edit->document());
}

QString ArticleEditor::plainText() const {
    return m_edit->toPlainText();
}

void ArticleEditor::setHtml(const QString &html) {
    m_edit->setHtml(html);
}

// The blog-tool setters neither check m_busy nor wait for a load.
void ArticleEditor::setFontName(const QString &family) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormat(format);
}

void ArticleEditor::setFontSizeStep(int step) {
    QTextCharFormat format;
    // The step is clamped to 1..7 and then indexed from zero: step 3 gives 12 pt, step 0 or -2
    // gives 8 pt, step 9 gives 36 pt.
    format.setFontPointSize(kFontSizeSteps[std::clamp(step, 1, 7) - 1]);
    mergeFormat(format);
}

void ArticleEditor::setColor(const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

} // namespace tidewell::channel
