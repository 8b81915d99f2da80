/*
 * Supplies two building blocks for modal loops. IsDialogKeyMessage takes a message before normal
 * dispatch and handles Enter on a push button itself, leaving the rest to the dialog manager.
 * DisableThreadWindows walks the thread's top-level windows and collects those it disabled.
 */
#include "platform/ModalSupport.h"

namespace platform {

namespace {

// A push button answers with one of two codes, depending on whether it is the default one at the
// moment; either counts.
bool IsPushButton(HWND window) {
    const LRESULT code = ::SendMessageA(window, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

struct Disabling {
    HWND except;
    bool visibleOnly;
    std::vector<HWND> windows;
};

// Records only windows that were enabled, so enabling the returned list later does not wake one
// that was already disabled.
BOOL CALLBACK DisableOne(HWND window, LPARAM context) {
    auto* state = reinterpret_cast<Disabling*>(context);
    if (window != state->except && ::IsWindowEnabled(window) &&
        (!state->visibleOnly || ::IsWindowVisible(window))) {
        ::EnableWindow(window, FALSE);
        state->windows.push_back(window);
    }
    return TRUE;
}

}  // namespace

bool IsDialogKeyMessage(HWND dialog, MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        // The click goes to the button's direct parent, so a button on a nested page reports to
        // that page and not to the outer dialog.
        if (focus && ::IsChild(dialog, focus) && ::IsWindowEnabled(focus) && IsPushButton(focus)) {
            // The dialog manager sends Enter to the default button even when another
            // push button has the focus, unless the default has followed the focus.
            ::SendMessageA(::GetParent(focus), WM_COMMAND,
                           MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                           reinterpret_cast<LPARAM>(focus));
            return true;
        }
    }
    return ::IsDialogMessageA(dialog, &msg) != FALSE;
}

std::vector<HWND> DisableThreadWindows(HWND except, bool visibleOnly) {
    Disabling state{except, visibleOnly, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(&state));
    return state.windows;
}

}  // namespace platform
