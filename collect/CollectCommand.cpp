#include "CollectCommand.h"

#include "Codebook.h"
#include "Collection.h"
#include "CommandLine.h"
#include "OutputTarget.h"
#include "ProfileChart.h"
#include "ReportFinder.h"
#include "ReportParser.h"
#include "ScaleSummary.h"
#include "TableWriter.h"
#include "Workbook.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace CollectCommand {

namespace {

constexpr qsizetype ProgressFrom = 300;
constexpr qsizetype ProgressEvery = 100;

const char* const Usage = R"(Использование: orin-collect [параметры] ПАПКА|ФАЙЛ...

Собирает отчёты станции (*.ZK.txt и unsaved-*.ZK.txt, а также отчёты прерванных
прохождений *.ZK.interrupted.txt) из указанных файлов, папок и их подпапок в одну
таблицу: строка на отчёт, первая строка - названия столбцов. Времена ответов
(*.ZK.times.csv рядом с отчётом) добавляются столбцами. Всё, что не прочитано,
перечисляется на стандартном потоке ошибок с причиной.

Параметры:
  -o, --output ФАЙЛ        записать таблицу в файл (по умолчанию - стандартный вывод)
  --format csv|tsv|xlsx    разделитель: запятая (csv, по умолчанию) или табуляция (tsv);
                           xlsx - книга Excel: таблица, кодовая книга и сводка (нужен -o)
  --encoding КОДИРОВКА     utf-8 (по умолчанию, с меткой порядка байтов) или windows-1251
  --excel-ru               для русских настроек таблиц: точка с запятой, десятичная запятая
  --include-backups        читать и резервные копии прежних отчётов (*.ZK.txt.N.bak)
  --locale ИМЯ             региональные настройки станции (например ru_RU, en_US): дата и
                           время читаются в их форматах и пишутся как ГГГГ-ММ-ДД и ЧЧ:ММ:СС
  --summary                сводка по шкалам (число, среднее, ст. откл., мин., макс.) на
                           стандартный вывод; таблица тогда пишется только с -o
  --chart ФАЙЛ.svg         нарисовать профили шкал в файл SVG
  --codebook ФАЙЛ          записать кодовую книгу: что в каждом столбце, его тип, тексты
                           вопросов, их части и шкалы, коды личных данных (CSV, как таблица)
  --no-formula-guard       не ставить апостроф перед текстом, который начинается с = + - @
  --keep-placeholder       оставить в нетронутых текстовых полях слово «Text», как в
                           отчёте (по умолчанию такая ячейка пуста)
  --plain-table            таблица, как прежде: без столбцов времён ответов и прерванных
                           прохождений; отчёты прерванных прохождений не читаются
  -h, --help               эта справка
  --version                версия

Код выхода: 0 - прочитаны все отчёты; 1 - часть файлов отклонена (они перечислены на
стандартном потоке ошибок, таблица содержит остальные); 2 - ошибка в параметрах, файл
или папка не найдены или результат не удалось записать.
)";

struct Settings
{
    QStringList paths;
    QString output;
    QString chart;
    QString codebook;
    TableOptions table;
    ColumnOptions columns;
    bool workbook = false;
    std::optional<RegionalFormats> formats;
    FinderOptions finder;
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
    const QCommandLineOption codebook(QStringLiteral("codebook"), {}, QStringLiteral("file"));
    const QCommandLineOption noGuard(QStringLiteral("no-formula-guard"));
    const QCommandLineOption keepPlaceholder(QStringLiteral("keep-placeholder"));
    const QCommandLineOption plainTable(QStringLiteral("plain-table"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({output, format, encoding, excelRu, backups, locale, summary, chart, codebook,
                       noGuard, keepPlaceholder, plainTable, help, version});

    if (!parser.parse(arguments))
        return CommandLine::parseProblem(parser);
    if (parser.isSet(help)) {
        out.write(Usage);
        helpOnly = true;
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out.write(CommandLine::versionLine(u"orin-collect").toUtf8());
        helpOnly = true;
        return std::nullopt;
    }

    settings.paths = parser.positionalArguments();
    if (settings.paths.isEmpty())
        return QStringLiteral("не указаны ни папка, ни файл с отчётами");
    settings.output = parser.value(output);
    settings.chart = parser.value(chart);
    settings.codebook = parser.value(codebook);
    settings.finder.includeBackups = parser.isSet(backups);
    settings.columns.plain = parser.isSet(plainTable);
    settings.finder.interrupted = !settings.columns.plain;
    settings.summary = parser.isSet(summary);
    settings.table.formulaGuard = !parser.isSet(noGuard);
    settings.columns.keepPlaceholder = parser.isSet(keepPlaceholder);

    const QString formatName = parser.value(format).toLower();
    settings.workbook = formatName == QLatin1String("xlsx");
    if (formatName == QLatin1String("tsv"))
        settings.table.delimiter = QLatin1Char('\t');
    else if (formatName != QLatin1String("csv") && !settings.workbook)
        return QStringLiteral("формат «%1» неизвестен: возможны csv, tsv и xlsx").arg(formatName);
    if (settings.workbook && !Workbook::available())
        return QStringLiteral("эта сборка orin-collect не пишет xlsx (она собрана без "
                              "libxlsxwriter): возможны csv и tsv");
    if (settings.workbook && settings.output.isEmpty() && !settings.summary)
        return QStringLiteral("книга xlsx пишется в файл: укажите его в -o");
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
    settings.columns.datesRead = settings.formats.has_value();
    return std::nullopt;
}

// The files asked for, besides the messages and the summary.
struct Outputs
{
    std::optional<OutputTarget> table;
    std::optional<OutputTarget> chart;
    std::optional<OutputTarget> codebook;
};

// The outputs asked for; a message when one of them may not be written. Reports are never
// written over, whatever name or link leads to them, and no two outputs share a file.
std::optional<QString> checkOutputs(const Settings& settings, Outputs& outputs)
{
    struct Named
    {
        const QString& path;
        std::optional<OutputTarget>& target;
        const char* option;
    };
    const std::array<Named, 3> all{{{settings.output, outputs.table, "-o"},
                                    {settings.chart, outputs.chart, "--chart"},
                                    {settings.codebook, outputs.codebook, "--codebook"}}};
    for (const Named& named : all) {
        if (named.path.isEmpty())
            continue;
        named.target = OutputTarget::inspect(named.path);
        if (auto refusal = named.target->refusal())
            return refusal;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const std::optional<OutputTarget>& a = all[i].target;
            const std::optional<OutputTarget>& b = all[j].target;
            if (a && b && a->sameAs(*b))
                return QStringLiteral("%1 и %2 не пишутся в один файл %3")
                    .arg(QLatin1String(all[i].option), QLatin1String(all[j].option),
                         CommandLine::quoted(b->path()));
        }
    }
    return std::nullopt;
}

} // namespace

int run(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    Settings settings;
    bool helpOnly = false;
    if (const auto problem = parseSettings(arguments, settings, helpOnly, out)) {
        say(err, CommandLine::usageError(u"orin-collect", *problem));
        return Failed;
    }
    if (helpOnly)
        return AllRead;

    const FoundReports found = findReports(settings.paths, settings.finder);
    if (!found.problems.isEmpty()) {
        for (const QString& problem : found.problems)
            say(err, QStringLiteral("orin-collect: %1\n").arg(problem));
        return Failed;
    }
    Outputs outputs;
    if (const auto problem = checkOutputs(settings, outputs)) {
        say(err, QStringLiteral("orin-collect: %1\n").arg(*problem));
        return Failed;
    }
    for (const ReportError& skipped : found.skipped)
        say(err, QStringLiteral("пропущен: %1\n").arg(skipped.text()));

    const qsizetype total = found.files.size();
    const bool showProgress = total > ProgressFrom;
    const auto progress = [&](qsizetype done, qsizetype all) {
        if (done % ProgressEvery == 0 || done == all)
            say(err, QStringLiteral("\rЧтение отчётов: %1 из %2").arg(done).arg(all));
    };
    const ReportParser parser(settings.formats);
    const Collection collection =
        collectReports(found.files, parser, showProgress ? CollectProgress(progress) : nullptr,
                       !settings.columns.plain);
    if (showProgress)
        say(err, QStringLiteral("\n"));

    for (const std::vector<ReportError>* list : {&found.refused, &collection.refused}) {
        for (const ReportError& refused : *list)
            say(err, QStringLiteral("отклонён: %1\n").arg(refused.text()));
    }
    const std::size_t refusedCount = found.refused.size() + collection.refused.size();
    int flagged = 0;
    for (const CollectedReport& report : collection.reports) {
        flagged += report.flags.empty() ? 0 : 1;
        for (const ReportFlag& flag : report.flags) {
            const ReportError place{report.sourceFile, flag.line, flag.message};
            say(err, QStringLiteral("пометка: %1\n").arg(place.text()));
        }
    }

    const std::vector<Column> columns = tableColumns(settings.columns);
    const ScaleSummary summary = summarizeScales(collection.reports);
    const TableWriter writer(settings.table);
    bool lossy = false;
    // Everything but the messages goes out here; a write that fails ends the run.
    const auto deliver = [&](const OutputTarget& target, const QByteArray& bytes) {
        const auto problem = target.write(bytes, out);
        if (problem)
            say(err, QStringLiteral("orin-collect: %1\n").arg(*problem));
        return !problem;
    };
    if (outputs.table || !settings.summary) {
        QByteArray table;
        if (settings.workbook) {
            const Workbook::Result book = Workbook::write(
                QStringLiteral("Таблица"), columns, collection.reports,
                {{QStringLiteral("Кодовая книга"), Codebook::header(), Codebook::rows(columns)},
                 {QStringLiteral("Сводка"), summaryHeader(),
                  summaryRows(summarizeGroups(collection.reports))}});
            if (book.error) {
                say(err, QStringLiteral("orin-collect: %1\n").arg(*book.error));
                return Failed;
            }
            // No table but the workbook is written: the whole text is in the report.
            for (const Workbook::CutCell& cut : book.cut)
                say(err, Workbook::cutMessage(cut) + QLatin1Char('\n'));
            table = book.bytes;
        } else {
            table = writer.write(columns, collection.reports, &lossy);
        }
        if (!deliver(outputs.table.value_or(OutputTarget::standardOutput()), table))
            return Failed;
    }
    if (outputs.codebook) {
        bool codebookLossy = false;
        const QByteArray codebook =
            writer.write(Codebook::header(), Codebook::rows(columns), &codebookLossy);
        if (!deliver(*outputs.codebook, codebook))
            return Failed;
        lossy = lossy || codebookLossy;
    }
    if (lossy)
        say(err, QStringLiteral("знаки, которых нет в Windows-1251, записаны как «?»\n"));

    if (settings.summary &&
        !deliver(OutputTarget::standardOutput(),
                 summaryText(summary, settings.table.decimalSeparator).toUtf8()))
        return Failed;
    if (outputs.chart) {
        // A profile needs all seven scores: an interrupted run's is drawn only when it has them.
        const auto partial = [](const CollectedReport& r) {
            return std::any_of(r.run.scores.cbegin(), r.run.scores.cend(),
                               [](double score) { return std::isnan(score); });
        };
        QByteArray chart;
        if (std::none_of(collection.reports.cbegin(), collection.reports.cend(), partial)) {
            chart = profileChartSvg(collection.reports, summary);
        } else {
            std::vector<CollectedReport> whole;
            std::remove_copy_if(collection.reports.cbegin(), collection.reports.cend(),
                                std::back_inserter(whole), partial);
            chart = profileChartSvg(whole, summarizeScales(whole));
        }
        if (!deliver(*outputs.chart, chart))
            return Failed;
    }

    say(err, QStringLiteral("Отчётов в таблице: %1, отклонено файлов: %2, отчётов с пометками: %3, "
                            "пропущено: %4\n")
                 .arg(collection.reports.size())
                 .arg(refusedCount)
                 .arg(flagged)
                 .arg(found.skipped.size()));
    return refusedCount == 0 ? AllRead : SomeRefused;
}

} // namespace CollectCommand
