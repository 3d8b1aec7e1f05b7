/*
 * Implements the language layer. initialise scans a folder for translation files, reads the name
 * each file gives itself, then applies the stored choice. switchTo replaces the application's
 * translators and default locale, delivers LanguageChange at once, stores the choice and updates
 * the menu checks. fillMenu builds exclusive action groups whose entries call switchTo, and
 * updateMenus keeps every surviving group checked on m_current. fillMenu only works after a
 * successful initialise.
 */
#include "shell/tklocalizeronfly.h"

#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settingvalue.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <QWidget>

namespace tidewell::shell {

namespace {
// Each constructor sets this, so the latest instance wins; a destructor clears it only while it
// still points at that instance.
TKLocalizerOnFly *g_current = nullptr;

const QString kFilePrefix = QStringLiteral("tidewell.");
const QString kFileSuffix = QStringLiteral(".lng");
const char *const kNameContext = "TKLocalizerOnFly";
// The text whose translation in a language file is that language's own name.
const char *const kNameKey = QT_TRANSLATE_NOOP("TKLocalizerOnFly", "LANGUAGE_NAME");

platform::SettingValue<QString> storedChoice(const QString &keyPath) {
    return {keyPath, QStringLiteral("LocalizerExt")};
}

// An '&' would otherwise mark a shortcut letter; doubling it shows it as written, e.g. "A&B"
// becomes "A&&B".
QString menuEscaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Qt's own texts in a language (message box buttons, file dialogs, ...); nullptr for the built-in English
// or a language Qt has no texts for.
std::unique_ptr<QTranslator> qtTranslator(const QString &code) {
    auto translator = std::make_unique<QTranslator>();
    // The built-in English gets no Qt translator even if a "qtbase_ntv" file exists; a failed load
    // also gives nullptr, and switchTo then installs only the program's translator.
    if (code == TKLocalizerOnFly::kNativeCode ||
        !translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return translator;
}

// Windows that follow the default locale (and so their calendars and date fields) take it again; unsetting
// a window's locale resolves it from the new default and hands it on to the widgets inside.
void announceLocaleChange() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Windows given their own locale explicitly keep it.
        if (!window->testAttribute(Qt::WA_SetLocale)) {
            window->unsetLocale();
        }
    }
}
} // namespace

TKLocalizerOnFly *TKLocalizerOnFly::current() {
    return g_current;
}

TKLocalizerOnFly::TKLocalizerOnFly(QObject *parent) : QObject(parent), m_nativeLocale(QLocale()) {
    g_current = this;
}

TKLocalizerOnFly::~TKLocalizerOnFly() {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

QString TKLocalizerOnFly::languageFile(const QString &code) const {
    return QDir(m_folder).filePath(kFilePrefix + code + kFileSuffix);
}

void TKLocalizerOnFly::showError(const QString &text) const {
    platform::Prompts::current().message(platform::PromptType::Error, tr("Localizer Error"), text,
                                         platform::PromptButtons::Ok);
}

bool TKLocalizerOnFly::initialise(const QString &keyPath, const QString &folder) {
    m_keyPath = keyPath;
    // The state is reset before the checks, so a failed initialise leaves no languages and
    // m_started false.
    m_folder = folder.isEmpty() ? platform::Folders::programFolder() : folder;
    m_started = false;
    m_languages.clear();
    m_current = kNativeCode;

    if (!QFileInfo(m_folder).isDir()) {
        showError(tr("Specified path \"%1\" does not exist").arg(QDir::toNativeSeparators(m_folder)));
        return false;
    }
    if (!QFileInfo(languageFile(kNativeCode)).isFile()) {
        showError(
            tr("Language file \"%1\" not found").arg(QDir::toNativeSeparators(languageFile(kNativeCode))));
        return false;
    }

    const QStringList files = QDir(m_folder).entryList({kFilePrefix + QLatin1Char('*') + kFileSuffix},
                                                       QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        // For "tidewell.de.lng" the prefix is 9 characters and the suffix 4, so mid(9, 15 - 9 - 4)
        // gives "de"; "tidewell.de.old.lng" gives "de.old" and is skipped below.
        const QString code =
            file.mid(kFilePrefix.size(), file.size() - kFilePrefix.size() - kFileSuffix.size());
        if (code.isEmpty() || code.contains(QLatin1Char('.'))) {
            continue;
        }
        QTranslator translator;
        QString name;
        if (translator.load(QDir(m_folder).filePath(file))) {
            name = translator.translate(kNameContext, kNameKey);
        }
        // A file that will not load or lacks LANGUAGE_NAME is still listed, named by its code.
        m_languages.append({code, name.isEmpty() ? code : name});
    }
    m_started = true;

    const QString stored = storedChoice(m_keyPath).value();
    // m_current is already "ntv", so "EXE" or nothing stored needs no switch; a stored code whose
    // file has gone is reported by switchTo.
    if (!stored.isEmpty() && stored != kStoredNative) {
        switchTo(stored);
    }
    return true;
}

bool TKLocalizerOnFly::switchTo(const QString &code) {
    const QString path = languageFile(code);
    if (!QFileInfo(path).isFile()) {
        showError(tr("Language file \"%1\" not found").arg(QDir::toNativeSeparators(path)));
        // The exclusive group has already checked the chosen entry; updateMenus moves the check
        // back to the language still in use.
        updateMenus();
        return false;
    }
    auto translator = std::make_unique<QTranslator>();
    // The new file is loaded before the old translators are removed, so a failed load leaves the
    // current language installed.
    if (!translator->load(path)) {
        showError(tr("Language file \"%1\" cannot be read").arg(QDir::toNativeSeparators(path)));
        updateMenus();
        return false;
    }
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    }
    m_translator = std::move(translator);
    m_qtTranslator = qtTranslator(code);
    if (m_qtTranslator) {
        QCoreApplication::installTranslator(m_qtTranslator.get());
    }
    // Qt asks the most recently installed translator first, so the program's file wins over Qt's
    // own for the same text.
    QCoreApplication::installTranslator(m_translator.get());
    // Shown dates and calendars follow; what is written to files keeps its fixed formats.
    QLocale::setDefault(code == kNativeCode ? m_nativeLocale : QLocale(code));
    // Only a GUI application has top-level widgets to update.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        announceLocaleChange();
    }
    // The application posts LanguageChange to every window; deliver it now, so that the windows are
    // retranslated before anything else happens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    m_current = code;

    // A failed write is only reported; the switch stays in effect for this run.
    if (const platform::Status stored =
            storedChoice(m_keyPath).write(code == kNativeCode ? kStoredNative : code);
        !stored) {
        platform::Prompts::error(stored.error());
    }
    updateMenus();
    return true;
}

void TKLocalizerOnFly::fillMenu(QMenu *menu) {
    if (!m_started) {
        showError(tr("Localizer is not initialized"));
        return;
    }
    // The group is a child of the menu and is destroyed with it; m_groups holds guarded pointers
    // for that reason.
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const Language &language : std::as_const(m_languages)) {
        QAction *action = group->addAction(menuEscaped(language.name));
        action->setObjectName(QStringLiteral("language_") + language.code);
        action->setCheckable(true);
        action->setChecked(language.code == m_current);
        action->setData(language.code);
        menu->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, [this](QAction *action) {
        const QString code = action->data().toString();
        // Choosing the entry already checked does nothing.
        if (code != m_current) {
            switchTo(code);
        }
    });
    m_groups.append(group);
}

void TKLocalizerOnFly::updateMenus() {
    // Groups whose menus were destroyed are dropped before the remaining ones are updated.
    m_groups.removeAll(nullptr);
    for (const QPointer<QActionGroup> &group : std::as_const(m_groups)) {
        for (QAction *action : group->actions()) {
            action->setChecked(action->data().toString() == m_current);
        }
    }
}

} // namespace tidewell::shell
