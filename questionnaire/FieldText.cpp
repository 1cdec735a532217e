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

QString FieldText::inserted(QStringView before, QStringView edited)
{
    const qsizetype shorter = std::min(before.size(), edited.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == edited[head])
        ++head;
    // What is the same at the end, short of what the head has taken.
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    return edited.mid(head, edited.size() - head - tail).toString();
}
