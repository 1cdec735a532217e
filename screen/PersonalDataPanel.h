#pragma once

#include "ScreenModel.h"

#include <QFrame>
#include <array>

class QButtonGroup;
class QLineEdit;

// pa4, the personal-data panel: five radio groups and three fields. What the respondent chooses
// or types goes straight into the screen model's personal data; `edited` then asks for a render.
class PersonalDataPanel final : public QFrame
{
    Q_OBJECT

public:
    PersonalDataPanel(QWidget* parent, PersonalData& data);

    void render();

    QButtonGroup* radioGroup(int PersonalData::*choice) const;

signals:
    void edited();
    // A key or a paste that a field did not take.
    void textRefused();

private:
    struct Group
    {
        int PersonalData::*choice;
        QButtonGroup* buttons;
    };
    struct Field
    {
        QString PersonalData::*text;
        QLineEdit* edit;
    };

    PersonalData& m_data;
    std::array<Group, 5> m_groups{};
    std::array<Field, 3> m_fields{};
};
