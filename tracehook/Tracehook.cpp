// Tracehook.dll: reports the mouse to the program's main window from a low-level
// mouse hook that runs on a thread of its own, so that a busy program never delays
// the system's mouse.
#include <windows.h>

#include <atomic>
#include <utility>

#include "platform/Handle.h"
#include "tracehook/HookCallback.h"
#include "tracehook/HookLogic.h"
#include "tracehook/HookMessages.h"
#include "tracehook/Integrity.h"
#include "tracehook/Replay.h"

namespace {

// Posted by the hook to its own thread: give the swallowed right click back.
constexpr UINT WM_REPLAYCLICK = WM_APP + 1;

// The hook thread needs little stack; the default reserve would be committed
// whole on some systems for nothing.
constexpr SIZE_T HookStackReserve = 64 * 1024;
// How long SetMouseDisabled waits for the thread to end: far longer than a hook
// call may take before the system gives up on it.
constexpr DWORD StopWait = 5000;

// Filled by SetMouseEnabled before the hook thread starts; only that thread
// touches it while it runs.
HookContext g_context;

// Set by SetMouseDisabled: from then on the hook posts nothing and swallows nothing.
std::atomic<bool> g_stopping{false};

platform::UniqueKernelHandle g_thread;
DWORD g_threadId = 0;

HMODULE ThisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// Decides and posts only: no waiting, no allocation.
LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0 || g_stopping.load()) return ::CallNextHookEx(nullptr, code, wParam, lParam);
    const HookDecision decision =
        HandleMouseEvent(g_context, wParam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
    // SendInput runs from the thread's loop, after this event has been decided.
    if (decision.replayClick) ::PostThreadMessageA(::GetCurrentThreadId(), WM_REPLAYCLICK, 0, 0);
    if (decision.swallow) return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct StartReport {
    HANDLE ready;
    bool hooked;
};

DWORD RunHook(StartReport& report) {
    // The system removes a low-level hook that misses its timeout: this thread
    // must run as soon as an event comes, however busy the machine is.
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    MSG msg;
    // Makes the thread's message queue before anyone posts to it.
    ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    platform::UniqueHook hook(
        ::SetWindowsHookExA(WH_MOUSE_LL, &LowLevelMouseProc, ThisModule(), 0));
    report.hooked = static_cast<bool>(hook);
    ::SetEvent(report.ready);  // the report belongs to the caller again from here
    if (!hook) return 1;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == WM_REPLAYCLICK && !g_stopping.load()) {
            ReplayRightClick();
        }
    }
    g_context.levels = LevelCache{};  // lets go of the process it held
    return 0;
}

DWORD WINAPI HookThread(void* parameter) {
    // The thread holds the library while it runs, so that a program that unloads
    // it after a disable that timed out never pulls the code from under it.
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCSTR>(&HookThread), &self);
    const DWORD result = RunHook(*static_cast<StartReport*>(parameter));
    if (self) ::FreeLibraryAndExitThread(self, result);
    return result;
}

// True when no hook thread is left; a thread that outlived an earlier disable is
// given back here once it has ended.
bool ThreadGone() {
    if (!g_thread) return true;
    if (!g_stopping.load() || ::WaitForSingleObject(g_thread.get(), 0) != WAIT_OBJECT_0) {
        return false;
    }
    g_thread.reset();
    g_threadId = 0;
    return true;
}

}  // namespace

extern "C" BOOL WINAPI SetMouseEnabled(DWORD tag, HWND window) {
    if (tag != TracehookTag || !ThreadGone()) return FALSE;
    g_stopping.store(false);
    g_context = HookContext{};
    g_context.window = window;
    g_context.ownLevel = OwnIntegrityLevel();
    g_context.state.dragWidth = ::GetSystemMetrics(SM_CXDRAG);
    g_context.state.dragHeight = ::GetSystemMetrics(SM_CYDRAG);

    platform::UniqueKernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready) return FALSE;
    StartReport report{ready.get(), false};
    DWORD id = 0;
    platform::UniqueKernelHandle thread(::CreateThread(
        nullptr, HookStackReserve, &HookThread, &report, STACK_SIZE_PARAM_IS_A_RESERVATION, &id));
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
    if (!g_thread || g_stopping.load()) {
        ThreadGone();
        return;
    }
    // Nothing is posted or swallowed from here on, even before the thread has ended.
    g_stopping.store(true);
    ::PostThreadMessageA(g_threadId, WM_QUIT, 0, 0);
    // Joined when it ends in time: the hook is gone then. A thread held up longer
    // (its hook call stuck in another hook of the chain) ends on its own later.
    if (::WaitForSingleObject(g_thread.get(), StopWait) == WAIT_OBJECT_0) {
        g_thread.reset();
        g_threadId = 0;
    }
}
