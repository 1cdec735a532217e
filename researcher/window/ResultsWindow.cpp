#include "ResultsWindow.h"

#include "ChartView.h"
#include "SaveDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView* sortedTable(QAbstractItemModel* model, int sortRole, QWidget* parent)
{
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(sortRole);
    auto* view = new QTableView(parent);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder); // the order read until a header is clicked
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    return view;
}

QString lastFolder(const QStringList& paths)
{
    if (paths.isEmpty())
        return QDir::homePath();
    const QFileInfo last(paths.last());
    return last.isDir() ? last.absoluteFilePath() : last.absolutePath();
}

} // namespace

ResultsWindow::ResultsWindow(ResultsSession& session, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_settings(settings),
      m_memory(ResultsMemory::load(settings))
{
    setWindowTitle(QStringLiteral("ORIN-ZK — результаты"));
    setAcceptDrops(true);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildTop());
    layout->addWidget(buildChoices());
    m_selection = new QLabel(central);
    m_selection->setObjectName(QStringLiteral("selection"));
    m_selection->setWordWrap(true);
    layout->addWidget(m_selection);

    auto* tabs = new QTabWidget(central);
    m_files = sortedTable(&m_session.files(), FileTable::SortRole, tabs);
    m_files->setObjectName(QStringLiteral("files"));
    m_files->setColumnWidth(FileTable::FileColumn, 360);
    m_summary = sortedTable(&m_session.summary(), CellTable::SortRole, tabs);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_chart = new ChartView(tabs);
    tabs->addTab(m_files, QStringLiteral("Файлы"));
    tabs->addTab(m_summary, QStringLiteral("Сводка по шкалам"));
    tabs->addTab(m_chart, QStringLiteral("Диаграмма шкал"));
    layout->addWidget(tabs, 1);
    setCentralWidget(central);
    resize(1100, 700);

    connect(&m_session, &ResultsSession::readingStarted, this, &ResultsWindow::readingStarted);
    connect(&m_session, &ResultsSession::progressed, this, &ResultsWindow::progressed);
    connect(&m_session, &ResultsSession::changed, this, &ResultsWindow::render);
    m_session.setFilter(m_memory.filter);
    m_session.setGroupBy(m_memory.groupBy);
}

QWidget* ResultsWindow::buildTop()
{
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto* folder = new QPushButton(QStringLiteral("Открыть папку..."), top);
    auto* files = new QPushButton(QStringLiteral("Открыть файлы..."), top);
    auto* close = new QPushButton(QStringLiteral("Закрыть все"), top);
    m_save = new QPushButton(QStringLiteral("Сохранить..."), top);
    folder->setObjectName(QStringLiteral("open-folder"));
    files->setObjectName(QStringLiteral("open-files"));
    close->setObjectName(QStringLiteral("close-all"));
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setShortcut(QKeySequence::Save);
    connect(folder, &QPushButton::clicked, this, &ResultsWindow::openFolder);
    connect(files, &QPushButton::clicked, this, &ResultsWindow::openFiles);
    connect(close, &QPushButton::clicked, &m_session, &ResultsSession::closeAll);
    connect(m_save, &QPushButton::clicked, this, &ResultsWindow::save);
    m_counts = new QLabel(top);
    m_counts->setObjectName(QStringLiteral("counts"));
    m_progress = new QProgressBar(top);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setFormat(QStringLiteral("Чтение отчётов: %v из %m"));
    m_progress->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{folder, files, close, m_save})
        row->addWidget(w);
    row->addWidget(m_counts, 1);
    row->addWidget(m_progress, 1);
    return top;
}

QWidget* ResultsWindow::buildChoices()
{
    auto* choices = new QWidget(this);
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    m_onlyFinished = new QCheckBox(QStringLiteral("только законченные"), choices);
    m_excludeFlagged = new QCheckBox(QStringLiteral("без отчётов с пометками"), choices);
    m_latestPerCode = new QCheckBox(QStringLiteral("последнее прохождение каждого кода"), choices);
    m_onlyFinished->setObjectName(QStringLiteral("only-finished"));
    m_excludeFlagged->setObjectName(QStringLiteral("exclude-flagged"));
    m_latestPerCode->setObjectName(QStringLiteral("latest-per-code"));
    m_onlyFinished->setChecked(m_memory.filter.onlyFinished);
    m_excludeFlagged->setChecked(m_memory.filter.excludeFlagged);
    m_latestPerCode->setChecked(m_memory.filter.latestPerCode);
    m_groupBy = new QComboBox(choices);
    m_groupBy->setObjectName(QStringLiteral("group-by"));
    m_groupBy->addItem(QStringLiteral("без групп"), QString());
    // "Пол" of "Пол: код выбранного пункта; ..."
    for (const Column* column : m_session.groupColumns())
        m_groupBy->addItem(column->meaning.section(QLatin1Char(':'), 0, 0), column->name);
    m_groupBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_groupBy->setCurrentIndex(std::max(0, m_groupBy->findData(m_memory.groupBy)));
    for (QCheckBox* box : {m_onlyFinished, m_excludeFlagged, m_latestPerCode}) {
        connect(box, &QCheckBox::toggled, this, &ResultsWindow::filterChosen);
        row->addWidget(box);
    }
    connect(m_groupBy, &QComboBox::currentIndexChanged, this, &ResultsWindow::filterChosen);
    row->addWidget(new QLabel(QStringLiteral("Сводка по группам:"), choices));
    row->addWidget(m_groupBy);
    row->addStretch(1);
    return choices;
}

void ResultsWindow::openFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка с отчётами"), lastFolder(m_session.paths()));
    if (!folder.isEmpty())
        m_session.open({folder});
}

void ResultsWindow::openFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Отчёты"), lastFolder(m_session.paths()),
        QStringLiteral("Отчёты станции (*.ZK.txt *.ZK.interrupted.txt);;Все файлы (*)"));
    if (!files.isEmpty())
        m_session.open(files);
}

void ResultsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ResultsWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) {
        m_session.open(paths);
        event->acceptProposedAction();
    }
}

void ResultsWindow::filterChosen()
{
    m_memory.filter.onlyFinished = m_onlyFinished->isChecked();
    m_memory.filter.excludeFlagged = m_excludeFlagged->isChecked();
    m_memory.filter.latestPerCode = m_latestPerCode->isChecked();
    m_memory.groupBy = m_groupBy->currentData().toString();
    m_session.setFilter(m_memory.filter);
    m_session.setGroupBy(m_memory.groupBy);
    remember();
}

void ResultsWindow::save()
{
    SaveChoice choice = m_memory.save;
    if (choice.folder.isEmpty())
        choice.folder = lastFolder(m_session.paths());
    SaveDialog dialog(choice, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_memory.save = dialog.choice();
    remember();
    const QStringList there = m_session.existingFiles(m_memory.save);
    if (!there.isEmpty()) {
        QStringList names;
        for (const QString& file : there)
            names << QFileInfo(file).fileName();
        if (QMessageBox::question(this, QStringLiteral("Сохранить"),
                                  QStringLiteral("Эти файлы уже есть и будут заменены:\n%1")
                                      .arg(names.join(QLatin1Char('\n')))) != QMessageBox::Yes)
            return;
    }
    const ResultsSession::Saved saved = m_session.save(m_memory.save);
    QMessageBox box(saved.ok ? QMessageBox::Information : QMessageBox::Warning,
                    QStringLiteral("Сохранить"), saved.message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("saved"));
    box.exec();
}

void ResultsWindow::readingStarted()
{
    m_progress->setRange(0, 0);
    m_progress->show();
    m_counts->setText(QStringLiteral("Чтение отчётов..."));
    m_save->setEnabled(false);
    m_memory.paths = m_session.paths();
    remember();
}

void ResultsWindow::progressed(qsizetype done, qsizetype total)
{
    m_progress->setRange(0, static_cast<int>(total));
    m_progress->setValue(static_cast<int>(done));
}

void ResultsWindow::render()
{
    if (m_session.isReading())
        return;
    m_progress->hide();
    m_save->setEnabled(true);
    QString counts = m_session.files().counts().text();
    if (!m_session.missingPaths().isEmpty()) {
        QStringList shown;
        for (const QString& path : m_session.missingPaths())
            shown << QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
        counts += QStringLiteral("; не найдены: ") + shown.join(QStringLiteral(", "));
    }
    m_counts->setText(counts);
    m_selection->setText(m_session.selection().description());
    m_summary->resizeColumnsToContents();
    m_chart->show(m_session.chartPicture());
}

void ResultsWindow::remember()
{
    m_memory.store(m_settings);
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    remember();
    m_session.waitForReading();
    event->accept();
}
