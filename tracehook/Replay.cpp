/*
 * Sends both button events in one call, so no other input falls between them.
 */
#include "tracehook/Replay.h"

#include "tracehook/HookLogic.h"

bool ReplayRightClick(SendInputCall send) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dwExtraInfo = ReplayMarker;
    }
    // No move flag is set, so the click lands where the cursor is now.
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    const UINT sent = send(2, inputs, sizeof(INPUT));
    if (sent == 2) return true;
    if (sent == 1) send(1, &inputs[1], sizeof(INPUT));
    return false;
}
