#include "CellTable.h"

namespace {

TableOptions shownCells()
{
    TableOptions options;
    options.decimalSeparator = QLatin1Char(',');
    options.formulaGuard = false;
    return options;
}

} // namespace

CellTable::CellTable(QObject* parent) : QAbstractTableModel(parent), m_writer(shownCells()) {}

void CellTable::show(const QStringList& header, const QStringList& titles,
                     std::vector<std::vector<Cell>> rows)
{
    beginResetModel();
    m_header = header;
    m_titles = titles;
    m_rows = std::move(rows);
    endResetModel();
}

int CellTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CellTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_header.size());
}

QVariant CellTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const std::vector<Cell>& row = m_rows[static_cast<std::size_t>(index.row())];
    if (static_cast<std::size_t>(index.column()) >= row.size())
        return {};
    const Cell& cell = row[static_cast<std::size_t>(index.column())];
    if (role == SortRole && cell.kind == Cell::Kind::Number)
        return cell.number;
    if (role == Qt::TextAlignmentRole && cell.kind == Cell::Kind::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole || role == SortRole)
        return m_writer.cellText(cell);
    return {};
}

QVariant CellTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString title = m_titles.value(section);
        return title.isEmpty() ? m_header.value(section) : title;
    }
    if (orientation == Qt::Horizontal && (role == NameRole || role == Qt::ToolTipRole))
        return m_header.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
