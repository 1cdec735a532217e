#include "CollectOptions.h"

#include "CommandLine.h"
#include "Exporters.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QLocale>
#include <map>

bool CollectSettings::standardOutputTaken() const
{
    return std::any_of(requested.cbegin(), requested.cend(), [](const Requested& r) {
        return r.exporter->description().kind == Exporter::Kind::StandardOutput;
    });
}

namespace CollectOptions {

namespace {

const char* const UsageHead = R"(Использование: orin-collect [параметры] ПАПКА|ФАЙЛ...

Собирает отчёты станции (*.ZK.txt и unsaved-*.ZK.txt, а также отчёты прерванных
прохождений *.ZK.interrupted.txt) из указанных файлов, папок и их подпапок в одну
таблицу: строка на отчёт, первая строка - названия столбцов. Времена ответов
(*.ZK.times.csv рядом с отчётом) добавляются столбцами. Всё, что не прочитано,
перечисляется на стандартном потоке ошибок с причиной.

Параметры:
  -o, --output ФАЙЛ        записать таблицу в файл (по умолчанию - стандартный вывод)
)";

const char* const UsageReading =
    R"(  --encoding КОДИРОВКА     utf-8 (по умолчанию, с меткой порядка байтов) или windows-1251
  --excel-ru               для русских настроек таблиц: точка с запятой, десятичная запятая
  --include-backups        читать и резервные копии прежних отчётов (*.ZK.txt.N.bak)
  --locale ИМЯ             региональные настройки станции (например ru_RU, en_US): дата и
                           время читаются в их форматах и пишутся как ГГГГ-ММ-ДД и ЧЧ:ММ:СС;
                           auto - для каждой папки те, в которых читаются все её отчёты
)";

const char* const UsageTail =
    R"(  --no-formula-guard       не ставить апостроф перед текстом, который начинается с = + - @
  --keep-placeholder       оставить в нетронутых текстовых полях слово «Text», как в
                           отчёте (по умолчанию такая ячейка пуста)
  --plain-table            таблица, как прежде: без столбцов времён ответов и прерванных
                           прохождений; отчёты прерванных прохождений не читаются
  --only-finished          только законченные прохождения (без прерванных)
  --exclude-flagged        без отчётов с пометками
  --latest-per-code        из отчётов с одним кодом - только последнее прохождение (по
                           дате и времени начала)
                           Эти три отбора действуют на таблицу, сводку и диаграмму.
  --by СТОЛБЕЦ             сводка по группам: по каждому коду столбца *_code (например
                           sex_code), после сводки по всем
  --drop-names             без фамилий респондентов во всех выходных файлах
  --chart-respondent КОД   на диаграмме - респондент с этим кодом на фоне квартилей группы
  -h, --help               эта справка
  --version                версия

Код выхода: 0 - прочитаны все отчёты; 1 - часть файлов отклонена (они перечислены на
стандартном потоке ошибок, таблица содержит остальные); 2 - ошибка в параметрах, файл
или папка не найдены или результат не удалось записать.
)";

QCommandLineOption flag(const char* name)
{
    return QCommandLineOption(QString::fromLatin1(name));
}

QCommandLineOption valued(const char* name, const char* valueName, const QString& byDefault = {})
{
    return QCommandLineOption(QString::fromLatin1(name), {}, QString::fromUtf8(valueName),
                              byDefault);
}

// The options of the outputs other than the table, by exporter.
using OutputOptions = std::vector<std::pair<const Exporter*, QCommandLineOption>>;

OutputOptions outputOptions()
{
    OutputOptions options;
    for (const Exporter* exporter : Exporters::all()) {
        const Exporter::Description& d = exporter->description();
        if (d.kind == Exporter::Kind::File)
            options.emplace_back(exporter, valued(d.name, d.valueName));
        else if (d.kind == Exporter::Kind::StandardOutput)
            options.emplace_back(exporter, flag(d.name));
    }
    return options;
}

// The table's format and its text form; a message when they do not go together.
std::optional<QString> applyFormat(const QString& name, bool excelRu, CollectSettings& settings)
{
    settings.format = Exporters::format(name);
    if (!settings.format)
        return QStringLiteral("формат «%1» неизвестен: возможны %2")
            .arg(name, Exporters::formatList());
    if (const auto missing = settings.format->unavailable())
        return QStringLiteral("эта сборка orin-collect не пишет %1 (%2): возможны %3")
            .arg(name, *missing, Exporters::formatList(true));
    const Exporter::Description& d = settings.format->description();
    if (d.fileOnly && settings.output.isEmpty() && !settings.standardOutputTaken())
        return QStringLiteral("%1 пишется в файл: укажите его в -o")
            .arg(QString::fromUtf8(d.fileOnly));
    if (d.delimiter)
        settings.table.delimiter = *d.delimiter;
    if (excelRu) {
        if (d.delimiter)
            return QStringLiteral("--excel-ru задаёт свой разделитель, он не сочетается с "
                                  "--format %1")
                .arg(name);
        settings.table.delimiter = QLatin1Char(';');
        settings.table.decimalSeparator = QLatin1Char(',');
    }
    return std::nullopt;
}

std::optional<QString> applyEncoding(const QString& name, TableOptions& table)
{
    if (name == QLatin1String("windows-1251") || name == QLatin1String("cp1251"))
        table.encoding = TableOptions::Encoding::Windows1251;
    else if (name != QLatin1String("utf-8") && name != QLatin1String("utf8"))
        return QStringLiteral("кодировка «%1» неизвестна: возможны utf-8 и windows-1251").arg(name);
    return std::nullopt;
}

std::optional<QString> applyLocale(const QString& name, CollectSettings& settings)
{
    const QLocale chosen(name);
    const bool plain = name == QLatin1String("C") || name == QLatin1String("POSIX");
    if (chosen.language() == QLocale::C && !plain)
        return QStringLiteral("региональные настройки «%1» неизвестны").arg(name);
    settings.formats = RegionalFormats::fromLocale(chosen);
    return std::nullopt;
}

// --by names a coded column of the table.
std::optional<QString> checkGroupColumn(const CollectSettings& settings)
{
    QStringList coded;
    for (const Column& column : tableColumns(settings.columns)) {
        if (column.name.endsWith(QLatin1String("_code")) && !column.values.empty())
            coded << column.name;
    }
    if (coded.contains(settings.groupBy))
        return std::nullopt;
    return QStringLiteral("--by: «%1» не столбец кодов; возможны %2")
        .arg(settings.groupBy, coded.join(QStringLiteral(", ")));
}

} // namespace

QString usage()
{
    return QString::fromUtf8(UsageHead) + Exporters::formatHelp() +
           QString::fromUtf8(UsageReading) + Exporters::optionsHelp() +
           QString::fromUtf8(UsageTail);
}

std::optional<QString> parse(const QStringList& arguments, CollectSettings& settings,
                             Parsed& parsed, QIODevice& out)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("file"));
    const QString defaultFormat =
        QString::fromLatin1(Exporters::formats().front()->description().name);
    const QCommandLineOption format = valued("format", "format", defaultFormat);
    const QCommandLineOption encoding = valued("encoding", "encoding", QStringLiteral("utf-8"));
    const QCommandLineOption excelRu = flag("excel-ru");
    const QCommandLineOption backups = flag("include-backups");
    const QCommandLineOption locale = valued("locale", "name");
    const QCommandLineOption noGuard = flag("no-formula-guard");
    const QCommandLineOption keepPlaceholder = flag("keep-placeholder");
    const QCommandLineOption plainTable = flag("plain-table");
    const QCommandLineOption onlyFinished = flag("only-finished");
    const QCommandLineOption excludeFlagged = flag("exclude-flagged");
    const QCommandLineOption latestPerCode = flag("latest-per-code");
    const QCommandLineOption by = valued("by", "column");
    const QCommandLineOption dropNames = flag("drop-names");
    const QCommandLineOption chartRespondent = valued("chart-respondent", "code");
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version = flag("version");
    parser.addOptions({output, format, encoding, excelRu, backups, locale, noGuard, keepPlaceholder,
                       plainTable, onlyFinished, excludeFlagged, latestPerCode, by, dropNames,
                       chartRespondent, help, version});
    const OutputOptions outputs = outputOptions();
    for (const auto& [exporter, option] : outputs)
        parser.addOption(option);

    parsed = Parsed::Done;
    if (!parser.parse(arguments))
        return CommandLine::parseProblem(parser);
    if (parser.isSet(help)) {
        out.write(usage().toUtf8());
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out.write(CommandLine::versionLine(u"orin-collect").toUtf8());
        return std::nullopt;
    }
    parsed = Parsed::Run;

    settings.paths = parser.positionalArguments();
    if (settings.paths.isEmpty())
        return QStringLiteral("не указаны ни папка, ни файл с отчётами");
    settings.output = parser.value(output);
    for (const auto& [exporter, option] : outputs) {
        // An empty file name asks for nothing.
        const bool toFile = exporter->description().kind == Exporter::Kind::File;
        if (parser.isSet(option) && (!toFile || !parser.value(option).isEmpty())) {
            if (const auto missing = exporter->unavailable())
                return QStringLiteral("эта сборка orin-collect не пишет --%1 (%2)")
                    .arg(option.names().front(), *missing);
            settings.requested.push_back(
                {exporter, parser.value(option), QStringLiteral("--") + option.names().front()});
        }
    }
    settings.finder.includeBackups = parser.isSet(backups);
    settings.columns.plain = parser.isSet(plainTable);
    settings.finder.interrupted = !settings.columns.plain;
    settings.table.formulaGuard = !parser.isSet(noGuard);
    settings.columns.keepPlaceholder = parser.isSet(keepPlaceholder);
    settings.columns.dropNames = parser.isSet(dropNames);
    settings.chartRespondent = parser.value(chartRespondent);
    settings.rows = {parser.isSet(onlyFinished), parser.isSet(excludeFlagged),
                     parser.isSet(latestPerCode)};
    if (settings.rows.onlyFinished && settings.columns.plain)
        settings.rows.onlyFinished = false; // the plain table reads no interrupted run anyway

    if (auto problem = applyFormat(parser.value(format).toLower(), parser.isSet(excelRu), settings))
        return problem;
    if (auto problem = applyEncoding(parser.value(encoding).toLower(), settings.table))
        return problem;
    settings.autoLocale = parser.value(locale) == QLatin1String("auto");
    if (parser.isSet(locale) && !settings.autoLocale) {
        if (auto problem = applyLocale(parser.value(locale), settings))
            return problem;
    }
    settings.columns.datesRead = settings.formats.has_value() || settings.autoLocale;
    settings.groupBy = parser.value(by);
    if (parser.isSet(by))
        return checkGroupColumn(settings);
    return std::nullopt;
}

} // namespace CollectOptions
