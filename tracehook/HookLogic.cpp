#include "tracehook/HookLogic.h"

#include <cstdlib>

#include "tracehook/HookMessages.h"

namespace {

LPARAM PointOf(const MSLLHOOKSTRUCT& event) {
    return PackPoint(event.pt.x, event.pt.y);
}

// Moved past the drag distance, as the system measures it for a drag.
bool Beyond(POINT from, POINT to, int width, int height) {
    return std::abs(to.x - from.x) > width || std::abs(to.y - from.y) > height;
}

bool OutsideStrokeSquare(POINT from, POINT to) {
    return std::abs(to.x - from.x) >= StrokeSquare || std::abs(to.y - from.y) >= StrokeSquare;
}

void GestureDown(HookState& s, const MSLLHOOKSTRUCT& event, bool injectable, HookDecision& d) {
    if (!injectable) {
        // Swallowed, it could not be given back, and no keys of ours would reach the
        // window: the press passes unreported, and so does its release (no press held).
        s.gestureDown = false;
        return;
    }
    s.gestureDown = true;
    s.gestureFrom = event.pt;
    s.stroke = false;
    // A press while the other button is held belongs to the history window, not to a click.
    s.chord = s.otherDown;
    s.otherDragPending = false;
    d.Post(UM_GESTUREDOWN, true, PointOf(event));
    d.swallow = true;
}

void GestureUp(HookState& s, const MSLLHOOKSTRUCT& event, HookDecision& d) {
    // A release whose press this hook never saw (pressed before enabling) is the application's.
    if (!s.gestureDown) return;
    s.gestureDown = false;
    d.Post(UM_GESTUREUP, false, PointOf(event));
    d.swallow = true;
    d.replayClick = !s.stroke && !s.chord;
}

void OtherDown(HookState& s, const MSLLHOOKSTRUCT& event, HookDecision& d) {
    s.otherDown = true;
    s.otherFrom = event.pt;
    s.otherSwallowed = s.gestureDown;
    s.otherDragPending = !s.gestureDown;
    s.otherDragged = false;
    if (s.gestureDown) s.chord = true;
    d.Post(UM_OTHERDOWN, true, PointOf(event));
    d.swallow = s.otherSwallowed;
}

void OtherUp(HookState& s, const MSLLHOOKSTRUCT& event, HookDecision& d) {
    if (!s.otherDown) return;
    s.otherDown = false;
    s.otherDragPending = false;
    s.otherDragged = false;
    d.Post(UM_OTHERUP, false, PointOf(event));
    d.swallow = s.otherSwallowed;
}

void Move(HookState& s, const MSLLHOOKSTRUCT& event, HookDecision& d) {
    if (s.otherDragPending && Beyond(s.otherFrom, event.pt, s.dragWidth, s.dragHeight)) {
        s.otherDragPending = false;
        s.otherDragged = true;
        d.Post(UM_OTHERDRAG, false, PointOf(event));
    }
    if (!s.gestureDown) return;
    if (!s.stroke && OutsideStrokeSquare(s.gestureFrom, event.pt)) {
        s.stroke = true;
        d.Post(UM_STROKESTART, false, PointOf(event));
    }
    if (s.stroke) d.Post(UM_MOUSEMOVE, false, PointOf(event));
}

void Wheel(HookState& s, const MSLLHOOKSTRUCT& event, HookDecision& d) {
    // Ordinary scrolling stays the application's, and so does scrolling while a
    // dragged other button selects; during a gesture press the wheel is ours.
    if (!s.gestureDown && (!s.otherDown || s.otherDragged)) return;
    if (s.gestureDown) s.chord = true;
    const auto delta = static_cast<SHORT>(HIWORD(event.mouseData));
    d.Post(UM_WHEEL, false, static_cast<LPARAM>(delta));
    d.swallow = true;
}

}  // namespace

HookDecision Decide(HookState& state, WPARAM message, const MSLLHOOKSTRUCT& event,
                    bool injectable) {
    HookDecision decision;
    if (event.dwExtraInfo == ReplayMarker) return decision;
    switch (message) {
        case WM_RBUTTONDOWN:
            GestureDown(state, event, injectable, decision);
            break;
        case WM_RBUTTONUP:
            GestureUp(state, event, decision);
            break;
        case WM_LBUTTONDOWN:
            OtherDown(state, event, decision);
            break;
        case WM_LBUTTONUP:
            OtherUp(state, event, decision);
            break;
        case WM_MOUSEMOVE:
            Move(state, event, decision);
            break;
        case WM_MOUSEWHEEL:
            Wheel(state, event, decision);
            break;
        default:
            break;
    }
    return decision;
}
