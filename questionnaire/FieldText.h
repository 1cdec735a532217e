#pragma once

#include <QStringView>

// What the station's one-line fields take: the sign-in's operator name and password, the
// respondent's code and name, the personal-data texts. Only characters of Windows-1251, the
// report's code page (anything else would become "?" in it), no control characters (a line
// break would split the report's lines), and at most MaxLength of them. The operator tool
// holds the name and password it stores to the same rule, so that they can be typed.
namespace FieldText {

// What a one-line field holds by default, here and on Windows alike.
constexpr int MaxLength = 32767;

bool accepts(QStringView text);

// What an edit put in place of a field's text: `edited` is `before` with one stretch replaced
// (typed, pasted, deleted), and the result is what stands there now. "Text" edited to "Textд",
// "Teдxt" or "дt" (with "Tex" selected) gives "д"; a deletion only gives "".
QString inserted(QStringView before, QStringView edited);

} // namespace FieldText
