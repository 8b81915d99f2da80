/*
 * Measures text off screen, without any window. A change of font or caption runs AdjustBounds,
 * which stores the new width and height, so the getters just return the last result.
 */
#include "platform/MeasureLabel.h"

#include "platform/PointFont.h"

namespace platform {

TMeasureLabel::TMeasureLabel(const std::string& fontName, int points) {
    SetFont(fontName, points);
}

void TMeasureLabel::SetFont(const std::string& fontName, int points) {
    font_ = CreatePointFont(fontName, points);
    AdjustBounds();
}

void TMeasureLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    AdjustBounds();
}

void TMeasureLabel::AdjustBounds() {
    // An empty text still takes one blank's width and one line's height.
    const char* text = caption_.empty() ? " " : caption_.c_str();
    // The length must match the substituted blank: 1, not the caption's 0.
    const int length = caption_.empty() ? 1 : static_cast<int>(caption_.size());
    ScopedGetDC screen(nullptr);
    // Declared after the screen context, so the old font is selected back before the context is
    // released.
    ScopedSelectObject font(screen.get(), font_.get());
    RECT bounds{0, 0, 0, 0};
    ::DrawTextA(screen.get(), text, length, &bounds, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    width_ = bounds.right - bounds.left;
    height_ = bounds.bottom - bounds.top;
}

}  // namespace platform
