// Test tables use plain string literals.
#undef QT_NO_CAST_FROM_ASCII

#include "blog/rss_blogconfig.h"
#include "blog/rss_publishblog.h"
#include "channel/episodegroup.h"
#include "channel/rss_imageedit.h"
#include "feeds/rss_iehistory.h"
#include "feeds/rss_import.h"
#include "feeds/rss_importopml.h"
#include "feeds/rss_validator.h"
#include "platform/qtprompts.h"
#include "platform/settingsvalues.h"
#include "scriptedprompts.h"
#include "shell/rss_about.h"
#include "shell/rss_config.h"
#include "shell/rss_main.h"
#include "shell/tklocalizeronfly.h"
#include "testhome.h"
#include "transfer/rss_exportdb.h"
#include "transfer/rss_upload.h"
#include "transfer/rss_uploadblog.h"

#include <functional>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

using namespace tidewell;

// Every window and dialog in German and French: each visible label, button, box and field gets at least
// the size its text needs. CTest runs this at scale 1 and again with QT_SCALE_FACTOR=1.5.
namespace {

// Opens one window as the program does. The returned widget owns everything shown.
using Build = std::function<std::unique_ptr<QWidget>(const test::TestHome &home)>;

template <typename T> Build build() {
    return [](const test::TestHome &) { return std::make_unique<T>(); };
}

// The main window, after its menu entry `action` (if any) opened a child window.
Build mainWindow(const char *action) {
    return [action](const test::TestHome &) {
        auto w = std::make_unique<shell::Tmain>(QStringList{"/NOSPLASH"});
        w->show();
        if (action) {
            w->findChild<QAction *>(QString::fromLatin1(action))->trigger();
        }
        return std::unique_ptr<QWidget>(std::move(w));
    };
}

// Qt's own parts of a compound control (the line edit of a combo box or spin box, the calendar's
// navigation buttons) are sized by that control, which is itself checked.
bool partOfCompound(const QWidget *w) {
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QCalendarWidget *>(p)) {
            return true;
        }
    }
    return false;
}

// A box that shows its choice at a fixed few characters still has to show the chosen text whole.
QSize comboNeeds(const QComboBox &box) {
    if (box.isEditable()) {
        return box.minimumSizeHint();
    }
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.currentText = box.currentText();
    option.currentIcon = box.itemIcon(box.currentIndex());
    const QFontMetrics metrics = box.fontMetrics();
    QSize contents(metrics.horizontalAdvance(option.currentText), metrics.height());
    if (!option.currentIcon.isNull()) {
        contents.rwidth() += box.iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), box.iconSize().height()));
    }
    return box.minimumSizeHint().expandedTo(
        box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box));
}

// "QComboBox ColorComboBox1 is 60x22, needs 75x22" for each control shown smaller than its text needs.
QStringList clippedControls(const QWidget &window) {
    QStringList found;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || partOfCompound(w) ||
            !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
              qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w))) {
            continue;
        }
        const QSize need =
            qobject_cast<QComboBox *>(w) ? comboNeeds(*qobject_cast<QComboBox *>(w)) : w->minimumSizeHint();
        if (w->width() < need.width() || w->height() < need.height()) {
            const QString text = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                 : qobject_cast<QAbstractButton *>(w)
                                     ? qobject_cast<QAbstractButton *>(w)->text()
                                 : qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->currentText()
                                                                : QString();
            found.append(
                QStringLiteral("%1 %2 \"%3\" is %4x%5, needs %6x%7")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(40))
                    .arg(w->width())
                    .arg(w->height())
                    .arg(need.width())
                    .arg(need.height()));
        }
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestLayoutLanguages final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControl_getsItsSizeHint_data();
    void everyControl_getsItsSizeHint();
};

void TestLayoutLanguages::everyControl_getsItsSizeHint_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Build>("make");

    const Build messageBox = [](const test::TestHome &) -> std::unique_ptr<QWidget> {
        return platform::QtPrompts::messageBox(platform::PromptType::Confirmation, "Tidewell",
                                               QCoreApplication::translate("Tmain", "Save changes?"),
                                               platform::PromptButtons::YesNoCancel);
    };
    // The Podcast tab in front, its picture check showing a problem (the longest text it shows).
    const Build podcastTab = [](const test::TestHome &home) {
        std::unique_ptr<QWidget> w = mainWindow("New1")(home);
        auto *tabs = w->findChild<QTabWidget *>("PageControl1");
        tabs->setCurrentWidget(w->findChild<QWidget *>("podcastTab"));
        auto *image = w->findChild<QLineEdit *>("podcastImage");
        image->setText(home.filePath("cover.png"));
        Q_EMIT image->editingFinished();
        return w;
    };
    const std::vector<std::pair<const char *, Build>> windows{
        {"main window", mainWindow(nullptr)},
        {"channel window", mainWindow("New1")},
        {"channel window, podcast tab", podcastTab},
        {"blog tool", mainWindow("Newarticle1")},
        {"blog configuration", build<blog::Tfrm_blogconfig>()},
        {"publish wizard", build<blog::Tfrm_publishblog>()},
        {"import", build<feeds::Tfrm_import>()},
        {"OPML import", build<feeds::Tfrm_importopml>()},
        {"validator", build<feeds::Tfrm_validator>()},
        {"history picker",
         [](const test::TestHome &home) {
             return std::make_unique<feeds::Tfrm_iehistory>(nullptr, home.path());
         }},
        {"upload", build<transfer::Tfrm_upload>()},
        {"blog upload",
         [](const test::TestHome &home) {
             return std::make_unique<transfer::Tfrm_uploadblog>(nullptr, home.path());
         }},
        {"database export", build<transfer::Tfrm_exportdb>()},
        {"configuration", build<shell::Tfrm_config>()},
        {"image properties", build<channel::Tfrm_imageedit>()},
        // Unfolded on its own, at the size it asks for (the channel window shows it folded on its item tabs).
        {"episode group",
         [](const test::TestHome &) {
             auto group = std::make_unique<channel::EpisodeGroup>();
             group->setExpanded(true);
             return std::unique_ptr<QWidget>(std::move(group));
         }},
        {"about", build<shell::Tfrm_about>()},
        {"message box", messageBox},
    };
    for (const char *language : {"de", "fr"}) {
        for (const auto &[name, make] : windows) {
            QTest::addRow("%s: %s", language, name) << QString::fromLatin1(language) << make;
        }
    }
}

void TestLayoutLanguages::everyControl_getsItsSizeHint() {
    QFETCH(QString, language);
    QFETCH(Build, make);

    test::TestHome home;
    test::ScriptedPrompts prompts;
    shell::TKLocalizerOnFly localizer;
    QVERIFY(localizer.initialise(platform::settings::kLanguageKey, QCoreApplication::applicationDirPath()));
    QVERIFY(localizer.switchTo(language));

    const auto window = make(home);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // A folder in TIDEWELL_SCREENSHOTS gets a picture of each window, for a look by eye.
    if (const QString shots = qEnvironmentVariable("TIDEWELL_SCREENSHOTS"); !shots.isEmpty()) {
        QCoreApplication::processEvents();
        window->grab().save(QDir(shots).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));
    }

    // Each page of each tab box in turn, since only the current one is shown.
    QStringList failures = clippedControls(*window);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isVisible() || page == tabs->currentIndex()) {
                continue;
            }
            const int shown = tabs->currentIndex();
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (const QString &failure : clippedControls(*tabs->widget(page))) {
                failures.append(QStringLiteral("[tab %1] %2").arg(tabs->tabText(page), failure));
            }
            tabs->setCurrentIndex(shown);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1:\n  %2")
                                                .arg(QString::fromLatin1(QTest::currentDataTag()),
                                                     failures.join(QStringLiteral("\n  ")))));
}

QTEST_MAIN(TestLayoutLanguages)
#include "tst_layoutlanguages.moc"
