#include "tracehook/HookCallback.h"

HookDecision HandleMouseEvent(HookContext& context, WPARAM message, const MSLLHOOKSTRUCT& event) {
    // The window under a press, looked up once; moves and the wheel need none.
    const bool press = message == WM_RBUTTONDOWN || message == WM_LBUTTONDOWN;
    const HWND under = press ? ::WindowFromPoint(event.pt) : nullptr;
    // A gesture press over a window that injected input cannot reach is left alone.
    const bool injectable = message != WM_RBUTTONDOWN || event.dwExtraInfo == ReplayMarker ||
                            InjectionReaches(under, context.ownLevel, context.levels);
    const HookDecision decision = Decide(context.state, message, event, injectable);
    for (int i = 0; i < decision.postCount; ++i) {
        const HookPost& post = decision.posts[i];
        const HWND wParamWindow = !post.windowAtPoint ? nullptr
                                  : press             ? under
                                                      : ::WindowFromPoint(event.pt);
        ::PostMessageA(context.window, post.message, reinterpret_cast<WPARAM>(wParamWindow),
                       post.lParam);
    }
    return decision;
}
