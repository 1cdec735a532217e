#include "AboutBox.h"

#include "AboutLayout.h"
#include "DesignScale.h"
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
    Design::place(label, geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

AboutBox::AboutBox(const AboutTexts& texts, QWidget* parent)
    // A title with the window menu and the close button, no other button, and a size of its own.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setModal(false);
    // Before the controls, which it places: the box scales with the main window's layout.
    m_design = new DesignScale(this);
    setFixedSize(AboutLayout::Box);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Whole-pixel advances, as Windows draws this face: the study's second line fits its 187 px
    // only so.
    QFont font = FontSetup::pixelFont(FontSetup::MsSansSerif, 11);
    font.setHintingPreference(QFont::PreferFullHinting);
    Design::setFont(this, font);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("aboutPanel"));
    Design::place(panel, AboutLayout::Panel);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    Design::place(icon, AboutLayout::Icon);
    icon->setPixmap(QPixmap(QString::fromLatin1(ResourcePaths::ProgramIcon)));
    icon->setScaledContents(true);
    icon->setToolTip(QStringLiteral("Щёлкните здесь дважды!"));

    auto* title = new ShadowLabel(QStringLiteral("ORIN-Мотивация работой"), panel);
    title->setObjectName(QStringLiteral("ProductName"));
    Design::place(title, AboutLayout::Title);
    font.setBold(true);
    Design::setFont(title, font);

    auto* study = centredLabel(QStringLiteral("Исследование влияния содержания\n"
                                              "работы на мотивирование человека.\n") +
                                   texts.researcher,
                               AboutLayout::Study, panel);
    study->setObjectName(QStringLiteral("StudyLabel"));

    auto* separator = new QFrame(panel);
    separator->setObjectName(QStringLiteral("aboutSeparator"));
    Design::place(separator, AboutLayout::Separator);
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
    m_ok->setObjectName(QStringLiteral("okButton"));
    Design::place(m_ok, AboutLayout::OkButton);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &AboutBox::okPressed);
}

void AboutBox::render(bool visible)
{
    if (visible == isVisible())
        return;
    if (!visible) {
        hide();
        return;
    }
    // At the main window's scale as it is now; showEvent puts it in the middle of the screen.
    if (const QWidget* window = parentWidget()) {
        m_design->fit(window->size());
        setFixedSize(m_design->scale().size(AboutLayout::Box));
    }
    show();
    raise();
    activateWindow();
}

void AboutBox::centre()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().center() - rect().center());
}

void AboutBox::okPressed()
{
    emit okClicked();
}

void AboutBox::keyPressEvent(QKeyEvent* event)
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

void AboutBox::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closedByUser();
}

void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centre();
    m_ok->setFocus();
}
