/*
 * Tests DbExport::run, which writes a channel tree into a new SQLite file holding a FileInfo
 * table, a ChannelInfo table and an item table named in the options. Each test builds a tree,
 * either from test::newChannelWithItems or by importing an RSS fixture through RssImport and
 * loading the result with loadChannelDocument. It then exports the tree into a file inside a
 * per-test TestHome and reads the result back with readTable and queryInteger. init fixes the
 * clock so the stamped date can be predicted, and cleanup undoes both the clock and any
 * program-folder override. The failure tests check the returned Status text and also that no file,
 * nor a -wal file beside it, is left behind.
 */
#include "channel/channelopen.h"
#include "channel/rss_global.h"
#include "dbexporthelpers.h"
#include "feeds/rssimport.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "testfiles.h"
#include "testhome.h"
#include "transfer/dbexport.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell;
using channel::ChannelTree;
using test::readTable;
using transfer::DbExport;
using transfer::DbExportColumns;
using transfer::DbExportOptions;

namespace {

// Keeps every status text in the order run reports it, so a test can compare the whole sequence at
// once.
class RecordingProgress final : public platform::Progress {
public:
    void status(const QString &text) override { texts << text; }
    QStringList texts;
};

// The column lists as shipped with the program.
DbExportColumns shippedColumns() {
    // readColumnFiles can fail, as missingColumnFile_refusedBeforeAnythingIsMade shows. Here a
    // failure falls back to empty lists instead of stopping the test, and the later comparisons
    // then show the difference.
    auto columns = DbExport::readColumnFiles();
    return columns ? *columns : DbExportColumns{};
}

QString fixture(const char *name) {
    // The macro and the literal join at compile time into one path, pointing at the fixtures
    // folder of the feeds tests beside this one.
    return QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/../feeds/fixtures/") + QLatin1String(name);
}

// The value a row holds for a column, found without regard to letter case as the engine finds it.
QVariant valueOf(const QVariantMap &row, const QString &column) {
    // The scan is linear and returns the first key that matches without regard to case, in the
    // map's key order.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) {
            return it.value();
        }
    }
    // A missing column yields this valid string rather than an invalid QVariant. So a missing
    // column never equals an expected value, and it never passes an !isValid() check either.
    return QStringLiteral("<no column %1>").arg(column);
}

channel::TreeNode *addSection(ChannelTree &tree, channel::TreeNode *parent, const char *name,
                              const char *value, int row = -1) {
    // With row < 0 the section goes after the parent's last child; otherwise it is inserted at
    // that position, and a null parent means the top level. Either way the section gets a single
    // child that carries the value.
    channel::TreeNode *section = row < 0 ? tree.append(parent, name) : tree.insert(parent, row, name);
    tree.append(section, value);
    return section;
}

} // namespace

// QtTest runs each private slot as one test function, calling init before it and cleanup after it.
// A slot named X_data fills the rows that X then reads with QFETCH, once per row.
class TestDbExport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newChannelWithTwoItems_givesTheRows();
    void secondExportToSameFile_failsAndLeavesItUnchanged();
    void formatVersion_data();
    void formatVersion();
    void fieldsBeyondTheColumnLists();
    void hostileNames_data();
    void hostileNames();
    void importedFeeds_loseNothing_data();
    void importedFeeds_loseNothing();
    void importedPodcast_channelExtensionsInTheChannelRow_data();
    void importedPodcast_channelExtensionsInTheChannelRow();
    void columnFileWithoutTitle_noIndexAndTheExportGoesOn();
    void failures_data();
    void failures();
    void missingColumnFile_refusedBeforeAnythingIsMade();
    void hostileShapes_refusedBeforeAnythingIsMade_data();
    void hostileShapes_refusedBeforeAnythingIsMade();

private:
    // Made new in init and dropped in cleanup. path() resolves a file name inside this home.
    std::unique_ptr<test::TestHome> m_home;
    QString path(const char *name) const { return m_home->filePath(QLatin1String(name)); }
};

void TestDbExport::init() {
    m_home = std::make_unique<test::TestHome>();
    // A fixed clock makes the FileInfo date compared in newChannelWithItems_givesTheRows
    // predictable.
    platform::Clock::setSource([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 30)); });
}

void TestDbExport::cleanup() {
    // An empty source gives the clock back its default.
    platform::Clock::setSource({});
    // missingColumnFile_refusedBeforeAnythingIsMade points the program folder at a temporary
    // folder that is deleted once it ends. Without this reset, later tests would look for the
    // column files there.
    platform::Folders::setProgramFolderOverride(QString());
    m_home.reset();
}

void TestDbExport::newChannelWithTwoItems_givesTheRows() {
    const ChannelTree tree = test::newChannelWithItems(2);
    const QString file = path("export.sqlite");
    RecordingProgress progress;
    const platform::Status status =
        DbExport::run(tree, shippedColumns(), {file, QStringLiteral("tw_feeditems"), 40}, progress);
    QVERIFY2(status.ok(), qPrintable(status.error()));

    QCOMPARE(progress.texts,
             QStringList({QStringLiteral("Database created.."), QStringLiteral("Channel table created.."),
                          QStringLiteral("Item table created.."),
                          QStringLiteral("Parsing && adding channel data.."),
                          QStringLiteral("Parsing && adding item data.."),
                          QStringLiteral("Done.. data exported..")}));

    const QList<QVariantMap> fileInfo = readTable(file, QStringLiteral("FileInfo"));
    QCOMPARE(fileInfo.size(), 1);
    QCOMPARE(fileInfo[0].value(QStringLiteral("rss")), QVariant(QStringLiteral("2.0")));
    QCOMPARE(fileInfo[0].value(QStringLiteral("generator")), QVariant(channel::kVersionText));
    // The date is written in the system locale's short format, so the expected text follows the
    // locale of the machine running the test.
    QCOMPARE(fileInfo[0].value(QStringLiteral("date")),
             QVariant(QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat)));
    // QVariantMap::value gives an invalid QVariant for an absent key. This passes when the row has
    // no id key, or when the value is null.
    QVERIFY(!fileInfo[0].value(QStringLiteral("id")).isValid());

    // The channel row holds the value of each of the nine sections of a new channel.
    const QList<QVariantMap> channelInfo = readTable(file, QStringLiteral("ChannelInfo"));
    QCOMPARE(channelInfo.size(), 1);
    // Counts the non-item top-level nodes while checking each one. The column is found by the
    // node's text without regard to case.
    int sections = 0;
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        const channel::TreeNode *node = tree.topLevel(row);
        if (node->kind != channel::ItemNode) {
            ++sections;
            QCOMPARE(valueOf(channelInfo[0], QString::fromStdString(node->text)),
                     QVariant(QString::fromStdString(channel::sectionValue(node))));
        }
    }
    // A new channel from newChannelWithItems has nine sections, and its items follow them.
    QCOMPARE(sections, 9);

    // One row per item, numbered from 0, each field in its column.
    const QList<QVariantMap> items = readTable(file, QStringLiteral("tw_feeditems"));
    QCOMPARE(items.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The items come after the nine sections, so item i sits at top-level row 9 + i.
        const channel::TreeNode *item = tree.topLevel(9 + i);
        QCOMPARE(items[i].value(QStringLiteral("ID")), QVariant(qint64(i)));
        // Every field of the item must match a column by name, so all six children are checked.
        QCOMPARE(item->childCount(), 6);
        for (int f = 0; f < item->childCount(); ++f) {
            QCOMPARE(valueOf(items[i], QString::fromStdString(item->child(f)->text)),
                     QVariant(QString::fromStdString(channel::sectionValue(item->child(f)))));
        }
    }

    // The index rules: primary keys on FileInfo.rss and ChannelInfo.title, a plain index on the items' title.
    QCOMPARE(
        test::queryInteger(file, "SELECT count(*) FROM pragma_index_list('ChannelInfo') WHERE \"unique\""),
        qint64(1));
    QCOMPARE(test::queryInteger(file, "SELECT count(*) FROM pragma_index_list('FileInfo') WHERE \"unique\""),
             qint64(1));
    // NOT "unique" counts only the plain index. The expected 1 is the index on the items' title.
    QCOMPARE(test::queryInteger(
                 file, "SELECT count(*) FROM pragma_index_list('tw_feeditems') WHERE NOT \"unique\""),
             qint64(1));
    // A finished export is one plain file, without a log beside it.
    QVERIFY(!QFile::exists(file + QLatin1String("-wal")));
}

void TestDbExport::secondExportToSameFile_failsAndLeavesItUnchanged() {
    const QString file = path("twice.sqlite");
    // The first export uses one item and format 40.
    QVERIFY(DbExport::run(test::newChannelWithItems(1), shippedColumns(), {file, QStringLiteral("items"), 40},
                          platform::Progress::silent())
                .ok());
    const QByteArray before = test::readFile(file);
    QVERIFY(!before.isEmpty());

    // Three items and format 30: an overwrite would change both the bytes and the row count
    // checked below.
    const platform::Status again =
        DbExport::run(test::newChannelWithItems(3), shippedColumns(), {file, QStringLiteral("items"), 30},
                      platform::Progress::silent());
    QVERIFY(!again.ok());
    QVERIFY2(again.error().contains(QLatin1String("already exists")), qPrintable(again.error()));
    // Equal bytes show that the refused run left the file untouched, not merely that it still
    // reads as a database.
    QCOMPARE(test::readFile(file), before);
    QCOMPARE(readTable(file, QStringLiteral("items")).size(), 1);
}

void TestDbExport::formatVersion_data() {
    // These are the two formats the dialog offers.
    QTest::addColumn<int>("format");
    QTest::newRow("30") << 30;
    QTest::newRow("40") << 40;
}

void TestDbExport::formatVersion() {
    QFETCH(int, format);
    const QString file = path("format.sqlite");
    QVERIFY(DbExport::run(test::newChannelWithItems(1), shippedColumns(),
                          {file, QStringLiteral("items"), format}, platform::Progress::silent())
                .ok());
    // The chosen format is stored as SQLite's user_version.
    QCOMPARE(test::queryInteger(file, "PRAGMA user_version"), qint64(format));
}

// What the column lists do not name is not lost: an unnamed channel section becomes an item row of its
// own, in tree order; fields beyond items.dat get columns; a repeated field keeps every value; a field
// named like the row number does not overwrite it; and the channel row never takes a field out of an item.
void TestDbExport::fieldsBeyondTheColumnLists() {
    ChannelTree tree = test::newChannelWithItems(2);
    // The channel has no Copyright section of its own, but the first item has one.
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        if (tree.topLevel(row)->text == "Copyright") {
            tree.remove(tree.topLevel(row));
            break;
        }
    }
    channel::TreeNode *first = tree.topLevel(8);
    QCOMPARE(first->kind, int(channel::ItemNode));
    addSection(tree, first, "Copyright", "(c) item one");
    // The item already has a category, so this makes the repeated field that must keep both
    // values.
    addSection(tree, first, "Category", "Second category");
    // This is named like the ID row-number column without regard to case; it arrives as "id_"
    // instead.
    addSection(tree, first, "id", "tag:example.com,2024:1");
    // Between the channel sections and the items: a plain section channel.dat does not name is a row of
    // its own; an extension element belongs to the channel row.
    addSection(tree, nullptr, "flavour", "vanilla", 8);
    addSection(tree, nullptr, "sy:updatePeriod", "hourly", 8);

    const QString file = path("extra.sqlite");
    const platform::Status status = DbExport::run(tree, shippedColumns(), {file, QStringLiteral("items"), 40},
                                                  platform::Progress::silent());
    QVERIFY2(status.ok(), qPrintable(status.error()));

    const QVariantMap channelRow = readTable(file, QStringLiteral("ChannelInfo")).value(0);
    QVERIFY(!valueOf(channelRow, QStringLiteral("copyright")).isValid());
    // QVariantMap::value matches case exactly, so the extension element keeps its exact name as a
    // column.
    QCOMPARE(channelRow.value(QStringLiteral("sy:updatePeriod")), QVariant(QStringLiteral("hourly")));
    const QList<QVariantMap> items = readTable(file, QStringLiteral("items"));
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].value(QStringLiteral("ID")), QVariant(qint64(0)));
    QCOMPARE(items[0].value(QStringLiteral("flavour")), QVariant(QStringLiteral("vanilla")));
    // The extension element went to the channel row only, so the item rows have no such column.
    QVERIFY(!items[0].contains(QStringLiteral("sy:updatePeriod")));
    QCOMPARE(items[1].value(QStringLiteral("ID")), QVariant(qint64(1)));
    QCOMPARE(valueOf(items[1], QStringLiteral("title")), QVariant(QStringLiteral("Item 1")));
    QCOMPARE(valueOf(items[1], QStringLiteral("Copyright")), QVariant(QStringLiteral("(c) item one")));
    // The repeated category keeps both values, joined by a newline in tree order.
    QCOMPARE(valueOf(items[1], QStringLiteral("category")),
             QVariant(QStringLiteral("News\nSecond category")));
    QCOMPARE(valueOf(items[1], QStringLiteral("id_")), QVariant(QStringLiteral("tag:example.com,2024:1")));
    QCOMPARE(items[2].value(QStringLiteral("ID")), QVariant(qint64(2)));
    QCOMPARE(valueOf(items[2], QStringLiteral("title")), QVariant(QStringLiteral("Item 2")));
}

// Each row supplies a field name and a table name containing quote, bracket or statement text. The
// export must store them exactly as written, with the other two tables intact.
void TestDbExport::hostileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"") << QStringLiteral("tw\"items");
    QTest::newRow("brackets") << QStringLiteral("[field]") << QStringLiteral("[items]");
    QTest::newRow("closing bracket") << QStringLiteral("a]b") << QStringLiteral("it]ems");
    QTest::newRow("single quote") << QStringLiteral("o'clock") << QStringLiteral("it's");
    QTest::newRow("statement") << QStringLiteral("x\"); DROP TABLE \"FileInfo\"; --")
                               << QStringLiteral("t\"; DROP TABLE \"ChannelInfo\"; --");
}

void TestDbExport::hostileNames() {
    QFETCH(QString, name);
    QFETCH(QString, table);
    ChannelTree tree = test::newChannelWithItems(1);
    const std::string bytes = name.toStdString();
    // Row 9 is the single item, and the hostile name becomes one of its fields.
    addSection(tree, tree.topLevel(9), bytes.c_str(), "item value");
    // A top-level section with the same name, inserted at row 0, is not a listed channel section.
    // It becomes item row 0, so the real item is row 1.
    addSection(tree, nullptr, bytes.c_str(), "section value", 0);

    const QString file = path("hostile.sqlite");
    const platform::Status status =
        DbExport::run(tree, shippedColumns(), {file, table, 40}, platform::Progress::silent());
    QVERIFY2(status.ok(), qPrintable(status.error()));

    // Both fixed tables still hold their one row, so no table was dropped along the way.
    QCOMPARE(readTable(file, QStringLiteral("FileInfo")).size(), 1);
    QCOMPARE(readTable(file, QStringLiteral("ChannelInfo")).size(), 1);
    const QList<QVariantMap> items = readTable(file, table);
    QCOMPARE(items.size(), 2);
    // An exact-key lookup: the name must come back unchanged, not escaped or renamed.
    QCOMPARE(items[0].value(name), QVariant(QStringLiteral("section value")));
    QCOMPARE(items[1].value(name), QVariant(QStringLiteral("item value")));
}

// The expected column names follow the export's naming. "element@attribute" names an attribute,
// "@name" names an attribute of the item itself, and "parent/child" names a nested element. An
// element that has attributes still gets its own column; for the enclosure, that column holds the
// same address as its url attribute.
void TestDbExport::importedFeeds_loseNothing_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    const QString podcast = fixture("podcast-pretty.rss");
    QTest::newRow("enclosure url") << podcast << QStringLiteral("enclosure@url")
                                   << QStringLiteral("https://harbour.example/ep1.mp3?src=rss&n=1");
    QTest::newRow("enclosure's own column") << podcast << QStringLiteral("enclosure")
                                            << QStringLiteral("https://harbour.example/ep1.mp3?src=rss&n=1");
    QTest::newRow("enclosure length")
        << podcast << QStringLiteral("enclosure@length") << QStringLiteral("24986239");
    QTest::newRow("enclosure type") << podcast << QStringLiteral("enclosure@type")
                                    << QStringLiteral("audio/mpeg");
    QTest::newRow("guid and its attribute")
        << podcast << QStringLiteral("guid") << QStringLiteral("harbour-ep-1");
    QTest::newRow("guid attribute") << podcast << QStringLiteral("guid@isPermaLink")
                                    << QStringLiteral("false");
    QTest::newRow("category beside its domain")
        << podcast << QStringLiteral("category") << QStringLiteral("boats");
    QTest::newRow("item language") << podcast << QStringLiteral("@xml:lang") << QStringLiteral("en-GB");
    QTest::newRow("namespaced field")
        << podcast << QStringLiteral("dc:creator") << QStringLiteral("Ann Example");
    QTest::newRow("nested element") << fixture("namespaces.rss")
                                    << QStringLiteral("media:content/media:title") << QStringLiteral("Clip");
    QTest::newRow("nested element's attribute")
        << fixture("namespaces.rss") << QStringLiteral("media:content@url")
        << QStringLiteral("https://example.org/e1.mp4");
}

// A feed imported as a user imports it, then exported: every value of the item arrives in a column, and
// every top-level node that is not a channel section is one item row.
void TestDbExport::importedFeeds_loseNothing() {
    QFETCH(QString, feed);
    QFETCH(QString, column);
    QFETCH(QString, value);
    // The import works on a copy inside the test home rather than on the fixture in the source
    // tree.
    const QString copy = path("feed.rss");
    QVERIFY(QFile::copy(feed, copy));
    const feeds::RssImport::Result imported =
        feeds::RssImport::importFile(copy, platform::Progress::silent());
    QVERIFY2(imported.status.ok(), qPrintable(imported.status.error()));
    ChannelTree tree;
    // The import's output is read back into a tree, the same document a user would then have open.
    QVERIFY(channel::loadChannelDocument(tree, imported.outputPath));

    const QString file = path("imported.sqlite");
    const platform::Status status = DbExport::run(tree, shippedColumns(), {file, QStringLiteral("items"), 40},
                                                  platform::Progress::silent());
    QVERIFY2(status.ok(), qPrintable(status.error()));

    const QList<QVariantMap> items = readTable(file, QStringLiteral("items"));
    QVERIFY(!items.isEmpty());
    // The last item row is compared with the last top-level node, which must be an item. That way
    // the row and the node line up.
    const QVariantMap &item = items.last();
    QVERIFY(QString::fromStdString(tree.topLevel(tree.topLevelCount() - 1)->text)
                .startsWith(QLatin1String("Item - ")));
    QCOMPARE(item.value(column), QVariant(value));

    // The channel's title went into the channel row; the items are the rows, numbered from 0.
    const QList<QVariantMap> channelInfo = readTable(file, QStringLiteral("ChannelInfo"));
    QCOMPARE(channelInfo.value(0).value(QStringLiteral("title")),
             QVariant(QString::fromStdString(channel::sectionValue(channel::findnode(tree, "title")))));
    int itemNodes = 0;
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        // The bool adds 0 or 1, so this counts the item nodes alone.
        itemNodes += QString::fromStdString(tree.topLevel(row)->text).startsWith(QLatin1String("Item - "));
    }
    // Each item node gives exactly one row, and no channel section adds a row here.
    QCOMPARE(items.size(), itemNodes);
    QCOMPARE(items.first().value(QStringLiteral("ID")), QVariant(qint64(0)));
}

void TestDbExport::importedPodcast_channelExtensionsInTheChannelRow_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // Namespace declarations from both the rss element and the channel element are expected as "@"
    // columns of the channel row.
    QTest::newRow("declaration on rss")
        << QStringLiteral("@xmlns:itunes") << QStringLiteral("http://www.itunes.com/dtds/podcast-1.0.dtd");
    QTest::newRow("declaration on channel")
        << QStringLiteral("@xmlns:dc") << QStringLiteral("http://purl.org/dc/elements/1.1/");
    QTest::newRow("atom:link by its address")
        << QStringLiteral("atom:link") << QStringLiteral("https://harbour.example/feed/");
    QTest::newRow("atom:link's rel") << QStringLiteral("atom:link@rel") << QStringLiteral("self");
    QTest::newRow("extension element")
        << QStringLiteral("itunes:image") << QStringLiteral("https://harbour.example/cover.jpg");
    QTest::newRow("listed section") << QStringLiteral("title") << QStringLiteral("Harbour Talk");
}

// A podcast feed as the import keeps it (declarations, atom:link, itunes tags at the top level): the
// channel row holds them, and the item table holds the episode only, its enclosure by address.
void TestDbExport::importedPodcast_channelExtensionsInTheChannelRow() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    const QString copy = path("harbour.rss");
    QVERIFY(QFile::copy(fixture("podcast-pretty.rss"), copy));
    const feeds::RssImport::Result imported =
        feeds::RssImport::importFile(copy, platform::Progress::silent());
    QVERIFY2(imported.status.ok(), qPrintable(imported.status.error()));
    ChannelTree tree;
    QVERIFY(channel::loadChannelDocument(tree, imported.outputPath));

    const QString file = path("podcast.sqlite");
    const platform::Status status = DbExport::run(tree, shippedColumns(), {file, QStringLiteral("items"), 40},
                                                  platform::Progress::silent());
    QVERIFY2(status.ok(), qPrintable(status.error()));

    const QList<QVariantMap> channelInfo = readTable(file, QStringLiteral("ChannelInfo"));
    QCOMPARE(channelInfo.size(), 1);
    // valueOf is used because the names of the fixed channel sections may differ in case from the
    // column.
    QCOMPARE(valueOf(channelInfo[0], column), QVariant(value));

    const QList<QVariantMap> items = readTable(file, QStringLiteral("items"));
    // Exactly one row: the extension elements at the top level went to the channel row, not to the
    // item table.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].value(QStringLiteral("ID")), QVariant(qint64(0)));
    QCOMPARE(valueOf(items[0], QStringLiteral("title")), QVariant(QStringLiteral("Tides & times")));
    QCOMPARE(valueOf(items[0], QStringLiteral("enclosure")),
             QVariant(QStringLiteral("https://harbour.example/ep1.mp3?src=rss&n=1")));
    QCOMPARE(valueOf(items[0], QStringLiteral("enclosure@length")), QVariant(QStringLiteral("24986239")));
    QCOMPARE(valueOf(items[0], QStringLiteral("enclosure@type")), QVariant(QStringLiteral("audio/mpeg")));
}

void TestDbExport::columnFileWithoutTitle_noIndexAndTheExportGoesOn() {
    // Both lists name only link, so neither list has a title to index.
    const DbExportColumns columns{{QStringLiteral("link")}, {QStringLiteral("link")}};
    const ChannelTree tree = test::newChannelWithItems(1);
    const QString file = path("untitled.sqlite");
    const platform::Status status =
        DbExport::run(tree, columns, {file, QStringLiteral("items"), 40}, platform::Progress::silent());
    QVERIFY2(status.ok(), qPrintable(status.error()));
    // With no title column there is nothing to index, so ChannelInfo has no index at all and the
    // export still succeeds.
    QCOMPARE(test::queryInteger(file, "SELECT count(*) FROM pragma_index_list('ChannelInfo')"), qint64(0));
    QCOMPARE(readTable(file, QStringLiteral("ChannelInfo")).value(0).value(QStringLiteral("link")),
             QVariant(QString::fromStdString(channel::sectionValue(channel::findnode(tree, "link")))));
    // Every other section is an item row of its own.
    QCOMPARE(readTable(file, QStringLiteral("items")).size(), tree.topLevelCount() - 1);
}

// Each row names an input that must be refused, and a piece of text the error must contain.
void TestDbExport::failures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing to export") << QStringLiteral("a.sqlite") << QStringLiteral("items") << 40 << true
                                       << QStringLiteral("There is nothing to export at this time");
    // The table names collide with FileInfo and ChannelInfo without regard to case.
    QTest::newRow("table named like FileInfo") << QStringLiteral("a.sqlite") << QStringLiteral("fileinfo")
                                               << 40 << false << QStringLiteral("fileinfo");
    QTest::newRow("table named like ChannelInfo")
        << QStringLiteral("a.sqlite") << QStringLiteral("CHANNELINFO") << 40 << false
        << QStringLiteral("CHANNELINFO");
    // A table name of only a space counts as no name.
    QTest::newRow("no table name") << QStringLiteral("a.sqlite") << QStringLiteral(" ") << 40 << false
                                   << QStringLiteral("table");
    QTest::newRow("unknown format") << QStringLiteral("a.sqlite") << QStringLiteral("items") << 35 << false
                                    << QStringLiteral("35");
    QTest::newRow("folder missing") << QStringLiteral("no/such/folder/a.sqlite") << QStringLiteral("items")
                                    << 40 << false << QStringLiteral("Cannot create file");
    // The engine refuses the name once the file exists: the half-made file goes again.
    QTest::newRow("engine refuses the table") << QStringLiteral("a.sqlite") << QStringLiteral("sqlite_items")
                                              << 40 << false << QStringLiteral("sqlite_");
}

void TestDbExport::failures() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, format);
    QFETCH(bool, empty);
    QFETCH(QString, message);
    // filePath is called directly because the file name here is a QString, not the const char *
    // that path() takes.
    const QString target = m_home->filePath(file);
    const platform::Status status =
        DbExport::run(empty ? ChannelTree() : test::newChannelWithItems(1), shippedColumns(),
                      {target, table, format}, platform::Progress::silent());
    QVERIFY(!status.ok());
    QVERIFY2(status.error().contains(message), qPrintable(status.error()));
    // No file is left behind in any row, including the one where the file existed before the
    // engine refused the table.
    QVERIFY(!QFile::exists(target));
    QVERIFY(!QFile::exists(target + QLatin1String("-wal")));
}

void TestDbExport::missingColumnFile_refusedBeforeAnythingIsMade() {
    QTemporaryDir program;
    // The copy is made before the override is set, so programFile still points at the real program
    // folder. The temporary folder then holds items.dat alone, and the other column file is not
    // found.
    QVERIFY(QFile::copy(platform::Folders::programFile(QStringLiteral("items.dat")),
                        program.filePath(QStringLiteral("items.dat"))));
    platform::Folders::setProgramFolderOverride(program.path());
    const auto columns = DbExport::readColumnFiles();
    QVERIFY(!columns.ok());
    // The whole message is compared, since this is the text a user sees.
    QCOMPARE(columns.error(), QStringLiteral("Serious error: data file not found, please reinstall program"));
}

void TestDbExport::hostileShapes_refusedBeforeAnythingIsMade_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");
    // The message is the text the refusal must contain.
    QTest::newRow("nested 100000 levels deep") << 100000 << 1 << QStringLiteral("too deeply");
    QTest::newRow("5000 different fields") << 1 << 5000 << QStringLiteral("1000");
}

// Every field name becomes a column: a document with more names than a table can hold, or nested so deep
// that the names grow without end, is refused with a reason, quickly and before the file is made.
void TestDbExport::hostileShapes_refusedBeforeAnythingIsMade() {
    QFETCH(int, depth);
    QFETCH(int, width);
    QFETCH(QString, message);
    ChannelTree tree = test::newChannelWithItems(1);
    channel::TreeNode *item = tree.topLevel(9);
    // Each field gets a distinct name, so there are as many columns as the width.
    for (int i = 0; i < width; ++i) {
        addSection(tree, item, ("field" + std::to_string(i)).c_str(), "v");
    }
    channel::TreeNode *node = item;
    // Each level adds a value child and a nested "n" child. The nested field's path name grows by
    // one segment per level.
    for (int level = 0; level < depth; ++level) {
        tree.append(node, "value");
        node = tree.append(node, "n");
    }
    const QString file = path("hostile.sqlite");
    const platform::Status status = DbExport::run(tree, shippedColumns(), {file, QStringLiteral("items"), 40},
                                                  platform::Progress::silent());
    QVERIFY(!status.ok());
    QVERIFY2(status.error().contains(message), qPrintable(status.error()));
    // The refusal comes before the file is created.
    QVERIFY(!QFile::exists(file));
}

// The export needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDbExport)
#include "tst_dbexport.moc"
