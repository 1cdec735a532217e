#pragma once

#include "Cell.h"
#include "TableWriter.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// Rows of cells (the summary per scale) as a table for the window: each cell as the CSV would
// write it with a decimal comma, numbers sorting as numbers.
class CellTable final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CellTable(QObject* parent = nullptr);

    // `titles` name the columns on screen (the header's names where a title is missing); the
    // header's names stay the columns' data (NameRole).
    void show(const QStringList& header, const QStringList& titles,
              std::vector<std::vector<Cell>> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static constexpr int SortRole = Qt::UserRole;
    static constexpr int NameRole = Qt::UserRole + 1;

private:
    QStringList m_header;
    QStringList m_titles;
    std::vector<std::vector<Cell>> m_rows;
    TableWriter m_writer;
};
