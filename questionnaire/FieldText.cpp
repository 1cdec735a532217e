/*
 * Tests the length first, then control characters, and asks the code page only about a text that
 * passed both.
 */
#include "FieldText.h"

#include "Cp1251.h"

#include <algorithm>

bool FieldText::accepts(QStringView text)
{
    if (text.size() > MaxLength)
        return false;
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
    return !control && Cp1251::canEncode(text);
}
