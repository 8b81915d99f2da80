/*
 * Keeps a picture control's place and look, and tells its panel which area went stale when they
 * change. Changes reach the panel as the control's bounds, and the panel later calls Paint with
 * its own device context. A new picture or auto-size setting goes through AdjustSize into
 * SetBounds first.
 */
#include "platform/Image.h"

#include "platform/ImagePanel.h"

namespace platform {

TImage::~TImage() {
    SetParent(nullptr);
}

void TImage::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Called on both sides of the change: a 105-wide control moved from 0 to 10 redraws 0 to 105,
    // then 10 to 115.
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

void TImage::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Invalidate skips a hidden control, so hiding has to reach the panel directly.
    if (parent_ && picture_ && !picture_->Empty()) parent_->InvalidateArea(BoundsRect());
}

void TImage::SetPicture(TPictureRef picture) {
    picture_ = std::move(picture);
    AdjustSize();
    // Still needed after AdjustSize: a picture of the same size makes SetBounds return early.
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TImage::AdjustSize() {
    if (autoSize_ && picture_ && !picture_->Empty()) {
        SetBounds(left_, top_, picture_->Width(), picture_->Height());
    }
}

void TImage::SetParent(TImagePanel* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

void TImage::BringToFront() {
    if (parent_) parent_->BringToFront(this);
}

void TImage::Invalidate() const {
    // A control without a picture draws nothing: moving it changes nothing on the screen.
    if (!picture_ || picture_->Empty()) return;
    if (parent_ && visible_) parent_->InvalidateArea(BoundsRect());
}

void TImage::Paint(HDC dc) const {
    if (!visible_ || !picture_ || picture_->Empty()) return;
    int x = left_;
    int y = top_;
    if (center_) {
        // A 45-wide picture in a 105-wide control shifts by 30; a 145-wide one by -20, losing both
        // sides to the clip.
        x += (width_ - picture_->Width()) / 2;
        y += (height_ - picture_->Height()) / 2;
    }
    // Clipped to the control, as a picture larger than its control would be.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, left_, top_, left_ + width_, top_ + height_);
    picture_->Draw(dc, x, y, transparent_);
    ::RestoreDC(dc, saved);
}

}  // namespace platform
