#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

bool XvfbServer::start(QSize screen)
{
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    m_pid = fork();
    if (m_pid < 0) {
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (m_pid == 0) {
        // The server writes its display number to the pipe once it accepts connections.
        close(ready[0]);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        const std::string size =
            std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
        // -noreset: a program that probes the display (connects and leaves) before its own
        // connection must not find the server resetting, which refuses connections meanwhile.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);

    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    for (;;) {
        if (poll(&wait, 1, 20000) <= 0)
            break;
        char c = 0;
        const ssize_t got = read(ready[0], &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    if (number.empty())
        return false;
    m_displayName = ":" + QByteArray::fromStdString(number);
    return true;
}

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}
