// A label that acts as a link: blue underlined Tahoma 8, the hand cursor, its
// hint shown when the pointer rests on it, and OnClick for a click. Its dialog
// item is a static with SS_NOTIFY; it sizes itself to its caption.
#pragma once

#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Handle.h"

namespace platform {

class TLinkLabel : public TLabel {
public:
    TLinkLabel(TForm& form, int id);
    ~TLinkLabel() override;

    std::string Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // The window that shows the hint.
    HWND HintWindow() const { return tooltip_.get(); }

    std::function<void()> OnClick;
    bool Command(WORD code) override;
    bool CtlColor(HDC dc, LRESULT& brush) override;

private:
    UniqueFont font_;
    UniqueWindow tooltip_;
    std::string hint_;
};

}  // namespace platform
