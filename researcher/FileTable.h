#pragma once

#include "ReportReading.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

// Every file a reading came upon, one row each, with what became of it: read, read with flags
// (the remarks), refused (the line and the reason) or skipped (why). The window shows it as a
// sortable table, its counts above it.
class FileTable final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class State
    {
        Read,
        Flagged,
        Refused,
        Skipped,
    };
    static QString stateName(State state);

    enum Column
    {
        FileColumn,
        StateColumn,
        CodeColumn,
        LineColumn,
        DetailColumn,
        ColumnCount
    };

    struct Row
    {
        QString file;
        State state = State::Read;
        QString code;
        int line = 0; // 0: the file as a whole
        QString detail;
    };

    struct Counts
    {
        qsizetype read = 0; // without flags
        qsizetype flagged = 0;
        qsizetype refused = 0;
        qsizetype skipped = 0;
        // "прочитано: 8, с пометками: 2, отклонено: 1, пропущено: 3"
        QString text() const;
    };

    explicit FileTable(QObject* parent = nullptr);

    void show(const ReadingResult& result);
    const std::vector<Row>& rows() const { return m_rows; }
    const Counts& counts() const { return m_counts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The line is a number for sorting, empty for the file as a whole; the state's row sorts by
    // its order (refused first when descending).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The value a column sorts by (Qt::UserRole).
    static constexpr int SortRole = Qt::UserRole;

private:
    std::vector<Row> m_rows;
    Counts m_counts;
};
