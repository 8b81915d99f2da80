// Helpers of the tests that watch the screen around a stroke: the message pump, and a
// window beneath the stroke that paints itself again, as another program's would.
#pragma once

#include <windows.h>

#include "platform/Handle.h"
#include "Pump.h"

// An edit box on a thread of its own, as the window under a real stroke belongs to
// another program: it paints itself again wherever it is uncovered, in its own time.
class WindowBeneath {
public:
    WindowBeneath(int left, int top, int width, int height) {
        rect_ = {left, top, left + width, top + height};
        ready_.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        thread_.reset(::CreateThread(nullptr, 0, &WindowBeneath::Run, this, 0, &threadId_));
        ::WaitForSingleObject(ready_.get(), 10000);
    }
    WindowBeneath(const WindowBeneath&) = delete;
    WindowBeneath& operator=(const WindowBeneath&) = delete;
    ~WindowBeneath() {
        if (window_) ::SendMessageA(window_, WM_CLOSE, 0, 0);
        ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        ::WaitForSingleObject(thread_.get(), 10000);
    }
    HWND Handle() const { return window_; }
    // Has the window paint what is waiting to be painted, and waits until it has.
    void Settle() const {
        ::UpdateWindow(window_);
        ::SendMessageA(window_, WM_NULL, 0, 0);
    }

private:
    static DWORD WINAPI Run(void* self) {
        auto* beneath = static_cast<WindowBeneath*>(self);
        const RECT& r = beneath->rect_;
        beneath->window_ =
            ::CreateWindowExA(WS_EX_NOACTIVATE, "EDIT", "", WS_POPUP | WS_BORDER | ES_MULTILINE,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                              ::GetModuleHandleA(nullptr), nullptr);
        ::SetWindowPos(beneath->window_, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::UpdateWindow(beneath->window_);
        ::SetEvent(beneath->ready_.get());
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        return 0;
    }

    RECT rect_{};
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    platform::UniqueKernelHandle ready_;
    platform::UniqueKernelHandle thread_;
};
