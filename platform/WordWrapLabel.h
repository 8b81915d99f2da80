// A label that keeps the bounds of its dialog item (no auto size): its text
// wraps at word breaks and is aligned as the item's style says.
#pragma once

#include "platform/Controls.h"

namespace platform {

class TWordWrapLabel : public TControl {
public:
    TWordWrapLabel(TForm& form, int id) : TControl(form, id) {}
};

}  // namespace platform
