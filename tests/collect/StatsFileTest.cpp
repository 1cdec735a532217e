#include "StatsFile.h"

#include "Collection.h"
#include "CommandRun.h"
#include "ReportParser.h"
#include "SampleRespondent.h"
#include "TableWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace CommandRun;

// The SPSS and Stata files read back by independent readers, R's haven (both) and PSPP (the SPSS
// file), every cell against the CSV of the same reports, with the labels and measure levels.
// The reports: every choice made with a code of leading zeros and typed text holding quotes and
// commas, the personal data left blank, an interrupted run's missing answers and scores, and a
// text longer than a Stata string holds.
class StatsFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<Column> m_columns;
    std::vector<CollectedReport> m_reports;
    CsvRows m_csv;
    QStringList m_notes; // of the file written last

    static QString program(const char* name)
    {
        return QStandardPaths::findExecutable(QString::fromLatin1(name));
    }

    static bool run(const QString& program, const QStringList& arguments, QString* output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool done = process.waitForFinished(120'000);
        const QString text = QString::fromUtf8(process.readAll());
        if (output)
            *output = text;
        if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            qWarning("%s failed: %s", qPrintable(program), qPrintable(text));
            return false;
        }
        return true;
    }

    // What haven read: per variable its class and label, its value labels, and its cells.
    struct Read
    {
        QMap<QString, QString> classes;
        QMap<QString, QString> labels;
        QMap<QString, QMap<int, QString>> values;
        QMap<QString, QStringList> cells;
    };

    static QString unescaped(const QString& text)
    {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\\' && i + 1 < text.size()) {
                const QChar next = text[++i];
                plain += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
            } else {
                plain += text[i];
            }
        }
        return plain;
    }

    static Read readWithHaven(const QString& file)
    {
        Read read;
        const QString dump = file + QStringLiteral(".haven.txt");
        if (!run(program("Rscript"), {QStringLiteral(ORIN_READ_STATS_SCRIPT), file, dump}))
            return read;
        QFile in(dump);
        in.open(QIODevice::ReadOnly);
        for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f[0] == QLatin1String("var")) {
                read.classes[f[1]] = f[2];
                read.labels[f[1]] = unescaped(f[3]);
            } else if (f[0] == QLatin1String("value")) {
                read.values[f[1]][f[2].toInt()] = unescaped(f[3]);
            } else if (f[0] == QLatin1String("cell")) {
                read.cells[f[1]] << unescaped(f[3]);
            }
        }
        return read;
    }

    // A cell as read against the CSV's: the same text, or the same number; missing is empty in
    // the CSV and NA (or an empty string) in the reader.
    static bool sameCell(const QString& csv, const QString& read)
    {
        if (csv.isEmpty())
            return read.isEmpty() || read == QLatin1String("NA");
        bool isNumber = false;
        const double number = csv.toDouble(&isNumber);
        return read == csv || (isNumber && std::abs(read.toDouble() - number) < 1e-9);
    }

    // Every cell of the CSV, but where `cut` says a text was cut to fit: there it begins the same.
    void compareCells(const QMap<QString, QStringList>& cells, const char* reader,
                      qsizetype stringBytes)
    {
        const QList<CsvField>& header = m_csv[0];
        QCOMPARE(cells.size(), header.size());
        for (qsizetype c = 0; c < header.size(); ++c) {
            const QString& name = header[c].text;
            const QStringList& column = cells.value(name);
            QCOMPARE(column.size(), m_csv.size() - 1);
            for (qsizetype r = 1; r < m_csv.size(); ++r) {
                const QString& expected = m_csv[r][c].text;
                const QString& got = column[r - 1];
                const bool cut = expected.toUtf8().size() > stringBytes;
                const bool same =
                    cut ? got.endsWith(QStringLiteral("…")) && expected.startsWith(got.chopped(1))
                        : sameCell(expected, got);
                QVERIFY2(same, qPrintable(QStringLiteral("%1: %2, row %3: «%4» read as «%5»")
                                              .arg(QLatin1String(reader), name)
                                              .arg(r)
                                              .arg(expected.left(80), got.left(80))));
            }
        }
    }

    // PSPP writes a date as mm/dd/yyyy.
    static QString plainDate(const QString& cell)
    {
        const QDate date = QDate::fromString(cell, QStringLiteral("MM/dd/yyyy"));
        return date.isValid() ? date.toString(Qt::ISODate) : cell;
    }

    QString writeFile(StatsFile::Format format, const QString& name)
    {
        const StatsFile::Result result = StatsFile::write(format, m_columns, m_reports);
        if (result.error)
            qWarning("%s", qPrintable(*result.error));
        m_notes = result.notes;
        const QString path = m_dir.filePath(name);
        return !result.error && CommandRun::writeFile(path, result.bytes) ? path : QString();
    }

    const Column& column(const QString& name) const
    {
        return *std::find_if(m_columns.cbegin(), m_columns.cend(),
                             [&](const Column& c) { return c.name == name; });
    }

private slots:
    void initTestCase()
    {
        if (program("Rscript").isEmpty() || program("pspp").isEmpty())
            QFAIL("Rscript and pspp are needed: Debian packages r-cran-haven and pspp");
        const RegionalFormats russian = RegionalFormats::fromLocale(QLocale("ru_RU"));
        const QString results = m_dir.filePath("Results");
        StationRun full = runOf(QStringLiteral("0012"), 1);
        full.formats = russian;
        full.personal = SampleRespondent::everyChoice();
        full.personal.position = QStringLiteral("инженер, \"ведущий\"");
        StationRun blank = runOf(QStringLiteral("R-002"), 2);
        blank.formats = russian;
        for (QString PersonalData::*text : PersonalTexts)
            blank.personal.*text = QString::fromUtf8(FieldPlaceholder);
        StationRun longText = runOf(QStringLiteral("R-003"), 3);
        longText.formats = russian;
        longText.start = QTime(23, 59, 59);
        longText.personal.businessEducation = QString(3000, QChar(u'ы'));
        QStringList files;
        for (const StationRun& run : {full, blank, longText})
            files << StationReports::write(run, results);
        m_reports = collectReports(files, ReportParser(russian), {}, false).reports;
        QCOMPARE(m_reports.size(), std::size_t(3));
        // The blank one as an interrupted run: its last answers and scores missing.
        CollectedReport& cut = m_reports[1];
        cut.run.interruption = QStringLiteral("на вопросе 30 (часть 4)");
        for (std::size_t step = 30; step <= 36; ++step)
            cut.run.answers[step] = 0;
        cut.run.scores[5] = cut.run.scores[6] = std::nan("");

        m_columns = tableColumns({true, false, false});
        TableOptions plain;
        plain.formulaGuard = false;
        m_csv = parseCsv(TableWriter(plain).write(m_columns, m_reports));
        QCOMPARE(m_csv.size(), 1 + 3);
    }

    void readBackWithHaven_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("timeClass");
        QTest::addColumn<int>("stringBytes");
        QTest::addColumn<int>("labelCharacters");
        QTest::newRow("SPSS") << int(StatsFile::Format::Spss) << "table.sav"
                              << "hms difftime" << 32767 << 256;
        QTest::newRow("Stata") << int(StatsFile::Format::Stata) << "table.dta"
                               << "POSIXct POSIXt" << 2045 << 80;
    }
    void readBackWithHaven()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QString, timeClass);
        QFETCH(int, stringBytes);
        QFETCH(int, labelCharacters);
        const QString path = writeFile(StatsFile::Format(format), file);
        QVERIFY(!path.isEmpty());
        const Read read = readWithHaven(path);
        compareCells(read.cells, "haven", stringBytes);
        // Only the Stata file cuts the long text, and says so.
        QCOMPARE(m_notes.size(), stringBytes < 32767 ? 1 : 0);
        if (!m_notes.isEmpty())
            QVERIFY2(
                m_notes[0].contains(QStringLiteral("R-003.ZK.txt»: столбец business_education")),
                qPrintable(m_notes[0]));

        // Text is text (the code keeps its zeros), a date a date, a time a time.
        QCOMPARE(read.cells.value("code").value(0), QStringLiteral("0012"));
        QCOMPARE(read.classes.value("code"), QStringLiteral("character"));
        QCOMPARE(read.classes.value("date"), QStringLiteral("Date"));
        QCOMPARE(read.classes.value("start_time"), timeClass);
        QCOMPARE(read.classes.value("duration_s"), QStringLiteral("numeric"));
        QVERIFY2(read.classes.value("q01").startsWith(QStringLiteral("haven_labelled")),
                 qPrintable(read.classes.value("q01")));

        // Labels: the item's text or the column's meaning, cut to the format's limit.
        for (const Column& c : m_columns) {
            const QString whole = c.item.isEmpty() ? c.meaning : c.item;
            const QString label = read.labels.value(c.name);
            const bool fits = whole.size() <= labelCharacters && whole.toUtf8().size() <= 256;
            QVERIFY2(fits ? label == whole
                          : label.endsWith(QStringLiteral("…")) &&
                                whole.startsWith(label.chopped(1)) &&
                                label.size() <= labelCharacters && label.toUtf8().size() <= 256,
                     qPrintable(c.name + ": " + label));
        }
        // Value labels for every coded column and the points with captions.
        for (const Column& c : m_columns) {
            QMap<int, QString> expected;
            for (const ValueLabel& v : c.values)
                expected[v.code] = v.label;
            QCOMPARE(read.values.value(c.name), expected);
        }
        QCOMPARE(read.values.value("sex_code").value(1), QStringLiteral("Мужской"));
    }

    // PSPP reads the SPSS file's cells and its measure levels.
    void readBackWithPspp()
    {
        const QString sav = writeFile(StatsFile::Format::Spss, "pspp.sav");
        QVERIFY(!sav.isEmpty());
        const QString csv = m_dir.filePath("pspp.csv");
        const QString dictionary = m_dir.filePath("dictionary.csv");
        const QString syntax = m_dir.filePath("read.sps");
        QVERIFY(CommandRun::writeFile(
            syntax,
            QStringLiteral("GET FILE='%1'.\n"
                           "DISPLAY DICTIONARY.\n"
                           "SAVE TRANSLATE /OUTFILE='%2' /TYPE=CSV /FIELDNAMES /CELLS=VALUES "
                           "/REPLACE.\n")
                .arg(sav, csv)
                .toUtf8()));
        QString output;
        QVERIFY(run(program("pspp"), {syntax, "-O", "format=csv", "-o", dictionary}, &output));
        QVERIFY2(!output.contains(QStringLiteral("error"), Qt::CaseInsensitive),
                 qPrintable(output));

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CsvRows rows = parseCsv(file.readAll());
        QMap<QString, QStringList> cells;
        for (qsizetype c = 0; c < rows.value(0).size(); ++c) {
            for (qsizetype r = 1; r < rows.size(); ++r)
                cells[rows[0][c].text] << plainDate(rows[r].value(c).text.trimmed());
        }
        compareCells(cells, "PSPP", 32767);

        QFile dict(dictionary);
        QVERIFY(dict.open(QIODevice::ReadOnly));
        const CsvRows variables = parseCsv(dict.readAll());
        QMap<QString, QString> measures;
        qsizetype measureColumn = -1;
        for (const QList<CsvField>& row : variables) {
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (row[c].text == QLatin1String("Measurement Level"))
                    measureColumn = c;
            }
            if (measureColumn >= 0 && row.size() > measureColumn)
                measures[row[0].text] = row[measureColumn].text;
        }
        QCOMPARE(measures.value("code"), QStringLiteral("Nominal"));
        QCOMPARE(measures.value("sex_code"), QStringLiteral("Nominal"));
        QCOMPARE(measures.value("age_code"), QStringLiteral("Ordinal"));
        QCOMPARE(measures.value("q01"), QStringLiteral("Ordinal"));
        QCOMPARE(measures.value("score1_motivating_potential"), QStringLiteral("Scale"));
    }

    void labelsAreCutAtACharacter()
    {
        const QString text = QString(200, QChar(u'ж')); // 400 bytes
        const QByteArray spss = StatsFile::fitted(text, 256, 256);
        QVERIFY(spss.size() <= 256);
        QVERIFY(spss.endsWith(QStringLiteral("…").toUtf8()));
        QCOMPARE(QString::fromUtf8(spss).chopped(1), text.left(126));
        QCOMPARE(QString::fromUtf8(StatsFile::fitted(text, 320, 80)).size(), 80);
        QCOMPARE(StatsFile::fitted(QStringLiteral("Пол"), 256, 80), QStringLiteral("Пол").toUtf8());
    }
};

QTEST_GUILESS_MAIN(StatsFileTest)
#include "StatsFileTest.moc"
