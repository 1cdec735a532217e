#include "ScreenModel.h"

#include "Parts.h"

SurveyScreen::SurveyScreen()
{
    // The first part's instruction and answer-box caption, while the operator signs in.
    instructionText.lines = textLines(Resource::Parts.front().instruction);
    answerBox.caption = text(Resource::Parts.front().scaleCaption);
    for (QString PersonalData::*field : PersonalTexts)
        personal.*field = text(FieldPlaceholder);
}

SignInScreen::SignInScreen()
    : userCaption(QStringLiteral("Введите имя пользователя")),
      passwordCaption(QStringLiteral("Введите пароль"))
{
}
