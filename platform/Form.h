// Base of every window of the program: one window procedure that links the
// object at WM_NCCREATE and dispatches to the virtual message map.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TControl;
class TMainMenu;

// The message record handed to a form's message map.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Modal results, as the dialog buttons give them.
constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;

struct TWindowParams {
    const char* ClassName;
    DWORD Style = WS_OVERLAPPEDWINDOW;
    DWORD ExStyle = 0;
    int Left = CW_USEDEFAULT;
    int Top = CW_USEDEFAULT;
    int Width = CW_USEDEFAULT;
    int Height = CW_USEDEFAULT;
    HWND Parent = nullptr;
    HMENU Menu = nullptr;
    UINT ClassStyle = CS_HREDRAW | CS_VREDRAW;
    HBRUSH Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
};

class TForm {
public:
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    HWND Handle() const { return handle_; }
    // The form whose window this is, or null for a window that is not a form's.
    static TForm* FromHandle(HWND window);
    // Whether the window was built from a dialog template (its keys then go
    // through IsDialogMessage, its default handling is DefDlgProc).
    bool FromTemplate() const { return fromTemplate_; }

    void Show();
    void Hide();
    bool Visible() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Asks OnCloseQuery, then runs OnClose; the main form's close ends the application.
    void Close();
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    std::function<void()> OnCreate;
    std::function<void()> OnDestroy;
    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void(TCloseAction&)> OnClose;
    std::function<void(bool&)> OnCloseQuery;

    // Runs OnCreate; an exception there is shown and the form is complete anyway.
    void DoCreate();
    // Runs OnDestroy once; the owner calls it before it destroys the form (the
    // application does so for the forms it created), never the destructor.
    void DoDestroy();

    // The controls bound to the form's dialog items, and its menu bar; called by
    // their own constructors and destructors.
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    TControl* FindControl(int id) const;
    void SetMainMenu(TMainMenu* menu) { mainMenu_ = menu; }

protected:
    TForm() = default;
    // Called at the end of the derived constructor, so that the messages of the
    // window's creation already reach the derived message map.
    void CreateHandle(const TWindowParams& params);
    // The same from a dialog template of the program's resources, whose CLASS is
    // className: the template's controls become the window's children, sized in
    // the dialog units of its font. Throws when the template cannot be built.
    void CreateFromTemplate(int templateId, const char* className, HWND owner = nullptr);
    void DestroyHandle();

    // The message map; the default passes the message to DefWindowProc.
    // The default routes WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR* to
    // the control or menu item they come from, and passes the rest on.
    virtual void Dispatch(TMessage& message);
    void DefaultHandler(TMessage& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    bool RouteToControl(TMessage& message);
    bool RouteCommand(TMessage& message);

    HWND handle_ = nullptr;
    bool fromTemplate_ = false;
    std::vector<TControl*> controls_;
    TMainMenu* mainMenu_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
