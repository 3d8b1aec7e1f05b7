/*
 * Implements the item add and episode commands, which edit a channel document in place. Both check
 * their options, load the document into a ChannelTreeModel through openDocument, change it through
 * the channel editing functions and save it back to the same path, with every refusal of input
 * coming before the save. Items are the top-level nodes of item kind, numbered from 1 in that
 * order by itemAt.
 */
#include "app/cli_items.h"

#include "channel/channeledit.h"
#include "channel/channelopen.h"
#include "channel/channeltreemodel.h"
#include "channel/documentfile.h"
#include "channel/episodefields.h"
#include "channel/mediabase.h"
#include "channel/mediaprobe.h"
#include "channel/rssdate.h"
#include "feeds/feedcheck.h"
#include "feeds/feedtree.h"

#include <QDateTime>
#include <QTextStream>

namespace tidewell::app {

namespace {

using channel::ChannelTreeModel;
using channel::TreeNode;

// The item date as the feed writes it, from YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS] (local time) or an RFC
// 822 date; empty when text is none of these.
QString itemDate(const QString &text) {
    const QString trimmed = text.trimmed();
    // Each format must match the whole trimmed text, so a text with a time fails the date-only
    // format and is caught by a later one; a time with seconds matches only the last.
    for (const char *format : {"yyyy-MM-dd", "yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
        QDateTime time = QDateTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid()) {
            return channel::rssDate(time);
        }
    }
    // None of the ISO forms matched: the text goes through std::string to the RFC 822 check and is
    // rewritten by rfc822Date.
    const std::string bytes = trimmed.toStdString();
    if (feeds::isRfc822Date(bytes)) {
        return QString::fromStdString(feeds::rfc822Date(bytes));
    }
    return {};
}

// Loads the document at path into model; the reason when it cannot.
QString openDocument(const QString &path, ChannelTreeModel &model) {
    channel::ChannelTree tree;
    // On failure the model is left untouched; on success the loaded tree is moved into it and the
    // empty return means success.
    if (const platform::Status loaded = channel::loadChannelDocument(tree, path); !loaded) {
        return loaded.error();
    }
    model.replaceTree(std::move(tree));
    return {};
}

int addItemRun(CliCall &call) {
    channel::ItemFields fields;
    fields.title = call.value("title");
    fields.link = call.value("link");
    fields.description = call.value("description");
    // The date is checked before the document is opened, so a bad --date never loads or saves
    // anything.
    if (call.isSet("date")) {
        fields.pubDate = itemDate(call.value("date"));
        if (fields.pubDate.isEmpty()) {
            return call.usage(
                QStringLiteral("'--date' takes YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or an RFC 822 date, "
                               "not '%1'.")
                    .arg(call.value("date")));
        }
    }
    const QString path = call.argument(0);
    ChannelTreeModel model;
    if (const QString error = openDocument(path, model); !error.isEmpty()) {
        return call.failed(error);
    }
    // Title and link are checked by addItem itself; on NoTitle or NoLink the document is not
    // saved.
    switch (channel::addItem(model, fields)) {
    case channel::AddItemResult::NoTitle:
        return call.usage(QStringLiteral("'--title' must not be empty."));
    case channel::AddItemResult::NoLink:
        return call.usage(QStringLiteral("'--link' must not be empty."));
    case channel::AddItemResult::Added:
        break;
    }
    if (const platform::Status saved = channel::saveChannelDocument(model.tree(), path); !saved) {
        return call.failed(saved.error());
    }
    // The printed number counts top-level item nodes after the add: a document with three items
    // that gains one more at top level prints Item 4.
    int items = 0;
    for (int i = 0; i < model.tree().topLevelCount(); ++i) {
        items += model.tree().topLevel(i)->kind == channel::ItemNode ? 1 : 0;
    }
    call.out << "Item " << items << " added: " << fields.title << '\n';
    return CliOk;
}

bool isWebAddress(const QString &text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Item number (from 1, counting the channel's items in their order); nullptr when there is none.
TreeNode *itemAt(const channel::ChannelTree &tree, int number) {
    for (int i = 0, seen = 0; i < tree.topLevelCount(); ++i) {
        // seen grows only on item nodes, because && skips ++seen otherwise; for top-level kinds
        // section, item, item, number 2 returns the third top-level node.
        if (tree.topLevel(i)->kind == channel::ItemNode && ++seen == number) {
            return tree.topLevel(i);
        }
    }
    return nullptr;
}

int episodeRun(CliCall &call) {
    bool numberOk = false;
    const int number = call.argument(1).toInt(&numberOk);
    // toInt refuses text such as '2a'; zero and negative numbers are refused too, since items
    // count from 1.
    if (!numberOk || number < 1) {
        return call.usage(
            QStringLiteral("ITEM is the item's number, counted from 1 in channel order, not '%1'.")
                .arg(call.argument(1)));
    }
    const QString path = call.argument(0);
    ChannelTreeModel model;
    if (const QString error = openDocument(path, model); !error.isEmpty()) {
        return call.failed(error);
    }
    TreeNode *item = itemAt(model.tree(), number);
    if (!item) {
        return call.failed(QStringLiteral("%1 has no item %2.").arg(path).arg(number));
    }

    // The current values are read first, so any value not set below keeps what the item already
    // has.
    channel::EpisodeFields fields = channel::readEpisodeFields(item);
    const QString media = call.value("media");
    // A web address is probed over the network, anything else as a local file; a failed probe ends
    // the command before any field is written.
    const auto facts =
        isWebAddress(media) ? channel::probeMediaAddress(media) : channel::probeMediaFile(media);
    if (!facts) {
        return call.failed(facts.error());
    }
    fields.mediaLength = QString::number(facts->length);
    fields.mediaType = facts->type;
    // A server tells no duration: the item keeps the one it has. A file's is read from it.
    if (!isWebAddress(media)) {
        fields.duration = facts->duration;
    }
    // The public address is, in order: --url, the media address itself, or one made by
    // publicMediaAddress from the channel's media base address and the file; when that comes back
    // empty the command asks for --url.
    if (call.isSet("url")) {
        fields.mediaAddress = call.value("url");
    } else if (isWebAddress(media)) {
        fields.mediaAddress = media;
    } else {
        fields.mediaAddress = channel::publicMediaAddress(channel::mediaBaseAddress(model.tree()), media);
        if (fields.mediaAddress.isEmpty()) {
            return call.usage(
                QStringLiteral("the channel has no media base address to make the public address "
                               "of %1 from: give it with '--url'.")
                    .arg(media));
        }
    }
    // Each option is paired with the EpisodeFields member it sets, so the loop assigns the trimmed
    // value only for options given; the rest keep the item's values.
    const std::pair<const char *, QString channel::EpisodeFields::*> values[] = {
        {"episode", &channel::EpisodeFields::episode},
        {"season", &channel::EpisodeFields::season},
        {"episode-type", &channel::EpisodeFields::episodeType},
        {"explicit", &channel::EpisodeFields::explicitContent},
    };
    for (const auto &[option, field] : values) {
        if (call.isSet(option)) {
            fields.*field = call.value(option).trimmed();
        }
    }
    // The combined fields are checked only once all values are in, and a problem is a usage error
    // raised before the document is written.
    if (const QString problem = channel::episodeFieldsProblem(fields); !problem.isEmpty()) {
        return call.usage(problem);
    }
    channel::writeEpisodeFields(model, item, fields);
    if (const platform::Status saved = channel::saveChannelDocument(model.tree(), path); !saved) {
        return call.failed(saved.error());
    }
    call.out << "Item " << number << ": " << fields.mediaAddress << ", " << fields.mediaLength << " bytes, "
             << fields.mediaType;
    // The duration part is left out when the field is empty, as for an address item that had none.
    if (!fields.duration.isEmpty()) {
        call.out << ", " << fields.duration;
    }
    call.out << '\n';
    return CliOk;
}

} // namespace

CliCommand itemAddCommand() {
    return {
        .name = QStringLiteral("item add"),
        .arguments = {{"DOC.chf", "the channel document"}},
        .options = {{"title", "T", "the item's title", true},
                    {"link", "L", "the item's link", true},
                    {"description", "D", "the item's description"},
                    {"date", "DATE", "its date: YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] (local time) or RFC 822"}},
        .summary = QStringLiteral("append an item to the channel document, as \"Add item to feed\"\n"
                                  "does, and save the document."),
        .problem = {},
        .run = addItemRun};
}

CliCommand episodeCommand() {
    return {.name = QStringLiteral("episode"),
            .arguments = {{"DOC.chf", "the channel document"},
                          {"ITEM", "the item's number, counted from 1 in channel order"}},
            .options = {{"media", "FILE|URL", "the episode's media: a local file or its address", true},
                        {"url", "PUBLIC_URL",
                         "the public address (default: URL, or the media base address and FILE's name)"},
                        {"episode", "N", "the episode number"},
                        {"season", "N", "the season number"},
                        {"episode-type", "full|trailer|bonus", "the episode type"},
                        {"explicit", "true|false", "whether the episode is explicit"}},
            .summary = QStringLiteral("set the item's episode: its enclosure (length and type read from\n"
                                      "the file, or from the server for an address) and duration, and\n"
                                      "the values given; then save the document."),
            .problem = {},
            .run = episodeRun};
}

} // namespace tidewell::app
