#include "LabFolder.h"
#include "ResultsSession.h"
#include "StationReports.h"
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The researcher's window as its session decides it, headless: every file with its state and
// the counts, the rows chosen for the summary, and the saving through orin-collect's exporters
// under orin-collect's rules.
class SessionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_lab;

    static bool opened(ResultsSession& session, const QStringList& paths)
    {
        QSignalSpy changed(&session, &ResultsSession::changed);
        session.open(paths);
        return changed.wait(30000) && !session.isReading();
    }

    static QString cell(const CellTable& table, int row, const QString& column)
    {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.headerData(c, Qt::Horizontal, CellTable::NameRole).toString() == column)
                return table.data(table.index(row, c)).toString();
        }
        return QStringLiteral("(no column %1)").arg(column);
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(LabFolder::make(m_lab.path())); }

    // One row per file, whatever became of it; a folder opened twice is read once, and a path
    // that is not there is told.
    void everyFileWithItsState()
    {
        ResultsSession session;
        const QString missing = m_lab.filePath(QStringLiteral("gone"));
        QVERIFY(opened(session, {m_lab.path(), m_lab.path() + QStringLiteral("/"), missing}));
        QCOMPARE(session.paths(), QStringList{QDir::cleanPath(m_lab.path())});
        QCOMPARE(session.missingPaths(), QStringList{missing});
        const FileTable& files = session.files();
        QCOMPARE(files.counts().text(),
                 QStringLiteral("прочитано: 2, с пометками: 2, отклонено: 1, пропущено: 1"));
        QCOMPARE(files.rowCount(), 6);
        for (const FileTable::Row& row : files.rows()) {
            const QString name = QFileInfo(row.file).fileName();
            switch (row.state) {
            case FileTable::State::Read:
                QVERIFY2(row.detail.isEmpty(), qPrintable(row.detail));
                break;
            case FileTable::State::Flagged:
                QCOMPARE(name, QStringLiteral("R-002.ZK.txt"));
                QVERIFY2(row.detail.contains(QStringLiteral("есть и в других отчётах")),
                         qPrintable(row.detail));
                break;
            case FileTable::State::Refused:
                QCOMPARE(name, QStringLiteral("R-003.ZK.txt"));
                QVERIFY(row.line > 0 && !row.detail.isEmpty());
                break;
            case FileTable::State::Skipped:
                QCOMPARE(name, QStringLiteral("notes.txt"));
                QVERIFY(row.detail.contains(QStringLiteral("не отчёт")));
                break;
            }
        }
        // The line sorts as a number, empty for the file as a whole.
        const QModelIndex line = files.index(0, FileTable::LineColumn);
        QCOMPARE(files.data(line, FileTable::SortRole).typeId(), QMetaType::Int);
    }

    // The rows chosen make the summary (and what is saved), and it says how many it used.
    void theRowsChosenMakeTheSummary_data()
    {
        QTest::addColumn<bool>("unflagged");
        QTest::addColumn<bool>("latest");
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QString>("n"); // of the first scale over all
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("all") << false << false << QString() << "4" << QStringList{QString()};
        QTest::newRow("without flagged")
            << true << false << QString() << "2" << QStringList{QString()};
        QTest::newRow("latest per code")
            << false << true << QString() << "3" << QStringList{QString()};
        QTest::newRow("by sex") << false << false << "sex_code"
                                << "4"
                                << QStringList{QString(), QStringLiteral("1"), QStringLiteral("2")};
    }

    void theRowsChosenMakeTheSummary()
    {
        QFETCH(bool, unflagged);
        QFETCH(bool, latest);
        QFETCH(QString, groupBy);
        QFETCH(QString, n);
        QFETCH(QStringList, groups);
        ResultsSession session;
        QVERIFY(opened(session, {m_lab.path()}));
        RowFilter filter;
        filter.excludeFlagged = unflagged;
        filter.latestPerCode = latest;
        session.setFilter(filter);
        session.setGroupBy(groupBy);
        const CellTable& summary = session.summary();
        QCOMPARE(cell(summary, 0, QStringLiteral("n")), n);
        QCOMPARE(QString::number(session.selection().reports.size()), n);
        QStringList seen;
        for (int row = 0; row < summary.rowCount(); ++row) {
            const QString group = cell(summary, row, QStringLiteral("group"));
            if (!seen.contains(group) && !cell(summary, row, QStringLiteral("n")).isEmpty())
                seen << group;
        }
        QCOMPARE(seen, groups);
        QVERIFY(session.selection().description().contains(n));
        // Without the program's painter the chart is drawn in SVG alone: no picture for the window.
        QVERIFY(session.chartPicture().isEmpty());
    }

    // Each output chosen goes to its own file in the folder, the CSV in the form chosen, and the
    // message says what was written where.
    void savesTheOutputsChosen()
    {
        ResultsSession session;
        QVERIFY(opened(session, {m_lab.path()}));
        RowFilter filter;
        filter.excludeFlagged = true;
        session.setFilter(filter);
        QTemporaryDir target;
        SaveChoice choice;
        choice.folder = target.path();
        choice.baseName = QStringLiteral("лаб");
        choice.excelRu = true;
        choice.outputs = QStringList{QStringLiteral("csv"), QStringLiteral("chart"),
                                     QStringLiteral("codebook"), QStringLiteral("summary")};
        if (Workbook::available())
            choice.outputs << QStringLiteral("xlsx");
        QCOMPARE(session.existingFiles(choice), QStringList());
        const ResultsSession::Saved saved = session.save(choice);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QVERIFY2(saved.message.contains(QDir::toNativeSeparators(target.path())),
                 qPrintable(saved.message));

        QStringList expected{QStringLiteral("лаб.csv"), QStringLiteral("лаб-chart.svg"),
                             QStringLiteral("лаб-codebook.csv"), QStringLiteral("лаб-summary.txt")};
        if (Workbook::available())
            expected << QStringLiteral("лаб.xlsx");
        for (const QString& name : expected) {
            QVERIFY2(QFileInfo(target.filePath(name)).size() > 0, qPrintable(name));
            QVERIFY2(saved.message.contains(name), qPrintable(saved.message));
        }
        QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), expected.size());
        QCOMPARE(session.existingFiles(choice).size(), expected.size());

        // Russian Excel's CSV: semicolons and decimal commas; the flagged runs left out.
        const QList<QByteArray> lines =
            contents(target.filePath(QStringLiteral("лаб.csv"))).split('\n');
        QCOMPARE(lines.size(), 4); // a header, two rows, and the end of the last
        QVERIFY(lines.at(0).contains(";code;"));
        QVERIFY(lines.at(1).contains(",") && !lines.at(1).contains("R-002"));
        // The plain one: commas and points.
        choice.excelRu = false;
        choice.outputs = QStringList{QStringLiteral("csv")};
        QVERIFY(session.save(choice).ok);
        QVERIFY(contents(target.filePath(QStringLiteral("лаб.csv")))
                    .split('\n')
                    .at(0)
                    .contains(",code,"));

#ifndef Q_OS_WIN
        if (Workbook::available()) {
            // The workbook as another reader sees it.
            QCOMPARE(LabFolder::workbookCodes(target.filePath(QStringLiteral("лаб.xlsx"))),
                     QByteArray("['R-001', 'R-004']"));
        }
#endif
    }

    // What orin-collect would not write is not written from the window either; nothing is.
    void refusesWhatItMayNotWrite_data()
    {
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<QString>("message");
        const QStringList csv{QStringLiteral("csv")};
        QTest::newRow("nothing chosen") << QStringList() << "лаб" << true << "не выбрано";
        QTest::newRow("no folder") << csv << "лаб" << false << "папки";
        QTest::newRow("a name with a slash") << csv << "a/b" << true << "не годится";
        QTest::newRow("a name with blanks around") << csv << " лаб" << true << "не годится";
        // LINK: the table's file is a link to a report.
        QTest::newRow("over a report through a link") << csv << "LINK" << true << "отчёт";
    }

    void refusesWhatItMayNotWrite()
    {
        QFETCH(QStringList, outputs);
        QFETCH(QString, baseName);
        QFETCH(bool, folderThere);
        QFETCH(QString, message);
        ResultsSession session;
        QVERIFY(opened(session, {m_lab.path()}));
        QTemporaryDir target;
        SaveChoice choice;
        choice.outputs = outputs;
        choice.baseName = baseName;
        choice.folder = folderThere ? target.path() : target.filePath(QStringLiteral("gone"));
        const QString report = m_lab.filePath(QStringLiteral("R-001.ZK.txt"));
        const QByteArray before = contents(report);
        if (baseName == QLatin1String("LINK")) {
#ifdef Q_OS_WIN
            QSKIP("symbolic links are made here only on Unix");
#endif
            QVERIFY(QFile::link(report, target.filePath(QStringLiteral("LINK.csv"))));
        }
        const ResultsSession::Saved saved = session.save(choice);
        QVERIFY(!saved.ok);
        QVERIFY2(saved.message.startsWith(QStringLiteral("Ничего не сохранено")) &&
                     saved.message.contains(message),
                 qPrintable(saved.message));
        QCOMPARE(contents(report), before);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(),
                 baseName == QLatin1String("LINK") ? 1 : 0);
    }

    // A large folder is read off the caller's thread: open returns at once, and the progress
    // comes as the files are read.
    void readsOffTheCallersThread()
    {
        QTemporaryDir many;
        constexpr int Count = 150;
        for (int i = 0; i < Count; ++i) {
            StationRun run;
            run.code = QStringLiteral("M-%1").arg(i, 3, 10, QLatin1Char('0'));
            run.answers = StationReports::varied(i);
            QVERIFY(!StationReports::write(run, many.path()).isEmpty());
        }
        ResultsSession session;
        QSignalSpy progress(&session, &ResultsSession::progressed);
        QSignalSpy changed(&session, &ResultsSession::changed);
        session.open({many.path()});
        QVERIFY(session.isReading());
        QVERIFY(changed.wait(60000));
        QVERIFY(progress.size() > 1);
        QCOMPARE(progress.last().at(0).value<qsizetype>(), qsizetype(Count));
        QCOMPARE(progress.last().at(1).value<qsizetype>(), qsizetype(Count));
        QCOMPARE(session.files().counts().read, qsizetype(Count));
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "SessionTest.moc"
