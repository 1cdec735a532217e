#pragma once

#include "CollectedReport.h"

#include <QByteArrayView>
#include <QStringView>
#include <optional>
#include <vector>

// Decodes a report's bytes from Windows-1251 into `text` and cuts it into lines that each end
// in CR LF, refusing anything the station cannot have written: UTF-8 text, other line ends,
// control characters, the one byte Windows-1251 leaves undefined, a last line without its
// CR LF. One byte is one character, so the lines are views of `text` at the bytes' offsets.
std::optional<ReportError> splitReportLines(QByteArrayView bytes, const QString& file,
                                            QString& text, std::vector<QStringView>& lines);
