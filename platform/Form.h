// Base of every window of the program: one window procedure that links the
// object at WM_NCCREATE and dispatches to the virtual message map.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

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

protected:
    TForm() = default;
    // Called at the end of the derived constructor, so that the messages of the
    // window's creation already reach the derived message map.
    void CreateHandle(const TWindowParams& params);
    void DestroyHandle();

    // The message map; the default passes the message to DefWindowProc.
    virtual void Dispatch(TMessage& message);
    void DefaultHandler(TMessage& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
