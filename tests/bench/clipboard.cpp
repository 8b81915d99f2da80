// Prints what the clipboard side costs under Wine: a clipboard change until its text is
// stored in its slot (cache on), for 1 KB and 1 MB texts, split into the change itself, the
// notification's read of the clipboard and the slot's store; and the paste flow from the
// gesture button's release until Ctrl+V is queued, when the notification comes at once.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/ClipboardAccess.h"
#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"

namespace {

using Clock = std::chrono::steady_clock;
double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

class BenchMainForm : public TMainMouseF {
public:
    using TMainMouseF::JoinClipboardChain;
    using TMainMouseF::LeaveClipboardChain;
    BenchMainForm() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
        FEnabled = true;
    }
    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
};

// Another program's window that changes the clipboard.
HWND g_other = nullptr;
void PutText(const std::string& text) {
    ::OpenClipboard(g_other);
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
}

Clock::time_point g_firstKey;
void WINAPI NoteKey(BYTE, BYTE, DWORD, ULONG_PTR) {
    if (g_firstKey == Clock::time_point{}) g_firstKey = Clock::now();
}

template <typename Body>
double Average(int rounds, Body body) {
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) body(i);
    return Microseconds(Clock::now() - start) / rounds;
}

}  // namespace

int main() {
    g_KeySender.KeybdEvent = &NoteKey;  // the bench sends no keys to the machine
    InitializeActionList();
    InitializeTempFileName();
    g_b_SaveToCache = true;
    g_i_CacheFileSize = 1 << 20;  // no compaction inside the measured rounds
    g_other = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                nullptr);
    auto history = std::make_unique<TStringListWindow>();
    StringListWindow = history.get();
    history->DoCreate();
    BenchMainForm form;
    form.JoinClipboardChain();

    std::printf("clipboard change -> text stored in its slot (cache on), average per change:\n");
    for (const size_t size : {size_t(1024), size_t(1024 * 1024)}) {
        const std::string text(size, 'x');
        const int rounds = size < 100000 ? 200 : 10;
        // Without the main window in the chain: the change alone.
        form.LeaveClipboardChain();
        const double change = Average(rounds, [&](int) { PutText(text); });
        form.JoinClipboardChain();
        const double read =
            Average(rounds, [&](int) { (void)ReadClipboardTextForHistory(form.Handle()); });
        const double store = Average(rounds, [&](int) {
            history->ClearAll();
            history->FindFreeSlot()->SetClipText(text);
        });
        const double whole = Average(rounds, [&](int) {
            history->ClearAll();
            PutText(text);
        });
        std::printf(
            "  %7zu bytes: %9.1f us in all = change %9.1f + notification %9.1f "
            "(read %9.1f, slot store %9.1f)\n",
            size, whole, change, whole - change, read, store);
        if (history->UsedSlotCount() != 1) std::printf("  (the text was not stored!)\n");
    }

    std::printf("paste flow, gesture release -> Ctrl+V queued (notification at once):\n");
    for (const size_t size : {size_t(1024), size_t(1024 * 1024)}) {
        history->ClearAll();
        history->FindFreeSlot()->SetClipText(std::string(size, 'p'));
        const int rounds = size < 100000 ? 200 : 10;
        double total = 0;
        for (int i = 0; i < rounds; ++i) {
            form.Send(UM_GESTUREDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            form.Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            g_firstKey = {};
            const auto start = Clock::now();
            form.Send(UM_GESTUREUP);
            total += Microseconds(g_firstKey - start);
            form.Send(UM_OTHERUP);
        }
        const double set =
            Average(rounds, [&](int) { (void)form.SetClipboardText(std::string(size, 'p')); });
        const double get = Average(rounds, [&](int) { (void)history->FCurrent->GetClipText(); });
        std::printf(
            "  %7zu bytes: %9.1f us (slot read %9.1f, clipboard write with its "
            "notification %9.1f)\n",
            size, total / rounds, get, set);
    }
    form.LeaveClipboardChain();
    history.reset();
    StringListWindow = nullptr;
    ::DestroyWindow(g_other);
    return 0;
}
