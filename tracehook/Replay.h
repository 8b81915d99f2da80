// Gives a swallowed right click back to the applications with SendInput.
#pragma once

#include <windows.h>

using SendInputCall = UINT(WINAPI*)(UINT count, LPINPUT inputs, int size);

// Sends the press and the release, marked so that the hook lets them pass. When
// only the press went in, the release is sent alone, so that no application is
// left with the button held. True when the whole click was sent.
bool ReplayRightClick(SendInputCall send = &::SendInput);
