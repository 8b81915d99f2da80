#include "platform/Application.h"

#include "platform/Exception.h"

namespace platform {

namespace {

// Tab, Enter, Esc and access keys of a form built from a template work as in a dialog.
bool IsFormDialogMessage(MSG& msg) {
    if (!msg.hwnd) return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    TForm* form = TForm::FromHandle(root);
    return form && form->FromTemplate() && ::IsDialogMessageA(root, &msg);
}

void DispatchOne(MSG& msg) {
    if (IsFormDialogMessage(msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

}  // namespace

TApplication& Application() {
    static TApplication application;
    return application;
}

TApplication::TApplication() = default;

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
    ::PostQuitMessage(0);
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
    ::MessageBoxA(nullptr, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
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
