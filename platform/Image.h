// A windowless picture control. It has no window of its own: the panel that holds it draws it
// and hands it the pointer's moves, so a disabled or hidden picture lets the pointer through to
// the one beneath.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Picture.h"

namespace platform {

class TImagePanel;

class TImage {
public:
    // A picture control owned by whoever holds it; placed on a panel by SetParent.
    TImage() = default;
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;
    virtual ~TImage();

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    const TPictureRef& Picture() const { return picture_; }
    // Shares the picture (pictures never change); an auto-sized control takes its size.
    void SetPicture(TPictureRef picture);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Draws the picture centred in the control instead of at its top-left corner.
    bool Center() const { return center_; }
    void SetCenter(bool center);

    std::string Hint;
    bool ShowHint = false;

    // The pointer moved over the control: sender, MK_ key state, point in the control.
    std::function<void(TImage* sender, WPARAM shift, int x, int y)> OnMouseMove;

    TImagePanel* Parent() const { return parent_; }
    // Takes the control off its old panel and puts it in front of the new one's controls.
    void SetParent(TImagePanel* parent);
    void BringToFront();

    // Draws the control at its place on the panel's device context.
    void Paint(HDC dc) const;

private:
    void Invalidate() const;
    void AdjustSize();

    TImagePanel* parent_ = nullptr;
    TPictureRef picture_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 105;
    int height_ = 105;
    bool visible_ = true;
    bool enabled_ = true;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool center_ = false;
};

}  // namespace platform
