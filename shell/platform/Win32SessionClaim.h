#pragma once

#include "SessionClaim.h"

#include <cstdint>

// The session's claim on Windows: a mutex named in the session's own namespace, owned by the
// thread that took it. The system gives it up (abandoned) when the process ends, however.
class Win32SessionClaim final : public SessionClaim
{
public:
    // The claim, taken within a second while anyone holds it (a guardian giving the taskbar
    // back holds it for a moment); null once the time is up. `wait` false: at once or null.
    static std::unique_ptr<Win32SessionClaim> take(bool wait = true);
    ~Win32SessionClaim() override;

    QString holder() const override { return {}; }

private:
    explicit Win32SessionClaim(std::uintptr_t mutex) : m_mutex(mutex) {}

    std::uintptr_t m_mutex;
};
