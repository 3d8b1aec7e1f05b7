/*
 * Holds the recent-files list in memory, trims it to kMaxEntries and copies it to and from the
 * settings store; it also builds the File menu's captions. The main window calls load when it is
 * constructed, add on each opened path, and save when it is destroyed.
 */
#include "shell/recentfiles.h"

#include "platform/settingsstore.h"
#include "platform/settingsvalues.h"

namespace tidewell::shell {

using platform::SettingsStore;

void RecentFiles::add(const QString &path) {
    // An entry that differs only in letter case is dropped, and the new spelling is kept. Example:
    // a list holding "C:\a.chf" becomes just "c:\A.CHF" after add("c:\A.CHF").
    m_paths.removeIf([&](const QString &p) { return p.compare(path, Qt::CaseInsensitive) == 0; });
    m_paths.prepend(path);
    // The oldest entries sit at the end, so trimming drops them first.
    while (m_paths.size() > kMaxEntries) {
        m_paths.removeLast();
    }
}

platform::Status RecentFiles::load() {
    // Clearing first leaves the list empty when the read fails part way.
    m_paths.clear();
    const platform::Result<std::optional<platform::SettingsKey>> key =
        SettingsStore().openKey(platform::settings::kRecentFilesKey);
    TW_TRY(key);
    // A missing key is not an error: there are no recent files yet.
    if (!*key) {
        return {};
    }
    const platform::Result<QList<platform::SettingsValue>> values = (*key)->values();
    TW_TRY(values);
    // Value names are not consulted, only the store's order, and empty strings or entries beyond
    // the fifth are skipped.
    for (const platform::SettingsValue &value : *values) {
        if (value.type == platform::SettingsType::String && !value.text.isEmpty() &&
            m_paths.size() < kMaxEntries) {
            m_paths.append(value.text);
        }
    }
    return {};
}

platform::Status RecentFiles::save() const {
    const SettingsStore store;
    // Erasing first removes values from a longer earlier list, for example F3 and F4 after the
    // list shrinks to three.
    TW_TRY(store.eraseKey(platform::settings::kRecentFilesKey));
    const platform::Result<platform::SettingsKey> key = store.createKey(platform::settings::kRecentFilesKey);
    TW_TRY(key);
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        // The first failed write ends the save, and the values already written stay.
        TW_TRY(key->writeString(QStringLiteral("F%1").arg(i), m_paths[i]));
    }
    return {};
}

QString RecentFiles::menuCaption(int index, const QString &path, int maxChars) {
    QString shown = path;
    // Example: maxChars 10 and a 16-character path "abcdefghijklmnop" give keep 7 and head 3, so
    // "abc...mnop". A maxChars of 3 or less never shortens.
    if (maxChars > 3 && shown.size() > maxChars) {
        const qsizetype keep = maxChars - 3;
        const qsizetype head = keep / 2;
        shown = shown.left(head) + QStringLiteral("...") + shown.right(keep - head);
    }
    // Doubling after shortening means the cut can never split a doubled "&&".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace tidewell::shell
