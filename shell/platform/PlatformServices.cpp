#include "PlatformServices.h"

#include "HiddenPanels.h"
#include "NoOpPlatform.h"
#include "PopupWindowMenu.h"
#include "QtSoundPlayer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#if defined(ORIN_WITH_X11)
#include "X11Connection.h"
#include "X11KeyboardLayouts.h"
#include "X11Pointer.h"
#include "X11SessionClaim.h"
#include "X11Taskbar.h"
#include "X11WindowGuard.h"
#endif
#if defined(ORIN_WITH_WIN32)
#include "Win32Desktop.h"
#include "Win32SystemMenu.h"
#include "Win32WindowGuard.h"
#endif

namespace {

#if defined(ORIN_WITH_X11)
// A name for the record that no display name can make a path of.
QString fileNamePart(const QString& text)
{
    QString part;
    // Anything but an ASCII letter or digit becomes an underscore: ":0" gives "_0", and
    // "host:10.0" gives "host_10_0".
    for (const QChar c : text)
        part += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QLatin1Char('_');
    return part;
}
#endif

// The record's path in the keeping's folder, else in the standard one; empty (no record) when
// there is no such folder.
QString recordPath(const TaskbarKeeping& keeping, QStandardPaths::StandardLocation standard,
                   const QString& fileName)
{
    const QString folder = keeping.recordFolder.isEmpty()
                               ? QStandardPaths::writableLocation(standard)
                               : keeping.recordFolder;
    // An empty folder must not reach the concatenation, or the record would land in the root
    // directory as "/" plus the file name.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

} // namespace

TaskbarKeeping TaskbarKeeping::forStation(const QString& claimHolder)
{
    return TaskbarKeeping{QString(), QCoreApplication::applicationFilePath(), claimHolder};
}

std::unique_ptr<PlatformServices> PlatformServices::create(QWidget* mainWindow,
                                                           const TaskbarKeeping& keeping)
{
    std::unique_ptr<PlatformServices> services(new PlatformServices);
    const QString kind = QGuiApplication::platformName();

    if (kind == QLatin1String("offscreen"))
        services->m_sound = std::make_unique<NoOpSoundPlayer>();
    else
        services->m_sound = std::make_unique<QtSoundPlayer>(mainWindow);

#if defined(ORIN_WITH_X11)
    if (kind == QLatin1String("xcb")) {
        if (std::shared_ptr<X11Connection> connection =
                X11Connection::open(X11SessionClaim::qtDisplayName())) {
            Display* display = connection->display();
            services->m_connection = connection;
            // X windows live as long as their server: the record lives in the runtime folder,
            // which goes with the session, and names the display.
            services->m_hiddenPanels = std::make_unique<HiddenPanels>(HiddenPanels::Keeping{
                recordPath(keeping, QStandardPaths::RuntimeLocation,
                           QStringLiteral("orin-zk-taskbar-%1.record")
                               .arg(fileNamePart(connection->name()))),
                keeping.guardianProgram, connection->name(), keeping.claimHolder});
            services->m_taskbar = std::make_unique<X11Taskbar>(display, *services->m_hiddenPanels);
            services->m_layouts =
                std::make_unique<X11KeyboardLayouts>(display, *services->m_hiddenPanels);
            services->m_pointer = std::make_unique<X11Pointer>(display);
            services->m_windowGuard = std::make_unique<X11WindowGuard>(display, mainWindow);
        }
    }
#endif
#if defined(ORIN_WITH_WIN32)
    if (kind == QLatin1String("windows")) {
        services->m_layouts = std::make_unique<Win32KeyboardLayouts>();
        // This machine's taskbar: the local, not the roaming, data folder.
        services->m_hiddenPanels = std::make_unique<HiddenPanels>(
            HiddenPanels::Keeping{recordPath(keeping, QStandardPaths::AppLocalDataLocation,
                                             QStringLiteral("taskbar.record")),
                                  keeping.guardianProgram, QString(), keeping.claimHolder});
        services->m_taskbar = std::make_unique<Win32Taskbar>(*services->m_hiddenPanels);
        services->m_pointer = std::make_unique<Win32Pointer>();
        services->m_windowMenu = std::make_unique<Win32SystemMenu>(mainWindow);
        services->m_windowGuard = std::make_unique<Win32WindowGuard>(mainWindow);
    }
#endif

    if (!services->m_layouts)
        services->m_layouts = std::make_unique<NoOpKeyboardLayouts>();
    if (!services->m_taskbar)
        services->m_taskbar = std::make_unique<NoOpTaskbar>();
    if (!services->m_pointer)
        services->m_pointer = std::make_unique<NoOpPointer>();
    if (!services->m_windowGuard)
        services->m_windowGuard = std::make_unique<NoOpWindowGuard>();
    if (!services->m_windowMenu)
        services->m_windowMenu = std::make_unique<PopupWindowMenu>(mainWindow);
    return services;
}

// Defined here, where HiddenPanels is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PlatformServices::~PlatformServices() = default;

QString PlatformServices::taskbarRecordPath() const
{
    return m_hiddenPanels ? m_hiddenPanels->recordPath() : QString();
}

Platform PlatformServices::platform()
{
    return Platform{*m_sound, *m_layouts, *m_taskbar, *m_pointer, *m_windowMenu, *m_windowGuard};
}
