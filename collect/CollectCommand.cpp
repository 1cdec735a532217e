#include "CollectCommand.h"

#include "Collection.h"
#include "ProfileChart.h"
#include "ReportFinder.h"
#include "ReportParser.h"
#include "ScaleSummary.h"
#include "TableWriter.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

namespace CollectCommand {

namespace {

constexpr qsizetype ProgressFrom = 300;
constexpr qsizetype ProgressEvery = 100;

const char* const Usage = R"(Использование: orin-collect [параметры] ПАПКА...

Собирает отчёты станции (*.ZK.txt и unsaved-*.ZK.txt) из указанных папок и их подпапок
в одну таблицу: строка на отчёт, первая строка - названия столбцов.

Параметры:
  -o, --output ФАЙЛ        записать таблицу в файл (по умолчанию - стандартный вывод)
  --format csv|tsv         разделитель: запятая (csv, по умолчанию) или табуляция (tsv)
  --encoding КОДИРОВКА     utf-8 (по умолчанию, с меткой порядка байтов) или windows-1251
  --excel-ru               для русских настроек таблиц: точка с запятой, десятичная запятая
  --include-backups        читать и резервные копии прежних отчётов (*.ZK.txt.N.bak)
  --locale ИМЯ             региональные настройки станции (например ru_RU, en_US): дата и
                           время читаются в их форматах и пишутся как ГГГГ-ММ-ДД и ЧЧ:ММ:СС
  --summary                сводка по шкалам (число, среднее, ст. откл., мин., макс.) на
                           стандартный вывод; таблица тогда пишется только с -o
  --chart ФАЙЛ.svg         нарисовать профили шкал в файл SVG
  --no-formula-guard       не ставить апостроф перед текстом, который начинается с = + - @
  -h, --help               эта справка
  --version                версия

Код выхода: 0 - прочитаны все отчёты; 1 - часть файлов отклонена (они перечислены на
стандартном потоке ошибок, таблица содержит остальные); 2 - ошибка в параметрах, папка
не найдена или результат не удалось записать.
)";

struct Settings
{
    QStringList folders;
    QString output;
    QString chart;
    TableOptions table;
    std::optional<RegionalFormats> formats;
    bool includeBackups = false;
    bool summary = false;
};

void say(QIODevice& err, const QString& text)
{
    err.write(text.toUtf8());
}

// Reads the options into `settings`; a message when they are wrong.
std::optional<QString> parseSettings(const QStringList& arguments, Settings& settings,
                                     bool& helpOnly, QIODevice& out)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("file"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("format"),
                                    QStringLiteral("csv"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), {}, QStringLiteral("encoding"),
                                      QStringLiteral("utf-8"));
    const QCommandLineOption excelRu(QStringLiteral("excel-ru"));
    const QCommandLineOption backups(QStringLiteral("include-backups"));
    const QCommandLineOption locale(QStringLiteral("locale"), {}, QStringLiteral("name"));
    const QCommandLineOption summary(QStringLiteral("summary"));
    const QCommandLineOption chart(QStringLiteral("chart"), {}, QStringLiteral("file"));
    const QCommandLineOption noGuard(QStringLiteral("no-formula-guard"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({output, format, encoding, excelRu, backups, locale, summary, chart, noGuard,
                       help, version});

    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return QStringLiteral("неизвестный параметр: ") + parser.unknownOptionNames().front();
        return QStringLiteral("ошибка в параметрах: ") + parser.errorText();
    }
    if (parser.isSet(help)) {
        out.write(Usage);
        helpOnly = true;
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out.write("orin-collect 1.0\n");
        helpOnly = true;
        return std::nullopt;
    }

    settings.folders = parser.positionalArguments();
    if (settings.folders.isEmpty())
        return QStringLiteral("не указана ни одна папка с отчётами");
    settings.output = parser.value(output);
    settings.chart = parser.value(chart);
    settings.includeBackups = parser.isSet(backups);
    settings.summary = parser.isSet(summary);
    settings.table.formulaGuard = !parser.isSet(noGuard);

    const QString formatName = parser.value(format).toLower();
    if (formatName == QLatin1String("tsv"))
        settings.table.delimiter = QLatin1Char('\t');
    else if (formatName != QLatin1String("csv"))
        return QStringLiteral("формат «%1» неизвестен: возможны csv и tsv").arg(formatName);
    if (parser.isSet(excelRu)) {
        if (formatName == QLatin1String("tsv"))
            return QStringLiteral("--excel-ru задаёт свой разделитель, он не сочетается с "
                                  "--format tsv");
        settings.table.delimiter = QLatin1Char(';');
        settings.table.decimalSeparator = QLatin1Char(',');
    }

    const QString encodingName = parser.value(encoding).toLower();
    if (encodingName == QLatin1String("windows-1251") || encodingName == QLatin1String("cp1251"))
        settings.table.encoding = TableOptions::Encoding::Windows1251;
    else if (encodingName != QLatin1String("utf-8") && encodingName != QLatin1String("utf8"))
        return QStringLiteral("кодировка «%1» неизвестна: возможны utf-8 и windows-1251")
            .arg(encodingName);

    if (parser.isSet(locale)) {
        const QString name = parser.value(locale);
        const QLocale chosen(name);
        const bool plain = name == QLatin1String("C") || name == QLatin1String("POSIX");
        if (chosen.language() == QLocale::C && !plain)
            return QStringLiteral("региональные настройки «%1» неизвестны").arg(name);
        settings.formats = RegionalFormats::fromLocale(chosen);
    }

    // The reports are never written over.
    for (const QString& target : {settings.output, settings.chart}) {
        if (!target.isEmpty() && isReportFileName(QFileInfo(target).fileName(), true))
            return QStringLiteral("«%1» - имя отчёта станции; результат в него не пишется")
                .arg(target);
    }
    return std::nullopt;
}

std::optional<QString> writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return QStringLiteral("не удалось записать файл %1: %2").arg(path, file.errorString());
}

} // namespace

int run(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    Settings settings;
    bool helpOnly = false;
    if (const auto problem = parseSettings(arguments, settings, helpOnly, out)) {
        say(err, QStringLiteral("orin-collect: %1\nСправка: orin-collect --help\n").arg(*problem));
        return Failed;
    }
    if (helpOnly)
        return AllRead;

    const FoundReports found = findReports(settings.folders, settings.includeBackups);
    if (!found.problems.isEmpty()) {
        for (const QString& problem : found.problems)
            say(err, QStringLiteral("orin-collect: %1\n").arg(problem));
        return Failed;
    }

    const qsizetype total = found.files.size();
    const bool showProgress = total > ProgressFrom;
    const auto progress = [&](qsizetype done, qsizetype all) {
        if (done % ProgressEvery == 0 || done == all)
            say(err, QStringLiteral("\rЧтение отчётов: %1 из %2").arg(done).arg(all));
    };
    const ReportParser parser(settings.formats);
    const Collection collection =
        collectReports(found.files, parser, showProgress ? CollectProgress(progress) : nullptr);
    if (showProgress)
        say(err, QStringLiteral("\n"));

    for (const ReportError& refused : collection.refused)
        say(err, QStringLiteral("отклонён: %1\n").arg(refused.text()));
    int flagged = 0;
    for (const CollectedReport& report : collection.reports) {
        flagged += report.flags.empty() ? 0 : 1;
        for (const ReportFlag& flag : report.flags) {
            const ReportError place{report.sourceFile, flag.line, flag.message};
            say(err, QStringLiteral("пометка: %1\n").arg(place.text()));
        }
    }

    const TableWriter writer(settings.table);
    bool lossy = false;
    const QByteArray table = writer.write(collection.reports, &lossy);
    if (!settings.output.isEmpty()) {
        if (const auto problem = writeFile(settings.output, table)) {
            say(err, QStringLiteral("orin-collect: %1\n").arg(*problem));
            return Failed;
        }
    } else if (!settings.summary) {
        out.write(table);
    }
    if (lossy)
        say(err, QStringLiteral("знаки, которых нет в Windows-1251, записаны как «?»\n"));

    const ScaleSummary summary = summarizeScales(collection.reports);
    if (settings.summary)
        out.write(summaryText(summary, settings.table.decimalSeparator).toUtf8());
    if (!settings.chart.isEmpty()) {
        if (const auto problem =
                writeFile(settings.chart, profileChartSvg(collection.reports, summary))) {
            say(err, QStringLiteral("orin-collect: %1\n").arg(*problem));
            return Failed;
        }
    }

    say(err,
        QStringLiteral("Отчётов в таблице: %1, отклонено файлов: %2, отчётов с пометками: %3\n")
            .arg(collection.reports.size())
            .arg(collection.refused.size())
            .arg(flagged));
    return collection.refused.empty() ? AllRead : SomeRefused;
}

} // namespace CollectCommand
