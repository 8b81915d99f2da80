// Message pumping for tests that drive real windows on the test's own thread.
#pragma once

#include <windows.h>

#include <algorithm>

// Dispatches every message that is waiting now.
inline void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Dispatches messages for the given time, waking for every message that arrives.
inline void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpMessages();
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= milliseconds) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

// Dispatches messages until the condition holds; false when it never did within the timeout.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeout = 5000) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpMessages();
        if (condition()) return true;
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeout) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(10, timeout - elapsed),
                                    QS_ALLINPUT);
    }
}
