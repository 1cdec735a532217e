#include "SessionClaim.h"

#include <QGuiApplication>

#if defined(ORIN_WITH_X11)
#include "X11SessionClaim.h"
#endif
#if defined(ORIN_WITH_WIN32)
#include "Win32SessionClaim.h"
#endif

namespace {

class ClaimOfNothing final : public SessionClaim
{
public:
    QString holder() const override { return {}; }
};

} // namespace

const char* const SessionClaim::TakenMessage =
    "Станция уже запущена на этом рабочем столе. Вторая станция не запускается: работайте в "
    "окне, которое уже открыто, или закройте его и запустите станцию снова.";

std::unique_ptr<SessionClaim> SessionClaim::take()
{
    const QString kind = QGuiApplication::platformName();
#if defined(ORIN_WITH_X11)
    if (kind == QLatin1String("xcb"))
        return X11SessionClaim::take(X11SessionClaim::qtDisplayName(), QString());
#endif
#if defined(ORIN_WITH_WIN32)
    if (kind == QLatin1String("windows"))
        return Win32SessionClaim::take();
#endif
    return std::make_unique<ClaimOfNothing>();
}
