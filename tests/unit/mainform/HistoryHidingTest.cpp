#include <gtest/gtest.h>

#include <memory>

#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "history/StringList_Window.h"

namespace {

// The main window beside the real history window, monitoring on through the real hook library.
class HidingMainForm : public TMainMouseF {
public:
    using TMainMouseF::FHintWindow;

    HidingMainForm() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
    }
    void Send(UINT msg, LPARAM lParam = 0) { ::SendMessageA(Handle(), msg, 0, lParam); }
};

class HistoryHiding : public ::testing::Test {
protected:
    void SetUp() override {
        // No history file beside the test program is read or written.
        savedSaveText_ = g_b_SaveText;
        g_b_SaveText = false;
        history_ = std::make_unique<TStringListWindow>();
        StringListWindow = history_.get();
        history_->DoCreate();
        ASSERT_TRUE(form_.EnableMouse());
    }
    void TearDown() override {
        form_.DisableMouse();
        history_.reset();
        StringListWindow = nullptr;
        g_b_SaveText = savedSaveText_;
    }

    // Opens the window in copy mode on an empty history: slot 0 selected, its preview pending.
    void Open() {
        history_->ShowList(true);
        ASSERT_TRUE(history_->Visible());
        ASSERT_TRUE(history_->HintWindow()->Pending());
    }
    void ExpectHiddenKeepingTheSelection() {
        EXPECT_FALSE(history_->Visible());
        EXPECT_EQ(history_->FCurrent, history_->Slot(0));
        EXPECT_FALSE(history_->HintWindow()->Pending());
    }

    HidingMainForm form_;
    std::unique_ptr<TStringListWindow> history_;
    bool savedSaveText_ = true;
};

TEST_F(HistoryHiding, EveryReleaseHidesTheWindow) {
    struct Press {
        UINT down;
        UINT up;
    };
    for (Press press : {Press{UM_GESTUREDOWN, UM_GESTUREUP}, Press{UM_OTHERDOWN, UM_OTHERUP}}) {
        Open();
        form_.Send(press.down, PackPoint(300, 300));
        EXPECT_TRUE(history_->Visible()) << "a press alone leaves the window shown";
        form_.Send(press.up);
        ExpectHiddenKeepingTheSelection();
    }
}

TEST_F(HistoryHiding, DisablingMonitoringHidesTheWindow) {
    Open();
    form_.DisableMouse();
    ExpectHiddenKeepingTheSelection();
}

}  // namespace
