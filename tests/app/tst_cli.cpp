/*
 * Drives the command-line program through runCli and checks its exit status, standard output and
 * standard error for argument errors, help texts, new, export, dump, validate, import, and the
 * refusal of non-regular input files. initTestCase writes a shared channel document and a
 * truncated copy of it into m_dir. The tests that pass m_dir's path to runCli name those files by
 * relative name, while the other tests make their own temporary folder. Each data-driven test
 * pairs a _data method, which declares columns and rows, with the method that QFETCHes them. In
 * the rows here, exit status 2 marks a malformed command line and 1 a failure while running.
 */
#include "channel/channelopen.h"
#include "channel/documentfile.h"
#include "clirun.h"
#include "oddfiles.h"
#include "testfiles.h"
#include "treetext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tidewell::test::readFile;
using namespace tidewell;
using channel::ChannelTree;
using test::CliRun;
using test::runCli;

// A Qt Test object: each private slot runs as one test function. A slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class TestCli final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void errors_data();
    void errors();
    void help();
    void commandHelp_data();
    void commandHelp();
    void new_writesThreeFiles();
    void exportDocument_data();
    void exportDocument();
    void dump_showsLevelsAndKinds();
    void dump_veryDeepDocument();
    void validate_data();
    void validate();
    void import_writesDocumentThatOpensAsChannel();
    void oddFiles_refusedBeforeReading_data();
    void oddFiles_refusedBeforeReading();

private:
    // Lives as long as the test object, so the files initTestCase writes into it stay for every
    // test function.
    QTemporaryDir m_dir;
    QString m_doc; // an imported-style document: lower-case names, one item
};

// Each row holds a feed's bytes, the expected exit status, and fragments that must all appear in
// standard output. Fragments are matched with contains, so their order and the text around them
// are not checked.
void TestCli::validate_data() {
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("output");
    // Uses CRLF line ends throughout and must pass with status 0.
    QTest::newRow("clean") << QByteArray("<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
                                         "<title>t</title>\r\n<link>http://example.com/</link>\r\n"
                                         "<description>d</description>\r\n</channel>\r\n</rss>\r\n")
                           << 0
                           << QStringList{
                                  QStringLiteral("Congratulations, this file seems to checks out ok\n")};
    // The feed has one <item> and no </item>, so the marker count reports 1 start and 0 end
    // markers. The feed check also reports it as not well-formed XML, which gives status 1 and a
    // pointer to the error display.
    QTest::newRow("unbalanced items")
        << QByteArray("<rss><channel><item><title>x</title></channel>") << 1
        << QStringList{
               QStringLiteral("4\tDifference in item start and end markers (1 <item> and 0 </item>)\n"),
               QStringLiteral("Feed check\nline 1\tError\tThe feed is not well-formed XML"),
               QStringLiteral("Errors in file, details are in the error display\n")};
    QTest::newRow("markers fine, feed check not")
        << QByteArray("<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n<channel>\n<title>t</title>\n"
                      "<link>news.html</link>\n<description>d</description>\n</channel>\n</rss>\n")
        << 1
        << QStringList{QStringLiteral("\nline 5\tError\tThe address \"news.html\" in <channel/link>"),
                       QStringLiteral("Errors in file, details are in the Feed check list\n")};
    // Warnings and hints are listed, but only errors fail the feed.
    QTest::newRow("warnings and hints only")
        << QByteArray("<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n<channel>\n<title>t</title>\n"
                      "<link>http://example.com/</link>\n<description>d</description>\n"
                      "<language>english</language>\n</channel>\n</rss>\n")
        << 0
        << QStringList{QStringLiteral("Feed check\nline 3\tHint\tThe channel has no atom:link"),
                       QStringLiteral("\nline 7\tWarning\tThe language \"english\""),
                       QStringLiteral("Congratulations, this file seems to checks out ok\n")};
    // A podcast: its own list follows; its errors fail the feed, its warnings and hints do not. The
    // artwork's address refuses the connection, so its size stays unchecked (a hint).
    const auto podcast = [](const QByteArray &explicitLine) -> QByteArray {
        return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" "
               "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
               "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
               "xmlns:atom=\"http://www.w3.org/2005/Atom\">\n<channel>\n<title>t</title>\n"
               "<link>http://example.com/</link>\n<description>d</description>\n"
               "<atom:link href=\"http://example.com/feed.xml\" rel=\"self\" type=\"application/rss+xml\"/>\n"
               "<itunes:image href=\"http://127.0.0.1:1/art.png\"/>\n<itunes:category "
               "text=\"Technology\"/>\n" +
               explicitLine +
               "\n<item><title>e</title><enclosure url=\"http://example.com/e.ogg\" length=\"24000000\" "
               "type=\"audio/ogg\"/><guid isPermaLink=\"false\">e1</guid>"
               "<pubDate>Sun, 05 Sep 2010 10:00:00 GMT</pubDate></item>\n</channel>\n</rss>\n";
    };
    QTest::newRow("podcast with warnings and hints")
        << podcast("<itunes:explicit>false</itunes:explicit>") << 0
        << QStringList{QStringLiteral("Podcast check\nline 8\tHint\tThe artwork could not be read"),
                       QStringLiteral("\nline 11\tWarning\tThe episode is an Ogg file"),
                       QStringLiteral("Congratulations, this file seems to checks out ok\n")};
    QTest::newRow("podcast with an error") << podcast("") << 1
                                           << QStringList{QStringLiteral("Podcast check\nline 3\tError\tThe "
                                                                         "channel has no <itunes:explicit>."),
                                                          QStringLiteral("Errors in file, details are in the "
                                                                         "Podcast check list\n")};
}

// Writes the row's bytes to feed.xml in a fresh folder and runs validate on that path. When a
// fragment is missing, the whole of standard output is printed, so the failure shows the full
// report.
void TestCli::validate() {
    QFETCH(QByteArray, feed);
    QFETCH(int, status);
    QFETCH(QStringList, output);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(feed);
    file.close();
    const CliRun run = runCli({QStringLiteral("validate"), file.fileName()}, dir.path());
    QCOMPARE(run.status, status);
    for (const QString &part : output) {
        QVERIFY2(run.out.contains(part), qPrintable(run.out));
    }
}

// Crosses four commands that read a source file with two kinds of non-regular path, giving eight
// rows. The FIFO has no writer, so a command that opened it for reading would block instead of
// failing.
void TestCli::oddFiles_refusedBeforeReading_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("fifo");
    for (const char *command : {"validate", "import", "opml", "dump"}) {
        QTest::addRow("%s, endless device", command) << QString::fromLatin1(command) << false;
        QTest::addRow("%s, FIFO without writer", command) << QString::fromLatin1(command) << true;
    }
}

// Passes only when the command exits with 1 and names the path as not a regular file.
void TestCli::oddFiles_refusedBeforeReading() {
    QFETCH(QString, command);
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path =
        fifo ? test::makeFifo(dir.filePath(QStringLiteral("source.xml"))) : test::endlessDevice();
    QVERIFY(!path.isEmpty());
    QStringList args{command, path};
    // opml also gets the folder as its optional OUTDIR, so that only the source path is under
    // test.
    if (command == QLatin1String("opml")) {
        args << dir.path();
    }
    const CliRun run = runCli(args, dir.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("%1 is not a regular file").arg(path)), qPrintable(run.err));
}

// Imports a feed whose file name contains a comma and whose title contains an escaped ampersand,
// then dumps the written document to show that it opens as a channel.
void TestCli::import_writesDocumentThatOpensAsChannel() {
    QTemporaryDir dir;
    QFile feed(dir.filePath(QStringLiteral("news,daily.rss")));
    QVERIFY(feed.open(QIODevice::WriteOnly));
    feed.write("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News &amp; more</title>"
               "<item><title>First</title><link>http://x/1</link></item></channel></rss>");
    feed.close();
    // import prints the path of the document it wrote. The output is trimmed before comparing so
    // that the trailing newline does not matter.
    const CliRun run = runCli({QStringLiteral("import"), feed.fileName()}, dir.path());
    QCOMPARE(run.status, 0);
    // The output path loses its commas.
    const QString document = dir.filePath(QStringLiteral("newsdaily.chf"));
    QCOMPARE(run.out.trimmed(), document);
    const CliRun dump = runCli({QStringLiteral("dump"), document}, dir.path());
    QCOMPARE(dump.status, 0);
    // The entity comes back as a plain &, and the top-level names are capitalised because opening
    // normalises them.
    QVERIFY2(dump.out.contains(QStringLiteral("[1] Title\n\t[0] News & more\n")), qPrintable(dump.out));
    QVERIFY2(dump.out.contains(QStringLiteral("[2] Item - First\n")), qPrintable(dump.out));
}

// Builds doc.chf from an indented text tree: each leading TAB is one level deeper, and the last
// leaf holds a TAB inside its text. It also builds damaged.chf from that document's first 20
// bytes. The errors, export and dump tests read these files.
void TestCli::initTestCase() {
    m_doc = m_dir.filePath(QStringLiteral("doc.chf"));
    QVERIFY(channel::saveChannelDocument(
        test::treeFromText("title\n\tMy & feed\nitem - one\n\ttitle\n\t\tFirst\n\tcomments\n\t\tc\td"),
        m_doc));
    QFile damaged(m_dir.filePath(QStringLiteral("damaged.chf")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // damaged is closed by its destructor when this method returns, which flushes the bytes before
    // any test function runs.
    damaged.write(readFile(m_doc).left(20));
}

// Each row holds the arguments, the expected status, and a fragment of standard error. Usage
// mistakes give 2; a file that cannot be opened, read or created gives 1.
void TestCli::errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList() << 2 << "no command given.";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("publish")} << 2
                                     << "unknown command 'publish'.";
    QTest::newRow("new without file") << QStringList{QStringLiteral("new")} << 2 << "'new' takes one FILE.";
    QTest::newRow("dump, two documents")
        << QStringList{QStringLiteral("dump"), QStringLiteral("a"), QStringLiteral("b")} << 2
        << "'dump' takes one DOC.chf.";
    QTest::newRow("missing document") << QStringList{QStringLiteral("export"), QStringLiteral("none.chf")}
                                      << 1 << "Cannot open file none.chf";
    // damaged.chf is the truncated copy made in initTestCase.
    QTest::newRow("damaged document")
        << QStringList{QStringLiteral("dump"), QStringLiteral("damaged.chf")} << 1
        << "File damaged.chf is damaged: top-level count 2 at byte offset 0";
    // Every command parses as it is declared: unknown options, a value missing at the end.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("validate"), QStringLiteral("--strict"),
                                                   QStringLiteral("feed.xml")}
                                    << 2 << "Unknown option 'strict'.";
    // FILE, --server and --user are all given, so the only fault left is the non-numeric value of
    // --max-deletes.
    QTest::newRow("removal cap not a number")
        << QStringList{QStringLiteral("upload"),    QStringLiteral("f"),
                       QStringLiteral("--server"),  QStringLiteral("ftp://h"),
                       QStringLiteral("--user"),    QStringLiteral("u"),
                       QStringLiteral("--dry-run"), QStringLiteral("--max-deletes"),
                       QStringLiteral("some")}
        << 2 << "--max-deletes takes a number of files (0 or more).";
    // --server is the last argument, so it has no value to take.
    QTest::newRow("value missing") << QStringList{QStringLiteral("upload"), QStringLiteral("f"),
                                                  QStringLiteral("--user"), QStringLiteral("u"),
                                                  QStringLiteral("--server")}
                                   << 2 << "'--server' needs a value.";
    // Without --server, the command names everything it requires.
    QTest::newRow("required option missing") << QStringList{QStringLiteral("upload"), QStringLiteral("f"),
                                                            QStringLiteral("--user"), QStringLiteral("u")}
                                             << 2 << "'upload' takes FILE, --server and --user.";
    QTest::newRow("group without subcommand")
        << QStringList{QStringLiteral("blog")} << 2 << "'blog' needs a subcommand.";
    // The folders do not exist, so the file cannot be created. The message shows that new adds
    // .rss to the given name.
    QTest::newRow("unwritable target") << QStringList{QStringLiteral("new"), QStringLiteral("no/folder/x")}
                                       << 1 << "Cannot create file no/folder/x.rss";
}

// Besides the status and message, checks that a failing command writes nothing to standard output.
void TestCli::errors() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const CliRun run = runCli(args, m_dir.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestCli::help() {
    const CliRun run = runCli({QStringLiteral("--help")}, m_dir.path());
    QCOMPARE(run.status, 0);
    // Each command's usage summary, with its arguments, must appear in the program's help.
    for (const char *command : {"new FILE", "export DOC.chf [FILE]", "dump DOC.chf", "validate FILE|URL",
                                "import FILE|URL", "opml FILE|URL [OUTDIR]"}) {
        QVERIFY2(run.out.contains(QLatin1String(command)), command);
    }
    // The feeds of an OPML list always go to the data folder; OUTDIR only takes the list's copy.
    const CliRun opml = runCli({QStringLiteral("opml"), QStringLiteral("--help")}, m_dir.path());
    // Help exits with 0 even though opml's FILE argument is not given.
    QCOMPARE(opml.status, 0);
    QVERIFY2(opml.out.contains(QLatin1String("feeds always go to the data")), qPrintable(opml.out));
    QVERIFY(opml.out.contains(QLatin1String("OUTDIR (default: the data folder) receives the list's copy")));
}

// Each row holds the words that name a command and the fragments its help must contain. The first
// fragment is the usage line, which the help must begin with.
void TestCli::commandHelp_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("expected"); // the usage line first, then options and arguments
    QTest::newRow("new") << QStringList{QStringLiteral("new")}
                         << QStringList{QStringLiteral("Usage: tidewell-cli new [options] FILE\n"),
                                        QStringLiteral("FILE.rss, FILE.xml and the channel document")};
    QTest::newRow("export") << QStringList{QStringLiteral("export")}
                            << QStringList{
                                   QStringLiteral("Usage: tidewell-cli export [options] DOC.chf [FILE]\n")};
    QTest::newRow("dbexport") << QStringList{QStringLiteral("dbexport")}
                              << QStringList{QStringLiteral("Usage: tidewell-cli dbexport [options] DOC.chf "
                                                            "OUT.sqlite\n"),
                                             QStringLiteral("--table <NAME>"),
                                             QStringLiteral("--format <30|40>")};
    QTest::newRow("upload") << QStringList{QStringLiteral("upload")}
                            << QStringList{QStringLiteral("Usage: tidewell-cli upload [options] FILE\n"),
                                           QStringLiteral("--server <[ftp|ftps|sftp]://HOST[:PORT]>"),
                                           QStringLiteral("--password-file <F>"),
                                           QStringLiteral("--accept-new-host-key ")};
    QTest::newRow("upload-blog") << QStringList{QStringLiteral("upload-blog")}
                                 << QStringList{QStringLiteral("Usage: tidewell-cli upload-blog [options] "
                                                               "[FOLDER]\n"),
                                                QStringLiteral("--max-deletes <N>"),
                                                QStringLiteral("--delete ")};
    // A subcommand of the blog group: both words come before --help.
    QTest::newRow("blog publish") << QStringList{QStringLiteral("blog"), QStringLiteral("publish")}
                                  << QStringList{
                                         QStringLiteral("Usage: tidewell-cli blog publish [options]\n"),
                                         QStringLiteral("--feed "), QStringLiteral("--path <URL>")};
}

// Asks each command for its own help and then checks that the program-wide help lists the same
// command.
void TestCli::commandHelp() {
    QFETCH(QStringList, command);
    QFETCH(QStringList, expected);
    // Help comes before the arguments are checked: none are given here.
    const CliRun run = runCli(command + QStringList{QStringLiteral("--help")}, m_dir.path());
    QCOMPARE(run.status, 0);
    // Help goes to standard output only; standard error must stay empty.
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(expected.first()), qPrintable(run.out));
    for (const QString &part : expected) {
        QVERIFY2(run.out.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + run.out));
    }
    // The program's help lists the command from the same declaration.
    const CliRun all = runCli({QStringLiteral("--help")}, m_dir.path());
    // The command's words must appear at the start of a line indented by two spaces and be
    // followed by a space. For example, the last row must appear as a newline, two spaces and
    // "blog publish ".
    QVERIFY(all.out.contains(QStringLiteral("\n  ") + command.join(QLatin1Char(' ')) + QLatin1Char(' ')));
}

// new feed.rss writes three files: feed.rss, feed.xml with the same bytes, and feed.chf. The feed
// template uses CRLF lines indented by two spaces. The document opens with 9 top-level nodes, the
// last of which (index 8) is pubDate.
void TestCli::new_writesThreeFiles() {
    QTemporaryDir dir;
    const CliRun run = runCli({QStringLiteral("new"), QStringLiteral("feed.rss")}, dir.path());
    QCOMPARE(run.status, 0);
    const QByteArray rss = readFile(dir.filePath(QStringLiteral("feed.rss")));
    QVERIFY(rss.contains("  <title>New title</title>\r\n"));
    QVERIFY(rss.contains("  <description>Description of feed</description>\r\n"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("feed.xml"))), rss);
    ChannelTree tree;
    QVERIFY(channel::loadChannelTree(tree, dir.filePath(QStringLiteral("feed.chf"))));
    QCOMPARE(tree.topLevelCount(), 9);
    QCOMPARE(tree.topLevel(8)->text, std::string("pubDate"));
}

// The written column is the path without its extension; the test adds .rss and .chf to it.
void TestCli::exportDocument_data() {
    QTest::addColumn<QString>("target"); // empty: under the document's own name
    QTest::addColumn<QString>("written");
    // With no target, export writes doc.rss and doc.chf next to the document.
    QTest::newRow("own name") << ""
                              << "doc";
    // A target of out/news.xml is read back as out/news.rss and out/news.chf.
    QTest::newRow("given file") << "out/news.xml"
                                << "out/news";
}

void TestCli::exportDocument() {
    QFETCH(QString, target);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // Works on a copy in a fresh folder, so the files export writes never land in m_dir.
    QVERIFY(QFile::copy(m_doc, dir.filePath(QStringLiteral("doc.chf"))));
    // The out folder must exist before the given-file row writes into it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    QStringList args{QStringLiteral("export"), QStringLiteral("doc.chf")};
    if (!target.isEmpty()) {
        args << target;
    }
    const CliRun run = runCli(args, dir.path());
    QCOMPARE(run.status, 0);
    const QByteArray rss = readFile(dir.filePath(written + QStringLiteral(".rss")));
    // The ampersand is escaped in the RSS, and the TAB in the comment text is written unchanged.
    QVERIFY(rss.contains("  <title>My &amp; feed</title>\r\n"));
    QVERIFY(rss.contains("     <comments>c\td</comments>\r\n"));
    // The opened (normalised) tree is what gets saved, as the window would save it.
    ChannelTree saved;
    QVERIFY(channel::loadChannelTree(saved, dir.filePath(written + QStringLiteral(".chf"))));
    // Index 1 is the item: it was stored as "item - one" and is saved capitalised, with the
    // ItemNode kind.
    QCOMPARE(saved.topLevel(1)->text, std::string("Item - one"));
    QCOMPARE(saved.topLevel(1)->kind, int(channel::ItemNode));
}

// Each output line is a bracketed number, then the node's text, indented by one TAB per level. A
// TAB inside the text prints as a backslash followed by t, so every node stays on one line.
void TestCli::dump_showsLevelsAndKinds() {
    const CliRun run = runCli({QStringLiteral("dump"), QStringLiteral("doc.chf")}, m_dir.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QStringLiteral("[1] Title\n\t[0] My & feed\n[2] Item - one\n\t[0] title\n\t\t[0] First\n"
                            "\t[0] comments\n\t\t[0] c\\td\n"));
}

void TestCli::dump_veryDeepDocument() {
    // 100,000 levels: one TAB per level would print 5 GB; from level 33 on the lines keep 32 TABs and
    // name their level. A side branch after the deep chain and a last top-level node check that the
    // levels come back right after the deep walk.
    constexpr int depth = 100000;
    ChannelTree tree;
    channel::TreeNode *node = nullptr;
    channel::TreeNode *branchPoint = nullptr;
    // Each node is appended under the previous one, building a single chain. The node at level 33
    // is kept as the branch point.
    for (int level = 0; level < depth; ++level) {
        node = tree.append(node, "n" + std::to_string(level));
        if (level == 33) {
            branchPoint = node;
        }
    }
    // side becomes a second child of n33 and is dumped after the whole chain, at level 34. end is
    // a new top-level node.
    tree.append(branchPoint, "side");
    tree.append(nullptr, "end");
    QTemporaryDir dir;
    QVERIFY(channel::saveChannelDocument(tree, dir.filePath(QStringLiteral("deep.chf"))));

    const CliRun run = runCli({QStringLiteral("dump"), QStringLiteral("deep.chf")}, dir.path());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // 100,000 chain lines, one for side, one for end, plus the empty string after the final
    // newline make 100,003.
    QCOMPARE(lines.size(), depth + 3); // and the empty rest after the last line break
    const QString tabs(32, QLatin1Char('\t'));
    QCOMPARE(lines[0], QStringLiteral("[1] N0")); // top-level nodes are normalised on opening
    QCOMPARE(lines[1], QStringLiteral("\t[0] n1"));
    // Level 32 still gets exactly 32 TABs and no label. From level 33 on, the indent stops growing
    // and the level number is written instead.
    QCOMPARE(lines[32], tabs + QStringLiteral("[0] n32"));
    QCOMPARE(lines[33], tabs + QStringLiteral("(level 33) [0] n33"));
    for (int level = 34; level < depth; ++level) {
        const QString expected = tabs + QStringLiteral("(level %1) [0] n%1").arg(level);
        // A plain comparison runs first, and QCOMPARE is called only on a mismatch, where it
        // reports both strings and ends the test.
        if (lines[level] != expected) {
            QCOMPARE(lines[level], expected);
        }
    }
    // side follows n99999 at level 34, which shows that the level was restored after the deep
    // walk.
    QCOMPARE(lines[depth], tabs + QStringLiteral("(level 34) [0] side"));
    // The last top-level node is capitalised like N0, at the start of its line with no TABs.
    QCOMPARE(lines[depth + 1], QStringLiteral("[1] End"));
    QCOMPARE(lines[depth + 2], QString());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
