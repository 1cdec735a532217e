#pragma once

// Where the personal-data panel personalPanel and its controls stand, in pixels, what its labels
// say and its font. Header only, for programs that draw the same panel without the screen library:
// the benchmarks' floor.

#include "FontSetup.h"
#include "PersonalData.h"

#include <QRect>
#include <array>

namespace PersonalDataLayout {

inline constexpr QRect Panel{8, 368, 1012, 313};

inline QFont font()
{
    return FontSetup::pixelFont(FontSetup::MsSansSerif, 16);
}

// One radio group a choice of PersonalChoices, in that order.
struct RadioGroupLayout
{
    const char* name;
    const char* caption;
    QRect geometry;
};

inline constexpr std::array<RadioGroupLayout, PersonalChoices.size()> RadioGroups{{
    {"sexChoice", "1. Пол", {8, 3, 121, 70}},
    {"ageChoice", "2. Возраст", {8, 80, 121, 112}},
    {"educationChoice", "3. Образование", {136, 3, 209, 190}},
    {"standingChoice", "4. Стаж работы на данном предприятии", {352, 3, 337, 190}},
    {"standingInPositionChoice", "5. Время работы в данной должности", {696, 3, 305, 190}},
}};

struct LabelLayout
{
    const char* name;
    const char* text;
    QRect geometry;
    Qt::Alignment alignment;
};

inline constexpr std::array<LabelLayout, 3> Labels{{
    {"businessEducationLabel",
     "Наличие образования в области бизнеса",
     {8, 200, 314, 20},
     Qt::AlignLeft | Qt::AlignTop},
    {"academicDegreeLabel",
     "Наличие ученой степени",
     {128, 240, 189, 20},
     Qt::AlignRight | Qt::AlignTop},
    {"positionLabel",
     "Название занимаемой должности",
     {57, 280, 260, 20},
     Qt::AlignRight | Qt::AlignTop},
}};

// One field a text of PersonalTexts, in that order.
struct FieldLayout
{
    const char* name;
    QRect geometry;
};

inline constexpr std::array<FieldLayout, PersonalTexts.size()> Fields{{
    {"businessEducationField", {328, 200, 673, 28}},
    {"academicDegreeField", {328, 240, 673, 28}},
    {"positionField", {328, 280, 673, 28}},
}};

// The items fill the group below its caption in equal rows, as a radio group arranges them.
// `inside` is the group's contents rectangle, below its caption.
inline QRect itemGeometry(const QRect& inside, int groupWidth, int item, int count)
{
    const int rowHeight = inside.height() / count;
    const int top = inside.top() + (inside.height() % count) / 2;
    return QRect(8, top + item * rowHeight, groupWidth - 10, rowHeight);
}

} // namespace PersonalDataLayout
