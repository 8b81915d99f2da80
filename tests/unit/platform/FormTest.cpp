/*
 * Drives real windows through platform::TForm and the shared application object, then compares
 * recorded traces with the expected order of events. Form handlers and destructors append to
 * g_trace, while the fixture's OnException handler appends error texts to shown_; SetUp empties
 * both. Sent messages are handled before SendMessageA returns, so their effect can be checked on
 * the next line. ShowModal and the error box block their caller, so those tests start a timer
 * first and act from inside the loop. Forms made with CreateForm belong to the application object
 * and go with DestroyForms.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

using platform::Application;
using platform::TForm;
using platform::TMessage;

constexpr UINT WM_THROW = WM_APP + 10;
constexpr UINT WM_ANSWER = WM_APP + 11;

// Global because entries are still added while a form is being destroyed, when the form could no
// longer hold them.
std::vector<std::string> g_trace;

class SampleForm : public TForm {
public:
    explicit SampleForm(const char* name = "first") : name_(name) {
        CreateHandle(platform::TWindowParams{"TSampleForm"});
        // Assigned after CreateHandle, so making the window cannot trigger it; the trace entry
        // comes from CreateForm, once the constructor is done.
        OnCreate = [this] { g_trace.push_back(name_ + " created"); };
        OnDestroy = [this] { g_trace.push_back(name_ + " destroyed"); };
    }

protected:
    // Whatever is not answered here must go on to TForm::Dispatch, or showing, hiding and closing
    // would stop working.
    void Dispatch(TMessage& message) override {
        switch (message.Msg) {
            case WM_THROW:
                throw platform::Exception("Failed to set data for 'Brenko Tracelet'");
            case WM_ANSWER:
                // Result is what SendMessageA returns to the sender.
                message.Result = 42;
                break;
            default:
                TForm::Dispatch(message);
        }
    }

private:
    std::string name_;
};

// CreateForm is called without arguments, so a second name in the trace has to come from a second
// type.
class SecondForm : public SampleForm {
public:
    SecondForm() : SampleForm("second") {}
};

// Records what the application object would show in its message box.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        shown_.clear();
        Application().OnException = [this](const std::string& text) { shown_.push_back(text); };
    }
    // The handler captures the fixture, which is destroyed after each test while the application
    // object lives on.
    void TearDown() override { Application().OnException = nullptr; }
    std::vector<std::string> shown_;
};

TEST_F(FormTest, MessagesReachTheMessageMapAndExceptionsAreShownNotPropagated) {
    SampleForm form;
    ASSERT_NE(form.Handle(), nullptr);
    EXPECT_EQ(::SendMessageA(form.Handle(), WM_ANSWER, 0, 0), 42);
    // The exception is caught before control returns to the sender, which gets 0.
    EXPECT_EQ(::SendMessageA(form.Handle(), WM_THROW, 0, 0), 0);
    EXPECT_EQ(shown_, std::vector<std::string>{"Failed to set data for 'Brenko Tracelet'"});
    // The window goes on working after the exception.
    EXPECT_EQ(::SendMessageA(form.Handle(), WM_ANSWER, 0, 0), 42);
}

TEST_F(FormTest, CaptionShowHideAndTheirEvents) {
    SampleForm form;
    int shows = 0, hides = 0;
    form.OnShow = [&] { ++shows; };
    form.OnHide = [&] { ++hides; };
    form.SetCaption("Brenko Tracelet");
    EXPECT_EQ(form.Caption(), "Brenko Tracelet");
    // FindWindowA also finds hidden windows; the form has not been shown yet.
    EXPECT_EQ(::FindWindowA(nullptr, "Brenko Tracelet"), form.Handle());
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Hide();
    // Hiding a hidden form must not raise OnHide again, so hides stays at 1.
    form.Hide();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(FormTest, CloseAsksTheCloseQueryThenRunsOnClose) {
    SampleForm form;
    form.Show();
    bool allow = false;
    int closes = 0;
    // Captures allow by reference, so one handler refuses the first close and permits the second.
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    // Leaves the close action untouched, so the form's default applies: it hides.
    form.OnClose = [&](platform::TCloseAction&) { ++closes; };
    ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(form.Visible()) << "the close query said no";
    allow = true;
    ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.Visible()) << "a form that is not the main form hides";
}

TEST_F(FormTest, CreateFormRunsOnCreateAndDestroyFormsGoesLastCreatedFirst) {
    Application().CreateForm<SampleForm>();
    Application().CreateForm<SecondForm>();
    Application().DestroyForms();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first created", "second created",
                                                 "second destroyed", "first destroyed"}));
}

// A member that says when it is gone, so the test sees whether a teardown
// handler ran before the members of its form were destroyed.
struct Witness {
    std::string name;
    bool alive = true;
    // Runs after the body of the form's destructor, so its entry marks the point from which a
    // handler could no longer use the members.
    ~Witness() {
        alive = false;
        g_trace.push_back(name + " member gone");
    }
};

// A form whose teardown handler reads its own members, as the program's forms do.
class MemberForm : public TForm {
public:
    MemberForm() {
        // Counts across all cases, so names never repeat: the first case makes form 1 and form 2,
        // the next form 3 and form 4. The test therefore asks Name() instead of assuming a number.
        static int created = 0;
        witness_.name = "form " + std::to_string(++created);
        values_ = {1, 2, 3};
        CreateHandle(platform::TWindowParams{"TMemberForm"});
        // Shown so that the teardown has a visible form to hide, which is what raises OnHide.
        Show();
        OnHide = [this] {
            g_trace.push_back(witness_.name + " hidden");
            if (throwOnHide) throw platform::Exception(witness_.name + " refused to hide");
        };
        // Writes one line that covers members, window and visibility, such as "form 2 torn down, 3
        // values, member alive, window kept, hidden".
        OnDestroy = [this] {
            g_trace.push_back(witness_.name + " torn down, " + std::to_string(values_.size()) +
                              " values, member " + (witness_.alive ? "alive" : "gone") +
                              ", window " + (::IsWindow(Handle()) ? "kept" : "gone") +
                              (Visible() ? ", visible" : ", hidden"));
            // Thrown after the entry is written, so a failing handler leaves the same trace as a
            // plain one.
            if (throwOnDestroy) throw platform::Exception(witness_.name + " refused to save");
        };
    }
    // Emptied here so that a handler run once destruction has begun would not report 3 values.
    ~MemberForm() override { values_.clear(); }
    const std::string& Name() const { return witness_.name; }

    bool throwOnHide = false;
    bool throwOnDestroy = false;

private:
    std::vector<int> values_;
    // Declared last, so it is destroyed first, ahead of values_ and the TForm base.
    Witness witness_;
};

TEST_F(FormTest, TeardownHandlersSeeTheirWholeFormLastCreatedFirst) {
    struct Case {
        const char* what;
        bool throwOnHide;
        bool throwOnDestroy;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"plain teardown", false, false, {}},
        {"a failing hide", true, false, {"refused to hide"}},
        {"a failing teardown handler", false, true, {"refused to save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_trace.clear();
        shown_.clear();
        MemberForm* first = Application().CreateForm<MemberForm>();
        MemberForm* second = Application().CreateForm<MemberForm>();
        // Copied now, because both forms are gone after DestroyForms.
        const std::string firstName = first->Name();
        const std::string secondName = second->Name();
        for (MemberForm* form : {first, second}) {
            form->throwOnHide = c.throwOnHide;
            form->throwOnDestroy = c.throwOnDestroy;
        }
        Application().DestroyForms();
        // The second form first: hidden, torn down whole, and only then its members go.
        const std::string whole = " torn down, 3 values, member alive, window kept, hidden";
        // The same six entries are expected in all three cases: a handler that throws must neither
        // skip a step nor keep the other form from its teardown.
        EXPECT_EQ(g_trace,
                  (std::vector<std::string>{secondName + " hidden", secondName + whole,
                                            secondName + " member gone", firstName + " hidden",
                                            firstName + whole, firstName + " member gone"}));
        std::vector<std::string> expectedShown;
        // With forms 3 and 4 and a failing hide this builds "form 4 refused to hide", then "form 3
        // refused to hide"; the plain case stays empty.
        for (const std::string& name : {secondName, firstName}) {
            for (const std::string& text : c.shown) expectedShown.push_back(name + " " + text);
        }
        EXPECT_EQ(shown_, expectedShown) << "each failure shown once, and the teardown went on";
        EXPECT_EQ(Application().MainForm(), nullptr);
    }
}

TEST_F(FormTest, ShowModalDispatchesMessagesAndDisablesOnlyTheOtherVisibleWindows) {
    SampleForm other;
    other.Show();
    SampleForm hidden;
    SampleForm dialog;
    // Both flags start as the opposite of what is expected, so the test fails if the timer never
    // takes its readings.
    bool otherEnabledDuring = true;
    bool hiddenEnabledDuring = false;
    int ticks = 0;
    platform::TTimer timer;
    timer.SetInterval(20);
    timer.OnTimer = [&] {
        // Timers keep firing inside the modal loop.
        if (++ticks < 3) return;
        // Read inside the loop, because the windows are enabled again by the time ShowModal
        // returns.
        otherEnabledDuring = ::IsWindowEnabled(other.Handle()) != FALSE;
        hiddenEnabledDuring = ::IsWindowEnabled(hidden.Handle()) != FALSE;
        // Ends the modal loop and becomes the return value of ShowModal.
        dialog.SetModalResult(platform::mrOk);
    };
    timer.SetEnabled(true);
    EXPECT_EQ(dialog.ShowModal(), platform::mrOk);
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(otherEnabledDuring);
    EXPECT_TRUE(hiddenEnabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(other.Handle())) << "enabled again afterwards";
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(FormTest, HandleExceptionShowsAnyThrownObject) {
    try {
        throw std::runtime_error("Unable to write to C:\\Setting.ini");
    } catch (...) {
        // Called inside the catch block because it takes no argument and has to find the exception
        // being handled.
        Application().HandleException();
    }
    try {
        throw 7;
    } catch (...) {
        Application().HandleException();
    }
    // A thrown int carries no text, yet it is still reported, as an empty string.
    EXPECT_EQ(shown_, (std::vector<std::string>{"Unable to write to C:\\Setting.ini", ""}));
    EXPECT_EQ(platform::FormatMessageText("Invalid data type for '%s'", "Brenko Tracelet"),
              "Invalid data type for 'Brenko Tracelet'");
}

}  // namespace

namespace {

// A main form that records the program's own messages it receives.
class RestoreWitness : public TForm {
public:
    RestoreWitness() { CreateHandle(platform::TWindowParams{"TRestoreWitness"}); }
    std::vector<UINT> received;

protected:
    void Dispatch(TMessage& message) override {
        // WM_APP is 0x8000, so the request 0x8032 is kept while ordinary messages such as
        // WM_COMMAND (0x0111) are left out.
        if (message.Msg >= WM_APP) received.push_back(message.Msg);
        TForm::Dispatch(message);
    }
};

}  // namespace

// An error box bears the program's title: a search by that title that meets the box
// still reaches the main form with its request.
TEST(ErrorBox, PassesTheProgramsMessagesOnToTheMainForm) {
    Application().Initialize();
    auto* main = Application().CreateForm<RestoreWitness>();
    Application().SetTitle("Brenko Tracelet Box Test");
    constexpr UINT Request = 0x8032;
    HWND found = nullptr;
    platform::TTimer later;
    later.SetInterval(50);
    // Polls every 50 ms, since the box appears only after ShowException below has been entered.
    later.OnTimer = [&] {
        found = ::FindWindowA(nullptr, "Brenko Tracelet Box Test");
        if (!found) return;
        // Stopped before posting so that the request goes out once. It is posted ahead of IDOK, so
        // the box receives it before it is told to close.
        later.SetEnabled(false);
        ::PostMessageA(found, Request, 0, 0);
        ::PostMessageA(found, WM_COMMAND, IDOK, 0);
    };
    later.SetEnabled(true);
    // Blocks until the posted IDOK answers the box.
    Application().ShowException(platform::Exception("Failed to set data for 'Brenko Tracelet'"));
    // Delivers what is still queued for the main form before received is checked.
    Application().ProcessMessages();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, main->Handle()) << "the box was found, not the main form";
    EXPECT_EQ(main->received, std::vector<UINT>{Request});
    // The application object is shared with the other tests, so the form and the title must not
    // outlast this one.
    Application().DestroyForms();
    Application().SetTitle("");
    Application().Initialize();
}
