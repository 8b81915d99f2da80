// The clipboard read on a worker thread, reported back through a message-only window.
#include "app/ClipboardReader.h"

#include <atomic>
#include <thread>

namespace {

// To the reader's window: a read has finished (WParam: its serial number).
constexpr UINT WM_READFINISHED = WM_APP + 1;
// To a worker's window: close the clipboard now, the read takes too long.
constexpr UINT WM_GIVEUP = WM_APP + 2;
constexpr UINT GiveUpTimeout = 500;
constexpr UINT_PTR WatchTimer = 1;
constexpr UINT WatchInterval = 100;
// Another program may hold the clipboard for a moment right after its change.
constexpr int OpenAttempts = 10;
constexpr DWORD OpenRetryPause = 20;
// How long an owner may take to answer, and how long a read waits for one that does not.
constexpr UINT OwnerTimeout = 250;
constexpr DWORD OwnerPatience = 30000;
constexpr DWORD OwnerPause = 100;

std::atomic<LONG> g_serial{0};

const char* const SinkClass = "TraceletClipboardReader";
const char* const WorkerClass = "TraceletClipboardWorker";

}  // namespace

struct TClipboardReader::Job {
    LONG serial = 0;
    HWND sink = nullptr;
    std::atomic<HWND> worker{nullptr};
    // GetTickCount when the clipboard was opened, 0 while it is not open.
    std::atomic<DWORD> openSince{0};
    std::atomic<bool> finished{false};
    // The worker's own: set when it closed the clipboard on being told to give up.
    bool closedEarly = false;
    TClipboardRead result;
};

namespace {

using Job = TClipboardReader::Job;

// Runs on the worker, also while it waits inside a clipboard call for the owner.
LRESULT CALLBACK WorkerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GIVEUP) {
        auto* job = reinterpret_cast<Job*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (job && job->openSince.load() != 0 && !job->closedEarly) {
            job->closedEarly = true;
            ::CloseClipboard();
        }
        return 0;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

void RegisterClasses() {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpfnWndProc = &WorkerProc;
        wc.lpszClassName = WorkerClass;
        ::RegisterClassA(&wc);
        return true;
    }();
    (void)registered;
}

// Whether the window answers a message within a moment: its thread pumps messages.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                 OwnerTimeout, &result) != 0;
}

// With the clipboard open: whether its owner, which renders texts promised on request, is
// a window that does not answer now. Asking such an owner for a text can wait for good (and
// under Wine blocks every later clipboard read of the process behind it), so the read waits
// for the owner with the clipboard closed instead.
HWND SilentOwner() {
    HWND owner = ::GetClipboardOwner();
    return owner && !Answers(owner) ? owner : nullptr;
}

// Waits, with the clipboard closed, until the owner answers again or the clipboard has
// another owner; false when neither happened within the read's patience.
bool AwaitOwner(HWND owner, DWORD start) {
    while (::GetTickCount() - start < OwnerPatience) {
        if (::GetClipboardOwner() != owner || !::IsWindow(owner)) return true;
        if (Answers(owner)) return true;
        ::Sleep(OwnerPause);
    }
    return false;
}

// One read: the clipboard opened (another program may hold it for a moment), its owner
// answering, then read.
TClipboardRead ReadWhenOwnerAnswers(HWND window, Job& job) {
    const DWORD start = ::GetTickCount();
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        if (attempt > 0) ::Sleep(OpenRetryPause);
        if (!::OpenClipboard(window)) continue;
        if (HWND owner = SilentOwner()) {
            ::CloseClipboard();
            if (!AwaitOwner(owner, start)) return {};
            attempt = -1;
            continue;
        }
        job.openSince = ::GetTickCount() | 1;
        TClipboardRead read = ReadOpenClipboard(&job.closedEarly);
        job.openSince = 0;
        if (!job.closedEarly) ::CloseClipboard();
        return read;
    }
    return {};
}

void Work(std::shared_ptr<Job> job) {
    HWND window = ::CreateWindowExA(0, WorkerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(job.get()));
    job->worker = window;
    job->result = ReadWhenOwnerAnswers(window, *job);
    job->finished = true;
    ::PostMessageA(job->sink, WM_READFINISHED, static_cast<WPARAM>(job->serial), 0);
    job->worker = nullptr;
    ::DestroyWindow(window);
}

}  // namespace

TClipboardReader::TClipboardReader() {
    RegisterClasses();
    WNDCLASSA wc{};
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpfnWndProc = &TClipboardReader::SinkProc;
    wc.lpszClassName = SinkClass;
    ::RegisterClassA(&wc);
    sink_ = ::CreateWindowExA(0, SinkClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                              nullptr);
    ::SetWindowLongPtrA(sink_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TClipboardReader::~TClipboardReader() {
    // Workers still running keep their own share of their job and post to a window that
    // is gone.
    if (sink_) ::DestroyWindow(sink_);
}

void TClipboardReader::Request() {
    if (current_) {
        again_ = true;
        return;
    }
    Start();
}

void TClipboardReader::Start() {
    again_ = false;
    auto job = std::make_shared<Job>();
    job->serial = ++g_serial;
    job->sink = sink_;
    try {
        std::thread(&Work, job).detach();
    } catch (...) {
        // No thread to be had: read here, as a plain read would.
        const TClipboardRead read = ReadClipboard(sink_);
        if (OnRead) OnRead(read);
        return;
    }
    current_ = job;
    jobs_.push_back(job);
    ::SetTimer(sink_, WatchTimer, WatchInterval, nullptr);
}

void TClipboardReader::Finished(LONG serial) {
    std::shared_ptr<Job> job;
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if ((*it)->serial == serial) {
            job = *it;
            jobs_.erase(it);
            break;
        }
    }
    if (!job || !job->finished) return;
    const bool wasCurrent = job == current_;
    if (wasCurrent) {
        current_ = nullptr;
        ::KillTimer(sink_, WatchTimer);
    }
    if (OnRead) OnRead(job->result);
    if (wasCurrent && again_ && !current_) Start();
}

void TClipboardReader::Watch() {
    if (!current_) {
        ::KillTimer(sink_, WatchTimer);
        return;
    }
    const DWORD since = current_->openSince.load();
    if (since == 0 || ::GetTickCount() - since <= HoldLimit) return;
    // The owner has not rendered in time: the worker closes the clipboard from inside its
    // wait (which handles sent messages), and the next read does not wait for this one.
    if (HWND worker = current_->worker.load()) {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutA(worker, WM_GIVEUP, 0, 0, SMTO_NORMAL, GiveUpTimeout, &result);
    }
    current_ = nullptr;
    ::KillTimer(sink_, WatchTimer);
    if (OnRead) OnRead(TClipboardRead{});
    if (again_ && !current_) Start();
}

LRESULT CALLBACK TClipboardReader::SinkProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TClipboardReader*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && msg == WM_READFINISHED) {
        self->Finished(static_cast<LONG>(wParam));
        return 0;
    }
    if (self && msg == WM_TIMER && wParam == WatchTimer) {
        self->Watch();
        return 0;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}
