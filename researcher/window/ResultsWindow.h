#pragma once

#include "ResultsMemory.h"
#include "ResultsSession.h"

#include <QMainWindow>

class ChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSettings;
class QTableView;

// The researcher's window: opens folders and files (dialogs, drag and drop, the command line),
// shows every file's state with the counts above, the rows chosen, the summary and the chart,
// and saves through one dialog. It renders the session and forwards the researcher's choices
// to it; what it remembers goes to `settings`.
class ResultsWindow final : public QMainWindow
{
    Q_OBJECT

public:
    ResultsWindow(ResultsSession& session, QSettings& settings, QWidget* parent = nullptr);

    // The save dialog's choice as it was last made or remembered.
    const SaveChoice& saveChoice() const { return m_memory.save; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildChoices();
    void openFolder();
    void openFiles();
    void save();
    void filterChosen();
    void readingStarted();
    void progressed(qsizetype done, qsizetype total);
    void render();
    void remember();

    ResultsSession& m_session;
    QSettings& m_settings;
    ResultsMemory m_memory;

    QLabel* m_counts = nullptr;
    QLabel* m_selection = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_save = nullptr;
    QCheckBox* m_onlyFinished = nullptr;
    QCheckBox* m_excludeFlagged = nullptr;
    QCheckBox* m_latestPerCode = nullptr;
    QComboBox* m_groupBy = nullptr;
    QTableView* m_files = nullptr;
    QTableView* m_summary = nullptr;
    ChartView* m_chart = nullptr;
};
