#include "Console.h"

#include <termios.h>
#include <unistd.h>

namespace Console {

void useUtf8() {}

bool inputIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

bool readUnechoedLine(std::string& line)
{
    termios saved{};
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios noEcho = saved;
        noEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    const bool ok = readLine(line);
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    return ok;
}

} // namespace Console
