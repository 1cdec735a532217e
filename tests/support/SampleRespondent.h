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
    p.sex = 1;
    p.age = 2;
    p.education = 5;
    p.standing = 0;
    p.standingInPosition = 4;
    p.businessEducation = QStringLiteral("Да");
    p.academicDegree = QStringLiteral("Нет");
    p.position = QStringLiteral("Инженер №2");
    return p;
}

inline constexpr int elapsedMs = 754321;

} // namespace SampleRespondent
