#include "Exporters.h"

#include "CollectCommand.h"
#include "CollectOptions.h"
#include "CommandRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CommandRun;

// Every output in the registry, as the researcher asks for it: each is written, none lands on a
// report, and the help, the manual page and the README name each one.
class ExportersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_results;

    static QString nameOf(const Exporter* exporter)
    {
        return QString::fromLatin1(exporter->description().name);
    }

    // The arguments that ask for the output, written to `file` where it takes one.
    static QStringList askFor(const Exporter* exporter, const QString& file)
    {
        switch (exporter->description().kind) {
        case Exporter::Kind::TableFormat:
            return {QStringLiteral("--format"), nameOf(exporter), QStringLiteral("-o"), file};
        case Exporter::Kind::File:
            return {QStringLiteral("--") + nameOf(exporter), file};
        case Exporter::Kind::StandardOutput:
            return {QStringLiteral("--") + nameOf(exporter)};
        }
        return {};
    }

    static QString text(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void addExporterRows()
    {
        QTest::addColumn<int>("index"); // in Exporters::all()
        for (std::size_t k = 0; k < Exporters::all().size(); ++k)
            QTest::newRow(Exporters::all()[k]->description().name) << static_cast<int>(k);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_results = m_dir.filePath("Results");
        QVERIFY(!StationReports::write(runOf(QStringLiteral("A1"), 1), m_results).isEmpty());
        QVERIFY(!StationReports::write(runOf(QStringLiteral("B2"), 2), m_results).isEmpty());
    }

    void eachOutputIsWritten_data() { addExporterRows(); }
    void eachOutputIsWritten()
    {
        QFETCH(int, index);
        const Exporter* exporter = Exporters::all()[static_cast<std::size_t>(index)];
        const QString file = m_dir.filePath(nameOf(exporter) + ".out");
        const CommandOutcome o = collect(askFor(exporter, file) << m_results);
        if (const auto missing = exporter->unavailable()) {
            QCOMPARE(o.status, int(CollectCommand::Failed));
            QVERIFY2(o.err.contains(*missing), qPrintable(o.err));
            return;
        }
        QCOMPARE(o.status, int(CollectCommand::AllRead));
        const bool toStandardOutput =
            exporter->description().kind == Exporter::Kind::StandardOutput;
        QVERIFY(toStandardOutput ? !o.out.isEmpty() : QFile(file).size() > 0);
        QVERIFY2(
            o.err.endsWith("Отчётов в таблице: 2, отклонено файлов: 0, отчётов с пометками: 0, "
                           "пропущено: 0\n"),
            qPrintable(o.err));
    }

    void noOutputLandsOnAReport_data() { addExporterRows(); }
    void noOutputLandsOnAReport()
    {
        QFETCH(int, index);
        const Exporter* exporter = Exporters::all()[static_cast<std::size_t>(index)];
        if (exporter->description().kind == Exporter::Kind::StandardOutput ||
            exporter->unavailable())
            QSKIP("no file of its own");
        const QString report = m_results + "/A1.ZK.txt";
        const auto before = snapshot(m_results);
        const CommandOutcome o = collect(askFor(exporter, report) << m_results);
        QCOMPARE(o.status, int(CollectCommand::Failed));
        QVERIFY2(o.err.contains("отчёт"), qPrintable(o.err));
        QCOMPARE(snapshot(m_results), before);
    }

    void helpManualAndReadmeNameEachOutput_data() { addExporterRows(); }
    void helpManualAndReadmeNameEachOutput()
    {
        QFETCH(int, index);
        const Exporter* exporter = Exporters::all()[static_cast<std::size_t>(index)];
        const bool format = exporter->description().kind == Exporter::Kind::TableFormat;
        const QString option = QStringLiteral("--") + nameOf(exporter);
        const QString help = CollectOptions::usage();
        const QString manual =
            text(QStringLiteral(ORIN_SOURCE_DIR "/packaging/linux/man/orin-collect.1.in"));
        const QString readme = text(QStringLiteral(ORIN_SOURCE_DIR "/collect/README.md"));
        QVERIFY(!manual.isEmpty() && !readme.isEmpty());
        // orin-results' Save dialog lists it by its title.
        QVERIFY2(*exporter->description().title, qPrintable(nameOf(exporter)));
        if (format) {
            QVERIFY(help.contains(QStringLiteral("\n                           ") +
                                  nameOf(exporter) + " "));
            // The option's line lists the formats: "--format csv|tsv|xlsx".
            const QString manualLine =
                manual.section(QStringLiteral("\\-\\-format \""), 1).section('"', 0, 0).trimmed();
            const QString readmeLine =
                readme.section(QStringLiteral("`--format "), 1).section('`', 0, 0);
            QVERIFY2(manualLine.split('|').contains(nameOf(exporter)), qPrintable(manualLine));
            QVERIFY2(readmeLine.split("\\|").contains(nameOf(exporter)), qPrintable(readmeLine));
        } else {
            QVERIFY(help.contains(QStringLiteral("\n  ") + option));
            QVERIFY2(manual.contains(
                         QString(option).replace(QStringLiteral("-"), QStringLiteral("\\-"))),
                     qPrintable(option));
            QVERIFY2(readme.contains("| `" + option), qPrintable(option));
        }
    }
};

QTEST_GUILESS_MAIN(ExportersTest)
#include "ExportersTest.moc"
