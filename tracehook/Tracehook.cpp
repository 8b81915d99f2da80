// Tracehook.dll: reports the mouse to the program's main window from a low-level
// mouse hook that runs on a thread of its own, so that a busy program never delays
// the system's mouse.
#include <windows.h>

#include <utility>

#include "platform/Handle.h"
#include "tracehook/HookLogic.h"
#include "tracehook/HookMessages.h"

namespace {

// Posted by the hook to its own thread: give the swallowed right click back.
constexpr UINT WM_REPLAYCLICK = WM_APP + 1;

// Filled by SetMouseEnabled before the hook thread starts; only that thread
// touches them while it runs.
HWND g_window = nullptr;
HookState g_state;

platform::UniqueKernelHandle g_thread;
DWORD g_threadId = 0;

HMODULE ThisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

void ReplayRightClick() {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dwExtraInfo = ReplayMarker;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// Decides and posts only: no waiting, no allocation.
LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return ::CallNextHookEx(nullptr, code, wParam, lParam);
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const HookDecision decision = Decide(g_state, wParam, event);
    for (int i = 0; i < decision.postCount; ++i) {
        const HookPost& post = decision.posts[i];
        const HWND under = post.windowAtPoint ? ::WindowFromPoint(event.pt) : nullptr;
        ::PostMessageA(g_window, post.message, reinterpret_cast<WPARAM>(under), post.lParam);
    }
    // SendInput runs from the thread's loop, after this event has been decided.
    if (decision.replayClick) ::PostThreadMessageA(::GetCurrentThreadId(), WM_REPLAYCLICK, 0, 0);
    if (decision.swallow) return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct StartReport {
    HANDLE ready;
    bool hooked;
};

DWORD WINAPI HookThread(void* parameter) {
    auto& report = *static_cast<StartReport*>(parameter);
    MSG msg;
    // Makes the thread's message queue before anyone posts to it.
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    platform::UniqueHook hook(
        ::SetWindowsHookExA(WH_MOUSE_LL, &LowLevelMouseProc, ThisModule(), 0));
    report.hooked = static_cast<bool>(hook);
    ::SetEvent(report.ready);  // the report belongs to the caller again from here
    if (!hook) return 1;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == WM_REPLAYCLICK) ReplayRightClick();
    }
    return 0;
}

}  // namespace

extern "C" BOOL WINAPI SetMouseEnabled(DWORD tag, HWND window) {
    if (tag != TracehookTag || g_thread) return FALSE;
    g_window = window;
    g_state = HookState{};
    g_state.dragWidth = ::GetSystemMetrics(SM_CXDRAG);
    g_state.dragHeight = ::GetSystemMetrics(SM_CYDRAG);

    platform::UniqueKernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready) return FALSE;
    StartReport report{ready.get(), false};
    DWORD id = 0;
    platform::UniqueKernelHandle thread(::CreateThread(nullptr, 0, &HookThread, &report, 0, &id));
    if (!thread) return FALSE;
    const HANDLE waits[2] = {ready.get(), thread.get()};
    ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (!report.hooked) {
        ::WaitForSingleObject(thread.get(), INFINITE);
        return FALSE;
    }
    g_thread = std::move(thread);
    g_threadId = id;
    return TRUE;
}

extern "C" void WINAPI SetMouseDisabled() {
    if (!g_thread) return;
    ::PostThreadMessageA(g_threadId, WM_QUIT, 0, 0);
    // Joined: once this returns the hook is gone and nothing more is posted.
    ::WaitForSingleObject(g_thread.get(), INFINITE);
    g_thread.reset();
    g_threadId = 0;
}
