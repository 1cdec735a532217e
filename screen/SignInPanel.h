#pragma once

#include "ScreenModel.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// signInPanel: the operator's sign-in, whose two fields then identify the respondent. Typing is
// passed on as `userEdited` / `passwordEdited` (typing a field refused as `textRefused`), the
// buttons as `enterClicked` / `exitClicked`.
class SignInPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit SignInPanel(QWidget* parent);

    void render(const SignInScreen& screen);

    QLineEdit* userOrCode() const { return m_user; }
    QLineEdit* passwordOrName() const { return m_password; }

signals:
    void userEdited(const QString& text);
    void passwordEdited(const QString& text);
    void textRefused();
    void enterClicked();
    void exitClicked();

private:
    QGroupBox* m_userBox;
    QLineEdit* m_user;
    QGroupBox* m_passwordBox;
    QLineEdit* m_password;
    QPushButton* m_enter;
    QPushButton* m_exit;
    QLabel* m_notice;
};
