/*
 * Checks that a failure from any step of threeSteps passes up as a Result<int>, whatever type it
 * started in, and that later steps do not run. step records its name in ran before it decides
 * whether to fail, so the recorded list shows exactly how far the chain got.
 * statusKeepsOnlyTheOutcome checks that turning a Result into a Status keeps only success and the
 * error text, and that a Failure converts into a Result of any value type.
 */
#include "platform/result.h"

#include <QTest>

using namespace Qt::StringLiterals;
using tidewell::platform::Failure;
using tidewell::platform::Result;
using tidewell::platform::Status;

namespace {

Status step(bool fails, const QString &error, QStringList *ran) {
    // Recorded before the outcome is chosen, so a failing step still appears in the list.
    ran->append(error);
    return fails ? Status::failure(error) : Status();
}

// Three steps in a row, as an operation runs them, ending in a value of another type.
Result<int> threeSteps(int failingStep, QStringList *ran) {
    // TW_TRY returns from threeSteps with this step's failure; with failingStep 1, only "one" is
    // recorded.
    TW_TRY(step(failingStep == 1, QStringLiteral("one"), ran));
    const Result<QString> second = failingStep == 2 ? Result<QString>::failure(QStringLiteral("two"))
                                                    : Result<QString>(QStringLiteral("2"));
    // Appended after second is built but before it is checked, so the "value of another type" row
    // expects both "one" and "two".
    ran->append(QStringLiteral("two"));
    if (!second) {
        // A Result<QString> is returned where Result<int> is expected; on this path it holds only
        // the failure, whose text reaches the caller.
        return second;
    }
    if (const Status third = step(failingStep == 3, QStringLiteral("three"), ran); !third) {
        return third;
    }
    // "2" converts to 2, the value the "none fails" row checks.
    return second->toInt();
}

} // namespace

class TstResult : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failurePassesUpAcrossTypes_data();
    void failurePassesUpAcrossTypes();
    void statusKeepsOnlyTheOutcome();
};

void TstResult::failurePassesUpAcrossTypes_data() {
    QTest::addColumn<int>("failingStep");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("none fails") << 0 << QString() << QStringList{u"one"_s, u"two"_s, u"three"_s};
    QTest::newRow("first stops the rest") << 1 << u"one"_s << QStringList{u"one"_s};
    QTest::newRow("value of another type") << 2 << u"two"_s << QStringList{u"one"_s, u"two"_s};
    QTest::newRow("last") << 3 << u"three"_s << QStringList{u"one"_s, u"two"_s, u"three"_s};
}

void TstResult::failurePassesUpAcrossTypes() {
    QFETCH(int, failingStep);
    QFETCH(QString, error);
    QFETCH(QStringList, ran);
    QStringList steps;
    const Result<int> result = threeSteps(failingStep, &steps);
    QCOMPARE(steps, ran);
    QCOMPARE(result.ok(), error.isEmpty());
    // On success the error is expected to be empty, matching the "none fails" row's empty QString.
    QCOMPARE(result.error(), error);
    if (result) {
        QCOMPARE(*result, 2);
    }
}

void TstResult::statusKeepsOnlyTheOutcome() {
    const Status fromValue = Result<QString>(QStringLiteral("x"));
    QVERIFY(fromValue.ok());
    QVERIFY(fromValue.error().isEmpty());
    const Status fromFailure = Result<QString>::failure(QStringLiteral("Disk full"));
    QVERIFY(!fromFailure.ok());
    QCOMPARE(fromFailure.error(), QStringLiteral("Disk full"));
    const Result<QStringList> passed = Failure(QStringLiteral("gone"));
    QVERIFY(!passed.ok());
    QCOMPARE(passed.error(), QStringLiteral("gone"));
}

QTEST_GUILESS_MAIN(TstResult)
#include "tst_result.moc"
