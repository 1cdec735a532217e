#include "FileTable.h"

#include <QDir>

namespace {

QString flagsText(const CollectedReport& report)
{
    QStringList parts;
    for (const ReportFlag& flag : report.flags)
        parts << (flag.line > 0 ? QStringLiteral("строка %1: %2").arg(flag.line).arg(flag.message)
                                : flag.message);
    return parts.join(QStringLiteral("; "));
}

} // namespace

QString FileTable::stateName(State state)
{
    switch (state) {
    case State::Read:
        return QStringLiteral("прочитан");
    case State::Flagged:
        return QStringLiteral("с пометками");
    case State::Refused:
        return QStringLiteral("отклонён");
    case State::Skipped:
        return QStringLiteral("пропущен");
    }
    return {};
}

QString FileTable::Counts::text() const
{
    return QStringLiteral("прочитано: %1, с пометками: %2, отклонено: %3, пропущено: %4")
        .arg(read)
        .arg(flagged)
        .arg(refused)
        .arg(skipped);
}

FileTable::FileTable(QObject* parent) : QAbstractTableModel(parent) {}

void FileTable::show(const ReadingResult& result)
{
    beginResetModel();
    m_rows.clear();
    m_counts = {};
    for (const CollectedReport& report : result.collection.reports) {
        const bool flagged = !report.flags.empty();
        m_rows.push_back({report.sourceFile, flagged ? State::Flagged : State::Read,
                          report.run.code, flagged ? report.flags.front().line : 0,
                          flagsText(report)});
        ++(flagged ? m_counts.flagged : m_counts.read);
    }
    for (const std::vector<ReportError>* refused :
         {&result.found.refused, &result.collection.refused}) {
        for (const ReportError& e : *refused)
            m_rows.push_back({e.file, State::Refused, {}, e.line, e.message});
        m_counts.refused += static_cast<qsizetype>(refused->size());
    }
    for (const ReportError& e : result.found.skipped)
        m_rows.push_back({e.file, State::Skipped, {}, e.line, e.message});
    m_counts.skipped = static_cast<qsizetype>(result.found.skipped.size());
    endResetModel();
}

int FileTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FileTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole && (index.column() == FileColumn || index.column() == DetailColumn))
        return index.column() == FileColumn ? QDir::toNativeSeparators(row.file) : row.detail;
    if (role != Qt::DisplayRole && role != SortRole)
        return {};
    switch (index.column()) {
    case FileColumn:
        return QDir::toNativeSeparators(row.file);
    case StateColumn:
        if (role == SortRole)
            return static_cast<int>(row.state);
        return stateName(row.state);
    case CodeColumn:
        return row.code;
    case LineColumn:
        if (row.line == 0)
            return role == SortRole ? QVariant(0) : QVariant();
        return row.line;
    case DetailColumn:
        return row.detail;
    default:
        return {};
    }
}

QVariant FileTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FileColumn:
        return QStringLiteral("Файл");
    case StateColumn:
        return QStringLiteral("Состояние");
    case CodeColumn:
        return QStringLiteral("Код");
    case LineColumn:
        return QStringLiteral("Строка");
    case DetailColumn:
        return QStringLiteral("Подробности");
    default:
        return {};
    }
}
