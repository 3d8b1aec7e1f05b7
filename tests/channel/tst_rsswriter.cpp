/*
 * Tests the RSS export of a channel tree: stored golden feeds compared byte for byte, line rules
 * for items, sections and namespace declarations, the .rss, .xml and .chf files written by
 * export_rssfile, failures that must leave files untouched, date formatting, guid generation and
 * the export file-name dialog. init and cleanup pin the clock to one fixed instant, so feedText
 * (rssText in memory, given that instant) and exportTree (the written .rss read back, taking the
 * instant from the clock) must produce the same bytes. Helpers in the anonymous namespace parse a
 * feed back with QXmlStreamReader, find a line by its start, and stand in for the prompts with a
 * probe that records how the save dialog was asked.
 */
#include "channel/documentfile.h"
#include "channel/newchannel.h"
#include "channel/rssdate.h"
#include "channel/rsswriter.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/statusline.h"
#include "recordingstatusline.h"
#include "testfiles.h"
#include "teststrings.h"
#include "treetext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

using tidewell::test::readFile;
using namespace tidewell;
using namespace tidewell::channel;
using test::treeFromText;
using test::treeToText;

namespace {

// Every date the writer takes from the clock is this UTC instant, so regenerated lines such as the
// channel pubDate have fixed expected text.
const QDateTime kFixedNow(QDate(2003, 12, 9), QTime(14, 5, 9), Qt::UTC);

// Prints both texts line by line when they differ, so a failing golden comparison is readable.
bool sameText(const QByteArray &actual, const QByteArray &expected) {
    if (actual == expected) {
        return true;
    }
    // Splitting a CR LF feed on '\n' leaves each line's '\r' in place on both sides, so the
    // comparison stays exact and the warning shows it.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    // The loop runs to the longer list; value(i) gives an empty array past the end, so surplus
    // lines are printed against an empty line.
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = a.value(i), y = e.value(i);
        if (x != y) {
            // i counts from 0, while the printed number counts from 1 so it matches an editor's
            // line numbers.
            qWarning("line %d differs:\n  actual:   %s\n  expected: %s", int(i + 1), x.constData(),
                     y.constData());
        }
    }
    // Texts that differ only by one trailing empty line print no warning here but still return
    // false.
    return false;
}

using test::strings;

// Reads xml with namespace processing (an undeclared prefix is an error) and returns the text of every
// element and attribute as "path=text" rows, so a test can compare what a feed reader gets back.
QStringList readBack(const QByteArray &xml, QString *error) {
    QXmlStreamReader reader(xml);
    QStringList rows;
    QStringList path;
    QString text;
    // atEnd() also turns true once the reader hits an error, so the loop stops at the first
    // malformed spot and rows holds only what came before it.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // qualifiedName keeps the prefix as written, so rows look like
            // "rss/channel/item/dc:creator=...", not like the namespace address.
            path.append(reader.qualifiedName().toString());
            // text is reset at every start and end tag, so an element with children reports only
            // the characters after its last child; feed values sit in leaf elements, where this is
            // the whole value.
            text.clear();
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                rows.append(path.join(QLatin1Char('/')) + QStringLiteral("@") +
                            attribute.qualifiedName().toString() + QLatin1Char('=') +
                            attribute.value().toString());
            }
            break;
        case QXmlStreamReader::Characters:
            // A value may reach the reader as several Characters tokens, such as CDATA pieces and
            // text around them, so they are appended, not replaced.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // Whitespace-only text such as the indentation between elements gives no row, while a
            // value with text is kept untrimmed, blanks and line breaks included.
            if (!text.trimmed().isEmpty()) {
                rows.append(path.join(QLatin1Char('/')) + QLatin1Char('=') + text);
            }
            text.clear();
            path.removeLast();
            break;
        default:
            break;
        }
    }
    *error = reader.hasError() ? reader.errorString() : QString();
    return rows;
}

// The line of the feed that starts with prefix (empty when none).
QString lineStartingWith(const QByteArray &rss, const QString &prefix) {
    // Feed lines end in CR LF, so splitting on "\r\n" gives lines without a trailing '\r'; the
    // first matching line wins.
    for (const QString &line : QString::fromUtf8(rss).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(prefix)) {
            return line;
        }
    }
    return {};
}

using test::RecordingStatusLine;

// Records the save dialog's settings and answers with a fixed path (empty: cancelled).
class SaveDialogProbe final : public platform::Prompts {
public:
    // The constructor installs the probe as the prompts object and the destructor installs
    // nullptr, so it answers dialogs only while it is alive.
    explicit SaveDialogProbe(QString answer) : m_answer(std::move(answer)) { install(this); }
    ~SaveDialogProbe() override { install(nullptr); }
    // Any dialog but the save dialog counts in others and answers like a cancel, so a test can
    // demand that others stays 0.
    platform::PromptAnswer message(platform::PromptType, const QString &, const QString &,
                                   platform::PromptButtons) override {
        ++others;
        return platform::PromptAnswer::Cancel;
    }
    QString openFile(const QString &, const QString &, const QString &) override {
        ++others;
        return {};
    }
    // Each call overwrites the recorded settings, so after several calls they hold the last one;
    // asked counts the calls.
    QString saveFile(const QString &caption, const QString &directory, const QString &filter,
                     const QString &suffix, bool overwrite) override {
        ++asked;
        this->caption = caption;
        this->directory = directory;
        this->filter = filter;
        this->suffix = suffix;
        askOverwrite = overwrite;
        // Every save dialog call gets the same answer, and an empty answer reads as cancelled.
        return m_answer;
    }
    QString chooseDirectory(const QString &, const QString &) override {
        ++others;
        return {};
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override {
        ++others;
        return std::nullopt;
    }

    int asked = 0;
    int others = 0;
    QString caption, directory, filter, suffix;
    // Starts true, so a call passing false is visible as a change.
    bool askOverwrite = true;

private:
    QString m_answer;
};

} // namespace

// QTest runs init before and cleanup after every test slot; each _data slot fills the rows that
// its test slot reads with QFETCH.
class TestRssWriter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void golden_data();
    void golden();
    void itemRules_data();
    void itemRules();
    void longFeed_filesHoldTheWholeText();
    void outputPaths_data();
    void outputPaths();
    void export_reportsStatusAndProgress();
    void missingFolder_cannotCreateRss();
    void blockedChf_leavesAllFilesAsTheyWere_data();
    void blockedChf_leavesAllFilesAsTheyWere();
    void replacedFiles_keepPermissions();
    void emptyBaseName_refused_data();
    void emptyBaseName_refused();
    void imageFieldMissingFromChannel_exportEnds();
    void sections_data();
    void sections();
    void namespaces_data();
    void namespaces();
    void valuesReadBack_data();
    void valuesReadBack();
    void generatedGuid_isStable();
    void newChannelDefaults();
    void rssDate_data();
    void rssDate();
    void makeGuid_data();
    void makeGuid();
    void processExportFileName_data();
    void processExportFileName();

private:
    // Writes the tree with export_rssfile to "feed" in m_dir and returns the .rss bytes, or an
    // empty array on failure.
    QByteArray exportTree(const ChannelTree &tree);
    static QByteArray feedText(const ChannelTree &tree);
    // m_dir lives as long as the test object, so every exportTree call in every slot writes
    // feed.rss, feed.xml and feed.chf in the same folder, each export overwriting the last.
    QTemporaryDir m_dir;
};

void TestRssWriter::init() {
    // With this source the export's own clock reads give kFixedNow, the same instant feedText
    // passes to rssText.
    platform::Clock::setSource([] { return kFixedNow; });
}

void TestRssWriter::cleanup() {
    // An empty function is handed back so the pinned clock does not outlive the test.
    platform::Clock::setSource({});
}

QByteArray TestRssWriter::exportTree(const ChannelTree &tree) {
    // The base carries no extension; the export adds ".rss", and tests read feed.xml and feed.chf
    // beside it.
    const QString base = m_dir.filePath(QStringLiteral("feed"));
    if (const platform::Status exported = export_rssfile(tree, base, platform::Progress::mainStatusLine());
        !exported) {
        qWarning("export failed: %s", qPrintable(exported.error()));
        // An empty array on failure makes the caller's comparison with the feed text fail, and the
        // warning gives the export's reason.
        return {};
    }
    // Only the .rss bytes come back; callers read feed.xml and feed.chf themselves.
    return readFile(base + QStringLiteral(".rss"));
}

// The feed as the export writes it, built without files.
QByteArray TestRssWriter::feedText(const ChannelTree &tree) {
    // rssText is given the time explicitly, while the export reads it from the clock; both are
    // kFixedNow, so the two texts may be compared.
    const std::string text = rssText(tree, kFixedNow);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void TestRssWriter::golden_data() {
    // caseName names a folder under golden/ holding expected.rss and, for all but newchannel, a
    // tree.txt.
    QTest::addColumn<QString>("caseName");
    // newchannel: the new-channel defaults (no tree.txt); items: three items, escaping, one generated guid;
    // image: image block with its defaults, docs and rating; podcast: a podcast as the import keeps it
    // (declarations, attributes, extension sections of channel and items, CDATA HTML text).
    for (const char *name : {"newchannel", "items", "image", "podcast"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestRssWriter::golden() {
    QFETCH(QString, caseName);
    const QDir folder(QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/golden/") + caseName);
    const QString treeFile = folder.filePath(QStringLiteral("tree.txt"));
    // Without tree.txt the tree is the new-channel tree from the default boxes at the fixed
    // instant, which is the newchannel case.
    const ChannelTree tree = QFile::exists(treeFile) ? treeFromText(readFile(treeFile))
                                                     : newChannelTree(NewChannelBoxes::defaults(), kFixedNow);
    // The text form is taken before the export, so the last comparison can show the tree was left
    // as it was.
    const QByteArray before = treeToText(tree);

    const QByteArray rss = feedText(tree);
    // sameText prints every differing line, so a failure points at the lines that changed.
    QVERIFY(sameText(rss, readFile(folder.filePath(QStringLiteral("expected.rss")))));
    QCOMPARE(exportTree(tree), rss); // the export writes the same bytes (in pieces)
    // The .chf must hold exactly the document encoding of the given tree.
    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("feed.chf"))), DocumentFile().encode(tree));
    QCOMPARE(treeToText(tree), before); // the channel tree is not changed

    QString error;
    // Only the error matters here; the rows are discarded.
    readBack(rss, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error)); // well-formed, every prefix declared
}

void TestRssWriter::itemRules_data() {
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QStringList>("present");
    // present rows are whole lines, indentation included: channel children at two spaces, image
    // children at four, item children at five.
    QTest::addColumn<QStringList>("absent"); // no line starts with one of these

    const QByteArray channel = "Title\n\tT\nDescription\n\tD\n";
    // The first item's GUID field, in capitals, gives a guid line, and no line starting with a
    // generated isPermaLink="false" guid appears for either item.
    QTest::newRow("guid field in any case")
        << channel + "Item - a\n\tGUID\n\t\tg1\nItem - b\n\tTitle\n\t\tB" << strings({"     <guid>g1</guid>"})
        << strings({"     <guid isPermaLink=\"false\">"});
    // An empty Author value writes no author element, while two values under Category give two
    // category lines.
    QTest::newRow("empty value, two values")
        << channel + "Item - a\n\tAuthor\n\t\t[0] \n\tCategory\n\t\tx\n\t\ty"
        << strings({"     <category>x</category>", "     <category>y</category>"})
        << strings({"     <author></author>"});
    // "Pub Date" and "COMMENTS" come out as the element names pubDate and comments.
    QTest::newRow("section names") << channel + "Item - a\n\tPub Date\n\t\tp\n\tCOMMENTS\n\t\tc"
                                   << strings({"     <pubDate>p</pubDate>", "     <comments>c</comments>"})
                                   << QStringList();
    // A lower-case "item - a" is not taken as an item: no item element, no item-level link, and
    // its Link does not fill the channel link, which stays empty.
    QTest::newRow("lower-case item is stripped")
        << channel + "item - a\n\tLink\n\t\tL" << strings({"  <link></link>"})
        << strings({"   <item>", "   </item>", "     <link>"});
    // "Item" with no " - " and no name after it is still an item.
    QTest::newRow("item text without hyphen")
        << channel + "Item\n\tLink\n\t\tL" << strings({"   <item>", "   </item>"}) << QStringList();
    // Channel lines come from the channel's own sections: an item's description stays in its item.
    QTest::newRow("no channel description")
        << QByteArray("Title\n\tT\nItem - a\n\tDescription\n\t\tfirst\n\tTitle\n\t\tA")
        << strings({"     <description>first</description>", "     <title>A</title>"})
        << strings({"  <description>"});
    // With no channel Link the channel link line is empty, and the image's own link is written
    // only inside the image.
    QTest::newRow("no channel link, image link")
        << QByteArray("Title\n\tT\nImage\n\tlink\n\t\thttp://x/img")
        << strings({"  <link></link>", "    <link>http://x/img</link>"}) << QStringList();
    // An image with only a url gets height 31 and width 88 written for it, but no title line taken
    // from the channel title.
    QTest::newRow("image without height")
        << channel + "Image\n\turl\n\t\tu" << strings({"    <height>31</height>", "    <width>88</width>"})
        << strings({"    <title>T</title>"});
    // A channel holding only an empty Ttl still gets empty title and link lines, but no ttl line
    // and no channel description.
    QTest::newRow("empty channel title and link")
        << QByteArray("Ttl\n\t") << strings({"  <title></title>", "  <link></link>"})
        << strings({"  <ttl>", "  <description>"});
    // A value that is not UTF-8 (Windows-1252 from an old document) is written as UTF-8.
    QTest::newRow("windows-1252 value")
        << QByteArray("Title\n\tCaf\xe9") << strings({"  <title>Caf\xc3\xa9</title>"}) << QStringList();
}

void TestRssWriter::itemRules() {
    QFETCH(QByteArray, tree);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The feed is split on CR LF, so lines compare without line ends.
    const QStringList lines = QString::fromUtf8(feedText(treeFromText(tree))).split(QStringLiteral("\r\n"));
    // More than five lines shows a feed was written at all before the line checks run.
    QVERIFY(lines.size() > 5);
    for (const QString &line : present) {
        // present lines must appear somewhere as whole lines; absent entries are tested as starts
        // of every line.
        QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("missing: ") + line));
    }
    for (const QString &start : absent) {
        for (const QString &line : lines) {
            QVERIFY2(!line.startsWith(start), qPrintable(QStringLiteral("found: ") + line));
        }
    }
}

void TestRssWriter::longFeed_filesHoldTheWholeText() {
    // Several times the pieces the text is written in, so every piece must reach both files in order.
    ChannelTree tree = treeFromText("Title\n\tT");
    // 3000 items, each with a title that needs escaping and a description of 0 to 96 'x'
    // characters, give a feed of several hundred KiB.
    for (int i = 0; i < 3000; ++i) {
        TreeNode *item = tree.append(nullptr, "Item - " + std::to_string(i), ItemNode);
        tree.append(tree.append(item, "Title"), "Entry " + std::to_string(i) + " & more <text>");
        tree.append(tree.append(item, "Description"), std::string(size_t(i % 97), 'x'));
    }
    const QByteArray rss = feedText(tree);
    // This guard keeps the test meaningful: a feed much shorter would no longer span many written
    // pieces.
    QVERIFY(rss.size() > 300 * 1024);
    QVERIFY(sameText(exportTree(tree), rss));
    // feed.xml must be a byte-for-byte copy of the .rss.
    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("feed.xml"))), rss);
}

void TestRssWriter::outputPaths_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("base");
    // A name ending in .xml loses that extension, so the three files are named from "news".
    QTest::newRow("xml name") << "news.xml"
                              << "news";
    QTest::newRow("no extension") << "news"
                                  << "news";
    // A dot inside a folder name is not an extension: the base stays "v1.2/news".
    QTest::newRow("dotted folder") << "v1.2/news"
                                   << "v1.2/news";
}

void TestRssWriter::outputPaths() {
    QFETCH(QString, fileName);
    QFETCH(QString, base);
    QTemporaryDir dir;
    // The folder exists for the dotted row; the other rows ignore it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
    const ChannelTree tree = treeFromText("[1] Title\n\tT\n[2] Item - a\n\tTitle\n\t\tA");
    const platform::Status exported =
        export_rssfile(tree, dir.filePath(fileName), platform::Progress::mainStatusLine());
    QVERIFY2(exported, qPrintable(exported.error()));
    const QByteArray rss = readFile(dir.filePath(base + QStringLiteral(".rss")));
    QVERIFY(rss.contains("<title>A</title>"));
    QCOMPARE(readFile(dir.filePath(base + QStringLiteral(".xml"))), rss);
    ChannelTree saved;
    // loadChannelTree reads the written .chf back, so the document round-trips through the file.
    QVERIFY(loadChannelTree(saved, dir.filePath(base + QStringLiteral(".chf"))));
    QCOMPARE(treeToText(saved), treeToText(tree)); // the channel tree, not the stripped copy
}

void TestRssWriter::export_reportsStatusAndProgress() {
    RecordingStatusLine status;
    // 2 channel nodes taken out; the copy keeps 1 + 3 + 4 + 1 nodes of which 8 belong to items.
    const ChannelTree tree = treeFromText(
        "Title\n\tT\nStray\n[2] Item - a\n\tTitle\n\t\tA\n[2] Item - b\n\tTitle\n\t\tB\n\tAuthor\n\t\tL");
    // exportTree must succeed for the recorded status to mean anything.
    QVERIFY(!exportTree(tree).isEmpty());
    // Two messages: one when the export starts, one on success naming the document by file name
    // only.
    QCOMPARE(status.messages,
             (QStringList{
                 QStringLiteral("Exporting and saving RSS file"),
                 QStringLiteral("File feed.chf succesfully exported to RSS format, Data has been saved.")}));
    // The nodes of the two items, then the bar at rest once the export is over.
    QCOMPARE(status.maximums, (QList<int>{8, platform::StatusLine::kRestMaximum}));
    // The bar's position ends at 0 after the export.
    QCOMPARE(status.lastPosition, 0);
}

void TestRssWriter::missingFolder_cannotCreateRss() {
    // The "missing" folder is never created, so no file can be created under it.
    const QString base = m_dir.filePath(QStringLiteral("missing/feed"));
    const platform::Status exported = export_rssfile(newChannelTree(NewChannelBoxes::defaults(), kFixedNow),
                                                     base, platform::Progress::mainStatusLine());
    QVERIFY(!exported);
    const QString error = exported.error();
    // The system's reason follows the path.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create file ") + base + QStringLiteral(".rss: ")),
             qPrintable(error));
    // This matches the wording of the system's message for a missing folder.
    QVERIFY2(error.contains(QStringLiteral("No such file or directory")), qPrintable(error));
}

void TestRssWriter::blockedChf_leavesAllFilesAsTheyWere_data() {
    QTest::addColumn<bool>("oldFeed");
    QTest::newRow("an earlier export beside it") << true;
    QTest::newRow("first export") << false;
}

void TestRssWriter::blockedChf_leavesAllFilesAsTheyWere() {
    QFETCH(bool, oldFeed);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("feed"));
    // A directory named feed.chf cannot be opened as a file, so writing the document fails.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("feed.chf"))); // a folder where the document should go
    // Old .rss and .xml files with known text show whether the failed export replaced them; in the
    // first-export row none may appear.
    if (oldFeed) {
        for (const char *extension : {".rss", ".xml"}) {
            QFile file(base + QLatin1String(extension));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old feed");
        }
    }
    RecordingStatusLine status;
    const platform::Status exported = export_rssfile(treeFromText("Title\n\tT\n[2] Item - a\n\tTitle\n\t\tA"),
                                                     base, platform::Progress::mainStatusLine());
    QVERIFY(!exported);
    const QString error = exported.error();
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create file ") + base + QStringLiteral(".chf: ")),
             qPrintable(error));
    // The feed is not newer than the document: both stay as they were, and no temporary file is left.
    const QStringList expected =
        oldFeed ? strings({"feed.chf", "feed.rss", "feed.xml"}) : strings({"feed.chf"});
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would make
    // the list differ; sorting by name fixes the order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expected);
    if (oldFeed) {
        QCOMPARE(readFile(base + QStringLiteral(".rss")), QByteArray("old feed"));
        QCOMPARE(readFile(base + QStringLiteral(".xml")), QByteArray("old feed"));
    }
    // Only the start message is recorded: the failed export shows no success text.
    QCOMPARE(status.messages,
             QStringList{QStringLiteral("Exporting and saving RSS file")}); // no success text
    // A failed export leaves the bar at rest too.
    QCOMPARE(status.maximums.constLast(), platform::StatusLine::kRestMaximum);
    QCOMPARE(status.lastPosition, 0);
}

void TestRssWriter::replacedFiles_keepPermissions() {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("feed"));
    const ChannelTree tree = treeFromText("Title\n\tT");
    // The first export creates all three files, which then get new permissions.
    QVERIFY(export_rssfile(tree, base, platform::Progress::mainStatusLine()));
    const QFileDevice::Permissions groupRead =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    for (const char *extension : {".rss", ".xml", ".chf"}) {
        // Each of the three files gets the same permissions before the second export replaces
        // them.
        QVERIFY(QFile::setPermissions(base + QLatin1String(extension), groupRead));
    }
    // A second export with a different title replaces the contents of all three files.
    QVERIFY(export_rssfile(treeFromText("Title\n\tChanged"), base, platform::Progress::mainStatusLine()));
    // The changed title proves the files were really rewritten before their permissions are
    // checked.
    QVERIFY(readFile(base + QStringLiteral(".rss")).contains("<title>Changed</title>"));
    for (const char *extension : {".rss", ".xml", ".chf"}) {
        // Each replaced file must still carry the permissions set before the second export,
        // compared under a fixed mask.
        QCOMPARE(QFile::permissions(base + QLatin1String(extension)) & QFileDevice::Permissions(0x7077),
                 groupRead);
    }
}

void TestRssWriter::emptyBaseName_refused_data() {
    QTest::addColumn<QString>("name");
    // The rows give an empty name, an extension with no base name, and a folder with no file name.
    QTest::newRow("empty") << "";
    QTest::newRow("only an extension") << ".rss";
    QTest::newRow("folder only") << "sub/";
}

void TestRssWriter::emptyBaseName_refused() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path())); // a relative empty name would write here
    const platform::Status exported =
        export_rssfile(treeFromText("Title\n\tT"), name, platform::Progress::mainStatusLine());
    // The folder is restored before any check, because a failing QVERIFY returns at once and would
    // leave the process in the temporary folder.
    QDir::setCurrent(previous);
    QVERIFY(!exported);
    const QString error = exported.error();
    QVERIFY2(error.contains(QStringLiteral("file name is empty")), qPrintable(error));
    // Only "sub" remains, and it stays empty: nothing was written in either place.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             strings({"sub"}));
    QVERIFY(QDir(dir.filePath(QStringLiteral("sub")))
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestRssWriter::imageFieldMissingFromChannel_exportEnds() {
    // The image has a description, the channel none, and there are no items.
    const QByteArray rss = feedText(
        treeFromText("Title\n\tT\nLink\n\thttp://x/\nimage\n\turl\n\t\thttp://x/i.png\n\tdescription\n"
                     "\t\tabout the logo"));
    // The image's description sits at image depth, four spaces in.
    QVERIFY(rss.contains("\r\n    <description>about the logo</description>\r\n"));
    // A channel description would be two spaces in; none is written.
    QVERIFY(!rss.contains("\r\n  <description>")); // not taken for the channel
    QVERIFY(!rss.contains("<item>"));
}

void TestRssWriter::sections_data() {
    QTest::addColumn<QByteArray>("tree");
    // Each row lists lines that must appear in this order, with other lines allowed between them.
    QTest::addColumn<QStringList>("expected"); // lines that appear in this order

    const QByteArray channel = "Title\n\tT\nLink\n\thttp://x/\n";
    // Child nodes starting with '@' become attributes in tree order; an element with attributes
    // and no text closes itself.
    QTest::newRow("enclosure, only attributes")
        << channel + "Item - a\n\tenclosure\n\t\t@url\n\t\t\thttp://x/a.mp3\n\t\t@length\n\t\t\t1234\n"
                     "\t\t@type\n\t\t\taudio/mpeg"
        << strings({"     <enclosure url=\"http://x/a.mp3\" length=\"1234\" type=\"audio/mpeg\"/>"});
    // A guid with attribute and text is written as given, and the second item, lacking a guid,
    // gets none: the feed goes on to close the item and the channel.
    QTest::newRow("guid with isPermaLink, nothing generated")
        << channel + "Item - a\n\tguid\n\t\t@isPermaLink\n\t\t\tfalse\n\t\te1\nItem - b\n\ttitle\n\t\tB"
        << strings({"     <guid isPermaLink=\"false\">e1</guid>", "     <title>B</title>", "   </item>",
                    " </channel>"});
    QTest::newRow("category with domain, source with url")
        << channel + "Item - a\n\tcategory\n\t\t@domain\n\t\t\thttp://x/c\n\t\tTech\n\tsource\n\t\t@url\n"
                     "\t\t\thttp://y/rss\n\t\tY"
        << strings({"     <category domain=\"http://x/c\">Tech</category>",
                    "     <source url=\"http://y/rss\">Y</source>"});
    // The attribute value escapes &, ", < and > as entities.
    QTest::newRow("attribute escaped")
        << channel + "Item - a\n\tenclosure\n\t\t@url\n\t\t\thttp://x/?a=1&b=\"2\"<3>"
        << strings({"     <enclosure url=\"http://x/?a=1&amp;b=&quot;2&quot;&lt;3&gt;\"/>"});
    // Sections nest to any depth, each level two spaces further in (item children at five, their
    // children at seven).
    QTest::newRow("nested item section")
        << channel + "Item - a\n\tmedia:content\n\t\t@url\n\t\t\thttp://x/p.jpg\n\t\t@medium\n\t\t\timage\n"
                     "\t\tmedia:title\n\t\t\t@type\n\t\t\t\tplain\n\t\t\tA picture\n\t\tmedia:thumbnail\n"
                     "\t\t\t@url\n\t\t\t\thttp://x/t.jpg\n\tdc:creator\n\t\tAnn"
        << strings({"     <media:content url=\"http://x/p.jpg\" medium=\"image\">",
                    "       <media:title type=\"plain\">A picture</media:title>",
                    "       <media:thumbnail url=\"http://x/t.jpg\"/>", "     </media:content>",
                    "     <dc:creator>Ann</dc:creator>"});
    // Opening a document capitalises top-level names; the feed gets the names back.
    QTest::newRow("channel extensions after the fixed lines, in tree order")
        << channel + "Itunes:author\n\tAnn\nCloud\n\t@domain\n\t\trpc.x\n\t@port\n\t\t80\nImage\n\turl\n"
                     "\t\thttp://x/i.png\nTextInput\n\ttitle\n\t\tSearch\n\tname\n\t\tq\nSkipHours\n\thour\n"
                     "\t\t1\n\thour\n\t\t2\nLanguage\n\ten\nItem - a\n\ttitle\n\t\tA"
        << strings({"  <language>en</language>", "  </image>", "  <itunes:author>Ann</itunes:author>",
                    "  <cloud domain=\"rpc.x\" port=\"80\"/>", "  <textInput>", "    <title>Search</title>",
                    "    <name>q</name>", "  </textInput>", "  <skipHours>", "    <hour>1</hour>",
                    "    <hour>2</hour>", "  </skipHours>", "   <item>"});
    // "Pub Date" becomes pubDate, while a prefixed name keeps its letter case exactly.
    QTest::newRow("prefixed item names keep their letter case")
        << channel + "Item - a\n\tPub Date\n\t\tp\n\titunes:isClosedCaptioned\n\t\tYes"
        << strings({"     <pubDate>p</pubDate>",
                    "     <itunes:isClosedCaptioned>Yes</itunes:isClosedCaptioned>"});
    // Element names are made once per name, place and depth: each of them must keep its own.
    QTest::newRow("one name at several places and depths")
        << channel + "Group\n\tTitle\n\t\tD\nItem - a\n\tTitle\n\t\tA\n\tgroup\n\t\tTitle\n\t\t\tB\n"
                     "\t\tgroup\n\t\t\tTitle\n\t\t\t\tC\nItem - b\n\tTitle\n\t\tE"
        << strings({"  <group>", "    <Title>D</Title>", "  </group>", "     <title>A</title>",
                    "     <group>", "       <Title>B</Title>", "       <group>", "         <Title>C</Title>",
                    "       </group>", "     </group>", "     <title>E</title>"});
    {
        // Two items with 40 fields each give 80 expected lines, so a name is made many times over
        // and must stay right past any remembered set.
        QByteArray items;
        QStringList lines;
        for (const char *item : {"a", "b"}) {
            items += QByteArray("Item - ") + item + "\n";
            for (int f = 0; f < 40; ++f) {
                items += "\tField" + QByteArray::number(f) + "\n\t\t" + item + QByteArray::number(f) + "\n";
                // Both %1 take f and %2 takes the value, e.g. "     <field3>a3</field3>".
                lines << QStringLiteral("     <field%1>%2</field%1>")
                             .arg(f)
                             .arg(QLatin1String(item) + QString::number(f));
            }
        }
        QTest::newRow("more field names than are remembered") << channel + items << lines;
    }
    // LastBuildDate, Generator and PubDate in the tree are dropped for regenerated lines: one
    // generator line and a pubDate at the fixed instant.
    QTest::newRow("regenerated channel lines are not repeated")
        << channel + "LastBuildDate\n\tMon, 01 Jan 2001 00:00:00 GMT\nGenerator\n\tOther\nPubDate\n\told"
        << strings({" <generator>Tidewell 0.30b</generator>",
                    "  <pubDate>Tue, 09 Dec 2003 14:05:09 GMT</pubDate>", " </channel>"});
}

void TestRssWriter::sections() {
    QFETCH(QByteArray, tree);
    QFETCH(QStringList, expected);
    const QByteArray rss = feedText(treeFromText(tree));
    const QStringList lines = QString::fromUtf8(rss).split(QStringLiteral("\r\n"));
    // from moves past each match, so every expected line must be found after the one before it.
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
        from = at + 1;
    }
    // These two checks run for every row: there is always one generator line, and no trace of the
    // dropped old values.
    QCOMPARE(QString::fromUtf8(rss).count(QStringLiteral("<generator>")), 1);
    QVERIFY(!rss.contains("Other") && !rss.contains("2001"));
    QString error;
    readBack(rss, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestRssWriter::namespaces_data() {
    QTest::addColumn<QByteArray>("tree");
    // rssTag is the whole opening rss line, declarations in order.
    QTest::addColumn<QString>("rssTag");

    const QByteArray item = "Item - a\n\tdc:creator\n\t\tAnn\n";
    QTest::newRow("no prefix") << QByteArray("Title\n\tT\n") + "Item - a\n\ttitle\n\t\tA"
                               << "<rss version=\"2.0\">";
    // A top-level "@xmlns:dc" node is a declaration from the source, kept with its own address.
    QTest::newRow("declaration kept from the source")
        << "@xmlns:dc\n\thttp://example.com/dc-as-declared\nTitle\n\tT\n" + item
        << "<rss version=\"2.0\" xmlns:dc=\"http://example.com/dc-as-declared\">";
    // With no declaration, the dc prefix used by the item gets its usual address added.
    QTest::newRow("made here: the usual namespace")
        << "Title\n\tT\n" + item << "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
    // The source's default and content declarations come first, in source order; then the channel
    // extension's prefix and the item's dc prefix are added in order of first use.
    QTest::newRow("kept and added, default namespace")
        << "@xmlns\n\thttp://example.com/default\n@xmlns:content\n\thttp://purl.org/rss/1.0/modules/content/"
           "\n"
           "Itunes:explicit\n\tno\n" +
               item
        << "<rss version=\"2.0\" xmlns=\"http://example.com/default\" "
           "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
           "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
    // A prefix used only in an attribute name still gets a declaration.
    QTest::newRow("prefix only in an attribute name")
        << QByteArray("Title\n\tT\nItem - a\n\tenclosure\n\t\t@podcast:role\n\t\t\thost\n\t\t@url\n\t\t\tu")
        << "<rss version=\"2.0\" xmlns:podcast=\"https://podcastindex.org/namespace/1.0\">";
    // Blanks around the declared address are dropped in the tag.
    QTest::newRow("blanks around a declared address")
        << QByteArray("@xmlns:itunes\n\t http://www.itunes.com/dtds/podcast-1.0.dtd \nTitle\n\tT\n"
                      "Itunes:author\n\tAnn")
        << "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
           "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">";
    // A prefix with no known address gets an address made from the prefix.
    QTest::newRow("unknown prefix") << QByteArray("Title\n\tT\nItem - a\n\tfoo:bar\n\t\tx")
                                    << "<rss version=\"2.0\" xmlns:foo=\"urn:x-undeclared-prefix:foo\">";
    // Where the prefixes are first used, in tree order, decides the order of their declarations.
    QTest::newRow("item before the channel sections, other order")
        << QByteArray("Item - a\n\tdc:creator\n\t\tAnn\n\tfoo:bar\n\t\tx\nTitle\n\tT\nfoo:baz\n\ty\n"
                      "dc:rights\n\tR")
        << "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:foo=\"urn:x-undeclared-prefix:foo\">";
    // With the channel sections first, foo is met before dc, reversing the order of the row above.
    QTest::newRow("items after the channel sections that use their prefixes")
        << QByteArray(
               "Title\n\tT\nfoo:baz\n\ty\ndc:rights\n\tR\nItem - a\n\tdc:creator\n\t\tAnn\n\tfoo:bar\n\t\tx")
        << "<rss version=\"2.0\" xmlns:foo=\"urn:x-undeclared-prefix:foo\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
    // An empty dc declaration counts as none, so dc gets its usual address; the second media
    // declaration is ignored; xml:lang needs no declaration and gets none.
    QTest::newRow("empty or repeated declaration, xml prefix")
        << QByteArray("@xmlns:dc\n\t[0] "
                      "\n@xmlns:media\n\thttp://search.yahoo.com/mrss/\n@xmlns:media\n\thttp://other/\n"
                      "Item - a\n\tmedia:title\n\t\t@xml:lang\n\t\t\ten\n\t\tM\n\tdc:creator\n\t\tAnn")
        << "<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
}

void TestRssWriter::namespaces() {
    QFETCH(QByteArray, tree);
    QFETCH(QString, rssTag);
    const ChannelTree parsed = treeFromText(tree);
    const QByteArray rss = feedText(parsed);
    // The whole opening rss line is compared, so any added, missing or reordered declaration
    // shows.
    QCOMPARE(lineStartingWith(rss, QStringLiteral("<rss")), rssTag);
    // The export reads the items once for the feed and the document, and must give the same bytes for
    // every place a prefix can be used first.
    QCOMPARE(exportTree(parsed), rss);
    // The document written beside the feed is the encoding of the same parsed tree.
    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("feed.chf"))), DocumentFile().encode(parsed));
    QVERIFY(!rss.contains("  <xmlns")); // declarations are never channel lines
    QString error;
    readBack(rss, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestRssWriter::valuesReadBack_data() {
    QTest::addColumn<QByteArray>("value");
    // The value holds markup, entities, a "]]>" that CDATA cannot hold unsplit, and quotes; all
    // must read back as written.
    QTest::newRow("markup and entities")
        << QByteArray("<p>Caf\xc3\xa9 &amp; cr\xc3\xa8me &nbsp;</p> ]]> \"q\"");
    QTest::newRow("indented HTML with blank lines")
        << QByteArray("\n    <div>\n\t<p>One</p>\n\n\n    <p>Two</p>\n    </div>\n  ");
    // Raw line breaks in XML text are normalised by readers, so CR LF and a lone CR can only
    // survive as character references.
    QTest::newRow("CR LF and lone CR") << QByteArray("a\r\nb\rc\n\nd");
    // \x01 and \x0b cannot appear in XML 1.0 text and are dropped; the TAB between them is kept.
    QTest::newRow("control characters XML cannot hold") << QByteArray("a\x01b\x0b\tc");
    // \x7f is a legal XML character and is kept, unlike \x01.
    QTest::newRow("long value, one of each kind between plain runs") << QByteArray(
        "plain words\x01then more\ttabbed & <marked> words\x7f\nsecond line\rend \xc3\xa9t\xc3\xa9");
}

void TestRssWriter::valuesReadBack() {
    QFETCH(QByteArray, value);
    // The item holds an empty content:encoded section and an enclosure with an empty @url
    // attribute node; the value is added under both.
    ChannelTree tree = treeFromText("Title\n\tT\nItem - a\n\tcontent:encoded\n\tenclosure\n\t\t@url");
    // Top-level node 1 is the item, since Title is node 0.
    TreeNode *item = tree.topLevel(1);
    // child(0) is content:encoded; child(1)->child(0) is the @url node under enclosure.
    tree.append(item->child(0), value.toStdString());
    tree.append(item->child(1)->child(0), value.toStdString());
    const QByteArray rss = feedText(tree);
    // Every line ends in CR LF, and the value's line breaks are references: the element is one line.
    QCOMPARE(rss.count('\n'), rss.count("\r\n"));
    QCOMPARE(rss.count('\r'), rss.count("\r\n"));
    const QString line = lineStartingWith(rss, QStringLiteral("     <content:encoded>"));
    QVERIFY2(line.endsWith(QLatin1String("</content:encoded>")), qPrintable(line));

    QString error;
    const QStringList rows = readBack(rss, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // What a reader gets, in text and in an attribute: every character as it was, line breaks (CR LF,
    // lone CR) and TABs too; only control characters XML cannot hold are left out.
    QString text = QString::fromUtf8(value);
    // The pattern removes the C0 controls other than TAB, LF and CR, which XML 1.0 cannot hold;
    // e.g. "a\x01b\x0b\tc" becomes "ab\tc".
    text.remove(QRegularExpression(QStringLiteral("[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f]")));
    // The element text must read back as the whole value, line breaks included.
    QVERIFY(rows.contains(QStringLiteral("rss/channel/item/content:encoded=") + text));
    // The attribute must read back the same, so line breaks and TABs survive in attributes as
    // well.
    QVERIFY(rows.contains(QStringLiteral("rss/channel/item/enclosure@url=") + text));
}

void TestRssWriter::generatedGuid_isStable() {
    const QByteArray channel = "Title\n\tT\nLink\n\thttp://x/\n";
    const QByteArray item = "Item - a\n\tTitle\n\t\tFirst\n\tLink\n\t\thttp://x/1\n";
    // guidOf finds the first line starting with a guid element at item depth.
    const auto guidOf = [](const QByteArray &tree) {
        return lineStartingWith(feedText(treeFromText(tree)), QStringLiteral("     <guid"));
    };
    const QString guid = guidOf(channel + item);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^     <guid isPermaLink=\"false\">TW([0-9A-F]{32})</guid>$"))
            .match(guid);
    QVERIFY2(match.hasMatch(), qPrintable(guid));
    // Read as RFC 4122 bytes, the 16 bytes form a name-based SHA-1 UUID, so the same inputs always
    // give the same guid.
    QCOMPARE(QUuid::fromRfc4122(QByteArray::fromHex(match.captured(1).toLatin1())).version(), QUuid::Sha1);
    QCOMPARE(guidOf(channel + item), guid); // exported again: the same guid
    // The guid belongs to the last item, and follows the channel link and the item's link and title.
    QCOMPARE(guidOf(channel + "Item - z\n\tTitle\n\t\tOther\n" + item), guid);
    // A different item title, item link or channel link each give a different guid.
    QVERIFY(guidOf(channel + "Item - a\n\tTitle\n\t\tSecond\n\tLink\n\t\thttp://x/1\n") != guid);
    QVERIFY(guidOf(channel + "Item - a\n\tTitle\n\t\tFirst\n\tLink\n\t\thttp://x/2\n") != guid);
    QVERIFY(guidOf("Title\n\tT\nLink\n\thttp://y/\n" + item) != guid);
}

void TestRssWriter::newChannelDefaults() {
    // The boxes supply title, link and description, in that order.
    const ChannelTree tree =
        newChannelTree({QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("D")}, kFixedNow);
    QCOMPARE(treeToText(tree),
             QByteArray("[1] Title\n\t[0] T\n[1] Link\n\t[0] L\n[1] Description\n\t[0] D\n"
                        "[1] Language\n\t[0] en-us\n[0] Copyright\n\t[0] \n[0] ManagingEditor\n"
                        "\t[0] \n[0] WebMaster\n\t[0] \n[0] Ttl\n\t[0] 30\n[0] pubDate\n"
                        "\t[0] Tue, 09 Dec 2003 14:05:09 GMT\n"));
    const NewChannelBoxes boxes = NewChannelBoxes::defaults();
    QCOMPARE(boxes.title, QStringLiteral("New title"));
    QCOMPARE(boxes.description, QStringLiteral("Description of feed"));
    // Only the start of the default link is checked.
    QVERIFY(boxes.link.startsWith(QStringLiteral("http")));
}

void TestRssWriter::rssDate_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    // A UTC time is written as it is, ending in GMT.
    QTest::newRow("utc") << kFixedNow << "Tue, 09 Dec 2003 14:05:09 GMT";
    // Local times are converted: the letters GMT are true.
    QTest::newRow("east of utc, previous day in utc")
        << QDateTime(QDate(2004, 1, 1), QTime(1, 0, 0), QTimeZone(5 * 3600))
        << "Wed, 31 Dec 2003 20:00:00 GMT";
    // 23:59:59 at UTC-7 is 06:59:59 UTC on the next day.
    QTest::newRow("west of utc") << QDateTime(QDate(2003, 7, 4), QTime(23, 59, 59), QTimeZone(-7 * 3600))
                                 << "Sat, 05 Jul 2003 06:59:59 GMT";
}

void TestRssWriter::rssDate() {
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    // A German default locale would change day and month names if the formatting followed the
    // locale.
    QLocale::setDefault(QLocale(QLocale::German)); // day and month names stay English
    QCOMPARE(channel::rssDate(time), expected);
    QLocale::setDefault(QLocale::c());
}

void TestRssWriter::makeGuid_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("same");
    // Each row makes a guid from two part triples and says whether they must match.
    QTest::newRow("same parts") << strings({"http://x/", "http://x/1", "One"})
                                << strings({"http://x/", "http://x/1", "One"}) << true;
    QTest::newRow("other title") << strings({"http://x/", "http://x/1", "One"})
                                 << strings({"http://x/", "http://x/1", "one"}) << false;
    // "ab"+"c" and "a"+"bc" join to the same text, so a different guid shows the parts are kept
    // apart.
    QTest::newRow("parts joined differently")
        << strings({"http://x/", "ab", "c"}) << strings({"http://x/", "a", "bc"}) << false;
    // An empty part and a single blank must give different guids.
    QTest::newRow("empty parts") << strings({"", "", ""}) << strings({"", "", " "}) << false;
}

void TestRssWriter::makeGuid() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, same);
    const auto guid = [](const QStringList &parts) {
        // Each QString goes to make_guid as UTF-8 through toStdString.
        const std::string a = parts[0].toStdString(), b = parts[1].toStdString(), c = parts[2].toStdString();
        return make_guid(a, b, c);
    };
    // Every guid has the TW form checked in generatedGuid_isStable.
    QVERIFY(QRegularExpression(QStringLiteral("^TW[0-9A-F]{32}$")).match(guid(first)).hasMatch());
    QCOMPARE(guid(first) == guid(second), same);
}

void TestRssWriter::processExportFileName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("expected");
    // A title starting "Untitled" marks a document never saved, so the save dialog is asked.
    QTest::newRow("untitled, chosen") << "Untitled 1"
                                      << "/tmp/a.rss" << true << "/tmp/a.rss";
    QTest::newRow("untitled, cancelled") << "Untitled 2"
                                         << "" << true << "";
    // A file name starting "untitled" in lower case also leads to the dialog.
    QTest::newRow("any letter case") << "/docs/untitled notes.chf"
                                     << "/tmp/b.rss" << true << "/tmp/b.rss";
    // A real document path comes back unchanged and no dialog is shown.
    QTest::newRow("document path") << "/docs/news.chf"
                                   << "/tmp/never.rss" << false << "/docs/news.chf";
}

void TestRssWriter::processExportFileName() {
    QFETCH(QString, title);
    QFETCH(QString, answer);
    QFETCH(bool, asks);
    QFETCH(QString, expected);
    SaveDialogProbe probe(answer);
    // The second argument is the channel title the proposed file name is made from.
    QCOMPARE(channel::processExportFileName(title, QStringLiteral("Harbour news: tides/weather")), expected);
    QCOMPARE(probe.asked, asks ? 1 : 0);
    QCOMPARE(probe.others, 0);
    if (asks) {
        QCOMPARE(probe.caption, QStringLiteral("Save as"));
        // ':' and '/' become '_' and ".rss" is added: "Harbour news: tides/weather" gives "Harbour
        // news_ tides_weather.rss".
        QCOMPARE(probe.directory, QStringLiteral("Harbour news_ tides_weather.rss")); // proposed name
        QCOMPARE(probe.filter, QStringLiteral("RSS files (*.rss);;XML file (*.xml)"));
        QCOMPARE(probe.suffix, QStringLiteral("rss"));
        // The save dialog is asked not to prompt about overwriting.
        QVERIFY(!probe.askOverwrite);
    }
    // Save as always asks.
    SaveDialogProbe saveAs(answer);
    // The dialog's answer comes back unchanged, empty when cancelled.
    QCOMPARE(saveAsFileName(QString()), answer);
    // Here the proposed name is "news.rss", not a name made from a channel title.
    QCOMPARE(saveAs.directory, QStringLiteral("news.rss"));
    QCOMPARE(saveAs.asked, 1);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, and the moc include supplies the
// Q_OBJECT code for a class defined in this .cpp.
QTEST_GUILESS_MAIN(TestRssWriter)
#include "tst_rsswriter.moc"
