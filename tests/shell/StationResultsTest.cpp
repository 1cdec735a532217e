#include "StationApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The results folder of the setting file as the station takes it up: the reports go there; a
// folder it cannot write to saves the report elsewhere and says where, as a read-only Results
// folder always has; a setting that names no usable folder is told at start-up.
class StationResultsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_scratch;
    QStringList m_boxes;
    QTimer m_closer;

    QString settingsWith(const QString& results)
    {
        const QString ini = m_scratch->filePath(QStringLiteral("ORINMotiv.ini"));
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("station/results"), results);
        s.sync();
        return ini;
    }

    StationApplication::Paths paths(const QString& results)
    {
        StationApplication::Paths p;
        p.settings = settingsWith(results);
        p.results.clear(); // taken from the setting
        p.fallback = m_scratch->filePath(QStringLiteral("spare"));
        return p;
    }

    // Every answer 1, by the keyboard; no operator is configured.
    static void runThrough(EventPath& events, const QString& code)
    {
        events.send(StationEvent{StationEvent::AboutOk});
        events.send(StationEvent::userOrCodeTyped(code));
        events.send(StationEvent::passwordOrNameTyped(QStringLiteral("Петров П.П.")));
        events.send(StationEvent{StationEvent::Confirm});
        for (int n = 0; n <= 37; ++n) {
            events.send(StationEvent::key(digitKey(1)));
            events.send(StationEvent::key(EnterKey));
        }
    }

private slots:
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
        m_boxes.clear();
        // Each box the station shows is noted and closed, as an operator would.
        m_closer.setInterval(5);
        connect(&m_closer, &QTimer::timeout, this, &StationResultsTest::closeBox,
                Qt::UniqueConnection);
        m_closer.start();
    }

    void cleanup() { m_closer.stop(); }

    void closeBox()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_boxes << box->text();
            box->accept();
        }
    }

    void reportGoesToTheSetting()
    {
        const QString share = m_scratch->filePath(QStringLiteral("share/station-3"));
        StationApplication station(paths(share));
        station.start();
        runThrough(station.events(), QStringLiteral("R-1"));
        QTest::qWait(50); // a box would open once the event is over
        QCOMPARE(m_boxes, QStringList());
        QVERIFY(QFile::exists(share + QStringLiteral("/R-1.ZK.txt")));
    }

    // A share that cannot be written is found when the operator signs in, and told then: the
    // run's files go to the fallback folder from the start, with no box during the run.
    void unreachableShareSavesElsewhere()
    {
        // Below a file, no folder can be made: like a share that is not mounted.
        QFile blocker(m_scratch->filePath(QStringLiteral("not-mounted")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString share = blocker.fileName() + QStringLiteral("/orin");
        StationApplication station(paths(share));
        station.start();
        runThrough(station.events(), QStringLiteral("R-2"));
        QTRY_COMPARE(m_boxes.size(), 1);
        QTest::qWait(50);

        const QString spare = m_scratch->filePath(QStringLiteral("spare"));
        QCOMPARE(m_boxes,
                 QStringList{
                     QStringLiteral("В папку результатов %1 нельзя записать файлы. "
                                    "Отчёты и журналы прохождений будут "
                                    "сохраняться в папке %2.")
                         .arg(QDir::toNativeSeparators(share), QDir::toNativeSeparators(spare))});
        QCOMPARE(QDir(spare).entryList({QStringLiteral("R-2.*")}, QDir::Files),
                 (QStringList{QStringLiteral("R-2.ZK.journal.txt"),
                              QStringLiteral("R-2.ZK.times.csv"), QStringLiteral("R-2.ZK.txt")}));
    }

    // A report that fails during the run: what it says is held while the respondent's screens
    // are up, the thank-you screen too, and told as the window closes.
    void whatFailsDuringARunIsToldAtTheClose()
    {
        const QString share = m_scratch->filePath(QStringLiteral("share"));
        StationApplication station(paths(share));
        station.start();
        station.events().send(StationEvent{StationEvent::AboutOk});
        station.events().send(StationEvent::userOrCodeTyped(QStringLiteral("R-3")));
        station.events().send(StationEvent::passwordOrNameTyped(QStringLiteral("Петров П.П.")));
        station.events().send(StationEvent{StationEvent::Confirm});
        // Half-way, a folder takes the report's name.
        QVERIFY(QDir(share).mkdir(QStringLiteral("R-3.ZK.txt")));
        for (int n = 0; n <= 37; ++n) {
            station.events().send(StationEvent::key(digitKey(1)));
            station.events().send(StationEvent::key(EnterKey));
        }
        QCOMPARE(station.screen().phase, ScreenPhase::Finished);
        QTest::qWait(100);
        QCOMPARE(m_boxes, QStringList());

        station.mainWindow().close();
        QVERIFY(m_boxes.size() >= 1);
        QVERIFY2(m_boxes.filter(QStringLiteral("Отчёт не удалось записать в файл")).size() == 1,
                 qPrintable(m_boxes.join(u'\n')));
        QVERIFY(QFile::exists(m_scratch->filePath(QStringLiteral("spare/R-3.ZK.txt"))));
    }

    // The recovery of interrupted runs ends after a respondent's run has started (it runs beside
    // the window): what it tells is held, as the run's own messages are, until the window closes.
    void aRecoveryThatEndsDuringARunIsToldAtTheClose()
    {
        const QString share = m_scratch->filePath(QStringLiteral("share"));
        QDir().mkpath(share);
        QFile journal(share + QStringLiteral("/OLD.ZK.open.journal.txt"));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write("0\tначало\tкод: OLD\tобследуемый: N\tдата: 2026-12-22\tвремя: "
                      "09:30:00.000\n0\tшаг 0\tна экране\n");
        journal.close();
        StationApplication station(paths(share));
        station.start();
        // Before the event loop turns, so before the recovery starts.
        runThrough(station.events(), QStringLiteral("R-4"));
        QTRY_VERIFY(QFile::exists(share + QStringLiteral("/OLD.ZK.interrupted.txt")));
        QTest::qWait(100);
        QCOMPARE(m_boxes, QStringList());

        station.mainWindow().close();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.first().contains(QStringLiteral("код «OLD»")),
                 qPrintable(m_boxes.first()));
    }

    void badSettingIsToldAtStart_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("why");
        QTest::newRow("relative") << "Results"
                                  << "папка для отчётов задаётся полным путём";
        QTest::newRow("control character") << "/mnt/a\tb"
                                           << "в пути к папке для отчётов есть управляющие знаки";
    }

    void badSettingIsToldAtStart()
    {
        QFETCH(QString, setting);
        QFETCH(QString, why);
        const StationApplication::Paths p = paths(setting);
        StationApplication station(p);
        station.start();
        QTRY_COMPARE(m_boxes.size(), 1);
        const QString folder =
            QDir::toNativeSeparators(InstallationLayout::current().defaultResultsFolder());
        QCOMPARE(m_boxes.first(),
                 QStringLiteral("Файл настроек %1: %2. Отчёты будут сохраняться в папке %3.")
                     .arg(QDir::toNativeSeparators(p.settings), why, folder));
    }
};

QTEST_MAIN(StationResultsTest)
#include "StationResultsTest.moc"
