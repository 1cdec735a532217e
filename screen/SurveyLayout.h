#pragma once

// Where the survey panel's boxes stand, in pixels, what their fixed captions say and which fonts
// their texts are drawn in; the answer scale's places are in ScaleGeometry.h, the personal-data
// panel's in PersonalDataLayout.h. Header only, for programs that draw the same screen without
// the screen library: the benchmarks' floor.

#include "FontSetup.h"
#include "LayoutScale.h"

#include <QRect>

namespace SurveyLayout {

inline constexpr QRect InstructionBox{8, 8, 1008, 353};
inline constexpr QRect InstructionText{8, 24, 990, 321};
inline constexpr const char* InstructionTitle = " Инструкция к анкете ";
inline constexpr QRect QuestionBox{128, 368, 769, 116};
inline constexpr QRect QuestionText{16, 24, 744, 81};
inline constexpr QRect JobABox{150, 366, 315, 131};
inline constexpr QRect JobBBox{560, 366, 313, 131};
inline constexpr QRect JobText{8, 24, 297, 98};
inline constexpr const char* JobATitle = "Работа А.";
inline constexpr const char* JobBTitle = "Работа Б.";
inline constexpr QRect ContinueButton{792, 688, 222, 30};
// Along the bottom edge, across the whole width.
inline constexpr int StatusBarHeight = 22;
inline constexpr QRect StatusBar{0, LayoutScale::Design.height() - StatusBarHeight,
                                 LayoutScale::Design.width(), StatusBarHeight};

// The boxes' captions.
inline QFont boxFont()
{
    return FontSetup::pixelFont(FontSetup::Arial, 19);
}

// The question's text.
inline QFont questionFont()
{
    return FontSetup::pixelFont(FontSetup::CourierNew, 21);
}

// A job's text, as large as the instruction's: four lines at the question's size leave no room
// in the box (and at 20 px none once the layout is scaled, as lines come in whole pixels).
inline QFont jobFont()
{
    return FontSetup::pixelFont(FontSetup::CourierNew, 19);
}

// The instruction's lines are broken by hand for its box's width: 88 characters fit only with
// whole-pixel advances (11 px a character), as the font has on Windows.
inline QFont instructionFont()
{
    QFont font = FontSetup::pixelFont(FontSetup::CourierNew, 19);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The scale's numerals and its points' captions.
inline QFont numeralFont()
{
    return FontSetup::pointFont(FontSetup::System, 24, true);
}
// A pixel above the form's 10 points (13 px), in a narrow face: the longest captions take five
// lines of the faces that stand in for MS Sans Serif at 12 px or more, and the box holds four;
// the pixel keeps 13 px under a window's title on a screen of 768 lines. Scaled down with a small
// window, never below CaptionLeastPixels.
inline QFont captionFont()
{
    return FontSetup::pixelFont(FontSetup::CaptionFace, 14);
}
inline constexpr int CaptionLeastPixels = 11;

} // namespace SurveyLayout
