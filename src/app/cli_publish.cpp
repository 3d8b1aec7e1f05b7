/*
 * Implements blog publish. The command's run lambda collects the flags and the three feed
 * overrides into PublishArguments and rejects the overrides without --feed. publish then turns
 * these arguments into PublishOptions for BlogPublisher::run. With --feed, each override that is
 * not given falls back to defaults built from the stored blog information and the site setting.
 * Progress and counts go to out, while errors and notes go to err behind the tidewell-cli prefix.
 * The exit status is 0 on success and 1 on any failure, including when there is nothing to
 * publish.
 */
#include "app/cli_publish.h"

#include "app/printedprogress.h"
#include "blog/bloginformation.h"
#include "blog/blogpublisher.h"
#include "platform/progress.h"
#include "platform/settingsvalues.h"
#include "platform/shellopen.h"

#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <QUrl>

namespace tidewell::app {

namespace {

// Unset optionals mean the option was not given, which value_or tells apart from a value given
// empty: --title "" gives an empty title, not the default.
struct PublishArguments {
    bool feed = false;
    bool preview = false;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> path;
};

int publish(const PublishArguments &arguments, QTextStream &out, QTextStream &err) {
    blog::PublishOptions options;
    options.feed = arguments.feed;
    if (arguments.feed) {
        // The wizard's fields as ticking the box fills them, unless given.
        const auto information = blog::BlogInformationRecord::read();
        // When the blog information cannot be read, nothing is published.
        if (!information) {
            err << "tidewell-cli: " << information.error() << '\n';
            return 1;
        }
        const blog::FeedOptions defaults =
            blog::defaultFeedOptions(information->name, platform::settings::site.value());
        options.feedOptions.title = arguments.title.value_or(defaults.title);
        options.feedOptions.description = arguments.description.value_or(defaults.description);
        // A given path is passed through blog::remotePath, while the default path is used as it
        // is.
        options.feedOptions.path = arguments.path ? blog::remotePath(*arguments.path) : defaults.path;
    }
    PrintedProgress<> progress(out);
    blog::BlogPublisher::Hooks hooks;
    // Each count text is printed on a line of its own to out.
    hooks.showCount = [&out](const QString &text) { out << text << '\n'; };
    const auto outcome = blog::BlogPublisher::run(options, progress, hooks);
    if (!outcome) {
        err << "tidewell-cli: " << outcome.error() << '\n';
        return 1;
    }
    // Nothing to publish is not an error of run, yet the command still exits 1 with its message.
    if (outcome->outcome == blog::BlogPublisher::Outcome::NothingToPublish) {
        err << "tidewell-cli: " << blog::BlogPublisher::nothingToPublishMessage() << '\n';
        return 1;
    }
    // Notes are only printed; they do not change the exit status of 0.
    for (const QString &note : outcome->notes) {
        err << "tidewell-cli: " << note << '\n';
    }
    const QString index = QDir(blog::BlogPublisher::publishedFolder()).filePath(QStringLiteral("index.htm"));
    out << "Wrote " << index << '\n';
    if (arguments.preview) {
        // The handler starts xdg-open detached, so the command does not wait for the browser. It
        // is installed before open so that open uses it.
        platform::ShellOpen::setHandler(
            [](const QUrl &url) { QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()}); });
        platform::ShellOpen::open(QUrl::fromLocalFile(index));
    }
    return 0;
}

} // namespace

CliCommand blogPublishCommand() {
    return {.name = QStringLiteral("blog publish"),
            .options = {{"feed", "", "write news.xml too"},
                        {"title", "T", "the feed's title (with --feed; default: the blog name)"},
                        {"description", "D", "the feed's description (with --feed)"},
                        {"path", "URL", "the feed's web address (with --feed; default: the 'site' setting)"},
                        {"preview", "", "open the index page in the browser"}},
            .summary =
                QStringLiteral("publish the blog as the wizard does: the index page, the entries and\n"
                               "their pages, the month archives and, with --feed, news.xml (T, D and\n"
                               "URL default to the blog name, the usual description and the 'site'\n"
                               "setting; the feed needs an http(s) address) replace 'published' in the\n"
                               "user folder once complete; --preview opens the index page in the browser"),
            .run = [](CliCall &call) {
                PublishArguments arguments;
                arguments.feed = call.isSet("feed");
                arguments.preview = call.isSet("preview");
                // Each pair holds an option name and a pointer to its field; only options that
                // were given are filled in.
                for (const auto &[option, value] :
                     {std::pair{"title", &arguments.title}, std::pair{"description", &arguments.description},
                      std::pair{"path", &arguments.path}}) {
                    if (call.isSet(option)) {
                        *value = call.value(option);
                    }
                }
                // A usage error, so the exit status is CliUsage.
                if (!arguments.feed && (arguments.title || arguments.description || arguments.path)) {
                    return call.usage(QStringLiteral("--title, --description and --path go with --feed."));
                }
                return publish(arguments, call.out, call.err);
            }};
}

} // namespace tidewell::app
