#include "PasswordPrompt.h"

#include <QStringDecoder>
#include <cstdio>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

bool stdinIsTerminal()
{
#ifdef Q_OS_WIN
    // A console, not any character device (NUL is one too).
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

// Turns terminal echo off for its lifetime.
class EchoOff
{
public:
    EchoOff()
    {
#ifdef Q_OS_WIN
        m_handle = GetStdHandle(STD_INPUT_HANDLE);
        m_ok = GetConsoleMode(m_handle, &m_mode) != 0;
        if (m_ok)
            SetConsoleMode(m_handle, m_mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
#else
        m_ok = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (m_ok) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
#endif
    }
    ~EchoOff()
    {
#ifdef Q_OS_WIN
        if (m_ok)
            SetConsoleMode(m_handle, m_mode);
#else
        if (m_ok)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool m_ok = false;
#ifdef Q_OS_WIN
    HANDLE m_handle = nullptr;
    DWORD m_mode = 0;
#else
    termios m_saved{};
#endif
};

bool readLine(std::string& line)
{
    line.clear();
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return c != EOF || !line.empty();
}

// A line typed at the terminal. A Windows console hands bytes over in its own code page (866
// for Russian, not the system's 1251 nor UTF-8), so there the line is read as UTF-16 text and
// kept as UTF-8 like everywhere else.
bool readTerminalLine(std::string& line)
{
#ifdef Q_OS_WIN
    line.clear();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::u16string text;
    for (;;) {
        char16_t c = 0;
        DWORD got = 0;
        if (!ReadConsoleW(input, &c, 1, &got, nullptr) || got == 0)
            return false;
        if (c == u'\n')
            break;
        if (c != u'\r')
            text.push_back(c);
    }
    line = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    return true;
#else
    return readLine(line);
#endif
}

bool prompt(const char* text, std::string& line)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    bool ok = false;
    {
        EchoOff quiet;
        ok = readTerminalLine(line);
    }
    std::fputs("\n", stderr);
    return ok;
}

} // namespace

PasswordPrompt::Result PasswordPrompt::read()
{
    Result result;
    std::string first;
    if (!stdinIsTerminal()) {
        if (!readLine(first)) {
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
