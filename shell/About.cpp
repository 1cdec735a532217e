#include "About.h"

#include "AboutLayout.h"
#include "FontSetup.h"
#include "ResourcePaths.h"
#include "ShadowLabel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* centredLabel(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

TAboutBox::TAboutBox(const AboutTexts& texts, QWidget* parent)
    // A title with the window menu and the close button, no other button, and a size of its own.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(false);
    setFixedSize(AboutLayout::Box);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Whole-pixel advances, as Windows draws this face: the study's second line fits its 187 px
    // only so.
    QFont font = FontSetup::pixelFont(FontSetup::MsSansSerif, 11);
    font.setHintingPreference(QFont::PreferFullHinting);
    setFont(font);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(AboutLayout::Panel);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(AboutLayout::Icon);
    icon->setPixmap(QPixmap(QString::fromLatin1(ResourcePaths::ProgramIcon)));
    icon->setToolTip(QStringLiteral("Щёлкните здесь дважды!"));

    auto* title = new ShadowLabel(QStringLiteral("ORIN-Мотивация работой"), panel);
    title->setObjectName(QStringLiteral("ProductName"));
    title->setGeometry(AboutLayout::Title);
    font.setBold(true);
    title->setFont(font);

    auto* study = centredLabel(QStringLiteral("Исследование влияния содержания\n"
                                              "работы на мотивирование человека.\n") +
                                   texts.researcher,
                               AboutLayout::Study, panel);
    study->setObjectName(QStringLiteral("StudyLabel"));

    auto* separator = new QFrame(panel);
    separator->setObjectName(QStringLiteral("Bevel1"));
    separator->setGeometry(AboutLayout::Separator);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    centredLabel(QStringLiteral("Для связи:"), AboutLayout::Contact, panel)
        ->setObjectName(QStringLiteral("ContactLabel"));
    centredLabel(QStringLiteral("Сайт: ") + texts.web, AboutLayout::Web, panel)
        ->setObjectName(QStringLiteral("WebLabel"));
    auto* mail = centredLabel(QStringLiteral("Почта: ") + texts.email, AboutLayout::Mail, panel);
    mail->setObjectName(QStringLiteral("MailLabel"));
    mail->setWordWrap(true);
    if (!texts.author.isEmpty()) {
        auto* author = centredLabel(texts.author, AboutLayout::Author, panel);
        author->setObjectName(QStringLiteral("AuthorLabel"));
        author->setWordWrap(true);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(AboutLayout::OkButton);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

// A state that already holds returns early, so repeated rendering neither raises the box nor takes
// the focus back to it.
void TAboutBox::render(bool visible)
{
    if (visible == isVisible())
        return;
    if (!visible) {
        hide();
        return;
    }
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick()
{
    emit okClicked();
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Esc is told, not acted on (QDialog would reject and hide the box): the station decides
    // whether it closes the box. Enter presses the default button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit escapePressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Qt hides the window after this handler returns, so a slot that calls render(false) at once
    // still finds it visible and hides it itself.
    emit closedByUser();
}

// The base class runs first, as it may place the dialog itself. On a 1920 x 1080 screen at the
// origin the centres are (959, 539) and (148, 112), so the box goes to (811, 427).
void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_ok->setFocus();
}
