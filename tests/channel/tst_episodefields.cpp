/*
 * Tests the episode-field layer of channel items: reading podcast sections from an item node,
 * writing them back into the tree, judging values, and formatting durations. Each item is built
 * from indented text with treeFromText, and each expected result is written as a compact
 * "name=value|…" string that fieldsFrom turns into a whole EpisodeFields, so every row compares
 * complete structs. The write tests wrap each writeEpisodeFields call between startRecording and
 * takeRecording. The recorded TreeChanges can then be checked for emptiness, or undone and redone
 * as one unit.
 */
#include "channel/channeledit.h"
#include "channel/channeltreemodel.h"
#include "channel/episodefields.h"
#include "treetext.h"

#include <QTest>

using namespace tidewell::channel;
using tidewell::test::treeFromText;
using tidewell::test::treeToText;

namespace {

// Fields from "name=value" pairs separated by '|': url length type duration episode season episodeType
// explicit image transcript transcriptType chapters chaptersType.
EpisodeFields fieldsFrom(const QString &text) {
    EpisodeFields fields;
    // Maps each short name to a pointer to a QString member, so a single loop can assign any of
    // the thirteen fields.
    const std::pair<const char *, QString EpisodeFields::*> names[] = {
        {"url", &EpisodeFields::mediaAddress},
        {"length", &EpisodeFields::mediaLength},
        {"type", &EpisodeFields::mediaType},
        {"duration", &EpisodeFields::duration},
        {"episode", &EpisodeFields::episode},
        {"season", &EpisodeFields::season},
        {"episodeType", &EpisodeFields::episodeType},
        {"explicit", &EpisodeFields::explicitContent},
        {"image", &EpisodeFields::image},
        {"transcript", &EpisodeFields::transcriptAddress},
        {"transcriptType", &EpisodeFields::transcriptType},
        {"chapters", &EpisodeFields::chaptersAddress},
        {"chaptersType", &EpisodeFields::chaptersType},
    };
    // SkipEmptyParts turns an empty string into a default EpisodeFields, which rows use to mean
    // "no fields at all".
    for (const QString &pair : text.split(u'|', Qt::SkipEmptyParts)) {
        // The name is the text before the first '='. The value, section(u'=', 1), is everything
        // after it, including any further '='. Values are not trimmed, so "episode= 4 " keeps its
        // blanks for the trimming row.
        const QString name = pair.section(u'=', 0, 0);
        bool known = false;
        for (const auto &[key, field] : names) {
            if (name == QLatin1String(key)) {
                fields.*field = pair.section(u'=', 1);
                known = true;
            }
        }
        // A misspelled name in a row stops the run instead of silently leaving that field empty.
        if (!known) {
            qFatal("unknown field name %s", qPrintable(name));
        }
    }
    return fields;
}

// An episode as an import of a podcast feed leaves it.
const QByteArray kImported = "[2] Item - Ep 1\n"
                             "\tTitle\n\t\tEp 1\n"
                             "\tLink\n\t\thttp://example.com/1\n"
                             "\tenclosure\n\t\t@url\n\t\t\thttp://example.com/1.mp3\n"
                             "\t\t@length\n\t\t\t5012\n\t\t@type\n\t\t\taudio/mpeg\n"
                             "\titunes:duration\n\t\t00:01:02\n"
                             "\titunes:episode\n\t\t3\n"
                             "\titunes:season\n\t\t2\n"
                             "\titunes:episodeType\n\t\tbonus\n"
                             "\titunes:explicit\n\t\tfalse\n"
                             "\titunes:image\n\t\t@href\n\t\t\thttp://example.com/1.jpg\n"
                             "\tpodcast:transcript\n\t\t@url\n\t\t\thttp://example.com/1.vtt\n"
                             "\t\t@type\n\t\t\ttext/vtt\n"
                             "\tpodcast:chapters\n\t\t@url\n\t\t\thttp://example.com/1.json\n"
                             "\t\t@type\n\t\t\tapplication/json+chapters\n";
// The fields of kImported. The same pair serves as the expected read result, a complete write
// input and a row with no problem.
const QString kImportedFields =
    QStringLiteral("url=http://example.com/1.mp3|length=5012|type=audio/mpeg|duration=00:01:02|"
                   "episode=3|season=2|episodeType=bonus|explicit=false|"
                   "image=http://example.com/1.jpg|transcript=http://example.com/1.vtt|"
                   "transcriptType=text/vtt|chapters=http://example.com/1.json|"
                   "chaptersType=application/json+chapters");

} // namespace

class TestEpisodeFields final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void write_data();
    void write();
    void write_undoneAsOneRecording();
    void updateItem_keepsEpisode();
    void problem_data();
    void problem();
    void duration_data();
    void duration();
};

// Each row pairs item text with the fields expected from it; an empty string expects every field
// empty.
void TestEpisodeFields::read_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("expected");

    QTest::newRow("imported podcast item") << kImported << kImportedFields;
    QTest::newRow("no episode sections") << QByteArray("[2] Item - a\n\tTitle\n\t\ta") << "";
    // The item section carries no "[2]" marker, and the row expects section names to match in any
    // case, values to be trimmed and the later of two enclosures to be used: url=second.
    QTest::newRow("names in another case, blanks, last section wins")
        << QByteArray("Item - a\n\tENCLOSURE\n\t\t@url\n\t\t\tfirst\n\tEnclosure\n\t\t@url\n\t\t\t  second \n"
                      "\tITUNES:Duration\n\t\t 62 ")
        << "url=second|duration=62";
    // Reading maps "yes" to "true" and "clean" to "false", unlike episodeFieldsProblem, which
    // rejects "yes".
    QTest::newRow("explicit yes") << QByteArray("Item - a\n\titunes:explicit\n\t\tyes") << "explicit=true";
    QTest::newRow("explicit clean") << QByteArray("Item - a\n\titunes:explicit\n\t\tclean")
                                    << "explicit=false";
    // Attribute names match case-sensitively, so "@URL" is ignored and only the length is read.
    QTest::newRow("attribute names are exact")
        << QByteArray("Item - a\n\tenclosure\n\t\t@URL\n\t\t\tx\n\t\t@length\n\t\t\t1") << "length=1";
}

void TestEpisodeFields::read() {
    QFETCH(QByteArray, item);
    QFETCH(QString, expected);
    const ChannelTree tree = treeFromText(item);
    QCOMPARE(readEpisodeFields(tree.firstTopLevel()), fieldsFrom(expected));
}

void TestEpisodeFields::write_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QByteArray>("expected");

    // kImported with every episode section removed. Writing empty fields to kImported must give
    // exactly this back.
    const QByteArray bare = "[2] Item - Ep 1\n\tTitle\n\t\tEp 1\n\tLink\n\t\thttp://example.com/1\n";
    // Writing every field to a bare item must add the sections in the same order and layout an
    // import produces.
    QTest::newRow("every field on a new item: the import's shape") << bare << kImportedFields << kImported;
    QTest::newRow("same values: nothing changes") << kImported << kImportedFields << kImported;
    QTest::newRow("one value changed in place")
        << kImported << QString(kImportedFields).replace(QStringLiteral("5012"), QStringLiteral("7000"))
        << QByteArray(kImported).replace("5012", "7000");
    QTest::newRow("everything emptied") << kImported << "" << bare;
    // With no media address, the whole enclosure is removed even though length and type are given;
    // the unrelated section x stays.
    QTest::newRow("no media address: enclosure goes whole")
        << QByteArray("Item - a\n\tenclosure\n\t\t@url\n\t\t\tu\n\t\t@length\n\t\t\t1\n\tx\n\t\ty")
        << "length=1|type=audio/mpeg" << QByteArray("Item - a\n\tx\n\t\ty");
    // Only the emptied @type goes; @url and the unmanaged @podcast:role stay in their order.
    QTest::newRow("emptied attribute goes, the others and foreign ones stay")
        << QByteArray(
               "Item - a\n\tenclosure\n\t\t@podcast:role\n\t\t\thost\n\t\t@url\n\t\t\tu\n\t\t@type\n\t\t\tt")
        << "url=u" << QByteArray("Item - a\n\tenclosure\n\t\t@podcast:role\n\t\t\thost\n\t\t@url\n\t\t\tu");
    // The added @type goes after the existing attributes and before the element's text child.
    QTest::newRow("new attribute before the element's text")
        << QByteArray("Item - a\n\tpodcast:transcript\n\t\t@url\n\t\t\tu\n\t\tspoken text")
        << "transcript=u|transcriptType=text/plain"
        << QByteArray(
               "Item - a\n\tpodcast:transcript\n\t\t@url\n\t\t\tu\n\t\t@type\n\t\t\ttext/plain\n\t\tspoken "
               "text");
    // An existing section keeps its imported upper-case name when its value changes.
    QTest::newRow("imported case of a name kept")
        << QByteArray("Item - a\n\tITUNES:EPISODE\n\t\t1") << "episode=2"
        << QByteArray("Item - a\n\tITUNES:EPISODE\n\t\t2");
    QTest::newRow("values trimmed") << QByteArray("Item - a") << "episode= 4 "
                                    << QByteArray("Item - a\n\titunes:episode\n\t\t4");
}

void TestEpisodeFields::write() {
    QFETCH(QByteArray, item);
    QFETCH(QString, fields);
    QFETCH(QByteArray, expected);
    ChannelTreeModel model;
    model.replaceTree(treeFromText(item));
    model.startRecording();
    writeEpisodeFields(model, model.tree().firstTopLevel(), fieldsFrom(fields));
    const TreeChanges changes = model.takeRecording();
    // Both sides go through treeFromText and treeToText, so differences in how the text was
    // written don't count.
    QCOMPARE(treeToText(model.tree()), treeToText(treeFromText(expected)));
    // Only rows whose input equals the expected output check the recording. Rewriting identical
    // values must record no change.
    if (item == expected) {
        QVERIFY(changes.empty());
    }
}

void TestEpisodeFields::write_undoneAsOneRecording() {
    ChannelTreeModel model;
    model.replaceTree(treeFromText(kImported));
    const QByteArray before = treeToText(model.tree());
    model.startRecording();
    // One write mixes a changed value, an attribute removal (type) and a whole element removal
    // (chapters, both fields emptied).
    EpisodeFields fields = fieldsFrom(kImportedFields);
    fields.mediaType.clear();
    fields.season = QStringLiteral("9");
    fields.chaptersAddress.clear();
    fields.chaptersType.clear();
    writeEpisodeFields(model, model.tree().firstTopLevel(), fields);
    const TreeChanges changes = model.takeRecording();
    const QByteArray after = treeToText(model.tree());
    QCOMPARE(readEpisodeFields(model.tree().firstTopLevel()), fields);
    // Undoing and redoing the single recording must reproduce the exact texts from before and
    // after the write.
    model.undoChanges(changes);
    QCOMPARE(treeToText(model.tree()), before);
    model.redoChanges(changes);
    QCOMPARE(treeToText(model.tree()), after);
}

void TestEpisodeFields::updateItem_keepsEpisode() {
    ChannelTreeModel model;
    // The channel's title section is top-level 0, the imported item 1 and another item 2. Index 1
    // is not last, so a remove-and-append update would be caught.
    model.replaceTree(treeFromText("[1] Title\n\tShow\n" + kImported + "[2] Item - Ep 2\n\tTitle\n\t\tEp 2"));
    TreeNode *item = model.tree().topLevel(1);
    ItemFields fields = readItemFields(item);
    fields.title = QStringLiteral("Episode one");
    fields.description = QStringLiteral("New words");
    // updateItem must return the same node rather than a replacement, and leave the episode
    // sections it does not manage untouched.
    QCOMPARE(updateItem(model, item, fields), item);
    QCOMPARE(model.tree().topLevel(1), item); // in its place
    QCOMPARE(readEpisodeFields(item), fieldsFrom(kImportedFields));
}

void TestEpisodeFields::problem_data() {
    QTest::addColumn<QString>("fields");
    // The problem column holds a substring of the expected message, not the whole text.
    QTest::addColumn<QString>("problem"); // a part of it; empty: none

    QTest::newRow("every field sound") << kImportedFields << "";
    QTest::newRow("nothing") << ""
                             << "";
    // A length must be a plain non-negative byte count. "1:02" and "-5" fail, while "0" passes.
    QTest::newRow("length in seconds notation") << "length=1:02"
                                                << "not a number of bytes";
    QTest::newRow("negative length") << "length=-5"
                                     << "not a number of bytes";
    QTest::newRow("zero length") << "length=0"
                                 << "";
    // The message quotes the rejected value, here "0" and below "two".
    QTest::newRow("episode 0") << "episode=0"
                               << "episode number \"0\"";
    QTest::newRow("season text") << "season=two"
                                 << "season number \"two\"";
    // Episode types are matched case-sensitively, so "Full" fails.
    QTest::newRow("episode type") << "episodeType=Full"
                                  << "not full, trailer or bonus";
    QTest::newRow("explicit yes") << "explicit=yes"
                                  << "true or false";
    // Durations may be plain seconds or MM:SS, even with minutes above 59, but with hours present
    // the minutes must stay at 59 or below.
    QTest::newRow("duration seconds") << "duration=3725"
                                      << "";
    QTest::newRow("duration MM:SS") << "duration=62:05"
                                    << "";
    QTest::newRow("duration minutes over 59 with hours") << "duration=1:75:00"
                                                         << "duration";
    QTest::newRow("duration words") << "duration=1 hour"
                                    << "duration";
}

void TestEpisodeFields::problem() {
    QFETCH(QString, fields);
    QFETCH(QString, problem);
    const QString found = episodeFieldsProblem(fieldsFrom(fields));
    if (problem.isEmpty()) {
        // An expected empty problem demands an empty result, not just a matching substring.
        QCOMPARE(found, QString());
    } else {
        // On failure the actual message is printed, so a reworded message shows what changed.
        QVERIFY2(found.contains(problem), qPrintable(found));
    }
}

void TestEpisodeFields::duration_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("minute and seconds") << qint64(62) << "00:01:02";
    // 3*3600+59*60+59 = 14399 s gives "03:59:59". Each part is padded to two digits, but hours are
    // not capped, so 360000 s gives "100:00:00".
    QTest::newRow("hours") << qint64(3 * 3600 + 59 * 60 + 59) << "03:59:59";
    QTest::newRow("over 99 hours") << qint64(100 * 3600) << "100:00:00";
}

void TestEpisodeFields::duration() {
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(durationText(seconds), expected);
}

// No widgets are involved, so the run needs no GUI application.
QTEST_GUILESS_MAIN(TestEpisodeFields)
#include "tst_episodefields.moc"
