/*
 * Checks that FirstUse::use reports, for each text, the line on which that text was first used, or
 * an empty optional when the text is new. Texts match only whole and exact, and the table keeps
 * working as it grows.
 */
#include "feeds/firstuse.h"

#include <QTest>

using tidewell::feeds::FirstUse;

class TestFirstUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void use_data();
    void use();
    void manyTexts();
};

void TestFirstUse::use_data() {
    // Texts used on lines 1, 2, 3 ...; per use, the line of the first use or 0 for a new text.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("firstLines");
    const auto row = [](const char *name, std::initializer_list<const char *> texts, QList<int> firstLines) {
        QStringList list;
        for (const char *text : texts) {
            list << QString::fromUtf8(text);
        }
        QTest::newRow(name) << list << firstLines;
    };
    row("distinct", {"a", "b", "c"}, {0, 0, 0});
    row("again", {"a", "b", "a", "a"}, {0, 0, 1, 1});
    row("prefix", {"ab", "abc", "a", "abc"}, {0, 0, 0, 2});
    row("case", {"Guid", "guid", "GUID", "guid"}, {0, 0, 0, 2});
    row("empty", {"", "x", ""}, {0, 0, 1});
    row("non-ASCII", {"ä", "a", "ä"}, {0, 0, 1});
    row("long, differing past a block",
        {"https://media.example.org/a/1.mp3", "https://media.example.org/a/2.mp3",
         "https://media.example.org/a/1.mp3"},
        {0, 0, 1});
}

void TestFirstUse::use() {
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, firstLines);
    FirstUse table;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // value_or(0) folds "new text" into 0, so one column covers both outcomes; lines start at
        // 1, so 0 never stands for a real line.
        QCOMPARE(table.use(texts[i], int(i + 1)).value_or(0), firstLines[i]);
    }
}

void TestFirstUse::manyTexts() {
    // Enough texts to grow the table several times: every one is still found with its own line.
    FirstUse table;
    constexpr int kCount = 5000;
    for (int i = 0; i < kCount; ++i) {
        QVERIFY(!table.use(QStringLiteral("urn:guid:%1").arg(i), i + 1).has_value());
    }
    for (int i = kCount - 1; i >= 0; --i) {
        // The second pass runs backwards and gives every text line kCount + 1, yet each still
        // answers i + 1, so a later use never replaces the first line.
        QCOMPARE(table.use(QStringLiteral("urn:guid:%1").arg(i), kCount + 1).value_or(0), i + 1);
    }
    // "urn:guid:5000" was never used, so after 5000 others it is still reported as new.
    QVERIFY(!table.use(QStringLiteral("urn:guid:%1").arg(kCount), 1).has_value());
}

QTEST_GUILESS_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
