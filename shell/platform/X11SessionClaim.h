#pragma once

#include "SessionClaim.h"
#include "X11Connection.h"

// The session's claim on an X display: the ownership of a selection of the station's, which
// the server drops the moment the owner's connection closes (the process ended, however). The
// selection is the display's, whichever screen a station runs on.
class X11SessionClaim final : public SessionClaim
{
public:
    // The display Qt's own connection goes to: `-display NAME`, else $DISPLAY.
    static QString qtDisplayName();

    // The claim on that display, taken within a second while anyone holds it (a guardian
    // giving the panels back holds it for a moment); with `waitFor` (a holder() of before),
    // only while that one holds it, and at once null when someone else does. Null without a
    // server, or once the time is up.
    static std::unique_ptr<X11SessionClaim> take(const QString& displayName,
                                                 const QString& waitFor);

    // The window that owns the selection, in hex.
    QString holder() const override;

private:
    X11SessionClaim(std::unique_ptr<X11Connection> connection, unsigned long window)
        : m_connection(std::move(connection)), m_window(window)
    {
    }

    std::unique_ptr<X11Connection> m_connection;
    unsigned long m_window;
};
