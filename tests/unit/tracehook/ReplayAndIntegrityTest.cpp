// Giving a click back, and whether injected input reaches a window, through the
// calls' seams; the real calls are run once where Wine can show them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tracehook/HookLogic.h"
#include "tracehook/Integrity.h"
#include "tracehook/Replay.h"

namespace {

// What a fake SendInput was given, and how many inputs it lets in per call.
std::vector<std::vector<INPUT>> g_sends;
// A cap on each call, not a budget across calls: with 1, a call with two inputs returns 1, and a
// following call with one input also returns 1.
UINT g_accepted = 0;

// Copies the inputs during the call, because the caller's array need not outlive it, and returns
// the smaller of the count and the cap, which is how SendInput reports a partial insertion.
UINT WINAPI FakeSendInput(UINT count, LPINPUT inputs, int size) {
    EXPECT_EQ(size, static_cast<int>(sizeof(INPUT)));
    g_sends.emplace_back(inputs, inputs + count);
    return g_accepted < count ? g_accepted : count;
}

// Only a full count is success. With one input accepted out of two, the right button would stay
// down for the system, so a second call must carry the release alone; with none accepted there is
// nothing to undo.
TEST(ReplayTest, TheCountSendInputReturnsDecidesWhatFollows) {
    struct Case {
        const char* what;
        UINT accepted;
        bool whole;
        std::vector<std::vector<DWORD>> sent;  // the flags of each call's inputs
    };
    const Case cases[] = {
        {"both went in", 2, true, {{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}}},
        {"only the press went in: the release is sent alone",
         1,
         false,
         {{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}, {MOUSEEVENTF_RIGHTUP}}},
        {"nothing went in: nothing is held",
         0,
         false,
         {{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record grows with each call, so it is emptied here or the call count below would
        // include earlier cases.
        g_sends.clear();
        g_accepted = c.accepted;
        EXPECT_EQ(ReplayRightClick(&FakeSendInput), c.whole);
        // Fatal, unlike the check above, since the loop indexes g_sends by the expected call
        // number.
        ASSERT_EQ(g_sends.size(), c.sent.size());
        for (size_t call = 0; call < c.sent.size(); ++call) {
            ASSERT_EQ(g_sends[call].size(), c.sent[call].size());
            for (size_t i = 0; i < c.sent[call].size(); ++i) {
                const INPUT& input = g_sends[call][i];
                EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE));
                EXPECT_EQ(input.mi.dwFlags, c.sent[call][i]);
                EXPECT_EQ(input.mi.dwExtraInfo, ReplayMarker) << "marked so the hook lets it pass";
            }
        }
    }
}

// The fake system: our process is 100, the window's process and the levels are the case's.
struct FakeSystem {
    // Zero plays a window whose process cannot be found, as after the window is destroyed.
    DWORD windowProcess;
    bool ownKnown;
    DWORD ownLevel;
    bool targetKnown;
    DWORD targetLevel;
};
FakeSystem g_system;
// The processes the fake opened, by handle (real event handles, so that closing works).
std::vector<std::pair<HANDLE, DWORD>> g_opened;
// Both counters include failed reads and are not reset by the fake, so a test that checks them has
// to zero them first.
int g_ownQueries = 0;     // reads of our own level
int g_targetQueries = 0;  // reads of another process's level

DWORD FakeWindowProcess(HWND) {
    return g_system.windowProcess;
}
DWORD FakeCurrentProcess() {
    return 100;
}
// The caller owns and closes the returned handle. The entry in g_opened stays behind after that,
// holding a number that Windows may hand out again.
HANDLE FakeOpenProcess(DWORD processId) {
    const HANDLE handle = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_opened.emplace_back(handle, processId);
    return handle;
}
// Finds the process id from the handle, as the code under test passes no id here.
bool FakeProcessLevel(HANDLE process, DWORD& level) {
    DWORD processId = 0;
    // Runs to the end without a break so that the newest entry wins: a closed handle's value can
    // be reused, and an older entry with the same value would name the wrong process.
    for (const auto& [handle, id] : g_opened) {
        if (handle == process) processId = id;
    }
    const bool own = processId == 100;
    // Counted before the failure check, so that repeated attempts on an unreadable process show up
    // in the totals.
    ++(own ? g_ownQueries : g_targetQueries);
    if (own ? !g_system.ownKnown : !g_system.targetKnown) return false;
    level = own ? g_system.ownLevel : g_system.targetLevel;
    return true;
}
const IntegrityCalls g_fake{&FakeWindowProcess, &FakeCurrentProcess, &FakeOpenProcess,
                            &FakeProcessLevel};
// Only has to be non-null: FakeWindowProcess ignores it and no real window call receives it.
const HWND g_someWindow = reinterpret_cast<HWND>(0x1234);

// Mandatory levels are ordered numbers, and a target is reached when its level is at most ours.
// The cases also cover the answers given before any comparison: no window, our own process, a
// process id of 0 and a failed level read.
TEST(IntegrityTest, InjectedInputReachesOnlyWindowsNotAboveOurLevel) {
    constexpr DWORD Low = SECURITY_MANDATORY_LOW_RID;
    constexpr DWORD Medium = SECURITY_MANDATORY_MEDIUM_RID;
    constexpr DWORD High = SECURITY_MANDATORY_HIGH_RID;
    constexpr DWORD System = SECURITY_MANDATORY_SYSTEM_RID;
    struct Case {
        const char* what;
        HWND window;
        FakeSystem system;
        bool reaches;
    };
    // The row for our own window has both levels unreadable on purpose: process 100 equals the
    // current process, so true is returned before either matters. In the row with process 0, equal
    // levels show that the missing process alone decides.
    const Case cases[] = {
        {"no window under the pointer", nullptr, {200, true, Medium, true, High}, true},
        {"a window of ours", g_someWindow, {100, false, 0, false, 0}, true},
        {"the same level", g_someWindow, {200, true, Medium, true, Medium}, true},
        {"a lower level", g_someWindow, {200, true, Medium, true, Low}, true},
        {"an elevated program", g_someWindow, {200, true, Medium, true, High}, false},
        {"a system process", g_someWindow, {200, true, High, true, System}, false},
        {"both elevated", g_someWindow, {200, true, High, true, High}, true},
        {"a process that cannot be queried", g_someWindow, {200, true, High, false, 0}, false},
        {"a window that is gone", g_someWindow, {0, true, Medium, true, Medium}, false},
        {"our level unknown, an ordinary program",
         g_someWindow,
         {200, false, 0, true, Medium},
         true},
        {"our level unknown, an elevated program",
         g_someWindow,
         {200, false, 0, true, High},
         false},
    };
    for (const Case& c : cases) {
        g_system = c.system;
        // A fresh cache for each case, because most rows use process 200 with different levels; a
        // kept one would answer from an earlier row's level.
        LevelCache cache;
        // When our level cannot be read, OwnIntegrityLevel falls back to medium, so the medium
        // target is reached and the high one is not.
        EXPECT_EQ(InjectionReaches(c.window, OwnIntegrityLevel(g_fake), cache, g_fake), c.reaches)
            << c.what;
    }
}

TEST(IntegrityTest, OurOwnLevelIsReadOnceAndAProcessOnlyAtItsFirstPress) {
    constexpr DWORD Medium = SECURITY_MANDATORY_MEDIUM_RID;
    constexpr DWORD High = SECURITY_MANDATORY_HIGH_RID;
    g_system = {200, true, Medium, true, High};
    g_ownQueries = 0;
    g_targetQueries = 0;
    const DWORD own = OwnIntegrityLevel(g_fake);
    EXPECT_EQ(own, Medium);
    LevelCache cache;
    // The first press opens process 200 and stores its high level; the next two compare that
    // stored level with medium. A refusal is therefore cached just like a success.
    for (int press = 0; press < 3; ++press)
        EXPECT_FALSE(InjectionReaches(g_someWindow, own, cache, g_fake));
    EXPECT_EQ(g_ownQueries, 1);
    EXPECT_EQ(g_targetQueries, 1) << "the process held open is the same process";

    // Another process under the pointer is read, and then held instead.
    g_system.windowProcess = 300;
    // The cache is keyed by process id, so the change to 300 is what forces a new read; a new
    // level for 200 alone would have gone unnoticed.
    g_system.targetLevel = Medium;
    EXPECT_TRUE(InjectionReaches(g_someWindow, own, cache, g_fake));
    EXPECT_TRUE(InjectionReaches(g_someWindow, own, cache, g_fake));
    EXPECT_EQ(g_targetQueries, 2);
    EXPECT_EQ(cache.process, 300u);

    // A process that cannot be queried is never taken as known.
    g_system.windowProcess = 400;
    // A failed read returns before the cache is written. Each of the two presses thus tries again,
    // taking the total from 2 to 4, while the entry for 300 stays in place.
    g_system.targetKnown = false;
    EXPECT_FALSE(InjectionReaches(g_someWindow, own, cache, g_fake));
    EXPECT_FALSE(InjectionReaches(g_someWindow, own, cache, g_fake));
    EXPECT_EQ(g_targetQueries, 4);
    EXPECT_EQ(g_ownQueries, 1);
}

TEST(IntegrityTest, TheRealCallsReachTheDesktopAndOurOwnWindows) {
    DWORD level = 0;
    // Reads through the pseudo handle, while OwnIntegrityLevel opens the process by id; the
    // comparison further down checks that both ways give the same level.
    ASSERT_TRUE(RealIntegrityCalls().ProcessLevel(::GetCurrentProcess(), level));
    EXPECT_GE(level, static_cast<DWORD>(SECURITY_MANDATORY_LOW_RID));
    // The desktop's window belongs to another process at our level here.
    const HWND desktop = ::GetDesktopWindow();
    // Needed for the cache checks below: a window of our own process is answered early and would
    // leave the cache empty.
    EXPECT_NE(RealIntegrityCalls().WindowProcess(desktop), ::GetCurrentProcessId());
    EXPECT_EQ(OwnIntegrityLevel(), level);
    LevelCache cache;
    EXPECT_TRUE(InjectionReaches(desktop, OwnIntegrityLevel(), cache));
    EXPECT_NE(cache.process, 0u) << "the desktop's process is held";
    // Answered from the handle and level stored by the previous call.
    EXPECT_TRUE(InjectionReaches(desktop, OwnIntegrityLevel(), cache));
    EXPECT_TRUE(InjectionReaches(nullptr, OwnIntegrityLevel(), cache));
}

}  // namespace
