/*
 * A QGroupBox that edits one item's EpisodeFields together with the channel's media base address.
 * setFields fills the widgets and keeps the shown values in m_shown. fields() reads them back
 * trimmed, falling back to m_shown for combo values the lists lack and for transcript and chapters
 * types whose address is unchanged. The Browse and Check buttons fill length, type and duration
 * from probeMediaFile and probeMediaAddress. The base address derives a chosen file's public
 * address, and edits to it are emitted as mediaBaseEdited. retranslate sets every visible text; it
 * runs at construction and on each language change.
 */
#include "channel/episodegroup.h"

#include "channel/mediabase.h"
#include "channel/mediaprobe.h"
#include "platform/prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace tidewell::channel {

using platform::Prompts;

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The values the two combo boxes store; the texts shown are set by retranslate().
const char *const kEpisodeTypes[] = {"", "full", "trailer", "bonus"};
// Index order must match the texts in retranslate: "", "false", "true" pair with (not set), No,
// Yes.
const char *const kExplicitValues[] = {"", "false", "true"};

// Wide enough for the longest of its texts as the style draws it (the box's own hint can fall a pixel short).
void fitToTexts(QComboBox *box) {
    // Asks the style for the combo size of each item's text advance and font height, then keeps
    // the widest as the minimum width. It needs the translated texts, so it runs at the end of
    // retranslate.
    QStyleOptionComboBox option;
    option.initFrom(box);
    int width = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QSize contents(box->fontMetrics().horizontalAdvance(box->itemText(i)),
                             box->fontMetrics().height());
        width = std::max(width,
                         box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width());
    }
    box->setMinimumWidth(width);
}

// A value not in the list, such as an imported "episodic", selects index 0 (not set). fields()
// then restores the value from m_shown.
void selectData(QComboBox *box, const QString &value) {
    const int index = box->findData(value);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

EpisodeGroup::EpisodeGroup(QWidget *parent)
    : QGroupBox(parent), m_mediaFile(lineEdit(this, "mediaFile")), m_mediaBrowse(new QPushButton(this)),
      m_mediaAddress(lineEdit(this, "mediaAddress")), m_mediaCheck(new QPushButton(this)),
      m_mediaBase(lineEdit(this, "mediaBase")), m_mediaLength(lineEdit(this, "mediaLength")),
      m_mediaType(lineEdit(this, "mediaType")), m_mediaDuration(lineEdit(this, "mediaDuration")),
      m_episodeNumber(lineEdit(this, "episodeNumber")), m_seasonNumber(lineEdit(this, "seasonNumber")),
      m_episodeType(new QComboBox(this)), m_explicitContent(new QComboBox(this)),
      m_episodeImage(lineEdit(this, "episodeImage")),
      m_transcriptAddress(lineEdit(this, "transcriptAddress")),
      m_chaptersAddress(lineEdit(this, "chaptersAddress")) {
    setObjectName(QStringLiteral("episodeGroup"));
    m_mediaBrowse->setObjectName(QStringLiteral("mediaBrowse"));
    m_mediaCheck->setObjectName(QStringLiteral("mediaCheck"));
    m_episodeType->setObjectName(QStringLiteral("episodeType"));
    m_explicitContent->setObjectName(QStringLiteral("explicitContent"));
    // The item data holds the stored value. The shown texts stay empty until retranslate sets them
    // by index.
    for (const char *value : kEpisodeTypes) {
        m_episodeType->addItem(QString(), QString::fromLatin1(value));
    }
    for (const char *value : kExplicitValues) {
        m_explicitContent->addItem(QString(), QString::fromLatin1(value));
    }
    // Allowing 0 digits lets a box be empty. The 18-digit limit matches what episodeFieldsProblem
    // accepts. One validator, owned by the group, serves all three boxes.
    const auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), this);
    for (QLineEdit *box : {m_mediaLength, m_episodeNumber, m_seasonNumber}) {
        box->setValidator(digits);
    }
    for (QLineEdit *box : {m_episodeNumber, m_seasonNumber}) {
        // Room for about six digits plus a 16-pixel margin.
        box->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 16);
    }

    // Hidden until wanted, so the item tab keeps its first size; the window puts the toggle beside its
    // commands.
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("episodeToggle"));
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *grid = new QGridLayout(this);
    // Each label is recorded in m_labels with its buddy, so retranslate finds a label's text by
    // the widget it labels.
    const auto label = [this](QWidget *buddy) {
        auto *text = new QLabel(this);
        text->setBuddy(buddy);
        m_labels.append(text);
        return text;
    };
    const auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets) {
            line->addWidget(widget);
        }
        return line;
    };
    grid->addWidget(label(m_mediaFile), 0, 0);
    grid->addLayout(row({m_mediaFile, m_mediaBrowse}), 0, 1);
    grid->addWidget(label(m_mediaAddress), 1, 0);
    grid->addLayout(row({m_mediaAddress, m_mediaCheck}), 1, 1);
    grid->addWidget(label(m_mediaBase), 2, 0);
    grid->addWidget(m_mediaBase, 2, 1);
    grid->addWidget(label(m_mediaLength), 3, 0);
    grid->addLayout(
        row({m_mediaLength, label(m_mediaType), m_mediaType, label(m_mediaDuration), m_mediaDuration}), 3, 1);
    grid->addWidget(label(m_episodeNumber), 4, 0);
    auto *numbers = row({m_episodeNumber, label(m_seasonNumber), m_seasonNumber, label(m_episodeType),
                         m_episodeType, label(m_explicitContent), m_explicitContent});
    numbers->addStretch(1);
    grid->addLayout(numbers, 4, 1);
    grid->addWidget(label(m_episodeImage), 5, 0);
    grid->addWidget(m_episodeImage, 5, 1);
    grid->addWidget(label(m_transcriptAddress), 6, 0);
    grid->addWidget(m_transcriptAddress, 6, 1);
    grid->addWidget(label(m_chaptersAddress), 7, 0);
    grid->addWidget(m_chaptersAddress, 7, 1);
    grid->setColumnStretch(1, 1);

    connect(m_toggle, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // Starts collapsed and sets the toggle's arrow to match.
    setExpanded(false);
    connect(m_mediaBrowse, &QAbstractButton::clicked, this, &EpisodeGroup::browseMedia);
    connect(m_mediaCheck, &QAbstractButton::clicked, this, &EpisodeGroup::checkAddress);
    connect(m_mediaBase, &QLineEdit::editingFinished, this, &EpisodeGroup::baseEditingFinished);
    // Runs last because fitToTexts needs the combo items added above.
    retranslate();
}

// Labels get their texts by matching buddies against the table. A label whose buddy has no entry
// keeps its text.
void EpisodeGroup::retranslate() {
    setTitle(tr("Episode"));
    const std::pair<QWidget *, QString> texts[] = {
        {m_mediaFile, tr("Media file:")},
        {m_mediaAddress, tr("Public address:")},
        {m_mediaBase, tr("Media base address:")},
        {m_mediaLength, tr("Length (bytes):")},
        {m_mediaType, tr("Type:")},
        {m_mediaDuration, tr("Duration:")},
        {m_episodeNumber, tr("Episode:")},
        {m_seasonNumber, tr("Season:")},
        {m_episodeType, tr("Episode type:")},
        {m_explicitContent, tr("Explicit:")},
        {m_episodeImage, tr("Episode artwork:")},
        {m_transcriptAddress, tr("Transcript:")},
        {m_chaptersAddress, tr("Chapters:")},
    };
    for (QLabel *label : std::as_const(m_labels)) {
        for (const auto &[buddy, text] : texts) {
            if (label->buddy() == buddy) {
                label->setText(text);
            }
        }
    }
    m_toggle->setText(tr("Episode"));
    m_toggle->setToolTip(tr("Media and episode details"));
    // The translated text changes the toggle's width, so it is resized to its new hint.
    m_toggle->resize(m_toggle->sizeHint());
    m_mediaBrowse->setText(tr("Browse..."));
    m_mediaBrowse->setToolTip(tr("Choose the episode's audio or video file: its length, type and duration "
                                 "are read from it"));
    m_mediaCheck->setText(tr("Check address"));
    m_mediaCheck->setToolTip(tr("Ask the server for the length and type of the public address"));
    m_mediaBase->setPlaceholderText(tr("https://example.com/episodes/"));
    m_mediaBase->setToolTip(tr("The web folder the channel's media files are published in; a chosen file's "
                               "public address is this folder and the file's name. Kept with the channel, "
                               "not written into the feed."));
    m_mediaDuration->setPlaceholderText(tr("HH:MM:SS"));
    m_episodeImage->setPlaceholderText(tr("Address of a square JPEG or PNG picture"));
    m_transcriptAddress->setPlaceholderText(tr("Address of a transcript (.vtt, .srt, .json, .html, .txt)"));
    m_chaptersAddress->setPlaceholderText(tr("Address of a chapters file (JSON)"));
    const QString episodeTypes[] = {tr("(not set)"), tr("Full"), tr("Trailer"), tr("Bonus")};
    for (int i = 0; i < int(std::size(episodeTypes)); ++i) {
        m_episodeType->setItemText(i, episodeTypes[i]);
    }
    const QString explicitTexts[] = {tr("(not set)"), tr("No"), tr("Yes")};
    for (int i = 0; i < int(std::size(explicitTexts)); ++i) {
        m_explicitContent->setItemText(i, explicitTexts[i]);
    }
    fitToTexts(m_episodeType);
    fitToTexts(m_explicitContent);
}

void EpisodeGroup::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    // The event is passed on to QGroupBox after the texts are updated.
    QGroupBox::changeEvent(event);
}

// Hides or shows the group itself. The toggle's arrow points up while the group is open.
void EpisodeGroup::setExpanded(bool expanded) {
    m_expanded = expanded;
    setVisible(expanded);
    m_toggle->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

// Non-empty fields open the group, but empty ones never close it. m_shown feeds the fallbacks in
// fields(). The media-file box is cleared because fields carry no file path.
void EpisodeGroup::setFields(const EpisodeFields &fields) {
    if (fields != EpisodeFields{}) {
        setExpanded(true);
    }
    m_shown = fields;
    m_mediaFile->clear();
    m_mediaAddress->setText(fields.mediaAddress);
    m_mediaLength->setText(fields.mediaLength);
    m_mediaType->setText(fields.mediaType);
    m_mediaDuration->setText(fields.duration);
    m_episodeNumber->setText(fields.episode);
    m_seasonNumber->setText(fields.season);
    selectData(m_episodeType, fields.episodeType);
    selectData(m_explicitContent, fields.explicitContent);
    m_episodeImage->setText(fields.image);
    m_transcriptAddress->setText(fields.transcriptAddress);
    m_chaptersAddress->setText(fields.chaptersAddress);
}

EpisodeFields EpisodeGroup::fields() const {
    EpisodeFields fields;
    fields.mediaAddress = m_mediaAddress->text().trimmed();
    fields.mediaLength = m_mediaLength->text().trimmed();
    fields.mediaType = m_mediaType->text().trimmed();
    fields.duration = m_mediaDuration->text().trimmed();
    fields.episode = m_episodeNumber->text().trimmed();
    fields.season = m_seasonNumber->text().trimmed();
    fields.episodeType = m_episodeType->currentData().toString();
    fields.explicitContent = m_explicitContent->currentData().toString();
    // An episode type or explicit value the lists do not hold (an imported "episodic") stays as it came.
    if (fields.episodeType.isEmpty() && m_episodeType->findData(m_shown.episodeType) < 0) {
        fields.episodeType = m_shown.episodeType;
    }
    if (fields.explicitContent.isEmpty() && m_explicitContent->findData(m_shown.explicitContent) < 0) {
        fields.explicitContent = m_shown.explicitContent;
    }
    fields.image = m_episodeImage->text().trimmed();
    fields.transcriptAddress = m_transcriptAddress->text().trimmed();
    fields.chaptersAddress = m_chaptersAddress->text().trimmed();
    // The shown type is kept only when the address is unchanged and the type was set. Otherwise it
    // comes from the extension. An empty address gives an empty type, so writeEpisodeFields
    // removes the element.
    const bool sameTranscript =
        fields.transcriptAddress == m_shown.transcriptAddress && !m_shown.transcriptType.isEmpty();
    fields.transcriptType = fields.transcriptAddress.isEmpty() ? QString()
                            : sameTranscript                   ? m_shown.transcriptType
                                                               : transcriptTypeFor(fields.transcriptAddress);
    const bool sameChapters =
        fields.chaptersAddress == m_shown.chaptersAddress && !m_shown.chaptersType.isEmpty();
    // As with the transcript, except that a new address always takes kChaptersType.
    fields.chaptersType = fields.chaptersAddress.isEmpty() ? QString()
                          : sameChapters                   ? m_shown.chaptersType
                                                           : QString::fromUtf16(kChaptersType);
    return fields;
}

void EpisodeGroup::clear() {
    // Empties every box, but a group already open stays open.
    setFields({});
}

// m_openedForBase limits this automatic opening to once per group. It happens only when the base
// goes from empty to non-empty.
void EpisodeGroup::setMediaBase(const QString &address) {
    // A channel with a media base address is a podcast: its episodes are wanted in view, once.
    if (!address.isEmpty() && m_shownBase.isEmpty() && !m_openedForBase) {
        m_openedForBase = true;
        setExpanded(true);
    }
    m_shownBase = address;
    // Skips setText when the text is already equal, so an unchanged box is not reset.
    if (m_mediaBase->text() != address) {
        m_mediaBase->setText(address);
    }
}

QString EpisodeGroup::mediaBase() const {
    return m_mediaBase->text().trimmed();
}

// QLineEdit::editingFinished also fires on focus loss, so the comparison with m_shownBase ignores
// ends without a change.
void EpisodeGroup::baseEditingFinished() {
    const QString base = mediaBase();
    if (base == m_shownBase) {
        return;
    }
    // A chosen file's public address follows the folder it is published in.
    const QString file = m_mediaFile->text().trimmed();
    // The address is rewritten only if it still equals what the old base derived for the chosen
    // file, so an address typed by hand is kept.
    if (!file.isEmpty() && m_mediaAddress->text().trimmed() == publicMediaAddress(m_shownBase, file)) {
        m_mediaAddress->setText(publicMediaAddress(base, file));
    }
    m_shownBase = base;
    Q_EMIT mediaBaseEdited(base);
}

// The dialog starts in the current file's folder. An empty current file leaves the start folder to
// the prompt.
void EpisodeGroup::browseMedia() {
    const QString current = m_mediaFile->text().trimmed();
    const QString path =
        Prompts::current().openFile(tr("Choose the episode's media file"),
                                    current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                    tr("Audio and video files (*.mp3 *.m4a *.mp4 *.m4v *.mov *.ogg *.oga "
                                       "*.opus *.flac *.pdf);;All files (*)"));
    if (!path.isEmpty()) {
        useMediaFile(path);
    }
}

// A failed probe shows its error and changes nothing. Otherwise length, type and duration come
// from the file. When no public address can be derived, any existing address stays, and the hint
// is shown only if the address box is empty.
void EpisodeGroup::useMediaFile(const QString &path) {
    const auto facts = probeMediaFile(path);
    if (!facts) {
        Prompts::error(facts.error());
        return;
    }
    m_mediaFile->setText(path);
    m_mediaLength->setText(QString::number(facts->length));
    m_mediaType->setText(facts->type);
    m_mediaDuration->setText(facts->duration);
    const QString address = publicMediaAddress(mediaBase(), path);
    if (!address.isEmpty()) {
        m_mediaAddress->setText(address);
    } else if (m_mediaAddress->text().trimmed().isEmpty()) {
        Prompts::information(tr("Enter the media base address (the web folder the file is published in), or "
                                "the file's public address."));
    }
}

// The length is always replaced. The type is replaced only when the probe reports one. The
// duration is left as it was.
void EpisodeGroup::checkAddress() {
    const QString address = m_mediaAddress->text().trimmed();
    if (address.isEmpty()) {
        Prompts::information(tr("Enter the public address of the episode's media first."));
        return;
    }
    const auto facts = probeMediaAddress(address);
    if (!facts) {
        Prompts::error(facts.error());
        return;
    }
    m_mediaLength->setText(QString::number(facts->length));
    if (!facts->type.isEmpty()) {
        m_mediaType->setText(facts->type);
    }
}

} // namespace tidewell::channel
