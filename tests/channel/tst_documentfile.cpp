/*
 * Tests a document format that DocumentFile and StreamedDocumentFile read and write. The format is
 * a little-endian 32-bit top-level count, then node records in pre-order. Each record holds a
 * length-prefixed text, a level, a kind, two more 32-bit fields, a data size with optional data
 * bytes, and a child count. A marked property block may follow the records. Bytes builds exact or
 * damaged input field by field, and each test checks encode, decode or the file and stream forms
 * against it. Failed loads must name a byte offset and leave the target tree as it was, and
 * streamed writing must match a whole-tree encode and replace the file only on commit.
 */
#include "channel/documentfile.h"
#include "treetext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

using namespace tidewell::channel;
using tidewell::platform::Status;
using tidewell::test::treeFromText;
using tidewell::test::treeToText;

namespace {

// Document bytes written by hand, field by field.
class Bytes {
public:
    // Appends the value as four little-endian bytes, so 1 becomes 01 00 00 00, whatever the host
    // byte order.
    Bytes &i32(qint32 value) {
        char raw[4];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, 4);
        return *this;
    }
    // A text is its byte count as an i32 followed by the raw bytes with no terminator, so an empty
    // text is four zero bytes.
    Bytes &text(const QByteArray &text) {
        i32(qint32(text.size()));
        m_bytes.append(text);
        return *this;
    }
    // A record header up to and including the child count.
    Bytes &record(const QByteArray &text, qint32 level, qint32 childCount, qint32 kind = 0) {
        // The fixed fields after the text are level, kind, -1, 0, a data size of -1 (no data
        // block) and the child count. A record is therefore 28 bytes plus its text, and "a" gives
        // 29. The damaged-file offsets below are counted from this layout.
        return this->text(text).i32(level).i32(kind).i32(-1).i32(0).i32(-1).i32(childCount);
    }
    Bytes &raw(const QByteArray &bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }
    // Lets a Bytes chain be passed wherever a QByteArray is expected, as in the newRow data and in
    // Bytes().raw(oneRecord).
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Spaces are removed first so the expected hex can be grouped by field for reading.
QByteArray fromHex(const char *hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

class TestDocumentFile final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void roundTrip_keepsEveryField();
    void dataBlock_readThenSkippedOnWrite();
    void requestDataSize_writesBlock();
    void levelZeroChild_becomesTopLevel();
    void damagedFile_data();
    void damagedFile();
    void deepNesting_readAndWrittenWithoutRecursion();
    void nodeLoaded_calledBeforeChildren();
    void fileCutShortWhileRead_data();
    void fileCutShortWhileRead();
    void missingFile_cannotOpen();
    void unwritablePath_cannotCreate();
    void streamForms();
    void properties_keptBesideTheRecords();
    void streamedFile_landsWholeOnCommit();
    void streamedRecords_sameAsTheTree();
};

void TestDocumentFile::encode_data() {
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QByteArray>("expected");

    // With no nodes, only the top-level count of zero is written.
    QTest::newRow("empty tree") << QByteArray() << fromHex("00000000");
    // The 65-byte example: section Ttl (kind 0) holding the value 30.
    QTest::newRow("Ttl 30") << QByteArray("Ttl\n\t30")
                            << fromHex("01000000"
                                       "03000000 54746c 00000000 00000000 ffffffff 00000000 ffffffff 01000000"
                                       "02000000 3330 01000000 00000000 ffffffff 00000000 ffffffff 00000000");
    // Covers a non-zero kind on the top node, an empty text (length field 0) at level 1, and a
    // third level with kind 1.
    QTest::newRow("kinds, levels, empty text")
        << QByteArray("[2] Item\n\t[0] \n\t\t[1] x")
        << Bytes().i32(1).record("Item", 0, 1, 2).record("", 1, 1).record("x", 2, 0, 1).bytes();
}

void TestDocumentFile::encode() {
    QFETCH(QByteArray, tree);
    QFETCH(QByteArray, expected);
    const QByteArray bytes = DocumentFile().encode(treeFromText(tree));
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // 65 = 4 for the count + 31 for Ttl (4 + 3 + 24) + 30 for "30" (4 + 2 + 24).
    if (QByteArray(QTest::currentDataTag()) == "Ttl 30") {
        QCOMPARE(bytes.size(), 65);
    }
}

void TestDocumentFile::roundTrip_keepsEveryField() {
    // The texts include UTF-8, markup characters and a node with a kind but empty text, so nothing
    // may be escaped or trimmed on the way through.
    ChannelTree tree =
        treeFromText("[1] Title\n\tCaf\xc3\xa9 & <b>\n[0] \n[2] Item - a\n\tTitle\n\t\ta\n\t\tsecond\n"
                     "\tEmpty\n[1] Ttl\n\t30\n");
    // These two fields have no text form in the tree's defaults, so set values show that they
    // survive a save and load.
    tree.topLevel(0)->stateIndex = 7;
    tree.topLevel(0)->selectedIndex = -3;
    tree.topLevel(1)->kind = 9; // kept even though no icon shows it
    // Long texts (the length field is 32 bits) and bytes that are not text.
    tree.append(tree.topLevel(1), std::string(70000, 'x'));
    // An embedded NUL and a 0xff byte must come back unchanged, so the text is handled as raw
    // bytes and not as a C string or decoded text.
    tree.append(tree.topLevel(1), std::string("a\0b\xff", 4));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    const Status saved = saveChannelDocument(tree, path);
    QVERIFY2(saved, qPrintable(saved.error()));
    // The target starts with other content, so a matching result shows that loading replaces the
    // tree instead of adding to it.
    ChannelTree loaded = treeFromText("Old\n\tcontent");
    const Status read = loadChannelTree(loaded, path);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(treeToText(loaded), treeToText(tree));
    QCOMPARE(loaded.topLevel(1)->child(0)->text.size(), size_t(70000));
}

void TestDocumentFile::dataBlock_readThenSkippedOnWrite() {
    // First node carries a 3-byte data block; its child and the next top-level node must still be read
    // from the right place.
    const QByteArray bytes = Bytes()
                                 .i32(2)
                                 .text("A")
                                 .i32(0)
                                 .i32(1)
                                 .i32(-1)
                                 .i32(0)
                                 .i32(3)
                                 .raw("\x01\x02\x03")
                                 .i32(1)
                                 .record("a", 1, 0)
                                 .record("B", 0, 0);
    DocumentFile file;
    ChannelTree tree;
    const Status decoded = file.decode(bytes, tree, QStringLiteral("x.chf"));
    QVERIFY2(decoded, qPrintable(decoded.error()));
    QCOMPARE(treeToText(tree), QByteArray("[1] A data=010203\n\t[0] a\n[0] B\n"));
    // Written again without OnRequestDataSize: data size -1 and no data bytes.
    QCOMPARE(file.encode(tree).toHex(),
             Bytes().i32(2).record("A", 0, 1, 1).record("a", 1, 0).record("B", 0, 0).bytes().toHex());
}

void TestDocumentFile::requestDataSize_writesBlock() {
    ChannelTree tree = treeFromText("A\nB");
    tree.topLevel(0)->data = std::make_unique<std::string>("xyz");
    DocumentFile file;
    QList<QByteArray> asked;
    // The callback is asked only for nodes that hold a data block. Its size is capped by what the
    // node holds, so 100 still writes just "xyz".
    file.OnRequestDataSize = [&](const TreeNode &node, int &size) {
        asked.append(QByteArray::fromStdString(node.text));
        size = 100; // more than the node holds: only its 3 bytes can be written
    };
    const QByteArray bytes = file.encode(tree);
    QCOMPARE(asked, QList<QByteArray>{"A"}); // B has no data block to ask about
    ChannelTree back;
    QVERIFY(file.decode(bytes, back, QStringLiteral("x")));
    // Only A's data is written and read back. The kind is 0 because treeFromText gave none.
    QCOMPARE(treeToText(back), QByteArray("[0] A data=78797a\n[0] B\n"));
}

void TestDocumentFile::levelZeroChild_becomesTopLevel() {
    // P announces two children: c1 (level 1) and z with level 0, which has its own child zc; then Q.
    const QByteArray bytes = Bytes()
                                 .i32(2)
                                 .record("P", 0, 2)
                                 .record("c1", 1, 0)
                                 .record("z", 0, 1)
                                 .record("zc", 1, 0)
                                 .record("Q", 0, 0);
    ChannelTree tree;
    DocumentFile file;
    const Status decoded = file.decode(bytes, tree, QStringLiteral("x"));
    QVERIFY2(decoded, qPrintable(decoded.error()));
    QCOMPARE(treeToText(tree), QByteArray("[0] P\n\t[0] c1\n[0] z\n\t[0] zc\n[0] Q\n"));
}

void TestDocumentFile::damagedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // the error text after the file name

    const QByteArray oneChild = Bytes().i32(1).record("Ttl", 0, 1).record("30", 1, 0);
    // An empty file and a two-byte file both fail before the top count is complete, so both report
    // offset 0.
    QTest::newRow("empty file") << QByteArray() << "it ends inside a node record at byte offset 0.";
    QTest::newRow("inside top count")
        << QByteArray("\x01\x00", 2) << "it ends inside a node record at byte offset 0.";
    // Counts and lengths fit, but the file stops before the data size of the record.
    QTest::newRow("inside a record") << Bytes().i32(1).text("abcdefghij").i32(0).i32(0).i32(-1).i32(0).bytes()
                                     << "it ends inside a node record at byte offset 34.";
    // The child count of Ttl sits at offset 31 (4 + 7 + 4 × 5). After it, 61 - 35 = 26 bytes
    // remain, fewer than the 28 that the smallest record needs.
    QTest::newRow("child record cut off")
        << oneChild.left(61) << "child count 1 at byte offset 31 is more than the 26 bytes left can hold.";
    // After the top count, 30 - 4 = 26 bytes remain, which cannot hold even one 28-byte record.
    QTest::newRow("too short for its records")
        << oneChild.left(30) << "top-level count 1 at byte offset 0 is more than the 26 bytes left can hold.";
    QTest::newRow("negative top count")
        << Bytes().i32(-1).bytes() << "negative top-level count -1 at byte offset 0.";
    // The count is checked against the bytes left before any record is read, so a huge count fails
    // at once instead of looping or reserving memory.
    QTest::newRow("absurd top count") << Bytes().i32(0x7fffffff).record("a", 0, 0).bytes()
                                      << "top-level count 2147483647 at byte offset 0 is more than the 29 "
                                         "bytes left can hold.";
    QTest::newRow("negative text length") << Bytes().i32(1).i32(-5).raw(QByteArray(24, '\0')).bytes()
                                          << "negative text length -5 at byte offset 4.";
    // The length is checked against what follows it: 30 bytes, not the whole file.
    QTest::newRow("text longer than file")
        << Bytes().i32(1).i32(1000).raw(QByteArray(30, 'a')).bytes()
        << "text length 1000 at byte offset 4 is more than the 30 bytes left can hold.";
    QTest::newRow("absurd child count")
        << Bytes().i32(1).record("a", 0, 1000000).record("b", 1, 0).bytes()
        << "child count 1000000 at byte offset 29 is more than the 29 bytes left can hold.";
    // Two top-level records announced: the child count of the first must leave room for the second.
    QTest::newRow("children crowd out siblings")
        << Bytes().i32(2).record("a", 0, 1).record("b", 1, 0).bytes()
        << "child count 1 at byte offset 29 is more than the 29 bytes left can hold.";
    QTest::newRow("negative child count")
        << Bytes().i32(1).record("a", 0, -2).bytes() << "negative child count -2 at byte offset 29.";
    QTest::newRow("negative data size")
        << Bytes().i32(1).text("a").i32(0).i32(0).i32(-1).i32(0).i32(-7).i32(0).bytes()
        << "negative data size -7 at byte offset 25.";
    // The data size sits at offset 25 (4 + 5 + 16). After it only "xy" and the child count remain:
    // 6 bytes.
    QTest::newRow("data longer than file")
        << Bytes().i32(1).text("a").i32(0).i32(0).i32(-1).i32(0).i32(50).raw("xy").i32(0).bytes()
        << "data size 50 at byte offset 25 is more than the 6 bytes left can hold.";
    const QByteArray oneRecord = Bytes().i32(1).record("a", 0, 0);
    // The single record ends at byte 33, the four marker bytes follow, and the property count
    // starts at 37.
    QTest::newRow("negative property count") << Bytes().raw(oneRecord).raw("TWPR").i32(-1).bytes()
                                             << "negative property count -1 at byte offset 37.";
    QTest::newRow("absurd property count")
        << Bytes().raw(oneRecord).raw("TWPR").i32(5).bytes()
        << "property count 5 at byte offset 37 is more than the 0 bytes left can hold.";
    QTest::newRow("property key longer than file")
        << Bytes().raw(oneRecord).raw("TWPR").i32(1).i32(100).raw("abcdefgh").bytes()
        << "property key length 100 at byte offset 41 is more than the 8 bytes left can hold.";
    // Key length at 41, key "k" at 45, value length at 46, and then only "vw" (2 bytes) remain.
    QTest::newRow("property value cut off")
        << Bytes().raw(oneRecord).raw("TWPR").i32(1).i32(1).raw("k").i32(5).raw("vw").bytes()
        << "property value length 5 at byte offset 46 is more than the 2 bytes left can hold.";
}

void TestDocumentFile::damagedFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The load goes through a real file so that the error text carries the path, checked in full
    // below.
    const QString path = dir.filePath(QStringLiteral("damaged.chf"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    ChannelTree tree = treeFromText("Kept\n\tvalue");
    const Status loaded = loadChannelTree(tree, path);
    QVERIFY(!loaded);
    QCOMPARE(loaded.error(), QStringLiteral("File %1 is damaged: %2").arg(path, expected));
    // A failed load must leave the tree exactly as it was before the call.
    QCOMPARE(treeToText(tree), QByteArray("[0] Kept\n\t[0] value\n"));
}

void TestDocumentFile::deepNesting_readAndWrittenWithoutRecursion() {
    // 200000 levels gives a chain of nodes, each the only child of the one before, for both
    // reading and writing to walk without a call per level.
    constexpr int depth = 200000;
    Bytes bytes;
    bytes.i32(1);
    for (int level = 0; level < depth; ++level) {
        // Each record's level equals its depth, and every node except the deepest announces one
        // child.
        bytes.record("n", level, level + 1 < depth ? 1 : 0);
    }
    DocumentFile file;
    ChannelTree tree;
    const Status decoded = file.decode(bytes.bytes(), tree, QStringLiteral("deep"));
    QVERIFY2(decoded, qPrintable(decoded.error()));
    QCOMPARE(tree.nodeCount(), size_t(depth));
    // Writing the tree back must give the same bytes, which checks that levels and child counts
    // come out right all the way down.
    QCOMPARE(file.encode(tree), bytes.bytes());
}

void TestDocumentFile::nodeLoaded_calledBeforeChildren() {
    const ChannelTree source = treeFromText("A\n\ta1\n\ta2\nB");
    DocumentFile file;
    QList<QByteArray> seen;
    // The hook sees every node with zero children, so it runs as soon as a node's record is read
    // and before any of its children are attached.
    file.OnNodeLoaded = [&](TreeNode &node) {
        seen.append(QByteArray::fromStdString(node.text) + '/' + QByteArray::number(node.childCount()));
    };
    ChannelTree tree;
    QVERIFY(file.decode(file.encode(source), tree, QStringLiteral("x")));
    QCOMPARE(seen, (QList<QByteArray>{"A/0", "a1/0", "a2/0", "B/0"}));
}

void TestDocumentFile::fileCutShortWhileRead_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("emptied") << "emptied";
    QTest::newRow("among short records") << "records";
    QTest::newRow("inside a long text") << "long text";
}

void TestDocumentFile::fileCutShortWhileRead() {
    // Another program truncates the document right after its first node was read: the rest of the file
    // is gone from under the reader. It must report that and keep the tree, not crash.
    QFETCH(QString, where);
    // 30000 short records and one 2,000,000-byte text make the file large enough that the reader
    // has not taken all of it in when the first node is loaded.
    ChannelTree source;
    TreeNode *channel = source.append(nullptr, "Channel");
    for (int i = 0; i < 30000; ++i) {
        source.append(channel, "field value number " + std::to_string(i));
    }
    source.append(source.append(nullptr, "Long"), std::string(2000000, 'x'));
    source.append(nullptr, "End");
    const QByteArray bytes = DocumentFile().encode(source);
    // Cut points: 0 empties the file, a quarter of the size lands among the short records, and
    // 1,000,000 bytes into the long text lands inside a single field.
    qint64 cut = 0;
    if (where == QLatin1String("records")) {
        cut = bytes.size() / 4;
    } else if (where == QLatin1String("long text")) {
        cut = bytes.indexOf(QByteArray(1000, 'x')) + 1000000;
    }
    QVERIFY(cut < bytes.size());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
    out.close();

    DocumentFile file;
    bool cutDone = false;
    // The first loaded node shrinks the file in place, and later calls do nothing once the resize
    // has worked.
    file.OnNodeLoaded = [&](TreeNode &) {
        if (!cutDone) {
            cutDone = QFile::resize(path, cut);
        }
    };
    ChannelTree tree = treeFromText("Kept\n\tvalue");
    const Status loaded = file.LoadTreeFromFile(tree, path);
    QVERIFY(!loaded);
    QVERIFY(cutDone);
    const QString expected =
        QStringLiteral("File %1 was cut short while it was read: it ends at byte offset ").arg(path);
    QVERIFY2(loaded.error().startsWith(expected), qPrintable(loaded.error()));
    // With an empty file the reader may already be past offset 0, so only the start of the message
    // is checked. Otherwise the message must name the cut point and the full size.
    if (cut > 0) {
        // Past what the reader had taken in before the cut, it names the exact place the file ends.
        QVERIFY2(
            loaded.error().contains(QStringLiteral(" offset %1 instead of %2.").arg(cut).arg(bytes.size())),
            qPrintable(loaded.error()));
    }
    QCOMPARE(treeToText(tree), QByteArray("[0] Kept\n\t[0] value\n"));
}

void TestDocumentFile::missingFile_cannotOpen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.chf"));
    ChannelTree tree = treeFromText("Kept");
    const Status loaded = loadChannelTree(tree, path);
    QVERIFY(!loaded);
    // The tree keeps its one top-level node, since a file that cannot be opened never reaches
    // decoding.
    QCOMPARE(loaded.error(), QStringLiteral("Cannot open file ") + path);
    QCOMPARE(tree.topLevelCount(), 1);
}

void TestDocumentFile::unwritablePath_cannotCreate() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/doc.chf"));
    const Status saved = saveChannelDocument(treeFromText("A"), path);
    QVERIFY(!saved);
    // With the reason the system gave.
    QCOMPARE(saved.error(), QStringLiteral("Cannot create file %1: No such file or directory").arg(path));
    QVERIFY(!QFile::exists(path));
}

void TestDocumentFile::streamForms() {
    const ChannelTree tree = treeFromText("[1] Title\n\tx\n[2] Item - y");
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Four bytes come before the document. Saving continues from the device position, and loading
    // must start at offset 4, not at 0.
    buffer.write("junk"); // the stream forms work from the device's position
    DocumentFile file;
    QVERIFY(file.SaveTreeToStream(tree, &buffer));
    // A null device is accepted and counts as success.
    QVERIFY(file.SaveTreeToStream(tree, nullptr)); // a missing stream writes nothing
    buffer.seek(4);
    ChannelTree loaded;
    QVERIFY(file.LoadTreeFromStream(loaded, &buffer));
    QCOMPARE(treeToText(loaded), treeToText(tree));
    // Loading from a null device succeeds and leaves the earlier result in place, still two
    // top-level nodes.
    QVERIFY(file.LoadTreeFromStream(loaded, nullptr)); // a missing stream changes nothing
    QCOMPARE(loaded.topLevelCount(), 2);
}

void TestDocumentFile::properties_keptBesideTheRecords() {
    ChannelTree tree = treeFromText("[1] Title\n\tx\n[2] Item - y");
    // Encoding without properties gives the reference for the record part.
    const QByteArray withoutProperties = DocumentFile().encode(tree);
    tree.setProperty("mediaBase", "https://example.com/media");
    tree.setProperty("other", std::string("a\0b", 3));
    const QByteArray bytes = DocumentFile().encode(tree);
    // Properties go after all the records, so a reader that stops after the last record sees the
    // same document.
    QVERIFY(bytes.startsWith(withoutProperties)); // the records stay as an older reader knows them

    // Every way of writing keeps them; an older document (records only) reads without any, and bytes
    // after the records that are not properties are ignored as before.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    const Status saved = saveChannelDocument(tree, path);
    QVERIFY2(saved, qPrintable(saved.error()));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().toHex(' '), bytes.toHex(' '));
    // The clone starts with the properties, so the empty check after decoding shows that decoding
    // clears properties the document lacks.
    ChannelTree loaded = tree.clone();
    QCOMPARE(loaded.properties(), tree.properties());
    QVERIFY(DocumentFile().decode(withoutProperties, loaded, QStringLiteral("old")));
    QVERIFY(loaded.properties().empty());
    QVERIFY(loadChannelTree(loaded, path));
    QCOMPARE(loaded.properties(), tree.properties());
    QCOMPARE(treeToText(loaded), treeToText(tree));
    // Trailing bytes without the property marker are skipped without error and give no properties.
    QVERIFY(DocumentFile().decode(QByteArray(withoutProperties + "junk after the records"), loaded,
                                  QStringLiteral("x")));
    QVERIFY(loaded.properties().empty());

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(DocumentFile().SaveTreeToStream(tree, &buffer));
    buffer.seek(0);
    QVERIFY(DocumentFile().LoadTreeFromStream(loaded, &buffer));
    QCOMPARE(loaded.properties(), tree.properties());
    // clear() drops the properties along with the nodes.
    loaded.clear();
    QVERIFY(loaded.properties().empty());
}

void TestDocumentFile::streamedFile_landsWholeOnCommit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    // An existing file at the path gives something for an uncommitted stream to leave untouched.
    QVERIFY(saveChannelDocument(treeFromText("Old"), path));
    const QByteArray old = DocumentFile().encode(treeFromText("Old"));
    const ChannelTree tree = treeFromText("[1] Title\n\tx\n[2] item - a\n\ttitle\n\t\ta\nlink\n\ty");
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        // Dropped before its commit: the file at path is untouched.
        StreamedDocumentFile abandoned(path);
        QVERIFY(abandoned.open());
        abandoned.append(*tree.topLevel(0));
    }
    QCOMPARE(fileBytes(), old);
    StreamedDocumentFile streamed(path);
    QVERIFY(streamed.open());
    for (int i = 0; i < tree.topLevelCount(); ++i) {
        streamed.append(*tree.topLevel(i));
        // Appending never changes the target file. Only commit replaces it.
        QCOMPARE(fileBytes(), old);
    }
    QVERIFY(streamed.commit());
    // The count filled in at the end: the same bytes as a tree written whole.
    QCOMPARE(fileBytes(), DocumentFile().encode(tree));
    // After commit the folder holds only the document, so no side file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.chf")});
}

// Records written one by one in pre-order give the bytes the tree gives, long texts across the buffer's
// end included.
void TestDocumentFile::streamedRecords_sameAsTheTree() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    // 100 bytes past kChunkBytes, so the text cannot fit in a single chunk.
    const std::string longText(DocumentRecordWriter::kChunkBytes + 100, 'x');
    ChannelTree tree = treeFromText("a\n\tb\n\t\tc\n\td\ne\nf\n\tg");
    tree.topLevel(1)->text = longText;
    for (int i = 0; i < 3000; ++i) { // several buffers' worth of short records
        tree.append(tree.topLevel(2), "node " + std::to_string(i));
    }
    StreamedDocumentFile streamed(path);
    QVERIFY(streamed.open());
    // Records go in pre-order with each node's level and child count, the order the reader
    // expects. The top count is left for commit to fill in.
    for (TreeNode *node = tree.first(); node; node = ChannelTree::next(node)) {
        streamed.appendRecord(node->text, node->level(), node->childCount());
    }
    QVERIFY(streamed.commit());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Text, level and child count alone give the full encoding, since every other field is at its
    // default here.
    QCOMPARE(file.readAll(), DocumentFile().encode(tree));
}

QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
