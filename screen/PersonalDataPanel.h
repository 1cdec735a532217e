#pragma once

#include "ScreenModel.h"

#include <QFrame>
#include <array>

class QButtonGroup;
class QLineEdit;

// personalPanel, the personal-data panel: five radio groups and three fields. A choice is passed on
// as `choiceMade` (the choice's index in PersonalChoices, the item's), typing as `textEdited` (the
// field's index in PersonalTexts, its text); render() shows the model's personal data.
class PersonalDataPanel final : public QFrame
{
    Q_OBJECT

public:
    explicit PersonalDataPanel(QWidget* parent);

    void render(const PersonalData& data);

signals:
    void choiceMade(int choice, int item);
    void textEdited(int field, const QString& text);
    // A key or a paste that a field did not take.
    void textRefused();

private:
    std::array<QButtonGroup*, PersonalChoices.size()> m_groups{};
    std::array<QLineEdit*, PersonalTexts.size()> m_fields{};
};
