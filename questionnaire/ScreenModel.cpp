#include "ScreenModel.h"

#include "FormTexts.h"

SurveyScreen::SurveyScreen()
{
    mInstruction.lines = textLines(FormTexts::Part1Instruction);
    gbAnswer.caption = QStringLiteral("Шкала оценок");
    personal.ed31 = personal.ed32 = personal.ed33 = text(FormTexts::FieldPlaceholder);
}

SignInScreen::SignInScreen()
    : userCaption(QStringLiteral("Введите имя пользователя")),
      passwordCaption(QStringLiteral("Введите пароль"))
{
}
