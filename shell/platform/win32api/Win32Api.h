#pragma once

// <windows.h> without its min/max macros and rarely used parts.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h: the window subclassing calls (comctl32).
#include <commctrl.h>
// The desktop compositor's calls (dwmapi).
#include <dwmapi.h>
