/*
 * Exercises a delayed tooltip window from outside: size, position, timing, activation and painted
 * pixels, on a live desktop with a real message queue. The window tests request a text with
 * ShowHintDelayed, then either call DelayTimerTimer directly, mostly through ShowNow, or pump
 * messages until the real timer fires. Expected text sizes come from TahomaReference, which
 * measures through GDI and shares nothing with the tooltip's own measuring. HintPosition is
 * checked apart from that as plain rectangle arithmetic, with no window involved. The pixel and
 * foreground checks read state shared with the whole desktop, so other windows must not cover or
 * interrupt them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gesture/CustomClass.h"
#include "platform/Form.h"
#include "platform/Handle.h"
#include "platform/HintWindow.h"
#include "platform/MeasureLabel.h"
#include "Pump.h"

namespace {

// COLORREF is laid out as 0x00BBGGRR, so this is red 255, green 255, blue 225.
constexpr COLORREF TooltipColor = 0x00E1FFFF;

// Measures with a Tahoma 8 font of the test's own, independent of the program's measuring.
class TahomaReference {
public:
    TahomaReference() {
        platform::ScopedGetDC screen(nullptr);
        // A negative height asks for the character height without internal leading. At 96 dpi, 8 *
        // 96 / 72 = 10.67, which MulDiv rounds to 11, so height is -11.
        const int height = -::MulDiv(8, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
        font_.reset(::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
    }
    // Measures a single line: GetTextExtentPoint32 neither breaks lines nor expands tabs, and it
    // counts an ampersand as an ordinary character. Callers therefore pass the longest line of a
    // multi-line text by itself.
    SIZE Extent(const std::string& text) const {
        platform::ScopedGetDC screen(nullptr);
        // Declared after the device context so that it is destroyed first, while the context is
        // still held.
        platform::ScopedSelectObject select(screen.get(), font_.get());
        SIZE size{0, 0};
        ::GetTextExtentPoint32A(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    TEXTMETRICA Metrics() const {
        platform::ScopedGetDC screen(nullptr);
        platform::ScopedSelectObject select(screen.get(), font_.get());
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(screen.get(), &metrics);
        return metrics;
    }

private:
    platform::UniqueFont font_;
};

// GetTextFace reports the face the font mapper really chose, not the one asked for, so a missing
// font shows up here as a different name.
std::string FaceOf(HFONT font) {
    platform::ScopedGetDC screen(nullptr);
    platform::ScopedSelectObject select(screen.get(), font);
    // LF_FACESIZE includes the terminator, and zero filling leaves an empty string if the call
    // fails.
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(screen.get(), LF_FACESIZE, face);
    return face;
}

// The right and bottom edges of a RECT are exclusive, so the plain difference is the size in
// pixels.
int WidthOf(const RECT& r) {
    return r.right - r.left;
}
int HeightOf(const RECT& r) {
    return r.bottom - r.top;
}

// A plain top-level form: the tooltip's owner, or a foreground window to keep active.
class TestForm : public platform::TForm {
public:
    // Creates the window but does not call Show; a test that wants the form on screen does that
    // itself, and the tooltip's owner has to stay hidden.
    TestForm() {
        platform::TWindowParams params{"TooltipTestForm"};
        params.Left = 40;
        params.Top = 40;
        params.Width = 300;
        params.Height = 200;
        CreateHandle(params);
    }
};

// The colour of a screen pixel, read back from the screen itself.
COLORREF ScreenPixel(int x, int y) {
    platform::ScopedGetDC screen(nullptr);
    // GetPixel returns CLR_INVALID for a point it cannot read, which equals no real colour, so
    // such a sample fails the comparison.
    return ::GetPixel(screen.get(), x, y);
}

// A bitmap in a memory device context, for what a window prints.
class MemoryCanvas {
public:
    // The bitmap is made compatible with the caller's context, not with the new memory context: a
    // fresh memory context holds a 1 x 1 monochrome bitmap, and a bitmap compatible with that
    // would lose the colours.
    MemoryCanvas(HDC compatible, int width, int height)
        : width_(width),
          height_(height),
          dc_(::CreateCompatibleDC(compatible)),
          bitmap_(::CreateCompatibleBitmap(compatible, width, height)),
          select_(dc_.get(), bitmap_.get()) {}
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    ~MemoryCanvas() = default;
    HDC dc() const { return dc_.get(); }
    void Fill(COLORREF color) {
        // FillRect leaves out the right and bottom edges, so 0 to width and 0 to height cover the
        // bitmap exactly.
        const RECT all{0, 0, width_, height_};
        platform::UniqueHandle<DeletedBrush> brush(::CreateSolidBrush(color));
        ::FillRect(dc_.get(), &all, brush.get());
    }

private:
    using DeletedBrush = platform::NullTraits<HBRUSH, decltype(&platform::DeleteGdiObject),
                                              &platform::DeleteGdiObject>;
    using DeletedDC = platform::NullTraits<HDC, decltype(&::DeleteDC), &::DeleteDC>;
    int width_;
    int height_;
    // The order of these three members matters. They are initialised top to bottom, so the context
    // and bitmap exist before the selection, and destroyed bottom to top, so the selection ends
    // before the bitmap is deleted; GDI does not delete a bitmap that is still selected.
    platform::UniqueHandle<DeletedDC> dc_;
    platform::UniqueBitmap bitmap_;
    platform::ScopedSelectObject select_;
};

class TooltipTest : public ::testing::Test {
protected:
    // Runs after the test body has returned and its local tooltips and forms are gone, so messages
    // they left in the thread's queue are dealt with before the next test.
    void TearDown() override { PumpMessages(); }

    // Requests and lets the delay pass at once, as the timer would.
    void ShowNow(TMyHintWindow& hint, const std::string& text, int x, int y) {
        hint.ShowHintDelayed(text, x, y);
        // Needs the request before it, which sets the text and rectangle to show. Calling the
        // handler directly saves the half second of waiting.
        hint.DelayTimerTimer();
        ::UpdateWindow(hint.Handle());
        // UpdateWindow has already forced the paint; this handles what else is queued, so that
        // callers look at a settled window.
        PumpMessages();
    }

    TahomaReference tahoma_;
};

// The 13 pixels hold at 96 dpi, where the character height of 11 leaves 2 for internal leading.
// The test also establishes that the reference font, the measuring label and the tooltip agree on
// the font, which the size checks below depend on.
TEST_F(TooltipTest, TahomaEightIsThirteenPixelsHigh) {
    EXPECT_EQ(tahoma_.Metrics().tmHeight, 13);

    platform::TMeasureLabel label("Tahoma", 8);
    EXPECT_EQ(FaceOf(label.Font()), "Tahoma") << "Tahoma must be installed in the prefix";
    label.SetCaption("Ctrl + C");
    EXPECT_EQ(label.Height(), 13);
    EXPECT_EQ(label.Width(), tahoma_.Extent("Ctrl + C").cx);

    TMyHintWindow hint(nullptr);
    EXPECT_EQ(FaceOf(hint.Font()), "Tahoma") << "the tooltip paints in the font it measures in";
}

// The width follows the longest line and the height the number of lines. The stored rectangle adds
// 6 to the width and 2 to the height, while the window that appears is 6 larger both ways.
TEST_F(TooltipTest, SizedToTheTextPlusMarginsAtTheRequestedPoint) {
    const int line = tahoma_.Metrics().tmHeight;
    struct Case {
        const char* name;
        std::string text;
        int width;
        int height;
    };
    // Both CR LF and a bare LF must break a line. Empty text is measured as one blank, yet
    // HintText and Caption still return the empty string.
    const std::vector<Case> cases = {
        {"one line", "Ctrl + C", tahoma_.Extent("Ctrl + C").cx, line},
        {"two lines, longer second", "Undo\r\nSwitch Application",
         tahoma_.Extent("Switch Application").cx, 2 * line},
        {"two lines, longer first", "Ctrl + Shift + S\nEnter",
         tahoma_.Extent("Ctrl + Shift + S").cx, 2 * line},
        {"empty text is one blank", "", tahoma_.Extent(" ").cx, line},
        {"no word wrap", "A long preview line of a history slot that is never broken",
         tahoma_.Extent("A long preview line of a history slot that is never broken").cx, line},
        {"no prefix processing", "&Copy && Paste", tahoma_.Extent("&Copy && Paste").cx, line},
    };
    TMyHintWindow hint(nullptr);
    // One tooltip serves all cases, so from the second case on, the request arrives while the
    // previous text is still shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hint.ShowHintDelayed(c.text, 200, 150);
        EXPECT_EQ(hint.HintText(), c.text);
        // With a 13-pixel line, a one-line text gives a rectangle 15 high, from 150 to 165; the
        // window checked further down is 19 high.
        const RECT expected{200, 150, 200 + c.width + 6, 150 + c.height + 2};
        EXPECT_TRUE(::EqualRect(&hint.HintRect(), &expected));

        hint.DelayTimerTimer();
        // Stops the test here if nothing is shown, since the bounds below would mean nothing.
        ASSERT_TRUE(hint.Showing());
        EXPECT_EQ(hint.Caption(), c.text);
        const RECT bounds = hint.BoundsRect();
        EXPECT_EQ(bounds.left, 200);
        EXPECT_EQ(bounds.top, 150);
        EXPECT_EQ(WidthOf(bounds), c.width + 6);
        EXPECT_EQ(HeightOf(bounds), c.height + 6);
    }
}

TEST_F(TooltipTest, TabsAreExpanded) {
    platform::TMeasureLabel label("Tahoma", 8);
    label.SetCaption("Tab\tX");
    const int average = tahoma_.Metrics().tmAveCharWidth;
    // A lower bound on purpose: the distance to the tab stop depends on the width of the letters
    // before it, so the test asks just for a gap of at least two average characters.
    EXPECT_GE(label.Width(), tahoma_.Extent("TabX").cx + 2 * average);
    EXPECT_EQ(label.Height(), tahoma_.Metrics().tmHeight);
}

// Requests come about 100 ms apart, well inside the 500 ms delay, and each must restart it.
TEST_F(TooltipTest, OnlyTheLastOfQuickRequestsShowsAfterTheDelay) {
    TMyHintWindow hint(nullptr);
    DWORD lastRequest = 0;
    for (int i = 0; i < 10; ++i) {
        hint.ShowHintDelayed("Text " + std::to_string(i), 100 + 10 * i, 200 + 5 * i);
        // Read after the request, so the measured time can come out slightly shorter than the real
        // delay. That and the coarse steps of GetTickCount are why the checks accept 480 ms. The
        // unsigned subtraction stays right when the counter wraps.
        lastRequest = ::GetTickCount();
        // Holds on a slow machine too: had the previous text appeared during the pump, this
        // request would have hidden it.
        ASSERT_FALSE(hint.Showing()) << "request " << i;
        EXPECT_TRUE(hint.Pending());
        PumpFor(100);
        // However slow this machine, nothing shows before 500 ms have passed since a request.
        if (hint.Showing()) {
            ASSERT_GE(::GetTickCount() - lastRequest, 480u) << "shown early after request " << i;
        }
    }
    // Five seconds is just an upper limit for a slow machine; the wait ends as soon as the tooltip
    // shows.
    ASSERT_TRUE(PumpUntil([&] { return hint.Showing(); }, 5000));
    EXPECT_GE(::GetTickCount() - lastRequest, 480u);
    EXPECT_FALSE(hint.Pending()) << "the timer fires once per request";
    EXPECT_EQ(hint.Caption(), "Text 9");
    const RECT bounds = hint.BoundsRect();
    // The last request has i = 9, so x = 100 + 90 = 190 and y = 200 + 45 = 245.
    EXPECT_EQ(bounds.left, 190);
    EXPECT_EQ(bounds.top, 245);
    EXPECT_EQ(WidthOf(bounds), tahoma_.Extent("Text 9").cx + 6);

    // It stays up: the timer does not fire again.
    const HWND shown = hint.Handle();
    // Longer than the delay, so a repeating timer would fire again within it. The unchanged handle
    // afterwards shows that the window was not recreated either.
    PumpFor(700);
    EXPECT_TRUE(hint.Showing());
    EXPECT_EQ(hint.Handle(), shown);
}

TEST_F(TooltipTest, ARequestWhileShownHidesItAtOnce) {
    TMyHintWindow hint(nullptr);
    ShowNow(hint, "Ctrl + C", 300, 300);
    // Saved because Handle() turns null with the next request; the old value is needed to ask the
    // system whether that window still exists.
    const HWND first = hint.Handle();
    ASSERT_TRUE(::IsWindowVisible(first));

    hint.ShowHintDelayed("Alt + Tab", 400, 320);
    EXPECT_FALSE(::IsWindow(first)) << "the shown tooltip's window is destroyed";
    EXPECT_EQ(hint.Handle(), nullptr);
    EXPECT_FALSE(hint.Showing());
    EXPECT_TRUE(hint.Pending());

    // The window is created again for the next one.
    ASSERT_TRUE(PumpUntil([&] { return hint.Showing(); }, 5000));
    EXPECT_EQ(hint.Caption(), "Alt + Tab");
    EXPECT_EQ(hint.BoundsRect().left, 400);
    EXPECT_EQ(hint.BoundsRect().top, 320);
}

// Runs through the idle, pending and shown states on one object, so a cancel that left something
// behind would upset the phase after it.
TEST_F(TooltipTest, CancelHint) {
    TMyHintWindow hint(nullptr);

    // Idle: nothing changes, and the tooltip still works afterwards.
    hint.CancelHint();
    EXPECT_FALSE(hint.Pending());
    EXPECT_EQ(hint.Handle(), nullptr);

    // Within the delay: nothing ever shows.
    hint.ShowHintDelayed("Ctrl + V", 250, 250);
    hint.CancelHint();
    EXPECT_FALSE(hint.Pending());
    // Outlasts the 500 ms delay, so a timer that survived the cancel would have created the window
    // by now.
    PumpFor(800);
    EXPECT_EQ(hint.Handle(), nullptr);

    // Shown: it disappears at once.
    ShowNow(hint, "Ctrl + V", 250, 250);
    const HWND shown = hint.Handle();
    ASSERT_TRUE(::IsWindowVisible(shown));
    hint.CancelHint();
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_EQ(hint.Handle(), nullptr);

    // A new request after a cancel shows again.
    hint.ShowHintDelayed("Enter", 260, 260);
    ASSERT_TRUE(PumpUntil([&] { return hint.Showing(); }, 5000));
    EXPECT_EQ(hint.Caption(), "Enter");
}

TEST_F(TooltipTest, KeptInsideTheDesktopAtTheBottomRightCorner) {
    const int desktopWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int desktopHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The expected right and bottom edges equal the desktop's width and height only if its origin
    // is 0, 0; a monitor to the left or above would shift them.
    ASSERT_EQ(::GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
    ASSERT_EQ(::GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    TMyHintWindow hint(nullptr);
    // Starts 10 pixels from the right edge and 5 from the bottom, so the tooltip must move on both
    // axes while keeping its full size.
    ShowNow(hint, "Switch Application\r\nSecond line", desktopWidth - 10, desktopHeight - 5);
    const RECT bounds = hint.BoundsRect();
    EXPECT_EQ(bounds.right, desktopWidth);
    EXPECT_EQ(bounds.bottom, desktopHeight);
    EXPECT_EQ(WidthOf(bounds), tahoma_.Extent("Switch Application").cx + 6);
    EXPECT_EQ(HeightOf(bounds), 2 * tahoma_.Metrics().tmHeight + 6);

    // Left of the desktop it is pushed right to the desktop's left edge.
    ShowNow(hint, "Undo", -40, 100);
    EXPECT_EQ(hint.BoundsRect().left, 0);
    EXPECT_EQ(hint.BoundsRect().top, 100);
}

TEST(HintPositionTest, KeptOnTheVirtualScreenWhereverItStarts) {
    // A 50 x 19 tooltip. The screens: the primary alone, a monitor left of it
    // (x -1280..1024), and one above it (y -900..768).
    const RECT primary{0, 0, 1024, 768};
    // Negative coordinates are valid here: clamping to 0 instead of to the screen's own left edge
    // would push a tooltip at x -1200 off its monitor.
    const RECT withLeft{-1280, 0, 1024, 1024};
    const RECT withUpper{0, -900, 1440, 768};
    struct Case {
        const char* name;
        RECT bounds;
        RECT screen;
        POINT expected;
    };
    // Past the right edge, x becomes 1024 - 50 = 974; past the bottom, y becomes 768 - 19 = 749.
    // In the too-wide case the right edge alone would give 1024 - 1090 = -66, but the result is 0:
    // the left edge wins, so the start of the text stays visible.
    const Case cases[] = {
        {"inside", {100, 100, 150, 119}, primary, {100, 100}},
        {"ends at the edges exactly", {974, 749, 1024, 768}, primary, {974, 749}},
        {"past the bottom", {100, 760, 150, 779}, primary, {100, 749}},
        {"past the right", {1000, 100, 1050, 119}, primary, {974, 100}},
        {"past the corner", {1020, 765, 1070, 784}, primary, {974, 749}},
        {"left of the screen", {-30, 100, 20, 119}, primary, {0, 100}},
        {"above the screen", {100, -10, 150, 9}, primary, {100, 0}},
        {"wider than the screen", {10, 10, 1100, 29}, primary, {0, 10}},
        {"left monitor: on it", {-1200, 300, -1150, 319}, withLeft, {-1200, 300}},
        {"left monitor: past its left edge", {-1300, 300, -1250, 319}, withLeft, {-1280, 300}},
        {"left monitor: past the right edge", {1000, 100, 1050, 119}, withLeft, {974, 100}},
        {"left monitor: past the bottom", {-600, 1020, -550, 1039}, withLeft, {-600, 1005}},
        {"upper monitor: on it", {200, -850, 250, -831}, withUpper, {200, -850}},
        {"upper monitor: past its top", {200, -910, 250, -891}, withUpper, {200, -900}},
        {"upper monitor: past the bottom", {1400, 760, 1450, 779}, withUpper, {1390, 749}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT at = platform::HintPosition(c.bounds, c.screen);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST_F(TooltipTest, PopupOutOfTheTaskBarThatNeverTakesActivation) {
    // Both forms are declared before the tooltip, so they outlive it, and the tooltip's owner
    // pointer stays valid until the tooltip is destroyed.
    TestForm owner;
    TestForm foreground;
    foreground.Show();
    ::SetForegroundWindow(foreground.Handle());
    ::SetFocus(foreground.Handle());
    PumpMessages();
    // Windows may refuse SetForegroundWindow. Without this precondition, the later checks that the
    // foreground did not change would prove nothing.
    ASSERT_EQ(::GetForegroundWindow(), foreground.Handle());

    TMyHintWindow hint(&owner);
    hint.ShowHintDelayed("Ctrl + C", 60, 60);
    ASSERT_TRUE(PumpUntil([&] { return hint.Showing(); }, 5000));
    // Gives an activation that arrives late, through queued messages, time to happen before the
    // checks.
    PumpFor(100);
    const HWND window = hint.Handle();

    EXPECT_EQ(::GetForegroundWindow(), foreground.Handle());
    // The foreground window is system-wide, while the active window and the focus belong to this
    // thread, so all three are compared.
    EXPECT_EQ(::GetActiveWindow(), foreground.Handle());
    EXPECT_EQ(::GetFocus(), foreground.Handle());

    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // The test fails if any single bit of the mask is set; WS_CAPTION is itself WS_BORDER and
    // WS_DLGFRAME together.
    EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME)) << "no frame";
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    // A tool window gets no taskbar button, whereas WS_EX_APPWINDOW would force one.
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner.Handle());
    EXPECT_FALSE(owner.Visible()) << "showing the tooltip does not show its owner";

    // Asks the window directly what a left click on its client area should do. MA_NOACTIVATE
    // refuses the activation but does not discard the click.
    EXPECT_EQ(
        ::SendMessageA(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(foreground.Handle()),
                       MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_NOACTIVATE);
    PumpMessages();
    EXPECT_EQ(::GetForegroundWindow(), foreground.Handle());
}

TEST_F(TooltipTest, PaleYellowWithoutAFrame) {
    TMyHintWindow hint(nullptr);
    EXPECT_EQ(hint.Color(), TooltipColor);
    ShowNow(hint, "Ctrl + C", 500, 400);
    PumpFor(100);
    const RECT b = hint.BoundsRect();
    // Corners (where a frame would be) and the right and bottom margins, away from the text.
    const POINT samples[] = {{b.left, b.top},          {b.right - 1, b.top},
                             {b.left, b.bottom - 1},   {b.right - 1, b.bottom - 1},
                             {b.right - 2, b.top + 8}, {b.left + 8, b.bottom - 2}};
    for (const POINT& p : samples) {
        EXPECT_EQ(ScreenPixel(p.x, p.y), TooltipColor)
            << "at " << p.x - b.left << ", " << p.y - b.top;
    }
    // Its non-client painting draws no edge over what is there.
    platform::ScopedGetDC screen(nullptr);
    const int width = WidthOf(b);
    const int height = HeightOf(b);
    MemoryCanvas canvas(screen.get(), width, height);
    // Any colour unlike the tooltip's will do: a pixel that still has it was not painted.
    const COLORREF marker = RGB(10, 20, 30);
    canvas.Fill(marker);
    ::SendMessageA(hint.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_NONCLIENT);
    // Printing the non-client part alone leaves opposite corners untouched, so there is no border.
    // Once the client part is printed too, the same corners take the tooltip colour, so the client
    // area reaches them.
    EXPECT_EQ(::GetPixel(canvas.dc(), 0, 0), marker);
    EXPECT_EQ(::GetPixel(canvas.dc(), width - 1, height - 1), marker);
    ::SendMessageA(hint.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()),
                   PRF_NONCLIENT | PRF_CLIENT);
    EXPECT_EQ(::GetPixel(canvas.dc(), 0, 0), TooltipColor);
    EXPECT_EQ(::GetPixel(canvas.dc(), width - 1, height - 1), TooltipColor);

    // The text is drawn in the tooltip text colour.
    const COLORREF text = ::GetSysColor(COLOR_INFOTEXT);
    bool found = false;
    // Skips the outer two pixels and stops at the first exact match; smoothed glyph edges of other
    // shades do not matter.
    for (int y = b.top + 2; y < b.bottom - 2 && !found; ++y) {
        for (int x = b.left + 2; x < b.right - 2 && !found; ++x) {
            found = ScreenPixel(x, y) == text;
        }
    }
    EXPECT_TRUE(found) << "no pixel in the tooltip text colour";
}

TEST_F(TooltipTest, TwoInstancesAreIndependent) {
    // Both orders are tried because state shared between instances might break just one of them.
    for (const bool deleteFirst : {true, false}) {
        SCOPED_TRACE(deleteFirst ? "delete the first" : "delete the second");
        auto first = std::make_unique<TMyHintWindow>(nullptr);
        auto second = std::make_unique<TMyHintWindow>(nullptr);
        ShowNow(*first, "First", 100, 100);
        ShowNow(*second, "Second", 100, 300);
        ASSERT_TRUE(first->Showing());
        ASSERT_TRUE(second->Showing());

        std::unique_ptr<TMyHintWindow>& gone = deleteFirst ? first : second;
        std::unique_ptr<TMyHintWindow>& kept = deleteFirst ? second : first;
        // Both handles are taken first, since the object cannot be asked for its own after reset.
        const HWND goneWindow = gone->Handle();
        const HWND keptWindow = kept->Handle();
        gone.reset();
        EXPECT_FALSE(::IsWindow(goneWindow));
        EXPECT_TRUE(::IsWindowVisible(keptWindow));
        EXPECT_TRUE(kept->Showing());

        // The one that is left still times its own requests.
        kept->ShowHintDelayed("Again", 120, 500);
        ASSERT_TRUE(PumpUntil([&] { return kept->Showing(); }, 5000));
        EXPECT_EQ(kept->Caption(), "Again");
    }

    // Each has its own timer: cancelling one leaves the other pending.
    TMyHintWindow a(nullptr);
    TMyHintWindow b(nullptr);
    a.ShowHintDelayed("A", 100, 100);
    b.ShowHintDelayed("B", 100, 300);
    a.CancelHint();
    EXPECT_TRUE(b.Pending());
    ASSERT_TRUE(PumpUntil([&] { return b.Showing(); }, 5000));
    // The request for a came first, so its delay would have run out before b appeared had the
    // cancel not stopped it.
    EXPECT_EQ(a.Handle(), nullptr);
}

}  // namespace
