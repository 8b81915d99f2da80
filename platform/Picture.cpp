/*
 * Loads a bitmap once and prepares everything that drawing needs. The constructor selects the
 * bitmap into a memory context, reads the key colour from a corner and derives a monochrome mask
 * in a second context. Draw then only copies between contexts. If a step fails the constructor
 * stops early, and Draw checks which contexts exist.
 */
#include "platform/Picture.h"

namespace platform {

TPicture::MemoryDC::~MemoryDC() {
    // The old object goes back first, since a bitmap cannot be deleted while it is selected into a
    // context.
    if (!dc) return;
    if (old) ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

void TPicture::MemoryDC::Select(HBITMAP bitmap) {
    dc = ::CreateCompatibleDC(nullptr);
    if (dc) old = ::SelectObject(dc, bitmap);
}

std::shared_ptr<const TPicture> TPicture::FromResource(int id) {
    auto bitmap =
        static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return std::make_shared<const TPicture>(bitmap);
}

TPicture::TPicture(HBITMAP bitmap) : bitmap_(bitmap) {
    if (!bitmap_) return;
    BITMAP info{};
    ::GetObjectA(bitmap_.get(), sizeof(info), &info);
    width_ = info.bmWidth;
    // A negative height is taken as its size, so -16 becomes 16.
    height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    if (width_ <= 0 || height_ <= 0) return;

    source_.Select(bitmap_.get());
    if (!source_.dc) return;
    // The last row is the bottom one: y is 15 for a height of 16.
    transparentColor_ = ::GetPixel(source_.dc, 0, height_ - 1);
    // A monochrome copy taken with the transparent colour as background is the mask.
    mask_.reset(::CreateBitmap(width_, height_, 1, 1, nullptr));
    maskDC_.Select(mask_.get());
    if (!maskDC_.dc) return;
    ::SetBkColor(source_.dc, transparentColor_);
    ::BitBlt(maskDC_.dc, 0, 0, width_, height_, source_.dc, 0, 0, SRCCOPY);
}

void TPicture::Draw(HDC dc, int x, int y, bool transparent) const {
    if (!source_.dc) return;
    HDC source = source_.dc;
    // Without a mask context, a transparent drawing falls back to a plain opaque copy.
    if (!transparent || !maskDC_.dc) {
        ::BitBlt(dc, x, y, width_, height_, source, 0, 0, SRCCOPY);
        return;
    }
    // dst ^ src, masked to the transparent pixels, ^ src: the picture where it is opaque and
    // the old pixels where it is transparent.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    // These colours turn mask bit 0 into black and 1 into white for the SRCAND step. With old
    // pixel F0 and picture pixel 3C, the first XOR gives CC; an opaque pixel is then cleared to 00
    // and ends as 3C, a transparent one stays CC and returns to F0.
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, x, y, width_, height_, source, 0, 0, SRCINVERT);
    ::BitBlt(dc, x, y, width_, height_, maskDC_.dc, 0, 0, SRCAND);
    ::BitBlt(dc, x, y, width_, height_, source, 0, 0, SRCINVERT);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

}  // namespace platform
