/*
 * Tests a channel's media base address. publicMediaAddress joins a base address with the file name
 * part of a local path, percent-encoding the name. Setting the base through ChannelTreeModel must
 * be a single recorded, undoable change that emits treeChanged. Set on a plain tree, the base must
 * survive saving to the .chf document but must never appear in the exported .rss feed.
 */
#include "channel/channeltreemodel.h"
#include "channel/documentfile.h"
#include "channel/mediabase.h"
#include "channel/rsswriter.h"
#include "testhome.h"
#include "treetext.h"

#include <QFile>
#include <QTest>

using namespace tidewell;
using namespace tidewell::channel;
using tidewell::test::treeFromText;

class TestMediaBase final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void publicAddress_data();
    void publicAddress();
    void setThroughModel_undoable();
    void keptWithDocument_neverInFeed();
};

void TestMediaBase::publicAddress_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    // Only the last path part of file is used, so the folder /home/a/ does not reach the address.
    QTest::newRow("plain") << "https://cdn.example.com/ep"
                           << "/home/a/ep1.mp3"
                           << "https://cdn.example.com/ep/ep1.mp3";
    // Trailing slashes on the base collapse to one separator before the name.
    QTest::newRow("base ends in slashes") << "https://example.com/media//"
                                          << "ep1.mp3"
                                          << "https://example.com/media/ep1.mp3";
    QTest::newRow("blanks around base") << "  http://example.com  "
                                        << "a.m4a"
                                        << "http://example.com/a.m4a";
    // Backslashes count as separators too, and the space in the name becomes %20.
    QTest::newRow("Windows path") << "http://example.com"
                                  << "C:\\Audio\\show 1.mp3"
                                  << "http://example.com/show%201.mp3";
    // Characters with a meaning in URLs, the percent sign included, are percent-encoded in the
    // name.
    QTest::newRow("characters an address cannot hold") << "http://example.com"
                                                       << "a#b?c%d&e.mp3"
                                                       << "http://example.com/a%23b%3Fc%25d%26e.mp3";
    // Non-ASCII letters are encoded as their UTF-8 bytes, é giving %C3%A9.
    QTest::newRow("non-ASCII name") << "http://example.com" << QString::fromUtf8("café.mp3")
                                    << "http://example.com/caf%C3%A9.mp3";
    // An empty base, or a path ending in a separator and so having no file name, yields an empty
    // address.
    QTest::newRow("no base") << ""
                             << "ep1.mp3"
                             << "";
    QTest::newRow("no file name") << "http://example.com"
                                  << "/home/a/"
                                  << "";
}

void TestMediaBase::publicAddress() {
    QFETCH(QString, base);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(publicMediaAddress(base, file), expected);
}

void TestMediaBase::setThroughModel_undoable() {
    ChannelTreeModel model;
    model.replaceTree(treeFromText("[1] Title\n\tShow"));
    int changes = 0;
    connect(&model, &ChannelTreeModel::treeChanged, this, [&changes] { ++changes; });
    model.startRecording();
    // Leading and trailing blanks are trimmed before storing, as the next comparison shows.
    setMediaBaseAddress(model, QStringLiteral(" https://example.com/ep "));
    const TreeChanges recorded = model.takeRecording();
    QCOMPARE(mediaBaseAddress(model.tree()), QStringLiteral("https://example.com/ep"));
    QCOMPARE(changes, 1);
    // One change is recorded for the whole call, so a single undo reverts it.
    QCOMPARE(recorded.size(), size_t(1));

    model.undoChanges(recorded);
    QCOMPARE(mediaBaseAddress(model.tree()), QString());
    model.redoChanges(recorded);
    QCOMPARE(mediaBaseAddress(model.tree()), QStringLiteral("https://example.com/ep"));

    model.startRecording();
    setMediaBaseAddress(model, QStringLiteral("https://example.com/ep")); // unchanged: nothing recorded
    QVERIFY(model.takeRecording().empty());
    setMediaBaseAddress(model, QStringLiteral("   ")); // blank removes it
    // A blank base removes the property entirely instead of storing an empty value.
    QVERIFY(model.tree().properties().empty());
}

void TestMediaBase::keptWithDocument_neverInFeed() {
    test::TestHome home;
    ChannelTree tree = treeFromText("[1] Title\n\tShow\n[1] Link\n\thttp://example.com/\n"
                                    "[1] Description\n\tAbout\n[2] Item - one\n\tTitle\n\t\tone");
    setMediaBaseAddress(tree, QStringLiteral("https://media.example.net/ep"));
    const QString base = home.filePath(QStringLiteral("show"));
    // The test reads both show.rss and show.chf after this one export, which is given the base
    // path without an extension.
    const platform::Status exported = export_rssfile(tree, base, platform::Progress::mainStatusLine());
    QVERIFY2(exported, qPrintable(exported.error()));
    QFile feed(base + QStringLiteral(".rss"));
    QVERIFY(feed.open(QIODevice::ReadOnly));
    const QByteArray rss = feed.readAll();
    QVERIFY(rss.contains("<title>Show</title>"));
    QVERIFY(!rss.contains("media.example.net"));

    ChannelTree loaded;
    const tidewell::platform::Status read = loadChannelTree(loaded, base + QStringLiteral(".chf"));
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(mediaBaseAddress(loaded), QStringLiteral("https://media.example.net/ep"));
}

QTEST_GUILESS_MAIN(TestMediaBase)
#include "tst_mediabase.moc"
