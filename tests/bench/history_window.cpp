// History window figures with all twelve slots used: ShowList through its first paint, and one
// hover step (a pointer move onto another slot: selection, marker move, tooltip restart), with
// and without the paint that follows it, and the heap allocations per hover step; and the store
// of an 8 MB text with Unix line ends into a slot.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "gesture/Actionlist.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "tests/bench/BenchSupport.h"
#include "tests/unit/Pump.h"

namespace {

// The machine is shared: each figure is measured in several rounds, and the best and the
// median round are printed.
constexpr int Rounds = 7;
double g_round[Rounds];
int g_roundCount = 0;

void Report(const char* what, double seconds, int count, long allocations) {
    g_round[g_roundCount++] = seconds / count;
    if (g_roundCount < Rounds) return;
    std::sort(g_round, g_round + Rounds);
    std::printf("%-46s best %8.1f us/op  median %8.1f us/op  %5.2f allocations/op  (%d x %d ops)\n",
                what, g_round[0] * 1e6, g_round[Rounds / 2] * 1e6,
                static_cast<double>(allocations) / count, Rounds, count);
    g_roundCount = 0;
}

LPARAM SlotCentre(TStringListWindow& window, int index) {
    const TClipImage& slot = *window.Slot(index);
    return MAKELPARAM(slot.Left() + 21, slot.Top() + 24);
}

void BenchShowList(TStringListWindow& window, int count) {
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
    Report("ShowList (paste, 12 used) through first paint", total, count, allocations);
}

void BenchHover(TStringListWindow& window, int count, bool paint) {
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
    Report(paint ? "hover step and its paint" : "hover step (selection, marker, tooltip)", elapsed,
           count, allocations);
}

// The tooltip's part of a hover step alone: hide, measure the text, restart the delay.
void BenchTooltipRestart(TStringListWindow& window, int count) {
    const std::string& text = window.Slot(3)->Hint;
    window.HintWindow()->ShowHintDelayed(text, 100, 100);
    const long before = g_allocations;
    const double start = Now();
    for (int i = 0; i < count; ++i) window.HintWindow()->ShowHintDelayed(text, 100, 100);
    Report("of which the tooltip restart", Now() - start, count, g_allocations - before);
    window.HintWindow()->CancelHint();
}

// A slot's store of an 8 MB text with Unix line ends: its preview, its record in the cache
// file and the compaction that the store past the limit runs.
void BenchLongLineStore(TStringListWindow& window) {
    std::string text;
    while (text.size() < 8 * 1024 * 1024) text += "line of text\n";
    const long before = g_allocations;
    const double start = Now();
    window.Slot(0)->SetClipText(text);
    Report("store of an 8 MB text with LF line ends", Now() - start, 1, g_allocations - before);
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
    for (int r = 0; r < Rounds; ++r) BenchShowList(window, 50);
    for (int r = 0; r < Rounds; ++r) BenchHover(window, 1000, false);
    for (int r = 0; r < Rounds; ++r) BenchTooltipRestart(window, 1000);
    for (int r = 0; r < Rounds; ++r) BenchHover(window, 300, true);
    for (int r = 0; r < Rounds; ++r) BenchLongLineStore(window);
    platform::Application().DestroyForms();
    FinalizeActionList();
    return 0;
}
