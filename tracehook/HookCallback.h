// What the hook callback does with one event, its system calls included: the window
// under a press, whether our input reaches it, the decision and the posts to the
// program's window. Tracehook.dll's callback runs it; the benchmark times it.
#pragma once

#include <windows.h>

#include "tracehook/HookLogic.h"
#include "tracehook/Integrity.h"

struct HookContext {
    HWND window = nullptr;  // the program's window, which gets the posts
    DWORD ownLevel = 0;     // our integrity level, read when the hook is enabled
    LevelCache levels;      // the last other process under a press
    HookState state;
};

// Posts what is decided and returns the decision (swallow, replay). Never blocks
// and allocates nothing.
HookDecision HandleMouseEvent(HookContext& context, WPARAM message, const MSLLHOOKSTRUCT& event);
