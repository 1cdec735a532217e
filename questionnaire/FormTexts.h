#pragma once

// Constant texts of the main window that the core also needs: the items of the personal-data
// radio groups, which the report repeats.

#include <array>

namespace FormTexts {

inline constexpr std::array<const char*, 2> SexItems{"Мужской", "Женский"};
inline constexpr std::array<const char*, 4> AgeItems{"Менее 25", "25-40", "40-55", "55 и более"};
inline constexpr std::array<const char*, 6> EducationItems{
    "Школа", "СПТУ", "Колледж", "Техникум", "Высшее-Техническое", "Высшее-Гуманитарное"};
inline constexpr std::array<const char*, 5> StandingItems{"до 0,5 лет", "0,5-2 года", "2-5 лет",
                                                          "5-10 лет", "свыше 10 лет"};

// The item of a radio group, or nullptr when no item (or no valid one) is chosen.
template <std::size_t N>
constexpr const char* chosenItem(const std::array<const char*, N>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

// The text that the three personal-data fields hold until the respondent types.
inline constexpr const char* FieldPlaceholder = "Text";

} // namespace FormTexts
