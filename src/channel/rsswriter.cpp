#include "channel/rsswriter.h"

#include "channel/documentfile.h"
#include "platform/clock.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <string_view>

namespace tidewell::channel {

namespace {

using platform::SafeFile;
using platform::Status;

// The context of the texts below, as the translation tools see it.
struct WriterText {
    Q_DECLARE_TR_FUNCTIONS(Tchannelchild)
};

// A failed write sticks to its file and is reported when the files are committed.
void keepWriting(SafeFile &file, std::string_view bytes) {
    static_cast<void>(file.write(QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
}

// Writes the three files and commits them, the document first: once it is committed, the feed written
// from it may follow, never precede it. With onePass, the feed text and the document come from one pass
// over the items; false when that pass could not be used (writeRssTextAndRecords), with nothing replaced.
platform::Result<bool> writeExport(const ChannelTree &tree, const QDateTime &buildTime,
                                   const QString &rssPath, const QString &xmlPath, const QString &chfPath,
                                   platform::Progress &progress, bool onePass) {
    // Everything goes to temporary files first; nothing replaces a file before all three are written.
    SafeFile rssFile(rssPath);
    SafeFile xmlFile(xmlPath);
    SafeFile chfFile(chfPath);
    TW_TRY(rssFile.open());
    TW_TRY(xmlFile.open());
    TW_TRY(chfFile.open());
    DocumentRecordWriter records(
        [&chfFile](const char *bytes, size_t size) { keepWriting(chfFile, std::string_view(bytes, size)); });
    const RssTextSink text = [&](std::string_view piece) {
        keepWriting(rssFile, piece);
        keepWriting(xmlFile, piece);
        platform::letPendingEventsRun();
    };
    if (onePass) {
        if (!writeRssTextAndRecords(tree, buildTime, text, progress, records)) {
            return false;
        }
    } else {
        writeRssText(tree, buildTime, text, progress);
        records.putTree(tree);
    }
    TW_TRY(SafeFile::commitAll({&chfFile, &rssFile, &xmlFile}));
    return true;
}

// Library code that uses AVX can leave the upper halves of the vector registers marked as in use (seen
// after QProcess has started a program); until the next VZEROUPPER every SSE instruction of code built for
// plain x86-64 then waits on them, which made the export a quarter slower. Clearing them costs a cycle.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorHalves() {
    __builtin_ia32_vzeroupper();
}
#endif

} // namespace

Status export_rssfile(const ChannelTree &tree, const QString &fileName, platform::Progress &progress) {
    // However the export ends, the bar is left at rest.
    const auto atRest = qScopeGuard([&progress] { progress.finished(); });
    const QString rssPath = platform::replaceExtension(fileName, QStringLiteral(".rss"));
    const QString xmlPath = platform::replaceExtension(fileName, QStringLiteral(".xml"));
    const QString chfPath = platform::replaceExtension(fileName, QStringLiteral(".chf"));
    if (platform::fileNamePart(rssPath) == QLatin1String(".rss")) {
        const QString message = WriterText::tr(
            "Cannot export to \"%1\": the file name is empty. Choose a name such as news.rss.");
        return Status::failure(message.arg(fileName));
    }

    progress.status(WriterText::tr("Exporting and saving RSS file"));
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx")) {
        clearUpperVectorHalves();
    }
#endif

    const QDateTime buildTime = platform::Clock::now();
    platform::Result<bool> written = writeExport(tree, buildTime, rssPath, xmlPath, chfPath, progress, true);
    if (written && !*written) {
        written = writeExport(tree, buildTime, rssPath, xmlPath, chfPath, progress, false);
    }
    TW_TRY(written);
    progress.setPosition(0);
    progress.status(WriterText::tr("File %1 succesfully exported to RSS format, Data has been saved.")
                        .arg(platform::fileNamePart(chfPath)));
    return {};
}

} // namespace tidewell::channel
