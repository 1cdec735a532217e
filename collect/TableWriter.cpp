#include "TableWriter.h"

#include "Cp1251.h"
#include "Resource.h"

#include <QStringBuilder>
#include <algorithm>

namespace {

// Short names of the seven scales for the header, in scale order.
const std::array<const char*, Resource::ScaleCount> ScaleColumns{
    "score1_motivating_potential", "score2_activation",  "score3_impact",   "score4_ownership",
    "score5_dissatisfaction",      "score6_growth_need", "score7_attitude",
};

} // namespace

QStringList TableWriter::header()
{
    QStringList columns{
        QStringLiteral("source_file"),
        QStringLiteral("date"),
        QStringLiteral("code"),
        QStringLiteral("name"),
        QStringLiteral("start_time"),
        QStringLiteral("end_time"),
        QStringLiteral("duration_s"),
        QStringLiteral("sex"),
        QStringLiteral("age"),
        QStringLiteral("education"),
        QStringLiteral("business_education"),
        QStringLiteral("academic_degree"),
        QStringLiteral("position"),
        QStringLiteral("standing"),
        QStringLiteral("standing_in_position"),
    };
    for (const char* name : ScaleColumns)
        columns << QString::fromLatin1(name);
    for (int step = 1; step <= Resource::LastQuestionStep; ++step)
        columns << QStringLiteral("q%1").arg(step, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("flags");
    return columns;
}

QStringList TableWriter::row(const CollectedReport& r) const
{
    const RunRecord& run = r.run;
    QStringList cells;
    cells.reserve(60);
    // With the regional formats known, the date and times are written in ISO 8601.
    const QString date = run.date.isValid() ? run.date.toString(Qt::ISODate) : r.dateText;
    const QString start =
        run.startTime.isValid() ? run.startTime.toString(Qt::ISODate) : r.startText;
    const QString end = run.endTime.isValid() ? run.endTime.toString(Qt::ISODate) : r.endText;
    cells << textCell(r.sourceFile) << textCell(date) << textCell(run.code) << textCell(run.name)
          << textCell(start) << textCell(end)
          << number(static_cast<double>(run.durationMs) / 1000.0);
    const PersonalData& p = run.personal;
    const auto choice = [&](std::size_t k) {
        return textCell(text(PersonalChoices[k].chosenIn(p)));
    };
    cells << choice(0) << choice(1) << choice(2) << textCell(p.businessEducation)
          << textCell(p.academicDegree) << textCell(p.position) << choice(3) << choice(4);
    for (const double score : run.scores)
        cells << number(score);
    // Points are one digit; shared texts spare an allocation per cell.
    static const auto digits = [] {
        std::array<QString, 10> texts;
        for (std::size_t d = 0; d < texts.size(); ++d)
            texts[d] = QString::number(d);
        return texts;
    }();
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const qint32 answer = run.answers[static_cast<std::size_t>(step)];
        cells << (answer >= 0 && answer <= 9 ? digits[static_cast<std::size_t>(answer)]
                                             : QString::number(answer));
    }
    QStringList flags;
    for (const ReportFlag& flag : r.flags) {
        flags << (flag.line > 0 ? QStringLiteral("строка %1: %2").arg(flag.line).arg(flag.message)
                                : flag.message);
    }
    cells << textCell(flags.join(QStringLiteral("; ")));
    return cells;
}

QString TableWriter::textCell(const QString& value) const
{
    // "=", "+", "-" or "@" first makes a spreadsheet read the cell as a formula; typed text
    // from a respondent must stay text. A lone "=", "+" or "@" is still read as one (and fails);
    // a lone "-" is plain text there, and common for "none", so it is kept as typed.
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!m_options.formulaGuard || value.isEmpty() || !formulaStarts.contains(value.front()))
        return value;
    if (value == QLatin1String("-"))
        return value;
    return QLatin1Char('\'') + value;
}

QString TableWriter::number(double value) const
{
    QString text = QString::number(value, 'f', 2);
    if (m_options.decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), m_options.decimalSeparator);
    return text;
}

QString TableWriter::field(const QString& value) const
{
    const QChar delimiter = m_options.delimiter;
    const bool needsQuotes = std::any_of(value.cbegin(), value.cend(), [delimiter](QChar c) {
        return c == delimiter || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') % quoted % QLatin1Char('"');
}

QByteArray TableWriter::write(const std::vector<CollectedReport>& reports, bool* lossy) const
{
    QString text;
    text.reserve(static_cast<qsizetype>(reports.size() + 1) * 400);
    const auto append = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += m_options.delimiter;
            text += field(cells[i]);
        }
        text += QStringLiteral("\r\n");
    };
    append(header());
    for (const CollectedReport& report : reports)
        append(row(report));

    if (m_options.encoding == TableOptions::Encoding::Windows1251) {
        if (lossy)
            *lossy = !Cp1251::canEncode(text);
        return Cp1251::encode(text);
    }
    if (lossy)
        *lossy = false;
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
