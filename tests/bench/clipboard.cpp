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
    HWND NextViewer() const { return FNextViewer; }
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

}  // namespace

int main() {
    g_KeySender.KeybdEvent = &NoteKey;  // the bench sends no keys to the machine
    InitializeActionList();
    InitializeTempFileName();
    g_b_SaveToCache = true;
    g_b_SaveText = false;         // no history file beside the bench
    g_i_CacheFileSize = 1 << 20;  // no compaction inside the measured rounds
    g_other = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr,
                                nullptr, nullptr, nullptr);
    auto history = std::make_unique<TStringListWindow>();
    StringListWindow = history.get();
    history->DoCreate();
    BenchMainForm form;
    form.JoinClipboardChain();

    std::printf("clipboard change -> text stored in its slot (cache on), average per change:\n");
    for (const size_t size : {size_t(1024), size_t(1024 * 1024)}) {
        const std::string text(size, 'x');
        const int rounds = size < 100000 ? 240 : 12;
        // Each part timed alone; the history is emptied between rounds of twelve, untimed.
        Clock::duration change{}, read{}, store{}, whole{};
        form.LeaveClipboardChain();
        for (int i = 0; i < rounds; ++i) {
            const auto t0 = Clock::now();
            PutText(text);
            change += Clock::now() - t0;
        }
        form.JoinClipboardChain();
        for (int i = 0; i < rounds; ++i) {
            const auto t0 = Clock::now();
            (void)ReadClipboardTextForHistory(form.Handle());
            read += Clock::now() - t0;
        }
        for (int i = 0; i < rounds; ++i) {
            if (i % 12 == 0) history->ClearAll();
            const auto t0 = Clock::now();
            history->FindFreeSlot()->SetClipText(text);
            store += Clock::now() - t0;
        }
        // The clipboard read's system calls, each alone.
        Clock::duration formats{}, openClose{}, data{};
        for (int i = 0; i < rounds; ++i) {
            UINT list[64];
            UINT count = 0;
            auto t = Clock::now();
            ::GetUpdatedClipboardFormats(list, 64, &count);
            formats += Clock::now() - t;
            t = Clock::now();
            ::OpenClipboard(form.Handle());
            ::CloseClipboard();
            openClose += Clock::now() - t;
            ::OpenClipboard(form.Handle());
            t = Clock::now();
            HANDLE block = ::GetClipboardData(CF_TEXT);
            (void)ClipboardBlockText(::GlobalLock(block), ::GlobalSize(block));
            ::GlobalUnlock(block);
            data += Clock::now() - t;
            ::CloseClipboard();
        }
        Clock::duration passOn{};
        for (int i = 0; i < rounds; ++i) {
            const auto t = Clock::now();
            ::SendMessageA(form.NextViewer(), WM_DRAWCLIPBOARD, 0, 0);
            passOn += Clock::now() - t;
        }
        // Our handler alone: the notification's pass-on, read and store.
        Clock::duration handler{};
        form.LeaveClipboardChain();
        for (int i = 0; i < rounds; ++i) {
            if (i % 12 == 0) history->ClearAll();
            PutText(text);
            const auto t0 = Clock::now();
            form.Send(WM_DRAWCLIPBOARD);
            handler += Clock::now() - t0;
        }
        form.JoinClipboardChain();
        // The whole way: the change, its notification through the message queue, the store.
        bool allStored = true;
        for (int i = 0; i < rounds; ++i) {
            if (i % 12 == 0) history->ClearAll();
            const int before = history->UsedSlotCount();
            const auto t0 = Clock::now();
            PutText(text);
            MSG msg;
            while (history->UsedSlotCount() == before &&
                   Clock::now() - t0 < std::chrono::seconds(2)) {
                if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
            }
            whole += Clock::now() - t0;
            allStored = allStored && history->UsedSlotCount() == before + 1;
        }
        history->ClearAll();
        const double n = rounds;
        std::printf(
            "  %7zu bytes: %9.1f us from the change to the stored text; of it the change "
            "itself %9.1f, our handler %9.1f (clipboard read %9.1f, slot store %9.1f)%s\n",
            size, Microseconds(whole) / n, Microseconds(change) / n, Microseconds(handler) / n,
            Microseconds(read) / n, Microseconds(store) / n,
            allStored ? "" : "  (not all stored!)");
        std::printf(
            "  %7s        the read's system calls: format list %9.1f, open and close "
            "%9.1f, text block fetched and copied %9.1f; the pass-on to the next viewer "
            "(%s) %9.1f\n",
            "", Microseconds(formats) / n, Microseconds(openClose) / n, Microseconds(data) / n,
            form.NextViewer() ? "another window" : "none", Microseconds(passOn) / n);
    }

    std::printf("paste flow, gesture release -> Ctrl+V queued (notification at once):\n");
    for (const size_t size : {size_t(1024), size_t(1024 * 1024)}) {
        history->ClearAll();
        history->FindFreeSlot()->SetClipText(std::string(size, 'p'));
        const int rounds = size < 100000 ? 100 : 10;
        Clock::duration total{}, hide{}, slotRead{}, write{}, foreground{};
        for (int i = 0; i < rounds; ++i) {
            form.Send(UM_GESTUREDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            form.Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            ::SetForegroundWindow(history->Handle());
            g_firstKey = {};
            const auto t0 = Clock::now();
            form.Send(UM_GESTUREUP);
            total += g_firstKey - t0;
            form.Send(UM_OTHERUP);

            // The same steps one by one.
            form.Send(UM_GESTUREDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            form.Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(g_other), 0);
            ::SetForegroundWindow(history->Handle());
            auto t = Clock::now();
            history->Hide();
            hide += Clock::now() - t;
            t = Clock::now();
            const std::string text = history->FCurrent->GetClipText();
            slotRead += Clock::now() - t;
            t = Clock::now();
            (void)form.SetClipboardText(text);
            write += Clock::now() - t;
            t = Clock::now();
            ::SetForegroundWindow(g_other);
            foreground += Clock::now() - t;
            form.Send(UM_GESTUREUP);
            form.Send(UM_OTHERUP);
        }
        const double n = rounds;
        std::printf(
            "  %7zu bytes: %9.1f us (hiding the grid %9.1f, slot read %9.1f, clipboard "
            "write with its notification %9.1f, SetForegroundWindow %9.1f)\n",
            size, Microseconds(total) / n, Microseconds(hide) / n, Microseconds(slotRead) / n,
            Microseconds(write) / n, Microseconds(foreground) / n);
    }
    form.LeaveClipboardChain();
    history.reset();
    StringListWindow = nullptr;
    ::DestroyWindow(g_other);
    return 0;
}
