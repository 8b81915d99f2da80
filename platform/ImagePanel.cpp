/*
 * Holds pointers to picture controls in drawing order and uses that one order for painting and for
 * finding the control under the pointer. A change to the list or to a control only invalidates an
 * area; the drawing waits for Paint, which has PaintTo compose the face, bevels and controls in a
 * memory bitmap and then copies the stale area to the window.
 */
#include "platform/ImagePanel.h"

#include <algorithm>

#include "platform/Image.h"

namespace platform {

// Walks a copy, because SetParent calls back into RemoveControl, which erases from controls_.
TImagePanel::~TImagePanel() {
    // Controls that outlive the panel forget it.
    for (TImage* control : std::vector<TImage*>(controls_)) control->SetParent(nullptr);
}

void TImagePanel::InsertControl(TImage* control) {
    controls_.push_back(control);
    InvalidateArea(control->BoundsRect());
}

void TImagePanel::RemoveControl(TImage* control) {
    auto at = std::find(controls_.begin(), controls_.end(), control);
    if (at == controls_.end()) return;
    controls_.erase(at);
    InvalidateArea(control->BoundsRect());
}

void TImagePanel::BringToFront(TImage* control) {
    auto at = std::find(controls_.begin(), controls_.end(), control);
    if (at == controls_.end()) return;
    // Moves one control to the end and keeps the others' order: A B C with A brought forward
    // becomes B C A.
    std::rotate(at, at + 1, controls_.end());
    InvalidateArea(control->BoundsRect());
}

TImage* TImagePanel::ControlAt(POINT point) const {
    // Runs from the end because the last control is drawn on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TImage* control = *it;
        if (!control->Visible() || !control->Enabled()) continue;
        const RECT bounds = control->BoundsRect();
        // The right and bottom edges are outside: a control at 0, 105 wide, holds x from 0 to 104.
        if (::PtInRect(&bounds, point)) return control;
    }
    return nullptr;
}

void TImagePanel::MouseMove(WPARAM keys, POINT point) {
    TImage* control = ControlAt(point);
    if (control && control->OnMouseMove) {
        control->OnMouseMove(control, keys, point.x - control->Left(), point.y - control->Top());
    }
}

void TImagePanel::InvalidateArea(const RECT& area) const {
    // InvalidateRect with a null window would redraw every window. FALSE skips the background
    // erase, since PaintTo fills the whole face itself.
    if (window_) ::InvalidateRect(window_, &area, FALSE);
}

void TImagePanel::PaintBevel(HDC dc, RECT& rect, TPanelBevel bevel) const {
    if (bevel == TPanelBevel::bvNone) return;
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF topLeft = bevel == TPanelBevel::bvRaised ? light : dark;
    const COLORREF bottomRight = bevel == TPanelBevel::bvRaised ? dark : light;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    auto fill = [dc](int x, int y, int cx, int cy, COLORREF colour) {
        const RECT r{x, y, x + cx, y + cy};
        ::SetBkColor(dc, colour);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    };
    fill(rect.left, rect.top, w, 1, topLeft);
    fill(rect.left, rect.top, 1, h, topLeft);
    // Drawn after the top and left lines, so the bottom-left and top-right corners take the
    // bottomRight colour.
    fill(rect.left, rect.bottom - 1, w, 1, bottomRight);
    fill(rect.right - 1, rect.top, 1, h, bottomRight);
    ::InflateRect(&rect, -1, -1);
}

void TImagePanel::PaintTo(HDC dc, int width, int height, const RECT& area) const {
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    RECT face{0, 0, width, height};
    ::SetBkColor(dc, Color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &face, nullptr, 0, nullptr);
    // Each bevel drawn shrinks face by one pixel a side, so the inner one lies within the outer.
    PaintBevel(dc, face, BevelOuter);
    PaintBevel(dc, face, BevelInner);
    for (const TImage* control : controls_) {
        RECT bounds = control->BoundsRect();
        if (::IntersectRect(&bounds, &bounds, &area)) control->Paint(dc);
    }
    ::RestoreDC(dc, saved);
}

void TImagePanel::Paint() {
    ScopedPaint paint(window_);
    RECT client{};
    ::GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) return;
    const RECT& area = paint.info().rcPaint;
    HDC memory = ::CreateCompatibleDC(paint.dc());
    if (!memory) {
        // Without a memory DC the panel is drawn straight to the window.
        PaintTo(paint.dc(), width, height, area);
        return;
    }
    // The buffer is kept between paints and made anew only when the window grows.
    if (!buffer_ || bufferSize_.cx < width || bufferSize_.cy < height) {
        // Made from the window's DC, as a new memory DC is monochrome. Going from 300x200 to
        // 200x300 makes a new buffer, since the height grew.
        buffer_.reset(::CreateCompatibleBitmap(paint.dc(), width, height));
        bufferSize_ = {width, height};
    }
    {
        // The inner block ends the selection before DeleteDC, so the kept bitmap is free for the
        // next paint.
        ScopedSelectObject keep(memory, buffer_.get());
        PaintTo(memory, width, height, area);
        ::BitBlt(paint.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
                 memory, area.left, area.top, SRCCOPY);
    }
    ::DeleteDC(memory);
}

}  // namespace platform
