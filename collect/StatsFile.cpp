#include "StatsFile.h"

#include "CommandLine.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <memory>

#ifdef ORIN_HAVE_READSTAT
#include <readstat.h>
#endif

namespace StatsFile {

QByteArray fitted(const QString& text, qsizetype bytes, qsizetype characters)
{
    const QByteArray whole = text.toUtf8();
    if (whole.size() <= bytes && text.size() <= characters)
        return whole;
    const QByteArray ellipsis = QStringLiteral("…").toUtf8();
    QByteArray kept;
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair of surrogates is one character.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray next = text.mid(i, length).toUtf8();
        if (kept.size() + next.size() + ellipsis.size() > bytes || count + 2 > characters)
            break;
        kept += next;
        ++count;
        i += length - 1;
    }
    return kept + ellipsis;
}

#ifndef ORIN_HAVE_READSTAT

bool available()
{
    return false;
}

Result write(Format, const std::vector<Column>&, const std::vector<CollectedReport>&)
{
    Result result;
    result.error = QStringLiteral("эта сборка не пишет файлы SPSS и Stata");
    return result;
}

#else

namespace {

// What each format holds.
struct Limits
{
    const char* name; // for messages
    qsizetype variableLabelBytes;
    qsizetype variableLabelCharacters;
    qsizetype valueLabelBytes;
    qsizetype stringBytes;
};

constexpr Limits SpssLimits{"SPSS", 256, 256, 120, 32767};
constexpr Limits StataLimits{"Stata", 320, 80, 32000, 2045};

// SPSS counts seconds from 14 October 1582, Stata days (dates) or milliseconds (times) from
// 1 January 1960.
const QDate SpssEpoch(1582, 10, 14);
const QDate StataEpoch(1960, 1, 1);

ssize_t appendBytes(const void* data, size_t length, void* context)
{
    static_cast<QByteArray*>(context)->append(static_cast<const char*>(data),
                                              static_cast<qsizetype>(length));
    return static_cast<ssize_t>(length);
}

readstat_measure_t measureOf(const Column& column)
{
    switch (column.measure) {
    case Measure::Nominal:
        return READSTAT_MEASURE_NOMINAL;
    case Measure::Ordinal:
        return READSTAT_MEASURE_ORDINAL;
    case Measure::Scale:
        return READSTAT_MEASURE_SCALE;
    }
    return READSTAT_MEASURE_UNKNOWN;
}

QByteArray displayFormat(Format format, const Column& column, qsizetype width)
{
    const bool spss = format == Format::Spss;
    switch (column.type) {
    case ColumnType::Text:
        return (spss ? QByteArrayLiteral("A%1") : QByteArrayLiteral("%%1s"))
            .replace("%1", QByteArray::number(width));
    case ColumnType::Number:
        return spss ? "F8.2" : "%9.2f";
    case ColumnType::Integer:
        return spss ? "F8.0" : "%8.0g";
    case ColumnType::Date:
        return spss ? "SDATE10" : "%td";
    case ColumnType::Time:
        return spss ? "TIME8" : "%tcHH:MM:SS";
    }
    return {};
}

// One variable per column, with what it needs to take the cells.
struct Variable
{
    const Column* column = nullptr;
    readstat_variable_t* handle = nullptr;
    qsizetype width = 0; // a string's bytes
};

class Writer
{
public:
    Writer(Format format, const std::vector<CollectedReport>& reports)
        : m_format(format), m_limits(format == Format::Spss ? SpssLimits : StataLimits),
          m_reports(reports), m_writer(readstat_writer_init(), &readstat_writer_free)
    {
        readstat_set_data_writer(m_writer.get(), &appendBytes);
    }

    Result write(const std::vector<Column>& columns)
    {
        for (const Column& column : columns)
            addVariable(column);
        readstat_writer_t* w = m_writer.get();
        const long rows = static_cast<long>(m_reports.size());
        readstat_error_t status = m_format == Format::Spss
                                      ? readstat_begin_writing_sav(w, &m_result.bytes, rows)
                                      : beginStata(rows);
        for (const CollectedReport& report : m_reports) {
            if (status == READSTAT_OK)
                status = writeRow(report);
        }
        if (status == READSTAT_OK)
            status = readstat_end_writing(w);
        if (status != READSTAT_OK) {
            m_result.bytes.clear();
            m_result.error = QStringLiteral("не удалось записать файл %1: %2")
                                 .arg(QLatin1String(m_limits.name),
                                      QString::fromUtf8(readstat_error_message(status)));
        }
        return std::move(m_result);
    }

private:
    readstat_error_t beginStata(long rows)
    {
        // Version 118 (Stata 14) holds its text in UTF-8.
        readstat_writer_set_file_format_version(m_writer.get(), 118);
        return readstat_begin_writing_dta(m_writer.get(), &m_result.bytes, rows);
    }

    void addVariable(const Column& column)
    {
        Variable v;
        v.column = &column;
        readstat_type_t type = READSTAT_TYPE_DOUBLE;
        if (column.type == ColumnType::Text) {
            type = READSTAT_TYPE_STRING;
            v.width = 1;
            for (const CollectedReport& r : m_reports)
                v.width = std::max(v.width, column.cell(r).text.toUtf8().size());
            v.width = std::min(v.width, m_limits.stringBytes);
        } else if (column.type == ColumnType::Integer) {
            type = READSTAT_TYPE_INT32;
        }
        const QByteArray name = column.name.toLatin1();
        v.handle = readstat_add_variable(m_writer.get(), name.constData(), type,
                                         static_cast<size_t>(v.width));
        const QString& label = column.item.isEmpty() ? column.meaning : column.item;
        readstat_variable_set_label(
            v.handle, fitted(label, m_limits.variableLabelBytes, m_limits.variableLabelCharacters)
                          .constData());
        readstat_variable_set_format(v.handle,
                                     displayFormat(m_format, column, v.width).constData());
        readstat_variable_set_measure(v.handle, measureOf(column));
        if (!column.values.empty() && type == READSTAT_TYPE_INT32) {
            readstat_label_set_t* set =
                readstat_add_label_set(m_writer.get(), READSTAT_TYPE_INT32, name.constData());
            for (const ValueLabel& value : column.values) {
                readstat_label_int32_value(
                    set, value.code,
                    fitted(value.label, m_limits.valueLabelBytes, m_limits.valueLabelBytes)
                        .constData());
            }
            readstat_variable_set_label_set(v.handle, set);
        }
        m_variables.push_back(v);
    }

    readstat_error_t writeRow(const CollectedReport& report)
    {
        readstat_writer_t* w = m_writer.get();
        readstat_error_t status = readstat_begin_row(w);
        for (const Variable& v : m_variables) {
            if (status != READSTAT_OK)
                return status;
            status = insert(v, v.column->cell(report), report);
        }
        return status == READSTAT_OK ? readstat_end_row(w) : status;
    }

    readstat_error_t insert(const Variable& v, const Cell& cell, const CollectedReport& report)
    {
        readstat_writer_t* w = m_writer.get();
        const bool spss = m_format == Format::Spss;
        switch (cell.kind) {
        case Cell::Kind::Missing:
            return readstat_insert_missing_value(w, v.handle);
        case Cell::Kind::Text: {
            QByteArray text = cell.text.toUtf8();
            if (text.size() > v.width) {
                text = fitted(cell.text, v.width, v.width);
                m_result.notes << QStringLiteral("обрезан в файле %1: %2: столбец %3: текст "
                                                 "длиннее, чем вмещает строка формата; целиком "
                                                 "он есть в отчёте")
                                      .arg(QLatin1String(m_limits.name),
                                           CommandLine::quoted(report.sourceFile), v.column->name);
            }
            return readstat_insert_string_value(w, v.handle, text.constData());
        }
        case Cell::Kind::Number:
            return v.column->type == ColumnType::Integer
                       ? readstat_insert_int32_value(w, v.handle, static_cast<qint32>(cell.number))
                       : readstat_insert_double_value(w, v.handle, cell.number);
        case Cell::Kind::Date: {
            const qint64 days = (spss ? SpssEpoch : StataEpoch).daysTo(cell.date);
            return readstat_insert_double_value(w, v.handle,
                                                spss ? days * 86400.0 : static_cast<double>(days));
        }
        case Cell::Kind::Time: {
            const double ms = cell.time.msecsSinceStartOfDay();
            return readstat_insert_double_value(w, v.handle, spss ? ms / 1000.0 : ms);
        }
        }
        return READSTAT_OK;
    }

    Format m_format;
    Limits m_limits;
    const std::vector<CollectedReport>& m_reports;
    std::unique_ptr<readstat_writer_t, decltype(&readstat_writer_free)> m_writer;
    std::vector<Variable> m_variables;
    Result m_result;
};

} // namespace

bool available()
{
    return true;
}

Result write(Format format, const std::vector<Column>& columns,
             const std::vector<CollectedReport>& reports)
{
    return Writer(format, reports).write(columns);
}

#endif

} // namespace StatsFile
