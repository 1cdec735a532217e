#pragma once

#include <QString>

// Reads a new password for the operator tool: twice without echo from a terminal, or one line
// from standard input when that is not a terminal (for scripts).
namespace PasswordPrompt {

struct Result
{
    bool ok = false;
    QString password;
    QString error;
};

Result read();

} // namespace PasswordPrompt
