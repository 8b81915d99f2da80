// historyview MODE USED OUTFILE: opens the real history window in copy or paste mode with the
// first USED slots holding sample texts, in the desktop it was started in, and reports through
// OUTFILE what the user sees: "READY left top width height current cached tooltip" (cached:
// whether "Temp.dat" exists), then
// "SELECTED i" when the pointer selects another slot and "TOOLTIP text" when its preview shows.
// It ends when OUTFILE.quit appears (or after a minute); its teardown deletes the cache file.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gesture/Actionlist.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"

namespace {

const char* const Samples[] = {
    "Hello from the clipboard",
    "Second line\r\nof a two-line text",
    "C:\\Program Files\\Brenko Tracelet\\Tracelet.exe",
    "A rather long text that goes on past the fifty bytes a preview shows",
    "tab\tseparated\tvalues",
    "https://www.brenko.example/",
    "Lorem ipsum dolor sit amet",
    "12345",
    "Meeting at 10:30 in room 4",
    "unix\nline\nends",
    "The quick brown fox jumps over the lazy dog",
    "last slot",
};

int SlotIndex(const TClipImage* slot) {
    for (int i = 0; i < HistorySlotCount; ++i) {
        if (StringListWindow->Slot(i) == slot) return i;
    }
    return -1;
}

void Append(const std::string& file, const std::string& line) {
    if (FILE* out = std::fopen(file.c_str(), "a")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

bool Exists(const std::string& file) {
    return ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Dispatches messages for up to the given time, or until the condition holds.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeout) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        platform::Application().ProcessMessages();
        if (condition()) return true;
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeout) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 4) return 2;
    const bool copyMode = std::strcmp(__argv[1], "copy") == 0;
    const int used = std::atoi(__argv[2]);
    const std::string outFile = __argv[3];
    InitializeActionList();
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    g_s_TempFileName = std::string(folder) + "\\Temp.dat";
    // Only the texts stored here: no history file read at creation or written at exit.
    g_b_SaveText = false;

    platform::Application().Initialize();
    platform::Application().CreateForm(StringListWindow);
    TStringListWindow& window = *StringListWindow;
    for (int i = 0; i < used && i < HistorySlotCount; ++i) {
        window.FindFreeSlot()->SetClipText(Samples[i]);
    }
    window.ShowList(copyMode);
    TMyHintWindow& tooltip = *window.HintWindow();
    PumpUntil([&] { return tooltip.Showing(); }, window.FCurrent ? 5000 : 1500);

    RECT bounds{};
    ::GetWindowRect(window.Handle(), &bounds);
    char line[512];
    std::snprintf(line, sizeof(line), "READY %ld %ld %ld %ld %d %s %s", bounds.left, bounds.top,
                  bounds.right - bounds.left, bounds.bottom - bounds.top,
                  SlotIndex(window.FCurrent), Exists(g_s_TempFileName) ? "cached" : "uncached",
                  tooltip.Showing() ? tooltip.HintText().c_str() : "-");
    Append(outFile, line);

    const std::string quitFile = outFile + ".quit";
    const TClipImage* seen = window.FCurrent;
    PumpUntil(
        [&] {
            if (window.FCurrent != seen) {
                seen = window.FCurrent;
                Append(outFile, "SELECTED " + std::to_string(SlotIndex(seen)));
                if (PumpUntil([&] { return tooltip.Showing(); }, 5000)) {
                    Append(outFile, "TOOLTIP " + tooltip.HintText());
                }
            }
            return Exists(quitFile);
        },
        60000);

    platform::Application().DestroyForms();
    FinalizeActionList();
    Append(outFile, Exists(g_s_TempFileName) ? "EXIT Temp.dat kept" : "EXIT Temp.dat deleted");
    return 0;
}
