/*
 * Drives a real main window through enabling and disabling the mouse hook and checks both what the
 * user sees and what state is left behind. A derived form opens up inherited members and feeds
 * hook messages straight to the window, so strokes run without anyone moving the mouse. Where a
 * stroke is cut short, a piece of the screen captured beforehand is compared with the same piece
 * after disabling, which shows whether line or tooltip left anything.
 */
#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "mainform/ScreenCapture.h"
#include "mainform/WindowBeneath.h"

namespace {

// The main window with the real Tracehook.dll beside the test program.
class HookedMainForm : public TMainMouseF {
public:
    using TMainMouseF::FDirection;
    using TMainMouseF::FEnabled;
    using TMainMouseF::FGestureDown;
    using TMainMouseF::FHintWindow;
    using TMainMouseF::FHookModule;
    using TMainMouseF::FListMode;
    using TMainMouseF::FStrokeActive;

    // The stroke tests draw a line and read FHintWindow, so the pen, the reset state and the
    // tooltip window must exist before the first message.
    HookedMainForm() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
    }
    // SendMessageA returns only after the window has handled the message, so an expectation on the
    // next line already sees its effect.
    void Send(UINT msg, LPARAM lParam = 0) { ::SendMessageA(Handle(), msg, 0, lParam); }
};

// The status as the window's button and label and the tray icon show it.
void ExpectStatus(const TMainMouseF& form, bool enabled) {
    // The button offers the next action while the label tells the present state, so the two read
    // as opposites: "Disable" stands beside "Enabled".
    EXPECT_EQ(form.Button_Control->Caption(), enabled ? "Disable" : "Enable");
    EXPECT_EQ(form.Label_Control->Caption(), enabled ? "Enabled" : "Disabled");
    EXPECT_EQ(form.TrayIcon->Hint(),
              enabled ? "Brenko Tracelet -- Enabled" : "Brenko Tracelet -- Disabled");
    EXPECT_EQ(form.TrayIcon->IconIndex(), enabled ? 0 : 1);
    EXPECT_EQ(form.TrayIcon->CurrentIcon(), form.ImageList.Icon(enabled ? 0 : 1));
}

TEST(HookControl, StatusFollowsEnableAndDisable) {
    HookedMainForm form;
    // Before any enable: what the form's layout and its constructor give.
    EXPECT_EQ(form.Button_Control->Caption(), "Enable");
    EXPECT_EQ(form.Label_Control->Caption(), "Enabled");
    EXPECT_EQ(form.TrayIcon->Hint(), "Brenko Tracemark");
    EXPECT_EQ(form.TrayIcon->IconIndex(), 1);
    ASSERT_TRUE(form.TrayIcon->Added()) << "the icon is in the notification area";
    EXPECT_EQ(form.TrayIcon->CurrentIcon(), form.ImageList.Icon(1));

    ASSERT_TRUE(form.EnableMouse()) << "Tracehook.dll beside the test accepts the tag";
    EXPECT_TRUE(form.FHookModule);
    ExpectStatus(form, true);
    EXPECT_TRUE(form.EnableMouse()) << "already enabled";

    form.DisableMouse();
    EXPECT_FALSE(form.FEnabled);
    EXPECT_TRUE(form.FHookModule) << "the library stays loaded while disabled";
    ExpectStatus(form, false);
    // A second disable with the library still loaded must leave the status as it was.
    form.DisableMouse();
    ExpectStatus(form, false);

    EXPECT_TRUE(form.EnableMouse());
    ExpectStatus(form, true);
    form.DisableMouse();
    // Disabling does not unload the library; that takes this separate call.
    form.FreeHookLibrary();
    EXPECT_FALSE(form.FHookModule);
    form.DisableMouse();  // nothing loaded: nothing happens
}

TEST(HookControl, DisablingMidStrokeEndsItWithoutTrace) {
    HookedMainForm form;
    ASSERT_TRUE(form.EnableMouse());
    const int x = 500, y = 400;
    // The square is centred on the press point, from 390 to 609 across and 290 to 509 down, so a
    // move of 40 pixels stays inside it.
    const auto background = CaptureScreen(x - 110, y - 110, 220, 220);
    form.Send(UM_GESTUREDOWN, PackPoint(x, y));
    form.Send(UM_STROKESTART);
    form.Send(UM_MOUSEMOVE, PackPoint(x + 40, y));
    // Without a visible change here, the later match with the background would prove nothing.
    ASSERT_NE(CaptureScreen(x - 110, y - 110, 220, 220), background);
    ASSERT_TRUE(form.FHintWindow->Pending());

    form.DisableMouse();
    EXPECT_EQ(CaptureScreen(x - 110, y - 110, 220, 220), background);
    EXPECT_FALSE(form.FHintWindow->Pending());
    EXPECT_FALSE(form.FGestureDown);
    EXPECT_FALSE(form.FStrokeActive);
    EXPECT_EQ(form.FDirection, gdNone);

    // After enabling again the next stroke starts from its own press point.
    ASSERT_TRUE(form.EnableMouse());
    // Had the first stroke's last point (540, 400) stayed as the start, the move to (500, 360)
    // would be diagonal; from the new press point it is straight up.
    form.Send(UM_GESTUREDOWN, PackPoint(x, y));
    form.Send(UM_STROKESTART);
    form.Send(UM_MOUSEMOVE, PackPoint(x, y - 40));
    EXPECT_EQ(form.FDirection, gdUp);
    form.DisableMouse();
    EXPECT_EQ(CaptureScreen(x - 110, y - 110, 220, 220), background);
}

TEST(HookControl, DisablingUnderAShownTooltipLeavesNoPiece) {
    // Clear of the other tests' areas: the desktop repaints this one in its own time.
    const int x = 720, y = 400;
    WindowBeneath beneath(x - 110, y - 110, 220, 220);
    HookedMainForm form;
    ASSERT_TRUE(form.EnableMouse());
    PumpMessages();
    // Both captures follow a pump and a Settle, so they compare the same settled picture.
    beneath.Settle();
    const auto background = CaptureScreen(x - 110, y - 110, 220, 220);
    // RightDown runs under the tooltip at the press point + 5, + 5.
    form.Send(UM_GESTUREDOWN, PackPoint(x, y));
    form.Send(UM_STROKESTART);
    form.Send(UM_MOUSEMOVE, PackPoint(x + 30, y + 30));
    // The tooltip is only pending after the move and appears while messages are pumped, here for
    // at most 5000 ms.
    ASSERT_TRUE(PumpUntil([&] { return form.FHintWindow->Showing(); }, 5000));

    form.DisableMouse();
    PumpMessages();
    beneath.Settle();
    EXPECT_FALSE(form.FHintWindow->Showing());
    EXPECT_FALSE(form.FHintWindow->Pending());
    EXPECT_EQ(CaptureScreen(x - 110, y - 110, 220, 220), background);
}

}  // namespace
