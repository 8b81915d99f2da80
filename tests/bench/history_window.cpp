// History window figures with all twelve slots used: ShowList through its first paint, and one
// hover step (a pointer move onto another slot: selection, marker move, tooltip restart), with
// and without the paint that follows it, and the heap allocations per hover step; and the
// store of an 8 MB text with LF line ends into a slot.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "gesture/Actionlist.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "tests/bench/BenchSupport.h"
#include "tests/unit/Pump.h"

namespace {

constexpr int Runs = 7;

// One run's figures: the time (microseconds unless said) and heap allocations per operation.
struct PerOp {
    double us;
    double allocations;
};

// Prints the time and the allocations per operation, each over the runs.
template <typename Run>
void Report(const char* what, const char* reference, Run run, int count = Runs,
            const char* unit = "us") {
    std::vector<PerOp> runs;
    const Spread time = Repeat(count, [&] {
        runs.push_back(run());
        return runs.back().us;
    });
    PrintFigure(what, time, unit, reference);
    const Spread allocations =
        Repeat(count, [&, i = 0]() mutable { return runs[static_cast<size_t>(i++)].allocations; });
    std::printf("  %-56s median %10.2f  min %10.2f  max %10.2f allocations per operation\n", "",
                allocations.median, allocations.min, allocations.max);
}

LPARAM SlotCentre(TStringListWindow& window, int index) {
    const TClipImage& slot = *window.Slot(index);
    return MAKELPARAM(slot.Left() + 21, slot.Top() + 24);
}

PerOp BenchShowList(TStringListWindow& window, int count) {
    double total = 0;
    long allocations = 0;
    for (int i = 0; i < count; ++i) {
        window.Hide();
        PumpMessages();
        const long before = g_allocations;
        const double start = Now();
        window.ShowList(false);
        ::UpdateWindow(window.Handle());
        total += Now() - start;
        allocations += g_allocations - before;
    }
    return {total / count * 1e6, static_cast<double>(allocations) / count};
}

PerOp BenchHover(TStringListWindow& window, int count, bool paint) {
    window.Hide();
    window.ShowList(false);
    ::UpdateWindow(window.Handle());
    const LPARAM points[2] = {SlotCentre(window, 5), SlotCentre(window, 6)};
    // Warm up: the tooltip's texts take their capacity once.
    for (int i = 0; i < 4; ++i) ::SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, points[i % 2]);
    const long before = g_allocations;
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        ::SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, points[i % 2]);
        if (paint) ::UpdateWindow(window.Handle());
    }
    const double elapsed = Now() - start;
    const long allocations = g_allocations - before;
    if (window.FCurrent != window.Slot(5 + (count - 1) % 2)) std::printf("  wrong selection\n");
    return {elapsed / count * 1e6, static_cast<double>(allocations) / count};
}

// The tooltip's part of a hover step alone: hide, measure the text, restart the delay.
PerOp BenchTooltipRestart(TStringListWindow& window, int count) {
    const std::string& text = window.Slot(3)->Hint;
    window.HintWindow()->ShowHintDelayed(text, 100, 100);
    const long before = g_allocations;
    const double start = Now();
    for (int i = 0; i < count; ++i) window.HintWindow()->ShowHintDelayed(text, 100, 100);
    const PerOp figures{(Now() - start) / count * 1e6,
                        static_cast<double>(g_allocations - before) / count};
    window.HintWindow()->CancelHint();
    return figures;
}

// A text with Unix line ends: 79 characters and a LF per line, 8 MB in all, stored into
// a slot as a clipboard change stores it (preview, cache record, compaction).
PerOp BenchLargeLfStore(TStringListWindow& window) {
    std::string line(79, 'a');
    line += '\n';
    std::string text;
    text.reserve(8 * 1024 * 1024 + line.size());
    while (text.size() < 8 * 1024 * 1024) text += line;
    TClipImage& slot = *window.Slot(HistorySlotCount - 1);
    const long before = g_allocations;
    const double start = Now();
    slot.SetClipText(text);
    const PerOp figures{(Now() - start) * 1e3, static_cast<double>(g_allocations - before)};
    if (slot.GetClipText() != text) std::printf("  the 8 MB text did not come back whole\n");
    return figures;
}

}  // namespace

int main() {
    InitializeActionList();
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    g_s_TempFileName = std::string(folder) + "\\Temp.dat";
    // Only the texts stored here: no history file read at creation or written at exit.
    g_b_SaveText = false;
    platform::Application().Initialize();
    platform::Application().CreateForm(StringListWindow);
    TStringListWindow& window = *StringListWindow;
    for (int i = 0; i < HistorySlotCount; ++i) {
        // Texts whose previews are longer than a short string's inline buffer.
        window.FindFreeSlot()->SetClipText("Clipboard text number " + std::to_string(i) +
                                           ", long enough to be cut in its preview line");
    }
    std::printf("history window, twelve slots used (%d runs each):\n", Runs);
    Report("ShowList (paste) through its first paint", "",
           [&] { return BenchShowList(window, 50); });
    Report("hover step (selection, marker, tooltip)", "",
           [&] { return BenchHover(window, 1000, false); });
    Report("  of which the tooltip restart", "", [&] { return BenchTooltipRestart(window, 1000); });
    Report("hover step and its paint", "", [&] { return BenchHover(window, 300, true); });
    std::printf("a slot's store of a large text (cache on, default limit %d KB):\n",
                g_i_CacheFileSize);
    Report(
        "8 MB of 80-byte LF-ended lines into a slot",
        "one pass over the preview's first bytes: about a plain store of 8 MB",
        [&] { return BenchLargeLfStore(window); }, 3, "ms");
    platform::Application().DestroyForms();
    FinalizeActionList();
    return 0;
}
