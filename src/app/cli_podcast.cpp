/*
 * Implements the podcast command: it loads a channel document into a tree model, reads its current
 * podcast values, lays the given options over a copy of them, writes them back through the model
 * and saves the document. Each take helper handles one option and leaves the value as read when
 * that option is absent. A bad value sets status and returns false, so run can chain the helpers
 * with || and stop at the first failure. The values read at the start are kept beside the edited
 * copy, so the lock owner is recomputed only when the lock or the owner's e-mail changed.
 */
#include "app/cli_podcast.h"

#include "channel/channelopen.h"
#include "channel/channeltreemodel.h"
#include "channel/documentfile.h"
#include "channel/mediabase.h"
#include "channel/podcastartwork.h"
#include "channel/podcastcategories.h"
#include "channel/podcastchannel.h"

#include <QFileInfo>
#include <QTextStream>

namespace tidewell::app {

namespace {

using channel::PodcastValues;

// A value that must be one of choices (or empty, which removes it); false with the usage error printed.
bool takeChoice(CliCall &call, const char *option, const QStringList &choices, QString &value, int &status) {
    // An option that is not given leaves the value as read from the document; an option that is
    // given, even empty, replaces it.
    if (!call.isSet(option)) {
        return true;
    }
    const QString given = call.value(option);
    // An empty value skips the check so that it can remove the entry; a value such as "maybe" for
    // explicit prints "'--explicit' takes true|false." instead.
    if (!given.isEmpty() && !choices.contains(given)) {
        // Reported through usage, so the exit status is CliUsage rather than CliFailed.
        status = call.usage(
            QStringLiteral("'--%1' takes %2.").arg(QLatin1String(option), choices.join(QLatin1Char('|'))));
        return false;
    }
    value = given;
    return true;
}

// Free text is copied as given, empty included, with no check at all.
void takeText(CliCall &call, const char *option, QString &value) {
    if (call.isSet(option)) {
        value = call.value(option);
    }
}

// "Category[/Subcategory]" from the directory's list, exact spelling and case; a near miss names the
// entry it most likely means.
bool takeCategory(CliCall &call, PodcastValues &values, int &status) {
    if (!call.isSet("category")) {
        return true;
    }
    const QString given = call.value("category");
    // A "/" splits only where a category ends: no name of the list holds one.
    const qsizetype slash = given.indexOf(QLatin1Char('/'));
    const QString category = slash < 0 ? given : given.left(slash);
    const QString subcategory = slash < 0 ? QString() : given.mid(slash + 1);
    // An empty value skips the check, and both category and subcategory are cleared below.
    if (!given.isEmpty() && !channel::isPodcastCategory(category, subcategory)) {
        const channel::PodcastCategoryGuess guess = channel::closestPodcastCategory(category, subcategory);
        QString problem = QStringLiteral("'%1' is not in the podcast directory's category list.").arg(given);
        // A suggestion is added only when closestPodcastCategory found a category; it is shown as
        // "category/subcategory" when the guess has a subcategory.
        if (!guess.category.isEmpty()) {
            problem +=
                QStringLiteral(" Did you mean '%1'?")
                    .arg(guess.subcategory.isEmpty() ? guess.category
                                                     : guess.category + QLatin1Char('/') + guess.subcategory);
        }
        // The value is well formed but not on the list, so this is a failure (CliFailed) rather
        // than a usage error.
        status = call.failed(problem);
        return false;
    }
    values.category = category;
    values.subcategory = subcategory;
    return true;
}

// An address is taken as it is; a local picture is checked at once and kept under its absolute path.
bool takeImage(CliCall &call, PodcastValues &values, int &status) {
    if (!call.isSet("image")) {
        return true;
    }
    const QString given = call.value("image");
    // Empty values and http or https addresses, matched without regard to case, are stored
    // unchecked.
    if (given.isEmpty() || given.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        given.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        values.image = given;
        return true;
    }
    // Anything else is taken as a local file path, and the problem text of
    // PodcastArtwork::checkFile is what gets printed.
    const channel::PodcastArtwork artwork = channel::PodcastArtwork::checkFile(given);
    if (!artwork.ok()) {
        status = call.failed(artwork.problem);
        return false;
    }
    // The path is resolved against the current working directory, so the stored value does not
    // depend on where the command was run.
    values.image = QFileInfo(given).absoluteFilePath();
    return true;
}

int run(CliCall &call) {
    const QString document = call.argument(0);
    channel::ChannelTree tree;
    // A document that fails to load stops the command before any option is checked.
    if (const platform::Status loaded = channel::loadChannelDocument(tree, document); !loaded) {
        return call.failed(loaded.error());
    }
    channel::ChannelTreeModel model;
    // The tree is moved into the model; from here on, values are read and written through the
    // model.
    model.replaceTree(std::move(tree));
    const PodcastValues old = channel::readPodcastValues(model.tree());
    PodcastValues values = old;
    // Only a failing take helper changes status.
    int status = CliOk;
    takeText(call, "author", values.author);
    takeText(call, "owner-name", values.ownerName);
    takeText(call, "owner-email", values.ownerEmail);
    takeText(call, "feed-url", values.feedUrl);
    // Short-circuiting means only the first failing helper prints its message, and later options
    // are not examined.
    if (!takeChoice(call, "explicit", {QStringLiteral("true"), QStringLiteral("false")}, values.explicitness,
                    status) ||
        !takeChoice(call, "type", {QStringLiteral("episodic"), QStringLiteral("serial")}, values.type,
                    status) ||
        !takeChoice(call, "locked", {QStringLiteral("yes"), QStringLiteral("no")}, values.locked, status) ||
        !takeCategory(call, values, status) || !takeImage(call, values, status)) {
        return status;
    }
    // The lock names the owner's e-mail, as the window does.
    if (values.locked != old.locked || values.ownerEmail != old.ownerEmail) {
        values.lockedOwner = values.locked.isEmpty() ? QString() : values.ownerEmail;
    }
    channel::writePodcastValues(model, values);
    // The media base is not part of PodcastValues, so it is set separately and only when the
    // option is given, empty included.
    if (call.isSet("media-base")) {
        channel::setMediaBaseAddress(model, call.value("media-base"));
    }
    if (const platform::Status saved = channel::saveChannelDocument(model.tree(), document); !saved) {
        return call.failed(saved.error());
    }
    // The values are read back from the model, not taken from values, so the guid printed is the
    // one the tree holds after writing.
    const PodcastValues now = channel::readPodcastValues(model.tree());
    if (!now.guid.isEmpty()) {
        call.out << "Podcast guid " << now.guid << '\n';
    }
    call.out << "Saved " << document << '\n';
    return CliOk;
}

} // namespace

// One required DOC.chf argument; every option takes a value. The problem text replaces the
// generated message when the arguments do not fit.
CliCommand podcastCommand() {
    return {.name = QStringLiteral("podcast"),
            .arguments = {{"DOC.chf", "the channel document"}},
            .options = {{"author", "A", "the podcast's author (itunes:author)"},
                        {"owner-name", "N", "the owner's name (itunes:owner)"},
                        {"owner-email", "E", "the owner's e-mail address (itunes:owner)"},
                        {"image", "FILE|URL",
                         "the artwork: its address, or a local JPEG or PNG picture, "
                         "square, 1400 to 3000 pixels, RGB"},
                        {"category", "CATEGORY[/SUBCATEGORY]",
                         "a category of the directory's list, exact spelling and case"},
                        {"explicit", "true|false", "whether the podcast has explicit content"},
                        {"type", "episodic|serial", "newest episode first, or oldest first"},
                        {"feed-url", "URL",
                         "the feed's own address (atom:link rel=\"self\"); the first one "
                         "also makes the podcast guid, which is then kept"},
                        {"media-base", "URL",
                         "the web folder the episode files are published in; kept in the document, "
                         "never written into the feed"},
                        {"locked", "yes|no",
                         "whether other platforms may not import the feed (the owner's "
                         "e-mail is named)"}},
            .summary = QStringLiteral("set the channel's podcast values as the channel window's Podcast tab\n"
                                      "does and save the document; an empty value removes one"),
            .problem = QStringLiteral("'podcast' takes one DOC.chf."),
            .run = run};
}

} // namespace tidewell::app
