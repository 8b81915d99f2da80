// The Preferences dialog driven as its user drives it: real lists, boxes and
// buttons inside its modal loop, the globals and "Setting.ini" read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "SettingsFixture.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "settings/PreferenceForm.h"

namespace {

using namespace dialog_test;
using settings_test::ReadFileText;
using settings_test::WriteFileText;

// Runs the real form against the fixture's folder. A test that needs stored values writes file_
// before it calls Create(), then acts inside ShowModalAndRun and looks at the globals once the
// showing has ended.
class PreferenceDialogTest : public settings_test::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        InitializeActionList();
        // Set before a form exists, so that the "Setting.ini" the dialog loads and later saves is
        // the test's file_.
        EXEPath = folder_;
    }
    void TearDown() override {
        // Destroying the form writes the settings file, so it comes before the base class ends the
        // test. A test may already have destroyed its forms; this call then finds none left.
        platform::Application().DestroyForms();
        PreferenceF = nullptr;
        SettingsTest::TearDown();
    }
    TPreferenceF& Create() {
        // The application owns the form, so the returned reference holds until DestroyForms(). The
        // global is set as well, because one case closes the dialog through it.
        PreferenceF = platform::Application().CreateForm<TPreferenceF>();
        return *PreferenceF;
    }
    std::vector<int> Map() const {
        // A copy, so it keeps the old values for comparison while the dialog changes the global
        // map. The index is a direction and the value an index into MouseAction.
        return std::vector<int>(GestureActionDefine, GestureActionDefine + GestureDirectionCount);
    }
    // What the Gesture page shows for a direction picked by the user.
    struct Shown {
        // The place in the drop-down list, or -1 for no selection. It is not the index into
        // MouseAction: the list leaves out entry 0, so "Copy" is item 4 but action 5.
        int actionIndex;
        std::string action;
        std::string description;
    };
    static Shown ShowDirection(TPreferenceF& form, const std::string& direction) {
        // Pick sends its messages and returns after the dialog has handled them, so the action
        // list and the label can be read straight away.
        Pick(*form.ComboBox_Gesture, direction);
        return {form.ComboBox_Action->ItemIndex(), form.ComboBox_Action->Text(),
                form.Label_Action->Caption()};
    }
};

TEST_F(PreferenceDialogTest, FirstShowingLoadsTheDefaultsOnTheClipboardPage) {
    TPreferenceF& form = Create();
    // The lists in table order, unsorted, without "Default" and direction 0.
    EXPECT_EQ(Items(*form.ComboBox_Action), (std::vector<std::string>{"Backspace",
                                                                      "Bold",
                                                                      "Close Child Window",
                                                                      "Close Main Window",
                                                                      "Copy",
                                                                      "Cut",
                                                                      "Delete",
                                                                      "Down",
                                                                      "Enter",
                                                                      "Find",
                                                                      "Italic",
                                                                      "Left",
                                                                      "New",
                                                                      "Open",
                                                                      "PageDown",
                                                                      "PageUp",
                                                                      "Paste",
                                                                      "Right",
                                                                      "Save",
                                                                      "Select All",
                                                                      "Switch Application",
                                                                      "Up",
                                                                      "Undo"}));
    EXPECT_EQ(Items(*form.ComboBox_Gesture),
              (std::vector<std::string>{"Up", "RightUp", "Right", "RightDown", "Down", "LeftDown",
                                        "Left", "LeftUp"}));
    EXPECT_EQ(form.ComboBox_Gesture->ItemIndex(), 0);
    EXPECT_EQ(form.ComboBox_Action->ItemIndex(), -1) << "no action until the dialog is shown";
    // Before the first showing the form's own map just holds each direction's number. The actions
    // in force are loaded when the dialog is shown, which is why Up then gives "Copy", action 5,
    // and not action 1.
    for (int d = 0; d < GestureDirectionCount; ++d) EXPECT_EQ(form.GestureActions()[d], d);

    const int result = ShowModalAndRun(form, [&] {
        EXPECT_EQ(form.PageControl->ActivePageIndex(), 0);
        // IsWindowVisible also requires the parents to be visible, so this can be asked only while
        // the dialog is up.
        EXPECT_TRUE(::IsWindowVisible(form.TabSheet2->Handle()));
        EXPECT_FALSE(::IsWindowVisible(form.TabSheet3->Handle()));
        EXPECT_EQ(form.ComboBox_Gesture->Text(), "Up");
        EXPECT_EQ(form.ComboBox_Action->Text(), "Copy");
        EXPECT_EQ(form.Label_Action->Caption(), MouseAction[5].Description);
        // The literal text is compared besides the table's entry, so a wrong description in the
        // table itself is noticed as well.
        EXPECT_EQ(form.Label_Action->Caption(), "Execute \"Ctrl + C\" operation");
        const std::vector<bool> boxes = {
            form.CheckBox_Transparent->Checked(), form.CheckBox_Clear->Checked(),
            form.CheckBox_Wheel->Checked(),       form.CheckBox_Cache->Checked(),
            form.CheckBox_Save->Checked(),        form.CheckBox_Load->Checked(),
            form.CheckBox_Show->Checked(),        form.CheckBox_Draw->Checked()};
        EXPECT_EQ(boxes, (std::vector<bool>{false, false, true, true, true, true, true, true}));
        EXPECT_EQ(form.Edit_CacheSize->Text(), "256");
        EXPECT_TRUE(form.Edit_CacheSize->Enabled());
        // The user goes to the Gesture page; the next showing starts on Clipboard again.
        ClickTab(*form.PageControl, 1);
        EXPECT_EQ(form.PageControl->ActivePageIndex(), 1);
        EXPECT_TRUE(::IsWindowVisible(form.TabSheet3->Handle()));
        EXPECT_FALSE(::IsWindowVisible(form.TabSheet2->Handle()));
        Click(*form.Button_Cancel);
    });
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_FALSE(form.Visible());
    // The same form object is shown again, still holding the Gesture page from the last showing,
    // so the return to page 0 must come from the showing itself.
    ShowModalAndRun(form, [&] {
        EXPECT_EQ(form.PageControl->ActivePageIndex(), 0);
        EXPECT_TRUE(::IsWindowVisible(form.TabSheet2->Handle()));
        Click(*form.Button_Cancel);
    });
}

TEST_F(PreferenceDialogTest, PickedActionsFollowTheirDirectionAndCancelDropsThem) {
    TPreferenceF& form = Create();
    // Taken before the showing, to compare with the global map while the picks are pending and
    // again after Cancel.
    const std::vector<int> before = Map();
    ShowModalAndRun(form, [&] {
        const Shown right = ShowDirection(form, "Right");
        EXPECT_EQ(right.action, "Paste");
        EXPECT_EQ(right.description, MouseAction[17].Description);
        Pick(*form.ComboBox_Action, "Find");
        EXPECT_EQ(form.Label_Action->Caption(), MouseAction[10].Description);
        // Going to Up and back to Right shows that the pick is kept per direction in the form's
        // own map. It must neither move to Up nor be lost when the lists are refilled.
        EXPECT_EQ(ShowDirection(form, "Up").action, "Copy");
        EXPECT_EQ(ShowDirection(form, "Right").action, "Find");
        EXPECT_EQ(form.GestureActions()[gdRight], 10);
        EXPECT_EQ(Map(), before) << "nothing applied before OK";
        Click(*form.Button_Cancel);
    });
    EXPECT_EQ(Map(), before);
    // "Find" is still in the form's map from the cancelled showing. "Paste" proves that the map is
    // loaded afresh from the globals.
    ShowModalAndRun(form, [&] {
        EXPECT_EQ(form.ComboBox_Gesture->Text(), "Up") << "every showing starts on Up";
        EXPECT_EQ(ShowDirection(form, "Right").action, "Paste");
        Click(*form.Button_Cancel);
    });
}

TEST_F(PreferenceDialogTest, OkAppliesAtOnceAndTheFileWaitsForTheEnd) {
    // Action 19 for direction 8 differs from the 23 picked below, so the old and the new file can
    // be told apart.
    WriteFileText(file_, "[Setting]\r\nGesture8=19\r\n");
    TPreferenceF& form = Create();
    const int result = ShowModalAndRun(form, [&] {
        ShowDirection(form, "LeftUp");
        Pick(*form.ComboBox_Action, "Undo");
        Click(*form.CheckBox_Clear);
        Click(*form.CheckBox_Draw);
        Click(*form.Button_OK);
    });
    // The modal result does not tell OK from Cancel, so the checks that follow go by the globals.
    EXPECT_EQ(result, platform::mrCancel) << "OK closes as Close does";
    // "Undo" is item 22 of the list, and one more for the entry left out makes action 23.
    EXPECT_EQ(GestureActionDefine[gdLeftUp], 23);
    EXPECT_EQ(GestureActionDefine[gdDefault], 0);
    EXPECT_EQ(std::string(MouseAction[GestureActionDefine[gdLeftUp]].KeyText), "Ctrl + Z");
    EXPECT_TRUE(g_b_ClearClipboard);
    EXPECT_FALSE(g_b_DrawLine);
    EXPECT_EQ(ReadFileText(file_), "[Setting]\r\nGesture8=19\r\n") << "written only at the end";
    // The end of the form is what triggers the save. The global pointer is cleared right after, as
    // it would otherwise point at a destroyed form.
    platform::Application().DestroyForms();
    PreferenceF = nullptr;
    const std::string saved = ReadFileText(file_);
    // The line end belongs to the searched text, so a longer number that starts with 23 would not
    // match.
    EXPECT_NE(saved.find("Gesture8=23\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ClearClipboard=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DrawLine=0\r\n"), std::string::npos) << saved;
}

// Esc is the dialog's Cancel, whichever control has the focus; Enter elsewhere than on a
// push button is its OK.
TEST_F(PreferenceDialogTest, EnterPressesOkAndEscCancels) {
    TPreferenceF& form = Create();
    const int escResult = ShowModalAndRun(form, [&] {
        ShowDirection(form, "Down");
        Pick(*form.ComboBox_Action, "Cut");
        ::SetFocus(form.CheckBox_Wheel->Handle());
        // PressKey only posts the key. It is handled by the modal loop after these steps have
        // returned, so it has to be the last step, and its effect is checked after the showing.
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(escResult, platform::mrCancel);
    EXPECT_FALSE(form.Visible());
    // Down starts with action 9, "Enter". The pending pick was "Cut", action 6, which would be
    // here had Esc applied it.
    EXPECT_EQ(GestureActionDefine[gdDown], 9) << "Esc applied nothing";

    ShowModalAndRun(form, [&] {
        ::SetFocus(form.ComboBox_Gesture->Handle());
        // Picking works by messages and leaves the focus where it was, so Enter still goes to the
        // gesture list and not to a push button.
        ShowDirection(form, "Down");
        Pick(*form.ComboBox_Action, "Cut");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(GestureActionDefine[gdDown], 6) << "Enter pressed OK";
}

TEST_F(PreferenceDialogTest, TypedCacheSizesWithinOneTo1024AreTaken) {
    TPreferenceF& form = Create();
    struct SizeCase {
        const char* text;
        int expected;  // from 300
    };
    // 4294967297 is 2^32 + 1 and would become 1, a valid size, if it were cut to 32 bits. The
    // expected 300 shows that such a text is refused and not wrapped.
    const SizeCase cases[] = {
        {"1", 1},    {"1024", 1024},      {"0", 300},          {"1025", 300},
        {"-5", 300}, {"", 300},           {"abc", 300},        {"12abc", 12},
        {"  +7", 7}, {"4294967297", 300}, {"2147483648", 300}, {"99999999999999999999", 300},
    };
    for (const SizeCase& c : cases) {
        // Reset in each round, because the showing fills the edit from this global and an accepted
        // size would carry over. 300 is valid but is neither the default 256 nor a size typed
        // below, so "unchanged" is unmistakable.
        g_i_CacheFileSize = 300;
        ShowModalAndRun(form, [&] {
            EXPECT_EQ(form.Edit_CacheSize->Text(), "300");
            Type(*form.Edit_CacheSize, c.text);
            Click(*form.Button_OK);
        });
        EXPECT_EQ(g_i_CacheFileSize, c.expected) << "typed \"" << c.text << "\"";
    }
}

TEST_F(PreferenceDialogTest, TheCacheBoxEnablesTheSizeWhichOkTakesEitherWay) {
    TPreferenceF& form = Create();
    ShowModalAndRun(form, [&] {
        // Typed while the edit is still enabled. Clearing the box then disables the edit but must
        // not discard its text.
        Type(*form.Edit_CacheSize, "512");
        Click(*form.CheckBox_Cache);
        EXPECT_FALSE(form.CheckBox_Cache->Checked());
        EXPECT_FALSE(form.Edit_CacheSize->Enabled()) << "disabled at once";
        EXPECT_TRUE(form.Label3->Enabled());
        EXPECT_TRUE(form.Label4->Enabled());
        Click(*form.Button_OK);
    });
    EXPECT_FALSE(g_b_SaveToCache);
    // The size is taken although its edit was disabled when OK was clicked.
    EXPECT_EQ(g_i_CacheFileSize, 512);
    // A second showing must derive the edit's state from the stored option, with no click on the
    // box to trigger it.
    ShowModalAndRun(form, [&] {
        EXPECT_FALSE(form.Edit_CacheSize->Enabled()) << "loaded from the option";
        EXPECT_EQ(form.Edit_CacheSize->Text(), "512");
        Click(*form.CheckBox_Cache);
        EXPECT_TRUE(form.Edit_CacheSize->Enabled());
        Click(*form.Button_Cancel);
    });
    // The box was checked again before Cancel, so true here would mean that Cancel had applied it.
    EXPECT_FALSE(g_b_SaveToCache);
}

TEST_F(PreferenceDialogTest, StoredValuesOutsideTheListSelectNothingAndSurviveOk) {
    WriteFileText(file_,
                  "[Setting]\r\nGesture1=0\r\nGesture2=99\r\nGesture3=-1\r\n[Config]\r\n"
                  "CacheFileSize=5000\r\n");
    TPreferenceF& form = Create();
    struct StoredCase {
        const char* direction;
        const char* description;
    };
    // Action 0 is in the table but not in the list: it has a description but cannot be selected.
    // 99 and -1 lie outside the table, so for them the description has to be empty as well.
    const StoredCase cases[] = {
        {"Up", "Execute default mouse click operation"},
        {"RightUp", ""},
        {"Right", ""},
    };
    // Each odd direction is visited before OK, since showing a direction without a selection could
    // itself overwrite its stored action.
    ShowModalAndRun(form, [&] {
        for (const StoredCase& c : cases) {
            const Shown shown = ShowDirection(form, c.direction);
            EXPECT_EQ(shown.actionIndex, -1) << c.direction;
            EXPECT_EQ(shown.action, "") << c.direction;
            EXPECT_EQ(shown.description, c.description) << c.direction;
        }
        EXPECT_EQ(form.Edit_CacheSize->Text(), "5000");
        Click(*form.Button_OK);
    });
    // OK writes the whole map back. A list index of -1 taken as a pick would have changed these
    // three values.
    EXPECT_EQ(GestureActionDefine[gdUp], 0);
    EXPECT_EQ(GestureActionDefine[gdRightUp], 99);
    EXPECT_EQ(GestureActionDefine[gdRight], -1);
    // 5000 is past the upper limit of 1024, so OK refuses the text it finds in the edit and leaves
    // the loaded size alone, neither clamped nor replaced by a default.
    EXPECT_EQ(g_i_CacheFileSize, 5000) << "an invalid size stays in force";
}

TEST_F(PreferenceDialogTest, EveryOtherEndOfAShowingAppliesNothing) {
    TPreferenceF& form = Create();
    struct EndCase {
        const char* how;
        // Run inside the modal loop, as the last of the steps, once the changes are pending.
        std::function<void()> end;
    };
    const EndCase cases[] = {
        {"Cancel button", [&] { Click(*form.Button_Cancel); }},
        {"close box", [&] { ::SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Close from outside", [&] { PreferenceF->Close(); }},
    };
    for (const EndCase& c : cases) {
        const std::vector<int> map = Map();
        const int result = ShowModalAndRun(form, [&] {
            // One change of each kind is left pending: an action, a box that was clear, a box that
            // was checked, and a valid size. Each differs from the value in force, so applying any
            // of them would show.
            ShowDirection(form, "Left");
            Pick(*form.ComboBox_Action, "Bold");
            Click(*form.CheckBox_Transparent);
            Click(*form.CheckBox_Load);
            Type(*form.Edit_CacheSize, "64");
            c.end();
        });
        EXPECT_EQ(result, platform::mrCancel) << c.how;
        EXPECT_FALSE(form.Visible()) << c.how;
        EXPECT_EQ(Map(), map) << c.how;
        EXPECT_FALSE(g_b_Transparent) << c.how;
        // CheckBox_Load is the box captioned "Save clipboard texts when exiting program.", so this
        // is the option looked at for it, despite the box's name.
        EXPECT_TRUE(g_b_SaveText) << c.how;
        EXPECT_EQ(g_i_CacheFileSize, 256) << c.how;
    }
}

// The layout: every control at its place in pixels (dialog units round to within
// a pixel), its caption, the font, and the tab order of each page.
TEST_F(PreferenceDialogTest, LayoutCaptionsAndTabOrder) {
    TPreferenceF& form = Create();
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, 392);
    EXPECT_EQ(client.bottom, 266);
    EXPECT_EQ(form.Caption(), "Brenko Tracelet Preferences");
    const LONG style = ::GetWindowLongA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // The test fails if even one of these bits is set: the dialog has a fixed size and no minimize
    // or maximize box.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

    struct Place {
        const char* name;
        const platform::TControl* control;
        std::vector<int> bounds;  // in the parent: the form, or the page
        const char* caption;
    };
    // The form has not been shown yet, so "Up" is the preselected gesture while the action list
    // and its label are still empty. The two boxes inside GroupBox_Limit are placed relative to
    // the page: the sums add the group's corner to their offset in it, so CheckBox_Save lies at
    // 32, 133.
    const Place places[] = {
        {"PageControl", form.PageControl.get(), {8, 8, 377, 217}, ""},
        {"Button_OK", form.Button_OK.get(), {222, 236, 75, 25}, "OK"},
        {"Button_Cancel", form.Button_Cancel.get(), {310, 236, 75, 25}, "Cancel"},
        {"CheckBox_Transparent",
         form.CheckBox_Transparent.get(),
         {16, 10, 167, 17},
         "Transparent clipboard window."},
        {"CheckBox_Clear",
         form.CheckBox_Clear.get(),
         {16, 34, 164, 17},
         "Auto clear Windows clipboard."},
        {"CheckBox_Wheel",
         form.CheckBox_Wheel.get(),
         {16, 58, 283, 17},
         "Enable mouse wheel operation. ( Not for Windows 9x )"},
        {"CheckBox_Cache",
         form.CheckBox_Cache.get(),
         {16, 82, 136, 17},
         "Save texts to cache file."},
        {"Edit_CacheSize", form.Edit_CacheSize.get(), {296, 80, 41, 21}, "256"},
        {"GroupBox_Limit", form.GroupBox_Limit.get(), {16, 113, 333, 73}, ""},
        {"CheckBox_Save",
         form.CheckBox_Save.get(),
         {16 + 16, 113 + 20, 298, 17},
         "Auto save clipboard text when detecting new text copied.."},
        {"CheckBox_Load",
         form.CheckBox_Load.get(),
         {16 + 16, 113 + 44, 228, 17},
         "Save clipboard texts when exiting program."},
        {"ComboBox_Gesture", form.ComboBox_Gesture.get(), {144, 13, 217, 21}, "Up"},
        {"ComboBox_Action", form.ComboBox_Action.get(), {144, 45, 217, 21}, ""},
        {"Bevel1", form.Bevel1.get(), {15, 71, 346, 66}, ""},
        {"Label_Action", form.Label_Action.get(), {17, 73, 342, 62}, ""},
        {"CheckBox_Show",
         form.CheckBox_Show.get(),
         {16, 146, 229, 17},
         "Show actions hint when detecting gestures."},
        {"CheckBox_Draw",
         form.CheckBox_Draw.get(),
         {16, 170, 227, 17},
         "Draw colored line when detecting gestures."},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const std::vector<int> actual = Bounds(*p.control);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], p.bounds[i], 1) << "bounds " << i;
        EXPECT_EQ(p.control->Caption(), p.caption);
        // A negative height is the character height in pixels: 8 points at 96 dots per inch are 8
        // * 96 / 72 = 10.67, rounded to 11.
        EXPECT_EQ(FaceAndHeight(p.control->Font()), "Tahoma -11");
    }
    // Labels size to their one line of text from their place.
    struct LabelPlace {
        const platform::TLabel* label;
        int left, top;
        const char* caption;
    };
    const LabelPlace labels[] = {
        {form.Label3.get(), 205, 83, "Cache file sizes :"},
        {form.Label4.get(), 344, 83, "KB"},
        {form.Label1.get(), 16, 16, "Mouse gesture :"},
        {form.Label2.get(), 16, 48, "Execute action :"},
    };
    for (const LabelPlace& l : labels) {
        SCOPED_TRACE(l.caption);
        EXPECT_NEAR(l.label->Left(), l.left, 1);
        EXPECT_NEAR(l.label->Top(), l.top, 1);
        EXPECT_EQ(l.label->Caption(), l.caption);
        // The width is measured with the label's own font instead of being written down, and must
        // match exactly, without the one-pixel tolerance of the positions.
        EXPECT_EQ(l.label->Width(), TextWidth(l.label->Font(), l.caption));
        EXPECT_EQ(l.label->Height(), 13);
    }
    // The pages fill the page control's display area and carry the tabs' captions.
    TCITEMA item{};
    char text[32] = {};
    // The mask asks for the text alone, and the buffer and its size have to be set before the
    // message is sent. The same item serves both tabs.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    const char* const tabs[] = {"Clipboard", "Gesture"};
    for (int i = 0; i < 2; ++i) {
        ::SendMessageA(form.PageControl->Handle(), TCM_GETITEMA, i,
                       reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, tabs[i]);
    }
    // Both rectangles are in screen coordinates, so their differences do not depend on where the
    // dialog stands.
    RECT page;
    ::GetWindowRect(form.TabSheet2->Handle(), &page);
    RECT strip;
    ::GetWindowRect(form.PageControl->Handle(), &strip);
    EXPECT_GE(page.top - strip.top, 20) << "the tabs stay above the page";
    // The lowest control is CheckBox_Draw on the Gesture page, at 170 with a height of 17, which
    // ends at 187.
    EXPECT_GE(page.bottom - page.top, 187) << "the lowest controls fit on the page";

    // Tab order: the strip, the page in front (its controls in their order), OK, Cancel.
    const std::vector<HWND> clipboardOrder = {
        form.PageControl->Handle(),    form.CheckBox_Cache->Handle(),
        form.Edit_CacheSize->Handle(), form.CheckBox_Wheel->Handle(),
        form.CheckBox_Clear->Handle(), form.CheckBox_Transparent->Handle(),
        form.CheckBox_Save->Handle(),  form.CheckBox_Load->Handle(),
        form.Button_OK->Handle(),      form.Button_Cancel->Handle()};
    // The gesture controls come in the reverse of their order from top to bottom, except for the
    // two lists.
    const std::vector<HWND> gestureOrder = {
        form.PageControl->Handle(),     form.CheckBox_Draw->Handle(),
        form.CheckBox_Show->Handle(),   form.ComboBox_Gesture->Handle(),
        form.ComboBox_Action->Handle(), form.Button_OK->Handle(),
        form.Button_Cancel->Handle()};
    // GetNextDlgTabItem passes over hidden and disabled controls, so the order is read while the
    // dialog is up, and the page behind adds nothing to it. Edit_CacheSize is found because the
    // cache option is on by default.
    ShowModalAndRun(form, [&] {
        EXPECT_EQ(TabOrder(form.Handle(), form.PageControl->Handle()), clipboardOrder);
        ClickTab(*form.PageControl, 1);
        EXPECT_EQ(TabOrder(form.Handle(), form.PageControl->Handle()), gestureOrder);
        Click(*form.Button_Cancel);
    });
}

}  // namespace
