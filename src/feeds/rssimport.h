#pragma once

#include "channel/channeltree.h"
#include "feeds/indentedtext.h"
#include "platform/progress.h"
#include "platform/result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tidewell::feeds {

// The RSS import's logic, shared by the import dialog Tfrm_import and `tidewell-cli import`: a feed file
// becomes a channel document (.chf) of the channel tree's shape.
//
// The steps: scan the file into the nodes of its tree (XML scanner): one section per element, its
// attributes as "@" sections with their values, the text of an element as one value node whatever its
// line breaks, markup inside a text element kept as its text; refuse it when no node is "rss"; drop the
// top-level declaration, comments and DTD and the channel's generator and lastBuildDate; drop the rss
// node (and any top-level nodes ahead of it, such as a style sheet instruction); lift the channel's
// content by two levels; read the nodes back as a tree; rename items "item - " + title; write the
// document. The nodes never pass through a file, so a failed import writes nothing at the output path;
// for the usual feed they are placed in the tree as they are made.
class RssImport final {
    Q_DECLARE_TR_FUNCTIONS(RssImport)

public:
    struct Result {
        platform::Status status; // failed: why nothing was written
        QString outputPath;      // the document written (set once worked out, also when writing failed)
        QString warning;         // the feed was not well-formed and was imported as far as it could be read
    };

    // How the result tree is made. Direct builds it while the scan runs and takes the Lines road only for
    // a feed of unusual shape (no channel element, several, a level jump); Lines always collects the whole
    // nodes first and reshapes them. Both give the same result; Lines is there to show that.
    enum class Road { Direct, Lines };

    // Import of the file at path (Button1Click + cleanrss), reporting its steps to progress. Atom (1.0,
    // 0.3), RSS 1.0 / 0.90 (RDF) and JSON Feed documents are mapped onto RSS 2.0 first. A file that is no
    // feed is refused with "This does not seem to be a valid RSS file" and a second line saying what it
    // is. address: where a fetched file came from, the base of its relative addresses (when empty, the
    // address kept with the file, if any).
    static Result importFile(const QString &path, platform::Progress &progress, Road road = Road::Direct,
                             const QString &address = {});

    // The steps after the scan: nodes of the pruned tree -> result tree (lines is consumed).
    static platform::Status reshape(IndentedLines &lines, channel::ChannelTree &result);

    // The source path with every ',' removed from its file name (never from the folder part, which
    // would name another folder) and its extension replaced by ".chf".
    static QString outputPathFor(const QString &source);

    // A fetched feed stored in the data directory under its file name (feedFileName), lines ended by
    // CR LF, its address kept with it (rememberFetchedAddress). Returns the path.
    static platform::Result<QString> storeFetchedFeed(const QString &address, const QByteArray &body);
    // The address a stored feed was fetched from, kept with the file (an extended attribute, where the
    // file system has them), so an import of it later resolves its relative addresses as the import
    // right after the fetch does. fetchedAddress is empty for a file that has none.
    static void rememberFetchedAddress(const QString &path, const QString &address);
    static QString fetchedAddress(const QString &path);

    // The name of the feed format of a file that is no RSS feed but another kind of feed: "Atom",
    // "RSS 1.0 (RDF)" or "JSON Feed", read from its first bytes; empty for anything else.
    static QString otherFeedFormat(const QString &path);

    // A web address the import refuses (Tfrm_import's fetch): the empty address or a bare "http://"
    // gives the warning text, an address of the unsupported aggregator the information text; else empty.
    static QString refusedAddressWarning(const QString &address);
    static QString refusedAddressInformation(const QString &address);
};

} // namespace tidewell::feeds
