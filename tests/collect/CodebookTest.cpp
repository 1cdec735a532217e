/*
 * Compares the codebook with the table it describes and with reports read back from the station's
 * format. Both sides start from tableColumns({}), so a column that is added, dropped or moved in
 * only one of them shows up. A column has one row without a code, and its labelled codes have rows
 * of their own; rowOf and labelOf search for these two kinds. The last test sends personal data
 * through the report writer and the parser, then looks up each resulting code in the codebook.
 */
#include "Codebook.h"

#include "ReportParser.h"
#include "SampleRespondent.h"
#include "StationReports.h"
#include "TableColumns.h"

#include <QTest>

// The codebook: a row for every column of the table, the answers' parts, scales and items, and
// the codes of the personal data as the table writes them.
class CodebookTest : public QObject
{
    Q_OBJECT

    enum Field
    {
        // Positions of the cells in a codebook row. They are used directly as vector indexes, so
        // their order has to follow that of Codebook::header().
        Name,
        Type,
        Meaning,
        Part,
        Scale,
        Item,
        Code,
        Label
    };

    // Built anew on each call, so the helpers below share no state between tests.
    static std::vector<std::vector<Cell>> rows() { return Codebook::rows(tableColumns({})); }
    // The row of a column itself (the one without a code).
    static std::vector<Cell> rowOf(const QString& name)
    {
        for (const std::vector<Cell>& row : rows()) {
            if (row[Name].text == name && row[Code].kind == Cell::Kind::Missing)
                return row;
        }
        // An unknown column name ends the whole program, not just the running test, so no return
        // is needed after it.
        qFatal("no codebook row for %s", qPrintable(name));
    }
    // The label of a code of a column.
    static QString labelOf(const QString& name, int code)
    {
        for (const std::vector<Cell>& row : rows()) {
            if (row[Name].text == name && row[Code].kind == Cell::Kind::Number &&
                row[Code].number == code)
                return row[Label].text;
        }
        // A code without a label gives an empty string, which pointsHaveTheScreensCaptions counts
        // on.
        return QString();
    }

private slots:
    void namesEveryColumnOnceInTheTablesOrder()
    {
        const std::vector<Column> columns = tableColumns({});
        QStringList named;
        for (const std::vector<Cell>& row : rows()) {
            // Rows of codes must be as wide as rows of columns, since the cells are picked by
            // position.
            QCOMPARE(row.size(), std::size_t(Codebook::header().size()));
            if (row[Code].kind == Cell::Kind::Missing) {
                named << row[Name].text;
                QVERIFY2(!row[Meaning].text.isEmpty(), qPrintable(row[Name].text));
                QVERIFY(QStringList({"text", "number", "integer", "date", "time"})
                            .contains(row[Type].text));
            }
        }
        QStringList header;
        for (const Column& column : columns)
            header << column.name;
        // Comparing the whole lists covers three things at once: no column is missing, none is
        // named twice, and the order is the table's.
        QCOMPARE(named, header);
    }

    void answersHaveTheirPartScaleAndItem_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("scale"); // 0: none
        QTest::addColumn<QString>("itemStart");

        // Items are numbered within their part while columns count on: q20 is item 20 of part 1,
        // q21 is item 1 of part 2, and q36 is item 3 of part 4.
        QTest::newRow("first of part 1") << "q01" << 1 << 1 << "1. Насколько самостоятельна";
        QTest::newRow("last of part 1") << "q20" << 1 << 4 << "20. Насколько легко";
        QTest::newRow("part 2") << "q21" << 2 << 5 << "1. Насколько Вы удовлетворены условиями";
        QTest::newRow("example of part 3")
            << "q27" << 3 << 0 << "Работа А: Работа с механическим оборудованием";
        QTest::newRow("part 3") << "q28" << 3 << 6 << "Работа А: Хорошо оплачиваемая работа.";
        QTest::newRow("part 4") << "q36" << 4 << 7 << "3. Если бы Вы имели возможность";
    }

    void answersHaveTheirPartScaleAndItem()
    {
        QFETCH(QString, column);
        QFETCH(int, part);
        QFETCH(int, scale);
        QFETCH(QString, itemStart);
        const std::vector<Cell> row = rowOf(column);
        QCOMPARE(row[Type].text, QStringLiteral("integer"));
        QCOMPARE(row[Part].number, double(part));
        if (scale > 0) {
            QCOMPARE(row[Scale].number, double(scale));
        } else {
            // An answer outside the scales has a missing cell, not the number 0, and its meaning
            // says so in words.
            QCOMPARE(row[Scale].kind, Cell::Kind::Missing);
            QVERIFY(row[Meaning].text.contains(QStringLiteral("не входит ни в одну шкалу")));
        }
        QVERIFY2(row[Item].text.startsWith(itemStart), qPrintable(row[Item].text));
        // No carriage return may reach the item's text.
        QVERIFY(!row[Item].text.contains(QLatin1Char('\r')));
    }

    void pointsHaveTheScreensCaptions()
    {
        QCOMPARE(labelOf("q01", 1), QStringLiteral("Совсем мало самостоятельности"));
        QCOMPARE(labelOf("q01", 4), QStringLiteral("Средняя самостоятельность"));
        // Point 2 of this question has no caption, so the search comes back empty.
        QCOMPARE(labelOf("q01", 2), QString());
        QCOMPARE(labelOf("q22", 7), QStringLiteral("Очень доволен"));
        QCOMPARE(labelOf("q30", 5), QStringLiteral("Полностью предпочитаю Б"));
        QCOMPARE(labelOf("q35", 2), QStringLiteral("Может быть интересной и приятной"));
    }

    // Whatever a respondent chose, the code in the table is the codebook's code of the label
    // beside it.
    void codesInTheTableAreTheCodebooks()
    {
        const std::vector<Column> columns = tableColumns({});
        // Six rounds cover the six education values; the shorter lists wrap around. Round 5, for
        // instance, gives sex 1, age 1, education 5, standing 0 and standingInPosition 4. The two
        // standings run in opposite directions and agree only in round 2.
        for (int chosen = 0; chosen < 6; ++chosen) {
            StationRun run;
            PersonalData& p = run.personal;
            p.sex = chosen % 2;
            p.age = chosen % 4;
            p.education = chosen;
            p.standing = chosen % 5;
            p.standingInPosition = 4 - chosen % 5;
            // The values go through the written report and back, so the cells below come from
            // parsed text and not from the run itself.
            const ReadResult read =
                ReportParser().parse(StationReports::bytes(run), QStringLiteral("R.ZK.txt"));
            QVERIFY(read.ok());
            int checked = 0;
            // A column and its code are found by name, as neighbours X and X_code. Writing i + 1 <
            // size keeps the look ahead within the list and avoids the unsigned wrap of size - 1
            // on an empty one.
            for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
                if (columns[i + 1].name != columns[i].name + QStringLiteral("_code"))
                    continue;
                const Cell label = columns[i].cell(read.report);
                const Cell code = columns[i + 1].cell(read.report);
                QCOMPARE(code.kind, Cell::Kind::Number);
                QCOMPARE(labelOf(columns[i + 1].name, int(code.number)), label.text);
                ++checked;
            }
            // One pair for each of the five fields set above. Without this count the loop would
            // pass even if it found no pair at all.
            QCOMPARE(checked, 5);
        }
    }
};

QTEST_GUILESS_MAIN(CodebookTest)
#include "CodebookTest.moc"
