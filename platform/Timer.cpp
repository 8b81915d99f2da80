#include "platform/Timer.h"

#include <map>

#include "platform/Application.h"

namespace platform {

namespace {
// Timers of the GUI thread by their system id.
std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}
}  // namespace

TTimer::~TTimer() { Stop(); }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) {
        Start();
    } else {
        Stop();
    }
}

void TTimer::SetInterval(UINT milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    if (enabled_) {
        Stop();
        Start();
    }
}

void TTimer::Start() {
    if (interval_ == 0) return;
    id_ = ::SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
    if (id_) Timers()[id_] = this;
}

void TTimer::Stop() {
    if (!id_) return;
    ::KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found == Timers().end()) return;
    TTimer* timer = found->second;
    if (!timer->OnTimer) return;
    try {
        timer->OnTimer();
    } catch (...) {
        Application().HandleException();
    }
}

}  // namespace platform
