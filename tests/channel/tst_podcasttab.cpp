/*
 * Drives the podcast tab of the Tchannelchild window with key and mouse clicks, then checks what
 * lands in the channel tree, the undo stack and the exported RSS file. Each test gets a fresh
 * TestHome for files, ScriptedPrompts to answer the window's prompts, and a fixed clock, all set
 * in init and torn down in cleanup. Exported files are read back by a Python script, so
 * expectations are stated as a feed reader sees them.
 */
#include "channel/channeltreemodel.h"
#include "channel/mdi_newchannel.h"
#include "channel/podcastchannel.h"
#include "channel/rss_global.h"
#include "channel/rsswriter.h"
#include "feeds/rssimport.h"
#include "keyboard.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "scriptedprompts.h"
#include "testfiles.h"
#include "testhome.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

using tidewell::test::readFile;
using namespace tidewell;
using namespace tidewell::channel;

namespace {

// The clock returns this value throughout every test, so anything stamped with the time comes out
// the same on each run.
const QDateTime kNow(QDate(2024, 4, 2), QTime(6, 0), Qt::UTC);

// Looks a control up by object name; a missing name stops the whole run with qFatal rather than
// going on with a null pointer.
template <typename T> T *find(QWidget *window, const char *name) {
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget) {
        qFatal("no control %s", name);
    }
    return widget;
}

// What a feed reader gets from the channel: feedparser for what it knows (and whether the feed is
// well-formed, "bozo"), a namespace-aware XML reading for the texts feedparser folds away. One
// "key=value" row each.
const char *const kReadFeed = R"(
import sys, feedparser, xml.etree.ElementTree as ET
d = feedparser.parse(sys.argv[1]); f = d.feed
out = {'bozo': d.bozo}
out['owner'] = f.publisher_detail.get('name', '') + ' <' + f.publisher_detail.get('email', '') + '>'
out['image'] = f.image.href
out['tags'] = '|'.join(t.term for t in f.tags)
out['type'] = f.get('itunes_type')
out['self'] = '|'.join(l.href for l in f.links if l.rel == 'self')
out['guid'] = f.get('podcast_guid')
out['lockedOwner'] = f.podcast_locked.get('owner') if 'podcast_locked' in f else None
out['fundingUrl'] = f.podcast_funding.get('url') if 'podcast_funding' in f else None
out['itemIds'] = '|'.join(e.id for e in d.entries)
ns = {'itunes': 'http://www.itunes.com/dtds/podcast-1.0.dtd', 'podcast': 'https://podcastindex.org/namespace/1.0'}
ch = ET.parse(sys.argv[1]).getroot().find('channel')
for key, path in (('author', 'itunes:author'), ('explicit', 'itunes:explicit'), ('locked', 'podcast:locked'),
                  ('funding', 'podcast:funding')):
    e = ch.find(path, ns)
    out[key] = None if e is None else e.text
for k in sorted(out): print(f'{k}={out[k]}')
)";

// Runs the script with /usr/bin/python3 on the file at path and returns its output lines. If it
// does not finish within 60 seconds or exits with an error, its error output is logged and an
// empty list comes back, which fails any comparison with expected rows.
QStringList feedValues(const QString &path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kReadFeed), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Types text into field through the keyboard, then leaves it with Tab as a user does.
void typeInto(QWidget *field, const QString &text) {
    // A failed QVERIFY inside a helper returns only from the helper: the test is marked failed,
    // but the caller goes on with its next steps.
    QVERIFY(test::focusField(field));
    QTest::keyClicks(QApplication::focusWidget(), text);
    // Leaving the field is what the edit tests rely on for the change to reach the tree; typing
    // empty text and tabbing out just passes through the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Picks an entry of a list box by typing the start of its text.
void pickIn(QComboBox *box, const QString &start) {
    QVERIFY(test::focusField(box));
    // A new search, not the continuation of the last one typed into this box a moment ago.
    box->view()->keyboardSearch(QString());
    QTest::keyClicks(QApplication::focusWidget(), start);
}

// Writes a solid picture of the given size and pixel format; the file type follows the path's
// extension.
void savePicture(const QString &path, int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(path));
}

} // namespace

class TestPodcastTab final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void filledThroughTheWindow_exportsEveryValue();
    void importedPodcast_showsItsValuesAndExportsThemUnchanged();
    void picture_checkedAtOnce_data();
    void picture_checkedAtOnce();
    void edit_isOneUndoableStep();
    void otherCategory_dropsTheSubcategory();

private:
    std::unique_ptr<Tchannelchild> showPodcastTab(std::unique_ptr<Tchannelchild> window);

    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// Fresh for each test, so files and scripted answers cannot carry over from one test to the next.
void TestPodcastTab::init() {
    m_home = std::make_unique<test::TestHome>();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    platform::Clock::setSource([] { return kNow; });
}

void TestPodcastTab::cleanup() {
    // Runs after every test, so a prompt counted as unexpected fails the test even when all its
    // own checks passed.
    QCOMPARE(m_prompts->unexpected(), 0);
    m_prompts.reset();
    m_home.reset();
    // Clearing the source undoes the fixed time set in init.
    platform::Clock::setSource({});
}

// Takes the window and hands it back, so the caller keeps sole ownership. The window is shown at a
// fixed size because focus and isVisible checks need a shown widget, then switched to the podcast
// page.
std::unique_ptr<Tchannelchild> TestPodcastTab::showPodcastTab(std::unique_ptr<Tchannelchild> window) {
    window->resize(1000, 700);
    window->show();
    auto *tabs = find<QTabWidget>(window.get(), "PageControl1");
    tabs->setCurrentWidget(find<QWidget>(window.get(), "podcastTab"));
    return window;
}

void TestPodcastTab::filledThroughTheWindow_exportsEveryValue() {
    auto window = std::make_unique<Tchannelchild>();
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    window->setform(1);
    find<QLineEdit>(window.get(), "itemtitle")->setText(QStringLiteral("First"));
    find<QLineEdit>(window.get(), "itemlink")->setText(QStringLiteral("https://show.example/1"));
    // The item's title and link are set before this click; the export later expects the item's id
    // to be make_guid of a fixed address, that link and that title.
    QTest::mouseClick(find<QPushButton>(window.get(), "SpeedButton1"), Qt::LeftButton);
    window = showPodcastTab(std::move(window));
    QWidget *w = window.get();

    typeInto(find<QLineEdit>(w, "podcastAuthor"), QStringLiteral("Ann & Bo Quay"));
    typeInto(find<QLineEdit>(w, "podcastOwnerName"), QStringLiteral("Ann"));
    typeInto(find<QLineEdit>(w, "podcastOwnerEmail"), QStringLiteral("ann@show.example"));
    typeInto(find<QLineEdit>(w, "podcastImage"), QStringLiteral("https://show.example/cover.jpg"));
    pickIn(find<QComboBox>(w, "podcastCategory"), QStringLiteral("Soc"));
    pickIn(find<QComboBox>(w, "podcastSubcategory"), QStringLiteral("Doc"));
    pickIn(find<QComboBox>(w, "podcastExplicit"), QStringLiteral("N"));
    pickIn(find<QComboBox>(w, "podcastType"), QStringLiteral("Se"));
    typeInto(find<QLineEdit>(w, "podcastFeedUrl"),
             QStringLiteral("https://mp3s.nashownotes.com/pc20rss.xml"));
    pickIn(find<QComboBox>(w, "podcastLocked"), QStringLiteral("Y"));
    typeInto(find<QLineEdit>(w, "podcastFunding"), QStringLiteral("Tips welcome"));
    typeInto(find<QLineEdit>(w, "podcastFundingUrl"), QStringLiteral("https://show.example/tip"));
    // Leaving the feed address field is enough for the guid label to show what podcastGuid gives
    // for that address.
    QCOMPARE(find<QLabel>(w, "podcastGuid")->text(), QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810"));

    const QString rss = m_home->filePath(QStringLiteral("show.rss"));
    m_prompts->answerText(rss);
    // The scripted answer supplies the path the export asks for, and the call must report success.
    QVERIFY(window->ToolButton2Click());
    const QString itemGuid = make_guid("http://www.example.com/", "https://show.example/1", "First");
    // Rows follow the script's sorted key order. Picking "N" for explicit exports the text false.
    // The lock owner, which no control here sets, comes out as the owner's e-mail. tags lists the
    // category, then the subcategory.
    const QStringList expected = {
        QStringLiteral("author=Ann & Bo Quay"),
        QStringLiteral("bozo=False"),
        QStringLiteral("explicit=false"),
        QStringLiteral("funding=Tips welcome"),
        QStringLiteral("fundingUrl=https://show.example/tip"),
        QStringLiteral("guid=917393e3-1b1e-5cef-ace4-edaa54e1f810"),
        QStringLiteral("image=https://show.example/cover.jpg"),
        QStringLiteral("itemIds=") + itemGuid,
        QStringLiteral("locked=yes"),
        QStringLiteral("lockedOwner=ann@show.example"),
        QStringLiteral("owner=Ann <ann@show.example>"),
        QStringLiteral("self=https://mp3s.nashownotes.com/pc20rss.xml"),
        QStringLiteral("tags=Society & Culture|Documentary"),
        QStringLiteral("type=serial"),
    };
    QCOMPARE(feedValues(rss), expected);
}

void TestPodcastTab::importedPodcast_showsItsValuesAndExportsThemUnchanged() {
    const QString source = m_home->filePath(QStringLiteral("wild.xml"));
    QVERIFY(QFile::copy(QStringLiteral(TIDEWELL_TEST_SOURCE_DIR "/podcast/wild.xml"), source));
    // The import writes its own output file, and the window then opens that file once filetoopen
    // holds its path.
    const feeds::RssImport::Result imported =
        feeds::RssImport::importFile(source, platform::Progress::silent());
    QVERIFY2(imported.status.ok(), qPrintable(imported.status.error()));
    auto window = std::make_unique<Tchannelchild>();
    filetoopen() = imported.outputPath;
    QVERIFY(window->setform(0));
    window->setWindowTitle(imported.outputPath);
    window = showPodcastTab(std::move(window));
    QWidget *w = window.get();

    QCOMPARE(find<QLineEdit>(w, "podcastAuthor")->text(), QStringLiteral("Mara Keel & Jon Dock"));
    QCOMPARE(find<QLineEdit>(w, "podcastOwnerName")->text(), QStringLiteral("Mara Keel"));
    QCOMPARE(find<QLineEdit>(w, "podcastOwnerEmail")->text(), QStringLiteral("mara@lowtide.example"));
    QCOMPARE(find<QLineEdit>(w, "podcastImage")->text(),
             QStringLiteral("https://cdn.lowtide.example/art/cover-3000.jpg"));
    QCOMPARE(find<QComboBox>(w, "podcastCategory")->currentData().toString(),
             QStringLiteral("Society & Culture"));
    QCOMPARE(find<QComboBox>(w, "podcastSubcategory")->currentData().toString(),
             QStringLiteral("Places & Travel"));
    // A value the list does not offer is shown as it came.
    QCOMPARE(find<QComboBox>(w, "podcastExplicit")->currentText(), QStringLiteral("no"));
    QCOMPARE(find<QComboBox>(w, "podcastType")->currentData().toString(), QStringLiteral("serial"));
    QCOMPARE(find<QLineEdit>(w, "podcastFeedUrl")->text(),
             QStringLiteral("https://lowtide.example/feed.xml"));
    QCOMPARE(find<QLabel>(w, "podcastGuid")->text(), QStringLiteral("5b1e1d4c-8a1f-5a4e-9d2a-0c0f3b2e7f11"));
    QCOMPARE(find<QComboBox>(w, "podcastLocked")->currentData().toString(), QStringLiteral("yes"));
    QCOMPARE(find<QLineEdit>(w, "podcastFunding")->text(), QStringLiteral("Buy us a coffee"));
    QCOMPARE(find<QLineEdit>(w, "podcastFundingUrl")->text(),
             QStringLiteral("https://lowtide.example/support"));

    // Passing through every box changes nothing.
    for (const char *name : {"podcastAuthor", "podcastOwnerName", "podcastOwnerEmail", "podcastImage",
                             "podcastFeedUrl", "podcastFunding", "podcastFundingUrl"}) {
        typeInto(find<QLineEdit>(w, name), QString());
    }
    // An empty undo stack shows that no edit reached the tree.
    QCOMPARE(window->undoStack()->count(), 0);

    const QString exported = m_home->filePath(QStringLiteral("again.rss"));
    m_prompts->answerText(exported);
    QVERIFY(window->ToolButton4Click());
    const QByteArray feed = readFile(exported);
    QVERIFY(feed.startsWith("<?xml"));
    // The podcast lines as the source wrote them (attribute quotes and empty-element form aside).
    for (const char *line :
         {"<atom:link href=\"https://lowtide.example/feed.xml\" rel=\"self\" type=\"application/rss+xml\"/>",
          "<itunes:author>Mara Keel &amp; Jon Dock</itunes:author>", "<itunes:type>serial</itunes:type>",
          "<itunes:name>Mara Keel</itunes:name>", "<itunes:email>mara@lowtide.example</itunes:email>",
          "<itunes:explicit>no</itunes:explicit>",
          "<itunes:image href=\"https://cdn.lowtide.example/art/cover-3000.jpg\"/>",
          "<itunes:category text=\"Society &amp; Culture\">",
          "<itunes:category text=\"Places &amp; Travel\"/>", "<itunes:category text=\"History\"/>",
          "<podcast:guid>5b1e1d4c-8a1f-5a4e-9d2a-0c0f3b2e7f11</podcast:guid>",
          "<podcast:locked owner=\"mara@lowtide.example\">yes</podcast:locked>",
          "<podcast:funding url=\"https://lowtide.example/support\">Buy us a coffee</podcast:funding>",
          "<guid isPermaLink=\"false\">lowtide-0002</guid>",
          "<guid isPermaLink=\"true\">https://lowtide.example/1</guid>"}) {
        // Each fragment must appear verbatim. The History category, which no control on the tab
        // shows, is written back too.
        QVERIFY2(feed.contains(line), line);
    }
    // podcast:guid and closing tags do not contain "<guid", so the count covers only the two item
    // guids, one a permalink and one not.
    QCOMPARE(feed.count("<guid"), 2);
    const QStringList values = feedValues(exported);
    QVERIFY(values.contains(QStringLiteral("bozo=False")));
    QVERIFY(values.contains(QStringLiteral("itemIds=lowtide-0002|https://lowtide.example/1")));
}

// Rows give the picture's size, its QImage::Format stored as int for the data column, and text the
// check label must contain. A square 1400 RGB picture passes; smaller than 1400, not square and
// greyscale are each named.
void TestPodcastTab::picture_checkedAtOnce_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");

    QTest::newRow("as wanted") << QSize(1400, 1400) << int(QImage::Format_RGB32) << "PNG picture, 1400";
    QTest::newRow("too small") << QSize(700, 700) << int(QImage::Format_RGB32) << "1400 to 3000";
    QTest::newRow("not square") << QSize(1400, 1500) << int(QImage::Format_RGB32) << "square";
    QTest::newRow("grey") << QSize(1400, 1400) << int(QImage::Format_Grayscale8) << "greyscale";
}

void TestPodcastTab::picture_checkedAtOnce() {
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(QString, shown);
    const QString picture = m_home->filePath(QStringLiteral("cover.png"));
    savePicture(picture, size.width(), size.height(), QImage::Format(format));
    auto window = std::make_unique<Tchannelchild>();
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    window->setform(1);
    window = showPodcastTab(std::move(window));
    m_prompts->answerText(picture);
    // The scripted answer is the file the image button asks for, and the check label must be
    // visible straight away, before any export.
    QTest::mouseClick(find<QPushButton>(window.get(), "podcastImageButton"), Qt::LeftButton);
    auto *check = find<QLabel>(window.get(), "podcastImageCheck");
    QVERIFY(check->isVisible());
    QVERIFY2(check->text().contains(shown), qPrintable(check->text()));
    // Kept whatever the check says: the validator names it again at export.
    QCOMPARE(readPodcastValues(window->channelModel()->tree()).image, picture);
}

// Each field left with Tab is one undo step, so two typed fields give a count of two. The second
// undo removes the author and its Itunes:author node, after which the channel no longer counts as
// modified. Redo puts the author text back into the field.
void TestPodcastTab::edit_isOneUndoableStep() {
    auto window = std::make_unique<Tchannelchild>();
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    window->setform(1);
    window = showPodcastTab(std::move(window));
    auto *author = find<QLineEdit>(window.get(), "podcastAuthor");
    typeInto(author, QStringLiteral("Ann"));
    typeInto(find<QLineEdit>(window.get(), "podcastFeedUrl"), QStringLiteral("https://show.example/feed"));
    QCOMPARE(window->undoStack()->count(), 2);
    QVERIFY(window->isChannelModified());
    window->undo();
    // The address and the guid made from it go together.
    QVERIFY(readPodcastValues(window->channelModel()->tree()).guid.isEmpty());
    QVERIFY(find<QLineEdit>(window.get(), "podcastFeedUrl")->text().isEmpty());
    window->undo();
    QVERIFY(author->text().isEmpty());
    QVERIFY(!findnode(window->channelModel()->tree(), "Itunes:author"));
    QVERIFY(!window->isChannelModified());
    window->redo();
    QCOMPARE(author->text(), QStringLiteral("Ann"));
}

// The subcategory box stays disabled until a category is picked. After Arts it holds seven
// entries, one more than the six Arts subcategories in the shipped list. Switching to Technology
// clears the stored subcategory and disables the box again.
void TestPodcastTab::otherCategory_dropsTheSubcategory() {
    auto window = std::make_unique<Tchannelchild>();
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    window->setform(1);
    window = showPodcastTab(std::move(window));
    auto *category = find<QComboBox>(window.get(), "podcastCategory");
    auto *subcategory = find<QComboBox>(window.get(), "podcastSubcategory");
    QVERIFY(!subcategory->isEnabled());
    pickIn(category, QStringLiteral("Arts"));
    pickIn(subcategory, QStringLiteral("Fash"));
    QCOMPARE(subcategory->count(), 7);
    pickIn(category, QStringLiteral("Tech"));
    const PodcastValues values = readPodcastValues(window->channelModel()->tree());
    QCOMPARE(values.category, QStringLiteral("Technology"));
    QVERIFY(values.subcategory.isEmpty());
    QVERIFY(!subcategory->isEnabled());
    // Only its @text is left: no nested subcategory.
    QCOMPARE(findnode(window->channelModel()->tree(), "Itunes:category")->childCount(), 1);
}

// Unlike the other channel tests, this needs a full QApplication because it shows widgets.
QTEST_MAIN(TestPodcastTab)
#include "tst_podcasttab.moc"
