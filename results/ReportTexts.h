#pragma once

// The fixed texts of the report's lines, shared by the report writer and by whatever reads the
// reports back, so the two cannot drift apart. The three field labels are padded on the left to
// end in one column.
namespace ReportTexts {

inline constexpr const char* StartPrefix = "Время начала теста : ";
inline constexpr const char* EndPrefix = "Время окончания теста : ";
inline constexpr const char* DurationPrefix = "Время выполнения теста : ";
inline constexpr const char* DurationSuffix = " сек";
inline constexpr const char* SexPrefix = " Пол - ";
inline constexpr const char* AgePrefix = " Возраст - ";
inline constexpr const char* EducationPrefix = " Образование - ";
inline constexpr const char* BusinessEducationPrefix = "Наличие образования в области бизнеса - ";
inline constexpr const char* DegreePrefix = "               Наличие ученой степени - ";
inline constexpr const char* PositionPrefix = "        Название занимаемой должности - ";
inline constexpr const char* StandingPrefix = " Стаж работы на данном предприятии - ";
inline constexpr const char* StandingInPositionPrefix = " Время работы в данной должности - ";
inline constexpr const char* Title =
    "Исследование влияния содержания работы на мотивирование человека";
inline constexpr const char* AnswersHeading = "Ответы на вопросы";
// Between a score and its scale's label.
inline constexpr const char* ScoreSeparator = "  ";

} // namespace ReportTexts
