/*
 * Maps the channel-level podcast values to and from top-level sections of a channel tree.
 * readPodcastValues looks each value up by section name, skipping nodes that count as items, and
 * yields empty strings where a section, child or attribute is missing. writePodcastValues reads
 * the current values first and changes only those that differ. It sends every insertion, removal
 * and text change through SectionWriter, which calls the ChannelTreeModel rather than the tree
 * itself. New sections go before the first item, and attribute sections stay ahead of an element's
 * text; podcastGuid derives the stored guid from the feed address.
 */
#include "channel/podcastchannel.h"

#include "channel/channeltreemodel.h"

#include <QRegularExpression>
#include <QUuid>

namespace tidewell::channel {

namespace {

// The podcast namespace's UUID namespace for feed guids.
const QUuid kPodcastGuidNamespace(QStringLiteral("ead4c236-bf58-58c6-a2c6-a6b28d128cb6"));

// Top-level names as an import writes them: opening a document capitalises the first letter.
constexpr std::string_view kAuthor = "Itunes:author";
constexpr std::string_view kOwner = "Itunes:owner";
constexpr std::string_view kImage = "Itunes:image";
constexpr std::string_view kCategory = "Itunes:category";
constexpr std::string_view kExplicit = "Itunes:explicit";
constexpr std::string_view kType = "Itunes:type";
constexpr std::string_view kAtomLink = "Atom:link";
constexpr std::string_view kGuid = "Podcast:guid";
constexpr std::string_view kLocked = "Podcast:locked";
constexpr std::string_view kFunding = "Podcast:funding";

QString text(const std::string &bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string bytes(const QString &value) {
    return value.toStdString();
}

// Any top-level node whose text contains "Item", compared case-sensitively, counts as an item;
// topLevel, selfLink and firstItemRow skip such nodes or stop at them.
bool isItem(const TreeNode *node) {
    // The writer's own test for an item among the top-level nodes.
    return node->text.find("Item") != std::string::npos;
}

// The first child in row order whose text matches through equalsIgnoringCase. A null parent yields
// null, so a lookup can chain through a missing section and still end empty.
TreeNode *childNamed(const TreeNode *parent, std::string_view name) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (equalsIgnoringCase(parent->child(i)->text, name)) {
            return parent->child(i);
        }
    }
    return nullptr;
}

// The value of an attribute section "@name" of element, empty when it has none.
QString attribute(const TreeNode *element, std::string_view name) {
    const TreeNode *section = childNamed(element, name);
    // The value is the attribute section's first child; a child of that name that is not an
    // attribute section yields an empty string.
    return section && isAttributeSection(section) ? text(section->child(0)->text) : QString();
}

// A null section gives an empty string, so a missing section reads as an empty value.
QString value(const TreeNode *section) {
    return section ? text(sectionValue(section)) : QString();
}

// The first match in row order wins; later sections of the same name are neither read nor written.
TreeNode *topLevel(const ChannelTree &tree, std::string_view name) {
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        TreeNode *node = tree.topLevel(row);
        if (!isItem(node) && equalsIgnoringCase(node->text, name)) {
            return node;
        }
    }
    return nullptr;
}

// Unlike topLevel, this passes over atom:link sections whose @rel is not exactly "self", for
// example a hub link that stands before the self link.
TreeNode *selfLink(const ChannelTree &tree) {
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        TreeNode *node = tree.topLevel(row);
        if (!isItem(node) && equalsIgnoringCase(node->text, kAtomLink) &&
            attribute(node, "@rel") == u"self") {
            return node;
        }
    }
    return nullptr;
}

// Edits through the model, so that the view follows and a window can record every change.
class SectionWriter final {
public:
    explicit SectionWriter(ChannelTreeModel &model) : m_model(model) {}

    // The top-level section name, created before the first item when missing.
    TreeNode *section(std::string_view name) {
        if (TreeNode *node = topLevel(m_model.tree(), name)) {
            return node;
        }
        return newSection(name);
    }

    TreeNode *newSection(std::string_view name) {
        // Inserted at the row of the first item, so it lands after the existing sections and
        // before all items; with no items it is appended.
        return m_model.insertNode(nullptr, firstItemRow(), std::string(name), ChannelSectionNode);
    }

    TreeNode *child(TreeNode *parent, std::string_view name) {
        if (TreeNode *node = childNamed(parent, name)) {
            return node;
        }
        // Appended as the last child, after any attribute sections.
        return m_model.appendNode(parent, std::string(name));
    }

    // The element's text: its first child that is not an attribute section; none for an empty value.
    void setText(TreeNode *element, const QString &value) {
        for (int i = 0; i < element->childCount(); ++i) {
            TreeNode *node = element->child(i);
            if (isAttributeSection(node)) {
                continue;
            }
            if (value.isEmpty()) {
                m_model.removeNode(node);
            } else if (node->text != bytes(value)) {
                m_model.setNodeText(node, bytes(value));
            }
            return;
        }
        if (!value.isEmpty()) {
            m_model.appendNode(element, bytes(value));
        }
    }

    // Attribute "@name" of element; an empty value removes it. Attributes stand before the text.
    void setAttribute(TreeNode *element, std::string_view name, const QString &value) {
        TreeNode *node = childNamed(element, name);
        if (value.isEmpty()) {
            if (node) {
                m_model.removeNode(node);
            }
            return;
        }
        if (!node) {
            // Skips the leading attribute sections. Example: children [@href, text] give row 1, so
            // a new @rel sits after @href and before the text.
            int row = 0;
            while (row < element->childCount() && isAttributeSection(element->child(row))) {
                ++row;
            }
            node = m_model.insertNode(element, row, std::string(name));
        }
        // The attribute's value is the text of its own section, set like an element's.
        setText(node, value);
    }

    void remove(TreeNode *node) {
        if (node) {
            m_model.removeNode(node);
        }
    }

    // A section holding only text: set, or removed when value is empty.
    void setTextSection(std::string_view name, const QString &value) {
        if (value.isEmpty()) {
            remove(topLevel(m_model.tree(), name));
        } else {
            setText(section(name), value);
        }
    }

private:
    int firstItemRow() const {
        const ChannelTree &tree = m_model.tree();
        for (int row = 0; row < tree.topLevelCount(); ++row) {
            if (isItem(tree.topLevel(row))) {
                return row;
            }
        }
        // With no item the end row is returned, so a new section is appended.
        return tree.topLevelCount();
    }

    ChannelTreeModel &m_model;
};

} // namespace

PodcastValues readPodcastValues(const ChannelTree &tree) {
    PodcastValues v;
    v.author = value(topLevel(tree, kAuthor));
    const TreeNode *owner = topLevel(tree, kOwner);
    v.ownerName = value(childNamed(owner, "itunes:name"));
    v.ownerEmail = value(childNamed(owner, "itunes:email"));
    v.image = attribute(topLevel(tree, kImage), "@href");
    const TreeNode *category = topLevel(tree, kCategory);
    v.category = attribute(category, "@text");
    v.subcategory = attribute(childNamed(category, "itunes:category"), "@text");
    v.explicitness = value(topLevel(tree, kExplicit));
    v.type = value(topLevel(tree, kType));
    v.feedUrl = attribute(selfLink(tree), "@href");
    v.guid = value(topLevel(tree, kGuid));
    const TreeNode *locked = topLevel(tree, kLocked);
    v.locked = value(locked);
    v.lockedOwner = attribute(locked, "@owner");
    const TreeNode *funding = topLevel(tree, kFunding);
    v.funding = value(funding);
    v.fundingUrl = attribute(funding, "@url");
    return v;
}

void writePodcastValues(ChannelTreeModel &model, const PodcastValues &values) {
    // Reading first lets each unchanged value produce no model edit at all.
    const PodcastValues old = readPodcastValues(model.tree());
    SectionWriter w(model);
    const ChannelTree &tree = model.tree();

    if (values.author != old.author) {
        w.setTextSection(kAuthor, values.author);
    }
    if (values.ownerName != old.ownerName || values.ownerEmail != old.ownerEmail) {
        // The owner section is removed only when both parts are empty; otherwise each part is set
        // or removed on its own, and the other part is kept.
        if (values.ownerName.isEmpty() && values.ownerEmail.isEmpty()) {
            w.remove(topLevel(tree, kOwner));
        } else {
            TreeNode *owner = w.section(kOwner);
            const std::pair<std::string_view, const QString *> parts[] = {
                {"itunes:name", &values.ownerName}, {"itunes:email", &values.ownerEmail}};
            for (const auto &[name, part] : parts) {
                if (part->isEmpty()) {
                    w.remove(childNamed(owner, name));
                } else {
                    w.setText(w.child(owner, name), *part);
                }
            }
        }
    }
    if (values.image != old.image) {
        if (values.image.isEmpty()) {
            w.remove(topLevel(tree, kImage));
        } else {
            w.setAttribute(w.section(kImage), "@href", values.image);
        }
    }
    if (values.category != old.category || values.subcategory != old.subcategory) {
        if (values.category.isEmpty()) {
            w.remove(topLevel(tree, kCategory));
        } else {
            TreeNode *category = w.section(kCategory);
            w.setAttribute(category, "@text", values.category);
            if (values.subcategory.isEmpty()) {
                // The subcategory is the nested itunes:category child's @text; clearing it removes
                // that whole child, not only its attribute.
                w.remove(childNamed(category, "itunes:category"));
            } else {
                w.setAttribute(w.child(category, "itunes:category"), "@text", values.subcategory);
            }
        }
    }
    if (values.explicitness != old.explicitness) {
        w.setTextSection(kExplicit, values.explicitness);
    }
    if (values.type != old.type) {
        w.setTextSection(kType, values.type);
    }
    if (values.feedUrl != old.feedUrl) {
        if (values.feedUrl.isEmpty()) {
            w.remove(selfLink(tree));
        } else {
            // An existing self link keeps its other attributes; only @href changes.
            if (TreeNode *link = selfLink(tree)) {
                w.setAttribute(link, "@href", values.feedUrl);
            } else {
                // Its own section even beside other atom:links (a hub, an alternate).
                link = w.newSection(kAtomLink);
                w.setAttribute(link, "@href", values.feedUrl);
                w.setAttribute(link, "@rel", QStringLiteral("self"));
                w.setAttribute(link, "@type", QStringLiteral("application/rss+xml"));
            }
        }
    }
    // The guid names the podcast for good: set once, from the first feed address.
    if (old.guid.isEmpty()) {
        // A guid already in values wins; otherwise one is derived from the new feed address. With
        // neither, nothing is written and a later write tries again.
        const QString guid = !values.guid.isEmpty()      ? values.guid
                             : !values.feedUrl.isEmpty() ? podcastGuid(values.feedUrl)
                                                         : QString();
        if (!guid.isEmpty()) {
            w.setTextSection(kGuid, guid);
        }
    }
    if (values.locked != old.locked || values.lockedOwner != old.lockedOwner) {
        if (values.locked.isEmpty()) {
            w.remove(topLevel(tree, kLocked));
        } else {
            TreeNode *locked = w.section(kLocked);
            // An empty lockedOwner removes @owner. The attribute is set before the text, so a new
            // text child lands after it.
            w.setAttribute(locked, "@owner", values.lockedOwner);
            w.setText(locked, values.locked);
        }
    }
    if (values.funding != old.funding || values.fundingUrl != old.fundingUrl) {
        // The funding section stays while either its text or its address is set.
        if (values.funding.isEmpty() && values.fundingUrl.isEmpty()) {
            w.remove(topLevel(tree, kFunding));
        } else {
            TreeNode *funding = w.section(kFunding);
            w.setAttribute(funding, "@url", values.fundingUrl);
            // Cut to kFundingTextLimit characters: a 200-character text keeps its first 128.
            w.setText(funding, values.funding.left(kFundingTextLimit));
        }
    }
}

QString podcastGuid(const QString &feedUrl) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString address = feedUrl.trimmed();
    address.remove(scheme);
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    // The UTF-8 bytes of the address are the name hashed under kPodcastGuidNamespace, so the same
    // address always gives the same guid.
    return QUuid::createUuidV5(kPodcastGuidNamespace, address.toUtf8()).toString(QUuid::WithoutBraces);
}

} // namespace tidewell::channel
