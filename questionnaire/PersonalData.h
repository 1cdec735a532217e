#pragma once

// The respondent's personal data: five choices, each the index of an item of its group (-1 while
// none is chosen), and three typed texts. The groups' items are listed once, here; the screen
// shows them, the report writes the chosen one, the collector reads it back to its index.

#include <QString>
#include <array>
#include <span>

struct PersonalData
{
    int sex = -1;
    int age = -1;
    int education = -1;
    int standing = -1;           // length of service at this enterprise
    int standingInPosition = -1; // time in the present position
    QString businessEducation;   // any education in business
    QString academicDegree;
    QString position; // the name of the position held

    bool operator==(const PersonalData&) const = default;
};

namespace PersonalItems {

inline constexpr std::array<const char*, 2> Sex{"Мужской", "Женский"};
inline constexpr std::array<const char*, 4> Age{"Менее 25", "25-40", "40-55", "55 и более"};
inline constexpr std::array<const char*, 6> Education{
    "Школа", "СПТУ", "Колледж", "Техникум", "Высшее-Техническое", "Высшее-Гуманитарное"};
inline constexpr std::array<const char*, 5> Standing{"до 0,5 лет", "0,5-2 года", "2-5 лет",
                                                     "5-10 лет", "свыше 10 лет"};

} // namespace PersonalItems

// One choice of the personal data and the items it offers, in the order shown.
struct PersonalChoice
{
    int PersonalData::*value;
    std::span<const char* const> items;

    // The chosen item's text, or nullptr when no item (or no valid one) is chosen.
    constexpr const char* item(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < items.size()
                   ? items[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    const char* chosenIn(const PersonalData& data) const { return item(data.*value); }
};

// In the order of the panel's groups (and of the report's lines).
inline constexpr std::array<PersonalChoice, 5> PersonalChoices{{
    {&PersonalData::sex, PersonalItems::Sex},
    {&PersonalData::age, PersonalItems::Age},
    {&PersonalData::education, PersonalItems::Education},
    {&PersonalData::standing, PersonalItems::Standing},
    {&PersonalData::standingInPosition, PersonalItems::Standing},
}};

// The three typed texts, in the order of the panel's fields.
inline constexpr std::array<QString PersonalData::*, 3> PersonalTexts{
    &PersonalData::businessEducation, &PersonalData::academicDegree, &PersonalData::position};

// The text that the three personal-data fields hold until the respondent types.
inline constexpr const char* FieldPlaceholder = "Text";
