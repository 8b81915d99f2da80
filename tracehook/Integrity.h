// Whether input injected by this process reaches a window: the system drops,
// without a word, injected input aimed at a process of a higher integrity level.
#pragma once

#include <windows.h>

#include "platform/Handle.h"

// The calls the decision makes; tests replace them, the hook uses the real ones.
struct IntegrityCalls {
    DWORD (*WindowProcess)(HWND window);  // 0 when the window is gone
    DWORD (*CurrentProcess)();
    HANDLE (*OpenProcess)(DWORD processId);  // null when it cannot be opened; closed by the caller
    bool (*ProcessLevel)(HANDLE process, DWORD& level);  // false when it cannot be queried
};

const IntegrityCalls& RealIntegrityCalls();

// This process's own level, which does not change while it runs: read once, when
// the hook is enabled. Should it be unknown, we run as an ordinary program does.
DWORD OwnIntegrityLevel(const IntegrityCalls& calls = RealIntegrityCalls());

// The level of the last other process checked, with that process held open: while
// a handle to it is open the system gives its id to no new process, so a later
// press over a window with the same id is over the same process, whose level is
// known. (A process may lower its own level, never raise it: then its input just
// passes untouched.)
struct LevelCache {
    DWORD process = 0;
    DWORD level = 0;
    platform::UniqueKernelHandle handle;
};

// True when injected input reaches the window: no window, one of ours, or one of
// a process whose integrity level is not above ownLevel. A process that cannot be
// queried counts as above ours.
bool InjectionReaches(HWND window, DWORD ownLevel, LevelCache& cache,
                      const IntegrityCalls& calls = RealIntegrityCalls());
