#pragma once

#include "channel/channeltree.h"
#include "platform/result.h"
#include "platform/safefile.h"

#include <functional>
#include <map>
#include <memory>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace tidewell::channel {

// The channel document file (.chf): a channel tree stored node for node. All integers are signed 32-bit
// little-endian; no header. A file is the top-level count followed by one record per top-level node:
//   text length, text bytes, level, node kind, state index, selected index, data size (-1: none),
//   data bytes (only when data size > 0), child count, then the child records.
//
// Reading builds the tree in a scratch tree and replaces the target only when the whole file was read,
// so a damaged file, or one cut short by another program while it is read, leaves the target as it was.
// The reader is iterative (deep nesting cannot overflow the stack), reads a file in slices (never maps
// it), never reads past the end of its input, and checks every count and length against the bytes that
// remain before using it. Writing streams the records through a small buffer into a SafeFile:
// the file is written whole or not at all.
//
// The tree's properties (values kept beside the nodes, such as the media base address) follow the
// records when there are any: the marker "TWPR", their count, then per property its key length, key
// bytes, value length and value bytes. A file without them (every older document) reads with none, and
// an older reader stops after the records, so it still opens a newer document.
class DocumentFile final {
public:
    // Asked while writing, for each node that carries a data block: the number of its bytes to write
    // (in and out; starts at -1). Without it every node is written with data size -1.
    std::function<void(const TreeNode &node, int &size)> OnRequestDataSize;
    // Told while reading, after each node is created and before its children are read.
    std::function<void(TreeNode &node)> OnNodeLoaded;

    // The file's bytes for a tree.
    QByteArray encode(const ChannelTree &tree) const;
    // Rebuilds tree from bytes; sourceName names the input in error texts.
    platform::Status decode(QByteArrayView bytes, ChannelTree &tree, const QString &sourceName) const;

    // Creates (or replaces) the file at path. Error: "Cannot create file <path>: <reason>".
    platform::Status SaveTreeToFile(const ChannelTree &tree, const QString &path) const;
    // Writes to an open device; a null device writes nothing (and succeeds).
    platform::Status SaveTreeToStream(const ChannelTree &tree, QIODevice *stream) const;
    // Error: "Cannot open file <path>" (tree unchanged), or a damaged-file text naming path and offset.
    platform::Status LoadTreeFromFile(ChannelTree &tree, const QString &path) const;
    // Reads the rest of an open device; a null device changes nothing (and succeeds). Offsets in error
    // texts count from the device's position at the call.
    platform::Status LoadTreeFromStream(ChannelTree &tree, QIODevice *stream,
                                        const QString &sourceName = QString()) const;

private:
    // Writes the file's bytes in chunks to sink.
    void writeRecords(const ChannelTree &tree, const std::function<void(const char *, size_t)> &sink) const;
};

// Writes the records of a channel document to a sink through a buffer of a fixed size, so a long channel
// never needs the whole file in memory: the top-level count, then each top-level node with its subtree.
class DocumentRecordWriter final {
public:
    using Sink = std::function<void(const char *, size_t)>;
    // As DocumentFile::OnRequestDataSize; without it every node is written with data size -1.
    using DataSizeRequest = std::function<void(const TreeNode &node, int &size)>;

    explicit DocumentRecordWriter(Sink sink, DataSizeRequest dataSize = {});
    void setDataSizeRequest(DataSizeRequest dataSize) { m_dataSize = std::move(dataSize); }

    // Every chunk handed to the sink but the last has this size.
    static constexpr size_t kChunkBytes = 64 * 1024;

    void putCount(qint32 count) { putInt(count); }
    // The records of node (as a top-level node, level 0) and of its descendants, in pre-order; returns
    // their number.
    size_t putSubtree(const TreeNode &node);
    // One record of a node without data (data size -1), for a writer that holds no tree: the records go
    // in pre-order, each with the number of its children.
    void putRecord(std::string_view text, qint32 level, qint32 kind, qint32 stateIndex, qint32 selectedIndex,
                   qint32 childCount);
    // The whole document of tree: count, records, properties, then flushed.
    void putTree(const ChannelTree &tree);
    // The properties after the records; nothing when there are none.
    void putProperties(const std::map<std::string, std::string> &properties);
    // Hands what the buffer holds to the sink.
    void flush();

private:
    void putInt(qint32 value);
    void putBytes(const char *bytes, size_t size);

    Sink m_sink;
    DataSizeRequest m_dataSize;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
    struct Step {
        const TreeNode *node;
        qint32 level;
    };
    std::vector<Step> m_stack;
};

// A channel document file written one top-level node at a time, for a writer that does not know the
// number of top-level nodes in advance (the count is filled in by commit()). Written whole or not at
// all: nothing reaches path before commit() succeeds, and a file never committed is discarded.
class StreamedDocumentFile final {
public:
    explicit StreamedDocumentFile(const QString &path);
    StreamedDocumentFile(const StreamedDocumentFile &) = delete;
    StreamedDocumentFile &operator=(const StreamedDocumentFile &) = delete;

    void setDataSizeRequest(DocumentRecordWriter::DataSizeRequest dataSize) {
        m_writer.setDataSizeRequest(std::move(dataSize));
    }
    // Fails with "Cannot create file <path>: <reason>".
    platform::Status open();
    // Writes topLevel with its subtree as the next top-level record.
    void append(const TreeNode &topLevel);
    // Writes one record of a node without data, kind and indexes as a new node has them, in pre-order
    // (DocumentRecordWriter::putRecord); a level-0 record begins the next top-level node.
    void appendRecord(std::string_view text, int level, int childCount);
    // After the last record: the tree's properties.
    void appendProperties(const std::map<std::string, std::string> &properties) {
        m_writer.putProperties(properties);
    }
    platform::Status commit();

private:
    platform::SafeFile m_file;
    DocumentRecordWriter m_writer;
    qint32 m_count = 0;
};

// Shorthands without callbacks.
platform::Status saveChannelDocument(const ChannelTree &tree, const QString &path);
platform::Status loadChannelTree(ChannelTree &tree, const QString &path);

} // namespace tidewell::channel
