// The dialog's creation loads "Setting.ini" from the program's folder and its
// destruction saves it, through the application object as the program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "settings/PreferenceForm.h"

namespace {

using settings_test::DefaultFileText;
using settings_test::HoldWithoutSharing;
using settings_test::ReadFileText;
using settings_test::WriteFileText;

// These tests drive the dialog through the application object and check the globals, the window
// and the bytes of "Setting.ini". Creating TPreferenceF fills the globals from the file in
// EXEPath, and DestroyForms writes them back, so EXEPath must name the test's folder before the
// dialog is made. A save that fails during DestroyForms arrives as text in the fixture's shown_,
// not as an exception in the test.
std::vector<std::string> g_destroyLog;

// Stands for the main window, which is created first and destroyed last.
class FirstForm : public platform::TForm {
public:
    FirstForm() {
        CreateHandle(platform::TWindowParams{"TSettingsFirstForm"});
        OnDestroy = [] { g_destroyLog.push_back("first form destroyed"); };
    }
};

class PreferenceFormTest : public settings_test::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Set after the base SetUp, which makes folder_ and saves the old EXEPath that its
        // TearDown puts back.
        EXEPath = folder_;
    }
    void TearDown() override {
        // The forms go before the base TearDown: destroying the dialog still writes into folder_,
        // which the base then removes, and a failure must still reach the recording OnException.
        platform::Application().DestroyForms();
        PreferenceF = nullptr;
        SettingsTest::TearDown();
    }
};

TEST_F(PreferenceFormTest, CreationLoadsAndDestructionSaves) {
    WriteFileText(folder_ + "Setting.ini",
                  "[Setting]\r\nGesture8=23\r\n[Config]\r\nShowHint=0\r\n");
    // A value other than 0, with no key for it in the file, so the 0 expected below can only come
    // from the load.
    GestureActionDefine[gdDefault] = 6;

    PreferenceF = platform::Application().CreateForm<TPreferenceF>();
    ASSERT_NE(PreferenceF, nullptr);
    EXPECT_EQ(GestureActionDefine[gdDefault], 0);
    EXPECT_EQ(GestureActionDefine[gdLeftUp], 23);
    EXPECT_FALSE(g_b_ShowHint);
    EXPECT_TRUE(g_b_DrawLine);

    // Kept apart, because the form can't be asked for its handle once DestroyForms has run.
    const HWND window = PreferenceF->Handle();
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(PreferenceF->Visible());
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof(className));
    EXPECT_STREQ(className, "TPreferenceF");
    EXPECT_EQ(PreferenceF->Caption(), "Brenko Tracelet Preferences");
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 392);
    EXPECT_EQ(client.bottom, 266);

    // Nothing is written while the dialog lives; a change reaches the file at its end.
    EXPECT_EQ(ReadFileText(folder_ + "Setting.ini"),
              "[Setting]\r\nGesture8=23\r\n[Config]\r\nShowHint=0\r\n");
    g_b_ShowHint = true;
    GestureActionDefine[gdLeftUp] = 19;
    platform::Application().DestroyForms();
    PreferenceF = nullptr;
    EXPECT_FALSE(::IsWindow(window));
    // Gesture8 and ShowHint are replaced where they stood; missing keys follow at the end of their
    // section, so Gesture8=19 comes before Gesture1=5.
    EXPECT_EQ(
        ReadFileText(folder_ + "Setting.ini"),
        "[Setting]\r\nGesture8=19\r\nGesture1=5\r\nGesture2=14\r\nGesture3=17\r\nGesture4=10\r\n"
        "Gesture5=9\r\nGesture6=21\r\nGesture7=23\r\n[Config]\r\nShowHint=1\r\nTransparent=0\r\n"
        "ClearClipboard=0\r\nUseMouseWheel=1\r\nSaveToCache=1\r\ngAutoAddClipboard=1\r\nSaveText="
        "1\r\n"
        "DrawLine=1\r\nCacheFileSize=256\r\n");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(PreferenceFormTest, ADestroyedDialogWritesTheFileEvenUnchanged) {
    PreferenceF = platform::Application().CreateForm<TPreferenceF>();
    platform::Application().DestroyForms();
    PreferenceF = nullptr;
    EXPECT_EQ(ReadFileText(folder_ + "Setting.ini"), DefaultFileText);
}

TEST_F(PreferenceFormTest, ARefusedSaveIsShownOnceAndTheTeardownGoesOn) {
    const std::string file = folder_ + "Setting.ini";
    const std::string oldText = "[Config]\r\nDrawLine=0\r\n";
    WriteFileText(file, oldText);
    g_destroyLog.clear();
    // Created before the dialog, hence destroyed after it: its log entry shows that the failed
    // save did not stop DestroyForms.
    platform::Application().CreateForm<FirstForm>();
    PreferenceF = platform::Application().CreateForm<TPreferenceF>();
    const HWND window = PreferenceF->Handle();
    {
        // Taken only after the dialog has loaded, and released at the end of the block, since
        // ReadFileText below could not open the file while it is held.
        platform::UniqueFile held = HoldWithoutSharing(file);
        ASSERT_TRUE(held);
        platform::Application().DestroyForms();
        PreferenceF = nullptr;
    }
    EXPECT_EQ(shown_, std::vector<std::string>{"Unable to write to " + file});
    EXPECT_FALSE(::IsWindow(window)) << "the dialog is gone all the same";
    EXPECT_EQ(g_destroyLog, std::vector<std::string>{"first form destroyed"})
        << "the forms before it are destroyed";
    EXPECT_EQ(ReadFileText(file), oldText);
}

}  // namespace
