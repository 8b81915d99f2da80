// A thread timer with Interval, Enabled and OnTimer; fires through the message loop.
#pragma once

#include <windows.h>

#include <functional>

namespace platform {

class TTimer {
public:
    TTimer() = default;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT milliseconds);

    std::function<void()> OnTimer;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Start();
    void Stop();

    bool enabled_ = false;
    UINT interval_ = 1000;
    UINT_PTR id_ = 0;
};

}  // namespace platform
