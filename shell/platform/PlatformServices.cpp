#include "PlatformServices.h"

#include "NoOpPlatform.h"
#include "PopupWindowMenu.h"
#include "QtSoundPlayer.h"

#include <QGuiApplication>

#if defined(ORIN_WITH_X11)
#include "X11Connection.h"
#include "X11KeyboardLayouts.h"
#include "X11Pointer.h"
#include "X11Taskbar.h"
#endif
#if defined(ORIN_WITH_WIN32)
#include "Win32Desktop.h"
#include "Win32SystemMenu.h"
#endif

std::unique_ptr<PlatformServices> PlatformServices::create(QWidget* mainWindow)
{
    std::unique_ptr<PlatformServices> services(new PlatformServices);
    const QString kind = QGuiApplication::platformName();

    if (kind == QLatin1String("offscreen"))
        services->m_sound = std::make_unique<NoOpSoundPlayer>();
    else
        services->m_sound = std::make_unique<QtSoundPlayer>(mainWindow);

#if defined(ORIN_WITH_X11)
    if (kind == QLatin1String("xcb")) {
        if (std::shared_ptr<X11Connection> connection = X11Connection::open()) {
            Display* display = connection->display();
            services->m_connection = connection;
            services->m_layouts = std::make_unique<X11KeyboardLayouts>(display);
            services->m_taskbar = std::make_unique<X11Taskbar>(display);
            services->m_pointer = std::make_unique<X11Pointer>(display);
        }
    }
#endif
#if defined(ORIN_WITH_WIN32)
    if (kind == QLatin1String("windows")) {
        services->m_layouts = std::make_unique<Win32KeyboardLayouts>();
        services->m_taskbar = std::make_unique<Win32Taskbar>();
        services->m_pointer = std::make_unique<Win32Pointer>();
        services->m_windowMenu = std::make_unique<Win32SystemMenu>(mainWindow);
    }
#endif

    if (!services->m_layouts)
        services->m_layouts = std::make_unique<NoOpKeyboardLayouts>();
    if (!services->m_taskbar)
        services->m_taskbar = std::make_unique<NoOpTaskbar>();
    if (!services->m_pointer)
        services->m_pointer = std::make_unique<NoOpPointer>();
    if (!services->m_windowMenu)
        services->m_windowMenu = std::make_unique<PopupWindowMenu>(mainWindow);
    return services;
}

PlatformServices::~PlatformServices() = default;

Platform PlatformServices::platform()
{
    return Platform{*m_sound, *m_layouts, *m_taskbar, *m_pointer, *m_windowMenu};
}
