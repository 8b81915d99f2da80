// What Tracehook.dll and the program agree on: the enable tag and the messages
// that the hook posts to the main window.
#pragma once

#include <windows.h>

// The first argument of SetMouseEnabled; any other value is refused.
constexpr DWORD TracehookTag = 0x42544C54;  // "BTLT"

constexpr UINT UM_OTHERUP = 0x801F;
constexpr UINT UM_OTHERDOWN = 0x8020;  // WParam: window under the pointer
constexpr UINT UM_GESTUREUP = 0x8021;
constexpr UINT UM_GESTUREDOWN = 0x8022;  // WParam: window under the pointer; LParam: point
constexpr UINT UM_RESERVED23 = 0x8023;
constexpr UINT UM_RESERVED24 = 0x8024;
constexpr UINT UM_WHEEL = 0x8025;  // LParam: signed rotation
constexpr UINT UM_OTHERDRAG = 0x8026;
constexpr UINT UM_STROKESTART = 0x8027;
constexpr UINT UM_MOUSEMOVE = 0x8028;  // LParam: point
constexpr UINT UM_RESERVED64 = 0x8064;
constexpr UINT UM_RESTORE = 0x8032;

using TSetMouseEnabled = BOOL(WINAPI*)(DWORD tag, HWND window);
using TSetMouseDisabled = void(WINAPI*)();

// Points travel as two signed 16-bit halves, x low and y high, as Windows packs them.
inline LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                               (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}
inline POINT UnpackPoint(LPARAM value) {
    return POINT{static_cast<SHORT>(LOWORD(value)), static_cast<SHORT>(HIWORD(value))};
}
