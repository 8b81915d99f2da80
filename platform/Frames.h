// Frames bound to their dialog items: a group box, and a bevel (a static of
// style SS_SUNKEN: a lowered box of one pixel, shadow top left, light bottom
// right, that clips the controls lying above it).
#pragma once

#include "platform/Controls.h"

namespace platform {

class TGroupBox : public TControl {
public:
    TGroupBox(TForm& form, int id) : TControl(form, id) {}
};

class TBevel : public TControl {
public:
    TBevel(TForm& form, int id) : TControl(form, id) {}
};

}  // namespace platform
