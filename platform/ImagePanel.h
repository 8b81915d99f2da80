// A panel of windowless pictures that fills a form's client area: it paints its white face,
// its two bevels and its pictures back to front into one off-screen buffer (so nothing
// flickers), and gives each pointer move to the front-most visible, enabled picture under it.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/Handle.h"

namespace platform {

class TImage;

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

class TImagePanel {
public:
    TImagePanel() = default;
    TImagePanel(const TImagePanel&) = delete;
    TImagePanel& operator=(const TImagePanel&) = delete;
    ~TImagePanel();

    COLORREF Color = RGB(255, 255, 255);
    TPanelBevel BevelOuter = TPanelBevel::bvRaised;
    TPanelBevel BevelInner = TPanelBevel::bvNone;

    // The controls back to front.
    const std::vector<TImage*>& Controls() const { return controls_; }
    void InsertControl(TImage* control);
    void RemoveControl(TImage* control);
    void BringToFront(TImage* control);

    // The front-most visible and enabled control that holds the point; null for none.
    TImage* ControlAt(POINT point) const;
    // WM_MOUSEMOVE of the window: the control under the point receives it.
    void MouseMove(WPARAM keys, POINT point);
    // WM_PAINT of the window.
    void Paint();
    // Draws the panel of the given client size inside the area (controls outside it are
    // skipped).
    void PaintTo(HDC dc, int width, int height, const RECT& area) const;

    void InvalidateArea(const RECT& area) const;
    // The window whose client area the panel fills.
    void SetWindow(HWND window) { window_ = window; }
    HWND Window() const { return window_; }

private:
    void PaintBevel(HDC dc, RECT& rect, TPanelBevel bevel) const;

    HWND window_ = nullptr;
    std::vector<TImage*> controls_;
    UniqueBitmap buffer_;
    SIZE bufferSize_{0, 0};
};

}  // namespace platform
