#include "ResultFiles.h"

#include <QTest>

using ResultFiles::Kind;

// The names of a run's files: each name is of its own kind only, whatever the code, so that no
// file is ever taken for another (a journal or an interrupted run's report for a finished
// report above all).
class ResultFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachNameIsOfOneKind()
    {
        const QStringList stems{QStringLiteral("К-17"),      QStringLiteral(".hidden"),
                                QStringLiteral("a.ZK"),      QStringLiteral("a.ZK.interrupted"),
                                QStringLiteral("b.ZK.open"), QStringLiteral("c.ZK.txt")};
        for (const QString& stem : stems) {
            for (const Kind kind : ResultFiles::AllKinds) {
                const QString name = ResultFiles::fileName(stem, kind);
                for (const Kind other : ResultFiles::AllKinds) {
                    const std::optional<QString> back = ResultFiles::stemOf(name, other);
                    if (other == kind)
                        QCOMPARE(back.value_or(QStringLiteral("(none)")), stem);
                    else
                        QVERIFY2(!back, qPrintable(name + QStringLiteral(" is of two kinds")));
                }
            }
        }
        QCOMPARE(ResultFiles::stemOf(u"A.zk.TXT", Kind::Report).value_or(QString()),
                 QStringLiteral("A"));
        QVERIFY(!ResultFiles::stemOf(u".ZK.txt", Kind::Report));
    }

    void filesBesideAReport()
    {
        QCOMPARE(
            ResultFiles::beside(QStringLiteral("/r/unsaved-1.ZK.txt"), Kind::Report, Kind::Times),
            QStringLiteral("/r/unsaved-1.ZK.times.csv"));
        QCOMPARE(ResultFiles::beside(QStringLiteral("/r/A.ZK.interrupted.txt"),
                                     Kind::InterruptedReport, Kind::InterruptedJournal),
                 QStringLiteral("/r/A.ZK.interrupted.journal.txt"));
        QCOMPARE(ResultFiles::beside(QStringLiteral("/r/A.txt"), Kind::Report, Kind::Times),
                 QString());
    }
};

QTEST_GUILESS_MAIN(ResultFilesTest)
#include "ResultFilesTest.moc"
