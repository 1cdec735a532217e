#include "Cp1251.h"
#include "ReportParser.h"
#include "SampleRespondent.h"
#include "StationReports.h"
#include "TableColumns.h"
#include "TableWriter.h"

#include <QTest>

// Lets TableOptions travel in a QVariant, which the addColumn and QFETCH calls below rely on.
Q_DECLARE_METATYPE(TableOptions)

// The table: RFC 4180 quoting, the two encodings, the Russian spreadsheet convention, text that
// a spreadsheet would take for a formula, codes beside the personal data and what is missing.
class TableTest : public QObject
{
    Q_OBJECT

    static CollectedReport readBack(const StationRun& run)
    {
        // The path is only a label for the report; it comes back as the table's first cell.
        const ReadResult read =
            ReportParser().parse(StationReports::bytes(run), QStringLiteral("in/R-001.ZK.txt"));
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a report, so a failed parse aborts the program with the parser's message.
        if (!read.ok())
            qFatal("%s", qPrintable(read.error->text()));
        return read.report;
    }

    static QByteArray table(const TableOptions& options,
                            const std::vector<CollectedReport>& reports,
                            const ColumnOptions& columns = {}, bool* lossy = nullptr)
    {
        return TableWriter(options).write(tableColumns(columns), reports, lossy);
    }
    static QStringList header() { return TableWriter::header(tableColumns({})); }

    // The defaults give a comma between fields, a decimal point and UTF-8 with its mark.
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
        // Drops the three bytes of the UTF-8 mark, so the argument must be a table written with
        // it.
        const QString text = QString::fromUtf8(utf8Table.sliced(3));
        // The first CR LF ends the header and the next one ends the record. A quoted CR LF inside
        // a field would cut the record short, so callers keep line breaks out of their values.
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
        // A quote inside the field is doubled and the whole field is quoted, which puts three
        // quotes at the end here.
        QTest::newRow("quote") << csv() << QStringLiteral("ООО \"Рога\"")
                               << QStringLiteral("\"ООО \"\"Рога\"\"\"");
        QTest::newRow("CR LF") << csv() << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
        QTest::newRow("LF") << csv() << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        // What needs quoting depends on the delimiter in use: the same a;b is plain here and
        // quoted in the next row.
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
        const QByteArray bytes = table(csv(), {readBack(run)});
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), 2);

        // The columns the table has always had, then whether the run was interrupted and where,
        // four of response times per item, and the run's id and station; the plain table stops
        // before these.
        QCOMPARE(header().size(), 7 + 8 + 5 + 7 + 36 + 1 + 2 + 36 * 4 + 2);
        ColumnOptions plain;
        plain.plain = true;
        QCOMPARE(TableWriter::header(tableColumns(plain)), header().mid(0, 64));
        QCOMPARE(header().mid(64, 6),
                 (QStringList{"interrupted", "stopped_at", "q01_first_choice_ms",
                              "q01_last_choice_ms", "q01_continue_ms", "q01_changes"}));
        QCOMPARE(header().mid(header().size() - 3),
                 (QStringList{"q36_changes", "run_id", "station"}));
        QCOMPARE(
            header().mid(7, 13),
            (QStringList{"sex", "sex_code", "age", "age_code", "education", "education_code",
                         "business_education", "academic_degree", "position", "standing",
                         "standing_code", "standing_in_position", "standing_in_position_code"}));
        const ScaleScoreArray s = scaleScoresOf(run.answers);
        QStringList expected{QStringLiteral("in/R-001.ZK.txt"),
                             QStringLiteral("22.12.2026"),
                             QStringLiteral("R-001"),
                             QStringLiteral("\"Петров, \"\"Пётр\"\"\""),
                             QStringLiteral("09:30:00"),
                             QStringLiteral("09:42:34"),
                             QStringLiteral("754.25"),
                             QStringLiteral("Женский"),
                             QStringLiteral("2"),
                             QStringLiteral("40-55"),
                             QStringLiteral("3"),
                             QStringLiteral("Высшее-Гуманитарное"),
                             QStringLiteral("6"),
                             QStringLiteral("\"курсы MBA, 2019\""),
                             QStringLiteral("Нет"),
                             QStringLiteral("\"Начальник отдела \"\"Снабжение\"\"\""),
                             QStringLiteral("\"до 0,5 лет\""),
                             QStringLiteral("1"),
                             QStringLiteral("свыше 10 лет"),
                             QStringLiteral("5")};
        for (const double score : s)
            expected << QString::number(score, 'f', 2);
        for (int step = 1; step <= 36; ++step)
            expected << QString::number(run.answers[std::size_t(step)]);
        expected << QString() << QStringLiteral("0") << QString(); // a finished run
        expected << QStringList(36 * 4, QString());                // with no times file
        expected << QString() << QString(); // parsed from bytes: no run id, no station
        QCOMPARE(firstRow(bytes), expected.join(QLatin1Char(',')));
    }

    // Nothing chosen and fields left as the station's placeholder are missing cells, the
    // placeholder kept on request; a field that only resembles it is text like any other.
    void missingPersonalDataIsEmpty_data()
    {
        QTest::addColumn<bool>("keepPlaceholder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");

        QTest::newRow("placeholder") << false << QStringLiteral("Text") << QString();
        QTest::newRow("placeholder kept")
            << true << QStringLiteral("Text") << QStringLiteral("Text");
        QTest::newRow("placeholder with more")
            << false << QStringLiteral("Text book") << QStringLiteral("Text book");
        QTest::newRow("emptied") << false << QString() << QString();
    }

    void missingPersonalDataIsEmpty()
    {
        QFETCH(bool, keepPlaceholder);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        StationRun run;
        run.personal.businessEducation = typed;
        run.personal.academicDegree = typed;
        run.personal.position = typed;
        ColumnOptions options;
        options.keepPlaceholder = keepPlaceholder;
        // Splitting at bare commas works only because no value in this run holds one; a quoted
        // comma would shift the cells after it.
        const QStringList cells =
            firstRow(table(csv(), {readBack(run)}, options)).split(QLatin1Char(','));
        // Cells 7 to 12 are sex, age and education with their codes, 13 to 15 the three typed
        // fields, 16 to 19 the two standings with their codes. The placeholder option may change
        // only the middle group.
        QCOMPARE(cells.mid(7, 6), QStringList(6, QString()));
        QCOMPARE(cells.mid(13, 3), QStringList(3, cell));
        QCOMPARE(cells.mid(16, 4), QStringList(4, QString()));
    }

    void excelRuUsesSemicolonAndDecimalComma()
    {
        StationRun run;
        run.answers = StationReports::varied(2);
        const QString row = firstRow(table(excelRu(), {readBack(run)}));
        const QStringList cells = row.split(QLatin1Char(';'));
        QCOMPARE(cells.size(), header().size());
        QCOMPARE(cells[6], QStringLiteral("754,25"));
        QCOMPARE(cells[20], QString::number(scaleScoresOf(run.answers)[0], 'f', 2)
                                .replace(QLatin1Char('.'), QLatin1Char(',')));
        QCOMPARE(cells[27 + 35], QString::number(run.answers[36]));
    }

    void windows1251HasNoMarkAndKeepsRussianText()
    {
        StationRun run;
        run.personal = SampleRespondent::everyChoice();
        TableOptions options;
        options.encoding = TableOptions::Encoding::Windows1251;
        // Starts as true so that the check below proves the writer sets it to false, and does not
        // just leave it alone.
        bool lossy = true;
        const QByteArray cp1251 = table(options, {readBack(run)}, {}, &lossy);
        QVERIFY(!lossy);
        QVERIFY(!cp1251.startsWith("\xEF\xBB\xBF"));
        QVERIFY(cp1251.contains(Cp1251::encode(u"Иванова А. П.")));
        QVERIFY(cp1251.contains(Cp1251::encode(u"до 0,5 лет")));
        const QByteArray utf8 = table(csv(), {readBack(run)});
        // Both encodings must hold the same text once the UTF-8 mark is taken off.
        QCOMPARE(Cp1251::decode(cp1251), QString::fromUtf8(utf8.sliced(3)));

        // A file name outside the code page cannot be written without loss, and says so.
        CollectedReport report = readBack(run);
        report.sourceFile = QStringLiteral("報告/R-001.ZK.txt");
        // The flag is false from the write above, so only this call can have raised it.
        table(options, {report}, {}, &lossy);
        QVERIFY(lossy);
    }

    void textThatWouldRunAsAFormulaStaysText_data()
    {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("cell");

        // The apostrophe goes in before the quoting, so it stands inside the quotes.
        QTest::newRow("formula") << true << QStringLiteral("=HYPERLINK(\"x\")")
                                 << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << true << QStringLiteral("+7 900") << QStringLiteral("'+7 900");
        QTest::newRow("at") << true << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("minus") << true << QStringLiteral("-2+3") << QStringLiteral("'-2+3");
        // A dash alone is the one exception; the other three signs are guarded even when nothing
        // follows them.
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
        const QString row = firstRow(table(options, {readBack(run)}));
        // The commas on both sides make the match a whole cell. Without them "=1+2" would also be
        // found inside "'=1+2", and the row with the guard off would pass with the guard on.
        QVERIFY2(row.contains(QLatin1Char(',') + cell + QLatin1Char(',')), qPrintable(row));
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "TableTest.moc"
