#pragma once

#include <QString>

// The respondent's code names the report file "<code>.ZK.txt". A code is safe when it is one
// plain file-name component on both Windows and Linux: not empty, at most 64 characters, no path
// separator, none of <>:"|?*, no control character, not "." or "..", no trailing dot or blank,
// and not a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, with or without an extension).
bool isSafeReportCode(const QString& code);
