#include "platform/TrayIcon.h"

#include <shellapi.h>

#include <cstring>

#include "platform/Application.h"

namespace platform {

namespace {

constexpr const char* TrayWindowClass = "TTrayIconWindow";

void RegisterTrayWindowClass(WNDPROC procedure) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExA(instance, TrayWindowClass, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = TrayWindowClass;
    ::RegisterClassExA(&wc);
}

}  // namespace

TTrayIcon::TTrayIcon(TForm& owner)
    : owner_(owner), taskbarCreated_(::RegisterWindowMessageA("TaskbarCreated")) {
    RegisterTrayWindowClass(&TTrayIcon::WindowProc);
    // A hidden top-level window, not a message-only one: only those hear the
    // shell's "TaskbarCreated" broadcast.
    window_ = ::CreateWindowExA(WS_EX_TOOLWINDOW, TrayWindowClass, "", WS_POPUP, 0, 0, 0, 0,
                                owner.Handle(), nullptr, ::GetModuleHandleA(nullptr), this);
}

TTrayIcon::~TTrayIcon() {
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    if (window_) {
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        Remove();
        ::DestroyWindow(window_);
    }
}

void TTrayIcon::SetHint(const std::string& hint) {
    hint_ = hint;
    if (added_) Update(NIM_MODIFY);
}

void TTrayIcon::SetIcons(TImageList* icons) {
    icons_ = icons;
    if (added_) Update(NIM_MODIFY);
}

void TTrayIcon::SetIconIndex(int index) {
    iconIndex_ = index;
    if (added_) Update(NIM_MODIFY);
}

HICON TTrayIcon::CurrentIcon() const {
    return added_ && icons_ ? icons_->Icon(iconIndex_) : nullptr;
}

void TTrayIcon::SetVisible(bool visible) {
    visible_ = visible;
    if (visible) {
        if (!added_) Update(NIM_ADD);
    } else {
        Remove();
    }
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    // A menu that goes is dropped here, so it is never shown afterwards.
    if (popupMenu_) popupMenu_->AddFreeNotification(this, [this] { popupMenu_ = nullptr; });
}

namespace {

// The window that takes the user's input for this one: the window itself while it is
// enabled, else the uppermost shown and enabled window that it owns (a modal dialog, an
// error box), else its last active pop-up.
HWND FrontWindowOf(HWND window) {
    if (::IsWindowEnabled(window)) return window;
    for (HWND w = ::GetTopWindow(nullptr); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::GetWindow(w, GW_OWNER) == window && ::IsWindowVisible(w) && ::IsWindowEnabled(w)) {
            return w;
        }
    }
    return ::GetLastActivePopup(window);
}

}  // namespace

void TTrayIcon::Restore() {
    if (OnRestore) OnRestore();
    if (!owner_.Visible()) return;
    // A dialog or an error box that the window owns comes to the front in its place, as a
    // click on a disabled window's task-bar button brings it, and stays above the window.
    HWND front = FrontWindowOf(owner_.Handle());
    if (front != owner_.Handle()) ::BringWindowToTop(front);
    ::SetForegroundWindow(front);
}

void TTrayIcon::Minimize() {
    if (OnMinimize) OnMinimize();
}

void TTrayIcon::IconMouse(UINT mouseMessage) {
    TIconMouse event = TIconMouse::imNone;
    if (mouseMessage == WM_LBUTTONUP) event = TIconMouse::imLeftClickUp;
    if (mouseMessage == WM_RBUTTONUP) event = TIconMouse::imRightClickUp;
    if (event == TIconMouse::imNone) return;
    if (event == RestoreOn) Restore();
    if (event == PopupMenuOn && popupMenu_) {
        POINT at;
        ::GetCursorPos(&at);
        popupMenu_->Popup(at.x, at.y, window_);
    }
}

void TTrayIcon::Update(DWORD operation) {
    if (!window_) return;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = IconId;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = CallbackMessage;
    const size_t length = hint_.size() < sizeof(data.szTip) ? hint_.size() : sizeof(data.szTip) - 1;
    std::memcpy(data.szTip, hint_.data(), length);
    if (HICON icon = icons_ ? icons_->Icon(iconIndex_) : nullptr) {
        data.uFlags |= NIF_ICON;
        data.hIcon = icon;
    }
    const BOOL done = ::Shell_NotifyIconA(operation, &data);
    if (operation == NIM_ADD) added_ = done != FALSE;
}

void TTrayIcon::Remove() {
    if (!added_) return;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = IconId;
    ::Shell_NotifyIconA(NIM_DELETE, &data);
    added_ = false;
}

LRESULT CALLBACK TTrayIcon::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* icon = reinterpret_cast<TTrayIcon*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!icon) return ::DefWindowProcA(window, msg, wParam, lParam);
    try {
        if (msg == CallbackMessage) {
            icon->IconMouse(static_cast<UINT>(lParam));
            return 0;
        }
        if (msg == icon->taskbarCreated_) {
            // The shell restarted and forgot the icon.
            icon->added_ = false;
            if (icon->visible_) icon->Update(NIM_ADD);
            return 0;
        }
        if (msg == WM_DESTROY) {
            // The owner's window goes, and the icon with it.
            icon->Remove();
            icon->window_ = nullptr;
            ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        }
    } catch (...) {
        // No exception crosses the window procedure: show it and go on.
        Application().HandleException();
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace platform
