// Fonts given by face name and size in points, as forms and labels name them.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Handle.h"

namespace platform {

// The font's cell height in pixels: -MulDiv(points, LOGPIXELSY, 72) on the screen.
int PointsToFontHeight(int points);

UniqueFont CreatePointFont(const std::string& face, int points);

}  // namespace platform
