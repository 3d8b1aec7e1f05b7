/*
 * Implements the dbexport command. exportDocument gathers the output path, item table and format
 * version from the call, loads the channel document, reads the export's column files and hands all
 * three to DbExport::run, which prints its progress to the command's output. Any failing step
 * returns at once through call.failed or call.usage, so later steps never run on partial input.
 */
#include "app/cli_export.h"

#include "app/printedprogress.h"
#include "channel/channelopen.h"
#include "platform/progress.h"
#include "transfer/dbexport.h"

#include <QTextStream>

namespace tidewell::app {

namespace {

using transfer::DbExport;

int exportDocument(CliCall &call) {
    // Defaults: the second argument as the database path, the default item table, format version
    // 40; the options below only overwrite them.
    transfer::DbExportOptions options{call.argument(1), DbExport::defaultItemTable(), 40};
    if (call.isSet("table")) {
        options.itemTable = call.value("table");
    }
    if (call.isSet("format")) {
        const QString format = call.value("format");
        // Only the exact texts 30 and 40 pass, so '040' or ' 40' is refused; the check comes
        // before the document is loaded, so a bad option opens no file.
        if (format != QLatin1String("30") && format != QLatin1String("40")) {
            return call.usage(QStringLiteral("'--format' takes 30 or 40."));
        }
        options.formatVersion = format.toInt();
    }
    channel::ChannelTree tree;
    QString error;
    if (!channel::loadChannelDocument(tree, call.argument(0), &error)) {
        return call.failed(error);
    }
    const platform::Result<transfer::DbExportColumns> columns = DbExport::readColumnFiles();
    if (!columns) {
        return call.failed(columns.error());
    }
    PrintedProgress<> progress(call.out);
    if (const platform::Status exported = DbExport::run(tree, *columns, options, progress); !exported) {
        return call.failed(exported.error());
    }
    return CliOk;
}

} // namespace

CliCommand dbexportCommand() {
    return {.name = QStringLiteral("dbexport"),
            .arguments = {{"DOC.chf", "the channel document"}, {"OUT.sqlite", "the database file to make"}},
            .options = {{"table", "NAME", "the item table (default: tw_feeditems)"},
                        {"format", "30|40", "the format version (default: 40)"}},
            .summary = QStringLiteral("write the channel document into the new database file OUT.sqlite:\n"
                                      "the tables FileInfo, ChannelInfo and the item table NAME\n"
                                      "(tw_feeditems unless given); format version 40 unless given. An\n"
                                      "existing OUT.sqlite is never changed: the command fails instead."),
            .problem = QStringLiteral("'dbexport' takes DOC.chf and OUT.sqlite."),
            .run = exportDocument};
}

} // namespace tidewell::app
