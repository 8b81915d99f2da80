/*
 * Checks what the main window shows of its state: the button, label, tray hint and tray image for
 * enabled and disabled, and the clipboard usage text. The tests work on the form that the fixture
 * has already started, so they begin with the mouse enabled and an empty history. They change the
 * state by button clicks, tray icon calls or direct calls, then compare the controls with one of
 * two expected records or with literal text.
 */
#include "mainform/ShellFixture.h"

namespace {

using Status = ShellTest;

// The button names the action a click would take, so it reads opposite to the label: "Disable"
// beside "Enabled". The image is an index into the form's ImageList.
struct Expected {
    const char* button;
    const char* label;
    const char* hint;
    int image;
};
constexpr Expected EnabledStatus{"Disable", "Enabled", "Brenko Tracelet -- Enabled", 0};
constexpr Expected DisabledStatus{"Enable", "Disabled", "Brenko Tracelet -- Disabled", 1};

// Checks the icon handle as well as its index, so an index that changes without the icon following
// it fails.
void ExpectShows(const ShellMainForm& form, const Expected& e) {
    EXPECT_EQ(form.Button_Control->Caption(), e.button);
    EXPECT_EQ(form.Label_Control->Caption(), e.label);
    EXPECT_EQ(form.TrayIcon->Hint(), e.hint);
    EXPECT_EQ(form.TrayIcon->IconIndex(), e.image);
    EXPECT_EQ(form.TrayIcon->CurrentIcon(), form.ImageList.Icon(e.image));
}

// Turns the right and bottom edges into a size: edges 200, 16, 275, 41 give {200, 16, 75, 25}, the
// order used in the table of places.
std::vector<int> Bounds(const platform::TControl& control) {
    const RECT r = control.BoundsRect();
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

TEST_F(Status, TheFormsLayoutCaptionsAndTwoTrayImages) {
    ShellMainForm& form = *form_;
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 312);
    EXPECT_EQ(client.bottom, 111);
    const LONG style = ::GetWindowLongA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_NE(::GetMenu(form.Handle()), nullptr);

    // Pixel places as laid out; dialog units reach each within a pixel. Labels
    // take their text's width.
    struct Place {
        const platform::TControl* control;
        const char* caption;
        // Left, top, width, height; -1 marks a value that is not compared.
        std::vector<int> bounds;
    };
    const Place places[] = {
        {form.Label1.get(), "Mouse State :", {24, 24, -1, 13}},
        {form.Label_Control.get(), "Enabled", {128, 24, -1, 13}},
        {form.Label2.get(), "Clipboard Usage :", {24, 56, -1, 13}},
        {form.Label_Clipboard.get(), "5 / 12", {128, 56, -1, 13}},
        {form.Button_Control.get(), "Enable", {200, 16, 75, 25}},
        {form.Button_Clear.get(), "Clear", {200, 48, 75, 25}},
        {form.CheckBox_Run.get(), "Run Brenko Tracelet when Windows starts.", {16, 86, 229, 17}},
        {form.Panel.get(), "", {0, 0, 312, 111}},
    };
    // A fresh form, before start-up set the status.
    ShellMainForm fresh;
    for (const Place& place : places) {
        // The started form lends only the control's id; caption and bounds come from the fresh
        // form. Start-up has already changed the other one, whose button reads "Disable" by now.
        const platform::TControl& control = *fresh.FindControl(place.control->Id());
        EXPECT_EQ(control.Caption(), place.caption);
        const std::vector<int> got = Bounds(control);
        for (size_t i = 0; i < 4; ++i) {
            if (place.bounds[i] < 0) continue;
            EXPECT_NEAR(got[i], place.bounds[i], 1) << place.caption << " coordinate " << i;
        }
    }
    EXPECT_EQ(fresh.TrayIcon->IconIndex(), 1) << "the constructor shows the disabled image";
    EXPECT_EQ(fresh.TrayIcon->Hint(), "Brenko Tracemark");
    EXPECT_FALSE(fresh.CheckBox_Run->Checked());

    // Two different 16 x 16 images.
    ASSERT_EQ(form.ImageList.Count(), 2);
    EXPECT_NE(form.ImageList.Icon(0), form.ImageList.Icon(1));
    ICONINFO info{};
    // GetIconInfo creates copies of the colour and mask bitmaps, which the caller has to delete,
    // as done below.
    ASSERT_TRUE(::GetIconInfo(form.ImageList.Icon(0), &info));
    BITMAP bitmap{};
    ::GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    EXPECT_EQ(bitmap.bmHeight, 16);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
}

TEST_F(Status, TheButtonTwiceAndTheRepeatedCalls) {
    ShellMainForm& form = *form_;
    // The clicks below toggle, so their expected order holds only from an enabled start.
    ASSERT_TRUE(form.FEnabled) << "start-up enabled the real Tracehook.dll";
    ExpectShows(form, EnabledStatus);

    // Real clicks of the button.
    ::SendMessageA(form.Button_Control->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form.FEnabled);
    ExpectShows(form, DisabledStatus);
    ::SendMessageA(form.Button_Control->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.FEnabled);
    ExpectShows(form, EnabledStatus);

    // Enable while enabled sets nothing again.
    form.Label_Control->SetCaption("untouched");
    // The call still returns true when already enabled; the marker caption would be overwritten if
    // the status were set again.
    EXPECT_TRUE(form.EnableMouse());
    EXPECT_EQ(form.Label_Control->Caption(), "untouched");
    form.Label_Control->SetCaption("Enabled");

    // Disable while disabled sets the disabled status again.
    form.DisableMouse();
    form.Label_Control->SetCaption("stale");
    // Label and image are both put wrong, so the check passes only if the second call really
    // writes them.
    form.TrayIcon->SetIconIndex(0);
    form.DisableMouse();
    ExpectShows(form, DisabledStatus);
}

TEST_F(Status, UsageTextOnlyAtRestoreAndClear) {
    ShellMainForm& form = *form_;
    FillHistory(3);
    EXPECT_EQ(form.Label_Clipboard->Caption(), "5 / 12") << "the resource's text until shown";
    EXPECT_FALSE(form.Visible());
    form.TrayIcon->Restore();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.MainShown());
    EXPECT_EQ(form.Label_Clipboard->Caption(), "3 / 12");

    // A new text while shown does not change it; showing again while shown does.
    FillHistory(1);
    EXPECT_EQ(form.Label_Clipboard->Caption(), "3 / 12");
    form.TrayIcon->Restore();
    // FillHistory counts from "text 0" again, yet the repeated text takes a fourth slot.
    EXPECT_EQ(form.Label_Clipboard->Caption(), "4 / 12");

    // Clear empties every slot without asking.
    ::SendMessageA(form.Button_Clear->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(form.Label_Clipboard->Caption(), "0 / 12");
    EXPECT_EQ(StringListWindow->UsedSlotCount(), 0);
    EXPECT_EQ(StringListWindow->Slot(0)->GetClipText(), "");

    // Nothing else sets it: not hiding, not the status.
    form.Label_Clipboard->SetCaption("stale");
    form.TrayIcon->Minimize();
    form.DisableMouse();
    form.EnableMouse();
    EXPECT_EQ(form.Label_Clipboard->Caption(), "stale");
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.MainShown());
}

TEST_F(Status, DisablingWithTheHistoryWindowOpenHidesItAndKeepsTheSlots) {
    ShellMainForm& form = *form_;
    FillHistory(2);
    form.Send(UM_GESTUREDOWN, 0, PackPoint(300, 300));
    StringListWindow->ShowList(false);
    // Set by hand, because the list was opened directly on the history window and not through the
    // main form.
    form.FListMode = true;
    ASSERT_TRUE(StringListWindow->Visible());
    TClipImage* selected = StringListWindow->FCurrent;

    form.DisableMouse();
    EXPECT_FALSE(StringListWindow->Visible());
    // Compares the slot pointer itself, so another slot holding equal text would fail.
    EXPECT_EQ(StringListWindow->FCurrent, selected) << "the selected slot stays";
    EXPECT_FALSE(form.FListMode);
    EXPECT_FALSE(form.FGestureDown);
    EXPECT_EQ(StringListWindow->UsedSlotCount(), 2);
    EXPECT_EQ(StringListWindow->Slot(1)->GetClipText(), "text 1");
    ExpectShows(form, DisabledStatus);
}

}  // namespace
