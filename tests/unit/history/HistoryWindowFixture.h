// The real history window over a cache file in a private folder, and message pumps that wait
// on what the window does.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CacheFixture.h"
#include "gesture/Actionlist.h"
#include "gesture/CustomClass.h"
#include "history/StringList_Window.h"
#include "Pump.h"

namespace historytest {

class HistoryWindowTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        savedCache_ = g_b_SaveToCache;
        savedTransparent_ = g_b_Transparent;
        savedExePath_ = EXEPath;
        // The history file the window reads and writes lies in the test's folder.
        EXEPath = folder_;
        g_b_SaveToCache = true;
        g_b_Transparent = false;
        window_ = std::make_unique<TStringListWindow>();
        StringListWindow = window_.get();
        window_->DoCreate();
    }

    void TearDown() override {
        window_.reset();
        StringListWindow = nullptr;
        PumpMessages();
        g_b_SaveToCache = savedCache_;
        g_b_Transparent = savedTransparent_;
        EXEPath = savedExePath_;
        TempFolderTest::TearDown();
    }

    // Destroys the window as the end of the run does.
    void TearDownWindowNow() {
        window_.reset();
        StringListWindow = nullptr;
    }

    TStringListWindow& Window() { return *window_; }
    TClipImage& Slot(int index) { return *window_->Slot(index); }
    TMyHintWindow& Tooltip() { return *window_->HintWindow(); }

    // Stores texts into the first free slots, as new clipboard texts are stored.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            window_->FindFreeSlot()->SetClipText("text " + std::to_string(i));
        }
    }

    // The pointer moving over the window at a point of its client area.
    void HoverAt(int x, int y) {
        ::SendMessageA(window_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    void HoverOver(int slot, int dx = 10, int dy = 10) {
        HoverAt(Slot(slot).Left() + dx, Slot(slot).Top() + dy);
    }

    bool WaitForTooltip() {
        return PumpUntil([this] { return Tooltip().Showing(); });
    }

    RECT Bounds() {
        RECT bounds{};
        ::GetWindowRect(window_->Handle(), &bounds);
        return bounds;
    }

private:
    std::unique_ptr<TStringListWindow> window_;
    bool savedCache_ = true;
    bool savedTransparent_ = false;
    std::string savedExePath_;
};

}  // namespace historytest
