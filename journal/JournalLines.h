#pragma once

#include "RunEvent.h"

#include <QByteArray>
#include <QStringView>
#include <optional>

struct RunRecord;

// The journal's lines: one per event, UTF-8 text ended by LF, fields apart by tabs (no field
// the station takes can hold a tab), first the milliseconds since the run's start with three
// decimals (an older journal's whole milliseconds are read too):
//
//     0.000       начало  код: К-17  обследуемый: Ёлкина А.Б.  дата: 2026-12-22  время:
//     09:30:00.000
//                         прохождение: 5f0c8a3e-6d1b-4c2e-9a47-1b2c3d4e5f60
//     0.412       шаг 0   на экране
//     4.906       шаг 0   кадр на дисплее
//     1520.318    шаг 0   выбран балл 4   клавиша
//     2100.052    шаг 0   продолжение     мышь
//     905000.730  личные данные  Пол: Женский
//     910050.100  конец   отчёт: /home/lab/Results/К-17.ZK.txt
//
// The opening line ends in the run's id (RunRecord::id), on the same line; a journal written
// before runs had one ends at the time, and still reads. A choice's and a Continue's line end
// with what gave them (клавиша, мышь), where it is known. The writer and the recovery of
// interrupted runs share this one description.
namespace JournalLines {

// The event's line; an Opened event takes the code, name, date, start time and id from `run`.
QByteArray line(const RunEvent& event, const RunRecord& run);

// The event of a line (without its LF); an Opened line fills in `run`'s code, name, date, start
// time and id (null where the line has none). None for a line that is not one of the journal's.
std::optional<RunEvent> parse(QStringView line, RunRecord& run);

} // namespace JournalLines
