/*
 * Checks, with Qt Test, that the splash window closes when its timer fires, that the about window
 * closes by a click or by releasing Escape, and that the busy window's timer runs only while the
 * window is open. It also checks that the manual holds every section the program's windows point
 * at, and that F1 opens the right section. The F1 test captures URLs by replacing
 * platform::ShellOpen's handler with a lambda that appends to a local list. cleanup, which Qt Test
 * runs after each test function, resets that handler so that no later call reaches a list that no
 * longer exists.
 */
#include "channel/rss_global.h"
#include "platform/folders.h"
#include "platform/shellopen.h"
#include "scriptedprompts.h"
#include "shell/manualsection.h"
#include "shell/rss_about.h"
#include "shell/rss_busy.h"
#include "shell/rss_main.h"
#include "shell/rss_splash.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace tidewell;
using namespace tidewell::shell;

// The splash, about and busy windows, and F1's section of the manual.
class TestShellWindows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splash_closesWhenItsTimerFires();
    void about_titleAndWaysToClose_data();
    void about_titleAndWaysToClose();
    void busy_pumpsEventsOnlyWhileOpen();
    void manual_hasEverySectionAWindowOpens();
    void manual_f1OpensTheSectionOfTheWindowInUse_data();
    void manual_f1OpensTheSectionOfTheWindowInUse();
    void cleanup();
};

void TestShellWindows::cleanup() {
    platform::ShellOpen::setHandler({});
}

void TestShellWindows::splash_closesWhenItsTimerFires() {
    Tfrm_splash splash;
    QTimer *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
    // The timer is not running on construction; it starts when the window is shown.
    QVERIFY(!timer->isActive());
    splash.show();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 4000);
    QVERIFY(timer->isSingleShot());
    // Restarting the found timer with 1 ms keeps its connection and its single-shot mode, so the
    // close path runs as it would after the full interval.
    timer->start(1); // the same timer, without waiting four seconds
    // QTRY_VERIFY spins the event loop until the timer's timeout has hidden the window.
    QTRY_VERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
}

// Each row runs the test once, so both ways of closing are checked on a fresh window.
void TestShellWindows::about_titleAndWaysToClose_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click on the picture") << true;
    QTest::newRow("Escape released") << false;
}

void TestShellWindows::about_titleAndWaysToClose() {
    QFETCH(bool, byClick);
    Tfrm_about about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About ") + tidewell::channel::kVersionText);
    about.show();
    // Waiting for exposure makes the synthesized mouse and key events reach a window that is
    // really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (byClick) {
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
    } else {
        QTest::keyPress(&about, Qt::Key_Escape);
        // The press alone must leave the window open; closing happens only on the release that
        // follows.
        QVERIFY(about.isVisible());
        QTest::keyRelease(&about, Qt::Key_Escape);
    }
    QVERIFY(!about.isVisible());
}

void TestShellWindows::busy_pumpsEventsOnlyWhileOpen() {
    Tfrm_busy busy;
    QCOMPARE(busy.windowTitle(), QStringLiteral("Loading document"));
    QVERIFY(busy.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(busy.windowFlags() & Qt::WindowCloseButtonHint));
    QTimer *timer = busy.findChild<QTimer *>(QStringLiteral("Timer1"));
    // Unlike the splash timer, this one runs from construction, before any show.
    QVERIFY(timer->isActive()); // already on creation
    QCOMPARE(timer->interval(), 25);
    busy.show();
    QVERIFY(timer->isActive());
    // Closing stops the timer and showing again restarts it, so events are pumped only while the
    // window is open.
    busy.close();
    QVERIFY(!timer->isActive());
    busy.show();
    QVERIFY(timer->isActive());
}

void TestShellWindows::manual_hasEverySectionAWindowOpens() {
    QFile file(platform::Folders::programFile(QStringLiteral("tidewell.html")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QStringList ids;
    // The leading space keeps attributes such as data-id="x" from matching; group 1 is the id's
    // value.
    const QRegularExpression id(QStringLiteral(" id=\"([^\"]+)\""));
    for (auto it = id.globalMatch(page); it.hasNext();) {
        ids.append(it.next().captured(1));
    }
    // A floor on the ids found, so a page the pattern no longer matches fails here instead of
    // passing quietly.
    QVERIFY(ids.size() > 10);
    for (const QString &section : manualSections()) {
        QVERIFY2(ids.contains(section), qPrintable(section));
        // The table of contents leads to it.
        QVERIFY2(page.contains(QStringLiteral("href=\"#") + section + QLatin1Char('"')), qPrintable(section));
    }
}

void TestShellWindows::manual_f1OpensTheSectionOfTheWindowInUse_data() {
    // The entry that opens the window, whether it is a modal dialog, and the section F1 opens in it.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("section");
    // With no window opened, F1 on the main window is expected to open the manual with an empty
    // fragment.
    QTest::newRow("no window") << QString() << false << QString();
    QTest::newRow("channel window") << QStringLiteral("New1") << false << QStringLiteral("channels");
    QTest::newRow("blog tool") << QStringLiteral("Newarticle1") << false << QStringLiteral("blog");
    QTest::newRow("validator") << QStringLiteral("FeedValidator1") << true << QStringLiteral("validation");
    QTest::newRow("configuration") << QStringLiteral("Configuration1") << true
                                   << QStringLiteral("configuration");
    QTest::newRow("OPML import") << QStringLiteral("OPMLfile1") << true << QStringLiteral("opml");
}

void TestShellWindows::manual_f1OpensTheSectionOfTheWindowInUse() {
    QFETCH(QString, entry);
    QFETCH(bool, dialog);
    QFETCH(QString, section);
    test::TestHome home;
    // The prompts record any question asked; the last check requires that F1 asked none.
    test::ScriptedPrompts prompts;
    QList<QUrl> opened;
    platform::ShellOpen::setHandler([&](const QUrl &url) { opened.append(url); });
    Tmain w({QStringLiteral("/NOSPLASH")});
    w.show();
    // The window must be active so that the focus widget used by pressF1 belongs to it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto pressF1 = [](QWidget *window) {
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget when it lies inside the target window, otherwise to
        // the window itself, so a focus-bound shortcut still sees it.
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_F1);
    };
    if (entry.isEmpty()) {
        pressF1(&w);
    } else if (!dialog) {
        // Triggering the action by its object name opens the non-modal window synchronously before
        // F1 is pressed.
        w.findChild<QAction *>(entry)->trigger();
        pressF1(&w);
    } else {
        // Runs inside the dialog's modal loop, where the main window's shortcuts do not reach.
        bool pressed = false;
        // Queued before the trigger, this runs inside the dialog's exec loop: it presses F1 once
        // the dialog is active, then closes it so that trigger() returns. Without a modal widget,
        // pressed stays false and the check below fails.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && QTest::qWaitForWindowActive(modal)) {
                pressF1(modal);
                pressed = true;
            }
            if (modal) {
                modal->close();
            }
        });
        w.findChild<QAction *>(entry)->trigger();
        QVERIFY(pressed);
    }
    // Exactly one URL must reach the handler: one F1 press and no other opening.
    QCOMPARE(opened.size(), 1);
    // The URL must be a local file URL naming the same manual path that the section test reads.
    QCOMPARE(opened[0].toLocalFile(), platform::Folders::programFile(QStringLiteral("tidewell.html")));
    QCOMPARE(opened[0].fragment(), section);
    QCOMPARE(prompts.asked().size(), 0);
}

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
