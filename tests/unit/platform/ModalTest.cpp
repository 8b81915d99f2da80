// The modal windows of the platform with the real windows: error boxes that wait for the
// user after the run has ended and stay above the window they disable, dialogs owned by
// the main form, the keys of a dialog, and the count of the modal loops that are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "After.h"
#include "Pump.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Handle.h"
#include "platform/SampleTemplateForm.h"
#include "platform/Timer.h"

namespace {

using namespace platform;

std::string TextOf(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK FindShownBox(HWND window, LPARAM result) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

// The message box of this thread that is on the screen, or null.
HWND ShownBox() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK AddChildText(HWND child, LPARAM out) {
    reinterpret_cast<std::vector<std::string>*>(out)->push_back(TextOf(child));
    return TRUE;
}

// The texts of a window's children.
std::vector<std::string> ChildTexts(HWND window) {
    std::vector<std::string> texts;
    ::EnumChildWindows(window, &AddChildText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Whether upper lies above lower among the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND w = ::GetWindow(upper, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower) return true;
    }
    return false;
}

bool HasOwnTaskBarButton(HWND window) {
    const LONG exStyle = ::GetWindowLongA(window, GWL_EXSTYLE);
    return (exStyle & WS_EX_APPWINDOW) != 0 ||
           (!::GetWindow(window, GW_OWNER) && (exStyle & WS_EX_TOOLWINDOW) == 0);
}

// What was seen of the box while it was up.
struct BoxSeen {
    bool found = false;
    std::string caption;
    std::vector<std::string> texts;
    HWND owner = nullptr;
    LONG exStyle = 0;
    DWORD shownFor = 0;
};

// Reads the box back after the delay, then answers it as the user does with OK.
class BoxReader {
public:
    explicit BoxReader(UINT delay, std::function<void(HWND)> meanwhile = nullptr)
        : start_(::GetTickCount()), meanwhile_(std::move(meanwhile)), after_(delay, [this] {
              HWND box = ShownBox();
              if (!box) return;
              if (meanwhile_) meanwhile_(box);
              seen.found = true;
              seen.caption = TextOf(box);
              seen.texts = ChildTexts(box);
              seen.owner = ::GetWindow(box, GW_OWNER);
              seen.exStyle = ::GetWindowLongA(box, GWL_EXSTYLE);
              seen.shownFor = ::GetTickCount() - start_;
              ::PostMessageA(box, WM_COMMAND, IDOK, 0);
          }) {}
    BoxSeen seen;

private:
    DWORD start_;
    std::function<void(HWND)> meanwhile_;
    After after_;
};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A dialog as the program's dialogs are: a pop-up window from a template.
class SampleDialog : public SampleTemplateForm {
public:
    SampleDialog() : SampleTemplateForm(IDD_SAMPLE_POPUP) {}
};

class Modal : public ::testing::Test {
protected:
    void SetUp() override {
        savedTitle_ = Application().Title();
        Application().Initialize();
    }
    void TearDown() override {
        Application().DestroyForms();
        Application().SetTitle(savedTitle_);
        Application().Initialize();
    }
    std::string savedTitle_;
};

}  // namespace

TEST(ApplicationTitle, IsTheExecutablesNameWithoutItsExtensionUntilSet) {
    TApplication application;
    EXPECT_EQ(application.Title(), "unit_platform");
    application.SetTitle("Brenko Tracelet");
    EXPECT_EQ(application.Title(), "Brenko Tracelet");
}

// The run ended by a close of the main form; a box shown in the teardown that follows
// stays up until it is answered.
TEST_F(Modal, AnErrorBoxAfterTheRunWaitsForTheUser) {
    auto* main = Application().CreateForm<SampleTemplateForm>();
    Application().SetTitle("Teardown Box Test");
    After close(30, [&] { main->Close(); });
    // As the program runs: the main form stays hidden.
    Application().ShowMainForm = false;
    Application().Run();
    Application().ShowMainForm = true;
    ASSERT_TRUE(Application().Terminated());

    BoxReader reader(1500);
    Application().ShowException(Exception("Unable to write to C:\\Folder\\Setting.ini"));
    EXPECT_TRUE(reader.seen.found) << "the box closed by itself";
    EXPECT_GE(reader.seen.shownFor, 1500u);
    EXPECT_EQ(reader.seen.caption, "Teardown Box Test");
    EXPECT_TRUE(Contains(reader.seen.texts, "Unable to write to C:\\Folder\\Setting.ini"));
    EXPECT_EQ(reader.seen.owner, main->Handle());
    EXPECT_TRUE(reader.seen.exStyle & WS_EX_APPWINDOW) << "its owner hidden, it has a button";
}

// A close sent from another thread (as Windows sends the session's end) is handled inside
// the loop's wait for a message; the run ends all the same.
TEST_F(Modal, ACloseSentFromAnotherThreadEndsTheRun) {
    auto* main = Application().CreateForm<SampleTemplateForm>();
    Application().ShowMainForm = false;
    HWND window = main->Handle();
    std::thread sender([window] {
        ::Sleep(100);
        ::SendMessageA(window, WM_CLOSE, 0, 0);
    });
    // Ends the loop if nothing else does.
    const DWORD thread = ::GetCurrentThreadId();
    UniqueKernelHandle ended(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE endedEvent = ended.get();
    std::thread watchdog([thread, endedEvent] {
        if (::WaitForSingleObject(endedEvent, 5000) != WAIT_OBJECT_0) {
            ::PostThreadMessageA(thread, WM_QUIT, 0, 0);
        }
    });
    const DWORD start = ::GetTickCount();
    Application().Run();
    const DWORD took = ::GetTickCount() - start;
    ::SetEvent(endedEvent);
    Application().ShowMainForm = true;
    sender.join();
    watchdog.join();
    MSG quit;
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    EXPECT_LT(took, 4000u) << "the run waited on after the close";
}

// A box owned by the hidden main form stays above it when the main form is shown again
// meanwhile; one shown during a modal form is the modal form's.
TEST_F(Modal, AnErrorBoxStaysAboveTheWindowThatItDisables) {
    auto* main = Application().CreateForm<SampleTemplateForm>();
    auto* dialog = Application().CreateForm<SampleDialog>();
    bool mainEnabled = true, boxAbove = false, mainShown = false;
    HWND box = nullptr;
    BoxReader reader(300, [&](HWND shown) {
        box = shown;
        main->Show();
        ::SetWindowPos(main->Handle(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PumpMessages();
        mainShown = main->Visible();
        mainEnabled = ::IsWindowEnabled(main->Handle()) != FALSE;
        boxAbove = Above(shown, main->Handle());
    });
    Application().ShowException(Exception("Failed to set data for 'Brenko Tracelet'"));
    ASSERT_TRUE(reader.seen.found);
    EXPECT_EQ(reader.seen.owner, main->Handle());
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(mainEnabled) << "the box disables the window it is owned by";
    EXPECT_TRUE(boxAbove) << "the shown main form lies beneath the box";
    EXPECT_TRUE(::IsWindowEnabled(main->Handle())) << "enabled again after the box";

    BoxSeen inDialog;
    After showBox(50, [&] {
        BoxReader duringDialog(300);
        Application().ShowException(Exception("in the dialog"));
        inDialog = duringDialog.seen;
        dialog->SetModalResult(mrOk);
    });
    dialog->ShowModal();
    EXPECT_TRUE(inDialog.found);
    EXPECT_EQ(inDialog.owner, dialog->Handle());
}

// The forms after the first are owned by it: no task-bar button of their own, and a
// modal one stays above the main form that it disabled, also when that is brought up.
TEST_F(Modal, FormsAreOwnedByTheMainFormAndAModalOneStaysAboveIt) {
    auto* main = Application().CreateForm<SampleTemplateForm>();
    auto* dialog = Application().CreateForm<SampleDialog>();
    EXPECT_EQ(::GetWindow(main->Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(::GetWindow(dialog->Handle(), GW_OWNER), main->Handle());
    EXPECT_TRUE(HasOwnTaskBarButton(main->Handle()));
    EXPECT_FALSE(HasOwnTaskBarButton(dialog->Handle()));

    main->Show();
    bool above = false, mainEnabled = true;
    After raiseMain(100, [&] {
        // Put on top, an owner takes the windows it owns along above itself.
        ::SetWindowPos(main->Handle(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PumpMessages();
        above = Above(dialog->Handle(), main->Handle());

        mainEnabled = ::IsWindowEnabled(main->Handle()) != FALSE;
        dialog->SetModalResult(mrOk);
    });
    dialog->ShowModal();
    EXPECT_TRUE(above);
    EXPECT_FALSE(mainEnabled);
}

// Enter on a focused push button clicks it; elsewhere Enter is the default button's.
// Esc in a modal form without a cancel button ends it as its close box does.
TEST_F(Modal, EnterClicksTheFocusedPushButtonAndEscEndsAModalForm) {
    struct Case {
        const char* what;
        int key;
        bool focusCancel;
        bool cancelButton;
        int expected;
    };
    const Case cases[] = {
        {"Enter on the focused Cancel", VK_RETURN, true, true, mrCancel},
        {"Enter on the check box: the default button", VK_RETURN, false, true, mrOk},
        {"Esc with a cancel button", VK_ESCAPE, false, true, mrCancel},
        {"Esc without a cancel button", VK_ESCAPE, false, false, mrCancel},
    };
    constexpr int Unanswered = 99;
    for (const Case& c : cases) {
        SampleTemplateForm form;
        form.Cancel->SetCancel(c.cancelButton);
        form.Cancel->SetModalResult(c.cancelButton ? mrCancel : mrNone);
        bool cancelClicked = false;
        form.Cancel->OnClick = [&] {
            cancelClicked = true;
            if (!c.cancelButton) form.SetModalResult(mrCancel);
        };
        After press(50, [&] {
            HWND focus = c.focusCancel ? form.Cancel->Handle() : form.Check->Handle();
            ::SetFocus(focus);
            ::PostMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
        });
        After giveUp(2000, [&] { form.SetModalResult(Unanswered); });
        EXPECT_EQ(form.ShowModal(), c.expected) << c.what;
        EXPECT_EQ(cancelClicked, c.focusCancel || (c.key == VK_ESCAPE && c.cancelButton)) << c.what;
    }

    // The same outside a modal loop, in a form that the application's loop serves.
    SampleTemplateForm form;
    std::vector<std::string> clicks;
    form.Ok->OnClick = [&] { clicks.push_back("ok"); };
    form.Cancel->OnClick = [&] { clicks.push_back("cancel"); };
    form.Show();
    ::SetForegroundWindow(form.Handle());
    ::SetFocus(form.Cancel->Handle());
    ::PostMessageA(form.Cancel->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Application().ProcessMessages();
    EXPECT_EQ(clicks, std::vector<std::string>{"cancel"});
}

// A modal form, a pop-up menu and an error box each count as an open modal loop while
// they are up, and the application says when one begins and ends.
TEST_F(Modal, ModalLoopsAreCountedWhileTheyAreOpen) {
    std::vector<std::string> events;
    Application().OnModalBegin = [&] {
        events.push_back("begin " + std::to_string(Application().ModalLevel()));
    };
    Application().OnModalEnd = [&] {
        events.push_back("end " + std::to_string(Application().ModalLevel()));
    };
    SampleTemplateForm dialog;
    After boxInDialog(50, [&] {
        BoxReader reader(200);
        Application().ShowException(Exception("box"));
        dialog.SetModalResult(mrOk);
    });
    dialog.ShowModal();

    TPopupMenu menu;
    auto item = std::make_unique<TMenuItem>();
    item->SetCaption("Item");
    menu.Add(std::move(item));
    int levelInMenu = -1;
    After endMenu(200, [&] {
        levelInMenu = Application().ModalLevel();
        ::EndMenu();
    });
    menu.Popup(100, 100, dialog.Handle());
    Application().OnModalBegin = nullptr;
    Application().OnModalEnd = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1", "begin 2", "end 1", "end 0", "begin 1",
                                                "end 0"}));
    EXPECT_EQ(levelInMenu, 1);
    EXPECT_EQ(Application().ModalLevel(), 0);
}
