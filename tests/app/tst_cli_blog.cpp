/*
 * Runs the blog subcommands of the command-line program and checks their exit status, their output
 * and the entries they store. Each test makes its own TestHome, under which the blog database is
 * kept at blog/blogdata.sqlite. blogArgs puts the blog command word in front of the given words,
 * and strings turns UTF-8 literals into the expected fragments. The first test chains add,
 * archive, restore, delete and repair, so each step depends on the entry ids the one before left
 * behind. The edit test reads the stored entries back through BlogEntries.
 */
#include "blog/blogentries.h"
#include "clirun.h"
#include "testhome.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace blog = tidewell::blog;
using tidewell::test::CliRun;
using tidewell::test::runCli;
using tidewell::test::TestHome;

namespace {

// Decodes each word as UTF-8, after the leading blog word.
QStringList blogArgs(std::initializer_list<const char *> args) {
    QStringList list{QStringLiteral("blog")};
    for (const char *arg : args) {
        list << QString::fromUtf8(arg);
    }
    return list;
}

QStringList strings(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

} // namespace

// tidewell-cli blog: the blog tool's commands without a window.
class TestCliBlog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commands_workOnTheUsersBlog();
    void edit_changesWhatIsGivenAndKeepsTheRest();
    void help_data();
    void help();
    void errors_data();
    void errors();
};

void TestCliBlog::commands_workOnTheUsersBlog() {
    TestHome home;
    const QString body = home.filePath(QStringLiteral("body.html"));
    QFile file(body);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // As a person writes it: indented, entities, a blank line, Greek.
    file.write("<html><body>\n  <p>Fish &amp; chips</p>\n\n  "
               "<p>\xce\xba\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce"
               "\xb1</p>\n</body></html>\n");
    file.close();
    // Adds three entries, One, Two and Three, which take ids 1 to 3 in the active table.
    for (const char *title : {"One", "Two", "Three"}) {
        const CliRun added =
            runCli(blogArgs({"add", "--title", title, "--text", qPrintable(body), "--category", "News"}));
        QCOMPARE(added.status, 0);
    }
    // Archiving id 2 moves Two out of the active table. The list then shows One and Three as
    // active 1 and 2, and Two as archived 1.
    QCOMPARE(runCli(blogArgs({"archive", "2"})).status, 0);
    CliRun listed = runCli(blogArgs({"list"}));
    QCOMPARE(listed.status, 0);
    // Dates as stored, yyyy-MM-dd.
    const QRegularExpression date(QStringLiteral("\\b\\d{4}-\\d\\d-\\d\\d\\b"));
    // replace changes listed.out in place, which is why listed is not const.
    QCOMPARE(listed.out.replace(date, QStringLiteral("D")),
             QStringLiteral("blogtable\t1\tD\tOne\nblogtable\t2\tD\tThree\narchived\t1\tD\tTwo\n"));
    // Restoring archived 1 brings Two back, deleting active 1 removes One, and repair runs on what
    // is left. After these three steps, the list holds Three as 1 and Two as 2.
    QCOMPARE(runCli(blogArgs({"restore", "1"})).status, 0);
    QCOMPARE(runCli(blogArgs({"delete", "1"})).status, 0);
    QCOMPARE(runCli(blogArgs({"repair"})).status, 0);
    listed = runCli(blogArgs({"list"}));
    QCOMPARE(listed.out.replace(date, QStringLiteral("D")),
             QStringLiteral("blogtable\t1\tD\tThree\nblogtable\t2\tD\tTwo\n"));

    // config prints the settings after applying them.
    const CliRun configured =
        runCli(blogArgs({"config", "--name", "Harbour notes", "--email", "ann@example.com"}));
    QCOMPARE(configured.status, 0);
    QVERIFY(configured.out.contains(QStringLiteral("Blog name: Harbour notes")));
    // A later call that sets only the owner still prints the email set earlier, so settings that
    // are not given persist.
    QVERIFY(runCli(blogArgs({"config", "--owner", "Ann"}))
                .out.contains(QStringLiteral("Email: ann@example.com")));
}

void TestCliBlog::edit_changesWhatIsGivenAndKeepsTheRest() {
    TestHome home;
    const QString body = home.filePath(QStringLiteral("body.txt"));
    QFile file(body);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Fish & chips\nat noon");
    file.close();
    // A fixed date and time let the derived month and year be checked exactly.
    QCOMPARE(runCli(blogArgs({"add", "--title", "One", "--text", qPrintable(body), "--link", "http://a/",
                              "--date", "2003-12-09", "--time", "14:05:09"}))
                 .status,
             0);
    // Opens the entries anew on each call, so it reads what the last command stored, and returns
    // active entry 1.
    const auto read = [] { return *blog::BlogEntries().entry(blog::EntryTable::Active, 1).value(); };
    const blog::BlogEntry added = read();
    // 2003-12-09 gives the month December and the year 2003.
    QCOMPARE(QStringList({added.row.date, added.row.time, added.month, added.year}),
             QStringList({QStringLiteral("2003-12-09"), QStringLiteral("14:05:09"),
                          QStringLiteral("December"), QStringLiteral("2003")}));

    // A title only: the body, the link, the day and the guid stay as stored.
    CliRun edited = runCli(blogArgs({"edit", "1", "--title", "Renamed"}));
    QCOMPARE(edited.status, 0);
    QCOMPARE(edited.out, QStringLiteral("Saved entry 1\n"));
    blog::BlogEntry entry = read();
    QCOMPARE(entry.row.title, QStringLiteral("Renamed"));
    QCOMPARE(entry.blogtext, added.blogtext);
    QCOMPARE(entry.shortblogtext, added.shortblogtext);
    QCOMPARE(entry.link, QStringLiteral("http://a/"));
    QCOMPARE(entry.row.date + entry.row.time, added.row.date + added.row.time);
    QCOMPARE(entry.guid, added.guid);

    // A new body goes through the same handling as add's; a new day brings its month and year.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>New &amp; better</p></body></html>");
    file.close();
    edited = runCli(blogArgs({"edit", "1", "--text", qPrintable(body), "--date", "2004-01-31", "--time",
                              "07:00:00", "--link-description", "about it"}));
    QCOMPARE(edited.status, 0);
    entry = read();
    // Only the body's inner HTML is kept, ending in CRLF. The short text has its tags removed and
    // the entity decoded.
    QCOMPARE(entry.blogtext, QStringLiteral("<p>New &amp; better</p>\r\n"));
    QCOMPARE(entry.shortblogtext, QStringLiteral("New & better"));
    QCOMPARE(QStringList({entry.row.date, entry.row.time, entry.month, entry.year, entry.linkdes}),
             QStringList({QStringLiteral("2004-01-31"), QStringLiteral("07:00:00"), QStringLiteral("January"),
                          QStringLiteral("2004"), QStringLiteral("about it")}));
    // The title from the first edit and the guid from the add survive a later edit that does not
    // name them.
    QCOMPARE(entry.row.title, QStringLiteral("Renamed"));
    QCOMPARE(entry.guid, added.guid);
}

// Each row holds the arguments that ask for help and the fragments the help must contain.
void TestCliBlog::help_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("blog") << blogArgs({"--help"})
                          << strings({"Usage: tidewell-cli blog SUBCOMMAND", "blog edit ID [--title T]",
                                      "blog add --title T --text FILE",
                                      "[--date YYYY-MM-DD] [--time HH:MM:SS]", "blog config [--name N]",
                                      "blog publish"});
    QTest::newRow("edit") << blogArgs({"edit", "--help"})
                          << strings({"Usage: tidewell-cli blog edit [options] ID", "--link-description <D>",
                                      "--date <YYYY-MM-DD>", "--time <HH:MM:SS>", "ID "});
    // -h is accepted the same as --help.
    QTest::newRow("add") << blogArgs({"add", "-h"})
                         << strings(
                                {"Usage: tidewell-cli blog add [options]", "--title <T>", "--text <FILE>"});
    QTest::newRow("list") << blogArgs({"list", "--help"})
                          << strings({"Usage: tidewell-cli blog list [options]"});
    QTest::newRow("archive") << blogArgs({"archive", "--help"})
                             << strings({"Usage: tidewell-cli blog archive [options] ID"});
    QTest::newRow("restore") << blogArgs({"restore", "--help"}) << strings({"blog restore [options] ID"});
    QTest::newRow("delete") << blogArgs({"delete", "--help"}) << strings({"blog delete [options] ID"});
    QTest::newRow("repair") << blogArgs({"repair", "--help"}) << strings({"blog repair [options]"});
    QTest::newRow("config") << blogArgs({"config", "--help"}) << strings({"--name <N>", "--email <E>"});
    // The whole program's help lists the blog commands from the same declarations.
    QTest::newRow("program") << strings({"--help"}) << strings({"blog edit ID [--title T]", "blog list"});
}

void TestCliBlog::help() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    TestHome home;
    const CliRun run = runCli(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    for (const QString &text : expected) {
        QVERIFY2(run.out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + run.out));
    }
    // Help only: no database is made for it.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("blog/blogdata.sqlite"))));
}

// As in the main CLI tests, a malformed argument gives 2 and a well-formed request that fails
// gives 1. Each row runs in a fresh home with no entries, so any id names no entry.
void TestCliBlog::errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such entry") << blogArgs({"archive", "4"}) << 1 << "There is no entry 4.";
    QTest::newRow("id not a number") << blogArgs({"delete", "x"}) << 2 << "takes one entry ID";
    QTest::newRow("add without text") << blogArgs({"add", "--title", "T"}) << 2 << "takes --title and --text";
    QTest::newRow("text file missing") << blogArgs({"add", "--title", "T", "--text", "/nonexistent/b.html"})
                                       << 1 << "Cannot open file /nonexistent/b.html";
    // A device is refused as text even though reading it would succeed.
    QTest::newRow("text file a device")
        << blogArgs({"add", "--title", "T", "--text", "/dev/zero"}) << 1 << "not a regular file";
    QTest::newRow("option without value") << blogArgs({"config", "--name"}) << 2 << "'--name' needs a value.";
    QTest::newRow("unknown subcommand") << blogArgs({"bogus"}) << 2 << "unknown command";
    QTest::newRow("edit without id") << blogArgs({"edit", "--title", "T"}) << 2 << "takes one entry ID";
    QTest::newRow("edit of no entry")
        << blogArgs({"edit", "3", "--title", "T"}) << 1 << "There is no entry 3.";
    // 2021-02-30 has the right shape but is not a real day, so the check goes by the calendar, not
    // only the pattern.
    QTest::newRow("edit, not a day") << blogArgs({"edit", "1", "--date", "2021-02-30"}) << 2
                                     << "'--date' takes a day as YYYY-MM-DD";
    // Fails on the time with status 2, although a device is given as text and gave status 1 in the
    // row above, so argument checks run before the text file is opened.
    QTest::newRow("add, not a time") << blogArgs({"add", "--title", "T", "--text", "/dev/null", "--time",
                                                  "25:00:00"})
                                     << 2 << "'--time' takes a time as HH:MM:SS";
    QTest::newRow("unknown option") << blogArgs({"edit", "1", "--author", "X"}) << 2
                                    << "Unknown option 'author'";
    QTest::newRow("edit with two ids") << blogArgs({"edit", "1", "2"}) << 2 << "takes one entry ID";
}

// A fresh TestHome for each row keeps the rows from seeing each other's entries.
void TestCliBlog::errors() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    TestHome home;
    const CliRun run = runCli(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliBlog)
#include "tst_cli_blog.moc"
