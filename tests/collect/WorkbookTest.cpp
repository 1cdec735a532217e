#include "Workbook.h"

#include "CollectCommand.h"
#include "CommandRun.h"
#include "Cp1251.h"
#include "SampleRespondent.h"
#include "ScaleSummary.h"
#include "TableColumns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace CommandRun;

// The workbook read back by a real spreadsheet: LibreOffice, headless, converts its three
// sheets to CSV with every text cell quoted, so that a number shows as a number. The reports
// include blank personal data, untouched text fields and files edited by hand.
class WorkbookTest : public QObject
{
    Q_OBJECT

    using Field = CsvField;
    using Rows = CsvRows;

    static Rows readCsv(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return parseCsv(file.readAll());
    }

    // A sheet's cells against the CSV orin-collect wrote: the same text in every cell, and a
    // cell quoted (text) exactly where its column holds text.
    static void compareSheet(const Rows& sheet, const Rows& expected,
                             const std::function<bool(int row, int column)>& isText)
    {
        QCOMPARE(sheet.size(), expected.size());
        for (int r = 0; r < expected.size(); ++r) {
            // The spreadsheet leaves out nothing but may stop a row at its last filled cell.
            QVERIFY(sheet[r].size() <= expected[r].size());
            for (int c = 0; c < expected[r].size(); ++c) {
                const Field cell = c < sheet[r].size() ? sheet[r][c] : Field{};
                const QString where = QStringLiteral("row %1, column %2").arg(r).arg(c);
                QVERIFY2(cell.text == expected[r][c].text,
                         qPrintable(where + ": " + cell.text + " != " + expected[r][c].text));
                const bool text = r == 0 || (isText(r, c) && !cell.text.isEmpty());
                QVERIFY2(cell.quoted == text, qPrintable(where + ": " + cell.text));
            }
        }
    }

    // Every kind of report a folder holds: all chosen, nothing chosen with the fields left as
    // the station's placeholder, and two edited by hand (a changed answer, typed text that looks
    // like a formula or holds the delimiter).
    static void fillResults(const QString& results)
    {
        const RegionalFormats russian = RegionalFormats::fromLocale(QLocale("ru_RU"));
        StationRun full = runOf(QStringLiteral("R-001"), 1);
        full.formats = russian;
        full.personal = SampleRespondent::everyChoice();
        QVERIFY(!StationReports::write(full, results).isEmpty());
        for (int i = 2; i <= 3; ++i) {
            StationRun blank = runOf(QStringLiteral("R-00%1").arg(i), i);
            blank.formats = russian;
            for (QString PersonalData::*text : PersonalTexts)
                blank.personal.*text = QString::fromUtf8(FieldPlaceholder);
            QVERIFY(!StationReports::write(blank, results).isEmpty());
        }
        StationRun typed = runOf(QStringLiteral("R-004"), 4);
        typed.formats = russian;
        typed.personal = SampleRespondent::everyChoice();
        typed.personal.position = QStringLiteral("=1+2");
        typed.personal.academicDegree = QStringLiteral("-");
        typed.personal.businessEducation = QStringLiteral("курсы; \"MBA\", 2019");
        QByteArray edited = StationReports::bytes(typed);
        // An answer changed in an editor: the printed scores no longer follow.
        const qsizetype lastAnswer = edited.lastIndexOf("\r\n", edited.size() - 3) + 2;
        edited[lastAnswer + 4] = edited[lastAnswer + 4] == '1' ? '2' : '1';
        QVERIFY(writeFile(results + "/R-004.ZK.txt", edited));
        StationRun renamed = runOf(QStringLiteral("R-005"), 5);
        renamed.formats = russian;
        QByteArray bytes = StationReports::bytes(renamed);
        bytes.replace(Cp1251::encode(u"Иванова А. П."), Cp1251::encode(u"+7 Петрова, Е."));
        QVERIFY(writeFile(results + "/R-005.ZK.txt", bytes));
    }

private slots:
    void readsBackInLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QFAIL("soffice not found: the Debian package libreoffice-calc-nogui is needed");
        QTemporaryDir dir;
        const QString results = dir.filePath("Results");
        fillResults(results);
        const QString book = dir.filePath("book.xlsx");
        const QString codebook = dir.filePath("codebook.csv");
        const QString table = dir.filePath("table.csv");
        const QStringList read{"--locale", "ru_RU", results};
        CommandOutcome o = collect(QStringList{"--format", "xlsx", "-o", book} + read);
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QVERIFY2(o.err.contains(QStringLiteral("отчётов с пометками: 1")), qPrintable(o.err));
        o = collect(QStringList{"--no-formula-guard", "-o", table, "--codebook", codebook} + read);
        QCOMPARE(o.status, int(CollectCommand::AllRead));

        // One conversion of all three sheets, each to "book-<sheet>.csv": comma, double quote,
        // UTF-8, every text cell quoted, cells as shown.
        QProcess office;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", dir.path());
        environment.insert("LC_ALL", "C.UTF-8");
        environment.remove("DISPLAY");
        office.setProcessEnvironment(environment);
        office.setWorkingDirectory(dir.path());
        QElapsedTimer took;
        took.start();
        office.start(
            soffice,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
             "--headless", "--norestore", "--nolockcheck", "--convert-to",
             "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1",
             "--outdir", dir.filePath("out"), book});
        QVERIFY2(office.waitForFinished(180'000), "LibreOffice did not finish in 3 minutes");
        qInfo("LibreOffice converted the workbook in %lld ms", took.elapsed());
        const QString out = dir.filePath("out/book-%1.csv");
        const QString failure = QString::fromUtf8(office.readAllStandardError());
        const Rows sheet = readCsv(out.arg("Таблица"));
        QVERIFY2(!sheet.isEmpty(), qPrintable(failure));

        // The types of the columns, as the codebook gives them.
        const Rows codebookRows = readCsv(codebook);
        QMap<QString, QString> types;
        for (const QList<Field>& row : codebookRows.mid(1)) {
            if (!row[1].text.isEmpty())
                types[row[0].text] = row[1].text;
        }
        const Rows expected = readCsv(table);
        QCOMPARE(expected.size(), 1 + 5);
        QCOMPARE(types.size(), expected[0].size());
        compareSheet(sheet, expected,
                     [&](int, int c) { return types.value(expected[0][c].text) == "text"; });
        compareSheet(readCsv(out.arg("Кодовая книга")), codebookRows, [](int, int c) {
            return c != 3 && c != 4 && c != 6; // part, scale and code are numbers
        });

        // The summary: a row per scale, its figures numbers, each followed by its items'.
        const Rows summary = readCsv(out.arg("Сводка"));
        QCOMPARE(summary.size(), 1 + 7 + 35);
        QCOMPARE(summary[0].size(), 13);
        int scales = 0;
        for (const QList<Field>& row : summary.mid(1)) {
            QVERIFY(row[0].quoted && row[0].text.startsWith(QStringLiteral("score")));
            const bool item = !row[10].text.isEmpty();
            scales += item ? 0 : 1;
            QCOMPARE(row[2].text, item ? QString() : QStringLiteral("5"));
            // Alpha and the items' figures are empty where they cannot be computed.
            const QList<Field> figures = item ? row.mid(11) : row.mid(2, 8);
            for (qsizetype f = 0; f < figures.size(); ++f) {
                const Field& figure = figures[f];
                bool number = false;
                figure.text.toDouble(&number);
                const bool mayBeEmpty = item || f == 7;
                QVERIFY2((mayBeEmpty && figure.text.isEmpty()) || (!figure.quoted && number),
                         qPrintable(figure.text));
            }
        }
        QCOMPARE(scales, 7);
    }

    // A cell holds at most 32767 characters: a longer text (a report edited by hand) is cut to
    // fit and named, the rest of the workbook written.
    void aTextTooLongForACellIsCutAndNamed()
    {
        CollectedReport report;
        report.sourceFile = QStringLiteral("Results/long.ZK.txt");
        report.run.code = QStringLiteral("L-1");
        report.run.name = QString(40'000, QLatin1Char('x'));
        const Workbook::Result book =
            Workbook::write(QStringLiteral("Таблица"), tableColumns({}), {report}, {});
        QVERIFY(!book.error);
        QVERIFY(book.bytes.startsWith("PK"));
        QCOMPARE(book.cut.size(), std::size_t(1));
        QCOMPARE(book.cut[0].file, report.sourceFile);
        QCOMPARE(book.cut[0].column, QStringLiteral("name"));
    }

    // The message names where the whole text is: the report, as no CSV of the table is written.
    void theCutCellsMessageNamesTheReport()
    {
        QTemporaryDir dir;
        StationRun run = runOf(QStringLiteral("L-2"), 2);
        run.personal.position = QString(40'000, QChar(u'ж'));
        const QString report = StationReports::write(run, dir.filePath("Results"));
        QVERIFY(!report.isEmpty());
        const CommandOutcome o =
            collect({"--format", "xlsx", "-o", dir.filePath("book.xlsx"), dir.filePath("Results")});
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        QVERIFY2(o.err.contains(QStringLiteral(": столбец position: текст длиннее, чем вмещает "
                                               "ячейка; целиком он есть в отчёте\n")),
                 qPrintable(o.err));
        QVERIFY2(!o.err.contains(QStringLiteral("CSV")), qPrintable(o.err));
    }
};

QTEST_GUILESS_MAIN(WorkbookTest)
#include "WorkbookTest.moc"
