#include "PasswordPrompt.h"

#include "Console.h"

#include <cstdio>
#include <string>

namespace {

bool prompt(const char* text, std::string& line)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    const bool ok = Console::readUnechoedLine(line);
    std::fputs("\n", stderr);
    return ok;
}

} // namespace

PasswordPrompt::Result PasswordPrompt::read()
{
    Result result;
    std::string first;
    if (!Console::inputIsTerminal()) {
        if (!Console::readLine(first)) {
            result.error = QStringLiteral("на стандартном вводе нет пароля");
            return result;
        }
    } else {
        std::string second;
        if (!prompt("Пароль: ", first) || !prompt("Пароль ещё раз: ", second)) {
            result.error = QStringLiteral("пароль не введён");
            return result;
        }
        if (first != second) {
            result.error = QStringLiteral("пароли не совпадают; ничего не изменено");
            return result;
        }
    }
    // UTF-8 on every system, so that a script gives the same password on Linux and on Windows
    // (where the local 8-bit code page would read the bytes as other letters). Bytes that are
    // not UTF-8 become replacement characters, which no password may hold.
    result.password = QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()));
    result.ok = true;
    return result;
}
