// Test tables use plain string literals.
#undef QT_NO_CAST_FROM_ASCII

#include "blog/blogdatabase.h"
#include "blog/blogentries.h"
#include "blog/rss_blogconfig.h"
#include "blog/rss_publishblog.h"
#include "channel/rss_imageedit.h"
#include "feeds/rss_iehistory.h"
#include "feeds/rss_import.h"
#include "feeds/rss_importopml.h"
#include "feeds/rss_validator.h"
#include "fixtureserver.h"
#include "keyboard.h"
#include "platform/qtprompts.h"
#include "scriptedprompts.h"
#include "shell/rss_about.h"
#include "shell/rss_busy.h"
#include "shell/rss_config.h"
#include "testhome.h"
#include "transfer/rss_exportdb.h"
#include "transfer/rss_upload.h"
#include "transfer/rss_uploadblog.h"

#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace tidewell;
using platform::PromptButtons;
using platform::PromptType;
using platform::QtPrompts;
using test::FixtureServer;

namespace {

// Builds a dialog as the program does, in a test user folder.
using Build = std::function<std::unique_ptr<QDialog>(const test::TestHome &home)>;
// What the field's own command left behind, checked after the key; empty when it shows.
using Check = std::function<QString(QDialog &dialog, const test::ScriptedPrompts &prompts)>;

// Returns a Build that default-constructs T and ignores the home, for dialogs that need no folder.
template <typename T> Build build() {
    return [](const test::TestHome &) { return std::make_unique<T>(); };
}

// Same lookup as the other test files: the object name is read as Latin-1, and nullptr is returned
// when nothing matches.
template <typename T> T *child(QDialog &dialog, const char *name) {
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

// Puts text into a line edit before the key, as a user who typed it.
Build withText(Build make, const char *field, QString text) {
    // Wraps another Build and sets the text after construction. field is captured as a raw
    // pointer, so callers pass string literals that outlive the table.
    return [make, field, text](const test::TestHome &home) {
        auto dialog = make(home);
        child<QLineEdit>(*dialog, field)->setText(text);
        return dialog;
    };
}

// Yields an empty string when exactly count prompts were asked. For example, 2 asked with count 1
// gives "2 boxes asked, 1 expected".
Check askedBoxes(int count) {
    return [count](QDialog &, const test::ScriptedPrompts &prompts) {
        return prompts.asked().size() == count
                   ? QString()
                   : QStringLiteral("%1 boxes asked, %2 expected").arg(prompts.asked().size()).arg(count);
    };
}

// Looks only at the prompt record, so it passes whenever the key led to no message box.
Check nothingRan() {
    return askedBoxes(0);
}

// Passes once the named QLabel shows any text, taken as the trace of the command that ran.
Check labelNotEmpty(const char *name) {
    return [name](QDialog &dialog, const test::ScriptedPrompts &) {
        return child<QLabel>(dialog, name)->text().isEmpty() ? QStringLiteral("%1 stayed empty").arg(name)
                                                             : QString();
    };
}

QString refusedAddress(const char *file) {
    return QStringLiteral("http://127.0.0.1:%1/%2")
        .arg(FixtureServer::refusedPort())
        .arg(QLatin1String(file));
}

} // namespace

// Registers the std::function types so QTest data columns can hold them.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Check)

class TestDialogKeys final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One table-driven slot covers the Enter and Escape behaviour of every dialog in the program.
    void keyInDialog_data();
    void keyInDialog();
    void escapeDuringAFetch_cancelsIt_data();
    void escapeDuringAFetch_cancelsIt();
    void escapeWhilePublishing_isIgnored();
};

// Each row names a dialog builder, the widget to focus, the key, the single named button expected
// to fire, whether the dialog stays shown, its result when it closed, and a Check on the side
// effect.
void TestDialogKeys::keyInDialog_data() {
    QTest::addColumn<Build>("make");
    QTest::addColumn<QString>("focus");   // object name given focus; empty: where the dialog puts it
    QTest::addColumn<int>("key");         // sent (pressed and released) to the focus widget
    QTest::addColumn<QString>("clicked"); // the one push button whose clicked() fires; empty: none
    QTest::addColumn<bool>("visible");    // the dialog still shown after the key
    QTest::addColumn<int>("result");      // its result when it closed
    QTest::addColumn<Check>("command");   // the effect of the field's own command, or that none ran

    // Kept as int because the key and result columns are int. Rows that stay visible put 0 in the
    // result column, which is never compared.
    const int enter = Qt::Key_Return;
    const int escape = Qt::Key_Escape;
    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;

    const Build image = build<channel::Tfrm_imageedit>();
    // In the image dialog, Enter in url and in height both press Button1 and accept.
    QTest::newRow("image: Enter in url")
        << image << "url" << enter << "Button1" << false << ok << nothingRan();
    QTest::newRow("image: Enter in height")
        << image << "height" << enter << "Button1" << false << ok << nothingRan();
    QTest::newRow("image: Escape") << image << "title" << escape << "" << false << cancel << nothingRan();

    const Build blogConfig = build<blog::Tfrm_blogconfig>();
    QTest::newRow("blog configuration: Enter in blogowner")
        << blogConfig << "blogowner" << enter << "Button1" << false << ok << nothingRan();
    QTest::newRow("blog configuration: Escape")
        << blogConfig << "blogname" << escape << "" << false << cancel << nothingRan();

    // A wizard: Enter on a page must neither step on nor publish.
    const Build publish = build<blog::Tfrm_publishblog>();
    // The wizard stays open after Enter and no named button fires.
    QTest::newRow("publish wizard: Enter on the template page")
        << publish << "s_template" << enter << "" << true << 0 << nothingRan();
    QTest::newRow("publish wizard: Escape")
        << publish << "s_template" << escape << "" << false << cancel << nothingRan();

    const Build import = build<feeds::Tfrm_import>();
    // Enter here clicks Button1, yet the import dialog stays open.
    QTest::newRow("import: Enter in localresource presses Process file")
        << import << "localresource" << enter << "Button1" << true << 0 << nothingRan();
    QTest::newRow("import: Enter in remoteresource fetches only")
        << import << "remoteresource" << enter << "" << true << 0 << askedBoxes(1); // the incomplete address
    QTest::newRow("import: Escape") << import << "localresource" << escape << "" << false << cancel
                                    << nothingRan();

    // The refused address is typed in before the key, so Enter in remoteresource leads to exactly
    // one connection error. Enter in outdir must run nothing.
    const Build opml =
        withText(build<feeds::Tfrm_importopml>(), "remoteresource", refusedAddress("feeds.opml"));
    QTest::newRow("OPML: Enter in remoteresource fetches only")
        << opml << "remoteresource" << enter << "" << true << 0 << askedBoxes(1); // the refused connection
    QTest::newRow("OPML: Enter in outdir") << opml << "outdir" << enter << "" << true << 0 << nothingRan();
    QTest::newRow("OPML: Escape") << opml << "outdir" << escape << "" << false << cancel << nothingRan();

    // The history dialog takes the test home's folder as its second constructor argument.
    const Build history = [](const test::TestHome &home) {
        return std::make_unique<feeds::Tfrm_iehistory>(nullptr, home.path());
    };
    QTest::newRow("history: Enter in the list presses OK")
        << history << "ListView1" << enter << "Button2" << false << ok << nothingRan();
    QTest::newRow("history: Escape") << history << "ListView1" << escape << "" << false << cancel
                                     << nothingRan();

    // The validator gets the same refused-address setup as the OPML dialog.
    const Build validator = withText(build<feeds::Tfrm_validator>(), "feedname", refusedAddress("feed.rss"));
    QTest::newRow("validator: Enter in feedname fetches only")
        << validator << "feedname" << enter << "" << true << 0 << askedBoxes(1); // the refused connection
    QTest::newRow("validator: Enter in a list presses Validate")
        << validator << "ListView1" << enter << "Button1" << true << 0 << nothingRan();
    QTest::newRow("validator: Escape")
        << validator << "feedname" << escape << "" << false << cancel << nothingRan();

    // The configuration dialog rows match the Enter and Escape checks in tst_config.cpp.
    const Build config = build<shell::Tfrm_config>();
    QTest::newRow("configuration: Enter in naam presses Save details")
        << config << "naam" << enter << "Button1" << false << ok << nothingRan();
    QTest::newRow("configuration: Escape in website")
        << config << "website" << escape << "" << false << cancel << nothingRan();

    // An empty focus sends the key to wherever the dialog puts focus, or to the dialog itself.
    QTest::newRow("about: Escape") << build<shell::Tfrm_about>() << "" << escape << "" << false << cancel
                                   << nothingRan();
    // The load it stands for goes on; Escape must not hide it.
    QTest::newRow("busy: Escape is ignored")
        << build<shell::Tfrm_busy>() << "" << escape << "" << true << 0 << nothingRan();

    // Export clicks Button1 and raises one box; the dialog stays open.
    const Build exportDb = build<transfer::Tfrm_exportdb>();
    QTest::newRow("database export: Enter in fname presses Export")
        << exportDb << "fname" << enter << "Button1" << true << 0 << askedBoxes(1); // nothing to export
    QTest::newRow("database export: Escape")
        << exportDb << "tablename" << escape << "" << false << cancel << nothingRan();

    const Build upload = build<transfer::Tfrm_upload>();
    // Passes if status bar sbar1 shows any message after Enter in pw, taken as a sign that a
    // connection was tried.
    const Check connectTried = [](QDialog &dialog, const test::ScriptedPrompts &) {
        return child<QStatusBar>(dialog, "sbar1")->currentMessage().isEmpty() ? QStringLiteral("no connect")
                                                                              : QString();
    };
    // An editable QComboBox can add the typed text to its list on Enter, so a count of 0 shows
    // that Enter only changed the directory.
    const Check listUnchanged = [](QDialog &dialog, const test::ScriptedPrompts &) {
        return child<QComboBox>(dialog, "rpath")->count() == 0
                   ? QString()
                   : QStringLiteral("Enter added to rpath's list");
    };
    QTest::newRow("upload: Enter in pw connects")
        << upload << "pw" << enter << "" << true << 0 << connectTried;
    QTest::newRow("upload: Enter in rpath changes directory only")
        << upload << "rpath" << enter << "" << true << 0 << listUnchanged;
    QTest::newRow("upload: Enter in sname") << upload << "sname" << enter << "" << true << 0 << nothingRan();
    QTest::newRow("upload: Escape") << upload << "sname" << escape << "" << false << cancel << nothingRan();

    // The blog upload dialog also takes the home folder in its constructor.
    const Build uploadBlog = [](const test::TestHome &home) {
        return std::make_unique<transfer::Tfrm_uploadblog>(nullptr, home.path());
    };
    QTest::newRow("blog upload: Enter in rfolder presses Upload")
        << uploadBlog << "rfolder" << enter << "Button1" << true << 0 << labelNotEmpty("result");
    QTest::newRow("blog upload: Enter in pw uploads once")
        << uploadBlog << "pw" << enter << "" << true << 0 << labelNotEmpty("result");
    QTest::newRow("blog upload: Escape")
        << uploadBlog << "rfolder" << escape << "" << false << cancel << nothingRan();

    // Standard boxes made by QtPrompts, returned as QDialog so they fit the same Build type.
    const Build question = [](const test::TestHome &) -> std::unique_ptr<QDialog> {
        return QtPrompts::messageBox(PromptType::Confirmation, "Tidewell", "Save changes?",
                                     PromptButtons::YesNoCancel);
    };
    const Build yesNo = [](const test::TestHome &) -> std::unique_ptr<QDialog> {
        return QtPrompts::messageBox(PromptType::Confirmation, "Tidewell", "Delete?", PromptButtons::YesNo);
    };
    // For these boxes the result is the QMessageBox button chosen. The yesNo box has no Cancel
    // button, so Escape must answer No.
    QTest::newRow("message box: Enter answers Yes")
        << question << "" << enter << "" << false << int(QMessageBox::Yes) << nothingRan();
    QTest::newRow("message box: Escape answers Cancel")
        << question << "" << escape << "" << false << int(QMessageBox::Cancel) << nothingRan();
    QTest::newRow("message box: Escape without Cancel answers No")
        << yesNo << "" << escape << "" << false << int(QMessageBox::No) << nothingRan();

    // An input box from QtPrompts: Enter accepts it and Escape rejects it.
    const Build input = [](const test::TestHome &) -> std::unique_ptr<QDialog> {
        return QtPrompts::inputBox("Enter url", QString(), "https://example.org/");
    };
    QTest::newRow("input box: Enter") << input << "" << enter << "" << false << ok << nothingRan();
    QTest::newRow("input box: Escape") << input << "" << escape << "" << false << cancel << nothingRan();
}

// Opens the dialog, puts focus where the row says, sends press and release of the key, then checks
// button clicks, visibility, result and side effect.
void TestDialogKeys::keyInDialog() {
    QFETCH(Build, make);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    QFETCH(bool, visible);
    QFETCH(int, result);
    QFETCH(Check, command);

    test::TestHome home;
    test::ScriptedPrompts prompts;
    const auto dialog = make(home);
    // open() shows the dialog window-modal and returns at once, so the slot goes on to send keys.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (!focus.isEmpty()) {
        auto *field = dialog->findChild<QWidget *>(focus);
        QVERIFY2(field, qPrintable(focus));
        // Focusing must succeed, otherwise the key would land on another widget.
        QVERIFY(test::focusField(field));
    } else {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    // One spy per named button, paired with its name so a failure can report which button fired.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // The standard boxes' own buttons have no names; their answer is the dialog's result.
        if (button->objectName().isEmpty()) {
            continue;
        }
        spies.emplace_back(button->objectName(),
                           std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    }

    // A window without a control that takes the focus gets the keys itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
    // keyClick sends both press and release; some dialogs close only on the release.
    QTest::keyClick(target, Qt::Key(key));

    for (const auto &[name, spy] : spies) {
        // For example, in "image: Enter in url" Button1 must count 1 and every other named button
        // 0.
        QVERIFY2(spy->count() == (name == clicked ? 1 : 0),
                 qPrintable(QStringLiteral("%1 clicked %2 times").arg(name).arg(spy->count())));
    }
    QCOMPARE(dialog->isVisible(), visible);
    // The result is only meaningful once the dialog has closed.
    if (!visible) {
        QCOMPARE(dialog->result(), result);
    }
    // Runs last, after visibility and result, so it sees the dialog's final state.
    const QString failure = command(*dialog, prompts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The three dialogs that fetch a remote address when Enter is pressed.
void TestDialogKeys::escapeDuringAFetch_cancelsIt_data() {
    QTest::addColumn<Build>("make");
    QTest::addColumn<QString>("field"); // where Enter starts the fetch

    QTest::newRow("import") << build<feeds::Tfrm_import>() << "remoteresource";
    QTest::newRow("OPML") << build<feeds::Tfrm_importopml>() << "remoteresource";
    QTest::newRow("validator") << build<feeds::Tfrm_validator>() << "feedname";
}

void TestDialogKeys::escapeDuringAFetch_cancelsIt() {
    QFETCH(Build, make);
    QFETCH(QString, field);

    test::TestHome home;
    test::ScriptedPrompts prompts;
    FixtureServer server;
    // The server keeps the request for /feed.rss open without answering.
    server.hang("/feed.rss");
    const auto dialog = make(home);
    dialog->open();
    auto *edit = dialog->findChild<QLineEdit *>(field);
    // Every row, OPML included, fetches the same hanging path.
    edit->setText(server.url("/feed.rss"));
    QVERIFY(test::focusField(edit));

    // The fetch waits for an answer that never comes; Escape arrives while it waits.
    bool escaped = false;
    // escaped is checked right after pressEnter returns, so this timer must fire while Enter is
    // still being handled, inside the events the fetch lets run. The timer is parented to the
    // dialog and goes with it.
    QTimer::singleShot(100, dialog.get(), [&escaped] {
        escaped = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    test::pressEnter();

    QVERIFY(escaped);
    // QTRY_COMPARE waits until the server has seen exactly one request.
    QTRY_COMPARE(server.requests().size(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // A fetch left running would end in its time-out box a minute later.
    QCOMPARE(prompts.asked().size(), 0);
}

// Escape while the wizard publishes must neither stop the run nor close the wizard early.
void TestDialogKeys::escapeWhilePublishing_isIgnored() {
    test::TestHome home;
    test::ScriptedPrompts prompts;
    // An entry to publish: the run's status texts let window events run.
    QVERIFY(blog::BlogDatabase::ensureExists());
    blog::EntryDraft draft;
    draft.title = QStringLiteral("Tides");
    draft.html = QStringLiteral("<p>High water.</p>");
    draft.plainText = QStringLiteral("High water.");
    // Adding an entry gives the publish run something to write.
    QVERIFY(blog::BlogEntries().add(draft));

    blog::Tfrm_publishblog wizard;
    wizard.open();
    // Button2 is the button that starts the publish run.
    auto *publish = child<QPushButton>(wizard, "Button2");
    QVERIFY(test::focusField(publish));
    QTest::qWait(30); // the run's first status text lets pending events run

    bool escaped = false;
    // A zero-delay timer fires at the first event processing after Space, which happens during the
    // publish run.
    QTimer::singleShot(0, &wizard, [&escaped, &wizard] {
        escaped = true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &wizard, Qt::Key_Escape);
    });
    // Space presses the focused button; the run starts and handles the queued Escape.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // presses the focused button

    // Proves the Escape was really sent during the run.
    QVERIFY(escaped);
    // The run ended as it does without the key: the site published, the wizard closed by the run itself.
    QVERIFY(QFile::exists(home.filePath("published/index.htm")));
    QCOMPARE(prompts.asked().size(), 0);
    // Accepted comes from the run closing the wizard, not from the key.
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
