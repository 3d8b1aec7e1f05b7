/*
 * Qt Test cases that drive the blog publish wizard through its named controls and check what it
 * writes, shows and asks. The cases cover page stepping, filling the feed fields from the site
 * setting, a full publish with upload and preview, the warning when there is nothing to publish,
 * and a feed with no web address. Each case first creates a `test::TestHome`, writes any blog data
 * or settings, and queues the prompt answers in `ScriptedPrompts` before it builds the wizard.
 * `RecordingSeams` replaces the platform dialog seams so an upload is recorded as a folder path
 * instead of running. A `ShellOpen` handler collects opened URLs in place of opening them.
 */
#include "blog/blogpublisher.h"
#include "blog/rss_publishblog.h"
#include "blogfixture.h"
#include "keyboard.h"
#include "platform/dialogseams.h"
#include "platform/settingsvalues.h"
#include "platform/shellopen.h"
#include "scriptedprompts.h"
#include "testhome.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

using namespace tidewell;
using blog::Tfrm_publishblog;
using platform::PromptAnswer;
using test::ScriptedPrompts;

namespace {

// Records the upload window the wizard opens.
class RecordingSeams final : public platform::DialogSeams {
public:
    // Installs itself as the active seam set for its lifetime; the destructor installs null so
    // nothing keeps a pointer to this object once the test ends.
    RecordingSeams() { install(this); }
    ~RecordingSeams() override { install(nullptr); }
    // No busy window, no picked history link and no validator run, so publishing opens no real
    // window of its own.
    QWidget *showBusyWindow(QWidget *) override { return nullptr; }
    std::optional<QString> pickHistoryLink(QWidget *, const QString &) override { return std::nullopt; }
    void runValidator(QWidget *, const QString &) override {}
    // Each upload request is kept as its folder, so a test can check both that an upload happened
    // and where it pointed.
    void runBlogUpload(QWidget *, const QString &folder) override { uploads.append(folder); }
    QStringList uploads;
};

// Looks a control up by object name; a missing name yields null, and the tests use the result at
// once.
template <typename T> T *child(const QWidget &window, const char *name) {
    return window.findChild<T *>(QLatin1String(name));
}

// Space pressed where the keyboard focus is, as a keyboard ticks a check box.
void tick(QCheckBox *box) {
    // The box must take keyboard focus; on failure QVERIFY returns from this helper, and the test
    // records the failure.
    QVERIFY(test::focusField(box));
    // The key goes to whatever has focus, not to `box`, so the tick also depends on focus having
    // landed on the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

} // namespace

class TstBlogPublishWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepButtons_walkThePages();
    void tickingFeed_fillsFieldsWithSiteRule_data();
    void tickingFeed_fillsFieldsWithSiteRule();
    void publish_uploadsPreviewsAndCloses();
    void nothingToPublish_warnsAndStaysOpen();
    void feedWithoutWebAddress_saysWhyAndPublishesThePages();
};

// Next moves from page 0 to 1 and then 2, and one more click stays on 2, the last page; Back does
// the same down to 0.
void TstBlogPublishWizard::stepButtons_walkThePages() {
    test::TestHome home;
    Tfrm_publishblog wizard;
    auto *pages = child<QTabWidget>(wizard, "PageControl1");
    auto *next = child<QPushButton>(wizard, "nextstep");
    auto *back = child<QPushButton>(wizard, "prevstep");
    QCOMPARE(pages->currentIndex(), 0);
    for (int expected : {1, 2, 2}) {
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(pages->currentIndex(), expected);
    }
    for (int expected : {1, 0, 0}) {
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(pages->currentIndex(), expected);
    }
}

void TstBlogPublishWizard::tickingFeed_fillsFieldsWithSiteRule_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("blogpath");
    QTest::newRow("slash added") << QStringLiteral("https://example.org/blog")
                                 << QStringLiteral("https://example.org/blog/");
    QTest::newRow("slash kept") << QStringLiteral("https://example.org/blog/")
                                << QStringLiteral("https://example.org/blog/");
    // An empty site makes the wizard ask for the remote path and leaves the path field empty.
    QTest::newRow("empty: error, no slash") << QString() << QString();
}

void TstBlogPublishWizard::tickingFeed_fillsFieldsWithSiteRule() {
    QFETCH(QString, site);
    QFETCH(QString, blogpath);
    test::TestHome home;
    {
        test::BlogFixture blog;
        blog.setInformation(QStringLiteral("Harbour Notes"), QStringLiteral("Ana"), QString());
    }
    QVERIFY(platform::settings::site.write(site));
    ScriptedPrompts prompts;
    // Only an empty site leads to a prompt, so an answer is queued only for that row.
    if (site.isEmpty()) {
        prompts.answer(PromptAnswer::Ok);
    }
    Tfrm_publishblog wizard;
    // The feed check box and panel are on page 1.
    child<QTabWidget>(wizard, "PageControl1")->setCurrentIndex(1);
    auto *panel = child<QWidget>(wizard, "feedpanel");
    QVERIFY(!panel->isVisible());
    tick(child<QCheckBox>(wizard, "gen_rssfeed"));

    QVERIFY(panel->isVisible());
    QCOMPARE(child<QLineEdit>(wizard, "chan_title")->text(), QStringLiteral("Harbour Notes"));
    QCOMPARE(child<QLineEdit>(wizard, "chan_des")->text(),
             QStringLiteral("Description of the contents of this channel"));
    QCOMPARE(child<QLineEdit>(wizard, "blogpath")->text(), blogpath);
    // Exactly one prompt with an empty site, none otherwise.
    QCOMPARE(prompts.asked().size(), site.isEmpty() ? 1 : 0);
    if (site.isEmpty()) {
        QVERIFY(prompts.lastText().startsWith(QStringLiteral(
            "You did not define a remote path to your blog, please enter the complete path now (eg. ")));
        // After the prompt the keyboard is in the path field, ready for the missing address.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(wizard, "blogpath"));
    }

    // Unticking hides the panel and clears the filled fields again.
    tick(child<QCheckBox>(wizard, "gen_rssfeed"));
    QVERIFY(!panel->isVisible());
    QVERIFY(child<QLineEdit>(wizard, "chan_title")->text().isEmpty());
    QVERIFY(child<QLineEdit>(wizard, "blogpath")->text().isEmpty());
    // Every prompt shown had a queued answer.
    QCOMPARE(prompts.unexpected(), 0);
}

void TstBlogPublishWizard::publish_uploadsPreviewsAndCloses() {
    test::TestHome home;
    {
        test::BlogFixture blog;
        // Two entries; only the second add passes `true`, and the label checked below reports one
        // archived record processed.
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Tides"), QStringLiteral("https://example.org/"), QStringLiteral("Tables"),
                  QStringLiteral("<p>High water.</p>\r\n"), QStringLiteral("High water."),
                  QString(32, QLatin1Char('a'))},
                 false);
        blog.add({QStringLiteral("2004-03-02"), QStringLiteral("12:00:00"), QStringLiteral("Ana"),
                  QStringLiteral("Nets"), QString(), QString(), QStringLiteral("<p>New nets.</p>\r\n"),
                  QStringLiteral("New nets."), QString(32, QLatin1Char('f'))},
                 true);
    }
    // With a site set, the feed has its web address and no prompt is expected.
    QVERIFY(platform::settings::site.write(QStringLiteral("https://example.org/blog")));
    RecordingSeams seams;
    QList<QUrl> opened;
    // Opened URLs are collected instead of shown; the handler is cleared after the publish so
    // later code does not write to the local `opened`.
    platform::ShellOpen::setHandler([&](const QUrl &url) { opened.append(url); });
    ScriptedPrompts prompts;

    Tfrm_publishblog wizard;
    wizard.show();
    tick(child<QCheckBox>(wizard, "gen_rssfeed"));
    // Page 2 holds the preview and upload boxes and `Button2`, which publishes.
    child<QTabWidget>(wizard, "PageControl1")->setCurrentIndex(2);
    tick(child<QCheckBox>(wizard, "preview"));
    tick(child<QCheckBox>(wizard, "Uploadblog"));
    QVERIFY(test::focusField(child<QPushButton>(wizard, "Button2")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    platform::ShellOpen::setHandler({});

    QCOMPARE(prompts.asked().size(), 0);
    const QString folder = blog::BlogPublisher::publishedFolder();
    QCOMPARE(seams.uploads, QStringList({folder}));
    // The preview opens `index.htm` from the published folder as a local file URL.
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.htm")))}));
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("news.xml"))));
    QCOMPARE(child<QLabel>(wizard, "no_recs")->text(), QStringLiteral("1 archived records processed.."));
    QCOMPARE(child<QLabel>(wizard, "statbar")->text(), QStringLiteral("Publishing done.."));
    // A finished publish accepts and hides the wizard.
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(!wizard.isVisible());
}

// No blog data is written, so publishing finds nothing: one warning, no upload, and the wizard
// stays open.
void TstBlogPublishWizard::nothingToPublish_warnsAndStaysOpen() {
    test::TestHome home;
    RecordingSeams seams;
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    Tfrm_publishblog wizard;
    wizard.show();
    child<QTabWidget>(wizard, "PageControl1")->setCurrentIndex(2);
    tick(child<QCheckBox>(wizard, "Uploadblog"));
    QTest::mouseClick(child<QPushButton>(wizard, "Button2"), Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().type, platform::PromptType::Warning);
    QCOMPARE(prompts.lastText(), QStringLiteral("Nothing to publish, please enter data first."));
    QCOMPARE(child<QLabel>(wizard, "no_recs")->text(), QStringLiteral("0 Records processed.."));
    QVERIFY(seams.uploads.isEmpty());
    QVERIFY(wizard.isVisible());
}

// No site is written, so ticking the feed asks for the remote path and publishing then warns that
// no feed was written, while the pages are still published.
void TstBlogPublishWizard::feedWithoutWebAddress_saysWhyAndPublishesThePages() {
    test::TestHome home;
    {
        test::BlogFixture blog;
        blog.add({QStringLiteral("2026-11-20"), QStringLiteral("10:15:00"), QStringLiteral("Ana"),
                  QStringLiteral("Tides"), QString(), QString(), QStringLiteral("<p>High water.</p>\r\n"),
                  QStringLiteral("High water."), QString(32, QLatin1Char('a'))},
                 false);
    }
    RecordingSeams seams;
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok); // "You did not define a remote path to your blog ..."
    prompts.answer(PromptAnswer::Ok); // why no feed was written
    Tfrm_publishblog wizard;
    wizard.show();
    tick(child<QCheckBox>(wizard, "gen_rssfeed"));
    child<QTabWidget>(wizard, "PageControl1")->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(wizard, "Button2"), Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.asked().last().type, platform::PromptType::Warning);
    QVERIFY2(prompts.lastText().startsWith(QLatin1String("No feed written")), qPrintable(prompts.lastText()));
    const QDir published(blog::BlogPublisher::publishedFolder());
    QVERIFY(published.exists(QStringLiteral("index.htm")));
    // `index.htm` exists but `news.xml` does not: the pages go out without the feed.
    QVERIFY(!published.exists(QStringLiteral("news.xml")));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstBlogPublishWizard)
#include "tst_blogpublishwizard.moc"
