#pragma once

#include "platform/result.h"
#include "platform/settingsstore.h"

#include <optional>
#include <QString>
#include <utility>

namespace tidewell::platform {

// One value of the settings store, declared once with its key path, name, type and default, so that a
// reader or writer names it in one place (see settingsvalues.h for the program's declarations).
template <typename T> class SettingValue final {
public:
    SettingValue(QString keyPath, QString name, T defaultValue = T{})
        : m_keyPath(std::move(keyPath)), m_name(std::move(name)), m_default(std::move(defaultValue)) {}

    const QString &keyPath() const { return m_keyPath; }
    const QString &name() const { return m_name; }
    const T &defaultValue() const { return m_default; }

    // The value as the store holds it in an open key (an absent string reads as empty, an absent
    // integer is an error; a value of the other type is an error).
    Result<T> readFrom(const SettingsKey &key) const {
        if constexpr (std::is_same_v<T, QString>) {
            return key.readString(m_name);
        } else {
            return key.readInteger(m_name);
        }
    }

    // The stored value, or the error when the store or the value cannot be read. An absent key reads as
    // the default.
    Result<T> read(const SettingsStore &store = SettingsStore()) const {
        const Result<std::optional<SettingsKey>> key = store.openKey(m_keyPath);
        TW_TRY(key);
        return *key ? readFrom(**key) : Result<T>(m_default);
    }

    // The stored value, or the default on any failure.
    T value(const SettingsStore &store = SettingsStore()) const {
        const Result<T> r = read(store);
        return r ? *r : m_default;
    }

    Status writeTo(const SettingsKey &key, const T &value) const {
        if constexpr (std::is_same_v<T, QString>) {
            return key.writeString(m_name, value);
        } else {
            return key.writeInteger(m_name, value);
        }
    }

    // Writes the value, creating the key when absent.
    Status write(const T &value, const SettingsStore &store = SettingsStore()) const {
        const Result<SettingsKey> key = store.createKey(m_keyPath);
        TW_TRY(key);
        return writeTo(*key, value);
    }

private:
    QString m_keyPath;
    QString m_name;
    T m_default;
};

} // namespace tidewell::platform
