#include "Cp1251.h"
#include "ReportParser.h"
#include "SampleRespondent.h"
#include "StationReports.h"
#include "TableWriter.h"

#include <QTest>

Q_DECLARE_METATYPE(TableOptions)

// The table: RFC 4180 quoting, the two encodings, the Russian spreadsheet convention, and text
// that a spreadsheet would take for a formula.
class TableTest : public QObject
{
    Q_OBJECT

    static CollectedReport readBack(const StationRun& run)
    {
        const ReadResult read =
            ReportParser().parse(StationReports::bytes(run), QStringLiteral("in/R-001.ZK.txt"));
        if (!read.ok())
            qFatal("%s", qPrintable(read.error->text()));
        return read.report;
    }

    static TableOptions csv() { return TableOptions{}; }
    static TableOptions excelRu()
    {
        TableOptions options;
        options.delimiter = QLatin1Char(';');
        options.decimalSeparator = QLatin1Char(',');
        return options;
    }
    static TableOptions tsv()
    {
        TableOptions options;
        options.delimiter = QLatin1Char('\t');
        return options;
    }

    // The table's second record (the first report) without its CR LF.
    static QString firstRow(const QByteArray& utf8Table)
    {
        const QString text = QString::fromUtf8(utf8Table.sliced(3));
        const qsizetype start = text.indexOf(QStringLiteral("\r\n")) + 2;
        return text.sliced(start, text.indexOf(QStringLiteral("\r\n"), start) - start);
    }

private slots:
    void quotesFieldsThatNeedIt_data()
    {
        QTest::addColumn<TableOptions>("options");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");

        QTest::newRow("plain") << csv() << QStringLiteral("Иванова А. П.")
                               << QStringLiteral("Иванова А. П.");
        QTest::newRow("comma") << csv() << QStringLiteral("Петров, И.")
                               << QStringLiteral("\"Петров, И.\"");
        QTest::newRow("quote") << csv() << QStringLiteral("ООО \"Рога\"")
                               << QStringLiteral("\"ООО \"\"Рога\"\"\"");
        QTest::newRow("CR LF") << csv() << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
        QTest::newRow("LF") << csv() << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("semicolon in CSV")
            << csv() << QStringLiteral("a;b") << QStringLiteral("a;b");
        QTest::newRow("semicolon with --excel-ru")
            << excelRu() << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
        QTest::newRow("comma with --excel-ru")
            << excelRu() << QStringLiteral("2,5") << QStringLiteral("2,5");
        QTest::newRow("tab in TSV")
            << tsv() << QStringLiteral("a\tb") << QStringLiteral("\"a\tb\"");
        QTest::newRow("comma in TSV") << tsv() << QStringLiteral("a,b") << QStringLiteral("a,b");
    }

    void quotesFieldsThatNeedIt()
    {
        QFETCH(TableOptions, options);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QCOMPARE(TableWriter(options).field(value), field);
    }

    void rowHoldsTheReport()
    {
        StationRun run;
        run.name = QStringLiteral("Петров, \"Пётр\"");
        run.personal = SampleRespondent::everyChoice();
        run.personal.businessEducation = QStringLiteral("курсы MBA, 2019");
        run.personal.position = QStringLiteral("Начальник отдела \"Снабжение\"");
        run.answers = StationReports::varied(1);
        const QByteArray table = TableWriter(csv()).write({readBack(run)});
        QVERIFY(table.startsWith("\xEF\xBB\xBF"));
        QVERIFY(table.endsWith("\r\n"));
        QCOMPARE(table.count("\r\n"), 2);

        const QStringList header = TableWriter::header();
        QCOMPARE(header.size(), 7 + 8 + 7 + 36 + 1);
        const ScaleScoreArray s = ComputeScaleScores(run.answers);
        QStringList expected{QStringLiteral("in/R-001.ZK.txt"),
                             QStringLiteral("22.12.2026"),
                             QStringLiteral("R-001"),
                             QStringLiteral("\"Петров, \"\"Пётр\"\"\""),
                             QStringLiteral("09:30:00"),
                             QStringLiteral("09:42:34"),
                             QStringLiteral("754.25"),
                             QStringLiteral("Женский"),
                             QStringLiteral("40-55"),
                             QStringLiteral("Высшее-Гуманитарное"),
                             QStringLiteral("\"курсы MBA, 2019\""),
                             QStringLiteral("Нет"),
                             QStringLiteral("\"Начальник отдела \"\"Снабжение\"\"\""),
                             QStringLiteral("\"до 0,5 лет\""),
                             QStringLiteral("свыше 10 лет")};
        for (const double score : s)
            expected << QString::number(score, 'f', 2);
        for (int step = 1; step <= 36; ++step)
            expected << QString::number(run.answers[std::size_t(step)]);
        expected << QString();
        QCOMPARE(firstRow(table), expected.join(QLatin1Char(',')));
    }

    void excelRuUsesSemicolonAndDecimalComma()
    {
        StationRun run;
        run.answers = StationReports::varied(2);
        const QString row = firstRow(TableWriter(excelRu()).write({readBack(run)}));
        const QStringList cells = row.split(QLatin1Char(';'));
        QCOMPARE(cells.size(), TableWriter::header().size());
        QCOMPARE(cells[6], QStringLiteral("754,25"));
        QCOMPARE(cells[15], QString::number(ComputeScaleScores(run.answers)[0], 'f', 2)
                                .replace(QLatin1Char('.'), QLatin1Char(',')));
        QCOMPARE(cells[22 + 35], QString::number(run.answers[36]));
    }

    void windows1251HasNoMarkAndKeepsRussianText()
    {
        StationRun run;
        run.personal = SampleRespondent::everyChoice();
        TableOptions options;
        options.encoding = TableOptions::Encoding::Windows1251;
        bool lossy = true;
        const QByteArray table = TableWriter(options).write({readBack(run)}, &lossy);
        QVERIFY(!lossy);
        QVERIFY(!table.startsWith("\xEF\xBB\xBF"));
        QVERIFY(table.contains(Cp1251::encode(u"Иванова А. П.")));
        QVERIFY(table.contains(Cp1251::encode(u"до 0,5 лет")));
        const QByteArray utf8 = TableWriter(csv()).write({readBack(run)});
        QCOMPARE(Cp1251::decode(table), QString::fromUtf8(utf8.sliced(3)));

        // A file name outside the code page cannot be written without loss, and says so.
        CollectedReport report = readBack(run);
        report.sourceFile = QStringLiteral("報告/R-001.ZK.txt");
        TableWriter(options).write({report}, &lossy);
        QVERIFY(lossy);
    }

    void textThatWouldRunAsAFormulaStaysText_data()
    {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("cell");

        QTest::newRow("formula") << true << QStringLiteral("=HYPERLINK(\"x\")")
                                 << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << true << QStringLiteral("+7 900") << QStringLiteral("'+7 900");
        QTest::newRow("at") << true << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("minus") << true << QStringLiteral("-2+3") << QStringLiteral("'-2+3");
        QTest::newRow("lone dash") << true << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("lone equals") << true << QStringLiteral("=") << QStringLiteral("'=");
        QTest::newRow("lone plus") << true << QStringLiteral("+") << QStringLiteral("'+");
        QTest::newRow("lone at") << true << QStringLiteral("@") << QStringLiteral("'@");
        QTest::newRow("guard off") << false << QStringLiteral("=1+2") << QStringLiteral("=1+2");
    }

    void textThatWouldRunAsAFormulaStaysText()
    {
        QFETCH(bool, guard);
        QFETCH(QString, position);
        QFETCH(QString, cell);
        StationRun run;
        run.personal.position = position;
        TableOptions options;
        options.formulaGuard = guard;
        const QString row = firstRow(TableWriter(options).write({readBack(run)}));
        QVERIFY2(row.contains(QLatin1Char(',') + cell + QLatin1Char(',')), qPrintable(row));
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "TableTest.moc"
