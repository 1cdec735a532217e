/*
 * Looks the export up in the ntdll already loaded, so there is no library reference to free.
 */
#include "UnderWine.h"

#include <windows.h>

bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
