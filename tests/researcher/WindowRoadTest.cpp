#include "FileTable.h"
#include "LabFolder.h"
#include "ResultsMain.h"
#include "SaveDialog.h"
#include "Workbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#ifdef Q_OS_UNIX
#include "XvfbServer.h"
#endif

// The real program (resultsMain, as orin-results runs it) opened on a lab's folder given on its
// command line, on a real display: its table and counts as shown, the rows chosen by its check
// box, and a workbook saved through its own Save button and dialog, read back by another reader.
class WindowRoadTest : public QObject
{
    Q_OBJECT

public:
    WindowRoadTest(QString lab, QString target) : m_lab(std::move(lab)), m_target(std::move(target))
    {
    }

private:
    static QWidget* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("ResultsWindow") && w->isVisible())
                return w;
        }
        return nullptr;
    }

    template <class T> static T* part(const char* name)
    {
        return window() ? window()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // Runs `step` on the modal window once it is up, from within the event loop of the dialog
    // that the click below opens.
    static void whenModal(const std::function<bool(QWidget*)>& step)
    {
        QTimer::singleShot(50, qApp, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !step(modal))
                whenModal(step);
        });
    }

    // As the keyboard presses it: a dialog just opened may not have laid its buttons out yet.
    static void click(QAbstractButton* button) { QTest::keyClick(button, Qt::Key_Space); }

    // The state column of the table, top to bottom, as the view shows it.
    static QStringList states(const QTableView* table)
    {
        QStringList shown;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            shown << table->model()->index(row, FileTable::StateColumn).data().toString();
        return shown;
    }

    QString m_lab;
    QString m_target;
    QString m_dropped;

private slots:
    void showsEveryFileOfTheFolderGiven()
    {
        QTRY_VERIFY_WITH_TIMEOUT(window() != nullptr, 20000);
        QLabel* counts = part<QLabel>("counts");
        QVERIFY(counts);
        QTRY_COMPARE_WITH_TIMEOUT(
            counts->text(),
            QStringLiteral("прочитано: 2, с пометками: 2, отклонено: 1, пропущено: 1"), 30000);
        QTableView* table = part<QTableView>("files");
        QCOMPARE(table->model()->rowCount(), 6);
        QVERIFY(table->isVisible());

        // A click on the state's header sorts by it, refused files last.
        QHeaderView* header = table->horizontalHeader();
        const QPoint stateHeader(header->sectionViewportPosition(FileTable::StateColumn) + 10,
                                 header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, stateHeader);
        QCOMPARE(states(table),
                 (QStringList{QStringLiteral("прочитан"), QStringLiteral("прочитан"),
                              QStringLiteral("с пометками"), QStringLiteral("с пометками"),
                              QStringLiteral("отклонён"), QStringLiteral("пропущен")}));
        const QModelIndex refused = table->model()->index(4, FileTable::FileColumn);
        QVERIFY(refused.data().toString().endsWith(QStringLiteral("R-003.ZK.txt")));
        QVERIFY(table->model()->index(4, FileTable::LineColumn).data().toInt() > 0);

        // The chart of the reports read, drawn in the window.
        const QLabel* chart = part<QLabel>("chart");
        QVERIFY(chart && !chart->pixmap().isNull());
    }

    // Without the flagged runs, through the window's check box; then Save, its dialog and its
    // message, each by its own controls.
    void savesAWorkbookThroughItsOwnControls()
    {
        QCheckBox* unflagged = part<QCheckBox>("exclude-flagged");
        QVERIFY(unflagged);
        click(unflagged);
        QTRY_VERIFY(part<QLabel>("selection")->text().contains(QStringLiteral("2 из 4")));

        // A build without libxlsxwriter saves the CSV instead (its dialog offers no workbook).
        const QString format =
            Workbook::available() ? QStringLiteral("xlsx") : QStringLiteral("csv");
        QString told;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<SaveDialog*>(modal);
            if (!dialog)
                return false;
            const QList<QCheckBox*> outputs = dialog->findChildren<QCheckBox*>();
            for (QCheckBox* box : outputs) {
                if (box->isChecked() != (box->objectName() == QStringLiteral("output-") + format))
                    click(box);
            }
            auto* folder = dialog->findChild<QLineEdit*>(QStringLiteral("folder"));
            folder->selectAll();
            QTest::keyClicks(folder, QDir::toNativeSeparators(m_target));
            whenModal([&](QWidget* next) {
                auto* box = qobject_cast<QMessageBox*>(next);
                if (!box)
                    return false;
                told = box->text();
                click(box->button(QMessageBox::Ok));
                return true;
            });
            click(dialog->findChild<QPushButton*>(QStringLiteral("save")));
            return true;
        });
        click(part<QPushButton>("save"));
        QTRY_VERIFY(!told.isEmpty());

        const QString file = QDir(m_target).filePath(QStringLiteral("результаты.") + format);
        QVERIFY2(told.contains(QDir::toNativeSeparators(m_target)) &&
                     told.contains(QFileInfo(file).fileName()),
                 qPrintable(told));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(QDir(m_target).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
        QVERIFY2(told.contains(QStringLiteral("2 из 4")), qPrintable(told));
#ifdef Q_OS_WIN
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.read(2) == (Workbook::available() ? "PK" : "\xEF\xBB"));
#else
        QCOMPARE(LabFolder::workbookCodes(file), QByteArray("['R-001', 'R-004']"));
#endif
    }

    // A folder dropped onto the window is opened beside the one given.
    void opensAFolderDroppedOnIt()
    {
        QTemporaryDir more;
        QVERIFY(LabFolder::make(more.path()));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(more.path())});
        QWidget* target = window();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        // Two folders of the same reports: every code is shared now, and each file is a row.
        QTRY_COMPARE_WITH_TIMEOUT(
            part<QLabel>("counts")->text(),
            QStringLiteral("прочитано: 0, с пометками: 8, отклонено: 2, пропущено: 2"), 30000);
        QCOMPARE(part<QTableView>("files")->model()->rowCount(), 12);
        m_dropped = QDir::cleanPath(more.path());
    }

    // The next start finds the folder, the rows chosen and the save's choices as they were left.
    void remembersTheChoices()
    {
        const QSettings memory(QSettings::IniFormat, QSettings::UserScope,
                               QStringLiteral("ORIN-ZK"), QStringLiteral("orin-results"));
        QCOMPARE(memory.value(QStringLiteral("open/paths")).toStringList(),
                 (QStringList{QDir::cleanPath(m_lab), m_dropped}));
        QVERIFY(memory.value(QStringLiteral("rows/excludeFlagged")).toBool());
        QCOMPARE(QDir::cleanPath(memory.value(QStringLiteral("save/folder")).toString()),
                 QDir::cleanPath(m_target));
    }
};

namespace {

// Made before the program's application object, and run from within its event loop.
std::unique_ptr<WindowRoadTest> road;
std::unique_ptr<QTemporaryDir> memory;
// This test program's own arguments, for QtTest (-o FILE,txt under Wine).
QStringList testArguments;

void driveTheProgram()
{
    // The program's memory (QSettings) goes to a folder of this run's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, memory->path());
    QTimer::singleShot(0, qApp, [] {
        const int status = QTest::qExec(road.get(), testArguments);
        QApplication::closeAllWindows();
        QCoreApplication::exit(status);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(driveTheProgram)

int main(int argc, char** argv)
{
#ifdef Q_OS_UNIX
    XvfbServer server;
    if (!server.start()) {
        std::fputs("no Xvfb: the window's road needs a real X server\n", stderr);
        return 1;
    }
    qputenv("DISPLAY", server.displayName());
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    const QTemporaryDir lab;
    const QTemporaryDir target;
    memory = std::make_unique<QTemporaryDir>();
    if (!LabFolder::make(lab.path()))
        return 1;
    road = std::make_unique<WindowRoadTest>(lab.path(), target.path());
    QByteArray folder = QFile::encodeName(QDir::toNativeSeparators(lab.path()));
    std::vector<char*> arguments{argv[0], folder.data(), nullptr};
    for (int i = 0; i < argc; ++i)
        testArguments << QString::fromLocal8Bit(argv[i]);
    // The program gets the lab's folder alone, as a researcher would give it.
    int count = 2;
    return resultsMain(count, arguments.data());
}

#include "WindowRoadTest.moc"
