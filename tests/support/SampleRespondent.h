#pragma once

#include "ScreenModel.h"

#include <QList>

// The respondent of the report fixture tests/results/fixtures/report-all-choices.txt: code
// "К-17", name "Ёлкина А.Б.", every personal-data choice made, 754.321 s from start to end.
namespace SampleRespondent {

inline QList<int> answers()
{
    return {1, 2, 3, 4, 5, 7, 7, 6, 6, 6, 2, 2, 2, 2, 3, 4, 4, 4,
            4, 4, 1, 2, 3, 4, 5, 6, 3, 1, 1, 1, 1, 1, 2, 3, 2, 2};
}

inline PersonalData everyChoice()
{
    PersonalData p;
    p.rgSex = 1;
    p.rgAge = 2;
    p.rgEducation = 5;
    p.rgStanding = 0;
    p.rgStandingPr = 4;
    p.ed31 = QStringLiteral("Да");
    p.ed32 = QStringLiteral("Нет");
    p.ed33 = QStringLiteral("Инженер №2");
    return p;
}

inline constexpr int elapsedMs = 754321;

} // namespace SampleRespondent
