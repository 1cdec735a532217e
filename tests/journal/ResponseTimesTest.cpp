/*
 * Builds lists of run events by hand, turns them into per-step times with responseTimes, and sends
 * those times through TimesFile::write and TimesFile::read. The small event builders feed
 * wholeRun, whose regular timing lets the expected rows be worked out by hand. The file tests use
 * that run whole, cut short, or written out and then damaged by one edit. Event times count from
 * the run's start, while the choice and continue times expected here count from the moment the
 * step was shown.
 */
#include "ResponseTimes.h"

#include <QTest>

// Lets the QTest data tables hold these types as columns, RunEvent inside a QList.
Q_DECLARE_METATYPE(ItemTimes)
Q_DECLARE_METATYPE(RunEvent)

// Response times from a run's events, and the times file that carries them to the collector.
class ResponseTimesTest : public QObject
{
    Q_OBJECT

    using E = RunEvent;

    static E shown(int step, qint64 ms) { return {.kind = E::StepShown, .ms = ms, .step = step}; }
    static E chosen(int step, int point, qint64 ms)
    {
        return {.kind = E::PointChosen, .ms = ms, .step = step, .point = point};
    }
    static E next(int step, qint64 ms) { return {.kind = E::Continued, .ms = ms, .step = step}; }

    // Every step shown at 10 s each, point 1 after 2 s, Continue after 3 s.
    static QList<E> wholeRun()
    {
        // Four events come before item 1: the opening and three for the example, step 0.
        // fileOfAnInterruptedRun relies on that count and on three events per item after it.
        QList<E> events{{.kind = E::Opened}, shown(0, 0), chosen(0, 4, 500), next(0, 900)};
        for (int step = 1; step <= 36; ++step) {
            const qint64 at = step * 10000;
            events << shown(step, at) << chosen(step, 1, at + 2000) << next(step, at + 3000);
        }
        // Step 37 is shown but gets no row in the times file, which ends at step 36.
        return events << shown(37, 370000);
    }

private slots:
    void timesOfAnItem_data()
    {
        QTest::addColumn<QList<RunEvent>>("events");
        QTest::addColumn<ItemTimes>("expected");
        QTest::newRow("one choice") << QList<E>{shown(5, 1000), chosen(5, 3, 1800), next(5, 2500)}
                                    << ItemTimes{1000, 800, 800, 1500, 3, 0};
        // Shown at 1000, so the first choice at 1800 gives 800, the last at 2400 gives 1400 and
        // continuing at 3000 gives 2000. The points go 3, 3, 6, 2: two changes.
        QTest::newRow("changed twice, the same point again counts no change")
            << QList<E>{shown(5, 1000),     chosen(5, 3, 1800), chosen(5, 3, 1900),
                        chosen(5, 6, 2100), chosen(5, 2, 2400), next(5, 3000)}
            << ItemTimes{1000, 800, 1400, 2000, 2, 2};
        // -1 stands for a moment that never came, and point 0 for no choice.
        QTest::newRow("stopped before a choice")
            << QList<E>{shown(5, 1000)} << ItemTimes{1000, -1, -1, -1, 0, 0};
        QTest::newRow("chosen, not continued")
            << QList<E>{shown(5, 1000), chosen(5, 7, 1100)} << ItemTimes{1000, 100, 100, -1, 7, 0};
        QTest::newRow("never shown") << QList<E>{shown(4, 1000)} << ItemTimes{};
    }

    void timesOfAnItem()
    {
        QFETCH(QList<RunEvent>, events);
        QFETCH(ItemTimes, expected);
        QVERIFY(responseTimes(events)[5] == expected);
    }

    void fileOfAWholeRun()
    {
        const QByteArray bytes = TimesFile::write(responseTimes(wholeRun()));
        // Splitting on LF leaves the CR on each line, so the comparisons below check the line
        // endings too.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 38); // the header, 36 rows and nothing after the last CR LF
        QCOMPARE(lines[0], "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes\r");
        // Step 1 is shown at 10000, chosen at 12000 and continued at 13000, hence 2000, 2000 and
        // 3000.
        QCOMPARE(lines[1], "1,1,1,2000,2000,3000,0\r");
        QCOMPARE(lines[27], "27,,1,2000,2000,3000,0\r"); // the example of part 3: no scale
        QCOMPARE(lines[36], "36,7,1,2000,2000,3000,0\r");
        QVERIFY(lines[37].isEmpty());

        QString problem;
        const std::optional<ResponseTimes> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        for (int step = 1; step <= 36; ++step) {
            ItemTimes written = responseTimes(wholeRun())[step];
            written.shownMs = ItemTimes::None; // not in the file
            QVERIFY2((*back)[step] == written, qPrintable(QString::number(step)));
        }
    }

    void fileOfAnInterruptedRun()
    {
        // 4 + 3 * 11 events take the run through step 11; the 2 more leave step 12 without its
        // continue.
        QList<E> events = wholeRun().mid(0, 4 + 3 * 11 + 2); // step 12 shown and chosen
        const QByteArray bytes = TimesFile::write(responseTimes(events));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines[12], "12,3,1,2000,2000,,0\r");
        // A step never reached keeps its row, with step and scale only; even the change count is
        // empty, where step 12 has 0.
        QCOMPARE(lines[13], "13,3,,,,,\r");
        QString problem;
        const std::optional<ResponseTimes> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE((*back)[12].continueMs, ItemTimes::None);
        QCOMPARE((*back)[13].point, 0);
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Each row below edits its own copy, because replace changes the array in place.
        const QByteArray good = TimesFile::write(responseTimes(wholeRun()));
        QTest::newRow("cut") << good.chopped(5)
                             << QStringLiteral("последняя строка не кончается на CR LF");
        QTest::newRow("LF only") << QByteArray(good).replace("\r\n", "\n")
                                 << QStringLiteral("последняя строка не кончается на CR LF");
        QTest::newRow("another header")
            << QByteArray(good).replace("changes", "count")
            << QStringLiteral(
                   "строка 1: ожидались заголовки "
                   "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes");
        QTest::newRow("a row short") << QByteArray(good).replace("36,7,1,2000,2000,3000,0\r\n", "")
                                     << QStringLiteral("ожидалось 37 строк, а в файле 36");
        QTest::newRow("point beyond the scale")
            << QByteArray(good).replace("36,7,1,", "36,7,4,")
            << QStringLiteral("строка 37: ожидались времена ответа на вопрос 36");
        QTest::newRow("negative time")
            << QByteArray(good).replace("5,1,1,2000,", "5,1,1,-2000,")
            << QStringLiteral("строка 6: ожидались времена ответа на вопрос 5");
        QTest::newRow("times without a point")
            << QByteArray(good).replace("5,1,1,2000,", "5,1,,2000,")
            << QStringLiteral("строка 6: ожидались времена ответа на вопрос 5");
        // Step 5's row is renumbered 6: a row must carry the step its place in the file calls for.
        QTest::newRow("rows out of order")
            << QByteArray(good).replace("\r\n5,1,", "\r\n6,1,")
            << QStringLiteral("строка 6: ожидались времена ответа на вопрос 5");
    }

    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QString told;
        QVERIFY(!TimesFile::read(bytes, told));
        QCOMPARE(told, problem);
    }
};

QTEST_GUILESS_MAIN(ResponseTimesTest)
#include "ResponseTimesTest.moc"
