#include "Console.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace Console {

namespace {

// The console's output code page before the program changed it; 0 while unchanged. The console
// is the user's (cmd's, PowerShell's): it gets its page back when the program ends, else the
// prompt's later output in 866 or 1251 would show as garbage.
UINT previousOutputPage = 0;

void givePageBack()
{
    if (previousOutputPage != 0)
        SetConsoleOutputCP(previousOutputPage);
}

// Ctrl+C, Ctrl+Break and a closed console end the program without its exit handlers.
BOOL WINAPI onConsoleEvent(DWORD)
{
    givePageBack();
    return FALSE; // the default handling, which ends the program, goes on
}

} // namespace

void useUtf8()
{
    // A program of the Windows subsystem (the station) has no standard output of its own;
    // started from a console, it writes there, unless its output was redirected.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    _setmode(_fileno(stdout), _O_BINARY);
    const UINT page = GetConsoleOutputCP();
    if (page != 0 && page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        previousOutputPage = page;
        std::atexit(givePageBack);
        SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    }
}

bool inputIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// A console hands bytes over in its own code page (866 for Russian, not the system's 1251 nor
// UTF-8), so the line is read as UTF-16 text and kept as UTF-8 like everywhere else.
bool readUnechoedLine(std::string& line)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    const bool quiet = GetConsoleMode(input, &saved) != 0;
    if (quiet)
        SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    line.clear();
    std::u16string text;
    bool ok = true;
    for (;;) {
        char16_t c = 0;
        DWORD got = 0;
        if (!ReadConsoleW(input, &c, 1, &got, nullptr) || got == 0) {
            ok = false;
            break;
        }
        if (c == u'\n')
            break;
        if (c != u'\r')
            text.push_back(c);
    }
    if (quiet)
        SetConsoleMode(input, saved);
    if (ok)
        line = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    return ok;
}

} // namespace Console
