#pragma once

// What the station's files (the report and the run's journal) write for each personal-data
// item. They are the bytes the screen shows today, named apart from the screen's texts
// (PersonalItems), so that a change to what a screen shows cannot change a file format
// unnoticed; orin-collect and the journal's reader read these back to the item's index.

#include "PersonalData.h"

#include <array>
#include <span>

namespace FileTokens {

inline constexpr std::array<const char*, 2> Sex{"Мужской", "Женский"};
inline constexpr std::array<const char*, 4> Age{"Менее 25", "25-40", "40-55", "55 и более"};
inline constexpr std::array<const char*, 6> Education{
    "Школа", "СПТУ", "Колледж", "Техникум", "Высшее-Техническое", "Высшее-Гуманитарное"};
inline constexpr std::array<const char*, 5> Standing{"до 0,5 лет", "0,5-2 года", "2-5 лет",
                                                     "5-10 лет", "свыше 10 лет"};

// In the order of PersonalChoices.
inline constexpr std::array<std::span<const char* const>, PersonalChoices.size()> ChoiceItems{
    Sex, Age, Education, Standing, Standing};

// Each choice offers as many items on screen as the files know.
constexpr bool tokensFitChoices()
{
    for (std::size_t k = 0; k < PersonalChoices.size(); ++k) {
        if (ChoiceItems[k].size() != PersonalChoices[k].items.size())
            return false;
    }
    return true;
}
static_assert(tokensFitChoices());

// What the files write for item `index` of choice `choice`; nullptr when none is chosen.
constexpr const char* choiceItem(std::size_t choice, int index)
{
    const std::span<const char* const> items = ChoiceItems[choice];
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace FileTokens
