// A windowless, auto-sized label that is never shown: setting its caption
// measures the text in the label's font.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Handle.h"

namespace platform {

class TMeasureLabel {
public:
    TMeasureLabel(const std::string& fontName, int points);
    TMeasureLabel(const TMeasureLabel&) = delete;
    TMeasureLabel& operator=(const TMeasureLabel&) = delete;

    void SetFont(const std::string& fontName, int points);
    HFONT Font() const { return font_.get(); }

    // Takes the text and sizes the label to it: tabs expanded, no word wrap,
    // one line per line break; an empty text measures as a single blank.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void AdjustBounds();

    UniqueFont font_;
    std::string caption_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
