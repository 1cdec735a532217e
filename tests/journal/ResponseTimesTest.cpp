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
    static constexpr InputDevice Key = InputDevice::Key;
    static constexpr InputDevice Mouse = InputDevice::Mouse;

    static E shown(int step, qint64 us) { return {.kind = E::StepShown, .us = us, .step = step}; }
    static E presented(int step, qint64 us)
    {
        return {.kind = E::StepPresented, .us = us, .step = step};
    }
    static E chosen(int step, int point, qint64 us, InputDevice input = Key)
    {
        return {.kind = E::PointChosen, .us = us, .step = step, .point = point, .input = input};
    }
    static E next(int step, qint64 us) { return {.kind = E::Continued, .us = us, .step = step}; }
    static E typed(qint64 us) { return {.kind = E::PersonalTyped, .us = us, .field = 2}; }

    // Every step shown at 10 s each and on the display 4.25 ms later, point 1 by key 2 s after
    // that, Continue after 3 s; the personal data typed into at 2 and 5 s.
    static QList<E> wholeRun()
    {
        QList<E> events{{.kind = E::Opened}};
        for (int step = 0; step <= 36; ++step) {
            const qint64 at = step * 10'000'000 + 1000;
            events << shown(step, at) << presented(step, at + 4250)
                   << chosen(step, 1, at + 2'004'250) << next(step, at + 3'004'250);
        }
        const qint64 at = 370'000'000;
        return events << shown(37, at) << presented(37, at + 4250) << typed(at + 2'004'250)
                      << typed(at + 5'004'250) << next(37, at + 9'004'250);
    }

    static const TimesFile::Run& aRun()
    {
        static const TimesFile::Run run{QStringLiteral("8f14e45f-ceea-467a-9575-1a5fcd1b3e2c"),
                                        QStringLiteral("К-17")};
        return run;
    }

private slots:
    void timesOfAnItem_data()
    {
        QTest::addColumn<QList<RunEvent>>("events");
        QTest::addColumn<ItemTimes>("expected");
        QTest::newRow("one choice, from the showing where no frame was seen")
            << QList<E>{shown(5, 1000), chosen(5, 3, 1800), next(5, 2500)}
            << ItemTimes{1000, 800, 800, 1500, 3, 0, Key};
        QTest::newRow("from the frame on the display, even when told after a key")
            << QList<E>{shown(5, 1000), chosen(5, 3, 1800, Mouse), presented(5, 1004),
                        presented(5, 1020), next(5, 2500)}
            << ItemTimes{1004, 796, 796, 1496, 3, 0, Mouse};
        QTest::newRow("changed twice, the same point again counts no change; the last one's input")
            << QList<E>{shown(5, 1000),     chosen(5, 3, 1800),        chosen(5, 3, 1900, Mouse),
                        chosen(5, 6, 2100), chosen(5, 2, 2400, Mouse), next(5, 3000)}
            << ItemTimes{1000, 800, 1400, 2000, 2, 2, Mouse};
        QTest::newRow("stopped before a choice")
            << QList<E>{shown(5, 1000)} << ItemTimes{1000, -1, -1, -1, 0, 0, {}};
        QTest::newRow("chosen, not continued") << QList<E>{shown(5, 1000), chosen(5, 7, 1100)}
                                               << ItemTimes{1000, 100, 100, -1, 7, 0, Key};
        QTest::newRow("never shown")
            << QList<E>{shown(4, 1000), presented(5, 1200), chosen(5, 1, 1300)} << ItemTimes{};
    }

    void timesOfAnItem()
    {
        QFETCH(QList<RunEvent>, events);
        QFETCH(ItemTimes, expected);
        QVERIFY(responseTimes(events)[5] == expected);
    }

    void personalDataHaveTheirPagesTimes()
    {
        const ItemTimes t = responseTimes(wholeRun())[37];
        QCOMPARE(t, (ItemTimes{370'004'250, 2'000'000, 5'000'000, 9'000'000, 0, 0, {}}));
        // Typing elsewhere than on the personal data's page is no entry of it.
        QList<E> early{shown(5, 1000), typed(2000), shown(37, 5000), next(37, 6000)};
        QCOMPARE(responseTimes(early)[37].firstChoiceUs, ItemTimes::None);
    }

    void fileOfAWholeRun()
    {
        const QByteArray bytes = TimesFile::write(responseTimes(wholeRun()), aRun());
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 40); // the header, 38 rows and nothing after the last CR LF
        QCOMPARE(lines[0], "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes,"
                           "onset_ms,input,run_id,code\r");
        const QByteArray run = ",8f14e45f-ceea-467a-9575-1a5fcd1b3e2c," + QString("К-17").toUtf8();
        QCOMPARE(lines[1], "0,,1,2000.000,2000.000,3000.000,0,5.250,key" + run + "\r");
        QCOMPARE(lines[2], "1,1,1,2000.000,2000.000,3000.000,0,10005.250,key" + run + "\r");
        QCOMPARE(lines[28], "27,,1,2000.000,2000.000,3000.000,0,270005.250,key" + run + "\r");
        QCOMPARE(lines[37], "36,7,1,2000.000,2000.000,3000.000,0,360005.250,key" + run + "\r");
        QCOMPARE(lines[38], "37,,,2000.000,5000.000,9000.000,,370004.250," + run + "\r");
        QVERIFY(lines[39].isEmpty());

        QString problem;
        const std::optional<TimesFile::Contents> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        QVERIFY(back->times == responseTimes(wholeRun()));
        QCOMPARE(back->run, aRun());
    }

    void fileOfAnInterruptedRun()
    {
        QList<E> events = wholeRun().mid(0, 1 + 4 * 12 + 3); // step 12 shown and chosen
        const QByteArray bytes = TimesFile::write(responseTimes(events), aRun());
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY(lines[13].startsWith("12,3,1,2000.000,2000.000,,0,120005.250,key,"));
        QVERIFY(lines[14].startsWith("13,3,,,,,,,,"));
        QString problem;
        const std::optional<TimesFile::Contents> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE(back->times[12].continueUs, ItemTimes::None);
        QCOMPARE(back->times[13].point, 0);
        QCOMPARE(back->times[37].onsetUs, ItemTimes::None);
    }

    // A code may hold a comma or a quote: the cell is quoted, and read back whole.
    void codeIsQuotedWhereItMustBe()
    {
        const TimesFile::Run run{QString(), QStringLiteral("A,\"7\"")};
        const QByteArray bytes = TimesFile::write(responseTimes(wholeRun()), run);
        QVERIFY(bytes.contains(",key,,\"A,\"\"7\"\"\"\r\n"));
        QString problem;
        const std::optional<TimesFile::Contents> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE(back->run, run);
    }

    // The file stations wrote before: steps 1 to 36, whole milliseconds, seven columns.
    void olderFileIsRead()
    {
        QByteArray bytes =
            "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes\r\n";
        for (int step = 1; step <= 36; ++step) {
            const int scale = Resource::scaleOfStep(step);
            bytes += QByteArray::number(step) + ',' +
                     (scale < 0 ? QByteArray() : QByteArray::number(scale + 1)) +
                     (step == 36 ? ",,,,," : ",2,1500,1800,2600,1") + "\r\n";
        }
        QString problem;
        const std::optional<TimesFile::Contents> back = TimesFile::read(bytes, problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE(back->times[1], (ItemTimes{-1, 1'500'000, 1'800'000, 2'600'000, 2, 1, {}}));
        QCOMPARE(back->times[36], ItemTimes{});
        QCOMPARE(back->times[0], ItemTimes{});
        QCOMPARE(back->run, TimesFile::Run{});
        QCOMPARE(TimesFile::itemCell(back->times[1], TimesFile::FirstItemColumn), 1500.0);
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray good = TimesFile::write(responseTimes(wholeRun()), aRun());
        const QByteArray header =
            "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes,onset_ms,input,"
            "run_id,code";
        QTest::newRow("cut") << good.chopped(5)
                             << QStringLiteral("последняя строка не кончается на CR LF");
        QTest::newRow("LF only") << QByteArray(good).replace("\r\n", "\n")
                                 << QStringLiteral("последняя строка не кончается на CR LF");
        QTest::newRow("another header")
            << QByteArray(good).replace("changes", "count")
            << QStringLiteral("строка 1: ожидались заголовки ") + QString::fromLatin1(header);
        QTest::newRow("a row short") << good.left(good.indexOf("\r\n37,") + 2)
                                     << QStringLiteral("ожидалось 39 строк, а в файле 38");
        QTest::newRow("point beyond the scale")
            << QByteArray(good).replace("36,7,1,", "36,7,4,")
            << QStringLiteral("строка 38: ожидались времена ответа на шаг 36");
        QTest::newRow("a letter in a time")
            << QByteArray(good).replace("5,1,1,2000.000,", "5,1,1,2000.0x0,")
            << QStringLiteral("строка 7: ожидались времена ответа на шаг 5");
        QTest::newRow("four decimals")
            << QByteArray(good).replace("5,1,1,2000.000,", "5,1,1,2000.0000,")
            << QStringLiteral("строка 7: ожидались времена ответа на шаг 5");
        QTest::newRow("times without a point")
            << QByteArray(good).replace("5,1,1,2000.000,", "5,1,,2000.000,")
            << QStringLiteral("строка 7: ожидались времена ответа на шаг 5");
        QTest::newRow("a point on the personal data")
            << QByteArray(good).replace("37,,,", "37,,2,")
            << QStringLiteral("строка 39: ожидались времена ответа на шаг 37");
        QTest::newRow("another input")
            << QByteArray(good).replace("10005.250,key", "10005.250,pen")
            << QStringLiteral("строка 3: ожидались времена ответа на шаг 1");
        QTest::newRow("another run's row")
            << QByteArray(good).replace("9575-1a5fcd1b3e2c,К-17\r\n5,",
                                        "9575-1a5fcd1b3e2c,К-1\r\n5,")
            << QStringLiteral("строка 6: ожидались времена ответа на шаг 4");
        QTest::newRow("rows out of order")
            << QByteArray(good).replace("\r\n5,1,", "\r\n6,1,")
            << QStringLiteral("строка 7: ожидались времена ответа на шаг 5");
        QTest::newRow("an older file with decimals")
            << QByteArray(
                   "step,scale,point,first_choice_ms,last_choice_ms,continue_ms,changes\r\n") +
                   QByteArray("1,1,2,1500.5,1800,2600,1\r\n").repeated(36)
            << QStringLiteral("строка 2: ожидались времена ответа на шаг 1");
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
