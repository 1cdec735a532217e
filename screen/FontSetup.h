#pragma once

#include <QFont>

// The window's font families as the form names them. Where a family is missing (Linux), it is
// replaced by an installed one with Cyrillic glyphs of the same metrics where one exists.
namespace FontSetup {

inline constexpr const char* Arial = "Arial";
inline constexpr const char* TimesNewRoman = "Times New Roman";
inline constexpr const char* CourierNew = "Courier New";
inline constexpr const char* MsSansSerif = "MS Sans Serif";
inline constexpr const char* System = "System";
// The answer scale's captions: a narrow sans, embedded in the program, so that a caption keeps
// a legible size in its narrow box.
inline constexpr const char* CaptionFace = "Liberation Sans Narrow";

// Registers the replacements and the embedded caption face once; later calls do nothing. Call
// before the first window.
void installFontSubstitutes();

inline QFont pixelFont(const char* family, int pixelSize, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

inline QFont pointFont(const char* family, int pointSize, bool bold = false)
{
    QFont font(QString::fromLatin1(family), pointSize);
    font.setBold(bold);
    return font;
}

} // namespace FontSetup
