#include "ScaleScores.h"

#include <QTest>

namespace {

AnswerArray answersOf(const QList<int>& steps1To36)
{
    // Step n is stored at index n, so entry 0 stays 0 and belongs to no question. The list must
    // hold LastQuestionStep entries, since at() asserts on a shorter one.
    AnswerArray answers{};
    for (int n = 1; n <= Resource::LastQuestionStep; ++n)
        answers[static_cast<std::size_t>(n)] = steps1To36.at(n - 1);
    return answers;
}

// Answers by part: parts 1 and 2 (steps 1..26), part 3 (27..33), part 4 (34..36).
QList<int> byPart(int parts12, int part3, int part4)
{
    QList<int> steps;
    for (int n = 1; n <= Resource::LastQuestionStep; ++n)
        steps << (n < Resource::Parts[2].firstStep   ? parts12
                  : n < Resource::Parts[3].firstStep ? part3
                                                     : part4);
    return steps;
}

} // namespace

class ScaleScoresTest : public QObject
{
    Q_OBJECT

private slots:
    void scores_data();
    void scores();
};

void ScaleScoresTest::scores_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("all 1") << byPart(1, 1, 1) << QList<double>{1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("all at the top point") << byPart(7, 5, 3) << QList<double>{7, 7, 7, 7, 7, 5, 3};

    QList<int> step27 = byPart(1, 1, 1);
    step27[26] = 5;
    QTest::newRow("step 27 counts nowhere") << step27 << QList<double>{1, 1, 1, 1, 1, 1, 1};

    // Every step answers its own scale's number and step 27 answers 1: a step counted in the
    // wrong group moves a mean off its number.
    QList<int> own;
    for (int n = 1; n <= Resource::LastQuestionStep; ++n)
        own << (n <= 20 ? (n - 1) / 5 + 1 : n <= 26 ? 5 : n <= 33 ? 6 : 7);
    own[26] = 1;
    QTest::newRow("each group on its own") << own << QList<double>{1, 2, 3, 4, 5, 6, 7};

    // Steps 6..10 give (7+7+6+6+6)/5 = 6.4, and steps 21..26 give 21/6 = 3.5. Step 27 (the 3) is
    // left out, so 28..33 give 7/6.
    QTest::newRow("mixed") << QList<int>{1, 2, 3, 4, 5, 7, 7, 6, 6, 6, 2, 2, 2, 2, 3, 4, 4, 4,
                                         4, 4, 1, 2, 3, 4, 5, 6, 3, 1, 1, 1, 1, 1, 2, 3, 2, 2}
                           << QList<double>{3.0, 6.4, 2.2, 4.0, 3.5, 7.0 / 6, 7.0 / 3};
}

void ScaleScoresTest::scores()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<double>, expected);

    const ScaleScoreArray scores = scaleScoresOf(answersOf(steps));
    for (std::size_t k = 0; k < scores.size(); ++k) {
        QVERIFY2(qFuzzyCompare(scores[k], expected.at(static_cast<qsizetype>(k))),
                 qPrintable(QStringLiteral("scale %1: %2").arg(k + 1).arg(scores[k])));
    }
}

QTEST_APPLESS_MAIN(ScaleScoresTest)
#include "ScaleScoresTest.moc"
