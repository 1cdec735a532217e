#pragma once

#include <QString>

// A lab's folder of reports as the researcher gets it: read, R-002 twice (the
// station's folder and an older copy in sub/, each flagged for the shared code), R-003 cut off
// in the middle (refused), and notes.txt (skipped). R-001 is a woman's, the others men's.
namespace LabFolder {

constexpr int Reports = 4;
constexpr int Flagged = 2;

// Fills `folder`; false when a report could not be written.
bool make(const QString& folder);

// The codes in the first sheet of a workbook, sorted, as openpyxl reads them: "['R-001', ...]",
// or what python said when it could not.
QByteArray workbookCodes(const QString& workbook);

} // namespace LabFolder
