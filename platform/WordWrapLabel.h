// A label that keeps the bounds of its dialog item (no auto size): its text
// wraps at word breaks and is aligned as the item's style says. A transparent
// one paints only its text, so that what lies beneath it (a frame) shows.
#pragma once

#include "platform/Controls.h"

namespace platform {

class TWordWrapLabel : public TControl {
public:
    TWordWrapLabel(TForm& form, int id) : TControl(form, id) {}

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) {
        transparent_ = transparent;
        ::InvalidateRect(Handle(), nullptr, TRUE);
    }

    bool CtlColor(HDC dc, LRESULT& brush) override {
        if (!transparent_) return false;
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        brush = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return true;
    }

private:
    bool transparent_ = false;
};

}  // namespace platform
