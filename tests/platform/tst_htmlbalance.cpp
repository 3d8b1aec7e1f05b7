/*
 * Data-driven Qt test of balancedHtml. balancedHtml_data builds a table in which each named row
 * pairs an input string with the exact string expected back. balancedHtml then runs once per row
 * and compares the function's output with that expectation. The rows fall into groups: markup that
 * is already balanced must pass through unchanged, broken markup must be repaired, and tag names
 * may come in any case.
 */
#include "platform/htmlbalance.h"

#include <QTest>

using tidewell::platform::balancedHtml;

class TstHtmlBalance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void balancedHtml_data();
    void balancedHtml();
};

void TstHtmlBalance::balancedHtml_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("balanced");
    // Turns the UTF-8 literals into QStrings so each case fits on one line; the row name becomes
    // the data tag QTest prints on failure.
    const auto row = [](const char *name, const char *html, const char *balanced) {
        QTest::newRow(name) << QString::fromUtf8(html) << QString::fromUtf8(balanced);
    };
    // What an editor writes comes back byte for byte.
    row("balanced", "<p>A <b>bold</b> <a href=\"x?a=1&amp;b=2\">link</a><br>\r\n<img src='a>b.png'></p>\r\n",
        "<p>A <b>bold</b> <a href=\"x?a=1&amp;b=2\">link</a><br>\r\n<img src='a>b.png'></p>\r\n");
    row("plain text", "no markup & more", "no markup & more");
    row("comment kept", "<!-- note --><p>x</p>", "<!-- note --><p>x</p>");
    row("void and self-closing", "<hr/><source src=x><wbr>", "<hr/><source src=x><wbr>");
    // What a page around the body must not suffer.
    row("open element closed", "<p>Wrap <b>bold", "<p>Wrap <b>bold</b></p>");
    row("stray end tag dropped", "text</div></body> more", "text more");
    row("end tag closes what it holds", "<div><i>a</div>b", "<div><i>a</i></div>b");
    row("block ends a paragraph", "<p>one<div>two</div>", "<p>one</p><div>two</div>");
    row("comment never ended", "a <!-- b", "a &lt;!-- b");
    row("lone angle bracket", "1 < 2 and <3", "1 &lt; 2 and &lt;3");
    row("document tags dropped", "<html><body><p>x</p></body></html>", "<p>x</p>");
    row("script text untouched", "<script>if (a < b) {}</script>", "<script>if (a < b) {}</script>");
    row("script never ended", "<script>x", "<script>x</script>");
    // The unfinished tag is escaped as text rather than opened, and the paragraph that was already
    // open is still closed.
    row("tag never ended", "<p>x <a href=\"y", "<p>x &lt;a href=\"y</p>");
    // Tag names in any case; what the balancer adds is in lower case, the rest as written.
    row("names in upper case", "<P>one<DIV>two</Div><B>x</b>", "<P>one</p><DIV>two</Div><B>x</b>");
    row("raw text ends in any case", "<SCRIPT>a</b></Script>b", "<SCRIPT>a</b></Script>b");
    row("long unknown name closed", "<my-custom-element-name>x",
        "<my-custom-element-name>x</my-custom-element-name>");
    row("first change, rest as written", "</x>a<b>b</b><!-- c -->", "a<b>b</b><!-- c -->");
    // The first '<' cannot start a tag, so it is escaped, while the second still opens p. The
    // unmatched </i> is dropped and p is closed at the end.
    row("changes at both ends", "<<p>x</i>y", "&lt;<p>xy</p>");
}

void TstHtmlBalance::balancedHtml() {
    QFETCH(QString, html);
    QFETCH(QString, balanced);
    // The leading :: picks the free function from the using declaration, since inside the class
    // the bare name means this slot.
    QCOMPARE(::balancedHtml(html), balanced);
}

QTEST_GUILESS_MAIN(TstHtmlBalance)
#include "tst_htmlbalance.moc"
