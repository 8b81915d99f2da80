// The main window started as the program starts it (its OnCreate: tray menu,
// hot keys, tooltip, the real Tracehook.dll enabled), with a Preferences dialog,
// the history window and the About box beside it, whose files live in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "After.h"
#include "app/MainForm.h"
#include "app/MainFormIds.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

class ShellMainForm : public TMainMouseF {
public:
    using TMainMouseF::FAllowClose;
    using TMainMouseF::FCancelled;
    using TMainMouseF::FDirection;
    using TMainMouseF::FEnabled;
    using TMainMouseF::FGestureDown;
    using TMainMouseF::FHintWindow;
    using TMainMouseF::FHookModule;
    using TMainMouseF::FListMode;
    using TMainMouseF::FStrokeActive;

    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
    void HotKey(int id) { Send(WM_HOTKEY, static_cast<WPARAM>(id)); }
    void ClickItem(const std::string& name) {
        platform::TMenuItem* item = TrayMenu()->Find(name);
        ASSERT_NE(item, nullptr) << name;
        item->Click();
    }
};

// Whether a plain Esc hot key is free for another window of this desktop.
inline bool EscapeKeyFree() {
    HWND probe = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    const bool free = ::RegisterHotKey(probe, 0x7000, 0, VK_ESCAPE) != FALSE;
    if (free) ::UnregisterHotKey(probe, 0x7000);
    ::DestroyWindow(probe);
    return free;
}

// Whether the main window still holds its Alt+Z hot key.
inline bool RestoreKeyHeld() {
    HWND probe = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    const bool free = ::RegisterHotKey(probe, 0x7001, MOD_ALT, 'Z') != FALSE;
    if (free) ::UnregisterHotKey(probe, 0x7001);
    ::DestroyWindow(probe);
    return !free;
}

// The enabled state of each item of a Win32 menu, in order.
inline std::vector<bool> MenuEnabled(HMENU menu) {
    std::vector<bool> enabled;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        enabled.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                           (MF_GRAYED | MF_DISABLED)) == 0);
    }
    return enabled;
}

// Runs the action inside the message loop of whatever modal loop is running
// at that moment, once, after a short delay.
class Later : public After {
public:
    explicit Later(std::function<void()> action) : After(30, std::move(action)) {}
};

// Runs the application's message loop; a quit that ended it is not left for the next run.
inline void RunApplication() {
    platform::Application().Run();
    MSG quit;
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

class ShellTest : public ::testing::Test {
protected:
    // Stores texts into the first free history slots, as new clipboard texts are stored.
    static void FillHistory(int count) {
        for (int i = 0; i < count; ++i) {
            StringListWindow->FindFreeSlot()->SetClipText("text " + std::to_string(i));
        }
    }

    void SetUp() override {
        savedExePath_ = EXEPath;
        savedTempFileName_ = g_s_TempFileName;
        folder_ = (std::filesystem::temp_directory_path() /
                   ("tracelet-shell-" + std::to_string(::GetCurrentProcessId()) + "-" +
                    std::to_string(++counter_)))
                      .string();
        std::filesystem::create_directories(folder_);
        EXEPath = folder_ + "\\";
        g_s_TempFileName = EXEPath + "Temp.dat";
        platform::Application().OnException = [this](const std::string& text) {
            shown_.push_back(text);
        };
        form_ = std::make_unique<ShellMainForm>();
        form_->DoCreate();
        PreferenceF = new TPreferenceF();
        PreferenceF->DoCreate();
        StringListWindow = new TStringListWindow();
        StringListWindow->DoCreate();
        AboutF = new TAboutF();
        AboutF->DoCreate();
    }
    void TearDown() override {
        delete AboutF;
        AboutF = nullptr;
        delete StringListWindow;
        StringListWindow = nullptr;
        delete PreferenceF;
        PreferenceF = nullptr;
        form_.reset();
        platform::Application().OnException = nullptr;
        EXEPath = savedExePath_;
        g_s_TempFileName = savedTempFileName_;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<ShellMainForm> form_;
    std::vector<std::string> shown_;
    std::string folder_;
    std::string savedExePath_;
    std::string savedTempFileName_;
    static inline int counter_ = 0;
};
