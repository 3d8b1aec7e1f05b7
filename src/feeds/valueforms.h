#pragma once

#include <QString>

namespace tidewell::feeds {

// The forms of values the feed and podcast checks test once per item. Each is told by hand for ASCII
// text (the usual case, without a regular expression or a URL parse) and through the expression or QUrl
// for anything else, with the same answer either way.

// "name@host.domain" with an optional "(Name)" after it, as RSS 2.0 writes a person.
bool isRssEmail(const QString &value);

// Seconds of an itunes:duration ("3600", "59:30", "1:02:03"); -1 when it is none of these.
qint64 durationSeconds(const QString &text);

// Whether a date of the form "[Day ,] d Mon year time zone" has a two-digit year or a one-letter zone,
// which RFC 2822 no longer allows.
bool hasOldDateForm(const QString &value);

// The path of an address as QUrl reads it.
QString addressPath(const QString &address);
// The same as a view into address for a usual web address; for any other, the path is made in made and
// the view is of it.
QStringView addressPathView(const QString &address, QString &made);

} // namespace tidewell::feeds
