/*
 * Tests the upload bookkeeping that decides what a sync sends. UploadRecord keeps, per remote
 * server and folder, each uploaded path with its size, hash and time. Changes are noted into a
 * journal first, and commit folds them into the record file. UploadSync::plan compares local files
 * against a loaded record and sorts them into new, changed, unchanged and removed. feedFiles
 * gathers a feed and the local files it points to, and outcomeText words the final counts.
 */
#include "testfiles.h"
#include "testhome.h"
#include "transfer/uploadrecord.h"
#include "transfer/uploadsync.h"

#include <QDir>
#include <QFile>
#include <QTest>

using tidewell::test::readFile;
using tidewell::test::writeFile;
using namespace tidewell;
using test::TestHome;
using transfer::SyncFile;
using transfer::UploadedFile;
using transfer::UploadRecord;
using transfer::UploadSync;

// The record of what was uploaded, the plan made from it and the files a feed upload sends.
class TestUploadRecord final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void journal_survivesAKillAndIsFoldedIn();
    void load_refusesWhatItDidNotWrite_data();
    void load_refusesWhatItDidNotWrite();
    void plan_sortsFilesByWhatChanged();
    void feedFiles_areTheFeedAndWhatItReferencesBesideIt();
    void outcomeText_countsInWords_data();
    void outcomeText_countsInWords();
};

void TestUploadRecord::journal_survivesAKillAndIsFoldedIn() {
    TestHome home;
    const QString file =
        UploadRecord::fileFor(QStringLiteral("ftp://tester@host:21"), QStringLiteral("/blog"));
    QVERIFY(file.startsWith(home.path()));
    // The same server with another remote folder must get its own record file, so two sites never
    // share entries.
    QVERIFY(file != UploadRecord::fileFor(QStringLiteral("ftp://tester@host:21"), QStringLiteral("/www")));
    const UploadedFile page{5, "aa11", 1700000000};
    const UploadedFile picture{9, "bb22", 1700000001};
    {
        UploadRecord record(file);
        QVERIFY(record.load());
        QVERIFY(record.noteStored(QStringLiteral("index.htm"), page));
        QVERIFY(record.noteStored(QStringLiteral("caf\u00e9 pics/a b.png"), picture));
        QVERIFY(record.noteStored(QStringLiteral("gone.htm"), page));
        // A removal noted after a store cancels it, so gone.htm must be absent once the journal is
        // replayed.
        QVERIFY(record.noteRemoved(QStringLiteral("gone.htm")));
        // Killed here: no commit, only the journal.
    }
    // Only the journal was written; the record file itself appears only at commit.
    QVERIFY(!QFile::exists(file));
    // A line the kill cut short did not happen.
    writeFile(file + QStringLiteral(".journal"), "+ 7 cc33 1700000002 half", QIODevice::Append);
    UploadRecord again(file);
    QVERIFY(again.load());
    const QHash<QString, UploadedFile> expected{{QStringLiteral("index.htm"), page},
                                                {QStringLiteral("caf\u00e9 pics/a b.png"), picture}};
    // The non-ASCII name with spaces must round-trip through the journal unchanged.
    QCOMPARE(again.files(), expected);
    QVERIFY(again.commit());
    QVERIFY(!QFile::exists(again.journalFile()));
    // The committed form is a header line, then one "size hash time path" line per file, ordered
    // by path. The path comes last so the spaces inside it survive.
    QCOMPARE(readFile(file), QByteArray("tidewell-upload-record 1\n"
                                        "9 bb22 1700000001 caf\xc3\xa9 pics/a b.png\n"
                                        "5 aa11 1700000000 index.htm\n"));
    // Loading the committed file without a journal must give the same entries, proving the fold
    // lost nothing.
    UploadRecord folded(file);
    QVERIFY(folded.load());
    QCOMPARE(folded.files(), expected);
}

void TestUploadRecord::load_refusesWhatItDidNotWrite_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("another file") << QByteArray("<html>\n");
    // The time field "x" is not a number.
    QTest::newRow("a damaged line") << QByteArray("tidewell-upload-record 1\n5 aa11 x index.htm\n");
    QTest::newRow("a line without path") << QByteArray("tidewell-upload-record 1\n5 aa11 1700000000\n");
}

void TestUploadRecord::load_refusesWhatItDidNotWrite() {
    QFETCH(QByteArray, text);
    TestHome home;
    const QString file = home.filePath(QStringLiteral("record.txt"));
    writeFile(file, text);
    UploadRecord record(file);
    const platform::Status loaded = record.load();
    QVERIFY(!loaded);
    // The message must name the file so the user can find what was refused.
    QVERIFY2(loaded.error().contains(file), qPrintable(loaded.error()));
    // Nothing half read: every file counts as new, which sends it again rather than skip it.
    QVERIFY(record.files().isEmpty());
}

void TestUploadRecord::plan_sortsFilesByWhatChanged() {
    TestHome home;
    const QString folder = home.filePath(QStringLiteral("site"));
    writeFile(folder + QStringLiteral("/same.htm"), "same");
    writeFile(folder + QStringLiteral("/edited.htm"), "new text"); // same size as recorded, other bytes
    writeFile(folder + QStringLiteral("/added.htm"), "added");
    const auto files = UploadSync::folderFiles(folder, nullptr);
    QVERIFY(files);
    // What was uploaded: the hashes of the bytes then.
    UploadRecord record(home.filePath(QStringLiteral("record.txt")));
    const auto hashOf = [&](const QString &name) {
        for (const SyncFile &file : *files) {
            if (file.path == name) {
                // A path the record does not hold is planned as new, and that entry carries the
                // hash of the file's current bytes.
                return UploadSync::plan({file}, record).newFiles.value(0).hash;
            }
        }
        return QByteArray();
    };
    QCOMPARE(hashOf(QStringLiteral("same.htm")),
             QByteArray("0967115f2813a3541eaef77de9d9d5773f1c0c04314b0bbfe4ff3b3b1c55b5d5"));
    QVERIFY(record.noteStored(QStringLiteral("same.htm"), {4, hashOf(QStringLiteral("same.htm")), 1}));
    // The recorded size 8 equals the length of "new text", so only a differing hash can make the
    // plan call it changed.
    QVERIFY(record.noteStored(QStringLiteral("edited.htm"), {8, hashOf(QStringLiteral("same.htm")), 1}));
    // removed.htm exists only in the record, so the plan must list it for removal.
    QVERIFY(record.noteStored(QStringLiteral("removed.htm"), {3, "dd44", 1}));

    const transfer::SyncPlan plan = UploadSync::plan(*files, record);
    const auto paths = [](const QList<SyncFile> &list) {
        QStringList names;
        for (const SyncFile &file : list) {
            names << file.path;
        }
        return names;
    };
    QCOMPARE(paths(plan.newFiles), QStringList{QStringLiteral("added.htm")});
    QCOMPARE(paths(plan.changedFiles), QStringList{QStringLiteral("edited.htm")});
    QCOMPARE(paths(plan.unchangedFiles), QStringList{QStringLiteral("same.htm")});
    QCOMPARE(paths(plan.removedFiles), QStringList{QStringLiteral("removed.htm")});
    // Only new and changed files are sent: "added" is 5 bytes and "new text" is 8, giving 13. The
    // unchanged same.htm adds nothing.
    QCOMPARE(plan.sendBytes(), 13);
    // A removed file has no local copy, so its size comes from the record: 3.
    QCOMPARE(plan.removedFiles.first().size, 3);
}

void TestUploadRecord::feedFiles_areTheFeedAndWhatItReferencesBesideIt() {
    TestHome home;
    const QString folder = home.filePath(QStringLiteral("channel"));
    writeFile(folder + QStringLiteral("/episodes/ep 1.mp3"), "ID3");
    writeFile(folder + QStringLiteral("/art.jpg"), "JFIF");
    writeFile(folder + QStringLiteral("/articles/a.htm"),
              "<p><img src=\"media/pic.png\"><a href='https://elsewhere.example/x.htm'>x</a>"
              "<img src=\"../../secret.png\"></p>\r\n");
    writeFile(folder + QStringLiteral("/articles/media/pic.png"), "PNG");
    writeFile(home.filePath(QStringLiteral("secret.png")), "private");
    writeFile(home.filePath(QStringLiteral("key")), "private");
    // The link's target lies outside the folder, so linked.mp3 must not be sent even though the
    // feed names it.
    QVERIFY(QFile::link(home.filePath(QStringLiteral("key")), folder + QStringLiteral("/linked.mp3")));
    writeFile(
        folder + QStringLiteral("/feed.xml"),
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\" "
        "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">\r\n<channel>\r\n"
        "<title>T</title><link>https://example.com/show</link>\r\n<itunes:image href=\"art.jpg\"/>\r\n"
        "<item><link>https://example.com/show/articles/a.htm</link>"
        "<enclosure url=\"https://example.com/show/episodes/ep%201.mp3\" length=\"3\" type=\"audio/mpeg\"/>"
        "</item>\r\n<item><link>https://example.com/show/missing.htm</link>"
        "<enclosure url=\"https://example.com/show/linked.mp3\" length=\"3\" type=\"audio/mpeg\"/>"
        "<comments>../../key</comments></item>\r\n</channel>\r\n</rss>\r\n");

    const auto files = UploadSync::feedFiles(folder + QStringLiteral("/feed.xml"));
    QVERIFY2(files, qPrintable(files.error()));
    QStringList paths;
    for (const SyncFile &file : *files) {
        paths << file.path;
        // Each reported size must match the file on disk.
        QCOMPARE(file.size, QFileInfo(file.localPath).size());
    }
    // The expected list is the feed's references in document order, with its channel-relative URLs
    // resolved and %20 decoded. pic.png follows because it was found inside a.htm, and feed.xml
    // comes last. The external link, missing.htm, the escaping paths and the symlink do not
    // appear.
    QCOMPARE(paths, (QStringList{QStringLiteral("art.jpg"), QStringLiteral("articles/a.htm"),
                                 QStringLiteral("episodes/ep 1.mp3"),
                                 QStringLiteral("articles/media/pic.png"), QStringLiteral("feed.xml")}));
    // A feed that does not exist makes the call fail instead of returning an empty list.
    QVERIFY(!UploadSync::feedFiles(folder + QStringLiteral("/none.xml")));
}

// The final line of a run, as the windows and the command line print it.
void TestUploadRecord::outcomeText_countsInWords_data() {
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("start");
    // Zero takes the plural, and only exactly one takes "file".
    QTest::newRow("none") << 0 << QStringLiteral("0 files stored (");
    QTest::newRow("one") << 1 << QStringLiteral("1 file stored (");
    QTest::newRow("several") << 3 << QStringLiteral("3 files stored (");
}

void TestUploadRecord::outcomeText_countsInWords() {
    QFETCH(int, sent);
    QFETCH(QString, start);
    transfer::SyncOutcome outcome;
    outcome.sent = sent;
    // The bytes give the text something to put in its parentheses; only the wording around them is
    // checked.
    outcome.sentBytes = 2048 * sent;
    outcome.removed = 2;
    outcome.unchanged = 7;
    const QString text = UploadSync::outcomeText(outcome, QStringLiteral("/site"));
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("), 2 removed, 7 unchanged in /site.")), qPrintable(text));
}

// The tests need no display, so they run with a GUI-less application.
QTEST_GUILESS_MAIN(TestUploadRecord)
#include "tst_uploadrecord.moc"
