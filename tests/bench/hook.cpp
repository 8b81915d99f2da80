// The hook's decision for the move events of a stroke: nanoseconds per event.
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "tracehook/HookLogic.h"

int main() {
    constexpr int Strokes = 2000;
    constexpr int MovesPerStroke = 500;
    HookState state;
    MSLLHOOKSTRUCT event{};
    long long sink = 0;

    const auto start = std::chrono::steady_clock::now();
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
    const auto elapsed = std::chrono::steady_clock::now() - start;

    const double events = static_cast<double>(Strokes) * (MovesPerStroke + 2);
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / events;
    std::printf("hook decision: %.1f ns per event (%.0f events, check %lld)\n", ns, events, sink);
    return 0;
}
