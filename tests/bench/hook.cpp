// The hook's cost: its decision alone per move event, and the callback's whole work
// per right press, system calls included (the window under the pointer, the
// integrity check, the post), over another process's window and over one of ours.
#include <windows.h>

#include <cstdio>

#include "tests/bench/BenchSupport.h"
#include "tracehook/HookCallback.h"
#include "tracehook/HookLogic.h"
#include "tracehook/Integrity.h"

namespace {

constexpr int Runs = 9;

// Nanoseconds per event of the decision for the move events of a stroke.
double DecisionPerEvent() {
    constexpr int Strokes = 200;
    constexpr int MovesPerStroke = 500;
    HookState state;
    MSLLHOOKSTRUCT event{};
    long long sink = 0;
    const double start = Now();
    for (int s = 0; s < Strokes; ++s) {
        event.pt = POINT{400, 300};
        sink += Decide(state, WM_RBUTTONDOWN, event).postCount;
        for (int m = 0; m < MovesPerStroke; ++m) {
            // A stroke to the right that turns downwards halfway.
            event.pt = m < MovesPerStroke / 2 ? POINT{400 + m, 300} : POINT{650, 300 + m};
            const HookDecision d = Decide(state, WM_MOUSEMOVE, event);
            sink += d.postCount + d.posts[0].lParam;
        }
        sink += Decide(state, WM_RBUTTONUP, event).postCount;
    }
    const double ns = (Now() - start) * 1e9 / (Strokes * (MovesPerStroke + 2.0));
    return sink == 42 ? ns + 1 : ns;  // the decisions' results are used
}

void DrainQueue() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

// Microseconds per call of step(), over a round of presses; the queue of posts is
// emptied between presses, untimed.
template <typename Step>
double PerPress(Step step) {
    constexpr int Presses = 200;
    double total = 0;
    for (int i = 0; i < Presses; ++i) {
        const double start = Now();
        step();
        total += Now() - start;
        DrainQueue();
    }
    return total / Presses * 1e6;
}

}  // namespace

int main() {
    // The posts go to a window of ours, as they go to the program's main window.
    const HWND receiver = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                            nullptr, nullptr);
    // A visible window of ours, and a point outside it: the desktop's window there
    // belongs to another process (the shell's desktop under Wine).
    const HWND own =
        ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 200, 200,
                          200, 200, nullptr, nullptr, nullptr, nullptr);
    DrainQueue();
    const POINT overOwn{300, 300};
    const POINT overOther{20, 20};
    DWORD otherProcess = 0;
    ::GetWindowThreadProcessId(::WindowFromPoint(overOther), &otherProcess);

    std::printf("hook decision alone:\n");
    PrintFigure("per move event of a stroke", Repeat(Runs, DecisionPerEvent), "ns",
                "was 7.5 ns; no system calls");

    HookContext context;
    context.window = receiver;
    context.ownLevel = OwnIntegrityLevel();
    // The press timed, the release after it untimed (or the other way round): each
    // press finds the state a whole click leaves. first: every press is the first
    // over its process (the level read), else the process is held from the last press.
    enum class Timed { Press, Release };
    const auto click = [&](POINT at, Timed timed, bool first) {
        return [&context, at, timed, first] {
            constexpr int Clicks = 200;
            MSLLHOOKSTRUCT event{};
            event.pt = at;
            double total = 0;
            for (int i = 0; i < Clicks; ++i) {
                if (first) context.levels = LevelCache{};
                double start = Now();
                (void)HandleMouseEvent(context, WM_RBUTTONDOWN, event);
                if (timed == Timed::Press) total += Now() - start;
                start = Now();
                (void)HandleMouseEvent(context, WM_RBUTTONUP, event);
                if (timed == Timed::Release) total += Now() - start;
                DrainQueue();
            }
            return total / Clicks * 1e6;
        };
    };
    const bool otherIsOther = otherProcess != ::GetCurrentProcessId();
    const bool ownIsOwn = ::WindowFromPoint(overOwn) == own;
    std::printf("hook callback, system calls included (%s, %s):\n",
                otherIsOther ? "the desktop is another process's" : "NO other process's window",
                ownIsOwn ? "our window is under its point" : "NOT our window under its point");
    PrintFigure("right press over another process's window",
                Repeat(Runs, click(overOther, Timed::Press, false)), "us",
                "target <= 100 us under Wine; was 421 (66 + 355)");
    PrintFigure("the same, the first press over that process",
                Repeat(Runs, click(overOther, Timed::Press, true)), "us", "its level read");
    PrintFigure("right press over a window of ours",
                Repeat(Runs, click(overOwn, Timed::Press, false)), "us",
                "target <= 100 us under Wine");
    PrintFigure("its release (no window looked up)",
                Repeat(Runs, click(overOther, Timed::Release, false)), "us", "one post");
    std::printf("  of it, each alone:\n");
    PrintFigure("WindowFromPoint",
                Repeat(Runs, [&] { return PerPress([&] { (void)::WindowFromPoint(overOther); }); }),
                "us", "was 66 us");
    const HWND other = ::WindowFromPoint(overOther);
    PrintFigure(
        "integrity check, another process's window, held",
        Repeat(Runs,
               [&] {
                   LevelCache cache;
                   return PerPress([&] { (void)InjectionReaches(other, context.ownLevel, cache); });
               }),
        "us", "was 355 us with our own level read each time");
    PrintFigure("integrity check, its first press",
                Repeat(Runs,
                       [&] {
                           return PerPress([&] {
                               LevelCache cache;
                               (void)InjectionReaches(other, context.ownLevel, cache);
                           });
                       }),
                "us", "its level read");
    PrintFigure("reading our own level (now once, at enable)",
                Repeat(Runs, [&] { return PerPress([] { (void)OwnIntegrityLevel(); }); }), "us",
                "no longer per press");
    PrintFigure(
        "one PostMessage",
        Repeat(Runs, [&] { return PerPress([&] { ::PostMessageA(receiver, WM_NULL, 0, 0); }); }),
        "us", "one or two per press");
    ::DestroyWindow(own);
    ::DestroyWindow(receiver);
    return 0;
}
