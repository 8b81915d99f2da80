/*
 * Creates windows for form objects, turns their messages into method calls and events, and runs
 * modal loops. The creating methods register the window class and leave the object in
 * g_creatingForm, from which WindowProc links it to the window at the first message. From then on
 * WindowProc sends WM_CLOSE to Close and other messages to Dispatch, which tries the menu and the
 * bound controls before the system's default handling. Messages arrive during creation already, so
 * a derived form must have its message map ready by then. handle_ stays set until WM_NCDESTROY,
 * where WindowProc clears it.
 */
#include "platform/Form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Exception.h"
#include "platform/Menus.h"
#include "platform/ModalSupport.h"
#include "resources/resource.h"

namespace platform {

namespace {

// The form whose window is being created: linked at the window's first message,
// since a dialog template's window gets no creation parameter of ours.
thread_local TForm* g_creatingForm = nullptr;

// A class name that is already registered keeps its first style, background and extra bytes; later
// params for it are ignored.
void RegisterFormClass(const TWindowParams& params, WNDPROC procedure, int extraBytes = 0) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (::GetClassInfoExA(instance, params.ClassName, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = params.ClassStyle;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPICON));
    wc.hbrBackground = params.Background;
    wc.lpszClassName = params.ClassName;
    ::RegisterClassExA(&wc);
}

}  // namespace

// The messages sent while the window is destroyed here reach TForm::Dispatch and not a derived
// override, because a virtual call during the base destructor stays in the base.
TForm::~TForm() {
    // OnDestroy is not run here: the derived members are gone by now. The
    // application runs it for its forms before it destroys them.
    DestroyHandle();
}

TForm* TForm::FromHandle(HWND window) {
    // The procedure is compared first because a window of another class may keep something else in
    // GWLP_USERDATA, which must not be read as a TForm.
    if (!window || reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) !=
                       &TForm::WindowProc) {
        return nullptr;
    }
    return reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

void TForm::CreateHandle(const TWindowParams& params) {
    RegisterFormClass(params, &TForm::WindowProc);
    g_creatingForm = this;
    ::CreateWindowExA(params.ExStyle, params.ClassName, "", params.Style, params.Left, params.Top,
                      params.Width, params.Height, params.Parent, params.Menu,
                      ::GetModuleHandleA(nullptr), this);
    // Creation can fail before a message arrives; a pointer left here would be linked to the next
    // new window that reaches WindowProc.
    g_creatingForm = nullptr;
}

void TForm::CreateFromTemplate(int templateId, const char* className, HWND owner) {
    TWindowParams params{className};
    params.ClassStyle = CS_DBLCLKS;
    // The class must exist before the template that names it is built, and DefDlgProc keeps its
    // own state in the DLGWINDOWEXTRA bytes.
    RegisterFormClass(params, &TForm::WindowProc, DLGWINDOWEXTRA);
    RegisterControlClasses();
    // Set ahead of creation so that DefaultHandler picks DefDlgProc from the first message on.
    fromTemplate_ = true;
    // A dialog of ours is owned by the main form, as the application owns the forms:
    // it stays above the main window and has no task-bar button of its own.
    const TForm* mainForm = Application().MainForm();
    if (!owner && mainForm && mainForm != this) owner = mainForm->Handle();
    g_creatingForm = this;
    HWND window = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId),
                                       owner, nullptr, 0);
    g_creatingForm = nullptr;
    if (!window) {
        throw Exception(FormatMessageText("Resource %s not found", std::to_string(templateId)));
    }
}

void TForm::AddControl(TControl* control) {
    controls_.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TControl* TForm::FindControl(int id) const {
    for (TControl* control : controls_) {
        if (control->Id() == id) return control;
    }
    return nullptr;
}

void TForm::DestroyHandle() {
    if (handle_) {
        // WM_NCDESTROY arrives inside DestroyWindow, so WindowProc has normally cleared handle_
        // before the call returns.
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
    // Set before the handler runs, so a handler that throws or leads back here is not run twice.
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
    // The reported length is only an upper bound, so the text is cut to what was copied: 5
    // characters need a 6-byte buffer, and GetWindowTextA returns 5, without the terminator.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void TForm::SetCaption(const std::string& caption) {
    if (handle_) ::SetWindowTextA(handle_, caption.c_str());
}

void TForm::Close() {
    // A modal form only gets its result set: ShowModal's loop then ends and hides it, and neither
    // OnCloseQuery nor OnClose is run.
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

// Runs a nested message loop until a result is set, the form is hidden or the application ends;
// the caller gets mrCancel when no result was set.
int TForm::ShowModal() {
    // Only the application's other visible windows are disabled while the form is up.
    const std::vector<HWND> disabled = DisableThreadWindows(handle_, true);
    modalResult_ = mrNone;
    inModal_ = true;
    Application().ModalStarted(handle_);
    Show();
    ::SetForegroundWindow(handle_);
    MSG msg;
    while (modalResult_ == mrNone && Visible() && !Application().Terminated()) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The nested loop has consumed WM_QUIT; posting it again with the same exit code lets
            // the outer loop end too.
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogKeyMessage(handle_, msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    inModal_ = false;
    // The other windows are enabled before this form hides; otherwise Windows would find none of
    // them fit to activate and could bring another program forward.
    for (HWND window : disabled) ::EnableWindow(window, TRUE);
    Hide();
    Application().ModalFinished();
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::Dispatch(TMessage& message) {
    if (RouteToControl(message)) return;
    DefaultHandler(message);
}

void TForm::DefaultHandler(TMessage& message) {
    message.Result = fromTemplate_
                         ? ::DefDlgProcA(handle_, message.Msg, message.WParam, message.LParam)
                         : ::DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
}

bool TForm::RouteCommand(TMessage& message) {
    const int id = LOWORD(message.WParam);
    const WORD code = HIWORD(message.WParam);
    if (message.LParam == 0 && code == 0 && mainMenu_ && mainMenu_->Click(id)) return true;
    // A control with this id gives the final answer: if it declines, neither the dialog-key search
    // nor the modal Esc is tried.
    if (TControl* control = FindControl(id)) return control->Command(code);
    // Enter and Esc in a dialog: the default and the cancel button act.
    if (id == IDOK || id == IDCANCEL) {
        for (TControl* control : controls_) {
            if (control->AnswersDialogKey(id)) return control->Command(BN_CLICKED);
        }
    }
    // Without a cancel button, Esc ends a modal form as its close box does.
    if (id == IDCANCEL && inModal_) {
        Close();
        return true;
    }
    return false;
}

bool TForm::RouteToControl(TMessage& message) {
    switch (message.Msg) {
        case WM_COMMAND:
            if (!RouteCommand(message)) return false;
            message.Result = 0;
            return true;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(message.LParam);
            TControl* control = header ? FindControl(static_cast<int>(header->idFrom)) : nullptr;
            return control && control->Notify(*header, message.Result);
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            TControl* control = item && item->CtlType != ODT_MENU
                                    ? FindControl(static_cast<int>(item->CtlID))
                                    : nullptr;
            if (!control || !control->DrawItem(*item)) return false;
            message.Result = TRUE;
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            HWND child = reinterpret_cast<HWND>(message.LParam);
            // The id alone is not enough: a child that merely shares a bound control's id must not
            // get its colours.
            TControl* control = FindControl(::GetDlgCtrlID(child));
            return control && control->Handle() == child &&
                   control->CtlColor(reinterpret_cast<HDC>(message.WParam), message.Result);
        }
        default:
            return false;
    }
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form && g_creatingForm) {
        // Cleared at once, so a form window created while this message is handled is not linked to
        // the same object.
        form = std::exchange(g_creatingForm, nullptr);
        form->handle_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (!form) return ::DefWindowProcA(window, msg, wParam, lParam);

    TMessage message{msg, wParam, lParam, 0};
    // A form's menu bar in use is a modal loop of ours (pop-up menus count themselves).
    if (msg == WM_ENTERMENULOOP && !wParam) Application().ModalStarted();
    if (msg == WM_EXITMENULOOP && !wParam) Application().ModalFinished();
    try {
        // DefWindowProc would destroy the window here; Close lets the handlers refuse and
        // otherwise hides the form or ends the application.
        if (msg == WM_CLOSE) {
            form->Close();
        } else {
            form->Dispatch(message);
        }
    } catch (...) {
        // No exception crosses the window procedure: show it and go on.
        Application().HandleException();
    }
    // The last message a window gets: with handle_ null, later calls of Show, Hide and SetCaption
    // do nothing.
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
    }
    return message.Result;
}

}  // namespace platform
