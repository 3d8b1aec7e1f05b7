/*
 * Maps an item's child sections to EpisodeFields and back through one table of element names,
 * attribute names and member pointers, which reading and writing both walk. Reading takes the last
 * section of each element name, copies each listed value trimmed, then turns the explicit words
 * into true or false. Writing makes every change through the model, drops a whole element when its
 * first value is blank, adds missing sections and attributes, and leaves equal values alone.
 * Checking is separate: episodeFieldsProblem returns the first failing field's message in a fixed
 * order, or an empty text.
 */
#include "channel/episodefields.h"

#include "channel/channeltreemodel.h"
#include "platform/textcodec.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <string_view>
#include <vector>

namespace tidewell::channel {

using platform::displayText;
using platform::storedText;

namespace {

// Gives tr() a translation context named EpisodeFields for these free functions, which belong to
// no QObject.
struct EpisodeText {
    Q_DECLARE_TR_FUNCTIONS(EpisodeFields)
};

// One value of an element: an attribute ("@name") or, with an empty name, the element's text.
struct Value {
    // Either an "@name" matched exactly against attribute sections, or empty for the element's own
    // text node.
    std::string_view attribute;
    // A member pointer into EpisodeFields, so one table drives both reading and writing.
    QString EpisodeFields::*field;
};

// The elements of an episode; the first value of each is its main one: without it the element goes.
struct Element {
    std::string_view name;
    std::vector<Value> values;
};

// Built once, on the first call. Its order is the order in which fields are read and written. The
// first value of each element decides whether writeEpisodeFields keeps the element or removes it.
const std::vector<Element> &episodeElements() {
    static const std::vector<Element> elements = {
        {"enclosure",
         {{"@url", &EpisodeFields::mediaAddress},
          {"@length", &EpisodeFields::mediaLength},
          {"@type", &EpisodeFields::mediaType}}},
        {"itunes:duration", {{"", &EpisodeFields::duration}}},
        {"itunes:episode", {{"", &EpisodeFields::episode}}},
        {"itunes:season", {{"", &EpisodeFields::season}}},
        {"itunes:episodeType", {{"", &EpisodeFields::episodeType}}},
        {"itunes:explicit", {{"", &EpisodeFields::explicitContent}}},
        {"itunes:image", {{"@href", &EpisodeFields::image}}},
        {"podcast:transcript",
         {{"@url", &EpisodeFields::transcriptAddress}, {"@type", &EpisodeFields::transcriptType}}},
        {"podcast:chapters",
         {{"@url", &EpisodeFields::chaptersAddress}, {"@type", &EpisodeFields::chaptersType}}},
    };
    return elements;
}

// Scans the children from the end, so when a name repeats the last section wins. Names are
// compared ignoring case.
TreeNode *lastSection(const TreeNode *item, std::string_view name) {
    for (int i = item->childCount() - 1; i >= 0; --i) {
        if (equalsIgnoringCase(item->child(i)->text, name)) {
            return item->child(i);
        }
    }
    return nullptr;
}

// Only attribute sections count. The text must match exactly, case included, and the first match
// wins.
TreeNode *attributeOf(const TreeNode *section, std::string_view attribute) {
    for (int i = 0; i < section->childCount(); ++i) {
        TreeNode *child = section->child(i);
        if (isAttributeSection(child) && child->text == attribute) {
            return child;
        }
    }
    return nullptr;
}

// The section's own text node (its first child that is not an attribute); nullptr when it has none.
TreeNode *textNodeOf(const TreeNode *section) {
    for (int i = 0; i < section->childCount(); ++i) {
        if (!isAttributeSection(section->child(i))) {
            return section->child(i);
        }
    }
    return nullptr;
}

// An empty attribute reads the section's own value. Both forms are trimmed. A missing attribute
// gives an empty QString.
QString readValue(const TreeNode *section, std::string_view attribute) {
    if (attribute.empty()) {
        return displayText(sectionValue(section)).trimmed();
    }
    const TreeNode *node = attributeOf(section, attribute);
    return node ? displayText(sectionValue(node)).trimmed() : QString();
}

void writeValue(ChannelTreeModel &model, TreeNode *section, std::string_view attribute,
                const QString &value) {
    if (attribute.empty()) {
        TreeNode *text = textNodeOf(section);
        if (value.isEmpty()) {
            if (text) {
                model.removeNode(text);
            }
        } else if (text) {
            model.setNodeText(text, storedText(value));
        } else {
            model.appendNode(section, storedText(value));
        }
        return;
    }
    TreeNode *node = attributeOf(section, attribute);
    if (value.isEmpty()) {
        if (node) {
            model.removeNode(node);
        }
        return;
    }
    if (node) {
        if (readValue(section, attribute) != value) {
            model.setSectionValue(node, storedText(value));
        }
        return;
    }
    // Attributes come before the element's text.
    int row = 0;
    while (row < section->childCount() && isAttributeSection(section->child(row))) {
        ++row;
    }
    // The attribute is a section named by the attribute, and its value is a child appended to that
    // section.
    node = model.insertNode(section, row, std::string(attribute));
    model.appendNode(node, storedText(value));
}

// At most 18 digits, so toLongLong cannot overflow qint64. Signs, spaces and decimals are
// rejected. With from 0, "0" passes; with from 1, it fails.
bool wholeNumber(const QString &text, qint64 from) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(text).hasMatch() && text.toLongLong() >= from;
}

} // namespace

// A null item gives all-empty fields.
EpisodeFields readEpisodeFields(const TreeNode *item) {
    EpisodeFields fields;
    if (!item) {
        return fields;
    }
    for (const Element &element : episodeElements()) {
        if (const TreeNode *section = lastSection(item, element.name)) {
            for (const Value &value : element.values) {
                fields.*value.field = readValue(section, value.attribute);
            }
        }
    }
    // Compared in lower case, so "Yes" becomes "true". Any other word, such as "maybe", stays as
    // read, and episodeFieldsProblem then reports it.
    const QString explicitText = fields.explicitContent.toLower();
    if (explicitText == u"yes" || explicitText == u"explicit" || explicitText == u"true") {
        fields.explicitContent = QStringLiteral("true");
    } else if (explicitText == u"no" || explicitText == u"clean" || explicitText == u"false") {
        fields.explicitContent = QStringLiteral("false");
    }
    return fields;
}

// Only the first failure is returned, in the order written. Empty fields always pass.
QString episodeFieldsProblem(const EpisodeFields &fields) {
    if (!fields.mediaLength.isEmpty() && !wholeNumber(fields.mediaLength, 0)) {
        return EpisodeText::tr("The media length \"%1\" is not a number of bytes.").arg(fields.mediaLength);
    }
    if (!fields.episode.isEmpty() && !wholeNumber(fields.episode, 1)) {
        return EpisodeText::tr("The episode number \"%1\" is not a whole number from 1 on.")
            .arg(fields.episode);
    }
    if (!fields.season.isEmpty() && !wholeNumber(fields.season, 1)) {
        return EpisodeText::tr("The season number \"%1\" is not a whole number from 1 on.")
            .arg(fields.season);
    }
    if (!fields.episodeType.isEmpty() && fields.episodeType != u"full" && fields.episodeType != u"trailer" &&
        fields.episodeType != u"bonus") {
        return EpisodeText::tr("The episode type \"%1\" is not full, trailer or bonus.")
            .arg(fields.episodeType);
    }
    if (!fields.explicitContent.isEmpty() && fields.explicitContent != u"true" &&
        fields.explicitContent != u"false") {
        return EpisodeText::tr("Explicit must be true or false, not \"%1\".").arg(fields.explicitContent);
    }
    // Any count of seconds, then up to two ":NN" groups whose first digit is 0 to 5. "90" and
    // "1:05:30" pass; "1:60" and "1:2" fail.
    static const QRegularExpression duration(QStringLiteral("^[0-9]+(:[0-5][0-9]){0,2}$"));
    if (!fields.duration.isEmpty() && !duration.match(fields.duration).hasMatch()) {
        return EpisodeText::tr("The duration \"%1\" is not in seconds, MM:SS or HH:MM:SS.")
            .arg(fields.duration);
    }
    return {};
}

void writeEpisodeFields(ChannelTreeModel &model, TreeNode *item, const EpisodeFields &given) {
    if (!item) {
        return;
    }
    for (const Element &element : episodeElements()) {
        TreeNode *section = lastSection(item, element.name);
        // A blank main value removes the section with all its attributes, even when other values
        // are set. For example, an enclosure with a length but no url goes.
        if ((given.*element.values.front().field).trimmed().isEmpty()) {
            if (section) {
                model.removeNode(section);
            }
            continue;
        }
        if (!section) {
            section = model.appendNode(item, std::string(element.name));
        }
        // Each trimmed value is compared with what the section holds, so an unchanged value makes
        // no model call.
        for (const Value &value : element.values) {
            const QString text = (given.*value.field).trimmed();
            if (readValue(section, value.attribute) != text) {
                writeValue(model, section, value.attribute, text);
            }
        }
    }
}

// QUrl's path drops the query and fragment, and lowercasing makes ".VTT" match. For example,
// "a.vtt?x=1" gives text/vtt.
QString transcriptTypeFor(const QString &address) {
    const QString path = QUrl(address.trimmed()).path().toLower();
    const std::pair<const char16_t *, const char16_t *> types[] = {
        {u".vtt", u"text/vtt"},          {u".srt", u"application/x-subrip"},
        {u".json", u"application/json"}, {u".html", u"text/html"},
        {u".htm", u"text/html"},
    };
    for (const auto &[extension, type] : types) {
        if (path.endsWith(QStringView(extension))) {
            return QString::fromUtf16(type);
        }
    }
    return QStringLiteral("text/plain");
}

// Negative input becomes 0. For example, 3725 gives "01:02:05". The width of 2 is only a minimum,
// so 360000 gives "100:00:00".
QString durationText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace tidewell::channel
