/*
 * Drives the main window, the history window and the clipboard together through whole copy and
 * paste flows. Mouse events are sent to the form as the messages it gets from its hook, keystrokes
 * are recorded instead of sent, and a second clipboard user plays the other programs. A new text
 * travels from that user through a notification to the form, whose reader fetches it, and ends in
 * a slot of the history window. Because the read runs in the background, a test has to settle
 * before it looks at the slots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "clipboard/ClipboardFixture.h"
#include "gesture/CustomClass.h"
#include "history/CacheFixture.h"
#include "history/StringList_Window.h"
#include "mainform/ScreenCapture.h"

namespace {

// ---- keys: recorded instead of sent, and a target that copies on Ctrl+C ------

enum class Chord { CtrlC, CtrlV };
std::vector<Chord> g_chords;
bool g_ctrlDown = false;
// What the focused window copies when Ctrl+C reaches it; empty: it copies nothing.
std::string g_copiedByTarget;
ClipboardUser* g_target = nullptr;

// Stands in for the system's key function. It follows the Ctrl key by its down and up events and
// records a chord when C or V goes down while Ctrl is held; other keys and releases leave no
// entry.
void WINAPI RecordKey(BYTE key, BYTE, DWORD flags, ULONG_PTR) {
    const bool up = (flags & KEYEVENTF_KEYUP) != 0;
    if (key == VK_CONTROL) g_ctrlDown = !up;
    if (up || !g_ctrlDown) return;
    if (key == 'C') {
        g_chords.push_back(Chord::CtrlC);
        // Plays the focused window: the text is on the clipboard before the key call returns. With
        // an empty text the chord is still recorded but the clipboard does not change.
        if (!g_copiedByTarget.empty() && g_target) g_target->PutText(g_copiedByTarget);
    } else if (key == 'V') {
        g_chords.push_back(Chord::CtrlV);
    }
}

// The main window with its state opened up, set up as start-up does, monitoring on.
class FlowMainForm : public TMainMouseF {
public:
    using TMainMouseF::FCancelled;
    using TMainMouseF::FClipboardSeen;
    using TMainMouseF::FCopyWindow;
    using TMainMouseF::FDirection;
    using TMainMouseF::FEnabled;
    using TMainMouseF::FGestureDown;
    using TMainMouseF::FHintWindow;
    using TMainMouseF::FListMode;
    using TMainMouseF::FOtherDown;
    using TMainMouseF::FPasteWindow;
    using TMainMouseF::FStrokeActive;
    using TMainMouseF::LeaveClipboardChain;

    bool Reading() const { return FClipboardReader.Busy(); }

    // Joining the clipboard chain comes after the mouse state and the hint window are set up,
    // since joining brings a first notification to the form.
    void Prepare() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
        JoinClipboardChain();
        FEnabled = true;
    }
    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
};

constexpr int X = 150;
constexpr int Y = 150;

// The real history window over a cache file in a private folder.
class HistoryFlows : public historytest::TempFolderTest {
protected:
    // Order matters here. The history folder and the key recorder are replaced before the windows
    // exist, and the first text is put on the clipboard before the form joins the chain, so the
    // history starts empty although the clipboard holds a text.
    void SetUp() override {
        TempFolderTest::SetUp();
        g_b_SaveToCache = true;
        // The history file that the window reads and writes lies in the test's folder.
        savedExePath_ = EXEPath;
        EXEPath = folder_;
        savedSender_ = g_KeySender;
        // From here on no flow can send real keys to whatever window has the focus on the test
        // machine.
        g_KeySender.KeybdEvent = &RecordKey;
        g_chords.clear();
        g_ctrlDown = false;
        g_copiedByTarget.clear();
        g_target = &other_;
        saved_[0] = g_b_AutoAddClipboard;
        saved_[1] = g_b_UseMouseWheel;
        saved_[2] = g_b_ClearClipboard;
        saved_[3] = g_b_SaveToCache;
        other_.PutText("before the test");
        history_ = std::make_unique<TStringListWindow>();
        // The global must point to this window before messages are sent to the form.
        StringListWindow = history_.get();
        history_->DoCreate();
        form_.Prepare();
        // A top-level target with a child under the pointer: the paste climbs to the former.
        top_ = ::CreateWindowExA(0, "STATIC", "target", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        child_ = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top_,
                                   nullptr, nullptr, nullptr);
    }
    // Puts the globals back so that the next test starts from the same values. The form leaves the
    // clipboard chain before the history window is destroyed, so that no further notification
    // reaches it when there is no window to store into.
    void TearDown() override {
        g_KeySender = savedSender_;
        g_target = nullptr;
        g_b_AutoAddClipboard = saved_[0];
        g_b_UseMouseWheel = saved_[1];
        g_b_ClearClipboard = saved_[2];
        g_b_SaveToCache = saved_[3];
        ::DestroyWindow(top_);
        form_.LeaveClipboardChain();
        history_.reset();
        StringListWindow = nullptr;
        EXEPath = savedExePath_;
        TempFolderTest::TearDown();
    }

    // Texts into the first slots, as new clipboard texts from another program.
    void Fill(const std::vector<std::string>& texts) {
        // Settling after each text gives each its own read. Texts put on the clipboard in quick
        // succession would be seen only as the last one.
        for (const std::string& text : texts) {
            ASSERT_TRUE(other_.PutText(text));
            Settle();
        }
    }
    // Until the notifications have come and the clipboard reads they started are stored.
    void Settle() {
        // The first pumping lets the notifications arrive and start their reads; without it
        // Reading() could still be false and the wait would end at once. The last one handles what
        // is still queued when the reader is done.
        PumpMessages();
        EXPECT_TRUE(PumpUntil([this] { return !form_.Reading(); }));
        PumpMessages();
    }
    // A slot without a text appears as an empty string, so the result has twelve entries however
    // many are used.
    std::vector<std::string> Slots() const {
        std::vector<std::string> texts;
        for (int i = 0; i < 12; ++i) texts.push_back(history_->Slot(i)->GetClipText());
        return texts;
    }
    // Gives -1 for a pointer that is none of the twelve slots.
    int SlotIndex(const TClipImage* slot) const {
        for (int i = 0; i < 12; ++i)
            if (history_->Slot(i) == slot) return i;
        return -1;
    }
    int Current() const { return SlotIndex(history_->FCurrent); }
    bool Shown() const { return history_->Visible(); }
    void HideGrid() {
        if (Shown()) history_->Hide();
    }
    // The screen around the press point, away from the grid in the screen's middle.
    static std::vector<DWORD> Region() { return CaptureScreen(X - 110, Y - 110, 220, 220); }

    // The window under the pointer travels in wParam and the press point in lParam. The message is
    // sent, not posted, so the form has handled it when this returns.
    void GestureDown() {
        form_.Send(UM_GESTUREDOWN, reinterpret_cast<WPARAM>(child_), PackPoint(X, Y));
    }
    void GestureUp() { form_.Send(UM_GESTUREUP); }
    void OtherDown() { form_.Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(top_)); }
    void OtherUp() { form_.Send(UM_OTHERUP); }
    // The signed rotation is widened to LPARAM with its sign kept, so -120 still arrives as a
    // negative number.
    void Wheel(LONG rotation) { form_.Send(UM_WHEEL, 0, static_cast<LPARAM>(rotation)); }

    FlowMainForm form_;
    ClipboardUser other_;
    std::unique_ptr<TStringListWindow> history_;
    HWND top_ = nullptr;
    HWND child_ = nullptr;
    TKeySender savedSender_{};
    bool saved_[4]{};
    std::string savedExePath_;
};

// ---- storing new clipboard texts ----------------------------------------------

TEST_F(HistoryFlows, JoiningTheChainStoresNothing) {
    EXPECT_TRUE(form_.FClipboardSeen) << "the notification of joining only sets the flag";
    EXPECT_EQ(history_->UsedSlotCount(), 0);
}

TEST_F(HistoryFlows, NewTextsFillFreeSlotsInOrderTwiceTheSameTextFillsTwo) {
    Fill({"alpha", "beta", "alpha"});
    const std::vector<std::string> slots = Slots();
    EXPECT_EQ(slots[0], "alpha");
    EXPECT_EQ(slots[1], "beta");
    EXPECT_EQ(slots[2], "alpha");
    EXPECT_EQ(history_->UsedSlotCount(), 3);
}

TEST_F(HistoryFlows, AFullHistoryReplacesNothing) {
    // Twelve texts take the twelve slots, each settled on its own. The next one finds no free slot
    // and must leave all of them as they are.
    for (int i = 0; i < 12; ++i) Fill({"text " + std::to_string(i)});
    const std::vector<std::string> full = Slots();
    Fill({"thirteenth"});
    EXPECT_EQ(Slots(), full);
}

TEST_F(HistoryFlows, NothingStoredWithoutTextOrWithTheOptionOff) {
    const UINT exclude = ::RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    const UINT ignore = ::RegisterClipboardFormatA("Clipboard Viewer Ignore");
    const UINT canInclude = ::RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    const std::string text = ClipboardUser::Zero("secret");
    struct Case {
        const char* name;
        std::vector<ClipboardUser::Item> items;
    };
    const Case cases[] = {
        {"a picture only", {{::RegisterClipboardFormatA("Tracelet Test Picture"), "PIXELS"}}},
        {"an empty text", {{CF_TEXT, ClipboardUser::Zero("")}}},
        {"excluded from monitoring", {{exclude, ""}, {CF_TEXT, text}}},
        {"viewer ignore", {{ignore, ""}, {CF_TEXT, text}}},
        {"history refused", {{canInclude, std::string(4, '\0')}, {CF_TEXT, text}}},
    };
    // The history is not cleared between the cases, so a text stored wrongly in one would also
    // show in those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(other_.Put(c.items));
        Settle();
        EXPECT_EQ(history_->UsedSlotCount(), 0);
    }
    g_b_AutoAddClipboard = false;
    Fill({"while off"});
    EXPECT_EQ(history_->UsedSlotCount(), 0);
    g_b_AutoAddClipboard = true;
    // The length is given because the value contains zero bytes; without it the string would end
    // after the first byte. The four bytes are the number 1 in little-endian order, where the
    // refused case above has 0.
    ASSERT_TRUE(other_.Put({{canInclude, std::string("\x01\0\0\0", 4)}, {CF_TEXT, text}}));
    Settle();
    EXPECT_EQ(Slots()[0], "secret") << "a history that is allowed takes the text";
}

TEST_F(HistoryFlows, StoredAlsoWhileMonitoringIsOff) {
    // Turns off only the gestures; the form stays in the clipboard chain.
    form_.FEnabled = false;
    Fill({"disabled"});
    EXPECT_EQ(Slots()[0], "disabled");
}

// ---- the list side of the press state machine ---------------------------------

// One road through the press state machine, as the hook library's messages:
// "G+" / "G-" gesture button down / up (over the target's child), "O+" / "O-" other
// button, "D" the other button dragged, "S" stroke start, "M" a move upward, "E" Esc's
// flag, "W-" / "W+" a wheel turn of -120 / +120.
struct Road {
    const char* name;
    const char* events;
    // Goes into g_b_UseMouseWheel before the road is run.
    bool wheelOn;
    const char* copiedByTarget;  // what Ctrl+C copies from the target
    std::vector<Chord> chords;
    bool shownAfter;
    // Compared with slots 0 to 2 only: the two filled ones and the first free one.
    std::vector<std::string> firstSlots;
    const char* clipboardAfter;  // nullptr: not checked
};

TEST_F(HistoryFlows, ListSideRoads) {
    using C = Chord;
    // Each road starts with "alpha" in slot 0, "beta" in slot 1 and, as the text filled last,
    // "beta" on the clipboard. So "beta" afterwards means that the clipboard was left alone, and
    // "alpha" that a paste put slot 0 there. "copied" in slot 0 is a copy into the selected slot,
    // in slot 2 a copy into the first free one. "O+ G+ O- G-", for example, ends with "alpha",
    // "beta", "copied".
    const Road roads[] = {
        {"paste with both buttons, gesture release first",
         "G+ O+ G- O-",
         true,
         "",
         {C::CtrlV},
         false,
         {"alpha", "beta", ""},
         "alpha"},
        {"paste grid, other release first: copy into the selected used slot",
         "G+ O+ O- G-",
         true,
         "copied",
         {C::CtrlC},
         false,
         {"copied", "beta", ""},
         "copied"},
        {"copy with both buttons, other release first: the first free slot",
         "O+ G+ O- G-",
         true,
         "copied",
         {C::CtrlC},
         false,
         {"alpha", "beta", "copied"},
         nullptr},
        {"copy with both buttons, gesture release first: grid hides, nothing copied",
         "O+ G+ G- O-",
         true,
         "copied",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"... and the next click does nothing",
         "O+ G+ G- O- G+ G-",
         true,
         "copied",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"the other button dragged before the gesture press",
         "O+ D G+ O- G-",
         true,
         "copied",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"the other button during a stroke ends it without an action",
         "G+ S M O+ G- O-",
         true,
         "copied",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"the wheel with the option off",
         "G+ W- G-",
         false,
         "",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"the wheel after Esc's flag",
         "G+ E W- G-",
         true,
         "",
         {},
         false,
         {"alpha", "beta", ""},
         "beta"},
        {"the wheel during a stroke opens the paste grid",
         "G+ S M W- G-",
         true,
         "",
         {C::CtrlV},
         false,
         {"alpha", "beta", ""},
         "alpha"},
        {"the wheel with no button, then a gesture click pastes",
         "W- G+ G-",
         true,
         "",
         {C::CtrlV},
         false,
         {"alpha", "beta", ""},
         "alpha"},
        {"the wheel with no button, then an other click copies",
         "W- O+ O-",
         true,
         "copied",
         {C::CtrlC},
         false,
         {"copied", "beta", ""},
         "copied"},
        {"the wheel with the other button held: copy mode",
         "O+ W- O-",
         true,
         "copied",
         {C::CtrlC},
         false,
         {"alpha", "beta", "copied"},
         "copied"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        history_->ClearAll();
        Fill({"alpha", "beta"});
        // Cleared after the filling, so that only the road's own chords are compared.
        g_chords.clear();
        g_copiedByTarget = road.copiedByTarget;
        g_b_UseMouseWheel = road.wheelOn;
        // Taken while the grid is hidden and before any press, to show later whether something
        // drawn near the press point was left behind.
        const std::vector<DWORD> background = Region();

        std::string events = road.events;
        for (size_t at = 0; at < events.size();) {
            // For the last event find returns npos, which min cuts down to the length of the
            // string. With "G+ O-" the first round takes 0 to 2 and goes on at 3; the second takes
            // 3 to 5 and sets at to 6, which ends the loop.
            const size_t end = std::min(events.find(' ', at), events.size());
            const std::string e = events.substr(at, end - at);
            at = end + 1;
            if (e == "G+") GestureDown();
            if (e == "G-") GestureUp();
            if (e == "O+") OtherDown();
            if (e == "O-") OtherUp();
            if (e == "D") form_.Send(UM_OTHERDRAG);
            if (e == "S") form_.Send(UM_STROKESTART);
            // The move goes to 40 pixels above the press point, in the same coordinates as the
            // press.
            if (e == "M") form_.Send(UM_MOUSEMOVE, 0, PackPoint(X, Y - 40));
            // Sets the flag directly in the form; no key message is involved.
            if (e == "E") form_.FCancelled = true;
            if (e == "W-") Wheel(-120);
            if (e == "W+") Wheel(120);
        }
        // A copy may still have a notification under way, so slots and clipboard are compared only
        // after this.
        Settle();
        EXPECT_EQ(g_chords, road.chords);
        EXPECT_EQ(Shown(), road.shownAfter);
        const std::vector<std::string> slots = Slots();
        EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.begin() + 3), road.firstSlots);
        if (road.clipboardAfter) {
            EXPECT_EQ(other_.Text(), road.clipboardAfter);
        }
        // Whatever the order of the releases, the form must be back in its resting state, or the
        // next road would start in the middle of this one.
        EXPECT_FALSE(form_.FListMode);
        EXPECT_FALSE(form_.FGestureDown);
        EXPECT_FALSE(form_.FOtherDown);
        EXPECT_EQ(form_.FDirection, gdNone);
        EXPECT_FALSE(form_.FHintWindow->Pending()) << "no gesture tooltip is left";
        if (!road.shownAfter) {
            EXPECT_EQ(Region(), background) << "no indicator is left";
        }
        // A failed road could leave the grid open; the next one must start with it hidden.
        HideGrid();
    }
}

TEST_F(HistoryFlows, WheelSignStepsTheRing) {
    Fill({"alpha", "beta", "gamma"});
    struct Turn {
        LPARAM rotation;
        int selected;
    };
    // The first turn opens the paste grid on slot 0; negative steps forward, 0 and up back.
    const Turn turns[] = {{-120, 0}, {-120, 1}, {-1, 2}, {-120, 0},
                          {120, 2},  {0, 1},    {1, 0},  {static_cast<LPARAM>(0xFFFFFF88u), 1}};
    for (const Turn& turn : turns) {
        // With three used slots the selection runs 0, 1, 2 and wraps to 0, then back over 2 and 1
        // to 0. Only the sign counts: -1 steps as far as -120. The last value has its high half
        // clear in a 64-bit LPARAM, but as a LONG it is -120, so it steps forward from 0 to 1.
        Wheel(static_cast<LONG>(turn.rotation));
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Current(), turn.selected) << "rotation " << static_cast<LONG>(turn.rotation);
    }
    EXPECT_TRUE(form_.FListMode);
}

TEST_F(HistoryFlows, AReleaseHandledDuringTheOtherFlowsWait) {
    Fill({"alpha", "beta"});
    // Both presses recorded; the gesture release waits in the queue while the other
    // release's copy flow runs, and is handled during its wait: the paste runs inside.
    GestureDown();
    // The gesture button went down first, so this opens the paste grid with slot 0 selected.
    OtherDown();
    ::PostMessageA(form_.Handle(), UM_GESTUREUP, 0, 0);
    // The release sends Ctrl+C and then waits for a copy. g_copiedByTarget is empty, so none
    // comes, and the waiting handles the posted gesture release, which pastes. That is why Ctrl+C
    // is recorded before Ctrl+V.
    OtherUp();
    EXPECT_EQ(g_chords, (std::vector<Chord>{Chord::CtrlC, Chord::CtrlV}));
    EXPECT_EQ(other_.Text(), "alpha") << "the inner paste put slot 0 on the clipboard";
    EXPECT_EQ(Slots()[0], "alpha") << "the outer copy then stores what the clipboard holds";
    EXPECT_EQ(Slots()[2], "");
    EXPECT_FALSE(form_.FListMode);
    EXPECT_FALSE(form_.FGestureDown);
}

// ---- the clipboard in the flows ------------------------------------------------

TEST_F(HistoryFlows, ACopyThatCopiesNothingChangesNoSlotAndTheNextTextIsStored) {
    // Both ways to start a copy are tried; which button goes down first decides between them.
    for (const bool copyMode : {false, true}) {
        SCOPED_TRACE(copyMode ? "copy mode" : "paste grid, other release first");
        history_->ClearAll();
        Fill({"one", "two"});
        g_chords.clear();
        // The target copies nothing.
        if (copyMode) {
            OtherDown();
            GestureDown();
        } else {
            GestureDown();
            OtherDown();
        }
        // The other button is released first in both modes, as this is the release that copies;
        // the gesture release afterwards must add no chord.
        OtherUp();
        GestureUp();
        Settle();
        EXPECT_EQ(g_chords, std::vector<Chord>{Chord::CtrlC});
        EXPECT_EQ(Slots(),
                  (std::vector<std::string>{"one", "two", "", "", "", "", "", "", "", "", "", ""}))
            << "no slot takes the text that was on the clipboard before";
        EXPECT_EQ(other_.Text(), "two");
        // The notification that never came does not take the next change with it.
        Fill({"three"});
        EXPECT_EQ(Slots()[2], "three");
        EXPECT_EQ(history_->UsedSlotCount(), 3);
    }
}

TEST_F(HistoryFlows, ACopyWhoseNotificationComesLateIsStoredOnce) {
    Fill({"one", "two"});
    // A viewer ahead of the main window holds the notifications back.
    RecordingViewer ahead;
    // The viewer that joins last stands first in the chain, so it gets each notification before
    // the form and decides when to pass it on.
    ahead.Join();
    ahead.hold = true;
    g_copiedByTarget = "copied";
    GestureDown();
    OtherDown();
    // The form must find the copied text without its notification, which is held back until
    // Release.
    OtherUp();  // the paste grid's other release copies into slot 0
    GestureUp();
    Settle();
    EXPECT_EQ(ahead.held, 1);
    EXPECT_EQ(Slots()[0], "copied");
    ahead.hold = false;
    ahead.Release();
    Settle();
    // Slot 0 was overwritten and slot 1 still holds "two", so a second store of the same copy
    // would raise the count to 3.
    EXPECT_EQ(history_->UsedSlotCount(), 2) << "the late notification stores nothing more";
    Fill({"three"});
    EXPECT_EQ(Slots()[2], "three") << "and the next text is stored";
    ahead.Leave();
}

TEST_F(HistoryFlows, NotificationsFasterThanTheirHandlingStoreEachContentsOnce) {
    RecordingViewer ahead;
    ahead.Join();
    ahead.hold = true;
    for (const char* text : {"churn 1", "churn 2", "churn 3"}) ASSERT_TRUE(other_.PutText(text));
    // The form has been told of none of the changes so far, though the clipboard already holds the
    // third text.
    EXPECT_EQ(ahead.held, 3);
    // The three notifications come back to back, after the third change.
    ahead.hold = false;
    ahead.Release();
    Settle();
    EXPECT_EQ(Slots()[0], "churn 3");
    EXPECT_EQ(history_->UsedSlotCount(), 1) << "one contents, one slot";
    // The text equals the one in slot 0, so comparing texts alone would not tell this change from
    // a repeated notification.
    Fill({"churn 3"});
    EXPECT_EQ(Slots()[1], "churn 3") << "the same text copied again is a new change";
    ahead.Leave();
}

TEST_F(HistoryFlows, PasteFromAnEmptyHistoryDoesNothing) {
    GestureDown();
    OtherDown();
    // With no used slot there is nothing to select, so the gesture release finds no text to paste.
    EXPECT_EQ(history_->FCurrent, nullptr);
    GestureUp();
    EXPECT_TRUE(g_chords.empty());
    EXPECT_EQ(other_.Text(), "before the test");
}

TEST_F(HistoryFlows, ClearingAfterAPasteWaitsAndSparesANewerClipboard) {
    // TearDown restores the option.
    g_b_ClearClipboard = true;
    Fill({"alpha"});
    GestureDown();
    OtherDown();
    GestureUp();
    EXPECT_EQ(g_chords, std::vector<Chord>{Chord::CtrlV});
    EXPECT_EQ(other_.Text(), "alpha") << "the target still finds the text when it pastes";
    // Looks every 50 ms for at most 100 rounds, about 5 seconds, and stops as soon as the text is
    // gone. Messages are pumped in between, so the form can go on working.
    for (int i = 0; i < 100 && ClipboardUser::HoldsText(); ++i) PumpFor(50);
    EXPECT_FALSE(ClipboardUser::HoldsText()) << "emptied after the pause";

    // Another program changes the clipboard within the pause: it stays as that left it.
    GestureDown();
    OtherDown();
    GestureUp();
    // This comes right after the paste, before the form has had time to clear. The clipboard then
    // no longer holds what the paste put there.
    ASSERT_TRUE(other_.PutText("copied meanwhile"));
    // Messages are handled throughout, so a clearing that falls due in this time would run and be
    // noticed below.
    PumpFor(1200);
    EXPECT_EQ(other_.Text(), "copied meanwhile");
}

}  // namespace
