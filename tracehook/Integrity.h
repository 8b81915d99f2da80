// Whether input injected by this process reaches a window: the system drops,
// without a word, injected input aimed at a process of a higher integrity level.
#pragma once

#include <windows.h>

// The calls the decision makes; tests replace them, the hook uses the real ones.
struct IntegrityCalls {
    DWORD (*WindowProcess)(HWND window);  // 0 when the window is gone
    DWORD (*CurrentProcess)();
    bool (*ProcessLevel)(DWORD processId, DWORD& level);  // false when it cannot be queried
};

const IntegrityCalls& RealIntegrityCalls();

// True when injected input reaches the window: no window, one of ours, or one of
// a process whose integrity level is not above ours. A process that cannot be
// queried counts as above ours.
bool InjectionReaches(HWND window, const IntegrityCalls& calls = RealIntegrityCalls());
