// Every text of every screen shows whole in its box, laid out with the fonts the controls
// really use: the sign-in, the identification, each of the 38 steps with its question or jobs,
// instruction and captions, the personal data, the thank-you screen and the refusal notices.

#include "AboutBox.h"
#include "AnswerScaleView.h"
#include "CaptionBox.h"
#include "ClippedTexts.h"
#include "CommonScreens.h"
#include "FontSetup.h"
#include "LayoutScale.h"
#include "Parts.h"
#include "ScreenFixture.h"
#include "ShadowLabel.h"

#include <QFontInfo>
#include <QTest>
#include <QTextLayout>

namespace {

// Where the station goes next, and what it shows there.
struct Screen
{
    QString name;
    QStringList clipped;
};

Screen look(const ScreenFixture& f, const QString& name)
{
    return Screen{name, ClippedTexts::of(f.form.get())};
}

// The road through every screen, one respondent's run and the notices on the way, in a window of
// this size.
QList<Screen> everyScreen(const QSize& window)
{
    QList<Screen> screens;
    {
        ScreenFixture f;
        f.requireOperator();
        f.form->resize(window);
        f.show();
        f.confirmAbout();
        screens << look(f, QStringLiteral("sign-in"));
        ScreenFixture::typeInto(f.control("userOrCode"), QStringLiteral("中"));
        screens << look(f, QStringLiteral("sign-in, a character refused"));
    }
    ScreenFixture f;
    f.form->resize(window);
    f.show();
    f.confirmAbout();
    screens << look(f, QStringLiteral("identification"));
    f.startRun();
    for (int step = 0; step <= 37; ++step) {
        f.goToStep(step);
        screens << look(f, QStringLiteral("step %1").arg(step));
        if (f.state.step != step)
            screens.back().clipped << QStringLiteral("not reached");
    }
    ScreenFixture::typeInto(f.control("positionField"), QStringLiteral("β"));
    screens << look(f, QStringLiteral("personal data, a character refused"));
    f.goToStep(38);
    screens << look(f, QStringLiteral("thank-you"));
    return screens;
}

QString faces()
{
    const ScreenFixture f;
    QStringList used;
    for (const char* name :
         {"instructionText", "questionText", "answerBox", "continueButton", "personalPanel"}) {
        const QFontInfo info(f.control(name)->font());
        used << QStringLiteral("%1 %2 px").arg(info.family()).arg(info.pixelSize());
    }
    return used.join(QStringLiteral(", "));
}

// The lines a caption's text takes in its box, as the box breaks them.
int linesOf(const CaptionBox& caption, const QString& text)
{
    QTextLayout layout(text, caption.shownFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(caption.textArea().width());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void shortCaptionsStandOnTheSecondLine_data();
    void shortCaptionsStandOnTheSecondLine();
    void captionsAreLegible_data();
    void captionsAreLegible();
    void aboutBoxShowsItsTextsWhole();
};

// In the design's own size, and scaled to each common screen (the scale factors of their desktops
// are taken by test_screen_scaling).
void TextFitTest::everyTextShowsWhole_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("the design's 1024 x 749") << LayoutScale::Design;
    for (const CommonScreens::Screen& screen : CommonScreens::All) {
        for (const CommonScreens::Area& area : CommonScreens::areas(screen))
            QTest::newRow(qPrintable(area.name)) << area.size;
    }
}

void TextFitTest::everyTextShowsWhole()
{
    QFETCH(QSize, window);
    {
        // A window system may hold a window to its screen (Wine to its X server's): the layout
        // then shows at another scale, which this size cannot be looked at with here
        // (test_screen_scaling takes every size offscreen).
        ScreenFixture f;
        f.form->resize(window);
        f.show();
        const QSize shown = f.form->size();
        if (LayoutScale::fitting(shown).area() != LayoutScale::fitting(window).area())
            QSKIP(qPrintable(QStringLiteral("the window system gives a window of %1x%2 only")
                                 .arg(shown.width())
                                 .arg(shown.height())));
    }
    QStringList clipped;
    for (const Screen& screen : everyScreen(window)) {
        for (const QString& text : screen.clipped)
            clipped << screen.name + QStringLiteral(": ") + text;
    }
    for (const QString& text : clipped)
        qInfo().noquote() << text;
    QVERIFY2(clipped.isEmpty(),
             qPrintable(QStringLiteral("with %1:\n").arg(faces()) + clipped.join(u'\n')));
}

// In parts 1 and 2 a caption of one or two lines stands on the box's second line, a longer one
// from the first, whether or not the content gave it a leading break; in the design's size, and
// on the smallest screen, where the captions break otherwise.
void TextFitTest::shortCaptionsStandOnTheSecondLine_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("the design's 1024 x 749") << LayoutScale::Design;
    QTest::newRow("800 x 600") << QSize(800, 600);
}

void TextFitTest::shortCaptionsStandOnTheSecondLine()
{
    QFETCH(QSize, window);
    QStringList misplaced;
    ScreenFixture f;
    f.form->resize(window);
    f.startRun();
    for (int step = 0; step <= Resource::Parts[1].lastStep; ++step) {
        f.goToStep(step);
        for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
            const CaptionBox& caption = *f.form->answerScale().pointCaption(k);
            if (!caption.isVisible())
                continue;
            QString body = caption.text();
            if (body.startsWith(u'\n'))
                body.remove(0, 1);
            const bool secondLine = caption.shownText().startsWith(u'\n');
            const int lines = linesOf(caption, body);
            if (secondLine != (lines <= 2) || caption.shownText().mid(secondLine ? 1 : 0) != body)
                misplaced << QStringLiteral("step %1, point %2: %3 lines, shown from line %4: %5")
                                 .arg(step)
                                 .arg(k)
                                 .arg(lines)
                                 .arg(secondLine ? 2 : 1)
                                 .arg(caption.text());
        }
    }
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(u'\n')));
}

void TextFitTest::captionsAreLegible_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("least");
    // Full screen, and maximised under a title with the taskbar hidden.
    for (const int title : {0, CommonScreens::TitleBar}) {
        const QString under = title ? QStringLiteral(", under a title") : QString();
        QTest::newRow(qPrintable(QStringLiteral("800x600") + under))
            << QSize(800, 600 - title) << 11;
        QTest::newRow(qPrintable(QStringLiteral("1024x768") + under))
            << QSize(1024, 768 - title) << 13;
    }
}

// The captions are the smallest text on the screen: in the narrow face, never below a legible
// size on the smallest screens, every caption of every step drawn so.
void TextFitTest::captionsAreLegible()
{
    QFETCH(QSize, window);
    QFETCH(int, least);
    ScreenFixture f;
    f.form->resize(window);
    f.show();
    if (f.form->size() != window)
        QSKIP("the window system gives the window another size");
    f.confirmAbout();
    f.startRun();
    QStringList small;
    for (int step = 0; step <= Resource::LastQuestionStep; ++step) {
        f.goToStep(step);
        for (int k = 1; k <= AnswerScale::MaxPoints; ++k) {
            const CaptionBox& caption = *f.form->answerScale().pointCaption(k);
            const QFontInfo shown(caption.shownFont());
            if (caption.isVisible() && !caption.text().isEmpty() &&
                (shown.pixelSize() < least ||
                 shown.family() != QLatin1String(FontSetup::CaptionFace)))
                small << QStringLiteral("step %1, point %2: %3 %4 px")
                             .arg(step)
                             .arg(k)
                             .arg(shown.family())
                             .arg(shown.pixelSize());
        }
    }
    QVERIFY2(small.isEmpty(), qPrintable(small.join(u'\n')));
}

// With the texts an installation without settings shows.
void TextFitTest::aboutBoxShowsItsTextsWhole()
{
    const AboutBox box(InstallationSettings(QStringLiteral("no-such-settings.ini")).aboutTexts());
    QStringList clipped = ClippedTexts::of(&box);
    const auto* title = box.findChild<const ShadowLabel*>();
    QVERIFY(title);
    // Its shadow takes a pixel to the right and below.
    clipped << ClippedTexts::ofPainted(title, title->rect().adjusted(0, 0, -1, -1),
                                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                       title->text());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
