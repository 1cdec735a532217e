#pragma once

#include "Platform.h"
#include "WindowMenuSignals.h"

#include <QString>
#include <memory>

class HiddenPanels;
class QWidget;

// Where the taskbar's hiding is kept (HiddenPanels): the folder of its record, the program run
// as its guardian, and the holder of the session's claim (SessionClaim) that the guardian waits
// for. Empty: the user's runtime folder (Linux) or local data folder (Windows); no guardian; no
// claim.
struct TaskbarKeeping
{
    QString recordFolder;
    QString guardianProgram;
    QString claimHolder = {};

    // The station's own: the default folder, and this executable as the guardian.
    static TaskbarKeeping forStation(const QString& claimHolder);
};

// Owns the platform layer of the running desktop and hands it out as a Platform bundle. On X
// every request goes to the display Qt opened (`-display NAME`, else $DISPLAY).
// The kind is chosen by Qt's platform plugin: "xcb" gets X11, "windows" gets Win32, anything
// else (offscreen, wayland, minimal) gets stand-ins that do nothing and the station's own
// window menu. Sounds play through Qt Multimedia except on "offscreen", loaded only once the
// main window has shown its first frame.
class PlatformServices final
{
public:
    // Needs the application object; mainWindow carries the window menu.
    static std::unique_ptr<PlatformServices> create(QWidget* mainWindow,
                                                    const TaskbarKeeping& keeping);
    ~PlatformServices();

    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    Platform platform();

    // The same window menu as platform().windowMenu: its commandChosen(int) reports the item
    // the user chose, for the main window's system-command handling.
    WindowMenuSignals* windowMenuSignals() { return m_windowMenu.get(); }

    // The file where the taskbar's hiding is kept; empty where there is no taskbar to hide.
    QString taskbarRecordPath() const;

private:
    PlatformServices() = default;

    // Whatever the implementations below share (the X connection); it outlives them.
    std::shared_ptr<void> m_connection;
    std::unique_ptr<HiddenPanels> m_hiddenPanels;
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<KeyboardLayouts> m_layouts;
    std::unique_ptr<Taskbar> m_taskbar;
    std::unique_ptr<Pointer> m_pointer;
    std::unique_ptr<WindowMenuSignals> m_windowMenu;
    std::unique_ptr<WindowGuard> m_windowGuard;
};
