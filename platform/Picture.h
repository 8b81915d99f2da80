// An immutable bitmap picture loaded from the program's resources. A picture that is drawn
// transparent leaves out every pixel of its bottom-left pixel's colour, through a mask made
// once when the picture is loaded.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/Handle.h"

namespace platform {

class TPicture {
public:
    // The bitmap resource of the given ID from the running module; an empty picture when
    // there is none.
    static std::shared_ptr<const TPicture> FromResource(int id);
    // Takes the bitmap over.
    explicit TPicture(HBITMAP bitmap);

    bool Empty() const { return !bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    HBITMAP Bitmap() const { return bitmap_.get(); }
    // The colour that a transparent drawing leaves out: the bottom-left pixel's.
    COLORREF TransparentColor() const { return transparentColor_; }

    // Draws the picture with its top-left corner at (x, y).
    void Draw(HDC dc, int x, int y, bool transparent) const;

private:
    // A memory device context that holds one bitmap for as long as the picture lives, so a
    // drawing makes no device context of its own.
    struct MemoryDC {
        MemoryDC() = default;
        MemoryDC(const MemoryDC&) = delete;
        MemoryDC& operator=(const MemoryDC&) = delete;
        ~MemoryDC();
        void Select(HBITMAP bitmap);
        HDC dc = nullptr;
        HGDIOBJ old = nullptr;
    };

    UniqueBitmap bitmap_;
    UniqueBitmap mask_;  // 1 where the transparent colour stands
    // Declared after the bitmaps: they let go of them before the bitmaps are deleted.
    MemoryDC source_;
    MemoryDC maskDC_;
    int width_ = 0;
    int height_ = 0;
    COLORREF transparentColor_ = CLR_INVALID;
};

using TPictureRef = std::shared_ptr<const TPicture>;

}  // namespace platform
