/*
 * Routes status and progress output through one shared pointer: current() returns the line set by
 * install(), or else a silent line that discards everything, so callers never check for null.
 * install() keeps only the pointer, so the installed line must outlive its installation;
 * install(nullptr) returns to the silent line.
 */
#include "platform/statusline.h"

#include "platform/clock.h"

#include <QLocale>

namespace tidewell::platform {

namespace {
class SilentStatusLine final : public StatusLine {
public:
    void statusmsg(const QString &) override {}
    void setStatusText(const QString &) override {}
    void setProgressMaximum(int) override {}
    void setProgressPosition(int) override {}
};

StatusLine *&installed() {
    static StatusLine *line = nullptr;
    return line;
}
} // namespace

StatusLine &StatusLine::current() {
    static SilentStatusLine silent;
    return installed() ? *installed() : silent;
}

void StatusLine::install(StatusLine *line) {
    installed() = line;
}

void StatusLine::setProgressAtRest() {
    setProgressMaximum(kRestMaximum);
    setProgressPosition(0);
}

// With AP present, hh counts 12 hours: at 21:05, "Saved" becomes "09:05 PM - Saved".
QString StatusLine::timedMessage(const QString &message) {
    // AM/PM in English letters whatever the locale: the format is fixed.
    const QString time = QLocale::c().toString(Clock::now().time(), QStringLiteral("hh:mm AP"));
    return time + QStringLiteral(" - ") + message;
}

} // namespace tidewell::platform
