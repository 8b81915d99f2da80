// The hook's decisions as a pure function of its state and one mouse event.
// Gesture button = right, other button = left. The Win32 plumbing around it
// (Tracehook.cpp) only posts what is decided here, swallows or passes the event
// and replays a right click when told to.
#pragma once

#include <windows.h>

#include <array>

// dwExtraInfo of the right click that the hook replays; such events pass untouched.
constexpr ULONG_PTR ReplayMarker = 0x54524B48;  // "TRKH"

// A press becomes a stroke once the pointer is this far from the press point along
// either axis: the program classifies anything nearer as no direction.
constexpr int StrokeSquare = 4;

// One message to post to the program's window.
struct HookPost {
    UINT message = 0;
    bool windowAtPoint = false;  // WParam = the window under the event's point, else 0
    LPARAM lParam = 0;
};

struct HookDecision {
    // The most one event can need: a move that is the other button's drag, the
    // gesture press's stroke start and its first move.
    static constexpr int MaxPosts = 3;
    std::array<HookPost, MaxPosts> posts{};
    int postCount = 0;
    bool swallow = false;      // the event does not reach the applications
    bool replayClick = false;  // give the swallowed right click back to the applications

    // Never writes past the buffer, whatever the order of the events.
    void Post(UINT message, bool windowAtPoint, LPARAM lParam) {
        if (postCount < MaxPosts) posts[postCount++] = HookPost{message, windowAtPoint, lParam};
    }
};

struct HookState {
    // The system's drag distance (SM_CXDRAG, SM_CYDRAG), read when the hook is enabled.
    int dragWidth = 4;
    int dragHeight = 4;

    // Gesture button.
    bool gestureDown = false;
    POINT gestureFrom{};
    bool stroke = false;  // left the square; UM_STROKESTART posted
    bool chord = false;   // the other button or the wheel took part: no click to give back

    // Other button.
    bool otherDown = false;
    POINT otherFrom{};
    bool otherSwallowed = false;    // pressed during a gesture press: its release is swallowed too
    bool otherDragPending = false;  // UM_OTHERDRAG may still come for this press
    bool otherDragged = false;      // UM_OTHERDRAG posted: a selection, which the wheel scrolls
};

// Decides one WH_MOUSE_LL event (message = the hook's wParam). Allocates nothing.
// injectable: whether input injected by us reaches the window under a gesture
// press; when it does not, the press could not be given back, so it passes.
HookDecision Decide(HookState& state, WPARAM message, const MSLLHOOKSTRUCT& event,
                    bool injectable = true);
