// Stroke classification, the on-screen indicator, the gesture tooltip and the action.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"

namespace {

constexpr COLORREF LineColor = 0x00FF00FF;
// How often, and how many times at most, the area that a tooltip uncovered is checked for
// its repaint before the indicator is drawn again.
constexpr UINT RepaintCheck = 20;
constexpr int RepaintChecks = 12;

// Start and end of each direction's line, relative to the press point.
struct LineOffsets {
    int startX, startY, endX, endY;
};
constexpr LineOffsets DirectionLines[GestureDirectionCount] = {
    {0, 0, 0, 0},        // Default: a circle only
    {0, -4, 0, -100},    // Up
    {3, -3, 70, -70},    // RightUp
    {4, 0, 100, 0},      // Right
    {3, 3, 70, 70},      // RightDown
    {0, 3, 0, 100},      // Down
    {-3, 3, -70, 70},    // LeftDown
    {-4, 0, -100, 0},    // Left
    {-3, -3, -70, -70},  // LeftUp
};

// A search for a visible window over an area that still has to paint some of itself.
struct RepaintSearch {
    RECT area;
    bool pending;
};

BOOL CALLBACK FindUnpainted(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<RepaintSearch*>(param);
    RECT bounds, common;
    if (!::IsWindowVisible(window) || !::GetWindowRect(window, &bounds) ||
        !::IntersectRect(&common, &bounds, &search->area)) {
        return TRUE;
    }
    if (::GetUpdateRect(window, nullptr, FALSE)) search->pending = true;
    return !search->pending;
}

BOOL CALLBACK FindUnpaintedTopLevel(HWND window, LPARAM param) {
    if (!FindUnpainted(window, param)) return FALSE;
    // The windows inside it paint themselves: an edit box in its frame, say.
    if (::IsWindowVisible(window)) ::EnumChildWindows(window, &FindUnpainted, param);
    return !reinterpret_cast<RepaintSearch*>(param)->pending;
}

}  // namespace

// ---- classification, indicator, tooltip and action --------------------------

TGestureDirection TMainMouseF::GetGestureDirection(int x0, int y0, int x, int y) {
    const int dx = x - x0;
    const int dy = y - y0;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    const int hx = ax / 2;
    const int hy = ay / 2;
    if (ax < 4 && ay < 4) return gdDefault;
    if (hy > ax) return dy > 0 ? gdDown : gdUp;
    if (ay < hx) return dx > 0 ? gdRight : gdLeft;
    if (dx > 0) return dy > 0 ? gdRightDown : gdRightUp;
    return dy > 0 ? gdLeftDown : gdLeftUp;
}

void TMainMouseF::ShowGestureHint(TGestureDirection d) {
    if (!g_b_ShowHint || !FHintWindow) return;
    if (d < 0 || d >= GestureDirectionCount) return;
    const int i = GestureActionDefine[d];
    if (!IsMouseActionIndex(i)) {
        FHintWindow->CancelHint();
        return;
    }
    FHintWindow->ShowHintDelayed(MouseAction[i].KeyText, FOriginX + 5, FOriginY + 5);
}

void TMainMouseF::ExecuteGestureAction(TGestureDirection d) {
    if (d < 0 || d >= GestureDirectionCount) return;
    const int i = GestureActionDefine[d];
    if (!IsMouseActionIndex(i)) return;
    if (MouseAction[i].Handler) MouseAction[i].Handler();
}

void TMainMouseF::HideShownHint() {
    if (!FHintWindow || !FHintWindow->Showing()) return;
    const RECT covered = FHintWindow->BoundsRect();
    FHintWindow->ReleaseHandle();
    RECT area;
    ::UnionRect(&area, &FRepaintArea, &covered);
    FRepaintArea = area;
    // Painted again from what the windows beneath hold, also where bits were saved.
    ::RedrawWindow(nullptr, &covered, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    FRepaintTicks = 0;
    FQuietTicks = 0;
    FRepaintTimer.OnTimer = [this] { RepaintTimerTimer(); };
    FRepaintTimer.SetInterval(RepaintCheck);
    FRepaintTimer.SetEnabled(true);
}

void TMainMouseF::EraseIndicator() {
    if (FDrawnDirection != gdNone && FHintWindow && FHintWindow->Showing()) {
        // The tooltip stands over part of it: those pixels are the tooltip's now.
        const RECT covered = FHintWindow->BoundsRect();
        RECT hole;
        ::UnionRect(&hole, &FDrawnHole, &covered);
        FDrawnHole = hole;
    }
    DrawGestureLine(FDrawnDirection, FOriginX, FOriginY);
    FDrawnDirection = gdNone;
    FDrawnHole = RECT{0, 0, 0, 0};
}

void TMainMouseF::DrawIndicator() {
    // The last direction waits for the repaint; the timer draws it (RepaintTimerTimer).
    if (!::IsRectEmpty(&FRepaintArea)) return;
    DrawGestureLine(FDirection, FOriginX, FOriginY);
    FDrawnDirection = FDirection;
}

bool TMainMouseF::RepaintPending(const RECT& area) {
    RepaintSearch search{area, false};
    if (::GetUpdateRect(::GetDesktopWindow(), nullptr, FALSE)) return true;
    ::EnumWindows(&FindUnpaintedTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.pending;
}

void TMainMouseF::RepaintTimerTimer() {
    ++FRepaintTicks;
    // Painted means no update left at two checks in a row: the second lets the painting
    // reach the screen. A window that never paints is waited for a few checks only; what it
    // still owes stays out of the indicator.
    FQuietTicks = RepaintPending(FRepaintArea) ? 0 : FQuietTicks + 1;
    const bool painted = FQuietTicks >= 2;
    if (!painted && FRepaintTicks < RepaintChecks) return;
    FRepaintTimer.SetEnabled(false);
    const RECT unpainted = painted ? RECT{0, 0, 0, 0} : FRepaintArea;
    FRepaintArea = RECT{0, 0, 0, 0};
    if (!FStrokeActive || FListMode || FCancelled || FDrawnDirection != gdNone) return;
    FDrawnHole = unpainted;
    DrawIndicator();
}

void TMainMouseF::CreateLinePen() {
    // A second call gives back the screen's device context and the pen of the first.
    DeleteLinePen();
    FLinePen.reset(::CreatePen(PS_SOLID, 2, LineColor));
    FScreenDC = ::GetDC(nullptr);
    ::SelectObject(FScreenDC, ::GetStockObject(NULL_BRUSH));
    ::SetROP2(FScreenDC, R2_XORPEN);
    ::SelectObject(FScreenDC, FLinePen.get());
}

void TMainMouseF::DeleteLinePen() {
    if (FScreenDC) {
        ::ReleaseDC(nullptr, FScreenDC);
        FScreenDC = nullptr;
    }
    FLinePen.reset();
}

void TMainMouseF::DrawGestureLine(TGestureDirection d, int x, int y) {
    if (!g_b_DrawLine) return;
    if (d < 0 || d >= GestureDirectionCount) return;
    // Never where the indicator's hole is: what is not on the screen of it.
    const bool clipped = !::IsRectEmpty(&FDrawnHole);
    if (clipped) {
        ::ExcludeClipRect(FScreenDC, FDrawnHole.left, FDrawnHole.top, FDrawnHole.right,
                          FDrawnHole.bottom);
    }
    if (d == gdDefault) {
        ::Ellipse(FScreenDC, x - 8, y - 8, x + 8, y + 8);
    } else {
        const LineOffsets& line = DirectionLines[d];
        ::Ellipse(FScreenDC, x - 4, y - 4, x + 4, y + 4);
        ::MoveToEx(FScreenDC, x + line.startX, y + line.startY, nullptr);
        ::LineTo(FScreenDC, x + line.endX, y + line.endY);
    }
    if (clipped) ::SelectClipRgn(FScreenDC, nullptr);
}
