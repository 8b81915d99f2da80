#include "platform/Application.h"

#include <utility>

#include "platform/Exception.h"
#include "platform/Handle.h"
#include "platform/ModalSupport.h"

namespace platform {

namespace {

// Tab, Enter, Esc and access keys of a form built from a template work as in a dialog.
bool IsFormDialogMessage(MSG& msg) {
    if (!msg.hwnd) return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    TForm* form = TForm::FromHandle(root);
    return form && form->FromTemplate() && IsDialogKeyMessage(root, msg);
}

void DispatchOne(MSG& msg) {
    if (IsFormDialogMessage(msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

// An error box is captioned with the program's title, so a search for the main window
// by that title can meet the box first. The box passes the program's own messages
// (the WM_APP range, which a message box never uses) on to the main form.
constexpr const char* BoxProcProperty = "TraceletBoxProc";
HWND g_boxTarget = nullptr;
// The window that owns the box being shown.
HWND g_boxOwner = nullptr;

LRESULT CALLBACK ErrorBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropA(box, BoxProcProperty));
    if (msg >= WM_APP && msg <= 0xBFFF) {
        if (::IsWindow(g_boxTarget)) ::PostMessageA(g_boxTarget, msg, wParam, lParam);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropA(box, BoxProcProperty);
    }
    return ::CallWindowProcA(previous, box, msg, wParam, lParam);
}

// Catches the error box as it is activated, on this thread only.
LRESULT CALLBACK ErrorBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char name[16] = {};
        ::GetClassNameA(box, name, sizeof name);
        // Only a system dialog, never one of the program's own forms.
        if (std::string(name) == "#32770" && !TForm::FromHandle(box) &&
            !::GetPropA(box, BoxProcProperty)) {
            const LONG_PTR previous =
                ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ErrorBoxProc));
            ::SetPropA(box, BoxProcProperty, reinterpret_cast<HANDLE>(previous));
            // A box whose owner is hidden gets a task-bar button, so that it can be found
            // when other windows cover it.
            if (g_boxOwner && !::IsWindowVisible(g_boxOwner)) {
                ::SetWindowLongA(box, GWL_EXSTYLE,
                                 ::GetWindowLongA(box, GWL_EXSTYLE) | WS_EX_APPWINDOW);
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TApplication& Application() {
    static TApplication application;
    return application;
}

TApplication::TApplication() {
    const std::string name = ExeName();
    const size_t start = name.find_last_of("\\/:") + 1;
    const size_t dot = name.find_last_of('.');
    title_ = name.substr(start,
                         dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Initialize() {
    terminated_ = false;
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        TForm& form = *forms_.back();
        // Torn down while the whole object still exists: a teardown handler may use
        // every member of its form. Each step that fails is shown, and the rest goes on.
        try {
            form.Hide();
        } catch (...) {
            HandleException();
        }
        form.DoDestroy();
        std::unique_ptr<TForm> owned = std::move(forms_.back());
        forms_.pop_back();
        if (mainForm_ == owned.get()) mainForm_ = nullptr;
        owned.reset();
    }
}

void TApplication::Run() {
    if (ShowMainForm && mainForm_) mainForm_->Show();
    MSG msg;
    while (!terminated_) {
        // A quit message from elsewhere ends the loop and is taken here.
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) break;
        DispatchOne(msg);
    }
    terminated_ = true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        DispatchOne(msg);
    }
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    // Wakes a loop that waits for a posted message: a sent one (the session's end) is
    // handled inside GetMessage, which would wait on. A thread's null message does nothing
    // where it is taken, also in a message box's loop.
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TApplication::ModalStarted(HWND window) {
    modalWindows_.push_back(window);
    if (OnModalBegin) OnModalBegin();
}

void TApplication::ModalFinished() {
    if (!modalWindows_.empty()) modalWindows_.pop_back();
    if (OnModalEnd) OnModalEnd();
}

HWND TApplication::BoxOwner() const {
    for (auto it = modalWindows_.rbegin(); it != modalWindows_.rend(); ++it) {
        if (*it && ::IsWindowVisible(*it)) return *it;
    }
    return mainForm_ && ::IsWindow(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
}

std::string TApplication::ExeName() const {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

void TApplication::ShowException(const std::exception& error) {
    const std::string text = error.what();
    if (OnException) {
        OnException(text);
        return;
    }
    HWND previousTarget = g_boxTarget;
    g_boxTarget = mainForm_ ? mainForm_->Handle() : nullptr;
    // Owned by the active form, the box stays above it, also when a hidden main window
    // is shown again meanwhile; the box disables its owner, and the rest of the
    // program's windows are disabled here, as for a task-modal box.
    HWND owner = BoxOwner();
    HWND previousOwner = std::exchange(g_boxOwner, owner);
    std::vector<HWND> disabled;
    if (owner) disabled = DisableThreadWindows(owner, false);
    ModalStarted();
    UniqueHook hook(::SetWindowsHookExA(WH_CBT, &ErrorBoxHook, nullptr, ::GetCurrentThreadId()));
    ::MessageBoxA(owner, text.c_str(), title_.c_str(),
                  MB_OK | MB_ICONERROR | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    hook.reset();
    for (HWND window : disabled) ::EnableWindow(window, TRUE);
    ModalFinished();
    g_boxOwner = previousOwner;
    g_boxTarget = previousTarget;
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(""));
    }
}

}  // namespace platform
