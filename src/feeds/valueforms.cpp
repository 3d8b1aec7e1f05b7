/*
 * Tests the forms of feed values (person addresses, durations, old-style dates, address paths):
 * ASCII text is scanned by hand, and other text goes through a regular expression or QUrl, with
 * the two roads meant to agree. The address and date tests also send text ending in a line break
 * down the expression road, since QRegularExpression's '$' matches before a final line break and
 * the hand scans would refuse it.
 */
#include "feeds/valueforms.h"

#include "feeds/feedcheck.h"

#include <algorithm>
#include <QRegularExpression>
#include <QStringView>
#include <QUrl>

namespace tidewell::feeds {

namespace {

bool isAscii(QStringView text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAsciiBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isAsciiDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether a date that RFC 822 allows has a two-digit year or a one-letter zone: "[Day ,] d Mon yy time
// zone", told by the expression for any text.
bool oldStyleDateByExpression(const QString &value) {
    static const QRegularExpression form(
        QStringLiteral("^(?:[A-Za-z]+\\s*,\\s*)?\\d+\\s+[A-Za-z]+\\s+(\\d+)\\s+\\S+\\s+([A-Za-z+\\-0-9]+)$"));
    const auto match = form.match(value);
    // Group 1 is the year and group 2 the zone: "Mon, 5 Jan 99 10:00 GMT" has the year "99" and
    // gives true.
    return match.hasMatch() && (match.captured(1).size() == 2 || match.captured(2).size() == 1);
}

// The same for ASCII text not ending in a line break, without the expression: every run it matches is
// the longest one there.
bool oldStyleDate(QStringView text) {
    qsizetype at = 0;
    const auto run = [&](auto accept) {
        const qsizetype from = at;
        while (at < text.size() && accept(text[at].unicode())) {
            ++at;
        }
        return at - from;
    };
    const auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto zone = [&](char16_t c) { return letter(c) || digit(c) || c == u'+' || c == u'-'; };
    const auto other = [](char16_t c) { return !isAsciiBlank(c); };
    // A leading word counts only when a comma follows it after optional blanks, as in the
    // expression; "Mon 5 Jan 99 10:00 Z" fails.
    if (run(letter) > 0) {
        run(isAsciiBlank);
        if (at == text.size() || text[at] != u',') {
            return false;
        }
        ++at;
        run(isAsciiBlank);
    }
    if (run(digit) == 0 || run(isAsciiBlank) == 0 || run(letter) == 0 || run(isAsciiBlank) == 0) {
        return false;
    }
    // "5 Jan 2024 10:00:00 Z" has a year run of 4 and a zone run of 1, so the date is old-style
    // because of its zone.
    const qsizetype year = run(digit);
    if (year == 0 || run(isAsciiBlank) == 0 || run(other) == 0 || run(isAsciiBlank) == 0) {
        return false;
    }
    const qsizetype zoneLength = run(zone);
    // The zone must reach the end of the text, so a trailing blank gives false, as the
    // expression's '$' does.
    return zoneLength > 0 && at == text.size() && (year == 2 || zoneLength == 1);
}

} // namespace

bool isRssEmail(const QString &value) {
    if (isAscii(value) && !value.endsWith(u'\n')) {
        // The usual case, told without the expression below: a run of address bytes, '@', a run of
        // address bytes holding a '.' neither first nor last, then the end or a name in parentheses.
        const auto addressByte = [](char16_t c) {
            return !isAsciiBlank(c) && c != u'@' && c != u'(' && c != u')' && c != u'<' && c != u'>' &&
                   c != u',' && c != u';';
        };
        const QStringView text(value);
        qsizetype at = 0;
        while (at < text.size() && addressByte(text[at].unicode())) {
            ++at;
        }
        if (at == 0 || at == text.size() || text[at] != u'@') {
            return false;
        }
        // host marks the first byte after '@'.
        const qsizetype host = ++at;
        while (at < text.size() && addressByte(text[at].unicode())) {
            ++at;
        }
        const QStringView domain = text.sliced(host, at - host);
        // The host needs a '.' that is neither first nor last: "a.b" passes, while ".ab" and "ab."
        // fail, as the expression's "+\.+" demands.
        if (domain.size() < 3 || !domain.sliced(1, domain.size() - 2).contains(u'.')) {
            return false;
        }
        if (at == text.size()) {
            return true;
        }
        while (at < text.size() && isAsciiBlank(text[at].unicode())) {
            ++at;
        }
        if (at + 2 > text.size() || text[at] != u'(' || text.back() != u')') {
            return false;
        }
        const QStringView name = text.sliced(at + 1, text.size() - at - 2);
        return !name.contains(u'(') && !name.contains(u')');
    }
    static const QRegularExpression email(QStringLiteral("^[^\\s@()<>,;]+@[^\\s@()<>,;]+\\.[^\\s@()<>,;]+"
                                                         "(\\s*\\([^()]*\\))?$"));
    return email.match(value).hasMatch();
}

qint64 durationSeconds(const QString &text) {
    const QString trimmed = text.trimmed();
    // The usual case, told without the expression below: one to three runs of digits split by ':'.
    if (isAscii(trimmed)) {
        QStringView parts[3];
        qsizetype count = 0;
        qsizetype from = 0;
        // The loop runs one step past the end so the last part is closed; a fourth part returns
        // -1. Empty text gives one empty part, which isAsciiDigits refuses.
        for (qsizetype at = 0; at <= trimmed.size(); ++at) {
            if (at == trimmed.size() || trimmed[at] == u':') {
                if (count == 3) {
                    return -1;
                }
                parts[count++] = QStringView(trimmed).sliced(from, at - from);
                from = at + 1;
            }
        }
        if (!std::all_of(parts, parts + count, isAsciiDigits)) {
            return -1;
        }
        qint64 seconds = 0;
        for (qsizetype i = 0; i < count; ++i) {
            static constexpr qint64 kUnits[] = {3600, 60, 1};
            // Units are right-aligned to the parts: "59:30" has count 2, so 59*60 + 30 = 3570;
            // "1:02:03" gives 3600 + 120 + 3 = 3723.
            seconds += parts[i].toLongLong() * kUnits[3 - count + i];
        }
        return seconds;
    }
    static const QRegularExpression form(QStringLiteral("^(?:(?:(\\d+):)?(\\d+):)?(\\d+)$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch()) {
        return -1;
    }
    return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 +
           match.captured(3).toLongLong();
}

// Chooses the road by the same test as isRssEmail, so both roads see only text they agree on.
bool hasOldDateForm(const QString &value) {
    return isAscii(value) && !value.endsWith(u'\n') ? oldStyleDate(value) : oldStyleDateByExpression(value);
}

QString addressPath(const QString &address) {
    QString made;
    const QStringView path = addressPathView(address, made);
    // A null made means the path is a view into address, so it is copied out.
    return made.isNull() ? path.toString() : made;
}

QStringView addressPathView(const QString &address, QString &made) {
    // For any other address, the path lives in made and the returned view points into it.
    if (!isPlainWebAddress(address)) {
        made = QUrl(address).path();
        return made;
    }
    // The path runs from the first '/' after "://" to the first '?' or '#'.
    const QStringView text(address);
    // Skips the "://" after the first ':'; the host then runs to the first '/', '?' or '#'.
    qsizetype at = text.indexOf(u':') + 3;
    while (at < text.size() && text[at] != u'/' && text[at] != u'?' && text[at] != u'#') {
        ++at;
    }
    if (at == text.size() || text[at] != u'/') {
        return QStringView();
    }
    qsizetype end = at;
    while (end < text.size() && text[end] != u'?' && text[end] != u'#') {
        ++end;
    }
    return text.sliced(at, end - at);
}

} // namespace tidewell::feeds
