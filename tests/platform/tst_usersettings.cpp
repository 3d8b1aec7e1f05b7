// Test tables use plain string literals.
#undef QT_NO_CAST_FROM_ASCII

#include "platform/folders.h"
#include "platform/settingsstore.h"
#include "platform/usersettings.h"
#include "shell/maincommands.h"
#include "shell/recentfiles.h"
#include "testhome.h"

#include <QFile>
#include <QTest>

using namespace tidewell;
using namespace tidewell::platform;
using namespace tidewell::platform::settings;
using tidewell::shell::ArgumentKind;
using tidewell::shell::argumentKind;
using tidewell::shell::RecentFiles;
using tidewell::shell::splashWanted;
using tidewell::shell::uploadPreset;

// Each test runs against a fresh TestHome, so settings, recent files and the FTP key start out
// empty.
class TestUserSettings final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void loadUserDetails_data();
    void loadUserDetails();
    void saveUserDetails_roundTripsAndStoresTypes_data();
    void saveUserDetails_roundTripsAndStoresTypes();
    void readers_data();
    void readers();
    void ftpAndLanguage_roundTrip();
    void recentFiles_keepFiveAndMoveReopenedToTop();
    void recentFiles_readBackInSameOrder();
    void recentFiles_menuCaption_data();
    void recentFiles_menuCaption();
    void commandDecisions_data();
    void commandDecisions();
    void fittedPlacement_data();
    void fittedPlacement();

private:
    void writeSettings(const QByteArray &keyBody);
    std::unique_ptr<test::TestHome> m_home;
};

void TestUserSettings::init() {
    m_home.reset(); // the old one unsets $TIDEWELL_HOME when it goes
    // Resetting first matters: assigning a new TestHome directly would build it before the old one
    // is destroyed, and the old destructor would then unset the variable the new one had just set.
    m_home = std::make_unique<test::TestHome>();
}

// Writes the settings file by hand, as a user editing it would: keyBody are the lines of the settings key.
void TestUserSettings::writeSettings(const QByteArray &keyBody) {
    QFile f(platform::Folders::settingsFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The header line names the settings key; each line of keyBody has the form "name" = type
    // value, as the rows below use it.
    f.write("[software\\hollicore\\tidewell]\n" + keyBody);
}

void TestUserSettings::loadUserDetails_data() {
    QTest::addColumn<QByteArray>("file"); // "-" for no settings file at all
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("blogmode");
    QTest::addColumn<bool>("loadarticle");
    QTest::addColumn<QString>("errorMentions");

    // With no file, every text is empty, both options are off, and the load still succeeds.
    QTest::newRow("first use") << QByteArray("-") << QStringList{"", "", ""} << false << false << "";
    // The value "NAME" is found as name, so names match regardless of case, and a loadarticle of 7
    // reads as on.
    QTest::newRow("all set") << QByteArray("\"NAME\" = string \"Jo\"\n\"email\" = string \"jo@x\"\n"
                                           "\"site\" = string \"http://jo\"\n\"blogmode\" = integer 1\n"
                                           "\"loadarticle\" = integer 7\n")
                             << QStringList{"Jo", "jo@x", "http://jo"} << true << true << "";
    // loadarticle only holds when blogmode is on as well.
    QTest::newRow("loadarticle without blogmode stays off")
        << QByteArray("\"loadarticle\" = integer 1\n") << QStringList{"", "", ""} << false << false << "";
    QTest::newRow("blogmode of wrong type turns both off")
        << QByteArray("\"blogmode\" = string \"1\"\n\"loadarticle\" = integer 1\n") << QStringList{"", "", ""}
        << false << false << "";
    // Values are read in the order name, email, site, blogmode, loadarticle. The wrong type on
    // email stops the load, so site and both options stay unset even though the file has them, and
    // the error names "email".
    QTest::newRow("email of wrong type ends the load")
        << QByteArray("\"name\" = string \"Jo\"\n\"email\" = integer 3\n\"site\" = string \"s\"\n"
                      "\"blogmode\" = integer 1\n\"loadarticle\" = integer 1\n")
        << QStringList{"Jo", "", ""} << false << false << "\"email\"";
}

void TestUserSettings::loadUserDetails() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    QFETCH(bool, blogmode);
    QFETCH(bool, loadarticle);
    QFETCH(QString, errorMentions);
    if (file != "-") {
        writeSettings(file);
    }

    const UserDetailsLoad load = platform::loadUserDetails();
    QCOMPARE((QStringList{load.details.name, load.details.email, load.details.site}), texts);
    QCOMPARE(load.details.blogmode, blogmode);
    QCOMPARE(load.details.loadarticle, loadarticle);
    if (errorMentions.isEmpty()) {
        QVERIFY2(load.status, qPrintable(load.status.error()));
    } else {
        QVERIFY(!load.status);
        QVERIFY2(load.status.error().contains(errorMentions), qPrintable(load.status.error()));
    }
}

void TestUserSettings::saveUserDetails_roundTripsAndStoresTypes_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("options");
    QTest::newRow("everything empty") << QStringList{"", "", ""} << false;
    // Quotes in the name must survive a save and a load unchanged.
    QTest::newRow("filled") << QStringList{"Jo \"D\" Doe", "jo@example.org", "https://example.org/feed.xml"}
                            << true;
}

void TestUserSettings::saveUserDetails_roundTripsAndStoresTypes() {
    QFETCH(QStringList, texts);
    QFETCH(bool, options);
    const Status saved = platform::saveUserDetails({texts[0], texts[1], texts[2], options, options});
    QVERIFY2(saved, qPrintable(saved.error()));

    const UserDetailsLoad load = platform::loadUserDetails();
    QVERIFY2(load.status, qPrintable(load.status.error()));
    QCOMPARE((QStringList{load.details.name, load.details.email, load.details.site}), texts);
    QCOMPARE(load.details.blogmode, options);
    QCOMPARE(load.details.loadarticle, options);

    // Stored as three strings and two integers 0/1, which other readers rely on.
    const platform::SettingsKey key = **platform::SettingsStore().openKey(kSettingsKey);
    const QList<platform::SettingsValue> values = *key.values();
    // Exactly five values, in stored order: the three texts first, then the two options.
    QCOMPARE(values.size(), 5);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(values[i].type, platform::SettingsType::String);
    }
    for (int i = 3; i < 5; ++i) {
        QCOMPARE(values[i].type, platform::SettingsType::Integer);
        // Each option is written as 1 when on and as 0 when off.
        QCOMPARE(values[i].number, options ? 1 : 0);
    }
}

void TestUserSettings::readers_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loadArticle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("site");

    // Each reader falls back on its own default: false for loadarticle, empty for name and site.
    QTest::newRow("no settings key") << QByteArray("-") << false << ""
                                     << "";
    // loadArticleSetting reads loadarticle alone; unlike loadUserDetails, it reports on here even
    // though blogmode is absent.
    QTest::newRow("values set") << QByteArray("\"loadarticle\" = integer 1\n\"name\" = string \"Jo\"\n"
                                              "\"site\" = string \"http://s\"\n")
                                << true << "Jo"
                                << "http://s";
    QTest::newRow("loadarticle 0") << QByteArray("\"loadarticle\" = integer 0\n") << false << ""
                                   << "";
    // A name of the wrong type reads as "Undefined", a site of the wrong type as empty, and a
    // string loadarticle as off.
    QTest::newRow("wrong types") << QByteArray("\"loadarticle\" = string \"1\"\n\"name\" = integer 1\n"
                                               "\"site\" = integer 2\n")
                                 << false << "Undefined"
                                 << "";
}

void TestUserSettings::readers() {
    QFETCH(QByteArray, file);
    QFETCH(bool, loadArticle);
    QFETCH(QString, name);
    QFETCH(QString, site);
    if (file != "-") {
        writeSettings(file);
    }
    QCOMPARE(loadArticleSetting(), loadArticle);
    QCOMPARE(userName(), name);
    QCOMPARE(userSite(), site);
}

void TestUserSettings::ftpAndLanguage_roundTrip() {
    // Nothing has been saved yet, so the password reads as empty.
    QCOMPARE(loadFtpDetails().details.password, QString());
    // The password holds a quote and a blank, so the round trip checks that both come back as
    // written.
    QVERIFY(saveFtpDetails({QStringLiteral("ftp.example.org"), QStringLiteral("jo"), QStringLiteral("p\"w d"),
                            QStringLiteral("sftp")}));
    QVERIFY(storeLanguage(QStringLiteral("EXE")));
    const FtpDetailsLoad load = loadFtpDetails();
    QVERIFY2(load.status, qPrintable(load.status.error()));
    const FtpDetails ftp = load.details;
    QCOMPARE(ftp.server, QStringLiteral("ftp.example.org"));
    QCOMPARE(ftp.user, QStringLiteral("jo"));
    QCOMPARE(ftp.password, QStringLiteral("p\"w d"));
    QCOMPARE(ftp.protocol, QStringLiteral("sftp"));
    QCOMPARE(storedLanguage(), QStringLiteral("EXE"));
    // The password lives under the settings key's "ftp" subkey, not beside the user's details.
    QVERIFY(*platform::SettingsStore().openKey(QStringLiteral("\\software\\hollicore\\tidewell\\FTP")));
    // Neither the FTP details nor the language add values to the settings key itself.
    QCOMPARE((*platform::SettingsStore().openKey(kSettingsKey))->values()->size(), 0);
}

void TestUserSettings::recentFiles_keepFiveAndMoveReopenedToTop() {
    RecentFiles recent;
    // Six adds go into a list that holds five: the first, a.chf, falls out, and the newest is on
    // top.
    for (const char *p : {"/d/a.chf", "/d/b.chf", "/d/c.chf", "/d/d.chf", "/d/e.chf", "/d/f.chf"}) {
        recent.add(QString::fromLatin1(p));
    }
    QCOMPARE(recent.paths(), (QStringList{"/d/f.chf", "/d/e.chf", "/d/d.chf", "/d/c.chf", "/d/b.chf"}));

    // Paths match regardless of case: the entry for /d/c.chf leaves its place and the new spelling
    // goes on top. b.chf stays, because the list did not grow.
    recent.add(QStringLiteral("/D/C.CHF"));
    QCOMPARE(recent.paths(), (QStringList{"/D/C.CHF", "/d/f.chf", "/d/e.chf", "/d/d.chf", "/d/b.chf"}));
    recent.add(QStringLiteral("/D/C.CHF"));
    // Adding the entry that is already on top again makes no duplicate.
    QCOMPARE(recent.paths().size(), 5);
}

void TestUserSettings::recentFiles_readBackInSameOrder() {
    // A hand-made key with more entries and a stray integer: strings are taken in order, five at most.
    {
        // F0, then an integer named count, then F1 to F7: eight strings and one integer in all.
        const platform::SettingsKey key = *platform::SettingsStore().createKey(kRecentFilesKey);
        QVERIFY(key.writeString(QStringLiteral("F0"), QStringLiteral("/old0.chf")));
        QVERIFY(key.writeInteger(QStringLiteral("count"), 9));
        for (int i = 1; i < 8; ++i) {
            QVERIFY(key.writeString(QStringLiteral("F%1").arg(i), QStringLiteral("/old%1.chf").arg(i)));
        }
    }
    RecentFiles loaded;
    QVERIFY(loaded.load());
    // The integer is skipped, and only the first five strings are kept.
    QCOMPARE(loaded.paths(), (QStringList{"/old0.chf", "/old1.chf", "/old2.chf", "/old3.chf", "/old4.chf"}));

    // Trace: adding /new.chf gives new, old0, old1, old2, old3, with old4 dropping out. /OLD2.chf
    // then matches old2 and moves it to the top under the new spelling, leaving OLD2, new, old0,
    // old1, old3.
    loaded.add(QStringLiteral("/new.chf"));
    loaded.add(QStringLiteral("/OLD2.chf"));
    QVERIFY(loaded.save());

    // Written as F0..F4 only, and read back through the lower-case spelling of the key.
    const platform::SettingsKey key =
        **platform::SettingsStore().openKey(QStringLiteral("software\\hollicore\\wrenfold\\mru items"));
    const QList<platform::SettingsValue> values = *key.values();
    // Saving replaced all nine values, so the strings past F4 and the count are gone.
    QCOMPARE(values.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(values[i].name, QStringLiteral("F%1").arg(i));
    }
    RecentFiles again;
    QVERIFY(again.load());
    // A fresh list loaded from the saved key comes back in the order it was saved.
    QCOMPARE(again.paths(), (QStringList{"/OLD2.chf", "/new.chf", "/old0.chf", "/old1.chf", "/old3.chf"}));
}

void TestUserSettings::recentFiles_menuCaption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // The caption starts with an ampersand and the position counted from one, so index 0 gives &1.
    QTest::newRow("short") << 0 << "/home/jo/news.chf"
                           << "&1 /home/jo/news.chf";
    // An ampersand in the path is doubled so the menu shows it instead of taking it as a mnemonic.
    QTest::newRow("ampersand shows as itself") << 4 << "/feeds/R&D.chf"
                                               << "&5 /feeds/R&&D.chf";
    // The 65-character path is cut to 56 characters: its first 26, three dots, and its last 27.
    QTest::newRow("long path shortened in the middle")
        << 1 << "/home/jo/documents/channels/2003/december/very-long-name/news.chf"
        << "&2 /home/jo/documents/channel...ber/very-long-name/news.chf";
}

void TestUserSettings::recentFiles_menuCaption() {
    QFETCH(int, index);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    const QString shown = RecentFiles::menuCaption(index, path, 56);
    QCOMPARE(shown, caption);
    // The width of 56 applies before ampersands are doubled; the 3 counts the &N prefix and its
    // blank.
    QVERIFY(shown.size() <= 3 + 56 + int(path.count(QLatin1Char('&'))));
}

void TestUserSettings::commandDecisions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // ArgumentKind
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("upload");

    const int doc = int(ArgumentKind::ChannelDocument);
    const int rss = int(ArgumentKind::RssFeed);
    const int none = int(ArgumentKind::Ignored);
    // Only the upper-case switch turns the splash off. In lower case it is neither a switch nor a
    // file to open, and the splash stays on.
    QTest::newRow("switch") << "/NOSPLASH" << none << false << "";
    QTest::newRow("switch in lower case") << "/nosplash" << none << true << "";
    // A document gets an upload name with its suffix replaced by .xml; the rest of the path is
    // kept as written.
    QTest::newRow("document") << "/feeds/news.chf" << doc << true << "/feeds/news.xml";
    QTest::newRow("document in upper case") << "C:\\FEEDS\\NEWS.CHF" << doc << true << "C:\\FEEDS\\NEWS.xml";
    // Feed suffixes match regardless of case, and feeds get no upload name.
    QTest::newRow("feed") << "feed.RSS" << rss << true << "";
    QTest::newRow("atom feed") << "/feeds/releases.atom" << rss << true << "";
    QTest::newRow("json feed") << "feed.Json" << rss << true << "";
    QTest::newRow("other file") << "notes.txt" << none << true << "";
    // Only the suffix of the last path part counts, so a dot in a folder name does not make a
    // document.
    QTest::newRow("dot only in a folder") << "/my.chf/notes" << none << true << "";
    QTest::newRow("new channel") << "Untitled 2" << none << true << "";
}

void TestUserSettings::commandDecisions() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, splash);
    QFETCH(QString, upload);
    QCOMPARE(int(argumentKind(text)), kind);
    // text goes second in the argument list, after a document name.
    QCOMPARE(splashWanted({QStringLiteral("a.chf"), text}), splash);
    QCOMPARE(uploadPreset(text), upload);
}

void TestUserSettings::fittedPlacement_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    // A 1280x1024 screen at 1.5 scaling (853x682) with a panel of 24 at the top; frame 4, title bar 24.
    QTest::newRow("fits") << QRect(50, 60, 700, 500) << QRect(50, 60, 700, 500);
    // The usable area is x 0, y 24, 853 wide and 658 high, and the frame adds 8 to the width and
    // 32 to the height. The size is cut to 853-8=845 by 658-32=626, and the window moves to the
    // area's corner at (0, 24).
    QTest::newRow("first start, too large") << QRect(50, 50, 900, 640) << QRect(0, 24, 845, 626);
    // 600+400+8 = 1008 passes the right edge at 853, so x becomes 853-8-400 = 445.
    QTest::newRow("off the right edge") << QRect(600, 100, 400, 300) << QRect(445, 100, 400, 300);
    // A y of 0 lies under the panel, so the window moves down to 24.
    QTest::newRow("above the panel") << QRect(100, 0, 400, 300) << QRect(100, 24, 400, 300);
    // x is pulled onto the screen at 0; the size already fits.
    QTest::newRow("saved on a screen to the left") << QRect(-1500, 40, 800, 600) << QRect(0, 40, 800, 600);
}

void TestUserSettings::fittedPlacement() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    // The rows show that the position is the frame's outer corner and the size is the inner size:
    // the margins are added to width and height, not to x and y.
    QCOMPARE(shell::fittedPlacement(wanted, QRect(0, 24, 853, 658), QMargins(4, 28, 4, 4)), placed);
}

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
