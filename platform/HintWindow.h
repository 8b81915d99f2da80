// Base of the tooltip windows: a pop-up that takes no activation, stays above
// other windows and is not shown in the task bar. Its handle is created by
// ActivateHint and destroyed by ReleaseHandle, as often as the owner likes.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Form.h"
#include "platform/Handle.h"

namespace platform {

using TRect = RECT;

// Where ActivateHint puts a window of the given bounds on the given screen (the
// virtual screen, which may start left of and above the primary monitor): pushed
// up from the bottom and left from the right edge, and never left of or above the
// screen's left and top edges.
POINT HintPosition(const TRect& bounds, const TRect& screen);
// The virtual screen's rectangle: every monitor of the desktop.
TRect VirtualScreenRect();

class THintWindow {
public:
    // The owner form's window becomes the pop-up's owner; null for none.
    explicit THintWindow(TForm* owner);
    THintWindow(const THintWindow&) = delete;
    THintWindow& operator=(const THintWindow&) = delete;
    virtual ~THintWindow();

    // Shows the text in the rectangle made 4 pixels higher, kept inside the desktop,
    // topmost and without activation; creates the window first when it has none.
    void ActivateHint(TRect rect, const std::string& text);
    // Destroys the window, which takes a shown hint off the screen at once.
    void ReleaseHandle();

    HWND Handle() const { return handle_; }
    bool Showing() const;
    TRect BoundsRect() const;
    const std::string& Caption() const { return caption_; }

    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    HFONT Font() const { return font_.get(); }
    void SetFont(const std::string& name, int points);

protected:
    // The message map; the default passes the message to DefWindowProc.
    virtual void Dispatch(TMessage& message);
    void DefaultHandler(TMessage& message);

    // Non-client painting, for WM_NCPAINT and WM_PRINT: a raised edge round the window.
    virtual void NCPaint(HDC dc);
    // Fills the client area with the colour and draws the caption 2 pixels in.
    void Paint(HDC dc);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void HandleNeeded();
    void Print(HDC dc, LPARAM flags);

    TForm* owner_;
    HWND handle_ = nullptr;
    std::string caption_;
    COLORREF color_;
    UniqueFont font_;
};

}  // namespace platform
