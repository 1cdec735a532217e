#pragma once

#include <QString>

// The respondent's code names the report file "<code>.ZK.txt". A code is safe when that name is
// one plain file-name component on both Windows and Linux: the code not empty, at most 64
// characters, no path separator, none of <>:"|?*, no control character, and not a device name
// (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-9, LPT0-9, with or without an extension). A code is
// otherwise taken as typed, with a trailing dot or blank.
bool isSafeReportCode(const QString& code);
