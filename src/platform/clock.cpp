/*
 * Gives the current time from a replaceable source, or from the system clock while no source is
 * set.
 */
#include "platform/clock.h"

namespace tidewell::platform {

namespace {
std::function<QDateTime()> &source() {
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> fn) {
    source() = std::move(fn);
}

} // namespace tidewell::platform
