// The tray icon's two images, drawn here until the program's resources hold them.
#pragma once

#include "platform/ImageList.h"

// Appends image 0 (monitoring enabled) and image 1 (disabled) to the list.
void AddTrayImages(platform::TImageList& list);
