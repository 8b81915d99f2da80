// The single-instance search among real top-level windows: only the program's main window,
// found by its class and title, counts as a running copy, or a copy in its start-up that
// shows an error box captioned with the title.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/RunningInstance.h"
#include "platform/Application.h"
#include "tracehook/HookMessages.h"

namespace {

// A window of a given class and title on a thread of its own, as another process's
// window is to the search; with a box title, an error box of that caption over it.
class ThreadWindow {
public:
    ThreadWindow(const char* className, const char* title, const char* boxTitle = nullptr)
        : className_(className), title_(title), boxTitle_(boxTitle ? boxTitle : "") {
        HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, ready] { Run(ready); });
        ::WaitForSingleObject(ready, 5000);
        ::CloseHandle(ready);
        if (boxTitle) {
            for (int i = 0; i < 500 && !Box(); ++i) ::Sleep(10);
        }
    }
    ~ThreadWindow() {
        if (HWND box = Box()) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }

    HWND Window() const { return window_; }
    // The thread's message box, once it is up.
    HWND Box() const {
        HWND found = nullptr;
        ::EnumThreadWindows(threadId_, &FindBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The program's own messages the window has been given (its thread dispatches them,
    // also while the box is up).
    std::vector<UINT> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    // Waits a little for messages still on their way.
    std::vector<UINT> ReceivedAfter(DWORD milliseconds) {
        ::Sleep(milliseconds);
        return Received();
    }

private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        char name[16] = {};
        ::GetClassNameA(window, name, sizeof name);
        if (std::string(name) != "#32770") return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ThreadWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && msg >= WM_APP && msg <= 0xBFFF) {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->received_.push_back(msg);
            return 0;
        }
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }

    void Run(HANDLE ready) {
        threadId_ = ::GetCurrentThreadId();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Procedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = className_.c_str();
        ::RegisterClassA(&wc);  // fails harmlessly when an earlier window registered it
        window_ = ::CreateWindowExA(0, className_.c_str(), title_.c_str(), WS_OVERLAPPEDWINDOW, 0,
                                    0, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists
        ::SetEvent(ready);
        if (!boxTitle_.empty()) {
            ::MessageBoxA(nullptr, "Invalid data type for 'Brenko Tracelet'", boxTitle_.c_str(),
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
        }
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
        ::DestroyWindow(window_);
    }

    std::string className_, title_, boxTitle_;
    std::thread thread_;
    std::atomic<DWORD> threadId_{0};
    HWND window_ = nullptr;
    std::mutex mutex_;
    std::vector<UINT> received_;
};

// Explorer's folder window, named after the program's folder.
constexpr const char* FolderClass = "CabinetWClass";

}  // namespace

TEST(RunningInstance, NoWindowOfTheTitleMeansNoCopy) {
    EXPECT_EQ(FindRunningInstance(), nullptr);
    EXPECT_FALSE(RestoreRunningInstance());
}

TEST(RunningInstance, AnotherProgramsWindowOfTheTitleIsNoCopy) {
    ThreadWindow folder(FolderClass, ProgramTitle);
    ASSERT_EQ(::FindWindowA(nullptr, ProgramTitle), folder.Window());
    EXPECT_EQ(FindRunningInstance(), nullptr);
    EXPECT_FALSE(RestoreRunningInstance());
    EXPECT_TRUE(folder.ReceivedAfter(200).empty()) << "the folder window is asked nothing";
}

TEST(RunningInstance, TheMainWindowIsFoundBehindAnotherWindowOfTheTitle) {
    ThreadWindow main(MainWindowClass, ProgramTitle);
    ThreadWindow folder(FolderClass, ProgramTitle);
    ::SetWindowPos(folder.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(::FindWindowA(nullptr, ProgramTitle), folder.Window()) << "the folder lies on top";
    EXPECT_EQ(FindRunningInstance(), main.Window());
    EXPECT_TRUE(RestoreRunningInstance());
    EXPECT_EQ(main.ReceivedAfter(200), std::vector<UINT>{UM_RESTORE});
    EXPECT_TRUE(folder.Received().empty());
}

TEST(RunningInstance, AMainWindowOfAnotherTitleIsNoCopy) {
    ThreadWindow other(MainWindowClass, "Brenko Tracelet 2");
    EXPECT_EQ(FindRunningInstance(), nullptr);
}

// A copy whose start-up shows an error box has no caption yet; the box bears the
// executable's name (the title before the start-up sets it) or the program's title.
TEST(RunningInstance, ACopyInItsStartUpIsFoundThroughItsErrorBox) {
    const std::string startTitle = platform::Application().Title();
    for (const char* boxTitle : {startTitle.c_str(), ProgramTitle}) {
        SCOPED_TRACE(boxTitle);
        ThreadWindow starting(MainWindowClass, "", boxTitle);
        ASSERT_NE(starting.Box(), nullptr);
        EXPECT_EQ(FindRunningInstance(), starting.Window());
        EXPECT_TRUE(RestoreRunningInstance());
        EXPECT_EQ(starting.ReceivedAfter(200), std::vector<UINT>{UM_RESTORE})
            << "dispatched while the box is up";
    }
}

// A copy that shows an error box after its start (a close that cannot write the Run
// value): the box lies above the main window, and the main window is asked.
TEST(RunningInstance, ACopyShowingAnErrorBoxIsFoundByItsMainWindow) {
    ThreadWindow running(MainWindowClass, ProgramTitle, ProgramTitle);
    ASSERT_NE(running.Box(), nullptr);
    EXPECT_EQ(FindRunningInstance(), running.Window());
}

TEST(RunningInstance, AnotherProgramsBoxOfTheTitleIsNoCopy) {
    ThreadWindow folder(FolderClass, "Some Folder", ProgramTitle);
    ASSERT_NE(folder.Box(), nullptr);
    EXPECT_EQ(FindRunningInstance(), nullptr);
}
