#include "Win32Calls.h"

#include "Platform.h"

#include <algorithm>

namespace Win32 {

HWND findTaskbar()
{
    return FindWindowW(L"Shell_TrayWnd", nullptr);
}

namespace {

constexpr const wchar_t* HiddenMark = L"ORIN-ZK.Demo.Hidden";

} // namespace

bool isWindowShown(HWND window)
{
    return window && IsWindowVisible(window);
}

void hideMarked(HWND window)
{
    if (!window)
        return;
    SetPropW(window, HiddenMark, reinterpret_cast<HANDLE>(1));
    ShowWindow(window, SW_HIDE);
}

bool isMarkedHidden(HWND window)
{
    return window && GetPropW(window, HiddenMark) != nullptr;
}

bool showHiddenTaskbar(HWND window)
{
    if (!isMarkedHidden(window))
        return false;
    RemovePropW(window, HiddenMark);
    ShowWindow(window, SW_SHOW);
    return true;
}

bool workAreaIsWholeScreen()
{
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return true;
    // A RECT's right and bottom are exclusive and compare directly with the screen size: a
    // 40-pixel bar below on a 1080-pixel screen gives a bottom of 1040, hence false.
    return area.left <= 0 && area.top <= 0 && area.right >= GetSystemMetrics(SM_CXSCREEN) &&
           area.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

bool isLayoutName(std::wstring_view name)
{
    // KL_NAMELENGTH counts the terminating null, which a string_view's size does not.
    if (name.size() != KL_NAMELENGTH - 1)
        return false;
    for (const wchar_t c : name) {
        if (!(c >= L'0' && c <= L'9') && !(c >= L'a' && c <= L'f') && !(c >= L'A' && c <= L'F'))
            return false;
    }
    return true;
}

std::vector<std::uintptr_t> loadedKeyboardLayouts()
{
    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> layouts(static_cast<std::size_t>(count > 0 ? count : 0));
    const int got = layouts.empty() ? 0 : GetKeyboardLayoutList(count, layouts.data());
    std::vector<std::uintptr_t> handles;
    for (int i = 0; i < got; ++i)
        handles.push_back(reinterpret_cast<std::uintptr_t>(layouts[static_cast<std::size_t>(i)]));
    return handles;
}

std::uintptr_t activeKeyboardLayoutHandle()
{
    return reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
}

std::uintptr_t loadKeyboardLayout(const std::wstring& name)
{
    if (!isLayoutName(name))
        return 0;
    HKL layout = LoadKeyboardLayoutW(name.c_str(), KLF_ACTIVATE);
    if (!layout || !ActivateKeyboardLayout(layout, 0))
        return 0;
    return reinterpret_cast<std::uintptr_t>(layout);
}

void activateKeyboardLayoutHandle(std::uintptr_t layout)
{
    if (layout)
        ActivateKeyboardLayout(reinterpret_cast<HKL>(layout), 0);
}

void unloadKeyboardLayout(std::uintptr_t layout)
{
    if (layout)
        UnloadKeyboardLayout(reinterpret_cast<HKL>(layout));
}

bool activateKeyboardLayout(const std::wstring& name)
{
    return loadKeyboardLayout(name) != 0;
}

std::wstring activeKeyboardLayout()
{
    wchar_t name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameW(name))
        return {};
    return name;
}

bool bringToFront(HWND window, HWND target)
{
    if (!window || !target)
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    const bool inFront = process == GetCurrentProcessId();
    const bool iconic = IsIconic(window);
    const bool shown = IsWindowVisible(window);
    if (inFront && !iconic && shown)
        return false;
    if (iconic)
        ShowWindow(window, SW_RESTORE);
    else if (!shown)
        ShowWindow(window, SW_SHOW);
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(target);
    return true;
}

bool movePointerTo(std::uint16_t x, std::uint16_t y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute moves take positions from 0 to 65535 across the primary screen, not pixels, so each
    // coordinate is converted with the screen's size.
    input.mi.dx = absolutePointerCoordinate(x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absolutePointerCoordinate(y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

bool appendSystemMenuItem(HWND window, const std::wstring& text, UINT command)
{
    // FALSE asks for the window's own copy of the menu, which can be changed; TRUE would reset it
    // and drop the items appended earlier.
    HMENU menu = window ? GetSystemMenu(window, FALSE) : nullptr;
    if (!menu)
        return false;
    return AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) &&
           AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command), text.c_str());
}

bool isSystemMenuKey(const MSG& message)
{
    // Bit 29 of a WM_SYSKEYDOWN's lParam: Alt is held.
    return message.message == WM_SYSKEYDOWN && message.wParam == VK_SPACE &&
           (message.lParam & (LPARAM(1) << 29)) != 0;
}

UINT trackSystemMenu(HWND window)
{
    RECT frame{};
    if (!window || !GetWindowRect(window, &frame))
        return 0;
    return trackSystemMenu(window, POINT{frame.left, frame.top}, 0);
}

UINT trackSystemMenu(HWND window, POINT at, UINT selected)
{
    HMENU menu = window ? GetSystemMenu(window, FALSE) : nullptr;
    if (!menu)
        return 0;
    if (selected) {
        // A menu opened with nothing selected selects its last item on the first Up and goes up
        // from there, past separators: as many Ups as there are items from the wanted one on.
        // The menu's own loop reads them from the queue.
        const int count = GetMenuItemCount(menu);
        // With separator, A, separator, B at the end, selecting A counts B and A and skips the
        // separator between them: two Ups. Selecting B takes one.
        int ups = 0;
        for (int position = count - 1; position >= 0; --position) {
            if (!(GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR))
                ++ups;
            if (GetMenuItemID(menu, position) == selected)
                break;
            if (position == 0)
                ups = 0; // not in the menu
        }
        // Posted before the menu opens, because TrackPopupMenuEx does not return until it has
        // closed.
        for (int i = 0; i < ups; ++i)
            PostMessageW(window, WM_KEYDOWN, VK_UP, 0);
    }
    // TPM_RETURNCMD: the command comes back here instead of as a WM_SYSCOMMAND to the window.
    const BOOL command = TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.x,
                                          at.y, window, nullptr);
    return command > 0 ? static_cast<UINT>(command) : 0;
}

namespace {

// The hook is told apart by its handler, and hands the context back.
LRESULT CALLBACK systemCommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR handler, DWORD_PTR context)
{
    if (message == WM_SYSCOMMAND) {
        // The subclass id is the handler's own address, so it serves both to identify the hook and
        // to make the call.
        reinterpret_cast<SystemCommandHandler>(handler)(reinterpret_cast<void*>(context),
                                                        static_cast<UINT>(wParam));
    } else if (message == WM_NCDESTROY) {
        // A subclass has to be removed before its window is gone, and this is the last message a
        // window gets.
        RemoveWindowSubclass(window, systemCommandProc, handler);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

bool watchSystemCommands(HWND window, SystemCommandHandler handler, void* context)
{
    // A null handler is refused here because the hook calls it unchecked.
    return window && handler &&
           SetWindowSubclass(window, systemCommandProc, reinterpret_cast<UINT_PTR>(handler),
                             reinterpret_cast<DWORD_PTR>(context));
}

void stopWatchingSystemCommands(HWND window, SystemCommandHandler handler)
{
    if (window)
        RemoveWindowSubclass(window, systemCommandProc, reinterpret_cast<UINT_PTR>(handler));
}

std::uintptr_t inheritableHandleOfThisProcess()
{
    HANDLE handle = nullptr;
    // GetCurrentProcess gives a pseudo-handle that means "myself" in whichever process uses it, so
    // a child needs a real one. TRUE makes it inheritable, and SYNCHRONIZE is the right that
    // waiting needs.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &handle,
                         SYNCHRONIZE, TRUE, 0))
        return 0;
    return reinterpret_cast<std::uintptr_t>(handle);
}

void waitForProcessEnd(std::uintptr_t handle)
{
    if (handle != 0)
        WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
}

std::uintptr_t openSessionMutex(const wchar_t* name)
{
    return reinterpret_cast<std::uintptr_t>(CreateMutexW(nullptr, FALSE, name));
}

bool tryOwnMutex(std::uintptr_t mutex)
{
    const DWORD result = WaitForSingleObject(reinterpret_cast<HANDLE>(mutex), 0);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void closeMutex(std::uintptr_t mutex, bool owned)
{
    if (owned)
        ReleaseMutex(reinterpret_cast<HANDLE>(mutex));
    CloseHandle(reinterpret_cast<HANDLE>(mutex));
}

std::size_t readStandardInput(char* buffer, std::size_t size)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD read = 0;
    // Reading a pipe whose writer is gone fails instead of giving zero bytes, so a failure counts
    // as the end too.
    if (input == INVALID_HANDLE_VALUE || !input ||
        !ReadFile(input, buffer, static_cast<DWORD>(size), &read, nullptr))
        return 0;
    return read;
}

std::uint32_t tickCount()
{
    return GetTickCount();
}

std::int64_t timerTickMs()
{
    DWORD adjustment = 0;
    DWORD increment = 0; // in 100 ns
    BOOL disabled = FALSE;
    if (!GetSystemTimeAdjustment(&adjustment, &increment, &disabled) || increment == 0)
        return 16;
    return std::max<std::int64_t>(1, (std::int64_t(increment) + 9999) / 10000);
}

bool desktopComposes()
{
    BOOL on = FALSE;
    return SUCCEEDED(DwmIsCompositionEnabled(&on)) && on;
}

void waitForComposition()
{
    DwmFlush();
}

} // namespace Win32
