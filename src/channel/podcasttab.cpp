/*
 * Builds the Podcast tab's form of line edits, combo boxes and labels, and keeps it in step with
 * the channel tree. refresh reads PodcastValues from the model into the boxes with m_filling set,
 * so filling never writes. A user edit ends in commit, which gathers values() and, when they
 * differ from m_shown, emits changeRequested for the window to write. While that emit runs,
 * m_committing defers the model's treeChanged notifications, and commit refreshes once afterwards;
 * a hidden tab marks itself stale and refreshes when shown. Combo boxes carry the written value as
 * item data, so their shown texts can be retranslated freely.
 */
#include "channel/podcasttab.h"

#include "channel/channeltreemodel.h"
#include "channel/podcastartwork.h"
#include "channel/podcastcategories.h"
#include "platform/prompts.h"

#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tidewell::channel {

namespace {

// Entries of a box with fixed choices: the value written (data) and its shown text.
void addChoices(QComboBox *box, const QStringList &values) {
    // The shown texts stay empty here; retranslate fills them by index, so its lists must keep
    // this order.
    for (const QString &value : values) {
        box->addItem(QString(), value);
    }
    // fixedCount marks where the box's own entries end; selectValue drops anything added after it.
    box->setProperty("fixedCount", box->count());
}

// Selects the entry whose value is value; a value the box does not offer (an imported "yes") gets an
// entry of its own, so it is shown and kept as it came.
void selectValue(QComboBox *box, const QString &value) {
    const int fixed = box->property("fixedCount").toInt();
    // An extra entry from a previous refresh is dropped first, so at most one extra entry exists.
    // Example: explicit with an imported "yes" becomes ["", "true", "false", "yes"], with index 3
    // selected.
    while (box->count() > fixed) {
        box->removeItem(box->count() - 1);
    }
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QString valueOf(const QComboBox *box) {
    // Reads the item data, not the shown text, so a translated label never reaches the tree.
    return box->currentData().toString();
}

void setTextIfChanged(QLineEdit *box, const QString &text) {
    // Skipping an equal text keeps the box's cursor position and undo history when a refresh
    // changes nothing.
    if (box->text() != text) {
        box->setText(text);
    }
}

bool isWebAddress(const QString &text) {
    // Compared without regard to case; any other non-empty text is taken as a local file path by
    // showImageCheck.
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

PodcastTab::PodcastTab(QWidget *parent) : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("podcastHeader"));
    m_header->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    outer->addWidget(m_header);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's own background shows through, as on the other tabs.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    m_form = new QFormLayout(body);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    const auto line = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        // Every line edit commits when editing finishes. Combo boxes are connected one by one
        // through activated, which only user choices emit.
        connect(box, &QLineEdit::editingFinished, this, &PodcastTab::commit);
        return box;
    };
    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    };

    m_author = line("podcastAuthor");
    m_ownerName = line("podcastOwnerName");
    m_ownerEmail = line("podcastOwnerEmail");
    m_image = line("podcastImage");
    // Connected after the commit connection made by line, so the check runs after the commit.
    connect(m_image, &QLineEdit::editingFinished, this, &PodcastTab::showImageCheck);
    m_imageButton = new QPushButton(this);
    m_imageButton->setObjectName(QStringLiteral("podcastImageButton"));
    connect(m_imageButton, &QPushButton::clicked, this, &PodcastTab::chooseImage);
    m_imageCheck = new QLabel(this);
    m_imageCheck->setObjectName(QStringLiteral("podcastImageCheck"));
    m_imageCheck->setWordWrap(true);
    m_category = combo("podcastCategory");
    // Entry 0 has empty data and means no category; category names are shown untranslated.
    m_category->addItem(QString(), QString());
    for (const PodcastCategory &category : podcastCategories()) {
        m_category->addItem(category.name, category.name);
    }
    // Set by hand because addChoices is not used; selectValue keeps entries up to here and treats
    // any others as imported.
    m_category->setProperty("fixedCount", m_category->count());
    // Both boxes as wide as the longest name of the list, so the row does not jump when a category with
    // other subcategories is chosen.
    qsizetype longest = 0;
    for (const PodcastCategory &category : podcastCategories()) {
        longest = std::max(longest, category.name.size());
        for (const QString &sub : category.subcategories) {
            longest = std::max(longest, sub.size());
        }
    }
    connect(m_category, &QComboBox::activated, this, &PodcastTab::categoryChosen);
    m_subcategory = combo("podcastSubcategory");
    for (QComboBox *box : {m_category, m_subcategory}) {
        // Overrides the AdjustToContents that combo set, for these two boxes only.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(int(longest));
    }
    connect(m_subcategory, &QComboBox::activated, this, &PodcastTab::commit);
    m_explicit = combo("podcastExplicit");
    addChoices(m_explicit, {QString(), QStringLiteral("true"), QStringLiteral("false")});
    connect(m_explicit, &QComboBox::activated, this, &PodcastTab::commit);
    m_type = combo("podcastType");
    addChoices(m_type, {QString(), QStringLiteral("episodic"), QStringLiteral("serial")});
    connect(m_type, &QComboBox::activated, this, &PodcastTab::commit);
    m_feedUrl = line("podcastFeedUrl");
    // Shown, never typed: the guid is made once from the feed address and then kept.
    m_guid = new QLabel(this);
    m_guid->setObjectName(QStringLiteral("podcastGuid"));
    m_guid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_guid->setWordWrap(true);
    m_locked = combo("podcastLocked");
    addChoices(m_locked, {QString(), QStringLiteral("yes"), QStringLiteral("no")});
    connect(m_locked, &QComboBox::activated, this, &PodcastTab::commit);
    m_funding = line("podcastFunding");
    m_funding->setMaxLength(kFundingTextLimit);
    m_fundingUrl = line("podcastFundingUrl");

    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(m_imageButton);
    auto *categoryRow = new QHBoxLayout;
    categoryRow->addWidget(m_category);
    categoryRow->addStretch(1);
    auto *subcategoryRow = new QHBoxLayout;
    subcategoryRow->addWidget(m_subcategory);
    subcategoryRow->addStretch(1);
    auto *choicesRow = new QHBoxLayout;
    choicesRow->addWidget(m_explicit);
    choicesRow->addStretch(1);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type);
    typeRow->addStretch(1);
    auto *lockedRow = new QHBoxLayout;
    lockedRow->addWidget(m_locked);
    lockedRow->addStretch(1);
    const std::pair<QWidget *, QLayout *> rows[] = {
        {m_author, nullptr},     {m_ownerName, nullptr}, {m_ownerEmail, nullptr},   {nullptr, imageRow},
        {m_imageCheck, nullptr}, {nullptr, categoryRow}, {nullptr, subcategoryRow}, {nullptr, choicesRow},
        {nullptr, typeRow},      {m_feedUrl, nullptr},   {m_guid, nullptr},         {nullptr, lockedRow},
        {m_funding, nullptr},    {m_fundingUrl, nullptr}};
    // The row order fixes each label's index in m_labels, and retranslate's label list follows
    // that order.
    for (const auto &[widget, layout] : rows) {
        auto *label = new QLabel(body);
        m_labels.append(label);
        if (widget) {
            // Rows given as layouts get their buddy below, by index.
            label->setBuddy(widget);
            m_form->addRow(label, widget);
        } else {
            m_form->addRow(label, layout);
        }
    }
    // Indices into rows above: 3 artwork, 5 category, 6 subcategory, 7 explicit, 8 type, 11
    // locked.
    m_labels[3]->setBuddy(m_image);
    m_labels[5]->setBuddy(m_category);
    m_labels[6]->setBuddy(m_subcategory);
    m_labels[7]->setBuddy(m_explicit);
    m_labels[8]->setBuddy(m_type);
    m_labels[11]->setBuddy(m_locked);
    // retranslate runs before refresh so that every fixed entry has its text; refresh then fills
    // in the values.
    retranslate();
    refresh();
}

void PodcastTab::retranslate() {
    m_header->setText(tr("Podcast"));
    const QString labels[] = {tr("Author"),       tr("Owner name"),     tr("Owner e-mail"), tr("Artwork"),
                              QString(),          tr("Category"),       tr("Subcategory"),  tr("Explicit"),
                              tr("Type"),         tr("Feed address"),   tr("Podcast GUID"), tr("Locked"),
                              tr("Funding text"), tr("Funding address")};
    // Both bounds are checked, so a count mismatch sets only the common rows. Entry 4 is the image
    // check row, which has no label text.
    for (qsizetype row = 0; row < m_labels.size() && row < qsizetype(std::size(labels)); ++row) {
        m_labels[row]->setText(labels[row]);
    }
    m_author->setPlaceholderText(tr("The name shown as the podcast's maker"));
    m_ownerEmail->setPlaceholderText(tr("The e-mail address directories use to reach you"));
    m_image->setPlaceholderText(tr("https://example.com/cover.jpg, or a local picture"));
    m_imageButton->setText(tr("Choose picture..."));
    m_feedUrl->setPlaceholderText(tr("https://example.com/feed.xml"));
    m_funding->setPlaceholderText(tr("Support the show (at most 128 characters)"));
    m_fundingUrl->setPlaceholderText(tr("https://example.com/support"));
    m_category->setItemText(0, tr("(none)"));
    m_subcategory->setItemText(0, tr("(none)"));
    const std::pair<QComboBox *, QStringList> choices[] = {
        {m_explicit, {tr("(not set)"), tr("Yes: explicit content"), tr("No: clean")}},
        {m_type, {tr("(not set)"), tr("Episodic: newest first"), tr("Serial: oldest first")}},
        {m_locked, {tr("(not set)"), tr("Yes: other platforms may not import it"), tr("No")}},
    };
    // Only the first three entries get texts; an imported extra entry keeps its raw value as its
    // text.
    for (const auto &[box, texts] : choices) {
        for (int i = 0; i < int(texts.size()); ++i) {
            box->setItemText(i, texts[i]);
        }
    }
    // Uses m_shown, so a language change keeps the guid that is shown.
    m_guid->setText(m_shown.guid.isEmpty() ? tr("Made from the feed address when it is first set")
                                           : m_shown.guid);
    showImageCheck();
}

void PodcastTab::setModel(ChannelTreeModel *model) {
    if (m_model) {
        // Drops every connection from the old model to this tab.
        m_model->disconnect(this);
    }
    m_model = model;
    if (m_model) {
        connect(m_model, &ChannelTreeModel::treeChanged, this, &PodcastTab::treeChanged);
    }
    // With no model, every value shows empty and commit does nothing.
    refresh();
}

void PodcastTab::treeChanged() {
    // Read again only when seen (a hidden tab catches up when it is shown), and once after a whole step.
    if (isVisible() && !m_committing) {
        refresh();
    } else {
        // Set both when the tab is hidden and while a commit is writing; commit's own refresh
        // clears it.
        m_stale = true;
    }
}

void PodcastTab::showEvent(QShowEvent *event) {
    if (m_stale) {
        refresh();
    }
    QWidget::showEvent(event);
}

void PodcastTab::refresh() {
    m_stale = false;
    m_shown = m_model ? readPodcastValues(m_model->tree()) : PodcastValues();
    // While this is set, commit returns at once, and fillSubcategories keeps a subcategory the
    // list does not know.
    m_filling = true;
    setTextIfChanged(m_author, m_shown.author);
    setTextIfChanged(m_ownerName, m_shown.ownerName);
    setTextIfChanged(m_ownerEmail, m_shown.ownerEmail);
    setTextIfChanged(m_image, m_shown.image);
    // The category is selected before its subcategories are listed, because fillSubcategories
    // builds the list from it.
    selectValue(m_category, m_shown.category);
    fillSubcategories(m_shown.category, m_shown.subcategory);
    selectValue(m_explicit, m_shown.explicitness);
    selectValue(m_type, m_shown.type);
    setTextIfChanged(m_feedUrl, m_shown.feedUrl);
    selectValue(m_locked, m_shown.locked);
    setTextIfChanged(m_funding, m_shown.funding);
    setTextIfChanged(m_fundingUrl, m_shown.fundingUrl);
    m_guid->setText(m_shown.guid.isEmpty() ? tr("Made from the feed address when it is first set")
                                           : m_shown.guid);
    showImageCheck();
    m_filling = false;
}

PodcastValues PodcastTab::values() const {
    // Starting from m_shown carries over the guid and, unless changed below, lockedOwner, neither
    // of which any box edits.
    PodcastValues v = m_shown;
    v.author = m_author->text();
    v.ownerName = m_ownerName->text();
    v.ownerEmail = m_ownerEmail->text();
    v.image = m_image->text();
    v.category = valueOf(m_category);
    // No category means no subcategory, whatever the second box shows.
    v.subcategory = v.category.isEmpty() ? QString() : valueOf(m_subcategory);
    v.explicitness = valueOf(m_explicit);
    v.type = valueOf(m_type);
    v.feedUrl = m_feedUrl->text();
    v.locked = valueOf(m_locked);
    v.funding = m_funding->text();
    v.fundingUrl = m_fundingUrl->text();
    // The lock names the owner's e-mail; an imported owner stays until the lock or the e-mail changes.
    if (v.locked != m_shown.locked || v.ownerEmail != m_shown.ownerEmail) {
        v.lockedOwner = v.locked.isEmpty() ? QString() : v.ownerEmail;
    }
    return v;
}

void PodcastTab::commit() {
    if (m_filling || !m_model) {
        return;
    }
    const PodcastValues v = values();
    // Leaving a box unchanged requests nothing, so no empty step is made.
    if (v == m_shown) {
        return;
    }
    // The window writes the values; the tab reads them back once, after the whole step.
    m_committing = true;
    Q_EMIT changeRequested(v);
    m_committing = false;
    // Reads back whatever the window wrote; if nothing was written, this resets the boxes to the
    // tree's values.
    refresh();
}

void PodcastTab::categoryChosen() {
    // The current subcategory is passed, but with m_filling false it is kept only when the new
    // category lists it.
    fillSubcategories(valueOf(m_category), valueOf(m_subcategory));
    commit();
}

void PodcastTab::fillSubcategories(const QString &category, const QString &selected) {
    // Blocks the box's signals while it is cleared and refilled, so no activated or index-change
    // signal fires.
    const QSignalBlocker blocker(m_subcategory);
    m_subcategory->clear();
    m_subcategory->addItem(tr("(none)"), QString());
    for (const PodcastCategory &entry : podcastCategories()) {
        // An exact, case-sensitive match; a category the list does not have gets only "(none)".
        if (entry.name == category) {
            for (const QString &sub : entry.subcategories) {
                m_subcategory->addItem(sub, sub);
            }
        }
    }
    m_subcategory->setProperty("fixedCount", m_subcategory->count());
    // A subcategory of another category is not kept when the category changes; an imported one that the
    // list does not know is shown as it came.
    if (!selected.isEmpty() && (m_filling || m_subcategory->findData(selected) >= 0)) {
        selectValue(m_subcategory, selected);
    } else {
        m_subcategory->setCurrentIndex(0);
    }
    // Disabled when only "(none)" is left, as with no category; an unknown imported subcategory
    // adds an entry and so keeps the box enabled.
    m_subcategory->setEnabled(m_subcategory->count() > 1);
}

void PodcastTab::chooseImage() {
    const QString path = platform::Prompts::current().openFile(tr("Choose the podcast artwork"), QString(),
                                                               tr("Pictures (*.jpg *.jpeg *.png)"));
    // An empty path means the prompt was cancelled, and the box stays as it was.
    if (path.isEmpty()) {
        return;
    }
    // setText does not emit editingFinished, so the check and the commit are called here directly.
    m_image->setText(path);
    showImageCheck();
    commit();
}

void PodcastTab::showImageCheck() {
    const QString image = m_image->text().trimmed();
    // Web addresses are not checked: the row is cleared and hidden.
    if (image.isEmpty() || isWebAddress(image)) {
        m_imageCheck->clear();
        m_form->setRowVisible(m_imageCheck, false);
        return;
    }
    // Any other text is treated as a local picture file and checked.
    const PodcastArtwork artwork = PodcastArtwork::checkFile(image);
    if (artwork.ok()) {
        m_imageCheck->setStyleSheet(QString());
        // On success the format is shown in upper case with the picture's width and height.
        m_imageCheck->setText(tr("%1 picture, %2 × %3 pixels: as directories want it.")
                                  .arg(QString::fromLatin1(artwork.format.toUpper()))
                                  .arg(artwork.width)
                                  .arg(artwork.height));
    } else {
        m_imageCheck->setStyleSheet(QStringLiteral("color: #b00020;"));
        // The problem text comes from the check and is shown in red.
        m_imageCheck->setText(artwork.problem);
    }
    m_form->setRowVisible(m_imageCheck, true);
}

void PodcastTab::changeEvent(QEvent *event) {
    // A language change rewrites every label, placeholder and choice text; the values stay.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

} // namespace tidewell::channel
