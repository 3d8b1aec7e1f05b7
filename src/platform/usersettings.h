#pragma once

#include "platform/result.h"
#include "platform/settingsvalues.h"

#include <QString>

// The groups of settings values that windows and commands read and write together.
namespace tidewell::platform {

// The personal details and options edited in the configuration dialog.
struct UserDetails {
    QString name;
    QString email;
    QString site;
    bool blogmode = false;
    bool loadarticle = false;
};

// The dialog's load: what could be read, and the store's failure when a string value failed to read (the
// fields after it stay empty, both options off); the dialog shows both. Failures of the two options are not
// reported: a missing "blogmode" leaves "loadarticle" off too, since both are read in one step.
struct UserDetailsLoad {
    UserDetails details;
    Status status;
};
UserDetailsLoad loadUserDetails();
// Writes all five values, creating the key when absent.
Status saveUserDetails(const UserDetails &details);

// Self-contained readers for the windows that use one value each.
// Channel window: "loadarticle"; any failure gives false.
bool loadArticleSetting();
// Blog tool window: "name"; absent gives empty, a read error gives "Undefined".
QString userName();
// Blog publisher: "site"; absent or a read error gives empty.
QString userSite();

// Upload windows: server, user, password and protocol ("sname", "uname", "pw", "protocol"), absent values
// empty. The password is kept as typed; it is here only when no keyring can hold it (see
// transfer::UploadLogin), and an empty one is not written at all.
struct FtpDetails {
    QString server;
    QString user;
    QString password;
    QString protocol;
};
// What could be read, and the store's failure when a value failed to read (it and the values after it stay
// empty).
struct FtpDetailsLoad {
    FtpDetails details;
    Status status;
};
FtpDetailsLoad loadFtpDetails();
Status saveFtpDetails(const FtpDetails &details);
// Takes the password out of the settings file, leaving the rest of the login.
Status forgetFtpPassword();

// The stored interface language ("LocalizerExt"): empty when none is stored.
QString storedLanguage();
Status storeLanguage(const QString &code);

} // namespace tidewell::platform
