#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "platform/Handle.h"
#include "Pump.h"

namespace {

struct Key {
    BYTE key;
    bool up;
    bool operator==(const Key& other) const { return key == other.key && up == other.up; }
};
std::vector<Key> g_keys;
void WINAPI RecordKey(BYTE key, BYTE, DWORD flags, ULONG_PTR) {
    g_keys.push_back({key, (flags & KEYEVENTF_KEYUP) != 0});
}
const std::vector<Key> CtrlC = {{VK_CONTROL, false}, {'C', false}, {'C', true}, {VK_CONTROL, true}};

// The main window with monitoring switched on without the hook library and no history window.
class TargetForm : public TMainMouseF {
public:
    using TMainMouseF::OutermostWindow;

    TargetForm() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
        FEnabled = true;
    }
    // The other button pressed over the window, a wheel turn (list mode), the release: the copy.
    void CopyFrom(HWND window) {
        Send(UM_OTHERDOWN, reinterpret_cast<WPARAM>(window));
        Send(UM_WHEEL, 0, -120);
        Send(UM_OTHERUP);
    }

private:
    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
};

HWND Create(DWORD style, HWND parent) {
    return ::CreateWindowExA(0, "STATIC", "", style, 10, 10, 200, 150, parent, nullptr, nullptr,
                             nullptr);
}

// A top-level window with an edit box on a thread of its own, which pumps its messages until
// told to hang; then it pumps none until the test ends.
class OtherThreadWindow {
public:
    OtherThreadWindow() {
        created_.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        hang_.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        hung_.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        finish_.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        thread_.reset(::CreateThread(nullptr, 0, &Run, this, 0, &threadId_));
        ::WaitForSingleObject(created_.get(), 5000);
    }
    ~OtherThreadWindow() {
        ::SetEvent(finish_.get());
        ::WaitForSingleObject(thread_.get(), 5000);
    }
    HWND Edit() const { return edit_; }
    // Whether its thread holds an active window.
    bool Active() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return ::GetGUIThreadInfo(threadId_, &info) && info.hwndActive;
    }
    void Hang() {
        ::SetEvent(hang_.get());
        ::WaitForSingleObject(hung_.get(), 5000);
    }

private:
    static DWORD WINAPI Run(LPVOID param) {
        auto* self = static_cast<OtherThreadWindow*>(param);
        HWND window = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
        self->edit_ = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window,
                                        nullptr, nullptr, nullptr);
        ::SetEvent(self->created_.get());
        const HANDLE events[] = {self->hang_.get(), self->finish_.get()};
        MSG msg;
        while (::MsgWaitForMultipleObjects(2, events, FALSE, INFINITE, QS_ALLINPUT) ==
               WAIT_OBJECT_0 + 2) {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        }
        ::SetEvent(self->hung_.get());
        ::WaitForSingleObject(self->finish_.get(), INFINITE);
        ::DestroyWindow(window);
        return 0;
    }

    platform::UniqueKernelHandle created_;
    platform::UniqueKernelHandle hang_;
    platform::UniqueKernelHandle hung_;
    platform::UniqueKernelHandle finish_;
    platform::UniqueKernelHandle thread_;
    DWORD threadId_ = 0;
    HWND edit_ = nullptr;
};

class FlowTargets : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_KeySender;
        g_KeySender.KeybdEvent = &RecordKey;
        g_keys.clear();
    }
    void TearDown() override { g_KeySender = saved_; }

    TKeySender saved_{};
};

TEST_F(FlowTargets, ThePasteTargetIsTheTopLevelWindowOfItsParentsNotItsOwner) {
    HWND owner = Create(WS_OVERLAPPEDWINDOW, nullptr);
    HWND ownerEdit = Create(WS_CHILD, owner);
    HWND popup = Create(WS_POPUP | WS_CAPTION, owner);
    HWND popupEdit = Create(WS_CHILD, popup);
    HWND nested = Create(WS_CHILD, popupEdit);
    EXPECT_EQ(TargetForm::OutermostWindow(owner), owner);
    EXPECT_EQ(TargetForm::OutermostWindow(ownerEdit), owner);
    EXPECT_EQ(TargetForm::OutermostWindow(popup), popup);
    EXPECT_EQ(TargetForm::OutermostWindow(popupEdit), popup);
    EXPECT_EQ(TargetForm::OutermostWindow(nested), popup);
    // As under a modal dialog: the owner disabled, the dialog still the target.
    ::EnableWindow(owner, FALSE);
    EXPECT_EQ(TargetForm::OutermostWindow(popupEdit), popup);
    EXPECT_EQ(TargetForm::OutermostWindow(nullptr), nullptr);
    ::DestroyWindow(owner);
}

TEST_F(FlowTargets, TheCopySendsItsChordOnceTheWindowUnderThePointerHasTheFocus) {
    OtherThreadWindow target;
    TargetForm form;
    form.CopyFrom(target.Edit());
    EXPECT_EQ(g_keys, CtrlC);
}

TEST_F(FlowTargets, NoKeysForAWindowWhoseThreadNeverTakesTheActivation) {
    {
        // The target gave up its activation to a window of ours, then stopped pumping: it
        // becomes the foreground window, but its thread never puts the focus anywhere.
        OtherThreadWindow target;
        platform::UniqueWindow ours(Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr));
        ::SetForegroundWindow(ours.get());
        ASSERT_TRUE(PumpUntil([&] { return !target.Active(); }));
        target.Hang();
        TargetForm form;
        form.CopyFrom(target.Edit());
        EXPECT_TRUE(g_keys.empty()) << "a window that cannot take them gets no part of a chord";
    }
    TargetForm form;
    form.CopyFrom(nullptr);
    EXPECT_TRUE(g_keys.empty()) << "no window under the pointer: nothing is sent";
}

}  // namespace
