#include "SignInPanel.h"

#include "FontSetup.h"
#include "FormControls.h"
#include "ResourcePaths.h"
#include "SignInLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;

namespace {

QLineEdit* field(QGroupBox* box, const char* name, const QFont& font)
{
    auto* edit = lineField(box, name, SignInLayout::Field);
    Design::setFont(edit, font);
    setTextColour(edit, Qt::black);
    return edit;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           const QRect& geometry, const QFont& font, const char* picture,
                           const char* disabledPicture)
{
    auto* button = place<QPushButton>(parent, name, geometry);
    button->setText(caption);
    Design::setFont(button, font);
    button->setIcon(glyph(QString::fromLatin1(picture), QString::fromLatin1(disabledPicture)));
    Design::setIconSize(button, SignInLayout::ButtonGlyph);
    return button;
}

} // namespace

SignInPanel::SignInPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signInPanel"));
    setAutoFillBackground(true);
    const QFont font = FontSetup::pixelFont(FontSetup::MsSansSerif, 16);
    const SignInScreen initial;

    m_userBox = groupBox(this, "userBox", initial.userCaption, SignInLayout::UserBox, font, Maroon);
    m_user = field(m_userBox, "userOrCode", font);
    m_passwordBox = groupBox(this, "passwordBox", initial.passwordCaption,
                             SignInLayout::PasswordBox, font, Maroon);
    m_password = field(m_passwordBox, "passwordOrName", font);
    // The masking character of the sign-in is "*", whatever the style's own is.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    m_enter = pictureButton(this, "enterButton", QStringLiteral("Enter - Ввод"),
                            SignInLayout::EnterButton, font, ResourcePaths::EnterGlyph,
                            ResourcePaths::EnterGlyphDisabled);
    m_exit =
        pictureButton(this, "exitButton", QStringLiteral("Esc - Выход"), SignInLayout::ExitButton,
                      font, ResourcePaths::ExitGlyph, ResourcePaths::ExitGlyphDisabled);

    m_notice = place<QLabel>(this, "noticeLabel", SignInLayout::Notice);
    Design::setFont(m_notice, font);
    m_notice->setAlignment(Qt::AlignCenter);
    setTextColour(m_notice, Maroon);

    QWidget::setTabOrder(m_user, m_password);
    QWidget::setTabOrder(m_password, m_enter);
    QWidget::setTabOrder(m_enter, m_exit);

    connect(m_user, &QLineEdit::textEdited, this, &SignInPanel::userEdited);
    connect(m_password, &QLineEdit::textEdited, this, &SignInPanel::passwordEdited);
    connect(m_user, &QLineEdit::inputRejected, this, &SignInPanel::textRefused);
    connect(m_password, &QLineEdit::inputRejected, this, &SignInPanel::textRefused);
    connect(m_enter, &QPushButton::clicked, this, &SignInPanel::enterClicked);
    connect(m_exit, &QPushButton::clicked, this, &SignInPanel::exitClicked);
}

void SignInPanel::render(const SignInScreen& screen)
{
    for (QWidget* control : {static_cast<QWidget*>(m_userBox), static_cast<QWidget*>(m_passwordBox),
                             static_cast<QWidget*>(m_enter), static_cast<QWidget*>(m_exit)})
        setShown(control, screen.controlsShown);
    setTitle(m_userBox, screen.userCaption);
    setTitle(m_passwordBox, screen.passwordCaption);
    setLineText(m_user, screen.userOrCode);
    setLineText(m_password, screen.passwordOrName);
    if (m_notice->text() != screen.notice)
        m_notice->setText(screen.notice);
    const QLineEdit::EchoMode echo =
        screen.passwordMasked ? QLineEdit::Password : QLineEdit::Normal;
    if (m_password->echoMode() != echo)
        m_password->setEchoMode(echo);
}
