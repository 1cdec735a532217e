#include "Cp1251.h"
#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "Report.h"
#include "ReportParser.h"
#include "ReportStore.h"
#include "SampleRespondent.h"
#include "StationReports.h"
#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Files that depart from the station's layout are refused at the line where they do; printed
// scores that the answers do not give are flagged at the score's line.
class DamagedReportTest : public QObject
{
    Q_OBJECT

    // A report with every personal-data line: 68 lines, scores on 24-30, answers on 33-68.
    static QByteArray genuine()
    {
        // What is not set here keeps StationRun's defaults. The locale is named outright, so the
        // decimal commas that later rows edit do not depend on the machine's settings.
        StationRun run;
        run.personal = SampleRespondent::everyChoice();
        run.answers = StationReports::varied(0);
        run.formats = RegionalFormats::fromLocale(QLocale("ru_RU"));
        return StationReports::bytes(run);
    }

    static QList<QByteArray> linesOf(const QByteArray& bytes)
    {
        // Expects bytes that end with a line end: "a\r\nb\r\n" splits into "a\r", "b\r" and an
        // empty piece, and that piece is what removeLast drops. Without the final line end a real
        // line would be lost.
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // after the last line end
        for (QByteArray& line : lines)
            line.chop(1); // CR
        return lines;
    }

    static QByteArray joined(const QList<QByteArray>& lines)
    {
        // The last line gets its CR LF too, so joining the untouched result of linesOf gives back
        // the same bytes. A row that needs a file cut inside a line therefore has to shorten the
        // bytes itself.
        QByteArray bytes;
        for (const QByteArray& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }

    // The genuine report with line n (1-based) replaced; an empty replacement list drops it.
    static QByteArray withLine(int n, const QList<QByteArray>& replacement)
    {
        // n must be an existing line. The replacements go in from last to first at the same index,
        // each pushing the earlier ones down, so {a, b} ends up as a, b. Two replacements make the
        // report one line longer and none makes it one shorter, which moves every later line.
        QList<QByteArray> lines = linesOf(genuine());
        lines.removeAt(n - 1);
        for (qsizetype i = replacement.size() - 1; i >= 0; --i)
            lines.insert(n - 1, replacement[i]);
        return joined(lines);
    }

    static QByteArray cp1251(const char* utf8) { return Cp1251::encode(QString::fromUtf8(utf8)); }

private slots:
    void genuineReportReads()
    {
        // The ground for all the damaged rows: if the untouched report were refused or flagged,
        // their results would prove nothing. The count of 68 guards the line numbers written into
        // those rows.
        const ReadResult read = ReportParser().parse(genuine(), QStringLiteral("R-001.ZK.txt"));
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        QVERIFY(read.report.flags.empty());
        QCOMPARE(linesOf(genuine()).size(), 68);
    }

    void refusedAtTheLine_data()
    {
        // "line" is compared exactly, while "reason" is only a piece that the message must
        // contain, so the rest of the wording may change freely.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");

        const QByteArray report = genuine();
        const QList<QByteArray> lines = linesOf(report);
        QByteArray utf8 = Cp1251::decode(report).toUtf8();

        QTest::newRow("empty file") << QByteArray() << 1 << QStringLiteral("файл пуст");
        QTest::newRow("cut inside the last line")
            << report.left(report.size() - 4) << 68 << QStringLiteral("обрезан");
        QTest::newRow("cut after line 50")
            << joined(lines.first(50)) << 51 << QStringLiteral("ответ на вопрос 19");
        QTest::newRow("UTF-8, first Cyrillic on the name line")
            << utf8 << 3 << QStringLiteral("UTF-8");
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + utf8 << 1 << QStringLiteral("UTF-8");
        QByteArray lf = report;
        lf.replace("\r\n", "\n");
        QTest::newRow("LF line ends") << lf << 1 << QStringLiteral("LF");
        QByteArray cr = report;
        cr.replace(report.indexOf("\r\n", report.indexOf("\r\n") + 2), 2, "\r");
        QTest::newRow("CR alone ending line 2") << cr << 2 << QStringLiteral("CR без LF");
        QTest::newRow("last answer line missing")
            << joined(lines.first(67)) << 68 << QStringLiteral("файл кончился");
        QTest::newRow("an answer line missing in the middle")
            << withLine(40, {}) << 68 << QStringLiteral("ответ на вопрос 36");
        QTest::newRow("extra line at the end") << report + "    1\r\n"
                                               << 69 << QStringLiteral("конец файла");
        QTest::newRow("extra empty line at the end") << report + "\r\n"
                                                     << 69 << QStringLiteral("конец файла");
        QTest::newRow("empty line after the duration missing")
            << withLine(7, {}) << 7 << QStringLiteral("пустая строка");
        QTest::newRow("extra line among the personal data")
            << withLine(9, {"", ""}) << 11 << QStringLiteral("Образование");
        QTest::newRow("sex item that the station does not have")
            << withLine(8, {cp1251(" Пол - Другой")}) << 8 << QStringLiteral("Мужской");
        QTest::newRow("negative duration")
            << withLine(6, {cp1251("Время выполнения теста :   -5,00 сек")}) << 6
            << QStringLiteral("не меньше нуля");
        // The number takes at least seven columns after the colon and its blank: " 754,25" fills
        // them, while "754,25" has six. The negative duration above is padded correctly, so that
        // row tests the sign alone.
        QTest::newRow("duration without its padding")
            << withLine(6, {cp1251("Время выполнения теста : 754,25 сек")}) << 6
            << QStringLiteral("7 позициях");
        QTest::newRow("start time line relabelled") << withLine(4, {cp1251("Начало: 09:30:00")})
                                                    << 4 << QStringLiteral("Время начала теста");
        QTest::newRow("empty code") << withLine(2, {""}) << 2 << QStringLiteral("код");
        QTest::newRow("scale label changed")
            << withLine(26, {lines[25].left(7) + cp1251("Что-то другое (min 1 - max 7)")}) << 26
            << QStringLiteral("шкалы 3");
        // replace changes the array in place and lines is const, hence the copy.
        QTest::newRow("decimal point among decimal commas")
            << withLine(24, {QByteArray(lines[23]).replace(',', '.')}) << 24
            << QStringLiteral("разделитель");
        QTest::newRow("answer above the scale of part 3")
            << withLine(59, {"    6"}) << 59 << QStringLiteral("от 1 до 5");
        QTest::newRow("answer not right-aligned")
            << withLine(33, {"3"}) << 33 << QStringLiteral("ответ на вопрос 1");
        // The length is given because a QByteArray made from a plain C string would stop at the
        // NUL and hold only "Ivan".
        QTest::newRow("NUL byte in the name")
            << withLine(3, {QByteArray("Ivan\0ova", 8)}) << 3 << QStringLiteral("0x00");
        QTest::newRow("byte 0x98, undefined in Windows-1251")
            << withLine(16, {lines[15] + "\x98"}) << 16 << QStringLiteral("0x98");
    }

    void refusedAtTheLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const QString file = QStringLiteral("folder/R-001.ZK.txt");
        const ReadResult read = ReportParser().parse(bytes, file);
        QVERIFY(!read.ok());
        QCOMPARE(read.error->line, line);
        QVERIFY2(read.error->message.contains(reason), qPrintable(read.error->message));
        QVERIFY(read.error->text().startsWith(
            QStringLiteral("«%1»: строка %2: ").arg(QDir::toNativeSeparators(file)).arg(line)));
    }

    void flaggedAtTheScoreLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("lines");

        const QList<QByteArray> lines = linesOf(genuine());
        // Replaces the five columns of the score and keeps the rest of the line, so each new score
        // must be exactly five characters, as " 6,60" is.
        const auto rescored = [&](int n, const char* score) {
            return withLine(n, {QByteArray(score) + lines[n - 1].mid(5)});
        };
        QTest::newRow("score of scale 2 edited") << rescored(25, " 6,60") << QList<int>{25};
        QTest::newRow("scores of scales 1 and 7 edited")
            << withLine(24, {QByteArray(" 1,00") + lines[23].mid(5)})
                   .replace(lines[29], QByteArray(" 3,00") + lines[29].mid(5))
            << QList<int>{24, 30};
        // An answer edited without its score: the answers no longer give the printed score.
        const QByteArray answer = lines[32].trimmed() == "1" ? "    2" : "    1";
        QTest::newRow("answer of step 1 edited") << withLine(33, {answer}) << QList<int>{24};
        // Step 27 counts towards no scale: changing it disagrees with nothing.
        const QByteArray example = lines[58].trimmed() == "1" ? "    2" : "    1";
        QTest::newRow("answer of step 27 edited") << withLine(59, {example}) << QList<int>{};
    }

    // An interrupted run's report, as recovery writes it, with steps 1 to 12 answered: 64 lines,
    // no personal data, scales 1 and 2 scored (lines 19 and 20), answers on 28-63, where it
    // stopped on 64.
    static QByteArray interrupted()
    {
        // Answers after step 12 are left at RunRecord's defaults, and the test later expects step
        // 13 to read back as 0.
        RunRecord run;
        run.code = QStringLiteral("R-002");
        run.name = QStringLiteral("Петров");
        run.date = QDate(2026, 12, 22);
        run.startTime = QTime(9, 30);
        run.endTime = QTime(9, 31);
        run.durationMs = 60000;
        for (int step = 1; step <= 12; ++step)
            run.answers[std::size_t(step)] = StationReports::varied(0)[std::size_t(step)];
        // The same text is written out again in interruptedReports, so the two must change
        // together.
        run.interruption = QStringLiteral("на вопросе 13 (часть 1); ответов дано: 12 из 36");
        const QTemporaryDir dir;
        FixedClock clock;
        RecordingErrorBox errors;
        const ReportStore store(dir.path(), QString(), systemFileSystem());
        const QString path =
            Report(clock, RegionalFormats(), store, errors).writeInterrupted(run, errors);
        QFile file(path);
        // The whole file is read before returning because dir deletes its folder when it goes out
        // of scope. The file object was declared later, so it closes first.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void interruptedReports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("interrupted");
        QTest::addColumn<int>("line"); // refused there; 0: read
        QTest::addColumn<QString>("why");
        const QList<QByteArray> lines = linesOf(interrupted());
        QTest::newRow("as written") << interrupted() << true << 0 << QString();
        QTest::newRow("without where it stopped")
            << joined(lines.first(63)) << true << 64 << QStringLiteral("Прохождение прервано: ");
        QTest::newRow("where it stopped left empty")
            << joined(lines.first(63) << cp1251("Прохождение прервано: ")) << true << 64
            << QStringLiteral("где прохождение прервано");
        QList<QByteArray> blanked = lines;
        blanked[18] = QByteArray("     ") + lines[18].mid(5);
        QTest::newRow("blanks for a scale answered through")
            << joined(blanked) << true << 0 << QString();
        QTest::newRow("under a finished report's name")
            << interrupted() << false << 21 << QStringLiteral("балл шкалы 3");
        // A finished report has 68 lines, so the closing line of an interrupted one is missed at
        // 69.
        QTest::newRow("a finished report under an interrupted one's name")
            << genuine() << true << 69 << QStringLiteral("Прохождение прервано: ");
    }

    // The report of an interrupted run reads with 0 for what was not answered and blanks for
    // the scales not answered through, but only under its own name and with its last line.
    void interruptedReports()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, interrupted);
        QFETCH(int, line);
        QFETCH(QString, why);
        const ReadResult read = ReportParser().parse(bytes, QStringLiteral("x"), interrupted);
        if (line > 0) {
            QVERIFY(!read.ok());
            QCOMPARE(read.error->line, line);
            QVERIFY2(read.error->message.contains(why), qPrintable(read.error->message));
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error->text()));
        const RunRecord& run = read.report.run;
        QCOMPARE(run.interruption,
                 QStringLiteral("на вопросе 13 (часть 1); ответов дано: 12 из 36"));
        QCOMPARE(run.answers[13], 0);
        // NaN stands for a blank score. It is unequal even to itself, so isnan is needed here and
        // not a comparison.
        QVERIFY(std::isnan(run.scores[2]));
        // True only for the row that blanks scale 1, so the row "as written" must give no flags
        // and the blanked one exactly one.
        const bool edited = std::isnan(run.scores[0]);
        QCOMPARE(read.report.flags.size(), edited ? std::size_t(1) : std::size_t(0));
        if (edited)
            QVERIFY2(read.report.flags.front().message.startsWith(
                         QStringLiteral("балл шкалы 1 в файле пусто, а по ответам ")),
                     qPrintable(read.report.flags.front().message));
    }

    void flaggedAtTheScoreLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, lines);
        // A score that disagrees does not make the report unreadable: read.ok() holds, and the
        // disagreement is found in the flags alone.
        const ReadResult read = ReportParser().parse(bytes, QStringLiteral("x.ZK.txt"));
        QVERIFY2(read.ok(), qPrintable(read.error ? read.error->text() : QString()));
        QList<int> flagged;
        for (const ReportFlag& flag : read.report.flags) {
            flagged << flag.line;
            QVERIFY2(flag.message.contains(QStringLiteral("по ответам")), qPrintable(flag.message));
        }
        // Comparing whole lists checks the number and the order of the flags as well as their
        // lines, and covers the row that expects none.
        QCOMPARE(flagged, lines);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it, or its
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(DamagedReportTest)
#include "DamagedReportTest.moc"
