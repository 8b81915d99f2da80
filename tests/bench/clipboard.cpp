// Prints what the clipboard side costs under Wine, with the cache on and its default limit:
// a clipboard change made by another process until its text is stored in its slot (the
// notification comes through the message queue, as it comes to the program), for 1 KB and
// 1 MB texts, split into the change itself, our handler, the clipboard read and the slot's
// store; and the paste flow from the gesture button's release until Ctrl+V is queued, with
// its steps as the flow runs them (its own change's notification not stored).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ClipboardAccess.h"
#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Handle.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/ClipboardWriter.h"

namespace {

// Drives a real main form and history window in this process and a second program that owns the
// clipboard changes, then prints timings. Each round sets a text size in the shared block, signals
// the writer and pumps messages until a slot fills; later rounds time the handler, the read, the
// store and the paste steps alone. Repeat() turns each figure into a spread over the runs. Key
// events end in NoteKey, whose first time stamp closes the paste measurement. The history window,
// the form and the writer must exist before the first round, and the history is cleared between
// groups of rounds.
constexpr int Runs = 5;
using Clock = std::chrono::steady_clock;

// Makes the chain methods public, so that main() can take the form out of the clipboard chain and
// put it back, and does the set-up the handlers rely on in its constructor.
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
    // SendMessage to a window of the calling thread runs the handler directly and returns when it
    // is finished, so a clock read before and after this call covers the whole handler.
    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
    // The paste flow's clipboard step: its own change, whose notification is not stored.
    bool WriteAsThePasteDoes(const std::string& text) {
        // Cleared before the change, not after it: a notification can arrive while the text is
        // being set, and a later reset could wipe out its mark before the wait looks at it.
        FClipboardSeen = false;
        if (!SetClipboardText(text)) return false;
        WaitForClipboard();
        return true;
    }
};

// Ticks become microseconds through the counter's frequency: at 10,000,000 ticks per second, 25
// ticks give 25 / 10,000,000 * 1e6 = 2.5 us.
double TicksToMicroseconds(LONGLONG ticks) {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return static_cast<double>(ticks) / frequency * 1e6;
}

// Raw ticks rather than seconds, because they are compared with the stamps that the other process
// leaves in the shared block; the performance counter is common to all processes of the machine.
LONGLONG Counter() {
    LARGE_INTEGER t{};
    ::QueryPerformanceCounter(&t);
    return t.QuadPart;
}

std::string ThisFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The trailing separator stays in the result, so a file name can be appended directly. Without
    // a separator, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The writer program, started once; it changes the clipboard when told to.
class Writer {
public:
    // The mapping and both events are created before the process starts, so that their names
    // already exist when the writer looks for them. False means that an object or the process
    // could not be created.
    bool Start() {
        // The process id keeps the names of two benchmarks running at the same time apart.
        const std::string base = "TraceletBenchWriter-" + std::to_string(::GetCurrentProcessId());
        // INVALID_HANDLE_VALUE asks for memory backed by the paging file. It starts zeroed, which
        // matches the block's default member values, so no constructor has to run on it.
        mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            sizeof(ClipboardWriterBlock),
                                            WriterMappingName(base).c_str()));
        // Both events reset themselves and start unsignalled: one SetEvent lets exactly one wait
        // through.
        go_.reset(::CreateEventA(nullptr, FALSE, FALSE, WriterGoName(base).c_str()));
        done_.reset(::CreateEventA(nullptr, FALSE, FALSE, WriterDoneName(base).c_str()));
        if (!mapping_ || !go_ || !done_) return false;
        block_ = static_cast<ClipboardWriterBlock*>(
            ::MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
        // <build>/bench-bin: the writer is in <build>/bench-helpers.
        const std::string bin = ThisFolder();
        // bin ends in a separator, so the search starts at size() - 2 to pass over it and find the
        // one before. "C:\b\bench-bin\" has 15 characters; the search from index 13 stops at index
        // 4, which leaves "C:\b\".
        const std::string program = bin.substr(0, bin.find_last_of("\\/", bin.size() - 2) + 1) +
                                    "bench-helpers\\" + "clipboardwriter.exe";
        // The quotes keep a path with spaces together as one argument, and the base name follows
        // as the next. The string is not const because CreateProcess takes a writable buffer.
        std::string commandLine = "\"" + program + "\" " + base;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!block_ || !::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr,
                                         FALSE, 0, nullptr, nullptr, &startup, &info)) {
            std::printf("cannot start %s\n", program.c_str());
            return false;
        }
        // The process handle is kept for the destructor's wait; the thread handle has no further
        // use and is closed at once.
        process_.reset(info.hProcess);
        ::CloseHandle(info.hThread);
        return true;
    }
    // Without a process there is nobody to tell, and block_ may still be null. Otherwise quit is
    // set before the event, so the writer finds it when it wakes, and gets up to 5 seconds to end.
    ~Writer() {
        if (!process_) return;
        block_->quit = 1;
        ::SetEvent(go_.get());
        ::WaitForSingleObject(process_.get(), 5000);
    }
    // Tells the writer to put a text on the clipboard; returns at once.
    void Change(DWORD size) {
        // The size goes into the block before the event is signalled, since the writer may run as
        // soon as it wakes.
        block_->size = size;
        ::SetEvent(go_.get());
    }
    // A successful wait uses up the signal; false means that 5 seconds passed without one. The
    // stamps in the block belong to the latest change only after this wait has succeeded.
    bool WaitDone() { return ::WaitForSingleObject(done_.get(), 5000) == WAIT_OBJECT_0; }
    HANDLE Done() const { return done_.get(); }
    LONGLONG ChangeStart() const { return block_->changeStart; }
    LONGLONG ChangeEnd() const { return block_->changeEnd; }

private:
    platform::UniqueKernelHandle mapping_, go_, done_, process_;
    ClipboardWriterBlock* block_ = nullptr;
};

// The zero time point means that no key has been seen yet. The paste rounds put it back to zero
// before each release.
Clock::time_point g_firstKey;
void WINAPI NoteKey(BYTE, BYTE, DWORD, ULONG_PTR) {
    if (g_firstKey == Clock::time_point{}) g_firstKey = Clock::now();
}

}  // namespace

int main() {
    // Replaced before any form exists, so no message handled later can reach the real key
    // function.
    g_KeySender.KeybdEvent = &NoteKey;  // the bench sends no keys to the machine
    InitializeActionList();
    InitializeTempFileName();
    g_b_SaveToCache = true;
    g_b_SaveText = false;  // no history file beside the bench
    // Stands in for the window that receives the paste: its handle travels with the press
    // messages, and it is brought to the front in the last step.
    const HWND target = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1,
                                          nullptr, nullptr, nullptr, nullptr);
    auto history = std::make_unique<TStringListWindow>();
    // A plain pointer beside the owning unique_ptr. It is set before DoCreate() and the form, and
    // cleared at the end once the window is gone.
    StringListWindow = history.get();
    history->DoCreate();
    BenchMainForm form;
    form.JoinClipboardChain();
    Writer writer;
    if (!writer.Start()) return 1;

    std::printf(
        "clipboard change by another process -> text stored in its slot (cache on, "
        "default limit %d KB), per change:\n",
        g_i_CacheFileSize);
    for (const DWORD size : {DWORD(1024), DWORD(1024 * 1024)}) {
        const std::string text(size, 'x');
        // Multiples of twelve, the number of rounds between two clearings: the small text gets two
        // full groups per run, the large one a single group.
        const int rounds = size < 100000 ? 24 : 12;
        std::printf(" %lu bytes:\n", static_cast<unsigned long>(size));
        bool allStored = true;
        std::vector<double> changes;  // the change's own part of each run
        // The whole way: the other process's change, its notification through our queue, the
        // store; the history is emptied between rounds of twelve, untimed.
        const Spread whole = Repeat(Runs, [&] {
            double total = 0, change = 0;
            for (int i = 0; i < rounds; ++i) {
                if (i % 12 == 0) history->ClearAll();
                const int before = history->UsedSlotCount();
                writer.Change(size);
                // Zero stands for "no stored text seen yet".
                LONGLONG stored = 0;
                const LONGLONG limit = Counter();
                // Ends when the slot count changes or after 5e6 us, that is 5 seconds, so a lost
                // notification cannot hang the benchmark.
                while (history->UsedSlotCount() == before &&
                       TicksToMicroseconds(Counter() - limit) < 5e6) {
                    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                    MSG msg;
                    // The queue is drained completely, because MsgWaitForMultipleObjects does not
                    // wake again for messages an earlier peek has already seen. Peeking also
                    // delivers messages sent by other threads.
                    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                        ::DispatchMessageA(&msg);
                    }
                    // Stamped right after the dispatch that filled the slot, so that messages
                    // still waiting in the queue do not add to the time.
                    if (history->UsedSlotCount() != before && !stored) stored = Counter();
                }
                // Exactly one more slot must be in use: neither a lost change nor one stored twice
                // passes.
                allStored =
                    allStored && writer.WaitDone() && history->UsedSlotCount() == before + 1;
                // Reached with zero when the wait ran out, or when the store happened inside
                // PeekMessage and no dispatch followed it. The present time is then the closest
                // one available.
                if (!stored) stored = Counter();
                total += TicksToMicroseconds(stored - writer.ChangeStart());
                change += TicksToMicroseconds(writer.ChangeEnd() - writer.ChangeStart());
            }
            // One mean per run, kept so that the figure for the change alone can be printed from
            // the same runs as the whole way.
            changes.push_back(change / rounds);
            return total / rounds;
        });
        PrintFigure("from the other process's change to the stored text", whole, "us",
                    size < 100000 ? "was 761 us: change on our own thread, no limit"
                                  : "was 9606 us: change on our own thread, no limit");
        std::printf("  of it (median, min, max of each part alone):\n");
        // Nothing is measured again here: run walks through the means collected above, one for
        // each of the Runs calls.
        PrintFigure("the change itself, in the other process",
                    Repeat(Runs, [&, run = 0]() mutable { return changes[run++]; }), "us",
                    "open, empty, set the text, close");
        // Our handler alone: the notification's pass-on, read and store.
        PrintFigure("our handler (read and store)",
                    Repeat(Runs,
                           [&] {
                               double total = 0;
                               // Outside the chain the form is not notified of the writer's
                               // changes, so the only WM_DRAWCLIPBOARD it handles is the one sent
                               // by hand inside the timed part.
                               form.LeaveClipboardChain();
                               for (int i = 0; i < rounds; ++i) {
                                   if (i % 12 == 0) history->ClearAll();
                                   writer.Change(size);
                                   // The change has to be finished, with the clipboard closed
                                   // again, before our handler tries to open it.
                                   writer.WaitDone();
                                   const double start = Now();
                                   form.Send(WM_DRAWCLIPBOARD);
                                   total += Now() - start;
                               }
                               form.JoinClipboardChain();
                               return total / rounds * 1e6;
                           }),
                    "us", "the default limit: compaction included");
        PrintFigure("  clipboard read",
                    Repeat(Runs,
                           [&] {
                               // One clock around the whole loop is enough, as nothing but reads
                               // happens in it. They find the last text the writer left, which has
                               // the size of this pass.
                               const double start = Now();
                               for (int i = 0; i < rounds; ++i) {
                                   (void)ReadClipboard(form.Handle());
                               }
                               return (Now() - start) / rounds * 1e6;
                           }),
                    "us", "open, format list, text block, close");
        PrintFigure("  slot store",
                    Repeat(Runs,
                           [&] {
                               double total = 0;
                               for (int i = 0; i < rounds; ++i) {
                                   if (i % 12 == 0) history->ClearAll();
                                   // The clock starts after the clearing, so only finding the slot
                                   // and storing the text are counted.
                                   const double start = Now();
                                   history->FindFreeSlot()->SetClipText(text);
                                   total += Now() - start;
                               }
                               return total / rounds * 1e6;
                           }),
                    "us",
                    size < 100000 ? "preview and cache record"
                                  : "preview and cache record; compaction at every store");
        history->ClearAll();
        if (!allStored) std::printf("  (not every change was stored!)\n");
    }

    std::printf("paste flow, gesture release -> Ctrl+V queued, per paste:\n");
    for (const size_t size : {size_t(1024), size_t(1024 * 1024)}) {
        history->ClearAll();
        history->FindFreeSlot()->SetClipText(std::string(size, 'p'));
        const int rounds = size < 100000 ? 20 : 5;
        // Brings the form to the point just before the release, outside the timed part. The
        // history window is put in front so that switching back to the target is a real change.
        const auto press = [&] {
            form.Send(UM_GESTUREDOWN, reinterpret_cast<WPARAM>(target), 0);
            form.Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(target), 0);
            ::SetForegroundWindow(history->Handle());
        };
        const auto release = [&] {
            form.Send(UM_GESTUREUP);
            form.Send(UM_OTHERUP);
        };
        std::printf(" %zu bytes:\n", size);
        PrintFigure(
            "the whole flow",
            Repeat(Runs,
                   [&] {
                       double total = 0;
                       for (int i = 0; i < rounds; ++i) {
                           press();
                           // Forgets the key of the previous round; otherwise NoteKey would keep
                           // the old stamp.
                           g_firstKey = {};
                           const auto t0 = Clock::now();
                           form.Send(UM_GESTUREUP);
                           // Measured up to the first key event, not up to the return of Send(),
                           // so whatever the handler does after that key is left out.
                           total +=
                               std::chrono::duration<double, std::micro>(g_firstKey - t0).count();
                           form.Send(UM_OTHERUP);
                       }
                       return total / rounds;
                   }),
            "us", size < 100000 ? "was 3678 us" : "was 9318 us");
        // The same steps one by one, as the flow runs them.
        const auto step = [&](auto&& body) {
            return Repeat(Runs, [&] {
                double total = 0;
                for (int i = 0; i < rounds; ++i) {
                    press();
                    const double start = Now();
                    body();
                    total += Now() - start;
                    release();
                }
                return total / rounds * 1e6;
            });
        };
        PrintFigure("  hiding the grid", step([&] { history->Hide(); }), "us", "");
        std::string text;
        // The text read here is also what the clipboard write below puts out, so this step has to
        // come first.
        PrintFigure("  slot read", step([&] { text = history->FCurrent->GetClipText(); }), "us",
                    "");
        // Counted before the write step and compared after it, to show whether the form took its
        // own change for a new text.
        const int used = history->UsedSlotCount();
        PrintFigure("  clipboard write and its notification, not stored",
                    step([&] { (void)form.WriteAsThePasteDoes(text); }), "us",
                    "was 643 / 8894 us with the notification stored");
        if (history->UsedSlotCount() != used) std::printf("  (the paste stored a new slot!)\n");
        PrintFigure("  SetForegroundWindow", step([&] { ::SetForegroundWindow(target); }), "us",
                    "");
    }
    // Leaves the chain while the form's window still exists, since the chain refers to it by
    // handle.
    form.LeaveClipboardChain();
    history.reset();
    StringListWindow = nullptr;
    ::DestroyWindow(target);
    return 0;
}
