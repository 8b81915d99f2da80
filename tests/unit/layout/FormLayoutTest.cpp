// The three forms at the display's scaling: every visible control lies inside
// its parent's client area (and inside a frame it starts in) and holds its text;
// a check box's text is judged by the pixels it draws. The tests run at the
// prefix's 96 DPI, and DisplayScaling runs them again in a child process for
// each other DPI, set in the prefix's registry for that child and put back
// afterwards, so that the other tests of the run see 96 DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Handle.h"
#include "platform/PageControl.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

namespace {

// Set in the child: the DPI that the prefix was given for it.
const char* const ExpectedDpiVariable = "TRACELET_LAYOUT_DPI";

int ScreenDpi() {
    platform::ScopedGetDC screen(nullptr);
    return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string TextOf(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string Describe(HWND window) {
    const RECT r = [&] {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }();
    return ClassOf(window) + " " + std::to_string(::GetDlgCtrlID(window)) + " \"" + TextOf(window) +
           "\" at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> Descendants(HWND form) {
    std::vector<HWND> found;
    ::EnumChildWindows(form, &CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool ShownByItself(HWND window) {
    return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The width and height of a text in the window's font, on one line.
SIZE TextSize(HWND window, const std::string& text) {
    platform::ScopedGetDC dc(window);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    platform::ScopedSelectObject selected(dc.get(), font);
    RECT rect{0, 0, 0, 0};
    ::DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Where a check box's text begins: after the box, 13 pixels at 96 DPI, and half
// the width of a digit, as the button places it.
int CheckBoxTextLeft(HWND window) {
    platform::ScopedGetDC dc(window);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    platform::ScopedSelectObject selected(dc.get(), font);
    INT digit = 0;
    ::GetCharWidth32A(dc.get(), '0', '0', &digit);
    return ::MulDiv(12, ScreenDpi(), 96) + 1 + digit / 2;
}

// How far the text's drawn pixels reach from where it begins: the text drawn in
// the window's font on a white bitmap, up to its last column with ink in it.
int InkWidth(HWND window, const std::string& text) {
    const SIZE size = TextSize(window, text);
    const int width = size.cx + size.cy;
    platform::ScopedGetDC screen(nullptr);
    HDC memory = ::CreateCompatibleDC(screen.get());
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.get(), width, size.cy);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    HGDIOBJ oldFont =
        ::SelectObject(memory, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
    RECT all{0, 0, width, size.cy};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, RGB(0, 0, 0));
    ::DrawTextA(memory, text.c_str(), static_cast<int>(text.size()), &all,
                DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    int ink = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < size.cy; ++y) {
            if (::GetPixel(memory, x, y) != RGB(255, 255, 255)) ink = x + 1;
        }
    }
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return ink;
}

// Every control that shows itself lies inside its parent's client area (and
// inside a frame that it starts in), and every text of a button, check box or
// one-line static fits in its control.
std::vector<std::string> LayoutFaults(HWND form) {
    std::vector<std::string> faults;
    for (HWND control : Descendants(form)) {
        if (!ShownByItself(control)) continue;
        HWND parent = ::GetParent(control);
        RECT area{};
        ::GetClientRect(parent, &area);
        RECT bounds{};
        ::GetWindowRect(control, &bounds);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
        if (bounds.left < 0 || bounds.top < 0 || bounds.right > area.right ||
            bounds.bottom > area.bottom) {
            faults.push_back(Describe(control) + " lies outside its parent's client area " +
                             std::to_string(area.right) + "x" + std::to_string(area.bottom));
        }
        // A control that starts inside a frame of its parent's ends inside it.
        for (HWND frame : Descendants(parent)) {
            if (::GetParent(frame) != parent || frame == control || ClassOf(frame) != "Button" ||
                (::GetWindowLongA(frame, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) {
                continue;
            }
            RECT f{};
            ::GetWindowRect(frame, &f);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&f), 2);
            // Inside the frame's lines; a transparent line may lie across them.
            ::InflateRect(&f, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
            const POINT corner{bounds.left, bounds.top};
            if (::PtInRect(&f, corner) && (bounds.right > f.right || bounds.bottom > f.bottom)) {
                faults.push_back(Describe(control) + " crosses the frame " + Describe(frame));
            }
        }
        const std::string text = TextOf(control);
        const std::string kind = ClassOf(control);
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        if (text.empty()) continue;
        SIZE need = TextSize(control, text);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        int room = width;
        if (kind == "Button" && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            // What the box leaves of the control, against what the text draws; the
            // button keeps its last column free.
            room = width - CheckBoxTextLeft(control) - 1;
            need.cx = InkWidth(control, text);
        } else if (kind == "Button" && (style & BS_TYPEMASK) != BS_GROUPBOX) {
            room = width - 2 * ::GetSystemMetrics(SM_CXEDGE);
        } else if (kind != "Static" || (style & SS_TYPEMASK) == SS_LEFT) {
            continue;  // word-wrapped and other texts are not one line
        }
        if (need.cx > room || need.cy > height) {
            faults.push_back(Describe(control) + " cuts its text, which needs " +
                             std::to_string(need.cx) + "x" + std::to_string(need.cy) + " of room " +
                             std::to_string(room) + "x" + std::to_string(height));
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

class FormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* expected = std::getenv(ExpectedDpiVariable)) {
            ASSERT_EQ(ScreenDpi(), std::atoi(expected)) << "the child sees the DPI it was given";
        }
        InitializeActionList();
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "tracelet-layout-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(folder_.c_str(), nullptr);
        EXEPath = folder_ + "\\";
    }
    void TearDown() override {
        platform::Application().DestroyForms();
        PreferenceF = nullptr;
        AboutF = nullptr;
        ::DeleteFileA((EXEPath + "Setting.ini").c_str());
        ::RemoveDirectoryA(folder_.c_str());
    }

    // Shows the form as the user sees it, checks it, hides it again.
    void ExpectFits(platform::TForm& form, const std::string& name,
                    const std::function<void()>& arrange = {}) {
        SCOPED_TRACE(name + " at " + std::to_string(ScreenDpi()) + " DPI");
        form.Show();
        if (arrange) arrange();
        ::UpdateWindow(form.Handle());
        RECT client{};
        ::GetClientRect(form.Handle(), &client);
        const std::vector<std::string> faults = LayoutFaults(form.Handle());
        EXPECT_TRUE(faults.empty())
            << "client area " << client.right << "x" << client.bottom << Joined(faults);
        form.Hide();
    }

    std::string folder_;
};

TEST_F(FormLayout, TheMainWindow) {
    TMainMouseF form;
    ExpectFits(form, "main window");
}

TEST_F(FormLayout, ThePreferencesDialogOnEachPage) {
    PreferenceF = platform::Application().CreateForm<TPreferenceF>();
    TPreferenceF& dialog = *PreferenceF;
    for (int page = 0; page < dialog.PageControl->PageCount(); ++page) {
        ExpectFits(dialog, "Preferences, page " + std::to_string(page),
                   [&] { dialog.PageControl->SetActivePageIndex(page); });
    }
    // Every action's description fits in the word-wrapped label.
    HWND label = dialog.Label_Action->Handle();
    for (int row = 0; row < MouseActionCount; ++row) {
        platform::ScopedGetDC dc(label);
        platform::ScopedSelectObject font(dc.get(), dialog.Label_Action->Font());
        const std::string text = MouseAction[row].Description;
        RECT need{0, 0, dialog.Label_Action->Width(), 0};
        ::DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &need,
                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        EXPECT_LE(need.right, dialog.Label_Action->Width()) << text;
        EXPECT_LE(need.bottom, dialog.Label_Action->Height()) << text;
    }
    // Each page fills the page control's display area and no more.
    RECT display{};
    ::GetClientRect(dialog.PageControl->Handle(), &display);
    ::SendMessageA(dialog.PageControl->Handle(), TCM_ADJUSTRECT, FALSE,
                   reinterpret_cast<LPARAM>(&display));
    for (const platform::TTabSheet* page : {dialog.TabSheet2.get(), dialog.TabSheet3.get()}) {
        RECT bounds{};
        ::GetWindowRect(page->Handle(), &bounds);
        ::MapWindowPoints(nullptr, dialog.PageControl->Handle(), reinterpret_cast<POINT*>(&bounds),
                          2);
        EXPECT_GE(bounds.left, display.left);
        EXPECT_GE(bounds.top, display.top);
        EXPECT_LE(bounds.right, display.right);
        EXPECT_LE(bounds.bottom, display.bottom);
    }
}

TEST_F(FormLayout, TheAboutBox) {
    AboutF = platform::Application().CreateForm<TAboutF>();
    ExpectFits(*AboutF, "About box");
}

// The prefix's display scaling, set for the life of the object and then put back.
class LogPixelsSetting {
public:
    explicit LogPixelsSetting(DWORD dpi) {
        ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, KeyName, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                          &key_, nullptr);
        DWORD size = sizeof(old_);
        had_ = ::RegQueryValueExA(key_, "LogPixels", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
        set_ = ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi)) == ERROR_SUCCESS;
    }
    ~LogPixelsSetting() {
        if (had_) {
            ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                             sizeof(old_));
        } else {
            ::RegDeleteValueA(key_, "LogPixels");
        }
        ::RegCloseKey(key_);
    }
    bool Set() const { return set_; }

private:
    static constexpr const char* KeyName =
        "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts";
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
    bool set_ = false;
};

// Runs this executable's FormLayout tests in a new process; returns its exit code.
DWORD RunLayoutTestsAt(int dpi) {
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command =
        std::string("\"") + exe + "\" --gtest_filter=FormLayout.* --gtest_color=no";
    ::SetEnvironmentVariableA(ExpectedDpiVariable, std::to_string(dpi).c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableA(ExpectedDpiVariable, nullptr);
    if (!started) return static_cast<DWORD>(-1);
    platform::UniqueKernelHandle thread(process.hThread);
    platform::UniqueKernelHandle child(process.hProcess);
    DWORD code = static_cast<DWORD>(-2);
    if (::WaitForSingleObject(child.get(), 120000) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(child.get(), &code);
    } else {
        ::TerminateProcess(child.get(), 3);
    }
    return code;
}

TEST(DisplayScaling, EveryFormFitsAt125And150And200Percent) {
    if (std::getenv(ExpectedDpiVariable)) GTEST_SKIP() << "already in a scaled child";
    ASSERT_EQ(ScreenDpi(), 96) << "the prefix runs the other tests at 96 DPI";
    for (const int dpi : {120, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        DWORD code = 0;
        {
            LogPixelsSetting scaling(static_cast<DWORD>(dpi));
            ASSERT_TRUE(scaling.Set());
            code = RunLayoutTestsAt(dpi);
        }
        EXPECT_EQ(code, 0u) << "the child's failures are printed above";
    }
}

}  // namespace
