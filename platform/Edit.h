// A single-line edit box bound to its dialog item, without a length limit of its
// own for what the user types or pastes.
#pragma once

#include <string>

#include "platform/Controls.h"

namespace platform {

class TEdit : public TControl {
public:
    TEdit(TForm& form, int id) : TControl(form, id) {
        ::SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
    }

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
};

}  // namespace platform
