/*
 * Shows tooltip text in a pop-up window that is created on first use and can be destroyed and made
 * again. ActivateHint stores the text, has HandleNeeded create the window, then places and shows
 * it; painting comes through WindowProc and Dispatch and draws from caption_, color_ and font_.
 * WindowProc sets handle_ at WM_NCCREATE and clears it at WM_NCDESTROY, so handle_ tells whether a
 * window exists, even after the owner's window has taken it down. Text, colour and font belong to
 * the object and outlast the window.
 */
#include "platform/HintWindow.h"

#include "platform/Application.h"
#include "platform/PointFont.h"

namespace platform {

namespace {

constexpr const char* HintClassName = "THintWindow";

using UniqueBrush = UniqueHandle<NullTraits<HBRUSH, decltype(&DeleteGdiObject), &DeleteGdiObject>>;

// GetWindowDC / ReleaseDC for the non-client painting.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window) noexcept : window_(window), dc_(::GetWindowDC(window)) {}
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    ~ScopedWindowDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Hint objects share this one class, so a second registration is skipped; derived hints differ
// through the virtual Dispatch, not through the procedure.
void RegisterHintClass(WNDPROC procedure) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExA(instance, HintClassName, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // No background brush: painting fills the whole client area itself.
    wc.lpszClassName = HintClassName;
    ::RegisterClassExA(&wc);
}

}  // namespace

POINT HintPosition(const TRect& bounds, const TRect& screen) {
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    POINT at{bounds.left, bounds.top};
    // Right and bottom are corrected first, left and top last, so the latter win. On a 1920 x 1080
    // screen a 100 x 20 window at (1900, 1070) moves to (1820, 1060); one 2000 wide goes to x =
    // -80 and then back to 0.
    if (at.y + height > screen.bottom) at.y = screen.bottom - height;
    if (at.x + width > screen.right) at.x = screen.right - width;
    // A window larger than the screen keeps its top-left corner on it.
    if (at.x < screen.left) at.x = screen.left;
    if (at.y < screen.top) at.y = screen.top;
    return at;
}

TRect VirtualScreenRect() {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The metrics give a size, not edges: a left of -1280 and a width of 3200 make the right edge
    // 1920.
    return TRect{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

THintWindow::THintWindow(TForm* owner) : owner_(owner), color_(::GetSysColor(COLOR_INFOBK)) {}

THintWindow::~THintWindow() {
    ReleaseHandle();
}

// The result of CreateWindowExA is not needed, as WindowProc has set handle_ by the time it
// returns. Failure leaves handle_ null, which ActivateHint checks.
void THintWindow::HandleNeeded() {
    if (handle_) return;
    RegisterHintClass(&THintWindow::WindowProc);
    // The owner keeps the pop-up out of the task bar; so does the tool-window style.
    HWND ownerWindow = owner_ ? owner_->Handle() : nullptr;
    ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClassName,
                      caption_.c_str(), WS_POPUP, 0, 0, 0, 0, ownerWindow, nullptr,
                      ::GetModuleHandleA(nullptr), this);
}

void THintWindow::ReleaseHandle() {
    if (handle_) ::DestroyWindow(handle_);
    handle_ = nullptr;
}

void THintWindow::ActivateHint(TRect rect, const std::string& text) {
    caption_ = text;
    // Added before the position is worked out, so HintPosition sees the final height: a rectangle
    // from 20 to 36 becomes 20 high, not 16.
    rect.bottom += 4;
    HandleNeeded();
    if (!handle_) return;
    ::SetWindowTextA(handle_, caption_.c_str());
    const POINT at = HintPosition(rect, VirtualScreenRect());
    ::SetWindowPos(handle_, HWND_TOPMOST, at.x, at.y, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::InvalidateRect(handle_, nullptr, TRUE);
}

bool THintWindow::Showing() const {
    return handle_ && ::IsWindowVisible(handle_);
}

TRect THintWindow::BoundsRect() const {
    TRect bounds{0, 0, 0, 0};
    if (handle_) ::GetWindowRect(handle_, &bounds);
    return bounds;
}

void THintWindow::SetColor(COLORREF color) {
    color_ = color;
    if (handle_) ::InvalidateRect(handle_, nullptr, TRUE);
}

void THintWindow::SetFont(const std::string& name, int points) {
    // Assignment deletes the old font; Paint puts the DC's previous font back when it ends, so the
    // old one is no longer selected.
    font_ = CreatePointFont(name, points);
    if (handle_) ::InvalidateRect(handle_, nullptr, TRUE);
}

void THintWindow::NCPaint(HDC dc) {
    // GetWindowRect answers in screen coordinates, while a window DC starts at the window's own
    // corner, so the rectangle is moved to (0, 0) before drawing.
    RECT bounds{0, 0, 0, 0};
    ::GetWindowRect(handle_, &bounds);
    ::OffsetRect(&bounds, -bounds.left, -bounds.top);
    ::DrawEdge(dc, &bounds, BDR_RAISEDOUTER, BF_RECT);
}

void THintWindow::Paint(HDC dc) {
    RECT client{0, 0, 0, 0};
    ::GetClientRect(handle_, &client);
    UniqueBrush brush(::CreateSolidBrush(color_));
    ::FillRect(dc, &client, brush.get());
    client.left += 2;
    client.top += 2;
    // Until SetFont has made a font, the stock GUI font is used, which needs no deleting.
    ScopedSelectObject font(dc, font_ ? font_.get() : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &client,
                DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

void THintWindow::Print(HDC dc, LPARAM flags) {
    if (flags & PRF_NONCLIENT) NCPaint(dc);
    if (flags & PRF_CLIENT) Paint(dc);
}

void THintWindow::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEACTIVATE:
            // A click on the hint leaves the active window as it is.
            message.Result = MA_NOACTIVATE;
            break;
        case WM_NCPAINT: {
            ScopedWindowDC dc(handle_);
            NCPaint(dc.get());
            message.Result = 0;
            break;
        }
        case WM_PRINT:
            Print(reinterpret_cast<HDC>(message.WParam), message.LParam);
            message.Result = 0;
            break;
        case WM_ERASEBKGND:
            // Reports the background as done: Paint fills the whole client area, and erasing first
            // would only add flicker.
            message.Result = 1;
            break;
        case WM_PAINT: {
            ScopedPaint paint(handle_);
            Paint(paint.dc());
            message.Result = 0;
            break;
        }
        default:
            DefaultHandler(message);
            break;
    }
}

void THintWindow::DefaultHandler(TMessage& message) {
    message.Result = ::DefWindowProcA(handle_, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK THintWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    THintWindow* hint = nullptr;
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        hint = static_cast<THintWindow*>(create->lpCreateParams);
        hint->handle_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hint));
    } else {
        hint = reinterpret_cast<THintWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    // Messages that arrive before WM_NCCREATE have no object yet and get the default handling.
    if (!hint) return ::DefWindowProcA(window, msg, wParam, lParam);

    TMessage message{msg, wParam, lParam, 0};
    try {
        hint->Dispatch(message);
    } catch (...) {
        // No exception crosses the window procedure: show it and go on.
        Application().HandleException();
    }
    if (msg == WM_NCDESTROY) {
        // Also when the owner's window takes this one down with it.
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        hint->handle_ = nullptr;
    }
    return message.Result;
}

}  // namespace platform
