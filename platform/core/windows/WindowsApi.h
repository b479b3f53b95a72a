// The Windows headers, for the platform's Windows files only (core/windows/,
// win32/). Each such file includes its platform headers first and this one
// last: the Windows headers define macros named like the platform's own
// services and constants (MessageBoxW, WM_PAINT, MAX_PATH ...), so nothing
// of ours may be parsed after them. In those files the Windows calls are
// written ::Name, the platform's own platform::Name.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
