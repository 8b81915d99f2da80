/*
 * Checks which keys the mouse actions send and what the action table and the options hold by
 * default. The sender's key function is replaced by a recorder, so PressKeys and the handlers in
 * the table run as usual but leave a list of key events that is compared with the expected order.
 * The table tests read the globals directly and take the initialization and finalization of the
 * action list through one full round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gesture/Actionlist.h"

namespace {

struct KeyEvent {
    BYTE key;
    bool up;
    // Lets whole event lists be compared with EXPECT_EQ.
    bool operator==(const KeyEvent& other) const { return key == other.key && up == other.up; }
};

std::vector<KeyEvent> g_events;
// This and g_lastExtra start with values other than 0, so the later checks for 0 hold only if a
// key was really recorded.
BYTE g_lastScan = 0xFF;
ULONG_PTR g_lastExtra = 1;
DWORD g_otherFlags = 0;

// Scan code and extra value are those of the latest event only, while the flags other than key-up
// are gathered over all events since SetUp.
void WINAPI RecordKey(BYTE key, BYTE scan, DWORD flags, ULONG_PTR extra) {
    g_events.push_back({key, (flags & KEYEVENTF_KEYUP) != 0});
    g_lastScan = scan;
    g_lastExtra = extra;
    g_otherFlags |= flags & ~static_cast<DWORD>(KEYEVENTF_KEYUP);
}

class KeySenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole sender is saved, and TearDown puts it back, so that later tests do not call
        // the recorder.
        saved_ = g_KeySender;
        g_KeySender.KeybdEvent = &RecordKey;
        g_events.clear();
        g_otherFlags = 0;
    }
    void TearDown() override { g_KeySender = saved_; }
    TKeySender saved_{};
};

KeyEvent Down(BYTE key) {
    return {key, false};
}
KeyEvent Up(BYTE key) {
    return {key, true};
}

TEST_F(KeySenderTest, PressKeysSendsChordsReleasedInReverseOrder) {
    // A 0 stands for a key that is not used, so this is a single key pressed and released.
    PressKeys(VK_RETURN, 0, 0);
    EXPECT_EQ(g_events, (std::vector<KeyEvent>{Down(VK_RETURN), Up(VK_RETURN)}));

    g_events.clear();
    PressKeys(VK_CONTROL, 'C', 0);
    EXPECT_EQ(g_events,
              (std::vector<KeyEvent>{Down(VK_CONTROL), Down('C'), Up('C'), Up(VK_CONTROL)}));

    g_events.clear();
    PressKeys(VK_CONTROL, VK_SHIFT, 'S');
    EXPECT_EQ(g_events, (std::vector<KeyEvent>{Down(VK_CONTROL), Down(VK_SHIFT), Down('S'), Up('S'),
                                               Up(VK_SHIFT), Up(VK_CONTROL)}));
    EXPECT_EQ(g_lastScan, 0);
    EXPECT_EQ(g_lastExtra, 0u);
    // g_events is cleared between the three calls but g_otherFlags is not, so this covers all of
    // them.
    EXPECT_EQ(g_otherFlags, 0u) << "no extended-key or other flag is ever set";
}

TEST_F(KeySenderTest, ThirdKeyCountsOnlyWithASecond) {
    // With 0 or -1 as the second key the Tab in third place is dropped too, and only Alt goes down
    // and up.
    for (int second : {0, -1}) {
        g_events.clear();
        PressKeys(VK_MENU, second, VK_TAB);
        EXPECT_EQ(g_events, (std::vector<KeyEvent>{Down(VK_MENU), Up(VK_MENU)})) << second;
    }
}

TEST_F(KeySenderTest, EveryHandlerSendsItsRowsKeys) {
    struct Row {
        int row;
        const char* name;
        const char* keyText;
        BYTE first;
        BYTE second;
    };
    const Row rows[] = {
        {1, "Backspace", "Backspace", VK_BACK, 0},
        {2, "Bold", "Ctrl + B", VK_CONTROL, 'B'},
        {3, "Close Child Window", "Ctrl + F4", VK_CONTROL, VK_F4},
        {4, "Close Main Window", "Alt + F4", VK_MENU, VK_F4},
        {5, "Copy", "Ctrl + C", VK_CONTROL, 'C'},
        {6, "Cut", "Ctrl + X", VK_CONTROL, 'X'},
        {7, "Delete", "Delete", VK_DELETE, 0},
        {8, "Down", "Down", VK_DOWN, 0},
        {9, "Enter", "Enter", VK_RETURN, 0},
        {10, "Find", "Ctrl + F", VK_CONTROL, 'F'},
        {11, "Italic", "Ctrl + I", VK_CONTROL, 'I'},
        {12, "Left", "Left", VK_LEFT, 0},
        {13, "New", "Ctrl + N", VK_CONTROL, 'N'},
        {14, "Open", "Ctrl + O", VK_CONTROL, 'O'},
        {15, "PageDown", "PageDown", VK_NEXT, 0},
        {16, "PageUp", "PageUp", VK_PRIOR, 0},
        {17, "Paste", "Ctrl + V", VK_CONTROL, 'V'},
        {18, "Right", "Right", VK_RIGHT, 0},
        {19, "Save", "Ctrl + S", VK_CONTROL, 'S'},
        {20, "Select All", "Ctrl + A", VK_CONTROL, 'A'},
        {21, "Switch Application", "Alt + Tab", VK_MENU, VK_TAB},
        {22, "Up", "Up", VK_UP, 0},
        {23, "Undo", "Ctrl + Z", VK_CONTROL, 'Z'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row number is the index into the table, so inserting or moving a row there shifts
        // the numbers expected here.
        const TMouseActionItem& item = MouseAction[r.row];
        EXPECT_STREQ(item.Name, r.name);
        EXPECT_STREQ(item.KeyText, r.keyText);
        // Must stop the test on failure, since the handler is called through this pointer below.
        ASSERT_NE(item.Handler, nullptr);
        g_events.clear();
        item.Handler();
        // A second key of 0 means a row with one key. Row 5 gives Ctrl down, C down, C up, Ctrl
        // up; row 9 gives Enter down and up.
        std::vector<KeyEvent> expected =
            r.second
                ? std::vector<KeyEvent>{Down(r.first), Down(r.second), Up(r.second), Up(r.first)}
                : std::vector<KeyEvent>{Down(r.first), Up(r.first)};
        EXPECT_EQ(g_events, expected);
    }
}

TEST(ActionTable, DefaultRowAndDescriptions) {
    EXPECT_STREQ(MouseAction[0].Name, "Default");
    EXPECT_STREQ(MouseAction[0].KeyText, "Default mouse operation");
    EXPECT_STREQ(MouseAction[0].Description, "Execute default mouse click operation");
    EXPECT_EQ(MouseAction[0].Handler, nullptr);
    EXPECT_STREQ(MouseAction[1].Description, "Execute press \"Backspace\" operation");
    EXPECT_STREQ(MouseAction[5].Description, "Execute \"Ctrl + C\" operation");
    EXPECT_STREQ(MouseAction[8].Description, "Execute press \"Down Arrow\" operation");
    EXPECT_STREQ(MouseAction[21].Description, "Execute \"Alt + Tab\" operation");
    EXPECT_STREQ(MouseAction[22].Description, "Execute press \"Up Arrow\" operation");
    EXPECT_STREQ(MouseAction[23].Description, "Execute \"Ctrl + Z\" operation");
}

TEST(ActionTable, DefaultsOfMapNamesAndOptions) {
    // The index is the direction in the order of the names below, and the value is a row of the
    // action table. Direction 1, "Up", has row 5, "Copy", and direction 3, "Right", has row 17,
    // "Paste"; direction 0 has the default row, which has no handler.
    const int defaults[GestureDirectionCount] = {0, 5, 14, 17, 10, 9, 21, 23, 19};
    for (int d = 0; d < GestureDirectionCount; ++d) EXPECT_EQ(GestureActionDefine[d], defaults[d]);
    // The options are read as they stand when this test begins, so a test in the same program that
    // changes one has to put it back.
    EXPECT_FALSE(g_b_Transparent);
    EXPECT_FALSE(g_b_ClearClipboard);
    EXPECT_TRUE(g_b_UseMouseWheel);
    EXPECT_TRUE(g_b_SaveToCache);
    EXPECT_TRUE(g_b_AutoAddClipboard);
    EXPECT_TRUE(g_b_SaveText);
    EXPECT_TRUE(g_b_ShowHint);
    EXPECT_TRUE(g_b_DrawLine);
    EXPECT_EQ(g_i_CacheFileSize, 256);

    InitializeActionList();
    const char* names[] = {"Default", "Up",       "RightUp", "Right", "RightDown",
                           "Down",    "LeftDown", "Left",    "LeftUp"};
    for (int d = 0; d < GestureDirectionCount; ++d) EXPECT_EQ(GestureString[d], names[d]);
    EXPECT_EQ(g_s_Version, " 1.0.1 Build on 20070913");
    // The leading space counts towards the 24 characters.
    EXPECT_EQ(g_s_Version.size(), 24u);
    EXPECT_EQ(EXEPath, platform::ExeFolder());
    FinalizeActionList();
    EXPECT_TRUE(EXEPath.empty());
    EXPECT_TRUE(GestureString[1].empty());
    // Fills the path and the names again, which would otherwise stay empty for tests that run
    // later in the same process.
    InitializeActionList();
}

}  // namespace
