/*
 * Runs each started timer on a system timer that has no window and passes its ticks to OnTimer.
 * Starting one records its system id beside the object in a shared list, the callback looks the
 * object up there by id, and stopping removes the entry.
 */
#include "platform/Timer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Application.h"

namespace platform {

namespace {
// Running timers of the GUI thread by their system id. A vector with room to
// spare, so that restarting a timer (as every tooltip request does) allocates nothing.
using TimerEntry = std::pair<UINT_PTR, TTimer*>;
std::vector<TimerEntry>& Timers() {
    static std::vector<TimerEntry> timers = [] {
        std::vector<TimerEntry> reserved;
        reserved.reserve(32);
        return reserved;
    }();
    return timers;
}
std::vector<TimerEntry>::iterator FindTimer(UINT_PTR id) {
    return std::find_if(Timers().begin(), Timers().end(),
                        [id](const TimerEntry& entry) { return entry.first == id; });
}
}  // namespace

TTimer::~TTimer() {
    Stop();
}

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
    // An interval of 0 leaves the timer enabled but without a system timer; a later SetInterval
    // with another value starts it.
    if (interval_ == 0) return;
    id_ = ::SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
    if (id_) Timers().emplace_back(id_, this);
}

void TTimer::Stop() {
    if (!id_) return;
    ::KillTimer(nullptr, id_);
    const auto found = FindTimer(id_);
    if (found != Timers().end()) Timers().erase(found);
    id_ = 0;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = FindTimer(id);
    // KillTimer leaves a WM_TIMER that is already queued, so a tick can arrive for an id no longer
    // listed.
    if (found == Timers().end()) return;
    // Read out before the call, since OnTimer may start or stop timers and so invalidate the
    // iterator.
    TTimer* timer = found->second;
    if (!timer->OnTimer) return;
    try {
        timer->OnTimer();
    } catch (...) {
        Application().HandleException();
    }
}

}  // namespace platform
