#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "gesture/CustomClass.h"
#include "mainform/ScreenCapture.h"
#include "mainform/WindowBeneath.h"

namespace {

struct KeyEvent {
    BYTE key;
    bool up;
    bool operator==(const KeyEvent& other) const { return key == other.key && up == other.up; }
};
std::vector<KeyEvent> g_keys;
void WINAPI RecordKey(BYTE key, BYTE, DWORD flags, ULONG_PTR) {
    g_keys.push_back({key, (flags & KEYEVENTF_KEYUP) != 0});
}
const std::vector<KeyEvent> CtrlC = {
    {VK_CONTROL, false}, {'C', false}, {'C', true}, {VK_CONTROL, true}};
const std::vector<KeyEvent> CtrlF = {
    {VK_CONTROL, false}, {'F', false}, {'F', true}, {VK_CONTROL, true}};

// The main window with its press state opened up for the tests, set up as at
// start-up but with monitoring switched on without the hook library.
class TestMainForm : public TMainMouseF {
public:
    using TMainMouseF::FCancelled;
    using TMainMouseF::FDirection;
    using TMainMouseF::FEnabled;
    using TMainMouseF::FGestureDown;
    using TMainMouseF::FHintWindow;
    using TMainMouseF::FListMode;
    using TMainMouseF::FOriginX;
    using TMainMouseF::FOriginY;
    using TMainMouseF::FOtherDown;
    using TMainMouseF::FOtherDrag;
    using TMainMouseF::FScreenDC;
    using TMainMouseF::FStrokeActive;

    void Prepare() {
        CreateLinePen();
        ResetMouseState();
        FHintWindow = std::make_unique<TMyHintWindow>(this);
        FEnabled = true;
    }
    void Post(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        ::SendMessageA(Handle(), msg, wParam, lParam);
    }
    void Down(int x, int y) { Post(UM_GESTUREDOWN, 0, PackPoint(x, y)); }
    void Move(int x, int y) { Post(UM_MOUSEMOVE, 0, PackPoint(x, y)); }
    void Up() { Post(UM_GESTUREUP); }
};

constexpr int X = 400;
constexpr int Y = 400;

class GestureTracking : public ::testing::Test {
protected:
    void SetUp() override {
        savedSender_ = g_KeySender;
        g_KeySender.KeybdEvent = &RecordKey;
        g_keys.clear();
        for (int d = 0; d < GestureDirectionCount; ++d) savedMap_[d] = GestureActionDefine[d];
        form_.Prepare();
        background_ = Region();
    }
    void TearDown() override {
        g_KeySender = savedSender_;
        for (int d = 0; d < GestureDirectionCount; ++d) GestureActionDefine[d] = savedMap_[d];
        g_b_DrawLine = true;
        g_b_ShowHint = true;
    }
    // The screen around the press point, large enough for every indicator.
    static std::vector<DWORD> Region() { return CaptureScreen(X - 110, Y - 110, 220, 220); }
    static DWORD PixelAt(const std::vector<DWORD>& region, int x, int y) {
        return region[static_cast<size_t>(y - (Y - 110)) * 220 + (x - (X - 110))];
    }
    // Whether the pixel halfway along a direction's line differs from the background.
    bool LineShown(const std::vector<DWORD>& now, int dx, int dy) const {
        return PixelAt(now, X + dx, Y + dy) != PixelAt(background_, X + dx, Y + dy);
    }
    bool HintPending() const { return form_.FHintWindow->Pending(); }

    TestMainForm form_;
    TKeySender savedSender_{};
    int savedMap_[GestureDirectionCount]{};
    std::vector<DWORD> background_;
};

TEST(GestureDirection, WorkedCases) {
    struct Case {
        int dx, dy;
        TGestureDirection expected;
    };
    const Case cases[] = {
        {3, 3, gdDefault},   {0, 3, gdDefault},      {4, 0, gdRight},     {-4, 0, gdLeft},
        {0, 4, gdDown},      {0, -4, gdUp},          {4, 4, gdRightDown}, {-4, -4, gdLeftUp},
        {4, 1, gdRight},     {4, 2, gdRightDown},    {1, -5, gdUp},       {2, -5, gdRightUp},
        {22, 10, gdRight},   {21, 10, gdRightDown},  {10, 22, gdDown},    {10, 21, gdRightDown},
        {100, 49, gdRight},  {100, 50, gdRightDown}, {-7, -2, gdLeft},    {-7, -3, gdLeftUp},
        {-5, 9, gdLeftDown}, {0, 0, gdDefault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMainMouseF::GetGestureDirection(50, 60, 50 + c.dx, 60 + c.dy), c.expected)
            << "dx " << c.dx << ", dy " << c.dy;
    }
}

TEST_F(GestureTracking, StrokeUpSendsCtrlCAndLeavesTheScreenClean) {
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    EXPECT_EQ(form_.FDirection, gdUp);
    EXPECT_TRUE(LineShown(Region(), 0, -50));
    EXPECT_TRUE(HintPending());
    EXPECT_EQ(form_.FHintWindow->HintText(), "Ctrl + C");
    EXPECT_TRUE(g_keys.empty()) << "nothing is sent before the release";

    form_.Up();
    EXPECT_EQ(g_keys, CtrlC);
    EXPECT_EQ(Region(), background_) << "the indicator is erased at the release";
    EXPECT_FALSE(HintPending());
    EXPECT_FALSE(form_.FGestureDown);
    EXPECT_EQ(form_.FDirection, gdNone);
}

TEST_F(GestureTracking, DirectionChangesEraseAndDrawKeepingDirectionDoesNothing) {
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    const auto up = Region();

    // The same direction again: no drawing, and the tooltip's delay is not restarted.
    form_.FHintWindow->CancelHint();
    form_.Move(X + 1, Y - 60);
    EXPECT_EQ(Region(), up);
    EXPECT_FALSE(HintPending());

    form_.Move(X + 40, Y);
    const auto right = Region();
    EXPECT_FALSE(LineShown(right, 0, -50)) << "the old indicator is erased";
    EXPECT_TRUE(LineShown(right, 50, 0)) << "the new one is drawn";
    EXPECT_TRUE(HintPending());
    EXPECT_EQ(form_.FHintWindow->HintText(), "Ctrl + V");

    // Back within 3 pixels: the Default circle of radius 8.
    form_.Move(X + 2, Y - 1);
    EXPECT_EQ(form_.FDirection, gdDefault);
    const auto home = Region();
    EXPECT_FALSE(LineShown(home, 50, 0));
    EXPECT_EQ(form_.FHintWindow->HintText(), "Default mouse operation");

    form_.Up();
    EXPECT_TRUE(g_keys.empty()) << "Default sends nothing";
    EXPECT_EQ(Region(), background_);
}

TEST_F(GestureTracking, ReleaseBeforeAnyClassifiedMoveSendsAndErasesNothing) {
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Up();
    EXPECT_TRUE(g_keys.empty());
    EXPECT_EQ(Region(), background_);

    // A plain click without a stroke, and moves without a stroke, do nothing either.
    form_.Down(X, Y);
    form_.Move(X, Y - 30);
    EXPECT_EQ(form_.FDirection, gdNone);
    form_.Up();
    EXPECT_TRUE(g_keys.empty());
    EXPECT_EQ(Region(), background_);
}

TEST_F(GestureTracking, ActionOutsideTheTableCancelsTheTooltipAndSendsNothing) {
    for (int value : {-1, 24, 1000}) {
        SCOPED_TRACE(value);
        GestureActionDefine[gdUp] = value;
        form_.Down(X, Y);
        form_.Post(UM_STROKESTART);
        form_.Move(X + 40, Y);  // Right: arms the tooltip
        EXPECT_TRUE(HintPending());
        form_.Move(X, Y - 30);  // Up: no action there
        EXPECT_FALSE(HintPending());
        EXPECT_TRUE(LineShown(Region(), 0, -50)) << "the indicator still follows the stroke";
        form_.Up();
        EXPECT_TRUE(g_keys.empty());
        EXPECT_EQ(Region(), background_);
    }
}

TEST_F(GestureTracking, OptionsSilenceOnlyTheirOwnFeedback) {
    g_b_DrawLine = false;
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    EXPECT_EQ(Region(), background_);
    EXPECT_TRUE(HintPending());
    EXPECT_EQ(form_.FDirection, gdUp);
    form_.Up();
    EXPECT_EQ(g_keys, CtrlC);

    g_keys.clear();
    g_b_DrawLine = true;
    g_b_ShowHint = false;
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    EXPECT_TRUE(LineShown(Region(), 0, -50));
    EXPECT_FALSE(HintPending());
    form_.Up();
    EXPECT_EQ(g_keys, CtrlC);
    EXPECT_EQ(Region(), background_);
}

TEST_F(GestureTracking, MonitoringOffOnlyResets) {
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.FEnabled = false;
    form_.Move(X, Y - 30);
    EXPECT_FALSE(form_.FGestureDown);
    EXPECT_FALSE(form_.FStrokeActive);
    EXPECT_EQ(form_.FDirection, gdNone);
    EXPECT_EQ(Region(), background_);

    // The other button's drag still sets its flag until the next reset; a stroke start
    // without a recorded press starts no stroke.
    form_.Post(UM_STROKESTART);
    form_.Post(UM_OTHERDRAG);
    EXPECT_FALSE(form_.FStrokeActive);
    EXPECT_TRUE(form_.FOtherDrag);
    for (UINT msg :
         {UM_GESTUREDOWN, UM_GESTUREUP, UM_MOUSEMOVE, UM_OTHERDOWN, UM_OTHERUP, UM_WHEEL}) {
        form_.Post(UM_STROKESTART);
        form_.Post(msg, 0, PackPoint(X, Y));
        EXPECT_FALSE(form_.FStrokeActive) << std::hex << msg;
        EXPECT_FALSE(form_.FGestureDown) << std::hex << msg;
    }
    EXPECT_TRUE(g_keys.empty());
}

TEST_F(GestureTracking, OtherButtonDuringAStrokeEndsItWithoutAnAction) {
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    form_.Post(UM_OTHERDOWN);
    EXPECT_EQ(Region(), background_);
    EXPECT_FALSE(HintPending());
    EXPECT_FALSE(form_.FStrokeActive);
    form_.Move(X + 40, Y);
    EXPECT_EQ(Region(), background_) << "moves are no longer followed";
    form_.Up();
    form_.Post(UM_OTHERUP);
    EXPECT_TRUE(g_keys.empty());
    EXPECT_EQ(Region(), background_);
}

TEST_F(GestureTracking, DraggedOtherButtonBeforeThePressLeavesAnOrdinaryStroke) {
    form_.Post(UM_OTHERDOWN);
    form_.Post(UM_OTHERDRAG);
    form_.Down(X, Y);
    EXPECT_TRUE(form_.FGestureDown);
    EXPECT_FALSE(form_.FListMode);
    form_.Post(UM_STROKESTART);
    form_.Move(X, Y - 30);
    EXPECT_TRUE(LineShown(Region(), 0, -50));
    // The other button's release ends the stroke; the gesture release then finds no press.
    form_.Post(UM_OTHERUP);
    EXPECT_EQ(Region(), background_);
    form_.Up();
    EXPECT_TRUE(g_keys.empty());
}

TEST_F(GestureTracking, PressLeftOfThePrimaryMonitorReadsSigned) {
    form_.Down(-10, 300);
    EXPECT_EQ(form_.FOriginX, -10);
    form_.Post(UM_STROKESTART);
    form_.Move(10, 300);
    EXPECT_EQ(form_.FDirection, gdRight);
    form_.Up();
    EXPECT_EQ(g_keys, (std::vector<KeyEvent>{
                          {VK_CONTROL, false}, {'V', false}, {'V', true}, {VK_CONTROL, true}}));

    g_keys.clear();
    form_.Down(200, -20);
    form_.Post(UM_STROKESTART);
    form_.Move(200, 20);
    EXPECT_EQ(form_.FDirection, gdDown);
    form_.Up();
}

TEST_F(GestureTracking, TwoIdenticalDrawingsRestoreTheScreen) {
    for (TGestureDirection d = gdDefault; d <= gdLeftUp; ++d) {
        SCOPED_TRACE(d);
        form_.DrawGestureLine(d, X, Y);
        EXPECT_NE(Region(), background_);
        form_.DrawGestureLine(d, X, Y);
        EXPECT_EQ(Region(), background_);
    }
    form_.DrawGestureLine(gdNone, X, Y);
    form_.DrawGestureLine(-1, X, Y);
    EXPECT_EQ(Region(), background_) << "no indicator outside 0 to 8";
}

TEST_F(GestureTracking, EachIndicatorHasItsShape) {
    // What each direction's indicator covers, relative to the press point: left, top, right,
    // bottom of its circle and line together, and a point halfway along the line.
    struct Shape {
        int left, top, right, bottom, midX, midY;
    };
    const Shape shapes[GestureDirectionCount] = {
        {-8, -8, 8, 8, 0, -8},       // Default: the circle of radius 8 alone
        {-4, -100, 4, 4, 0, -50},    // Up
        {-4, -70, 70, 4, 35, -35},   // RightUp
        {-4, -4, 100, 4, 50, 0},     // Right
        {-4, -4, 70, 70, 35, 35},    // RightDown
        {-4, -4, 4, 100, 0, 50},     // Down
        {-70, -4, 4, 70, -35, 35},   // LeftDown
        {-100, -4, 4, 4, -50, 0},    // Left
        {-70, -70, 4, 4, -35, -35},  // LeftUp
    };
    // The pen is 2 pixels wide: each edge may lie that far off.
    constexpr int Slack = 2;
    for (TGestureDirection d = gdDefault; d <= gdLeftUp; ++d) {
        SCOPED_TRACE(d);
        form_.DrawGestureLine(d, X, Y);
        const auto now = Region();
        form_.DrawGestureLine(d, X, Y);
        RECT drawn{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = Y - 110; y < Y + 110; ++y) {
            for (int x = X - 110; x < X + 110; ++x) {
                if (PixelAt(now, x, y) == PixelAt(background_, x, y)) continue;
                drawn = {std::min<LONG>(drawn.left, x - X), std::min<LONG>(drawn.top, y - Y),
                         std::max<LONG>(drawn.right, x - X), std::max<LONG>(drawn.bottom, y - Y)};
            }
        }
        const Shape& shape = shapes[d];
        EXPECT_NEAR(drawn.left, shape.left, Slack);
        EXPECT_NEAR(drawn.top, shape.top, Slack);
        EXPECT_NEAR(drawn.right, shape.right, Slack);
        EXPECT_NEAR(drawn.bottom, shape.bottom, Slack);
        bool nearMiddle = false;
        for (int dy = -Slack; dy <= Slack; ++dy) {
            for (int dx = -Slack; dx <= Slack; ++dx) {
                nearMiddle = nearMiddle || LineShown(now, shape.midX + dx, shape.midY + dy);
            }
        }
        EXPECT_TRUE(nearMiddle) << "drawn halfway along";
        // Every drawn pixel is the pen's colour XORed over the screen.
        const DWORD mid = PixelAt(now, X + shape.midX, Y + shape.midY);
        if (mid != PixelAt(background_, X + shape.midX, Y + shape.midY)) {
            EXPECT_EQ(mid ^ PixelAt(background_, X + shape.midX, Y + shape.midY), 0xFF00FFu);
        }
    }
}

}  // namespace

namespace {

TEST_F(GestureTracking, StrokeStartWithoutARecordedPressStartsNoStroke) {
    // The corner where a stroke without a press point would be drawn from.
    const auto corner = CaptureScreen(0, 0, 110, 110);
    form_.Post(UM_STROKESTART);
    form_.Move(X + 40, Y);
    EXPECT_FALSE(form_.FStrokeActive);
    EXPECT_FALSE(HintPending());

    // A gesture press taken by the held other button is not recorded; the other button's
    // release ends it, and the stroke the hook then reports belongs to no press.
    const LPARAM at = PackPoint(X, Y);
    form_.Post(UM_OTHERDOWN, 0, at);
    form_.Post(UM_GESTUREDOWN, 0, at);
    form_.Post(UM_OTHERUP, 0, at);
    form_.Post(UM_STROKESTART);
    form_.Move(X + 50, Y);
    form_.Move(X + 100, Y);
    EXPECT_FALSE(form_.FStrokeActive);
    EXPECT_EQ(form_.FDirection, gdNone);
    EXPECT_FALSE(HintPending());
    form_.Up();
    EXPECT_EQ(CaptureScreen(0, 0, 110, 110), corner);
    EXPECT_EQ(Region(), background_);
    // The copy of the copy-mode press aims at no window (the message names none), so it
    // sends nothing; the stroke ran nothing either.
    EXPECT_TRUE(g_keys.empty());
}

TEST_F(GestureTracking, SecondCreateLinePenGivesBackTheFirstScreenDC) {
    HDC first = form_.FScreenDC;
    ASSERT_NE(first, nullptr);
    form_.CreateLinePen();
    // A cache DC still held is never handed out again; one given back cannot be given back twice.
    if (form_.FScreenDC != first) {
        EXPECT_EQ(::ReleaseDC(nullptr, first), 0);
    }
    form_.DrawGestureLine(gdRight, X, Y);
    EXPECT_TRUE(LineShown(Region(), 50, 0)) << "the second pen draws";
    form_.DrawGestureLine(gdRight, X, Y);
    EXPECT_EQ(Region(), background_);
}

// The stroke's area covered by a window that repaints itself.
class StrokeOverWindow : public GestureTracking {
protected:
    void SetUp() override {
        beneath_ = std::make_unique<WindowBeneath>(X - 110, Y - 110, 220, 220);
        ASSERT_NE(beneath_->Handle(), nullptr);
        Settle();
        GestureTracking::SetUp();
    }
    void TearDown() override {
        GestureTracking::TearDown();
        beneath_.reset();
    }
    // Lets the window beneath paint what was uncovered.
    void Settle() {
        PumpMessages();
        beneath_->Settle();
    }
    void WaitForTooltip() {
        ASSERT_TRUE(PumpUntil([this] { return form_.FHintWindow->Showing(); }, 5000));
    }
    bool TooltipGone() const { return !HintPending() && !form_.FHintWindow->Showing(); }
    // Whether the indicator shows at that point, once the window beneath has painted what a
    // tooltip uncovered: until then it is not drawn again.
    bool IndicatorShown(int dx, int dy) {
        Settle();
        return PumpUntil([&] { return LineShown(Region(), dx, dy); }, 2000);
    }
    void StrokeRightDown() {
        form_.Down(X, Y);
        form_.Post(UM_STROKESTART);
        form_.Move(X + 30, Y + 30);
    }

    std::unique_ptr<WindowBeneath> beneath_;
};

TEST_F(StrokeOverWindow, TooltipShowsAtThePressPointPlusFiveAndLeavesNoPiece) {
    StrokeRightDown();
    WaitForTooltip();
    const RECT shown = form_.FHintWindow->BoundsRect();
    EXPECT_EQ(shown.left, X + 5);
    EXPECT_EQ(shown.top, Y + 5);
    EXPECT_EQ(form_.FHintWindow->Caption(), "Ctrl + F");
    // Its pale yellow on the screen, inside its bottom-left corner, off the line.
    const auto now = Region();
    EXPECT_EQ(PixelAt(now, shown.left + 1, shown.bottom - 2), 0xFFFFE1u);
    EXPECT_TRUE(LineShown(now, 50, 50)) << "the indicator past the tooltip";

    form_.Up();
    Settle();
    EXPECT_EQ(g_keys, CtrlF);
    EXPECT_TRUE(TooltipGone());
    EXPECT_EQ(Region(), background_) << "no piece of the line where the tooltip was";
}

TEST_F(StrokeOverWindow, EveryEndOfAStrokeErasesItAndCancelsItsTooltip) {
    struct StrokeEnd {
        const char* name;
        std::vector<UINT> before;  // before the gesture press
        UINT end;                  // the message that ends or drops the stroke
        std::vector<UINT> rest;    // the buttons' remaining releases
        bool acts;
    };
    const StrokeEnd ends[] = {
        {"its release", {}, UM_GESTUREUP, {UM_OTHERUP}, true},
        {"the other button pressed", {}, UM_OTHERDOWN, {UM_GESTUREUP, UM_OTHERUP}, false},
        {"the other button released, its press not recorded",
         {},
         UM_OTHERUP,
         {UM_GESTUREUP},
         false},
        {"the dragged other button released",
         {UM_OTHERDOWN, UM_OTHERDRAG},
         UM_OTHERUP,
         {UM_GESTUREUP},
         false},
        {"a wheel turn", {}, UM_WHEEL, {UM_GESTUREUP}, false},
        {"a new gesture press, the release lost", {}, UM_GESTUREDOWN, {UM_GESTUREUP}, false},
    };
    const LPARAM at = PackPoint(X, Y);
    for (const StrokeEnd& end : ends) {
        for (bool shown : {false, true}) {
            SCOPED_TRACE(std::string(end.name) + (shown ? ", tooltip shown" : ", tooltip pending"));
            g_keys.clear();
            for (UINT msg : end.before) form_.Post(msg, 0, at);
            StrokeRightDown();
            ASSERT_TRUE(IndicatorShown(50, 50));
            if (shown) WaitForTooltip();

            form_.Post(end.end, 0, at);
            Settle();
            EXPECT_FALSE(form_.FStrokeActive);
            EXPECT_TRUE(TooltipGone());
            EXPECT_EQ(Region(), background_);

            for (UINT msg : end.rest) form_.Post(msg, 0, at);
            Settle();
            EXPECT_TRUE(TooltipGone());
            EXPECT_EQ(Region(), background_);
            EXPECT_EQ(g_keys, end.acts ? CtrlF : std::vector<KeyEvent>{});
            form_.ResetMouseState();
        }
    }
}

TEST_F(StrokeOverWindow, DirectionChangeUnderAShownTooltipLeavesNoPiece) {
    struct Turn {
        int fromX, fromY, toX, toY;
    };
    // RightDown runs under the tooltip and Right does not: each way round.
    const Turn turns[] = {{30, 30, 60, 0}, {60, 0, 30, 30}, {30, 30, 1, 1}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.toX << ", " << turn.toY);
        g_keys.clear();
        form_.Down(X, Y);
        form_.Post(UM_STROKESTART);
        form_.Move(X + turn.fromX, Y + turn.fromY);
        WaitForTooltip();
        form_.Move(X + turn.toX, Y + turn.toY);
        EXPECT_TRUE(HintPending()) << "armed again for the new direction";
        Settle();
        form_.Up();
        Settle();
        EXPECT_TRUE(TooltipGone());
        EXPECT_EQ(Region(), background_);
    }
}

TEST_F(StrokeOverWindow, ATurnedLineIsDrawnWhereTheTooltipStoodOnceThatIsPainted) {
    // RightDown mapped to no action: no tooltip of its own comes over the spot.
    GestureActionDefine[gdRightDown] = -1;
    form_.Down(X, Y);
    form_.Post(UM_STROKESTART);
    form_.Move(X + 60, Y);
    WaitForTooltip();
    const RECT stood = form_.FHintWindow->BoundsRect();
    form_.Move(X + 30, Y + 30);
    EXPECT_FALSE(form_.FHintWindow->Showing());
    // A point of the RightDown line inside where the tooltip stood.
    const int d = (stood.top - Y + stood.bottom - Y) / 2;
    ASSERT_LT(stood.left, X + d);
    ASSERT_LT(X + d, stood.right);
    EXPECT_TRUE(IndicatorShown(d, d));
    EXPECT_TRUE(LineShown(Region(), 60, 60)) << "and the rest of it";
    form_.Up();
    Settle();
    EXPECT_TRUE(g_keys.empty());
    EXPECT_EQ(Region(), background_);
}

TEST_F(StrokeOverWindow, NewPressAfterALostReleaseStrokesFromItsOwnPoint) {
    StrokeRightDown();
    WaitForTooltip();
    form_.Down(X - 40, Y);  // the release was lost
    Settle();
    EXPECT_EQ(form_.FDirection, gdNone);
    EXPECT_EQ(Region(), background_);
    form_.Post(UM_STROKESTART);
    form_.Move(X - 40 + 40, Y - 2);
    EXPECT_EQ(form_.FDirection, gdRight);
    ASSERT_TRUE(IndicatorShown(10, 0)) << "drawn from the new press point";
    const auto right = Region();
    EXPECT_FALSE(LineShown(right, 50, 50)) << "nothing of the old stroke drawn again";
    form_.Up();
    Settle();
    EXPECT_EQ(Region(), background_);
    EXPECT_EQ(g_keys, (std::vector<KeyEvent>{
                          {VK_CONTROL, false}, {'V', false}, {'V', true}, {VK_CONTROL, true}}));
}

}  // namespace
