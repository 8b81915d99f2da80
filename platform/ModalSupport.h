// What the modal loops of ours share: a dialog's keys, and the thread's other windows
// disabled while a modal window is up.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

// The keys of a dialog-like form: Tab, the arrows and access keys move the focus; Enter
// clicks a focused push button, as in a Windows dialog, and otherwise the default
// button; Esc the cancel button. True when the message was handled so.
bool IsDialogKeyMessage(HWND dialog, MSG& msg);

// Disables the thread's enabled top-level windows except one (only the visible ones
// when visibleOnly) and returns them, to be enabled again when the modal window goes.
std::vector<HWND> DisableThreadWindows(HWND except, bool visibleOnly);

}  // namespace platform
