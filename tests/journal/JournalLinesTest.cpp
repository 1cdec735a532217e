#include "JournalLines.h"

#include "RunRecord.h"

#include <QTest>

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
                                << QStringLiteral("0\tначало\tкод: К-17\tобследуемый: Ёлкина "
                                                  "А.Б.: \"И\" «Ко»\tдата: 2026-12-22\tвремя: "
                                                  "09:30:00.045\tпрохождение: "
                                                  "5f0c8a3e-6d1b-4c2e-9a47-1b2c3d4e5f60\n");
        QTest::newRow("shown") << E{.kind = E::StepShown, .ms = 2100, .step = 1}
                               << QStringLiteral("2100\tшаг 1\tна экране\n");
        QTest::newRow("chosen") << E{.kind = E::PointChosen, .ms = 3005, .step = 36, .point = 3}
                                << QStringLiteral("3005\tшаг 36\tвыбран балл 3\n");
        QTest::newRow("continued") << E{.kind = E::Continued, .ms = 905000, .step = 37}
                                   << QStringLiteral("905000\tшаг 37\tпродолжение\n");
        QTest::newRow("choice") << E{.kind = E::PersonalChosen, .ms = 7, .field = 4, .item = 4}
                                << QStringLiteral("7\tличные данные\tВремя работы в данной "
                                                  "должности: свыше 10 лет\n");
        QTest::newRow("choice undone")
            << E{.kind = E::PersonalChosen, .ms = 7, .field = 0, .item = -1}
            << QStringLiteral("7\tличные данные\tПол: не выбрано\n");
        QTest::newRow("text") << E{.kind = E::PersonalTyped,
                                   .ms = 8,
                                   .field = 2,
                                   .text = QStringLiteral("Инженер: 2-й категории")}
                              << QStringLiteral("8\tличные данные\tНазвание занимаемой "
                                                "должности: Инженер: 2-й категории\n");
        QTest::newRow("text emptied")
            << E{.kind = E::PersonalTyped, .ms = 8, .field = 0}
            << QStringLiteral("8\tличные данные\tНаличие образования в области бизнеса: \n");
        QTest::newRow("finished") << E{.kind = E::Finished,
                                       .ms = 910050,
                                       .text = QStringLiteral("/lab/Results/К-17.ZK.txt")}
                                  << QStringLiteral("910050\tконец\tотчёт: "
                                                    "/lab/Results/К-17.ZK.txt\n");
        QTest::newRow("not saved")
            << E{.kind = E::Finished, .ms = 1} << QStringLiteral("1\tконец\tотчёт не сохранён\n");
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
