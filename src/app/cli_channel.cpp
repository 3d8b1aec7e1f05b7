#include "app/cli_channel.h"

#include "channel/channelopen.h"
#include "channel/newchannel.h"
#include "channel/rsswriter.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <QTextStream>
#include <vector>

namespace tidewell::app {

namespace {

using channel::ChannelTree;

// Lines deeper than this are indented this far and name their level, so that the output of a very deep
// document grows with its node count, not with the square of its depth.
constexpr int kMaxDumpIndent = 32;

// One line per node: one TAB per level, the node kind in brackets, the text as the tree view shows it.
// Line breaks and TABs inside a text are shown as \n, \r and \t so the indentation stays readable.
void dumpTree(const ChannelTree &tree, QTextStream &out) {
    // Pre-order with the level carried along: asking each node for its level walks up to the top level.
    struct Step {
        const channel::TreeNode *node;
        int level;
    };
    std::vector<Step> stack;
    for (int row = tree.topLevelCount() - 1; row >= 0; --row) {
        stack.push_back({tree.topLevel(row), 0});
    }
    const QString tabs(kMaxDumpIndent, QLatin1Char('\t'));
    while (!stack.empty()) {
        const auto [node, level] = stack.back();
        stack.pop_back();
        QString text = platform::displayText(node->text);
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\t'), QLatin1String("\\t"));
        out << QStringView(tabs).left(std::min(level, kMaxDumpIndent));
        if (level > kMaxDumpIndent) {
            out << "(level " << level << ") ";
        }
        out << '[' << node->kind << "] " << text << '\n';
        for (int row = node->childCount() - 1; row >= 0; --row) {
            stack.push_back({node->child(row), level + 1});
        }
    }
}

int exportTree(const ChannelTree &tree, const QString &fileName, CliCall &call) {
    QString error;
    if (!channel::export_rssfile(tree, fileName, platform::Progress::silent(), &error)) {
        return call.failed(error);
    }
    for (const char *extension : {".rss", ".xml", ".chf"}) {
        call.out << "Wrote " << platform::replaceExtension(fileName, QString::fromLatin1(extension)) << '\n';
    }
    return CliOk;
}

// Opens the document named by the first argument into tree; false with the reason printed.
bool open(CliCall &call, ChannelTree &tree) {
    QString error;
    if (!channel::loadChannelDocument(tree, call.argument(0), &error)) {
        call.failed(error);
        return false;
    }
    return true;
}

} // namespace

CliCommand newCommand() {
    return {.name = QStringLiteral("new"),
            .arguments = {{"FILE", "the name of the files to write; its extension, if any, is replaced"}},
            .summary = QStringLiteral("write a new channel (title \"New title\", the default sections) as\n"
                                      "FILE.rss, FILE.xml and the channel document FILE.chf"),
            .problem = QStringLiteral("'new' takes one FILE."),
            .run = [](CliCall &call) {
                const ChannelTree tree =
                    channel::newChannelTree(channel::NewChannelBoxes::defaults(), platform::Clock::now());
                return exportTree(tree, call.argument(0), call);
            }};
}

CliCommand exportCommand() {
    return {.name = QStringLiteral("export"),
            .arguments = {{"DOC.chf", "the channel document"},
                          {"FILE", "the name of the files to write (default: the document's)", true}},
            .summary =
                QStringLiteral("open the channel document and write it as the channel window's\n"
                               "\"Process, export, & save feed information\" does: FILE.rss, FILE.xml and\n"
                               "FILE.chf, or under the document's own name when FILE is not given"),
            .problem = QStringLiteral("'export' takes DOC.chf and an optional FILE."),
            .run = [](CliCall &call) {
                ChannelTree tree;
                if (!open(call, tree)) {
                    return int(CliFailed);
                }
                const QString target = call.argument(1);
                return exportTree(tree, target.isEmpty() ? call.argument(0) : target, call);
            }};
}

CliCommand dumpCommand() {
    return {.name = QStringLiteral("dump"),
            .arguments = {{"DOC.chf", "the channel document"}},
            .summary = QStringLiteral("print the channel tree, one TAB per level, each node as [kind] text\n"
                                      "(kind 0 plain, 1 channel section, 2 item); lines deeper than 32\n"
                                      "levels have 32 TABs and start with (level N)"),
            .problem = QStringLiteral("'dump' takes one DOC.chf."),
            .run = [](CliCall &call) {
                ChannelTree tree;
                if (!open(call, tree)) {
                    return int(CliFailed);
                }
                dumpTree(tree, call.out);
                return int(CliOk);
            }};
}

} // namespace tidewell::app
