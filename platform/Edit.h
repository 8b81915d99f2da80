// A single-line edit box bound to its dialog item.
#pragma once

#include <string>

#include "platform/Controls.h"

namespace platform {

class TEdit : public TControl {
public:
    TEdit(TForm& form, int id) : TControl(form, id) {}

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
};

}  // namespace platform
