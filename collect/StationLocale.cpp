#include "StationLocale.h"

#include "ReportParser.h"

#include <QStringList>

namespace StationLocale {

namespace {

// The reports' dates and start times in one candidate's formats; none when one does not read.
std::optional<std::vector<std::pair<QDate, QTime>>>
readAll(const RegionalFormats& formats, const std::vector<CollectedReport>& reports)
{
    std::vector<std::pair<QDate, QTime>> values;
    for (const CollectedReport& r : reports) {
        const QDate date = readPrintedDate(formats, r.dateText);
        const QTime start = readPrintedTime(formats, r.startText);
        const bool endReads = r.endText.isEmpty() || readPrintedTime(formats, r.endText).isValid();
        if (!date.isValid() || !start.isValid() || !endReads)
            return std::nullopt;
        values.emplace_back(date, start);
    }
    return values;
}

} // namespace

const std::vector<Candidate>& candidates()
{
    static const std::vector<Candidate> all = [] {
        std::vector<Candidate> list;
        for (const char* name :
             {"ru_RU", "en_US", "uk_UA", "be_BY", "kk_KZ", "de_DE", "en_GB", "fr_FR", "C"}) {
            const QString locale = QString::fromLatin1(name);
            list.push_back({locale, RegionalFormats::fromLocale(QLocale(locale))});
        }
        return list;
    }();
    return all;
}

Choice choose(const std::vector<CollectedReport>& reports, const std::vector<Candidate>& among)
{
    Choice choice;
    std::optional<std::vector<std::pair<QDate, QTime>>> chosen;
    for (const Candidate& c : among) {
        const auto values = readAll(c.formats, reports);
        if (!values)
            continue;
        if (!chosen) {
            chosen = values;
            choice.formats = c.formats;
            choice.name = c.name;
        } else if (*values != *chosen) {
            choice.problem = QStringLiteral("даты и время отчётов читаются по-разному в "
                                            "региональных настройках %1 и %2: укажите --locale")
                                 .arg(choice.name, c.name);
            choice.formats.reset();
            return choice;
        }
    }
    if (!chosen) {
        QStringList names;
        for (const Candidate& c : among)
            names << c.name;
        choice.problem = QStringLiteral("ни одни из региональных настроек (%1) не читают даты и "
                                        "время всех отчётов: укажите --locale")
                             .arg(names.join(QStringLiteral(", ")));
    }
    return choice;
}

} // namespace StationLocale
