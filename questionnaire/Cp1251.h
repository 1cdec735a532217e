#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, the code page of the report, through a table of our own (Qt has no such codec on
// every platform). Characters the code page cannot hold become "?".
namespace Cp1251 {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);
// True when every character of the text has a Windows-1251 byte.
bool canEncode(QStringView text);

} // namespace Cp1251
