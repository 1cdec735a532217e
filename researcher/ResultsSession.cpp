#include "ResultsSession.h"

#include "Exporters.h"
#include "ScaleSummary.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The summary's columns as the window names them in Russian; the saved files keep the names.
QStringList summaryTitles(const QStringList& header)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("scale"), QStringLiteral("шкала")},
        {QStringLiteral("group"), QStringLiteral("группа")},
        {QStringLiteral("missing"), QStringLiteral("пропусков")},
        {QStringLiteral("mean"), QStringLiteral("среднее")},
        {QStringLiteral("sd"), QStringLiteral("ст. откл.")},
        {QStringLiteral("median"), QStringLiteral("медиана")},
        {QStringLiteral("min"), QStringLiteral("мин.")},
        {QStringLiteral("max"), QStringLiteral("макс.")},
        {QStringLiteral("alpha"), QStringLiteral("альфа Кронбаха")},
        {QStringLiteral("item"), QStringLiteral("вопрос")},
        {QStringLiteral("item_total_r"), QStringLiteral("r вопроса со шкалой")},
        {QStringLiteral("alpha_if_deleted"), QStringLiteral("альфа без вопроса")}};
    QStringList shown;
    for (const QString& name : header)
        shown << titles.value(name);
    return shown;
}

} // namespace

ResultsSession::ResultsSession(QObject* parent)
    : QObject(parent), m_columns(tableColumns(ColumnOptions{})), m_files(this), m_summary(this)
{
    connect(&m_reading, &ReportReading::progressed, this, &ResultsSession::progressed);
    connect(&m_reading, &ReportReading::finished, this, &ResultsSession::took);
}

void ResultsSession::open(const QStringList& paths)
{
    m_missing.clear();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            m_missing << path;
            continue;
        }
        const QString absolute = QDir::cleanPath(info.absoluteFilePath());
        if (!m_paths.contains(absolute))
            m_paths << absolute;
    }
    read();
}

void ResultsSession::closeAll()
{
    m_paths.clear();
    m_missing.clear();
    read();
}

void ResultsSession::read()
{
    emit readingStarted();
    m_reading.start(m_paths, ReportReading::Options{});
}

void ResultsSession::took(std::shared_ptr<const ReadingResult> result)
{
    m_result = std::move(result);
    m_files.show(*m_result);
    choose();
}

void ResultsSession::setFilter(const RowFilter& filter)
{
    m_filter = filter;
    choose();
}

void ResultsSession::setGroupBy(const QString& columnName)
{
    m_groupBy = columnName;
    choose();
}

std::vector<const Column*> ResultsSession::groupColumns() const
{
    std::vector<const Column*> coded;
    for (const Column& column : m_columns) {
        if (column.name.endsWith(QLatin1String("_code")) && !column.values.empty())
            coded.push_back(&column);
    }
    return coded;
}

void ResultsSession::choose()
{
    m_selection = selectRows(
        m_result ? m_result->collection.reports : std::vector<CollectedReport>{}, m_filter);
    const Column* by = nullptr;
    for (const Column* column : groupColumns()) {
        if (column->name == m_groupBy)
            by = column;
    }
    m_groups = summarizeGroups(m_selection.reports, by);
    m_summary.show(summaryHeader(), summaryTitles(summaryHeader()), summaryRows(m_groups));
    emit changed();
}

QByteArray ResultsSession::chartPicture() const
{
    const Exporter* chart = Exporters::output(QStringLiteral("chart-png"));
    if (!chart || chart->unavailable() || m_selection.reports.empty())
        return {};
    return chart->write(exportInput(TableOptions{})).bytes;
}

ExportInput ResultsSession::exportInput(const TableOptions& table) const
{
    const bool grouped = m_groups.size() > 1;
    return {m_selection.reports,
            m_columns,
            m_groups.front().scales,
            table,
            m_groups,
            grouped ? m_groupBy : QString(),
            m_selection.description(),
            /* chartRespondent */ QString()};
}

QStringList ResultsSession::existingFiles(const SaveChoice& choice) const
{
    QStringList there;
    for (const Output& output : choice.outputsChosen()) {
        const QFileInfo info(output.target.path());
        if (info.exists() || info.isSymLink())
            there << output.target.path();
    }
    return there;
}

ResultsSession::Saved ResultsSession::save(const SaveChoice& choice) const
{
    if (const auto problem = choice.problem())
        return {false, QStringLiteral("Ничего не сохранено: %1.").arg(*problem)};
    QStringList written;
    QStringList notes;
    bool lossy = false;
    QBuffer unused; // every output of the dialog goes to a file
    unused.open(QIODevice::WriteOnly);
    std::optional<QString> failure;
    for (const Output& output : choice.outputsChosen()) {
        const TableOptions table = choice.tableOptions(*output.exporter);
        const OutputsWritten done = Outputs::write({output}, exportInput(table), unused);
        written << done.written;
        notes << done.notes;
        lossy = lossy || done.lossy;
        if (done.failure) {
            failure = done.failure;
            break;
        }
    }
    QString message;
    if (!written.isEmpty()) {
        message = QStringLiteral("Сохранено в папке «%1» (%2):\n")
                      .arg(QDir::toNativeSeparators(choice.folder), m_selection.description());
        for (const QString& file : written)
            message += QStringLiteral("  %1\n").arg(QFileInfo(file).fileName());
    }
    for (const QString& note : notes)
        message += note + QLatin1Char('\n');
    if (lossy)
        message += Outputs::lossyNote() + QLatin1Char('\n');
    if (failure)
        message += QStringLiteral("Не сохранено: %1\n").arg(*failure);
    return {!failure, message.trimmed()};
}
