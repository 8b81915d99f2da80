// Giving a click back, and whether injected input reaches a window, through the
// calls' seams; the real calls are run once where Wine can show them.
#include <gtest/gtest.h>

#include <vector>

#include "tracehook/HookLogic.h"
#include "tracehook/Integrity.h"
#include "tracehook/Replay.h"

namespace {

// What a fake SendInput was given, and how many inputs it lets in per call.
std::vector<std::vector<INPUT>> g_sends;
UINT g_accepted = 0;

UINT WINAPI FakeSendInput(UINT count, LPINPUT inputs, int size) {
    EXPECT_EQ(size, static_cast<int>(sizeof(INPUT)));
    g_sends.emplace_back(inputs, inputs + count);
    return g_accepted < count ? g_accepted : count;
}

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
        g_sends.clear();
        g_accepted = c.accepted;
        EXPECT_EQ(ReplayRightClick(&FakeSendInput), c.whole);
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
    DWORD windowProcess;
    bool ownKnown;
    DWORD ownLevel;
    bool targetKnown;
    DWORD targetLevel;
};
FakeSystem g_system;

DWORD FakeWindowProcess(HWND) {
    return g_system.windowProcess;
}
DWORD FakeCurrentProcess() {
    return 100;
}
bool FakeProcessLevel(DWORD processId, DWORD& level) {
    const bool own = processId == 100;
    if (own ? !g_system.ownKnown : !g_system.targetKnown) return false;
    level = own ? g_system.ownLevel : g_system.targetLevel;
    return true;
}

TEST(IntegrityTest, InjectedInputReachesOnlyWindowsNotAboveOurLevel) {
    const IntegrityCalls fake{&FakeWindowProcess, &FakeCurrentProcess, &FakeProcessLevel};
    const HWND someWindow = reinterpret_cast<HWND>(0x1234);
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
    const Case cases[] = {
        {"no window under the pointer", nullptr, {200, true, Medium, true, High}, true},
        {"a window of ours", someWindow, {100, false, 0, false, 0}, true},
        {"the same level", someWindow, {200, true, Medium, true, Medium}, true},
        {"a lower level", someWindow, {200, true, Medium, true, Low}, true},
        {"an elevated program", someWindow, {200, true, Medium, true, High}, false},
        {"a system process", someWindow, {200, true, High, true, System}, false},
        {"both elevated", someWindow, {200, true, High, true, High}, true},
        {"a process that cannot be queried", someWindow, {200, true, High, false, 0}, false},
        {"a window that is gone", someWindow, {0, true, Medium, true, Medium}, false},
        {"our level unknown, an ordinary program", someWindow, {200, false, 0, true, Medium}, true},
        {"our level unknown, an elevated program", someWindow, {200, false, 0, true, High}, false},
    };
    for (const Case& c : cases) {
        g_system = c.system;
        EXPECT_EQ(InjectionReaches(c.window, fake), c.reaches) << c.what;
    }
}

TEST(IntegrityTest, TheRealCallsReachTheDesktopAndOurOwnWindows) {
    DWORD level = 0;
    ASSERT_TRUE(RealIntegrityCalls().ProcessLevel(::GetCurrentProcessId(), level));
    EXPECT_GE(level, static_cast<DWORD>(SECURITY_MANDATORY_LOW_RID));
    // The desktop's window belongs to another process at our level here.
    const HWND desktop = ::GetDesktopWindow();
    EXPECT_NE(RealIntegrityCalls().WindowProcess(desktop), ::GetCurrentProcessId());
    EXPECT_TRUE(InjectionReaches(desktop));
    EXPECT_TRUE(InjectionReaches(nullptr));
}

}  // namespace
