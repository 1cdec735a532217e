#pragma once

#include "CellTable.h"
#include "FileTable.h"
#include "ReportReading.h"
#include "RowFilter.h"
#include "SaveChoice.h"
#include "ScaleSummary.h"
#include "TableColumns.h"

#include <QObject>
#include <QStringList>
#include <memory>

// What the researcher's window shows and does, decided here (QtCore only, so that it runs
// headless in tests): the folders and files opened, their reading off the window's thread, the
// table of every file, the rows chosen (RowFilter), the summary per scale (per group when asked)
// and the chart, and the saving of the chosen outputs by orin-collect's own exporters.
class ResultsSession final : public QObject
{
    Q_OBJECT

public:
    explicit ResultsSession(QObject* parent = nullptr);

    // Adds the folders and files to those open and reads them all again. Paths that are not
    // there are left out and told (missingPaths) until the next opening.
    void open(const QStringList& paths);
    void closeAll();
    const QStringList& paths() const { return m_paths; }
    const QStringList& missingPaths() const { return m_missing; }
    bool isReading() const { return m_reading.isRunning(); }
    void waitForReading() { m_reading.waitForAll(); }

    const RowFilter& filter() const { return m_filter; }
    void setFilter(const RowFilter& filter);
    // The coded column the summary is grouped by; empty for none.
    const QString& groupBy() const { return m_groupBy; }
    void setGroupBy(const QString& columnName);
    // The coded columns ("sex_code") with what each holds, to group by.
    std::vector<const Column*> groupColumns() const;

    FileTable& files() { return m_files; }
    CellTable& summary() { return m_summary; }
    const RowSelection& selection() const { return m_selection; }
    // The chart of the rows chosen as the chart's PNG output draws it; empty without rows, or
    // where the program gave the collect library no painter (ChartFiles).
    QByteArray chartPicture() const;

    struct Saved
    {
        bool ok = false;
        // What was written where, or why not, in Russian for a message box.
        QString message;
    };
    // The files of the choice that are there already (they are replaced).
    QStringList existingFiles(const SaveChoice& choice) const;
    Saved save(const SaveChoice& choice) const;

signals:
    void readingStarted();
    void progressed(qsizetype done, qsizetype total);
    // After a reading, and whenever the rows chosen or the grouping change.
    void changed();

private:
    ExportInput exportInput(const TableOptions& table) const;
    void read();
    void took(std::shared_ptr<const ReadingResult> result);
    void choose();

    QStringList m_paths;
    QStringList m_missing;
    ReportReading m_reading;
    std::shared_ptr<const ReadingResult> m_result;
    RowFilter m_filter;
    QString m_groupBy;
    std::vector<Column> m_columns;
    RowSelection m_selection;
    // All the rows chosen, then each group of the grouping column's.
    std::vector<GroupSummary> m_groups;
    FileTable m_files;
    CellTable m_summary;
};
