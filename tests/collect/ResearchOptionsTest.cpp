#include "CollectCommand.h"
#include "CollectOptions.h"
#include "CommandRun.h"
#include "Cp1251.h"
#include "InterruptedRuns.h"
#include "JournalRig.h"
#include "SampleRespondent.h"
#include "SystemFileSystem.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace CommandRun;

// The researcher's options over one folder: which rows count (for the table, the summary and
// the chart alike), the summary file with its alpha against one R computes on its own, the
// summary per group, the names left out; and the help's every option in the manual page and
// the README.
//
// The folder: K1 to K5 finished, their answers to scale 7 (steps 34 to 36) a set whose alpha is
// 93/104 (item variances 0.7 each, their sum's 5.2: 3/2 * (1 - 2.1/5.2)); K1 ran again a day
// later with the same answers (a later/ folder); F1 edited by hand (flagged); I1 interrupted.
class ResearchOptionsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_results;

    static QString text(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QStringList codesOf(const QByteArray& table)
    {
        const CsvRows rows = parseCsv(table);
        const qsizetype code = [&] {
            for (qsizetype c = 0; c < rows.value(0).size(); ++c) {
                if (rows[0][c].text == QLatin1String("code"))
                    return c;
            }
            return qsizetype(-1);
        }();
        QStringList codes;
        for (const QList<CsvField>& row : rows.mid(1))
            codes << row.value(code).text;
        codes.sort();
        return codes;
    }

private slots:
    void initTestCase()
    {
        const QString root = m_dir.path();
        m_results = root + QStringLiteral("/Results");
        const int scale7[5][3] = {{1, 1, 2}, {2, 2, 2}, {2, 3, 3}, {3, 3, 3}, {1, 2, 1}};
        for (int k = 1; k <= 5; ++k) {
            StationRun run = runOf(QStringLiteral("K%1").arg(k), k);
            run.personal = SampleRespondent::everyChoice();
            run.personal.sex = k <= 2 ? 0 : 1;
            for (int j = 0; j < 3; ++j)
                run.answers[static_cast<std::size_t>(34 + j)] = scale7[k - 1][j];
            QVERIFY(!StationReports::write(run, m_results).isEmpty());
            if (k == 1) {
                run.date = run.date.addDays(1);
                QVERIFY(!StationReports::write(run, m_results + "/later").isEmpty());
            }
        }
        QByteArray edited = StationReports::bytes(runOf(QStringLiteral("F1"), 6));
        const qsizetype lastAnswer = edited.lastIndexOf("\r\n", edited.size() - 3) + 2;
        edited[lastAnswer + 4] = edited[lastAnswer + 4] == '1' ? '2' : '1';
        QVERIFY(writeFile(m_results + "/F1.ZK.txt", edited));
        {
            JournalRig r(root, systemFileSystem());
            r.startRun(QStringLiteral("I1"));
            r.answerUpTo(11);
        }
        JournalRig next(root, systemFileSystem());
        QCOMPARE(
            InterruptedRuns(next.store, systemFileSystem(), next.clock, next.formats, next.memory)
                .recover()
                .runs.size(),
            1);
    }

    void filtersChooseTheRowsOfEveryOutput_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("used");
        QTest::newRow("none") << QStringList{}
                              << QStringList{"F1", "I1", "K1", "K1", "K2", "K3", "K4", "K5"}
                              << QStringLiteral("использовано отчётов: 8");
        QTest::newRow("finished") << QStringList{"--only-finished"}
                                  << QStringList{"F1", "K1", "K1", "K2", "K3", "K4", "K5"}
                                  << QStringLiteral("использовано отчётов: 7 из 8 (без 1 "
                                                    "прерванных)");
        QTest::newRow("unflagged")
            << QStringList{"--exclude-flagged"} << QStringList{"I1", "K2", "K3", "K4", "K5"}
            << QStringLiteral("использовано отчётов: 5 из 8 (без 3 с пометками)");
        QTest::newRow("latest")
            << QStringList{"--latest-per-code"}
            << QStringList{"F1", "I1", "K1", "K2", "K3", "K4", "K5"}
            << QStringLiteral("использовано отчётов: 7 из 8 (без 1 прежних прохождений тех же "
                              "кодов)");
        QTest::newRow("all three")
            << QStringList{"--only-finished", "--exclude-flagged", "--latest-per-code"}
            << QStringList{"K1", "K2", "K3", "K4", "K5"}
            << QStringLiteral("использовано отчётов: 5 из 8 (без 1 прерванных, 1 с пометками, 1 "
                              "прежних прохождений тех же кодов)");
    }
    void filtersChooseTheRowsOfEveryOutput()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, codes);
        QFETCH(QString, used);
        QTemporaryDir out;
        const QString table = out.filePath("table.csv");
        const QString chart = out.filePath("chart.svg");
        const QString summaryFile = out.filePath("summary.csv");
        const CommandOutcome o =
            collect(options + QStringList{"--locale", "ru_RU", "-o", table, "--summary", "--chart",
                                          chart, "--summary-file", summaryFile, m_results});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(codesOf(file.readAll()), codes);

        // The summary counts the same rows and says so; so do the chart and the closing line.
        const QString summary = QString::fromUtf8(o.out);
        QVERIFY2(summary.endsWith("\n" + used + "\n"), qPrintable(summary));
        const QString count = QString::number(codes.size());
        QVERIFY2(
            summary.section('\n', 1, 1).contains(QRegularExpression("\\(1-7\\) +" + count + " ")),
            qPrintable(summary.section('\n', 1, 1)));
        QFile summaryRows(summaryFile);
        QVERIFY(summaryRows.open(QIODevice::ReadOnly));
        const CsvRows rows = parseCsv(summaryRows.readAll());
        QCOMPARE(rows.value(1).value(2).text.toInt() + rows.value(1).value(3).text.toInt(),
                 codes.size());
        QVERIFY2(text(chart).contains(used.section(' ', 2)), qPrintable(used));
        QVERIFY2(o.err.contains(QStringLiteral("Отчётов в таблице: %1").arg(codes.size())),
                 qPrintable(o.err));
        if (!options.isEmpty())
            QVERIFY2(o.err.contains(used), qPrintable(o.err));
    }

    // The summary file's alpha of every scale, overall and per sex, against R's; and the known
    // one of scale 7.
    void summaryFileAlphaAgreesWithR()
    {
#ifdef Q_OS_WIN
        QSKIP("R is a program of the Linux host: the Linux build checks the same alphas");
#endif
        const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
        if (rscript.isEmpty())
            QFAIL(
                "Rscript not found: the Debian package r-base-core (with r-cran-haven) is needed");
        QTemporaryDir out;
        const QString table = out.filePath("table.csv");
        const QString summaryFile = out.filePath("summary.csv");
        const CommandOutcome o = collect({"--only-finished", "--exclude-flagged",
                                          "--latest-per-code", "--by", "sex_code", "-o", table,
                                          "--summary-file", summaryFile, "--summary", m_results});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        // The summary for reading repeats per group under a title.
        const QString summary = QString::fromUtf8(o.out);
        QVERIFY2(summary.startsWith(QStringLiteral("Все отчёты (5)\nШкала")), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("\nsex_code = 1 «Мужской» (2)\nШкала")));
        QVERIFY(summary.contains(QStringLiteral("\nsex_code = 2 «Женский» (3)\nШкала")));

        QFile file(summaryFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const CsvRows rows = parseCsv(bytes);
        QCOMPARE(QStringList({rows[0][0].text, rows[0][1].text, rows[0][9].text, rows[0][12].text}),
                 (QStringList{"scale", "group", "alpha", "alpha_if_deleted"}));
        QMap<QString, QString> alphas; // "scale group" -> alpha
        for (const QList<CsvField>& row : rows.mid(1)) {
            if (row[10].text.isEmpty())
                alphas[row[0].text.section('_', 0, 0).mid(5) + " " +
                       (row[1].text.isEmpty() ? "-" : row[1].text)] = row[9].text;
        }
        QCOMPARE(alphas.size(), 7 * 3); // all, then sex_code 1 and 2
        QCOMPARE(alphas.value("7 -"), QStringLiteral("0.894"));

        QProcess r;
        r.start(rscript, {QStringLiteral(ORIN_TEST_SOURCE_DIR "/alpha.R"), table, "sex_code"});
        QVERIFY(r.waitForFinished(60'000));
        QCOMPARE(r.exitCode(), 0);
        int compared = 0;
        for (const QString& line : QString::fromUtf8(r.readAllStandardOutput()).split('\n')) {
            const QStringList f = line.simplified().split(' ');
            if (f.size() != 3)
                continue;
            const QString ours = alphas.value(f[0] + " " + f[1], "(none)");
            const bool same = f[2] == "NA" ? ours.isEmpty()
                                           : std::abs(ours.toDouble() - f[2].toDouble()) < 5e-4 &&
                                                 !ours.isEmpty();
            QVERIFY2(same, qPrintable(line + " against " + ours));
            ++compared;
        }
        QCOMPARE(compared, 7 * 3);
    }

    void byNeedsACodedColumn()
    {
        const CommandOutcome o = collect({"--summary", "--by", "q01", m_results});
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains(QStringLiteral("«q01» не столбец кодов; возможны sex_code, "
                                               "age_code, education_code")),
                 qPrintable(o.err));
    }

    // No output holds the name: not the table, the codebook, the workbook nor the SPSS file.
    void dropNamesLeavesTheNameOut()
    {
        QTemporaryDir out;
        const QByteArray name = QStringLiteral("Иванова").toUtf8();
        for (const QString& format : QStringList{"csv", "xlsx", "sav"}) {
            const QString table = out.filePath("table." + format);
            const QString codebook = out.filePath("codebook.csv");
            const CommandOutcome o = collect({"--drop-names", "--format", format, "-o", table,
                                              "--codebook", codebook, m_results});
            QCOMPARE(o.status, int(CollectCommand::AllRead));
            QFile file(table);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.isEmpty());
            if (format == "csv")
                QVERIFY(!parseCsv(bytes)[0].isEmpty() &&
                        parseCsv(bytes)[0][3].text == QLatin1String("start_time"));
            if (format != "xlsx") // compressed
                QVERIFY2(!bytes.contains(name), qPrintable(format));
            QVERIFY(!text(codebook).contains(QStringLiteral("\nname,")));
        }
        // Without it, the name is there.
        const CommandOutcome o = collect({m_results});
        QVERIFY(o.out.contains(name));
    }

    // Every option the help names is in the manual page and the README.
    void everyOptionIsDocumented()
    {
        const QString help = CollectOptions::usage();
        const QString manual =
            text(QStringLiteral(ORIN_SOURCE_DIR "/packaging/linux/man/orin-collect.1.in"));
        const QString readme = text(QStringLiteral(ORIN_SOURCE_DIR "/collect/README.md"));
        QVERIFY(!manual.isEmpty() && !readme.isEmpty());
        const QRegularExpression option(QStringLiteral("(?:^|\\n)  (?:-\\w, )?(--[a-z0-9-]+)"));
        int count = 0;
        for (auto it = option.globalMatch(help); it.hasNext(); ++count) {
            const QString name = it.next().captured(1);
            QVERIFY2(manual.contains(QString(name).replace('-', "\\-")), qPrintable(name));
            QVERIFY2(readme.contains("`" + name), qPrintable(name));
        }
        QVERIFY(count >= 10); // the pattern found the option lines
    }
};

QTEST_GUILESS_MAIN(ResearchOptionsTest)
#include "ResearchOptionsTest.moc"
