#include "platform/Picture.h"

namespace platform {

namespace {

// A memory device context compatible with the screen, deleted at the end of the scope.
class MemoryDC {
public:
    MemoryDC() : dc_(::CreateCompatibleDC(nullptr)) {}
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    ~MemoryDC() {
        if (dc_) ::DeleteDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace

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
    height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    if (width_ <= 0 || height_ <= 0) return;

    MemoryDC source;
    ScopedSelectObject keepSource(source.get(), bitmap_.get());
    transparentColor_ = ::GetPixel(source.get(), 0, height_ - 1);
    // A monochrome copy taken with the transparent colour as background is the mask.
    mask_.reset(::CreateBitmap(width_, height_, 1, 1, nullptr));
    MemoryDC mask;
    ScopedSelectObject keepMask(mask.get(), mask_.get());
    ::SetBkColor(source.get(), transparentColor_);
    ::BitBlt(mask.get(), 0, 0, width_, height_, source.get(), 0, 0, SRCCOPY);
}

void TPicture::Draw(HDC dc, int x, int y, bool transparent) const {
    if (!bitmap_) return;
    MemoryDC source;
    ScopedSelectObject keepSource(source.get(), bitmap_.get());
    if (!transparent || !mask_) {
        ::BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCCOPY);
        return;
    }
    MemoryDC mask;
    ScopedSelectObject keepMask(mask.get(), mask_.get());
    // dst ^ src, masked to the transparent pixels, ^ src: the picture where it is opaque and
    // the old pixels where it is transparent.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCINVERT);
    ::BitBlt(dc, x, y, width_, height_, mask.get(), 0, 0, SRCAND);
    ::BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCINVERT);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

}  // namespace platform
