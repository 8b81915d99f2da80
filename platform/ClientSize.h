// The exact pixel size of a form's client area, which a template's dialog units
// can miss by a pixel; the form stays centred on the screen.
#pragma once

#include "platform/Form.h"

namespace platform {

void SetClientSizeCentred(TForm& form, int width, int height);

}  // namespace platform
