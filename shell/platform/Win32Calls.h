#pragma once

// The station's Windows requests as plain functions over the Win32 API, with no Qt objects:
// Win32Desktop and Win32SystemMenu adapt them to the platform interfaces.

#include "Win32Api.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Win32 {

// The taskbar: the top-level window of class "Shell_TrayWnd", or null when there is none.
HWND findTaskbar();
// The taskbar hidden by the station carries its mark, so that only a taskbar it hid is ever
// shown again by it (or its guardian, or its next start): hides the window and marks it;
// whether it is marked; shows it and drops the mark if it carries one (false otherwise).
bool isWindowShown(HWND window);
void hideMarked(HWND window);
bool isMarkedHidden(HWND window);
bool showHiddenTaskbar(HWND window);
// Whether the work area (where maximised windows go) is the whole primary screen: no desktop
// toolbar keeps room on it. True when the system does not say.
bool workAreaIsWholeScreen();

// A keyboard layout's name as the system gives it: eight hex digits ("00000419").
bool isLayoutName(std::wstring_view name);
// Loads the layout and makes it the active one; false for a name that is not a layout name or
// a layout the system does not have.
bool activateKeyboardLayout(const std::wstring& name);
// The name of the layout active for the calling thread.
std::wstring activeKeyboardLayout();
// The layouts loaded for the user's input and the active one, as the system's handles; loading
// a layout by name (activated; 0 when it cannot be), activating and unloading one by handle.
std::vector<std::uintptr_t> loadedKeyboardLayouts();
std::uintptr_t activeKeyboardLayoutHandle();
std::uintptr_t loadKeyboardLayout(const std::wstring& name);
void activateKeyboardLayoutHandle(std::uintptr_t layout);
void unloadKeyboardLayout(std::uintptr_t layout);

// When the window is minimised or hidden, or the foreground window is none of this process's,
// restores and shows the window and makes `target` (the window itself, or one of its own on
// top of it) the foreground one. False when there was nothing to do.
bool bringToFront(HWND window, HWND target);

// Places the pointer at screen pixel (x, y) of the primary screen by a synthetic absolute move.
bool movePointerTo(std::uint16_t x, std::uint16_t y);

// Appends a separator and an item with this text and command to the window's system menu.
bool appendSystemMenuItem(HWND window, const std::wstring& text, UINT command);

// Whether the message is the Alt+Space that opens a window's system menu.
bool isSystemMenuKey(const MSG& message);
// Opens the window's system menu at its top-left corner and waits for the choice: the command
// chosen, or 0 when the menu was closed without one.
UINT trackSystemMenu(HWND window);
// The same at a point of the screen, with the item of `selected` (a command) selected, so that
// Return alone chooses it.
UINT trackSystemMenu(HWND window, POINT at, UINT selected);

// Called with the command of every WM_SYSCOMMAND the window receives, whether posted or sent
// (the system menu sends it; a sent message passes no Qt event filter, only the window's own
// procedure). `context` is handed back as it is.
using SystemCommandHandler = void (*)(void* context, UINT command);
// Hooks the handler into the window's procedure, ahead of it; hooking the same handler again
// replaces its context. Every message, these too, goes on to the procedure as before.
bool watchSystemCommands(HWND window, SystemCommandHandler handler, void* context);
void stopWatchingSystemCommands(HWND window, SystemCommandHandler handler);

// The taskbar guardian's calls. A handle of the calling process that a child process started
// from now on inherits, to wait on; 0 when there is none.
std::uintptr_t inheritableHandleOfThisProcess();
// Blocks until the process of such a handle has ended.
void waitForProcessEnd(std::uintptr_t handle);
// The session's one station: a mutex of this name (created when missing), 0 on failure; owning
// it without waiting (an abandoned one, whose owner ended, counts as owned); closing it, given up
// first when `owned`.
std::uintptr_t openSessionMutex(const wchar_t* name);
bool tryOwnMutex(std::uintptr_t mutex);
void closeMutex(std::uintptr_t mutex, bool owned);
// Reads what comes on the standard input into `buffer`; 0 once it has ended (its writer closed
// it, or is gone).
std::size_t readStandardInput(char* buffer, std::size_t size);

// The clocks of the response times. The tick count in milliseconds (GetTickCount, the clock of
// a message's time), and the system timer's tick by which it moves on, in whole milliseconds
// (at least 1).
std::uint32_t tickCount();
std::int64_t timerTickMs();
// Whether the desktop composes its windows (DWM); and waits until it has presented what was
// drawn before the call.
bool desktopComposes();
void waitForComposition();

} // namespace Win32
