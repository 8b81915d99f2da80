#include "platform/Form.h"

#include <vector>

#include "platform/Application.h"
#include "resources/resource.h"

namespace platform {

namespace {

void RegisterFormClass(const TWindowParams& params, WNDPROC procedure) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (::GetClassInfoExA(instance, params.ClassName, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = params.ClassStyle;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPICON));
    wc.hbrBackground = params.Background;
    wc.lpszClassName = params.ClassName;
    ::RegisterClassExA(&wc);
}

struct DisabledWindows {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableThreadWindow(HWND window, LPARAM context) {
    auto* state = reinterpret_cast<DisabledWindows*>(context);
    if (window != state->except && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
        ::EnableWindow(window, FALSE);
        state->windows.push_back(window);
    }
    return TRUE;
}

}  // namespace

TForm::~TForm() {
    // OnDestroy is not run here: the derived members are gone by now. The
    // application runs it for its forms before it destroys them.
    DestroyHandle();
}

void TForm::CreateHandle(const TWindowParams& params) {
    RegisterFormClass(params, &TForm::WindowProc);
    ::CreateWindowExA(params.ExStyle, params.ClassName, "", params.Style, params.Left, params.Top,
                      params.Width, params.Height, params.Parent, params.Menu,
                      ::GetModuleHandleA(nullptr), this);
}

void TForm::DestroyHandle() {
    if (handle_) {
        HWND window = handle_;
        ::DestroyWindow(window);
        handle_ = nullptr;
    }
}

void TForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate();
    } catch (...) {
        Application().HandleException();
    }
}

void TForm::DoDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!OnDestroy) return;
    try {
        OnDestroy();
    } catch (...) {
        Application().HandleException();
    }
}

void TForm::Show() {
    if (!handle_ || Visible()) return;
    ::ShowWindow(handle_, SW_SHOW);
    if (OnShow) OnShow();
}

void TForm::Hide() {
    if (!handle_ || !Visible()) return;
    ::ShowWindow(handle_, SW_HIDE);
    if (OnHide) OnHide();
}

bool TForm::Visible() const {
    return handle_ && ::IsWindowVisible(handle_);
}

std::string TForm::Caption() const {
    if (!handle_) return {};
    const int length = ::GetWindowTextLengthA(handle_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void TForm::SetCaption(const std::string& caption) {
    if (handle_) ::SetWindowTextA(handle_, caption.c_str());
}

void TForm::Close() {
    if (inModal_) {
        modalResult_ = mrCancel;
        return;
    }
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (!canClose) return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(action);
    if (action == TCloseAction::caNone) return;
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else {
        Hide();
    }
}

int TForm::ShowModal() {
    // Only the application's other visible windows are disabled while the form is up.
    DisabledWindows disabled{handle_, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableThreadWindow,
                        reinterpret_cast<LPARAM>(&disabled));
    modalResult_ = mrNone;
    inModal_ = true;
    Show();
    ::SetForegroundWindow(handle_);
    MSG msg;
    while (modalResult_ == mrNone && Visible() && !Application().Terminated()) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!::IsDialogMessageA(handle_, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    inModal_ = false;
    for (HWND window : disabled.windows) ::EnableWindow(window, TRUE);
    Hide();
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::Dispatch(TMessage& message) {
    DefaultHandler(message);
}

void TForm::DefaultHandler(TMessage& message) {
    message.Result = ::DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TForm* form = nullptr;
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        form = static_cast<TForm*>(create->lpCreateParams);
        form->handle_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else {
        form = reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!form) return ::DefWindowProcA(window, msg, wParam, lParam);

    TMessage message{msg, wParam, lParam, 0};
    try {
        if (msg == WM_CLOSE) {
            form->Close();
        } else {
            form->Dispatch(message);
        }
    } catch (...) {
        // No exception crosses the window procedure: show it and go on.
        Application().HandleException();
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
    }
    return message.Result;
}

}  // namespace platform
