/*
 * Reads and writes the groups of settings kept under the user-details key and the FTP key. Loads
 * open the key without creating it, stop at the first failed string read and keep what was read
 * before it. Saves create the key and stop at the first failed write through TW_TRY. The
 * single-value readers go to their settings value directly and turn a failed read into a default.
 */
#include "platform/usersettings.h"

#include "platform/settingsstore.h"

namespace tidewell::platform {

namespace {
// Reads the string values in order into their fields; the first failure ends the reading there.
Status readTexts(const SettingsKey &key,
                 std::initializer_list<std::pair<const SettingValue<QString> *, QString *>> fields) {
    // TW_TRY leaves the function with the failure, so the fields after a failed one keep their old
    // content.
    for (const auto &[value, field] : fields) {
        const Result<QString> read = value->readFrom(key);
        TW_TRY(read);
        *field = *read;
    }
    return {};
}

Status writeTexts(const SettingsKey &key,
                  std::initializer_list<std::pair<const SettingValue<QString> *, QString>> values) {
    for (const auto &[value, text] : values) {
        TW_TRY(value->writeTo(key, text));
    }
    return {};
}

// A string value, empty when the key or value is absent or cannot be read.
QString readText(const SettingValue<QString> &value) {
    const Result<QString> read = value.read();
    return read ? *read : QString();
}
} // namespace

UserDetailsLoad loadUserDetails() {
    UserDetailsLoad load;
    const Result<std::optional<SettingsKey>> key = SettingsStore().openKey(settings::kSettingsKey);
    // An absent key is not a failure: status takes key's success and all details keep their
    // defaults; a failed open passes its failure on.
    if (!key || !*key) {
        load.status = key;
        return load;
    }
    const SettingsKey &opened = **key;
    load.status = readTexts(opened, {{&settings::name, &load.details.name},
                                     {&settings::email, &load.details.email},
                                     {&settings::site, &load.details.site}});
    // After a failed string read, the later fields and both options keep their defaults.
    if (!load.status) {
        return load;
    }
    // One guarded step: "loadarticle" is only looked at when "blogmode" could be read.
    const Result<qint32> blogmode = settings::blogmode.readFrom(opened);
    // A failed "blogmode" read is not reported and also skips "loadarticle", leaving both off.
    if (!blogmode) {
        return load;
    }
    // Any nonzero stored number counts as on.
    load.details.blogmode = *blogmode != 0;
    const Result<qint32> loadarticle = settings::loadarticle.readFrom(opened);
    if (loadarticle) {
        load.details.loadarticle = *loadarticle != 0;
    }
    return load;
}

Status saveUserDetails(const UserDetails &details) {
    // createKey opens the key or creates it when absent, unlike the openKey used when loading.
    const Result<SettingsKey> key = SettingsStore().createKey(settings::kSettingsKey);
    TW_TRY(key);
    TW_TRY(writeTexts(*key, {{&settings::name, details.name},
                             {&settings::email, details.email},
                             {&settings::site, details.site}}));
    // The options are stored as the numbers 1 and 0.
    TW_TRY(settings::blogmode.writeTo(*key, details.blogmode ? 1 : 0));
    return settings::loadarticle.writeTo(*key, details.loadarticle ? 1 : 0);
}

bool loadArticleSetting() {
    return settings::loadarticle.value() != 0;
}

QString userName() {
    const Result<QString> name = settings::name.read();
    // A failed read gives "Undefined" rather than an empty name.
    return name ? *name : QStringLiteral("Undefined");
}

QString userSite() {
    return readText(settings::site);
}

FtpDetailsLoad loadFtpDetails() {
    FtpDetailsLoad load;
    const Result<std::optional<SettingsKey>> key = SettingsStore().openKey(settings::kFtpKey);
    if (!key || !*key) {
        load.status = key;
        return load;
    }
    // The order matters: a failure leaves that field and the ones after it empty, so a bad
    // password also leaves the protocol empty.
    load.status = readTexts(**key, {{&settings::ftpServer, &load.details.server},
                                    {&settings::ftpUser, &load.details.user},
                                    {&settings::ftpPassword, &load.details.password},
                                    {&settings::ftpProtocol, &load.details.protocol}});
    return load;
}

Status saveFtpDetails(const FtpDetails &details) {
    const Result<SettingsKey> key = SettingsStore().createKey(settings::kFtpKey);
    TW_TRY(key);
    TW_TRY(writeTexts(*key, {{&settings::ftpServer, details.server},
                             {&settings::ftpUser, details.user},
                             {&settings::ftpProtocol, details.protocol}}));
    // An empty password is not written. Instead any stored one is erased, through a second opening
    // of the key, so clearing the field also clears the settings entry.
    return details.password.isEmpty() ? forgetFtpPassword()
                                      : settings::ftpPassword.writeTo(*key, details.password);
}

Status forgetFtpPassword() {
    const Result<std::optional<SettingsKey>> key = SettingsStore().openKey(settings::kFtpKey);
    TW_TRY(key);
    // When there is no key, there is nothing to erase, and the default Status counts as success.
    return *key ? (*key)->eraseValue(settings::ftpPassword.name()) : Status();
}

QString storedLanguage() {
    return readText(settings::language);
}

Status storeLanguage(const QString &code) {
    return settings::language.write(code);
}

} // namespace tidewell::platform
