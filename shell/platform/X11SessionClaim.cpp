#include "X11SessionClaim.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>

namespace {

constexpr const char* Selection = "_ORIN_ZK_STATION";
constexpr int WaitMs = 1000;

} // namespace

QString X11SessionClaim::qtDisplayName()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    return display ? QString::fromLocal8Bit(DisplayString(display)) : QString();
}

std::unique_ptr<X11SessionClaim> X11SessionClaim::take(const QString& displayName,
                                                       const QString& waitFor)
{
    std::unique_ptr<X11Connection> connection = X11Connection::open(displayName);
    if (!connection)
        return nullptr;
    Display* display = connection->display();
    const Window root = DefaultRootWindow(display);
    const Atom selection = XInternAtom(display, Selection, False);
    XSetWindowAttributes attributes{};
    const Window window =
        XCreateWindow(display, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    const QDeadlineTimer deadline(WaitMs);
    for (;;) {
        // Looked at and taken in one step: of two stations starting together one gets it.
        XGrabServer(display);
        const Window owner = XGetSelectionOwner(display, selection);
        if (owner == None)
            XSetSelectionOwner(display, selection, window, CurrentTime);
        XUngrabServer(display);
        XSync(display, False);
        if (owner == None)
            return std::unique_ptr<X11SessionClaim>(
                new X11SessionClaim(std::move(connection), window));
        const bool awaited = waitFor.isEmpty() || QString::number(owner, 16) == waitFor;
        if (!awaited || deadline.hasExpired())
            return nullptr;
        QThread::msleep(50);
    }
}

QString X11SessionClaim::holder() const
{
    return QString::number(m_window, 16);
}
