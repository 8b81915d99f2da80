/*
 * Wraps the combo box messages behind item and selection calls. The window itself holds the items
 * and the selection, so each query asks it afresh. The form passes notifications to Command, which
 * turns a changed selection into OnChange.
 */
#include "platform/ComboBox.h"

namespace platform {

TComboBox::TComboBox(TForm& form, int id) : TControl(form, id) {}

void TComboBox::Clear() {
    ::SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
    ::SetWindowTextA(Handle(), "");
}

void TComboBox::AddItem(const std::string& text) {
    ::SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TComboBox::ItemCount() const {
    return static_cast<int>(::SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

std::string TComboBox::Item(int index) const {
    const LRESULT length = ::SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    // One more byte for the terminator that CB_GETLBTEXT writes; the resize below cuts it off
    // again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT copied = ::SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

int TComboBox::ItemIndex() const {
    return static_cast<int>(::SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    // -1 makes CB_SETCURSEL clear the selection. The message sends no CBN_SELCHANGE, so OnChange
    // stays quiet.
    if (index < 0 || index >= ItemCount()) index = -1;
    ::SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::Command(WORD code) {
    if (code != CBN_SELCHANGE) return false;
    if (OnChange) OnChange();
    return true;
}

}  // namespace platform
