/*
 * Checks the hand-written value checks from valueforms.h against reference answers. For e-mail,
 * duration and old-style date, each row is first run through a regular expression defined here,
 * which proves the row right, and then through the library function, which must give the same
 * answer. Address paths are compared with QUrl's own path. Any address taken as a plain web
 * address must also be one QUrl parses as valid with an http or https scheme. Each check is a Qt
 * data-driven test: the _data slot fills named rows, and the slot of the same name runs once per
 * row.
 */
#include "feeds/feedcheck.h"
#include "feeds/valueforms.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace tidewell::feeds;

namespace {

// The expressions the checks stood on: the forms told by hand must give their answers, value for value.
bool emailByExpression(const QString &value) {
    // Accepts a non-empty local part, one '@', and a host with two non-empty runs around a dot,
    // optionally followed by a parenthesised name without nested parentheses. The host class does
    // not exclude dots, so "a..b" matches with "a." before the required dot. '$' also matches just
    // before a final line break, so a trailing newline passes while trailing blanks do not.
    static const QRegularExpression email(QStringLiteral("^[^\\s@()<>,;]+@[^\\s@()<>,;]+\\.[^\\s@()<>,;]+"
                                                         "(\\s*\\([^()]*\\))?$"));
    return email.match(value).hasMatch();
}

// Returns seconds for the form [[h:]m:]s, or -1 when the trimmed text has any other shape. Groups
// that took no part capture empty text, which converts to 0. For example, "59:30" gives 0*3600 +
// 59*60 + 30 = 3570, and "1:02:03" gives 3723.
qint64 durationByExpression(const QString &text) {
    // Built without the Unicode-properties option, \d matches only ASCII digits, so Arabic-Indic
    // digits give -1.
    static const QRegularExpression form(QStringLiteral("^(?:(?:(\\d+):)?(\\d+):)?(\\d+)$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch()) {
        return -1;
    }
    return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 +
           match.captured(3).toLongLong();
}

// True for the older date form when the year has two digits or the zone is one character. The form
// is an optional day name with its comma, then day, month name, year, a time token and a zone.
// "Tue, 09 Dec 2003 14:05:09 Z" passes by its one-letter zone. With "GMT" or "+0100" and a
// four-digit year, the date fails.
bool oldDateByExpression(const QString &value) {
    static const QRegularExpression form(
        QStringLiteral("^(?:[A-Za-z]+\\s*,\\s*)?\\d+\\s+[A-Za-z]+\\s+(\\d+)\\s+\\S+\\s+([A-Za-z+\\-0-9]+)$"));
    const auto match = form.match(value);
    return match.hasMatch() && (match.captured(1).size() == 2 || match.captured(2).size() == 1);
}

} // namespace

// Each _data slot pairs with the slot of the same name, and QTest runs that slot once per row it
// added.
class TestValueForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void email_data();
    void email();
    void duration_data();
    void duration();
    void oldDate_data();
    void oldDate();
    void addressPath_data();
    void addressPath();
    void plainWebAddress_data();
    void plainWebAddress();
};

void TestValueForms::email_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    // Rows are UTF-8 literals, so the non-ASCII cases carry their real characters into the
    // QString.
    const auto row = [](const char *name, const char *value, bool expected) {
        QTest::newRow(name) << QString::fromUtf8(value) << expected;
    };
    row("address", "ann@example.com", true);
    row("with name", "ann@example.com (Ann Example)", true);
    row("name without blank", "ann@example.com(Ann)", true);
    row("name with tab and blanks", "ann@example.com \t (Ann  Example)", true);
    row("empty name", "ann@example.com ()", true);
    row("name only", "Ann Example", false);
    row("no dot in host", "ann@localhost", false);
    row("dot first in host", "ann@.com", false);
    row("dot last in host", "ann@example.", false);
    row("two dots", "ann@a..b", true);
    row("no local part", "@example.com", false);
    row("two at signs", "ann@b@example.com", false);
    row("blank inside", "ann @example.com", false);
    row("nested parentheses", "ann@example.com (Ann (A))", false);
    row("unclosed name", "ann@example.com (Ann", false);
    row("text after name", "ann@example.com (Ann) x", false);
    row("blanks after address", "ann@example.com  ", false);
    row("line break at the end", "ann@example.com\n", true);
    row("angle brackets", "<ann@example.com>", false);
    row("semicolon", "ann@example.com;bob@example.com", false);
    row("non-ASCII local part", "ännchen@example.com", true);
    row("no-break space before name", "ann@example.com\u00a0(Ann)", true);
    row("empty", "", false);
}

void TestValueForms::email() {
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(emailByExpression(value), expected); // the row itself is right
    // The library check must agree with the expression on every row, including the edge cases
    // above.
    QCOMPARE(isRssEmail(value), expected);
}

void TestValueForms::duration_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    const auto row = [](const char *name, const char *text, qint64 expected) {
        QTest::newRow(name) << QString::fromUtf8(text) << expected;
    };
    row("seconds", "3600", 3600);
    row("minutes", "59:30", 3570);
    row("hours", "1:02:03", 3723);
    row("blanks around", "  1:02:03\n", 3723);
    row("four parts", "1:1:02:03", -1);
    row("empty part", "1::03", -1);
    row("trailing colon", "59:", -1);
    row("leading colon", ":30", -1);
    row("fraction", "59.5", -1);
    row("sign", "-5", -1);
    row("empty", "", -1);
    row("blank inside", "1: 02", -1);
    // This value matches the form but overflows qint64, and toLongLong returns 0 on overflow. The
    // expected value is therefore 0, not -1.
    row("too long a number", "99999999999999999999", 0);
    row("Arabic-Indic digits", "\u0661:\u0662", -1);
}

void TestValueForms::duration() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(durationByExpression(text), expected);
    QCOMPARE(durationSeconds(text), expected);
}

void TestValueForms::oldDate_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    const auto row = [](const char *name, const char *value, bool expected) {
        QTest::newRow(name) << QString::fromUtf8(value) << expected;
    };
    row("four-digit year", "Tue, 09 Dec 2003 14:05:09 GMT", false);
    row("two-digit year", "Tue, 09 Dec 03 14:05:09 GMT", true);
    row("military zone", "Tue, 09 Dec 2003 14:05:09 Z", true);
    row("numeric zone", "Tue, 09 Dec 2003 14:05:09 +0100", false);
    row("without day name", "09 Dec 03 14:05 GMT", true);
    row("blank before comma", "Tue , 09 Dec 03 14:05:09 GMT", true);
    row("no blank after comma", "Tue,09 Dec 03 14:05:09 GMT", true);
    row("day name without comma", "Tue 09 Dec 03 14:05:09 GMT", false);
    row("zone stuck to time", "09 Dec 03 14:05:09GMT", false);
    row("date stuck to month", "09Dec 03 14:05 GMT", false);
    row("tabs between", "09\tDec\t03\t14:05\tZ", true);
    row("text after zone", "09 Dec 03 14:05 GMT x", false);
    row("line break at the end", "09 Dec 03 14:05 GMT\n", true);
    // \d matches only ASCII digits here, so full-width digits are refused.
    row("full-width digits", "\uff10\uff19 Dec 03 14:05 GMT", false);
    row("empty", "", false);
}

void TestValueForms::oldDate() {
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(oldDateByExpression(value), expected);
    QCOMPARE(hasOldDateForm(value), expected);
}

void TestValueForms::addressPath_data() {
    QTest::addColumn<QString>("address");
    const auto row = [](const char *name, const char *address) {
        QTest::newRow(name) << QString::fromUtf8(address);
    };
    row("file", "https://media.example.org/harbour/episode-1.mp3");
    row("port and query", "http://media.example.org:8080/a/b.m4a?x=1&y=/z.mp3");
    row("fragment", "https://example.org/a.mp3#t=10");
    row("no path", "https://example.org");
    row("query at once", "https://example.org?f=/a.mp3");
    row("fragment at once", "https://example.org#/a.mp3");
    row("dot segments", "https://example.org/a/../b/./c.mp3");
    row("escaped", "https://example.org/a%20b.mp3");
    row("user", "https://ann@example.org/a.mp3");
    row("upper-case scheme", "HTTPS://example.org/A.MP3");
    row("relative", "episodes/a.mp3");
    row("empty", "");
}

void TestValueForms::addressPath() {
    QFETCH(QString, address);
    // No expected value is listed: QUrl's parse is the reference for every address, including the
    // empty and relative ones.
    QCOMPARE(tidewell::feeds::addressPath(address), QUrl(address).path());
}

// A link of the usual shape is taken as absolute without a URL parse: it must be one the parser takes.
void TestValueForms::plainWebAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("plain");
    const auto row = [](const char *name, const char *address, bool plain) {
        QTest::newRow(name) << QString::fromUtf8(address) << plain;
    };
    row("usual", "https://example.org/a/b.html", true);
    row("upper-case scheme", "HTTP://Example.ORG/", true);
    row("port", "http://example.org:8080/", true);
    row("port too large", "http://example.org:65536/", false);
    // Each of these characters turns into an ASCII letter under Unicode case conversion (ſ to S, K
    // to k, ı to I). These rows require the check to refuse them, not fold them into http, https
    // or a plain host.
    row("long s in the scheme", "http\u017f://example.org/", false);
    row("long s, upper case", "HTTP\u017f://example.org/", false);
    row("Kelvin sign in the host", "https://\u212a.example.org/", false);
    row("dotless i in the scheme", "ht\u0131p://example.org/", false);
    row("ftp", "ftp://example.org/", false);
    row("empty label", "https://a..example.org/", false);
}

void TestValueForms::plainWebAddress() {
    QFETCH(QString, address);
    QFETCH(bool, plain);
    QCOMPARE(isPlainWebAddress(address), plain);
    // Only a plain answer is cross-checked. QUrl must then parse the address as valid with an http
    // or https scheme, and refused addresses are not examined further.
    if (plain) {
        const QUrl url(address);
        QVERIFY(url.isValid());
        QVERIFY(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    }
}

QTEST_GUILESS_MAIN(TestValueForms)
#include "tst_valueforms.moc"
