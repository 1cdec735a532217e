#include "Workbook.h"

#include "CommandLine.h"

#include <QFile>
#include <QTemporaryDir>

#ifdef ORIN_HAVE_XLSX
#include <xlsxwriter.h>
#endif

namespace Workbook {

QString cutMessage(const CutCell& cut, const QString& wholeIn)
{
    QString message = QStringLiteral("обрезан в книге: %1: столбец %2: текст длиннее, чем вмещает "
                                     "ячейка; целиком он есть в ")
                          .arg(CommandLine::quoted(cut.file), cut.column);
    message += wholeIn.isEmpty() ? QStringLiteral("отчёте")
                                 : QStringLiteral("таблице %1").arg(CommandLine::quoted(wholeIn));
    return message;
}

#ifndef ORIN_HAVE_XLSX

bool available()
{
    return false;
}

// The signature is the same as in the other build, so callers compile either way; here the
// arguments are not read and the error is always set.
Result write(const QString&, const std::vector<Column>&, const std::vector<CollectedReport>&,
             const std::vector<Sheet>&)
{
    Result result;
    result.error = QStringLiteral("эта сборка не пишет xlsx");
    return result;
}

#else

namespace {

// The most characters a spreadsheet cell holds.
constexpr qsizetype MaxCellText = 32767;
// Columns are as wide as their widest cell, within these bounds (in characters).
constexpr int NarrowestColumn = 5;
constexpr int WidestColumn = 60;

// Writes cells into one workbook with its few shared formats, and keeps each column as wide as
// what it holds.
class SheetWriter
{
public:
    explicit SheetWriter(lxw_workbook* book) : m_book(book)
    {
        // Formats belong to the workbook, which frees them when it is closed, so one set serves
        // every sheet.
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
        m_decimals = workbook_add_format(book);
        format_set_num_format(m_decimals, "0.00");
        m_date = workbook_add_format(book);
        format_set_num_format(m_date, "yyyy-mm-dd");
        m_time = workbook_add_format(book);
        format_set_num_format(m_time, "hh:mm:ss");
    }

    // The header fixes how many columns the sheet has: widen() indexes m_widths without a check,
    // so no later row may be longer than the header.
    void start(const QString& title, const QStringList& header)
    {
        // The widths gathered so far are those of the sheet before, and must be applied before
        // m_sheet and m_widths are replaced.
        finish();
        m_sheet = workbook_add_worksheet(m_book, title.toUtf8().constData());
        m_widths.assign(static_cast<std::size_t>(header.size()), NarrowestColumn);
        for (qsizetype c = 0; c < header.size(); ++c) {
            writeText(0, static_cast<lxw_col_t>(c), header[c], m_bold);
            // Room for the filter's button too.
            widen(static_cast<lxw_col_t>(c), static_cast<int>(header[c].size()) + 3);
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
    }

    // Returns false when the text was cut to fit the cell.
    bool write(lxw_row_t row, lxw_col_t col, const Cell& cell)
    {
        switch (cell.kind) {
        case Cell::Kind::Missing:
            return true;
        case Cell::Kind::Number:
            worksheet_write_number(m_sheet, row, col, cell.number,
                                   cell.decimals > 0 ? m_decimals : nullptr);
            // The width is estimated from the decimals, not the digits: none gives 4, which
            // widen() makes 5, and two give 6, which becomes 7.
            widen(col, 4 + cell.decimals);
            return true;
        case Cell::Kind::Date: {
            // Spreadsheets count days from 1900; a date outside their range stays text.
            const QDate& d = cell.date;
            // An invalid date has year 0 and takes this path too; its text is empty, so the cell
            // stays blank.
            if (d.year() < 1900 || d.year() > 9999)
                return writeText(row, col, d.toString(Qt::ISODate), nullptr);
            lxw_datetime at{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(m_sheet, row, col, &at, m_date);
            widen(col, 10);
            return true;
        }
        case Cell::Kind::Time: {
            const QTime& t = cell.time;
            // With no date part the value is a bare fraction of a day: 06:00 is 0.25. Milliseconds
            // travel in the seconds, 5 s 250 ms as 5.25.
            lxw_datetime at{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            worksheet_write_datetime(m_sheet, row, col, &at, m_time);
            widen(col, 8);
            return true;
        }
        case Cell::Kind::Text:
            return writeText(row, col, cell.text, nullptr);
        }
        return true;
    }

    // Acts on the current sheet, so it has to be called before the next start() or finish(), and
    // it needs at least one column. With lastRow 0 the filter covers the header alone.
    void filterAll(lxw_row_t lastRow)
    {
        worksheet_autofilter(m_sheet, 0, 0, lastRow, static_cast<lxw_col_t>(m_widths.size() - 1));
    }

    // Sets the widths of the sheet being written.
    void finish()
    {
        // There is no sheet before the first start() nor after a finish(), and the call then does
        // nothing.
        if (!m_sheet)
            return;
        for (std::size_t c = 0; c < m_widths.size(); ++c) {
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 m_widths[c], nullptr);
        }
        m_sheet = nullptr;
    }

private:
    bool writeText(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format)
    {
        // An empty text writes no cell and does not count as cut.
        if (text.isEmpty())
            return true;
        // Never more characters than the cell holds (a pair of surrogates is one character).
        const bool fits = text.size() <= MaxCellText;
        // 32768 characters are cut to 32767. If the cut falls inside a surrogate pair, the half
        // left at the end goes too, leaving 32766, since a lone half has no valid UTF-8 form.
        QString kept = fits ? text : text.left(MaxCellText);
        if (!fits && kept.back().isHighSurrogate())
            kept.chop(1);
        worksheet_write_string(m_sheet, row, col, kept.toUtf8().constData(), format);
        widen(col, static_cast<int>(std::min<qsizetype>(kept.size(), WidestColumn)));
        return fits;
    }

    void widen(lxw_col_t col, int width)
    {
        int& current = m_widths[col];
        // One character of margin is added and a column never shrinks: 8 gives 9, a later 6 leaves
        // it at 9, and 80 stops at 60.
        current = std::clamp(std::max(current, width + 1), NarrowestColumn, WidestColumn);
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold;
    lxw_format* m_decimals;
    lxw_format* m_date;
    lxw_format* m_time;
    std::vector<int> m_widths;
};

} // namespace

bool available()
{
    return true;
}

Result write(const QString& tableTitle, const std::vector<Column>& columns,
             const std::vector<CollectedReport>& reports, const std::vector<Sheet>& sheets)
{
    Result result;
    // libxlsxwriter writes a named file; the bytes go out through the caller's target.
    QTemporaryDir scratch;
    // The folder and the book in it are deleted when scratch goes out of scope, so the bytes must
    // be read before this function returns.
    if (!scratch.isValid()) {
        result.error = QStringLiteral("не удалось создать временную папку для книги: ") +
                       scratch.errorString();
        return result;
    }
    const QString path = scratch.filePath(QStringLiteral("table.xlsx"));
    lxw_workbook_options options{};
    // Rows go to disk as they are written: a table of any size takes little memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book) {
        result.error = QStringLiteral("не удалось начать книгу xlsx");
        return result;
    }

    SheetWriter writer(book);
    QStringList names;
    for (const Column& column : columns)
        names << column.name;
    writer.start(tableTitle, names);
    lxw_row_t row = 0;
    for (const CollectedReport& report : reports) {
        ++row;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A cut text does not stop the writing; it is noted by report and column for the
            // caller to tell.
            if (!writer.write(row, static_cast<lxw_col_t>(c), columns[c].cell(report)))
                result.cut.push_back({report.sourceFile, columns[c].name});
        }
    }
    writer.filterAll(row);
    // Cuts in these sheets are not recorded: result.cut speaks of the table only.
    for (const Sheet& sheet : sheets) {
        writer.start(sheet.title, sheet.header);
        lxw_row_t r = 0;
        for (const std::vector<Cell>& cells : sheet.rows) {
            ++r;
            for (std::size_t c = 0; c < cells.size(); ++c)
                writer.write(r, static_cast<lxw_col_t>(c), cells[c]);
        }
    }
    // No start() follows the last sheet, so its widths are set here.
    writer.finish();

    // Closing is what completes the file, and it frees the book even when it fails; the writer
    // must not be used afterwards.
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR) {
        result.error = QStringLiteral("не удалось записать книгу xlsx: ") +
                       QString::fromUtf8(lxw_strerror(closed));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("не удалось прочитать записанную книгу: ") +
                       CommandLine::fileProblem(file);
        return result;
    }
    result.bytes = file.readAll();
    return result;
}

#endif

} // namespace Workbook
