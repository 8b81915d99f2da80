// The built Tracehook.dll loaded in-process, as the program loads it.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/Handle.h"
#include "tracehook/HookLogic.h"
#include "tracehook/HookMessages.h"
#include "Pump.h"

namespace {

// The products are in <build>/bin, this test in <build>/unit-bin.
std::string BuiltDllPath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/"));  // the exe's name
    folder.erase(folder.find_last_of("\\/"));  // unit-bin
    return folder + "\\bin\\Tracehook.dll";
}

// What the test's window received from the hook, and what reached a second
// low-level hook installed before the library's (so it sees only what passes).
std::vector<UINT> g_posted;
// The extra value is what tells a replayed click, which carries ReplayMarker, from the input sent
// by SendButton, which carries 0.
struct Seen {
    WPARAM message;
    ULONG_PTR extra;
};
std::vector<Seen> g_passed;

LRESULT CALLBACK RecordPosts(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The bounds take in all the UM_ constants of HookMessages.h, so an unexpected one is recorded
    // too and fails the exact comparisons in the tests.
    if (msg >= UM_OTHERUP && msg <= UM_RESERVED64) g_posted.push_back(msg);
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

// Windows calls a low-level hook on the thread that installed it, while that thread retrieves
// messages. The tests therefore have to pump for this to run, and g_passed needs no lock.
LRESULT CALLBACK RecordPassed(int code, WPARAM wParam, LPARAM lParam) {
    // Moves are left out because they would upset the exact counts, including any from a real
    // mouse during the run.
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE) {
        g_passed.push_back({wParam, reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)->dwExtraInfo});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The zeroed structure leaves dwExtraInfo at 0, so the library's hook treats the event as real
// input and not as its own replay. Without MOUSEEVENTF_ABSOLUTE, dx and dy are relative to the
// current position.
void SendButton(DWORD flags, DWORD data = 0, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    input.mi.dx = dx;
    input.mi.dy = dy;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Messages are dispatched (and so this thread's hook runs) until done or a generous bound.
constexpr DWORD HookBound = 10000;

// The priorities of this process's threads.
std::vector<int> ThreadPriorities() {
    std::vector<int> priorities;
    // A thread snapshot covers the whole system whatever process id is given, hence the owner
    // check in the loop.
    platform::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    // Failure is reported as INVALID_HANDLE_VALUE, not null, so it is compared explicitly; the
    // caller then gets an empty list.
    if (snapshot.get() == INVALID_HANDLE_VALUE) return priorities;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more;
         more = ::Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != ::GetCurrentProcessId()) continue;
        platform::UniqueKernelHandle thread(
            ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
        // A thread that ended after the snapshot can no longer be opened and is left out of the
        // count.
        if (thread) priorities.push_back(::GetThreadPriority(thread.get()));
    }
    return priorities;
}

int RaisedThreads() {
    int raised = 0;
    for (const int priority : ThreadPriorities()) {
        // The error value is the largest LONG, so without its own test a failed query would count
        // as a raised thread.
        if (priority != THREAD_PRIORITY_ERROR_RETURN && priority >= THREAD_PRIORITY_HIGHEST) {
            ++raised;
        }
    }
    return raised;
}

// Loads the library and creates a receiving window anew for each test. Members are destroyed in
// reverse order, so the window goes first and the module last; the two function pointers are valid
// only while the module is loaded.
class TracehookDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_.reset(::LoadLibraryA(BuiltDllPath().c_str()));
        ASSERT_TRUE(module_) << "cannot load " << BuiltDllPath();
        enable_ = platform::ProcAddress<TSetMouseEnabled>(module_.get(), "SetMouseEnabled");
        disable_ = platform::ProcAddress<TSetMouseDisabled>(module_.get(), "SetMouseDisabled");
        ASSERT_NE(enable_, nullptr);
        ASSERT_NE(disable_, nullptr);

        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordPosts;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        // The class stays registered after a test ends. When a later test in the same process
        // registers it again, that call fails and the window is created from the existing class.
        wc.lpszClassName = "TracehookDllTestWindow";
        ::RegisterClassA(&wc);
        // A message-only window is never shown and takes no part in hit testing, yet receives
        // posted messages, which this thread's pump dispatches to RecordPosts.
        window_.reset(::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, wc.hInstance, nullptr));
        ASSERT_TRUE(window_);
    }

    platform::UniqueModule module_;
    TSetMouseEnabled enable_ = nullptr;
    TSetMouseDisabled disable_ = nullptr;
    platform::UniqueWindow window_;
};

// The refused calls pass a valid window, so only the tag can be the reason, and they must leave
// the library disabled for the first correct call to succeed.
TEST_F(TracehookDllTest, EnableTakesOnlyTheTagAndOnlyOnce) {
    EXPECT_FALSE(enable_(TracehookTag + 1, window_.get()));
    EXPECT_FALSE(enable_(0, window_.get()));
    EXPECT_TRUE(enable_(TracehookTag, window_.get()));
    EXPECT_FALSE(enable_(TracehookTag, window_.get())) << "already enabled";
    disable_();
    EXPECT_TRUE(enable_(TracehookTag, window_.get())) << "enabled again after disabling";
    disable_();
    disable_();  // a second disable does nothing
    EXPECT_TRUE(enable_(TracehookTag, window_.get()));
    disable_();
}

// The press and release are swallowed and posted as gesture messages. With no stroke and no chord,
// the release asks for a replay, and the marked copies then pass the library's hook and reach the
// observer.
TEST_F(TracehookDllTest, InjectedRightClickIsReportedSwallowedAndGivenBack) {
    g_posted.clear();
    g_passed.clear();
    // Installed before enabling, because the newest hook in the chain is called first: the
    // observer then sees only what the library lets through.
    platform::UniqueHook observer(
        ::SetWindowsHookExA(WH_MOUSE_LL, &RecordPassed, ::GetModuleHandleA(nullptr), 0));
    ASSERT_TRUE(observer);
    ASSERT_TRUE(enable_(TracehookTag, window_.get()));

    SendButton(MOUSEEVENTF_RIGHTDOWN);
    SendButton(MOUSEEVENTF_RIGHTUP);
    // Waits for both records, as the posts and the replayed events arrive by different routes and
    // in no fixed order relative to each other.
    const bool done =
        PumpUntil([] { return g_posted.size() >= 2 && g_passed.size() >= 2; }, HookBound);
    // Disabled before the fatal check, so that a timeout does not return from the test with the
    // hook still in place.
    disable_();
    ASSERT_TRUE(done) << "posted " << g_posted.size() << ", passed " << g_passed.size();

    EXPECT_EQ(g_posted, (std::vector<UINT>{UM_GESTUREDOWN, UM_GESTUREUP}));
    ASSERT_EQ(g_passed.size(), 2u) << "the real press and release were swallowed";
    EXPECT_EQ(g_passed[0].message, static_cast<WPARAM>(WM_RBUTTONDOWN));
    EXPECT_EQ(g_passed[1].message, static_cast<WPARAM>(WM_RBUTTONUP));
    EXPECT_EQ(g_passed[0].extra, ReplayMarker);
    EXPECT_EQ(g_passed[1].extra, ReplayMarker);
}

TEST_F(TracehookDllTest, NothingIsReportedOrSwallowedOnceDisabled) {
    g_posted.clear();
    g_passed.clear();
    platform::UniqueHook observer(
        ::SetWindowsHookExA(WH_MOUSE_LL, &RecordPassed, ::GetModuleHandleA(nullptr), 0));
    ASSERT_TRUE(observer);
    ASSERT_TRUE(enable_(TracehookTag, window_.get()));
    disable_();

    SendButton(MOUSEEVENTF_RIGHTDOWN);
    SendButton(MOUSEEVENTF_RIGHTUP);
    // A hook still in the chain would run before the observer and post before it returns.
    ASSERT_TRUE(PumpUntil([] { return g_passed.size() >= 2; }, HookBound));
    // The wait ends as soon as two events have passed, so a wrongly posted message could still be
    // queued; draining the queue makes the emptiness check meaningful.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    EXPECT_TRUE(g_posted.empty());
    ASSERT_EQ(g_passed.size(), 2u);
    EXPECT_EQ(g_passed[0].extra, 0u) << "the real press passed, not a replay";
    EXPECT_EQ(g_passed[1].extra, 0u);
}

TEST_F(TracehookDllTest, TheHookThreadRunsAtARaisedPriorityAndEndsWithTheDisable) {
    // The count is compared relative to this baseline, since the process may already have other
    // threads, whereas the raised count has to start at exactly zero.
    const size_t threadsBefore = ThreadPriorities().size();
    ASSERT_EQ(RaisedThreads(), 0);
    ASSERT_TRUE(enable_(TracehookTag, window_.get()));
    // Checked without waiting, so the thread must already exist when enable returns; likewise it
    // must be gone when disable returns.
    EXPECT_EQ(ThreadPriorities().size(), threadsBefore + 1);
    EXPECT_EQ(RaisedThreads(), 1) << "the system removes a hook that misses its timeout";
    disable_();
    EXPECT_EQ(ThreadPriorities().size(), threadsBefore) << "the thread has ended";
    EXPECT_EQ(RaisedThreads(), 0);
}

// The move past the drag distance marks the left press as dragged, and from then on the wheel is
// passed on unreported. Had the button been held without a drag, the same turn would be swallowed
// and posted as UM_WHEEL.
TEST_F(TracehookDllTest, TheWheelScrollsADragSelectionUnreported) {
    g_posted.clear();
    g_passed.clear();
    platform::UniqueHook observer(
        ::SetWindowsHookExA(WH_MOUSE_LL, &RecordPassed, ::GetModuleHandleA(nullptr), 0));
    ASSERT_TRUE(observer);
    ASSERT_TRUE(enable_(TracehookTag, window_.get()));

    // A press, a drag well past the drag distance, a wheel turn and the release.
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_MOVE, 0, 60, 0);
    // One notch towards the user; the cast is there because mouseData is unsigned, and the hook
    // recovers the sign from its high word.
    SendButton(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    SendButton(MOUSEEVENTF_LEFTUP);
    // Four inputs are sent but three are awaited, because RecordPassed skips the move.
    const bool done = PumpUntil([] { return g_passed.size() >= 3; }, HookBound);
    disable_();
    ASSERT_TRUE(done) << "passed " << g_passed.size();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);

    // The exact list also proves that no UM_WHEEL was posted between the drag and the release.
    EXPECT_EQ(g_posted, (std::vector<UINT>{UM_OTHERDOWN, UM_OTHERDRAG, UM_OTHERUP}));
    ASSERT_EQ(g_passed.size(), 3u);
    EXPECT_EQ(g_passed[0].message, static_cast<WPARAM>(WM_LBUTTONDOWN));
    EXPECT_EQ(g_passed[1].message, static_cast<WPARAM>(WM_MOUSEWHEEL))
        << "the wheel reached the application";
    EXPECT_EQ(g_passed[2].message, static_cast<WPARAM>(WM_LBUTTONUP));
}

}  // namespace
