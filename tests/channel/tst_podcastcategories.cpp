/*
 * Checks the shipped list of podcast categories and the two ways of looking a name up in it.
 * isPodcastCategory accepts only an exact category, optionally paired with one of its own
 * subcategories. closestPodcastCategory mends near misses into the listed spelling, or gives up
 * with empty strings. Both lookups are table driven: each _data slot builds named rows, and QtTest
 * feeds them one by one to the slot of the same name without the suffix.
 */
#include "channel/podcastcategories.h"

#include <QTest>

using namespace tidewell::channel;

class TestPodcastCategories final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedList_holdsTheDirectorysCategories();
    void isPodcastCategory_data();
    void isPodcastCategory();
    void closest_data();
    void closest();
};

// Pins the list's size and ends so that any edit to the shipped data shows up here: 19 categories,
// 91 subcategories in all, Arts first with its six subcategories in this order, and TV & Film
// last.
void TestPodcastCategories::shippedList_holdsTheDirectorysCategories() {
    const QList<PodcastCategory> &list = podcastCategories();
    QCOMPARE(list.size(), 19);
    QCOMPARE(list.first().name, QStringLiteral("Arts"));
    QCOMPARE(list.first().subcategories,
             QStringList({QStringLiteral("Books"), QStringLiteral("Design"),
                          QStringLiteral("Fashion & Beauty"), QStringLiteral("Food"),
                          QStringLiteral("Performing Arts"), QStringLiteral("Visual Arts")}));
    QCOMPARE(list.last().name, QStringLiteral("TV & Film"));
    int subcategories = 0;
    for (const PodcastCategory &c : list) {
        // Every category name must be non-empty and carry no leading or trailing blanks; the
        // failure message names the offending entry.
        QVERIFY2(c.name == c.name.trimmed() && !c.name.isEmpty(), qPrintable(c.name));
        subcategories += int(c.subcategories.size());
    }
    QCOMPARE(subcategories, 91);
}

// Rows give a category, a subcategory (empty for the category alone) and whether the pair is
// known. The rows show the match is exact: wrong letter case, a trailing blank, an escaped or
// spelled-out ampersand, a subcategory used as a category or under another category, the empty
// string and a retired name are all rejected.
void TestPodcastCategories::isPodcastCategory_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subcategory");
    QTest::addColumn<bool>("known");

    QTest::newRow("category alone") << "Technology"
                                    << "" << true;
    QTest::newRow("with its subcategory") << "Arts"
                                          << "Fashion & Beauty" << true;
    QTest::newRow("ampersand category") << "Society & Culture"
                                        << "Documentary" << true;
    QTest::newRow("without subcategories") << "True Crime"
                                           << "" << true;
    QTest::newRow("wrong case") << "technology"
                                << "" << false;
    QTest::newRow("escaped ampersand") << "Society &amp; Culture"
                                       << "" << false;
    QTest::newRow("and for ampersand") << "Society and Culture"
                                       << "" << false;
    QTest::newRow("subcategory of another") << "Arts"
                                            << "Comedy Interviews" << false;
    QTest::newRow("subcategory wrong case") << "Comedy"
                                            << "stand-up" << false;
    QTest::newRow("subcategory as category") << "Stand-Up"
                                             << "" << false;
    QTest::newRow("trailing blank") << "Music "
                                    << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("old retired category") << "Games & Hobbies"
                                          << "" << false;
}

void TestPodcastCategories::isPodcastCategory() {
    QFETCH(QString, category);
    QFETCH(QString, subcategory);
    QFETCH(bool, known);
    QCOMPARE(tidewell::channel::isPodcastCategory(category, subcategory), known);
}

// Rows give a raw pair and the pair expected back. Letter case, "and" for "&", blanks around "&",
// one missing letter and a blank for the hyphen in "Stand-Up" are all mended. An unknown
// subcategory is dropped while its category stays. Too short a name or nothing close yields two
// empty strings.
void TestPodcastCategories::closest_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subcategory");
    QTest::addColumn<QString>("expectedCategory");
    QTest::addColumn<QString>("expectedSubcategory");

    QTest::newRow("letter case") << "TECHNOLOGY"
                                 << ""
                                 << "Technology"
                                 << "";
    QTest::newRow("and for ampersand") << "Society and culture"
                                       << ""
                                       << "Society & Culture"
                                       << "";
    QTest::newRow("blanks") << "TV  &Film"
                            << ""
                            << "TV & Film"
                            << "";
    QTest::newRow("one slip") << "Busines"
                              << ""
                              << "Business"
                              << "";
    QTest::newRow("subcategory case") << "Comedy"
                                      << "stand up"
                                      << "Comedy"
                                      << "Stand-Up";
    QTest::newRow("both wrong") << "health and fitness"
                                << "mental health"
                                << "Health & Fitness"
                                << "Mental Health";
    QTest::newRow("unknown subcategory kept out") << "Arts"
                                                  << "Pottery"
                                                  << "Arts"
                                                  << "";
    // "football" matches no category, so it is found among the subcategories and comes back with
    // Sports as its parent, in the listed spelling.
    QTest::newRow("subcategory as category") << "football"
                                             << ""
                                             << "Sports"
                                             << "Football";
    QTest::newRow("nothing close") << "Podcasts"
                                   << ""
                                   << ""
                                   << "";
    // "Ar" is not mended to Arts even though Arts begins with it, so a name this short gets no
    // guess.
    QTest::newRow("short name not guessed") << "Ar"
                                            << ""
                                            << ""
                                            << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

// Both halves of the guess are compared, so a right category paired with a stray subcategory still
// fails.
void TestPodcastCategories::closest() {
    QFETCH(QString, category);
    QFETCH(QString, subcategory);
    QFETCH(QString, expectedCategory);
    QFETCH(QString, expectedSubcategory);
    const PodcastCategoryGuess guess = closestPodcastCategory(category, subcategory);
    QCOMPARE(guess.category, expectedCategory);
    QCOMPARE(guess.subcategory, expectedSubcategory);
}

// Runs with a core application only; these lookups need no widgets.
QTEST_GUILESS_MAIN(TestPodcastCategories)
#include "tst_podcastcategories.moc"
