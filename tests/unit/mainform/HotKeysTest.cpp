#include "mainform/ScreenCapture.h"
#include "After.h"
#include "Pump.h"
#include "mainform/ShellFixture.h"

namespace {

std::vector<BYTE> g_sent;
void WINAPI RecordKey(BYTE key, BYTE, DWORD, ULONG_PTR) {
    g_sent.push_back(key);
}

// Keys pressed as the user presses them, through the system's input.
void Press(std::vector<BYTE> keys) {
    for (BYTE key : keys) ::keybd_event(key, 0, 0, 0);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) ::keybd_event(*k, 0, KEYEVENTF_KEYUP, 0);
}

constexpr int X = 150;
constexpr int Y = 200;  // clear of the main window in the middle of the desktop

class HotKeys : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedSender_ = g_KeySender;
        g_KeySender.KeybdEvent = &RecordKey;
        g_sent.clear();
    }
    void TearDown() override {
        g_KeySender = savedSender_;
        ShellTest::TearDown();
    }
    static std::vector<DWORD> Region() { return CaptureScreen(X - 110, Y - 110, 220, 220); }
    void StartStroke() {
        form_->Send(UM_GESTUREDOWN, 0, PackPoint(X, Y));
        form_->Send(UM_STROKESTART);
        form_->Send(UM_MOUSEMOVE, 0, PackPoint(X, Y - 40));
    }
    TKeySender savedSender_{};
};

TEST_F(HotKeys, EscIsHeldOnlyWhileSomethingHereCanBeCancelledOrHidden) {
    ShellMainForm& form = *form_;
    EXPECT_TRUE(RestoreKeyHeld()) << "Alt+Z is registered at start-up";
    EXPECT_TRUE(EscapeKeyFree()) << "idle and hidden: Esc belongs to the other applications";

    form.TrayIcon->Restore();
    EXPECT_FALSE(EscapeKeyFree()) << "the main window is shown";
    form.HotKey(HOTKEY_CANCEL);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(EscapeKeyFree()) << "hidden again";

    StartStroke();
    EXPECT_FALSE(EscapeKeyFree()) << "a stroke is followed";
    form.Send(UM_GESTUREUP);
    EXPECT_TRUE(EscapeKeyFree()) << "the stroke ended";

    StartStroke();
    form.DisableMouse();
    EXPECT_TRUE(EscapeKeyFree()) << "disabling ended the stroke";
    form.EnableMouse();

    form.TrayIcon->Restore();
    form.FinalizeForm();
    EXPECT_TRUE(EscapeKeyFree());
    EXPECT_FALSE(RestoreKeyHeld()) << "every hot key goes at the real close";
}

TEST_F(HotKeys, EscDuringAStrokeErasesItAndTheReleaseSendsNothing) {
    ShellMainForm& form = *form_;
    const auto background = Region();
    StartStroke();
    ASSERT_NE(Region(), background);
    ASSERT_TRUE(form.FHintWindow->Pending());
    form.TrayIcon->Restore();

    form.HotKey(HOTKEY_CANCEL);
    EXPECT_EQ(Region(), background);
    EXPECT_FALSE(form.FHintWindow->Pending());
    EXPECT_FALSE(form.FStrokeActive);
    EXPECT_TRUE(form.FCancelled);
    EXPECT_TRUE(form.Visible()) << "the stroke was cancelled, the window stays";
    form.Send(UM_MOUSEMOVE, 0, PackPoint(X + 40, Y));
    form.Send(UM_GESTUREUP);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(Region(), background);

    // The next Esc, with nothing in progress, hides the main window.
    form.HotKey(HOTKEY_CANCEL);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.MainShown());
    // Hidden and idle: Esc only marks the press as cancelled.
    form.FCancelled = false;
    form.HotKey(HOTKEY_CANCEL);
    EXPECT_TRUE(form.FCancelled);
    EXPECT_FALSE(form.Visible());
    // A new press clears the mark; its stroke runs its action.
    form.Send(UM_GESTUREDOWN, 0, PackPoint(X, Y));
    EXPECT_FALSE(form.FCancelled);
    form.Send(UM_STROKESTART);
    form.Send(UM_MOUSEMOVE, 0, PackPoint(X, Y - 40));
    form.Send(UM_GESTUREUP);
    EXPECT_EQ(g_sent, (std::vector<BYTE>{VK_CONTROL, 'C', 'C', VK_CONTROL}));
}

TEST_F(HotKeys, EscWithTheHistoryWindowShownHidesItAndSilencesThePress) {
    ShellMainForm& form = *form_;
    FillHistory(2);
    const auto background = Region();
    // A gesture press, the list opened by the other button (as the list side does).
    form.Send(UM_GESTUREDOWN, 0, PackPoint(X, Y));
    StringListWindow->ShowList(false);
    form.FListMode = true;
    form.Send(WM_NULL);  // the list opens inside the handling of a hook message
    EXPECT_FALSE(EscapeKeyFree()) << "the history window is shown";

    form.HotKey(HOTKEY_CANCEL);
    EXPECT_FALSE(StringListWindow->Visible());
    EXPECT_TRUE(form.FCancelled);
    EXPECT_TRUE(form.FGestureDown) << "the press stays recorded";
    form.Send(UM_MOUSEMOVE, 0, PackPoint(X + 40, Y));
    form.Send(UM_GESTUREUP);
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(Region(), background);
    EXPECT_TRUE(EscapeKeyFree());

    // A list that a wheel turn opened with no button held: Esc ends list mode too.
    StringListWindow->ShowList(false);
    form.FListMode = true;
    form.HotKey(HOTKEY_CANCEL);
    EXPECT_FALSE(StringListWindow->Visible());
    EXPECT_FALSE(form.FListMode);
    EXPECT_EQ(StringListWindow->UsedSlotCount(), 2);
}

TEST_F(HotKeys, TheToggleAlternatesAndAltZShowsAndRefreshes) {
    ShellMainForm& form = *form_;
    ASSERT_TRUE(form.FEnabled);
    form.HotKey(HOTKEY_TOGGLE);
    EXPECT_FALSE(form.FEnabled);
    EXPECT_EQ(form.Button_Control->Caption(), "Enable");
    EXPECT_EQ(form.TrayIcon->IconIndex(), 1);
    form.HotKey(HOTKEY_TOGGLE);
    EXPECT_TRUE(form.FEnabled);
    EXPECT_EQ(form.Button_Control->Caption(), "Disable");
    EXPECT_EQ(form.TrayIcon->IconIndex(), 0);

    form.HotKey(HOTKEY_RESTORE);
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.MainShown());
    form.Label_Clipboard->SetCaption("stale");
    form.HotKey(HOTKEY_RESTORE);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Label_Clipboard->Caption(), "0 / 12");
    form.HotKey(0x7777);  // not ours: nothing
    EXPECT_TRUE(form.Visible());
}

// The keys themselves, pressed as the user presses them.
TEST_F(HotKeys, RealAltZAndEscShowAndHideTheWindow) {
    ShellMainForm& form = *form_;
    auto press = [](std::vector<BYTE> keys) {
        for (BYTE key : keys) ::keybd_event(key, 0, 0, 0);
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            ::keybd_event(*k, 0, KEYEVENTF_KEYUP, 0);
    };
    auto pumpUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            platform::Application().ProcessMessages();
            ::Sleep(10);
        }
        return done();
    };
    press({VK_MENU, 'Z'});
    EXPECT_TRUE(pumpUntil([&] { return form.Visible(); })) << "Alt+Z";
    press({VK_ESCAPE});
    EXPECT_TRUE(pumpUntil([&] { return !form.Visible(); })) << "Esc";
}

// While a dialog or a menu of ours is open, Esc is theirs: it ends the dialog as Cancel or
// closes the menu, and the shown main window stays; afterwards Esc is held again.
TEST_F(HotKeys, EscBelongsToAnOpenDialogOrMenuOfOurs) {
    ShellMainForm& form = *form_;
    form.TrayIcon->Restore();
    ASSERT_FALSE(EscapeKeyFree());
    const std::vector<std::pair<const char*, platform::TForm*>> dialogs = {
        {"Edit, Preferences...", PreferenceF}, {"Help, About...", AboutF}};
    for (const auto& [what, dialog] : dialogs) {
        bool freeWhileOpen = false, gaveUp = false;
        After pressEsc(100, [&] {
            freeWhileOpen = EscapeKeyFree();
            Press({VK_ESCAPE});
        });
        After giveUp(2000, [&, dialog = dialog] {
            gaveUp = true;
            dialog->Close();
        });
        if (dialog == PreferenceF) {
            form.Preferences1Click();
        } else {
            form.About1Click();
        }
        PumpFor(300);
        EXPECT_TRUE(freeWhileOpen) << what;
        EXPECT_FALSE(gaveUp) << what << ": Esc ends the dialog";
        EXPECT_EQ(dialog->ModalResult(), platform::mrCancel) << what;
        EXPECT_TRUE(form.Visible()) << what << ": Esc does nothing else";
        EXPECT_FALSE(EscapeKeyFree()) << what << ": held again after the dialog";
        form.TrayIcon->Restore();
    }

    // The menu bar, with its File menu dropped down by the keyboard.
    bool freeInMenu = false, mainShownInMenu = false;
    After useMenu(200, [&] {
        freeInMenu = EscapeKeyFree();
        Press({VK_DOWN});
        Press({VK_ESCAPE});
        Press({VK_ESCAPE});
    });
    After giveUp(3000, [] { ::EndMenu(); });
    After look(1000, [&] { mainShownInMenu = form.Visible(); });
    ::SetForegroundWindow(form.Handle());
    ::SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    PumpFor(1200);
    EXPECT_TRUE(freeInMenu);
    EXPECT_TRUE(mainShownInMenu) << "Esc in the menu does not hide the window";
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(EscapeKeyFree()) << "held again after the menu";
}

}  // namespace
