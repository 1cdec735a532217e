#include "Win32SessionClaim.h"

#include "Win32Calls.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

constexpr int WaitMs = 1000;

} // namespace

std::unique_ptr<Win32SessionClaim> Win32SessionClaim::take(bool wait)
{
    const std::uintptr_t mutex = Win32::openSessionMutex(L"Local\\ORIN-ZK.Demo.Station");
    if (!mutex)
        return nullptr;
    const QDeadlineTimer deadline(wait ? WaitMs : 0);
    for (;;) {
        if (Win32::tryOwnMutex(mutex))
            return std::unique_ptr<Win32SessionClaim>(new Win32SessionClaim(mutex));
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    Win32::closeMutex(mutex, false);
    return nullptr;
}

Win32SessionClaim::~Win32SessionClaim()
{
    Win32::closeMutex(m_mutex, true);
}
