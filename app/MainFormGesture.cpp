// Stroke classification, the on-screen indicator, the gesture tooltip and the action.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"

namespace {

constexpr COLORREF LineColor = 0x00FF00FF;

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
    ::UnionRect(&area, &FHintArea, &covered);
    FHintArea = area;
    // Painted again from what the windows beneath hold, also where bits were saved.
    ::RedrawWindow(nullptr, &covered, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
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
    // Never where a tooltip of this stroke was: see HideShownHint.
    const bool clipped = !::IsRectEmpty(&FHintArea);
    if (clipped) {
        ::ExcludeClipRect(FScreenDC, FHintArea.left, FHintArea.top, FHintArea.right,
                          FHintArea.bottom);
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
