#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Times as the journal and the times file write them: milliseconds with three decimals
// ("1520.318", "-0.250"), from and to whole microseconds.
namespace Milliseconds {

QString text(qint64 us);
// "1520", "1520.3", "1520.318", and with a leading "-"; none for anything else.
std::optional<qint64> microseconds(QStringView text);

} // namespace Milliseconds
