// Drives a dialog as its user does: through its controls' real messages, inside
// the dialog's own modal loop.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PageControl.h"
#include "platform/Timer.h"

namespace dialog_test {

// Shows the form modally and runs the steps inside its modal loop once it is up;
// returns the modal result. A dialog that the steps leave open is closed after
// a while, and the test fails.
inline int ShowModalAndRun(platform::TForm& form, const std::function<void()>& steps) {
    platform::TTimer start;
    platform::TTimer watchdog;
    start.SetInterval(10);
    start.OnTimer = [&] {
        start.SetEnabled(false);
        steps();
    };
    watchdog.SetInterval(10000);
    watchdog.OnTimer = [&] {
        watchdog.SetEnabled(false);
        ADD_FAILURE() << "the dialog stayed open";
        form.Close();
    };
    start.SetEnabled(true);
    watchdog.SetEnabled(true);
    return form.ShowModal();
}

// The user picks an item of a drop-down list: the selection, then the
// notification that the list sends its parent for a choice of the user.
inline void Pick(const platform::TComboBox& list, int index) {
    HWND combo = list.Handle();
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

inline void Pick(const platform::TComboBox& list, const std::string& item) {
    for (int i = 0; i < list.ItemCount(); ++i) {
        if (list.Item(i) == item) return Pick(list, i);
    }
    ADD_FAILURE() << "no item " << item;
}

inline void Click(const platform::TControl& control) {
    ::SendMessageA(control.Handle(), BM_CLICK, 0, 0);
}

inline void Type(const platform::TControl& edit, const std::string& text) {
    ::SendMessageA(edit.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A click of the left button in the middle of a tab of the page control.
inline void ClickTab(const platform::TPageControl& pages, int index) {
    RECT tab{};
    ::SendMessageA(pages.Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&tab));
    const LPARAM point = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ::SendMessageA(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(pages.Handle(), WM_LBUTTONUP, 0, point);
}

// A key pressed on the control that has the focus, through the message loop.
inline void PressKey(WPARAM key) {
    HWND focus = ::GetFocus();
    ::PostMessageA(focus, WM_KEYDOWN, key, 0);
    ::PostMessageA(focus, WM_KEYUP, key, 0xC0000000);
}

inline std::vector<std::string> Items(const platform::TComboBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ItemCount(); ++i) items.push_back(list.Item(i));
    return items;
}

// The items that Tab visits from the given one, in order, until it comes back.
inline std::vector<HWND> TabOrder(HWND dialog, HWND first) {
    std::vector<HWND> order{first};
    for (HWND next = ::GetNextDlgTabItem(dialog, first, FALSE); next && next != first;
         next = ::GetNextDlgTabItem(dialog, next, FALSE)) {
        order.push_back(next);
        if (order.size() > 64) break;
    }
    return order;
}

// The bounds of a control in its parent's client coordinates: left, top, width, height.
inline std::vector<int> Bounds(const platform::TControl& control) {
    const RECT r = control.BoundsRect();
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

inline std::string FaceAndHeight(HFONT font) {
    LOGFONTA face{};
    ::GetObjectA(font, sizeof(face), &face);
    return std::string(face.lfFaceName) + " " + std::to_string(face.lfHeight);
}

inline int TextWidth(HFONT font, const std::string& text) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return size.cx;
}

}  // namespace dialog_test
