/*
 * Checks how podcast settings are written into a channel tree held by ChannelTreeModel and read
 * back from it. Tests load a small channel from the indented text form of treeFromText, call
 * writePodcastValues with a PodcastValues, then compare treeToText output or readPodcastValues
 * results, so writing and reading are tested as a round trip. podcastGuid turns a feed address
 * into the guid that a write stores. The model's recording lets tests see whether a write changed
 * anything, and undo or redo it.
 */
#include "channel/channeltreemodel.h"
#include "channel/podcastchannel.h"
#include "treetext.h"

#include <QTest>

using namespace tidewell::channel;
using tidewell::test::treeFromText;
using tidewell::test::treeToText;

namespace {

// A channel as a new document has it, with one item.
const QByteArray kChannel = "[1] Title\n\tShow\n[1] Link\n\thttps://show.example/\n"
                            "[2] Item - One\n\ttitle\n\t\tOne\n\tlink\n\t\thttps://show.example/1\n";

// Fills every field except guid, so one write touches every section; the owner e-mail and the lock
// owner are the same address.
PodcastValues allValues() {
    PodcastValues v;
    v.author = QStringLiteral("Ann Quay");
    v.ownerName = QStringLiteral("Ann");
    v.ownerEmail = QStringLiteral("ann@show.example");
    v.image = QStringLiteral("https://show.example/cover.jpg");
    v.category = QStringLiteral("Society & Culture");
    v.subcategory = QStringLiteral("Documentary");
    v.explicitness = QStringLiteral("false");
    v.type = QStringLiteral("serial");
    v.feedUrl = QStringLiteral("https://show.example/feed.xml");
    v.locked = QStringLiteral("yes");
    v.lockedOwner = QStringLiteral("ann@show.example");
    v.funding = QStringLiteral("Support the show");
    v.fundingUrl = QStringLiteral("https://show.example/support");
    return v;
}

void load(ChannelTreeModel &model, const QByteArray &text) {
    model.replaceTree(treeFromText(text));
}

} // namespace

class TestPodcastChannel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void podcastGuid_data();
    void podcastGuid();
    void write_makesTheImportsShapeBeforeTheItems();
    void read_importedPodcast();
    void rewriteUnchanged_changesNothing();
    void emptyValue_removesOnlyItsSection_data();
    void emptyValue_removesOnlyItsSection();
    void guid_setOnceFromFirstFeedAddress();
    void selfLink_keepsOtherAtomLinks();
    void recordedWrite_undoesToTheSameTree();
};

// Rows pair a feed address with its expected guid. The first three rows share one guid, so the
// scheme, http versus https and trailing slashes do not change it. The last two rows share
// another, so blanks around the address do not either.
void TestPodcastChannel::podcastGuid_data() {
    QTest::addColumn<QString>("feedUrl");
    QTest::addColumn<QString>("guid");
    const QString example = QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810");
    QTest::newRow("published example") << "mp3s.nashownotes.com/pc20rss.xml" << example;
    QTest::newRow("scheme left out") << "https://mp3s.nashownotes.com/pc20rss.xml" << example;
    QTest::newRow("http and trailing slashes") << "http://mp3s.nashownotes.com/pc20rss.xml//" << example;
    QTest::newRow("another address") << "https://podcast.example/feed/"
                                     << "9e9c442e-c8d0-5e96-b961-95ecb8d12314";
    QTest::newRow("blanks around") << " podcast.example/feed "
                                   << "9e9c442e-c8d0-5e96-b961-95ecb8d12314";
}

void TestPodcastChannel::podcastGuid() {
    QFETCH(QString, feedUrl);
    QFETCH(QString, guid);
    QCOMPARE(tidewell::channel::podcastGuid(feedUrl), guid);
}

// After one write, the expected text places each podcast section after the existing Title and Link
// and before the item, in a fixed order from author to funding. Attributes become "@" children
// with the value below them, and Podcast:guid appears although allValues sets none, made from the
// feed address.
void TestPodcastChannel::write_makesTheImportsShapeBeforeTheItems() {
    ChannelTreeModel model;
    load(model, kChannel);
    writePodcastValues(model, allValues());
    const QByteArray expected =
        "[1] Title\n\t[0] Show\n[1] Link\n\t[0] https://show.example/\n"
        "[1] Itunes:author\n\t[0] Ann Quay\n"
        "[1] Itunes:owner\n\t[0] itunes:name\n\t\t[0] Ann\n"
        "\t[0] itunes:email\n\t\t[0] ann@show.example\n"
        "[1] Itunes:image\n\t[0] @href\n\t\t[0] https://show.example/cover.jpg\n"
        "[1] Itunes:category\n\t[0] @text\n\t\t[0] Society & Culture\n"
        "\t[0] itunes:category\n\t\t[0] @text\n\t\t\t[0] Documentary\n"
        "[1] Itunes:explicit\n\t[0] false\n"
        "[1] Itunes:type\n\t[0] serial\n"
        "[1] Atom:link\n\t[0] @href\n\t\t[0] https://show.example/feed.xml\n"
        "\t[0] @rel\n\t\t[0] self\n\t[0] @type\n\t\t[0] application/rss+xml\n"
        "[1] Podcast:guid\n\t[0] 18b54d9d-b7b5-5ad1-b568-c3d3782406f4\n"
        "[1] Podcast:locked\n\t[0] @owner\n\t\t[0] ann@show.example\n\t[0] yes\n"
        "[1] Podcast:funding\n\t[0] @url\n\t\t[0] https://show.example/support\n"
        "\t[0] Support the show\n"
        "[2] Item - One\n\t[0] title\n\t\t[0] One\n\t[0] link\n\t\t[0] https://show.example/1\n";
    QCOMPARE(treeToText(model.tree()), expected);
    // The read-back is compared with the guid podcastGuid makes from the feed address, since the
    // write filled it in.
    PodcastValues expectedValues = allValues();
    expectedValues.guid = tidewell::channel::podcastGuid(expectedValues.feedUrl);
    QCOMPARE(readPodcastValues(model.tree()), expectedValues);
}

// The feed address comes from the atom:link whose @rel is self, not from the hub link before it.
// Only the first Itunes:category gives the category and subcategory; the News one after it is not
// read. Explicit "no" comes back as written, and the itunes:author inside the item is not taken
// for the channel's.
void TestPodcastChannel::read_importedPodcast() {
    // The import's shape: first letters capitalised, attributes as "@" sections, a second atom:link.
    const ChannelTree tree =
        treeFromText("[1] Atom:link\n\t@href\n\t\thttps://hub.example/\n\t@rel\n\t\thub\n"
                     "[1] Atom:link\n\t@href\n\t\thttps://h.example/feed.xml\n"
                     "\t@rel\n\t\tself\n"
                     "[1] Itunes:author\n\tAnn & Bo\n"
                     "[1] Itunes:owner\n\titunes:name\n\t\tAnn\n\titunes:email\n\t\ta@h.example\n"
                     "[1] Itunes:category\n\t@text\n\t\tSociety & Culture\n"
                     "\titunes:category\n\t\t@text\n\t\t\tDocumentary\n"
                     "[1] Itunes:category\n\t@text\n\t\tNews\n"
                     "[1] Itunes:explicit\n\tno\n"
                     "[1] Podcast:guid\n\tfeed-guid\n"
                     "[1] Podcast:locked\n\t@owner\n\t\ta@h.example\n\tyes\n"
                     "[2] Item - A\n\titunes:author\n\t\tNot the channel's\n");
    const PodcastValues v = readPodcastValues(tree);
    QCOMPARE(v.feedUrl, QStringLiteral("https://h.example/feed.xml"));
    QCOMPARE(v.author, QStringLiteral("Ann & Bo"));
    QCOMPARE(v.ownerName, QStringLiteral("Ann"));
    QCOMPARE(v.ownerEmail, QStringLiteral("a@h.example"));
    QCOMPARE(v.category, QStringLiteral("Society & Culture"));
    QCOMPARE(v.subcategory, QStringLiteral("Documentary"));
    QCOMPARE(v.explicitness, QStringLiteral("no"));
    QCOMPARE(v.guid, QStringLiteral("feed-guid"));
    QCOMPARE(v.locked, QStringLiteral("yes"));
    QCOMPARE(v.lockedOwner, QStringLiteral("a@h.example"));
    // Sections absent from the tree read back as empty strings.
    QVERIFY(v.image.isEmpty() && v.type.isEmpty() && v.funding.isEmpty() && v.fundingUrl.isEmpty());
}

void TestPodcastChannel::rewriteUnchanged_changesNothing() {
    ChannelTreeModel model;
    load(model, kChannel);
    writePodcastValues(model, allValues());
    // Recording starts after the first write, so it captures only the second; writing back exactly
    // what was read must make no change at all.
    model.startRecording();
    writePodcastValues(model, readPodcastValues(model.tree()));
    QVERIFY(model.takeRecording().empty());
}

// Each row gives an index into the fields array of the test slot, text that must vanish once that
// field is cleared, and a neighbour that must stay. For example, index 13 is fundingUrl: clearing
// it drops the "@url" attribute while the funding text "Support the show" remains.
void TestPodcastChannel::emptyValue_removesOnlyItsSection_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("gone");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("author") << 0 << QByteArray("Itunes:author") << QByteArray("Itunes:owner");
    QTest::newRow("owner name only") << 1 << QByteArray("itunes:name") << QByteArray("itunes:email");
    QTest::newRow("image") << 3 << QByteArray("Itunes:image") << QByteArray("Itunes:category");
    QTest::newRow("category with its subcategory")
        << 4 << QByteArray("Itunes:category") << QByteArray("Itunes:type");
    // The leading tab matches only the nested itunes:category line, so the subcategory goes while
    // the top-level category stays.
    QTest::newRow("subcategory only")
        << 5 << QByteArray("\titunes:category") << QByteArray("[1] Itunes:category");
    QTest::newRow("explicit") << 6 << QByteArray("Itunes:explicit") << QByteArray("Itunes:type");
    // Index 8 clears the feed address: the atom:link goes, but the guid made from it stays.
    QTest::newRow("feed address, guid stays") << 8 << QByteArray("Atom:link") << QByteArray("Podcast:guid");
    QTest::newRow("locked") << 10 << QByteArray("Podcast:locked") << QByteArray("Podcast:funding");
    QTest::newRow("funding url only") << 13 << QByteArray("@url") << QByteArray("Support the show");
}

void TestPodcastChannel::emptyValue_removesOnlyItsSection() {
    QFETCH(int, field);
    QFETCH(QByteArray, gone);
    QFETCH(QByteArray, kept);
    ChannelTreeModel model;
    load(model, kChannel);
    writePodcastValues(model, allValues());
    PodcastValues v = readPodcastValues(model.tree());
    // This array's order gives the row's index its meaning, so it must match the indices used in
    // the data slot.
    QString *const fields[] = {&v.author,      &v.ownerName,    &v.ownerEmail, &v.image,     &v.category,
                               &v.subcategory, &v.explicitness, &v.type,       &v.feedUrl,   &v.guid,
                               &v.locked,      &v.lockedOwner,  &v.funding,    &v.fundingUrl};
    fields[field]->clear();
    writePodcastValues(model, v);
    const QByteArray text = treeToText(model.tree());
    QVERIFY2(!text.contains(gone), text.constData());
    QVERIFY2(text.contains(kept), text.constData());
    // The item after the podcast sections must survive every removal.
    QVERIFY(text.contains("[2] Item - One"));
}

// A write without a feed address sets no guid, and the first write with one sets it from
// podcastGuid.
void TestPodcastChannel::guid_setOnceFromFirstFeedAddress() {
    ChannelTreeModel model;
    load(model, kChannel);
    PodcastValues v;
    v.author = QStringLiteral("Ann");
    writePodcastValues(model, v);
    QVERIFY(readPodcastValues(model.tree()).guid.isEmpty());

    v.feedUrl = QStringLiteral("https://mp3s.nashownotes.com/pc20rss.xml");
    writePodcastValues(model, v);
    QCOMPARE(readPodcastValues(model.tree()).guid, QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810"));

    // The feed moves: the podcast keeps its guid, whatever the caller passes.
    v.feedUrl = QStringLiteral("https://elsewhere.example/feed.xml");
    v.guid = QStringLiteral("something-else");
    writePodcastValues(model, v);
    const PodcastValues now = readPodcastValues(model.tree());
    QCOMPARE(now.feedUrl, v.feedUrl);
    QCOMPARE(now.guid, QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810"));
}

void TestPodcastChannel::selfLink_keepsOtherAtomLinks() {
    ChannelTreeModel model;
    // The hub link is put ahead of the channel, so the test can check that clearing the address
    // removes only the self link that was added and leaves the hub link first.
    load(model, "[1] Atom:link\n\t@href\n\t\thttps://hub.example/\n\t@rel\n\t\thub\n" + kChannel);
    PodcastValues v;
    v.feedUrl = QStringLiteral("https://show.example/feed.xml");
    writePodcastValues(model, v);
    QCOMPARE(readPodcastValues(model.tree()).feedUrl, v.feedUrl);
    v.feedUrl.clear();
    writePodcastValues(model, v);
    QVERIFY(
        treeToText(model.tree()).startsWith("[1] Atom:link\n\t[0] @href\n\t\t[0] https://hub.example/\n"));
    QVERIFY(!treeToText(model.tree()).contains("show.example/feed.xml"));
}

// One recorded write mixes removals (author and owner e-mail), a new category with a new
// subcategory, and a 200-character funding text. The read-back shows the funding cut to
// kFundingTextLimit. Undoing and then redoing the recorded changes must give back exactly the text
// before and after the write.
void TestPodcastChannel::recordedWrite_undoesToTheSameTree() {
    ChannelTreeModel model;
    load(model, kChannel);
    PodcastValues first = allValues();
    writePodcastValues(model, first);
    const QByteArray before = treeToText(model.tree());
    PodcastValues second = first;
    second.author.clear();
    second.category = QStringLiteral("News");
    second.subcategory = QStringLiteral("Tech News");
    second.ownerEmail.clear();
    second.funding = QString(200, QLatin1Char('x'));
    model.startRecording();
    writePodcastValues(model, second);
    const TreeChanges changes = model.takeRecording();
    const QByteArray after = treeToText(model.tree());
    QCOMPARE(readPodcastValues(model.tree()).funding.size(), kFundingTextLimit);
    model.undoChanges(changes);
    QCOMPARE(treeToText(model.tree()), before);
    model.redoChanges(changes);
    QCOMPARE(treeToText(model.tree()), after);
}

QTEST_GUILESS_MAIN(TestPodcastChannel)
#include "tst_podcastchannel.moc"
