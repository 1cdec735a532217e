#include "Win32WindowGuard.h"

#include "Win32Calls.h"

void Win32WindowGuard::look()
{
    Win32::bringToFront(reinterpret_cast<HWND>(mainWindow()),
                        reinterpret_cast<HWND>(windowToActivate()));
}
