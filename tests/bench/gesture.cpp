// Prints the cost of the main window's handling of UM_MOUSEMOVE during a stroke:
// with the direction unchanged (arithmetic only) and changing (two XOR drawings and
// a tooltip request), and the heap allocations per move.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "tests/bench/BenchSupport.h"

namespace {

// Feeds a main form synthetic mouse moves and reports time and heap allocations per move. main()
// opens a stroke with a gesture press and a first move, so the measured messages all arrive in the
// middle of it. Measure() sends a series of points and divides the clock and the allocation
// counter by their number; report() repeats that and prints both spreads.
class BenchMainForm : public TMainMouseF {
public:
    BenchMainForm() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
        FEnabled = true;
    }
    void Send(UINT msg, LPARAM lParam = 0) { ::SendMessageA(Handle(), msg, 0, lParam); }
};

struct Figures {
    double nsPerMove;
    double allocationsPerMove;
};

// The time includes the SendMessage call and the making of each point. The allocation counter
// covers the whole process, so allocations on another thread would be included.
template <typename NextPoint>
Figures Measure(BenchMainForm& form, int moves, NextPoint next) {
    const long allocationsBefore = g_allocations;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < moves; ++i) form.Send(UM_MOUSEMOVE, next(i));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return {std::chrono::duration<double, std::nano>(elapsed).count() / moves,
            static_cast<double>(g_allocations - allocationsBefore) / moves};
}

}  // namespace

void WINAPI DropKey(BYTE, BYTE, DWORD, ULONG_PTR) {}

int main() {
    g_KeySender.KeybdEvent = &DropKey;  // the bench sends no keys to the machine
    BenchMainForm form;
    const int x = 400, y = 400;
    form.Send(UM_GESTUREDOWN, PackPoint(x, y));
    form.Send(UM_STROKESTART);
    // A first move 30 pixels up settles the direction before the clock starts.
    form.Send(UM_MOUSEMOVE, PackPoint(x, y - 30));

    constexpr int Runs = 7;
    std::vector<Figures> runs;
    const auto report = [&](const char* what, const char* reference, auto measure) {
        runs.clear();
        const Spread time = Repeat(Runs, [&] {
            runs.push_back(measure());
            return runs.back().nsPerMove;
        });
        PrintFigure(what, time, "ns", reference);
        // Reads the allocation counts saved by the timed runs instead of measuring again, so both
        // lines describe the same runs.
        const Spread allocations =
            Repeat(Runs, [&, i = size_t(0)]() mutable { return runs[i++].allocationsPerMove; });
        std::printf("  %-56s median %10.3f  min %10.3f  max %10.3f allocations per move\n", "",
                    allocations.median, allocations.min, allocations.max);
    };
    std::printf("UM_MOUSEMOVE during a stroke, per move (%d runs each):\n", Runs);
    // The points stay within x 400 to 402 and y 321 to 370, all nearly straight above the start at
    // (400, 400).
    report("direction unchanged (arithmetic only)", "before the size flags: 398 to 573 ns", [&] {
        return Measure(form, 200000,
                       [&](int i) { return PackPoint(x + (i % 3), y - 30 - (i % 50)); });
    });
    // Even moves go to (430, 400), right of the start, and odd ones to (400, 370), above it, so
    // each move turns the direction.
    report("direction changing (two XOR drawings, a tooltip request)",
           "before the size flags: 99471 to 257590 ns, with the load", [&] {
               return Measure(form, 5000, [&](int i) {
                   return i % 2 ? PackPoint(x, y - 30) : PackPoint(x + 30, y);
               });
           });

    form.Send(UM_GESTUREUP);
    return 0;
}
