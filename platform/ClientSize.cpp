/*
 * Scales pixel sizes laid out for 96 DPI by the factor that a form's dialog font gives, and fits
 * windows to the result. ScaledClientSize holds the arithmetic. SetClientSizeCentred uses it to
 * size and place the form, while WidenCheckBoxesToText uses it to detect scaling before it
 * measures any text. The check boxes' room is taken from their parent's current client area, so
 * the form should have its final size before they are widened.
 */
#include "platform/ClientSize.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace platform {

namespace {

// The dialog base units of Tahoma 8 at 96 DPI, in which the templates are laid out.
constexpr int BaseUnitX = 6;
constexpr int BaseUnitY = 13;

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Check boxes, group boxes and push buttons all share the class "Button", so the type bits of the
// style tell them apart.
bool IsButtonOfType(HWND window, LONG type) {
    char kind[16] = {};
    ::GetClassNameA(window, kind, sizeof(kind));
    return lstrcmpiA(kind, "Button") == 0 &&
           (::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == type;
}

RECT BoundsInParent(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The width that the check box needs: its box (13 pixels at 96 DPI), half a
// digit's width, the text, and one column that the button keeps free.
int CheckBoxWidthForText(HWND box) {
    const int length = ::GetWindowTextLengthA(box);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(box, text.data(), length + 1);
    ScopedGetDC dc(box);
    // A fresh DC holds the system font, so the box's own font goes in before measuring. Declared
    // after dc, this object is destroyed first, while the DC still exists.
    ScopedSelectObject font(dc.get(),
                            reinterpret_cast<HFONT>(::SendMessageA(box, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32A(dc.get(), text.c_str(), length, &extent);
    INT digit = 0;
    ::GetCharWidth32A(dc.get(), '0', '0', &digit);
    // With a digit 6 wide and a text of 80 at 96 DPI this gives 12 + 1 + 3 + 80 + 1 = 97.
    return ::MulDiv(12, ::GetDeviceCaps(dc.get(), LOGPIXELSX), 96) + 1 + digit / 2 + extent.cx + 1;
}

}  // namespace

SIZE ScaledClientSize(const TForm& form, int width, int height) {
    // Four horizontal and eight vertical dialog units are one base unit each way.
    RECT units{0, 0, 4, 8};
    // The mapped rectangle's right and bottom are the form's current base units. If the mapping
    // fails, the size comes back unscaled.
    if (!::MapDialogRect(form.Handle(), &units)) return SIZE{width, height};
    // With base units of 8 x 16, a 300 x 100 area becomes 300 * 8 / 6 = 400 by 100 * 16 / 13 =
    // 123, rounded to nearest.
    return SIZE{::MulDiv(width, units.right, BaseUnitX), ::MulDiv(height, units.bottom, BaseUnitY)};
}

void WidenCheckBoxesToText(const TForm& form, HWND window) {
    // Scaling one base unit yields the current base units themselves, so 6 x 13 means unscaled; a
    // failed mapping gives the same answer.
    const SIZE unscaled = ScaledClientSize(form, BaseUnitX, BaseUnitY);
    if (unscaled.cx == BaseUnitX && unscaled.cy == BaseUnitY) return;
    std::vector<HWND> controls;
    ::EnumChildWindows(window, &CollectWindow, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
        if (!IsButtonOfType(control, BS_AUTOCHECKBOX)) continue;
        HWND parent = ::GetParent(control);
        RECT area{};
        ::GetClientRect(parent, &area);
        const RECT bounds = BoundsInParent(control);
        // Up to the parent's edge, or the inner edge of a frame that holds the box.
        LONG limit = area.right;
        // A group box is a sibling of the boxes drawn inside it, not their parent, so the frame is
        // found by position. With nested frames the smallest right edge wins.
        for (HWND frame : controls) {
            if (::GetParent(frame) != parent || !IsButtonOfType(frame, BS_GROUPBOX)) continue;
            const RECT f = BoundsInParent(frame);
            const POINT corner{bounds.left, bounds.top};
            if (::PtInRect(&f, corner)) {
                limit = std::min<LONG>(limit, f.right - ::GetSystemMetrics(SM_CXEDGE));
            }
        }
        const int width = std::min<int>(CheckBoxWidthForText(control), limit - bounds.left);
        // Boxes only ever grow; this also drops a zero or negative width when no room is left.
        if (width <= bounds.right - bounds.left) continue;
        ::SetWindowPos(control, nullptr, 0, 0, width, bounds.bottom - bounds.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void SetClientSizeCentred(TForm& form, int width, int height) {
    HWND window = form.Handle();
    const SIZE client = ScaledClientSize(form, width, height);
    RECT frame{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)),
                         ::GetMenu(window) != nullptr,
                         static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)));
    // The adjusted left and top are zero or negative: a client width of 300 with borders of 8
    // gives -8 to 308, so 316 outside.
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
    ::SetWindowPos(window, nullptr, left, top, outerWidth, outerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
