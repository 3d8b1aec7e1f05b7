/*
 * GUI tests drive the Episode group of the channel window Tchannelchild the way a user would,
 * finding controls by object name and sending them clicks and keys. Each test function gets a
 * fresh test home directory, scripted prompt answers and a clock fixed at kNow from init. cleanup
 * fails the test if any prompt arrived unanswered by the script, then tears the three down. One
 * test creates an item from a local media file, exports the feed and reads it back with an
 * external Python feedparser script. Others reopen a saved document and update an item in place,
 * refuse an unsound value with a message, and check a media address with a HEAD request against a
 * local fixture server.
 */
#include "channel/channeltreemodel.h"
#include "channel/documentfile.h"
#include "channel/episodefields.h"
#include "channel/episodegroup.h"
#include "channel/mdi_newchannel.h"
#include "channel/mediabase.h"
#include "channel/rss_global.h"
#include "channel/ttreeviewex.h"
#include "episodemedia.h"
#include "fixtureserver.h"
#include "keyboard.h"
#include "platform/clock.h"
#include "scriptedprompts.h"
#include "testhome.h"
#include "treetext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tidewell;
using namespace tidewell::channel;
using platform::PromptAnswer;

namespace {

// A fixed UTC instant for platform::Clock, so anything time-stamped during a test is the same on
// every run.
const QDateTime kNow(QDate(2024, 5, 1), QTime(9, 30, 0), Qt::UTC);

// A missing control stops the run with its name, instead of failing later through a null pointer.
template <typename T> T *find(QWidget *parent, const char *name) {
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

// The control `name` of the Episode group in the tab `tab` (both item tabs hold one).
template <typename T> T *inTab(QWidget *window, const char *tab, const char *name) {
    // The lookup narrows from the tab to its episodeGroup before finding the control. Both tabs
    // have controls with the same names, so this picks the one in the requested tab.
    return find<T>(find<QWidget>(find<QWidget>(window, tab), "episodeGroup"), name);
}

// Unfolds the Episode group of the tab with its toggle, as a user does.
void unfold(QWidget *window, const char *tab) {
    // The group must start folded; the click on its toggle button must be what expands it.
    auto *group = find<EpisodeGroup>(find<QWidget>(window, tab), "episodeGroup");
    QVERIFY(!group->isExpanded());
    QTest::mouseClick(group->toggleButton(), Qt::LeftButton);
    QVERIFY(group->isExpanded());
}

// Types text into the control as a user does: focus, then keys to whatever has the focus.
void type(QWidget *control, const QString &text) {
    // Keys go to whatever has focus after focusField succeeds, so text passes through the same
    // input handling as real typing. This is why "3x" ends up as "3".
    QVERIFY(test::focusField(control));
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Picks the entry `steps` below the first of a list with the keyboard.
void pick(QComboBox *box, int steps) {
    QVERIFY(test::focusField(box));
    // Home moves to the first entry and each Down moves one further, so steps 0 selects the first
    // entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
}

// What feedparser reads from a feed (check_episodefeed.py).
QJsonObject parsedFeed(const QString &path) {
    QProcess parser;
    // Runs the Python script on the exported feed and expects a JSON object on standard output.
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/check_episodefeed.py"), path});
    // On a timeout after 60 s or a non-zero exit, the script's error output is logged and an empty
    // object is returned, which the caller's QVERIFY2 rejects.
    if (!parser.waitForFinished(60000) || parser.exitCode() != 0) {
        qWarning("%s", parser.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
}

} // namespace

class TestEpisodeGroup final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newItem_fromMediaFile_exportsWhatAppsRead();
    void openedItem_showsAndUpdatesEpisode();
    void unsoundValue_refusedWithReason();
    void checkAddress_data();
    void checkAddress();

private:
    std::unique_ptr<Tchannelchild> openDocument(const ChannelTree &tree);

    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestEpisodeGroup::init() {
    m_home = std::make_unique<test::TestHome>();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // Every time read through platform::Clock during the test is kNow.
    platform::Clock::setSource([] { return kNow; });
}

void TestEpisodeGroup::cleanup() {
    // Checked before the reset, so a prompt the test did not script fails that test function.
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
    m_home.reset();
    // Passes an empty source to undo the one init installed.
    platform::Clock::setSource({});
}

std::unique_ptr<Tchannelchild> TestEpisodeGroup::openDocument(const ChannelTree &tree) {
    const QString path = m_home->filePath(QStringLiteral("show.chf"));
    // The fixture is saved as show.chf in the test home, so opening it goes through the real
    // file-reading path.
    if (!saveChannelDocument(tree, path)) {
        qFatal("cannot write fixture");
    }
    auto window = std::make_unique<Tchannelchild>();
    // setform(0) opens the file named by filetoopen(), so the path must be set first.
    filetoopen() = path;
    if (!window->setform(0)) {
        qFatal("cannot open fixture");
    }
    window->setWindowTitle(path);
    return window;
}

void TestEpisodeGroup::newItem_fromMediaFile_exportsWhatAppsRead() {
    auto window = std::make_unique<Tchannelchild>();
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    // setform(1) starts a new, unsaved document.
    window->setform(1);
    QWidget *w = window.get();
    const QString media = m_home->filePath(QStringLiteral("Episode 1.mp3"));
    // The copy's name contains a space so the generated address must percent-encode it, giving
    // "Episode%201.mp3".
    QVERIFY(QFile::copy(test::episodeMp3Path(), media));

    unfold(w, "newTab");
    type(inTab<QLineEdit>(w, "newTab", "mediaBase"), QStringLiteral("https://media.example.com/show/"));
    test::pressEnter();
    // The base address entered in the new tab is stored in the channel tree itself, which is why
    // it can be undone later.
    QCOMPARE(mediaBaseAddress(window->channelModel()->tree()),
             QStringLiteral("https://media.example.com/show/"));
    // Both tabs show the channel's one base address.
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "mediaBase")->text(),
             QStringLiteral("https://media.example.com/show/"));

    find<QLineEdit>(w, "itemtitle")->setText(QStringLiteral("Episode one"));
    find<QLineEdit>(w, "itemlink")->setText(QStringLiteral("https://example.com/1"));
    // The answer is queued before the click; the open-file prompt that Browse shows consumes it.
    m_prompts->answerText(media);
    QTest::mouseClick(inTab<QPushButton>(w, "newTab", "mediaBrowse"), Qt::LeftButton);
    QCOMPARE(m_prompts->asked().constLast().kind, QStringLiteral("openFile"));
    // Browsing fills length, type and duration from the file, and builds the address as base
    // address plus the encoded file name.
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaLength")->text(), QStringLiteral("6595"));
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaType")->text(), QStringLiteral("audio/mpeg"));
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaDuration")->text(), QStringLiteral("00:00:03"));
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaAddress")->text(),
             QStringLiteral("https://media.example.com/show/Episode%201.mp3"));

    type(inTab<QLineEdit>(w, "newTab", "episodeNumber"), QStringLiteral("3x"));
    type(inTab<QLineEdit>(w, "newTab", "seasonNumber"), QStringLiteral("2"));
    // Three steps down the episode type list, checked below as "bonus". One step down the explicit
    // list gives "false".
    pick(inTab<QComboBox>(w, "newTab", "episodeType"), 3);
    pick(inTab<QComboBox>(w, "newTab", "explicitContent"), 1);
    type(inTab<QLineEdit>(w, "newTab", "episodeImage"), QStringLiteral("https://example.com/1.jpg"));
    type(inTab<QLineEdit>(w, "newTab", "transcriptAddress"), QStringLiteral("https://example.com/1.vtt"));
    type(inTab<QLineEdit>(w, "newTab", "chaptersAddress"), QStringLiteral("https://example.com/1.json"));
    // SpeedButton1 adds the item as the last top-level node.
    QTest::mouseClick(find<QPushButton>(w, "SpeedButton1"), Qt::LeftButton);

    const ChannelTree &tree = window->channelModel()->tree();
    const TreeNode *item = tree.topLevel(tree.topLevelCount() - 1);
    QCOMPARE(QByteArray::fromStdString(item->text), QByteArray("Item - Episode one"));
    EpisodeFields expected;
    expected.mediaAddress = QStringLiteral("https://media.example.com/show/Episode%201.mp3");
    expected.mediaLength = QStringLiteral("6595");
    expected.mediaType = QStringLiteral("audio/mpeg");
    expected.duration = QStringLiteral("00:00:03");
    expected.episode = QStringLiteral("3"); // the letter never reached the box
    expected.season = QStringLiteral("2");
    expected.episodeType = QStringLiteral("bonus");
    expected.explicitContent = QStringLiteral("false");
    expected.image = QStringLiteral("https://example.com/1.jpg");
    expected.transcriptAddress = QStringLiteral("https://example.com/1.vtt");
    // Transcript and chapters types were never typed; the expected values follow from the .vtt and
    // .json addresses.
    expected.transcriptType = QStringLiteral("text/vtt");
    expected.chaptersAddress = QStringLiteral("https://example.com/1.json");
    expected.chaptersType = QStringLiteral("application/json+chapters");
    QCOMPARE(readEpisodeFields(item), expected);
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaAddress")->text(), QString()); // ready for the next item

    const QString feed = m_home->filePath(QStringLiteral("show.rss"));
    m_prompts->answerText(feed);
    // ToolButton2Click exports the feed to the path given by the queued prompt answer.
    QVERIFY(window->ToolButton2Click());
    const QJsonObject parsed = parsedFeed(feed);
    // feedparser sets "bozo" for a malformed feed; the script's "error" text is shown if the check
    // fails.
    QVERIFY2(!parsed.isEmpty() && !parsed[QLatin1String("bozo")].toBool(),
             qPrintable(parsed[QLatin1String("error")].toString()));
    const QJsonObject episode = parsed[QLatin1String("items")].toArray().last().toObject();
    const QJsonObject enclosure = episode[QLatin1String("enclosures")].toArray().first().toObject();
    QCOMPARE(enclosure[QLatin1String("url")].toString(), expected.mediaAddress);
    // Compared with the real file size rather than the literal 6595, so a changed fixture file
    // still checks the right thing.
    QCOMPARE(enclosure[QLatin1String("length")].toString(), QString::number(QFile(media).size()));
    QCOMPARE(enclosure[QLatin1String("type")].toString(), QStringLiteral("audio/mpeg"));
    QCOMPARE(episode[QLatin1String("duration")].toString(), QStringLiteral("00:00:03"));
    QCOMPARE(episode[QLatin1String("episode")].toString(), QStringLiteral("3"));
    QCOMPARE(episode[QLatin1String("season")].toString(), QStringLiteral("2"));
    QCOMPARE(episode[QLatin1String("episodeType")].toString(), QStringLiteral("bonus"));
    QCOMPARE(episode[QLatin1String("image")].toString(), expected.image);
    QCOMPARE(episode[QLatin1String("transcript")].toString(), expected.transcriptAddress);
    QCOMPARE(episode[QLatin1String("chapters")].toString(), expected.chaptersAddress);

    // One undo takes the whole item back, the next one the base address, which both tabs show again.
    window->undo();
    // After the first undo the last top-level node is no longer an item, so the whole item went in
    // one step.
    QCOMPARE(QByteArray::fromStdString(tree.topLevel(tree.topLevelCount() - 1)->text).startsWith("Item"),
             false);
    window->undo();
    QCOMPARE(mediaBaseAddress(tree), QString());
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaBase")->text(), QString());
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "mediaBase")->text(), QString());
}

void TestEpisodeGroup::openedItem_showsAndUpdatesEpisode() {
    ChannelTree document = test::treeFromText(
        "Title\n\tShow\n"
        "item - a\n\ttitle\n\t\ta\n\tlink\n\t\thttp://example.com/a\n"
        "\tguid\n\t\t@isPermaLink\n\t\t\tfalse\n\t\tg1\n"
        "\tenclosure\n\t\t@url\n\t\t\thttp://example.com/"
        "a.mp3\n\t\t@length\n\t\t\t100\n\t\t@type\n\t\t\taudio/mpeg\n"
        "\titunes:season\n\t\t1\n\titunes:explicit\n\t\tyes\n"
        "\tpodcast:transcript\n\t\t@url\n\t\t\thttp://example.com/a.srt\n\t\t@type\n\t\t\tapplication/srt\n"
        "\tpodcast:chapters\n\t\t@url\n\t\t\thttp://example.com/a.json\n\t\t@type\n\t\t\tapplication/json\n"
        "\titunes:author\n\t\tSomeone\n");
    // The base address is set before saving, so it travels in the file and shows in the edit tab
    // on opening.
    setMediaBaseAddress(document, QStringLiteral("http://example.com/"));
    auto window = openDocument(document);
    QWidget *w = window.get();
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "mediaBase")->text(), QStringLiteral("http://example.com/"));
    QVERIFY(find<EpisodeGroup>(find<QWidget>(w, "editTab"), "episodeGroup")->isExpanded()); // a podcast
    const ChannelTree &tree = window->channelModel()->tree();
    TreeNode *item = tree.topLevel(1);
    // Selecting the node and triggering the edit action loads the item into the edit tab's
    // controls.
    find<TTreeViewEx>(w, "rsstree")->selectNode(item);
    find<QAction>(w, "Editselectedrow1")->trigger();
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "mediaAddress")->text(),
             QStringLiteral("http://example.com/a.mp3"));
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "mediaLength")->text(), QStringLiteral("100"));
    QCOMPARE(inTab<QLineEdit>(w, "editTab", "seasonNumber")->text(), QStringLiteral("1"));
    // The item's "yes" is shown as the entry whose data is "true".
    QCOMPARE(inTab<QComboBox>(w, "editTab", "explicitContent")->currentData().toString(),
             QStringLiteral("true"));

    // A new season, the transcript's address changed (its type follows), the chapters left as they came.
    QLineEdit *season = inTab<QLineEdit>(w, "editTab", "seasonNumber");
    // selectAll makes the typed "4" replace the "1" instead of being appended to it.
    season->selectAll();
    type(season, QStringLiteral("4"));
    QLineEdit *transcript = inTab<QLineEdit>(w, "editTab", "transcriptAddress");
    // Only the transcript address changes. Its type is expected to follow to text/vtt, while the
    // untouched chapters keep their imported application/json.
    transcript->clear();
    type(transcript, QStringLiteral("http://example.com/a.vtt"));
    find<QLineEdit>(w, "u_title")->setText(QStringLiteral("Episode A"));
    // SpeedButton5 updates the item loaded for editing.
    QTest::mouseClick(find<QPushButton>(w, "SpeedButton5"), Qt::LeftButton);

    QCOMPARE(tree.topLevel(1), item); // updated in its place
    const EpisodeFields fields = readEpisodeFields(item);
    QCOMPARE(fields.season, QStringLiteral("4"));
    QCOMPARE(fields.transcriptType, QStringLiteral("text/vtt"));
    QCOMPARE(fields.chaptersType, QStringLiteral("application/json"));
    QCOMPARE(fields.mediaLength, QStringLiteral("100"));
    // Sections the Episode group does not manage survive the update with their values.
    QCOMPARE(sectionValue(findnode(item, "itunes:author")), std::string("Someone"));
    QCOMPARE(sectionValue(findnode(item, "guid")), std::string("g1"));

    // One undo restores both the season and the transcript type, so the update is a single undo
    // step.
    window->undo();
    QCOMPARE(readEpisodeFields(item).season, QStringLiteral("1"));
    QCOMPARE(readEpisodeFields(item).transcriptType, QStringLiteral("application/srt"));
}

void TestEpisodeGroup::unsoundValue_refusedWithReason() {
    auto window = std::make_unique<Tchannelchild>();
    window->setform(1);
    QWidget *w = window.get();
    const int before = window->channelModel()->tree().topLevelCount();
    unfold(w, "newTab");
    find<QLineEdit>(w, "itemtitle")->setText(QStringLiteral("Episode one"));
    find<QLineEdit>(w, "itemlink")->setText(QStringLiteral("https://example.com/1"));
    type(inTab<QLineEdit>(w, "newTab", "mediaDuration"), QStringLiteral("1 hour"));
    // Answers the message box the refusal shows when the add button is clicked.
    m_prompts->answer(PromptAnswer::Ok);
    QTest::mouseClick(find<QPushButton>(w, "SpeedButton1"), Qt::LeftButton);
    QVERIFY2(m_prompts->lastText().contains(QStringLiteral("duration")), qPrintable(m_prompts->lastText()));
    // The refused add leaves the tree untouched and keeps the typed title for a correction.
    QCOMPARE(window->channelModel()->tree().topLevelCount(), before);
    QCOMPARE(find<QLineEdit>(w, "itemtitle")->text(), QStringLiteral("Episode one")); // kept for a correction
}

void TestEpisodeGroup::checkAddress_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("length"); // the box afterwards
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("error"); // part of the error box's text; empty: none

    // The served file has 4321 bytes and a Content-Type of audio/mp4, yet the row expects the type
    // box to read audio/x-m4a.
    QTest::newRow("served") << QByteArray("/ep.m4a") << "4321"
                            << "audio/x-m4a"
                            << "";
    // For an unrouted path, both boxes keep their earlier values "7" and "audio/old" and an error
    // box names the 404.
    QTest::newRow("not found") << QByteArray("/gone.m4a") << "7"
                               << "audio/old"
                               << "The server answers 404";
}

void TestEpisodeGroup::checkAddress() {
    QFETCH(QByteArray, path);
    QFETCH(QString, length);
    QFETCH(QString, type);
    QFETCH(QString, error);
    test::FixtureServer server;
    // Only /ep.m4a is routed; the "not found" row relies on every other path being refused.
    test::FixtureServer::Reply m4a;
    m4a.body = QByteArray(4321, 'm');
    m4a.headers = {{"Content-Type", "audio/mp4"}};
    server.route("/ep.m4a", m4a);

    auto window = std::make_unique<Tchannelchild>();
    window->setform(1);
    QWidget *w = window.get();
    unfold(w, "newTab");
    inTab<QLineEdit>(w, "newTab", "mediaLength")->setText(QStringLiteral("7"));
    inTab<QLineEdit>(w, "newTab", "mediaType")->setText(QStringLiteral("audio/old"));
    ::type(inTab<QLineEdit>(w, "newTab", "mediaAddress"), server.url(path));
    // An answer is queued only for the row that expects an error box.
    if (!error.isEmpty()) {
        m_prompts->answer(PromptAnswer::Ok);
    }
    QTest::mouseClick(inTab<QPushButton>(w, "newTab", "mediaCheck"), Qt::LeftButton);
    // The check must send a HEAD request, not fetch the whole file.
    QCOMPARE(server.requests().constLast().method, QByteArray("HEAD"));
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaLength")->text(), length);
    QCOMPARE(inTab<QLineEdit>(w, "newTab", "mediaType")->text(), type);
    if (!error.isEmpty()) {
        QVERIFY2(m_prompts->lastText().contains(error), qPrintable(m_prompts->lastText()));
    }
}

// QTEST_MAIN creates a full application because the tests build widgets.
QTEST_MAIN(TestEpisodeGroup)
#include "tst_episodegroup.moc"
