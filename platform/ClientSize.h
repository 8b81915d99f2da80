// A form's client area, given in pixels at 96 DPI, which a template's dialog
// units can miss by a pixel. At another DPI the template's controls grow with
// the dialog base units of its font (Tahoma 8: 6 x 13 at 96 DPI), and the
// client area grows by the same factor, so that the form scales as a whole.
#pragma once

#include "platform/Form.h"

namespace platform {

// The size in pixels at 96 DPI scaled as the form's template is scaled.
SIZE ScaledClientSize(const TForm& form, int width, int height);

// Gives the form that scaled client size, centred on the screen.
void SetClientSizeCentred(TForm& form, int width, int height);

// On a scaled form the font can grow a little more than the dialog units: each
// check box among the window's descendants that would cut its text is widened
// to hold it, as far as its parent's client area allows. Unscaled, nothing changes.
void WidenCheckBoxesToText(const TForm& form, HWND window);

}  // namespace platform
