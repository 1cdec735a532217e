#include "JournalLines.h"

#include "RunRecord.h"

#include <QTest>

// Lets a RunEvent travel in a QVariant, which addColumn() and QFETCH need.
Q_DECLARE_METATYPE(RunEvent)

// The journal's lines as a person reads them, and back: what recovery gets from a journal is what
// its writer put in, and a line that is not whole or not one of the journal's gives nothing.
class JournalLinesTest : public QObject
{
    Q_OBJECT

    static RunRecord opening()
    {
        RunRecord run;
        run.code = QStringLiteral("К-17");
        run.name = QStringLiteral("Ёлкина А.Б.: \"И\" «Ко»");
        run.date = QDate(2026, 12, 22);
        run.startTime = QTime(9, 30, 0, 45);
        run.id = QUuid::fromString(QStringLiteral("5f0c8a3e-6d1b-4c2e-9a47-1b2c3d4e5f60"));
        return run;
    }

private slots:
    void eventsReadBack_data()
    {
        QTest::addColumn<RunEvent>("event");
        QTest::addColumn<QString>("line");
        using E = RunEvent;
        QTest::newRow("opened") << E{.kind = E::Opened}
                                << QStringLiteral("0.000\tначало\tкод: К-17\tобследуемый: Ёлкина "
                                                  "А.Б.: \"И\" «Ко»\tдата: 2026-12-22\tвремя: "
                                                  "09:30:00.045\tпрохождение: "
                                                  "5f0c8a3e-6d1b-4c2e-9a47-1b2c3d4e5f60\n");
        QTest::newRow("shown") << E{.kind = E::StepShown, .us = 2100'412, .step = 1}
                               << QStringLiteral("2100.412\tшаг 1\tна экране\n");
        QTest::newRow("presented") << E{.kind = E::StepPresented, .us = 2104'006, .step = 1}
                                   << QStringLiteral("2104.006\tшаг 1\tкадр на дисплее\n");
        QTest::newRow("chosen by key")
            << E{.kind = E::PointChosen,
                 .us = 3005'318,
                 .step = 36,
                 .point = 3,
                 .input = InputDevice::Key}
            << QStringLiteral("3005.318\tшаг 36\tвыбран балл 3\tклавиша\n");
        QTest::newRow("chosen, input unknown")
            << E{.kind = E::PointChosen, .us = 3005'000, .step = 36, .point = 3}
            << QStringLiteral("3005.000\tшаг 36\tвыбран балл 3\n");
        QTest::newRow("continued by mouse")
            << E{.kind = E::Continued, .us = 905000'050, .step = 37, .input = InputDevice::Mouse}
            << QStringLiteral("905000.050\tшаг 37\tпродолжение\tмышь\n");
        QTest::newRow("choice") << E{.kind = E::PersonalChosen, .us = 7, .field = 4, .item = 4}
                                << QStringLiteral("0.007\tличные данные\tВремя работы в данной "
                                                  "должности: свыше 10 лет\n");
        QTest::newRow("choice undone")
            << E{.kind = E::PersonalChosen, .us = 7000, .field = 0, .item = -1}
            << QStringLiteral("7.000\tличные данные\tПол: не выбрано\n");
        QTest::newRow("text") << E{.kind = E::PersonalTyped,
                                   .us = 8000,
                                   .field = 2,
                                   .text = QStringLiteral("Инженер: 2-й категории")}
                              << QStringLiteral("8.000\tличные данные\tНазвание занимаемой "
                                                "должности: Инженер: 2-й категории\n");
        QTest::newRow("text emptied")
            << E{.kind = E::PersonalTyped, .us = 8000, .field = 0}
            << QStringLiteral("8.000\tличные данные\tНаличие образования в области бизнеса: \n");
        QTest::newRow("finished") << E{.kind = E::Finished,
                                       .us = 910050'100,
                                       .text = QStringLiteral("/lab/Results/К-17.ZK.txt")}
                                  << QStringLiteral("910050.100\tконец\tотчёт: "
                                                    "/lab/Results/К-17.ZK.txt\n");
        QTest::newRow("not saved") << E{.kind = E::Finished, .us = 1000}
                                   << QStringLiteral("1.000\tконец\tотчёт не сохранён\n");
    }

    void eventsReadBack()
    {
        QFETCH(RunEvent, event);
        QFETCH(QString, line);
        const QByteArray bytes = JournalLines::line(event, opening());
        QCOMPARE(QString::fromUtf8(bytes), line);

        RunRecord read;
        const std::optional<RunEvent> back = JournalLines::parse(line.chopped(1), read);
        QVERIFY(back);
        QVERIFY(*back == event);
        if (event.kind == RunEvent::Opened) {
            QCOMPARE(read.code, opening().code);
            QCOMPARE(read.name, opening().name);
            QCOMPARE(read.date, opening().date);
            QCOMPARE(read.startTime, opening().startTime);
            QCOMPARE(read.id, opening().id);
        }
    }

    // A journal written before runs had an id still opens its run, with no id.
    void openingWithoutAnId()
    {
        RunRecord read;
        read.id = QUuid::createUuid();
        QVERIFY(JournalLines::parse(QStringLiteral("0\tначало\tкод: К-17\tобследуемый: N\tдата: "
                                                   "2026-12-22\tвремя: 09:30:00.045"),
                                    read));
        QCOMPARE(read.code, QStringLiteral("К-17"));
        QVERIFY(read.id.isNull());
    }

    // An older journal's whole milliseconds, and its lines without the input.
    void olderLinesRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<RunEvent>("event");
        using E = RunEvent;
        QTest::newRow("whole milliseconds") << QStringLiteral("2100\tшаг 1\tна экране")
                                            << E{.kind = E::StepShown, .us = 2100'000, .step = 1};
        QTest::newRow("one decimal") << QStringLiteral("2100.5\tшаг 1\tпродолжение")
                                     << E{.kind = E::Continued, .us = 2100'500, .step = 1};
        QTest::newRow("a choice") << QStringLiteral("3005\tшаг 36\tвыбран балл 3")
                                  << E{.kind = E::PointChosen,
                                       .us = 3005'000,
                                       .step = 36,
                                       .point = 3};
    }

    void olderLinesRead()
    {
        QFETCH(QString, line);
        QFETCH(RunEvent, event);
        RunRecord run;
        const std::optional<RunEvent> read = JournalLines::parse(line, run);
        QVERIFY(read);
        QVERIFY(*read == event);
    }

    void strangeLinesGiveNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QString();
        QTest::newRow("cut short") << QStringLiteral("2100\tшаг 1");
        QTest::newRow("zeros of a power cut") << QString(12, QChar(0));
        QTest::newRow("no time") << QStringLiteral("\tшаг 1\tна экране");
        QTest::newRow("no step number") << QStringLiteral("5\tшаг \tна экране");
        QTest::newRow("another event") << QStringLiteral("5\tшаг 1\tпропущен");
        QTest::newRow("point 0") << QStringLiteral("5\tшаг 1\tвыбран балл 0");
        QTest::newRow("four decimals") << QStringLiteral("5.0001\tшаг 1\tна экране");
        QTest::newRow("a comma for the point") << QStringLiteral("5,5\tшаг 1\tна экране");
        QTest::newRow("before the start") << QStringLiteral("-5.000\tшаг 1\tна экране");
        QTest::newRow("another input") << QStringLiteral("5.000\tшаг 1\tвыбран балл 2\tнога");
        QTest::newRow("an input after the showing")
            << QStringLiteral("5.000\tшаг 1\tна экране\tклавиша");
        QTest::newRow("unknown personal field") << QStringLiteral("5\tличные данные\tРост: 180");
        QTest::newRow("item not offered") << QStringLiteral("5\tличные данные\tПол: Иной");
        QTest::newRow("opening without a date")
            << QStringLiteral("0\tначало\tкод: 1\tобследуемый: N\tдата: \tвремя: 09:30:00.000");
        QTest::newRow("opening without a code")
            << QStringLiteral("0\tначало\tкод: \tобследуемый: N\tдата: 2026-12-22\tвремя: "
                              "09:30:00.000");
        QTest::newRow("opening with a damaged id")
            << QStringLiteral("0\tначало\tкод: 1\tобследуемый: N\tдата: 2026-12-22\tвремя: "
                              "09:30:00.000\tпрохождение: 5f0c8a3e-6d1b");
        QTest::newRow("opening with a field too many")
            << QStringLiteral("0\tначало\tкод: 1\tобследуемый: N\tдата: 2026-12-22\tвремя: "
                              "09:30:00.000\tпрохождение: 5f0c8a3e-6d1b-4c2e-9a47-1b2c3d4e5f60\tx");
        QTest::newRow("finish without a report") << QStringLiteral("9\tконец\tотчёт: ");
    }

    void strangeLinesGiveNothing()
    {
        QFETCH(QString, line);
        RunRecord run;
        QVERIFY(!JournalLines::parse(line, run));
    }
};

QTEST_GUILESS_MAIN(JournalLinesTest)
#include "JournalLinesTest.moc"
