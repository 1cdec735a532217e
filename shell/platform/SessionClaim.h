#pragma once

#include <QString>
#include <memory>

// One station per desktop session (an X display, a Windows session): the station that holds the
// session's claim is its one station. The claim goes with the object, or with the process
// however it ends; the taskbar's guardian takes it for the moment it gives the panels back, so
// that it never gives them back under another station.
class SessionClaim
{
public:
    virtual ~SessionClaim() = default;

    // Who holds the claim, as the guardian is told: it waits for this holder's claim to go
    // before it takes its own. Empty where there is nothing to wait for.
    virtual QString holder() const = 0;

    // The claim of the desktop Qt runs on (its platform, the X display it opened); null while
    // another station holds it. A guardian that gives the panels back holds it for a moment:
    // that one is waited for. Where the platform has no sessions (offscreen), a claim of
    // nothing.
    static std::unique_ptr<SessionClaim> take();

    // What a second station says before it ends.
    static const char* const TakenMessage;
};
