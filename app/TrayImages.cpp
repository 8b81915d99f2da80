/*
 * Draws the two tray icons from character pictures and appends them to an image list. PixelOf
 * turns each character into a 32-bit pixel, and IconOf fills a colour bitmap and a one-bit mask
 * from these pixels before joining them into an icon.
 */
#include "app/TrayImages.h"

#include <windows.h>

#include <vector>

#include "platform/Handle.h"

namespace {

// 16 x 16 pictures: B black, W white, G grey, anything else transparent.
// Enabled: the white pointer with its black outline and three motion strokes.
const char* const EnabledPicture[16] = {
    "B..........B..B.", "BB........B..B..", "BWB......B..B...", "BWWB...........B",
    "BWWWB.........B.", "BWWWWB.......B..", "BWWWWWB.........", "BWWWWWWB........",
    "BWWWWWWWB.......", "BWWWWWBBBB......", "BWWBWWB.........", "BWB.BWWB........",
    "BB..BWWB........", "B....BWWB.......", ".....BWWB.......", "......BB........",
};
// Disabled: the same pointer as a grey outline, unfilled, without the strokes.
const char* const DisabledPicture[16] = {
    "G...............", "GG..............", "G.G.............", "G..G............",
    "G...G...........", "G....G..........", "G.....G.........", "G......G........",
    "G.......G.......", "G.....GGGG......", "G..G..G.........", "G.G.G..G........",
    "GG..G..G........", "G....G..G.......", ".....G..G.......", "......GG........",
};

// The top byte is alpha: 0xFF is opaque and 0x00 transparent. IconOf derives the mask from this
// byte alone.
DWORD PixelOf(char c) {
    switch (c) {
        case 'B':
            return 0xFF000000;
        case 'W':
            return 0xFFFFFFFF;
        case 'G':
            return 0xFF808080;
        default:
            return 0x00000000;
    }
}

HICON IconOf(const char* const picture[16]) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = 16;
    // A negative height makes the bitmap top-down, so row 0 of the picture is row 0 in memory.
    header.bV5Height = -16;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // The four masks below give the channel layout that PixelOf uses, alpha included.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    platform::ScopedGetDC screen(nullptr);
    platform::UniqueBitmap color(::CreateDIBSection(
        screen.get(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    // On failure there is no pixel memory behind bits, so this test must precede the drawing loop.
    if (!color) return nullptr;
    auto* pixels = static_cast<DWORD*>(bits);
    // The mask: a set bit lets the background through (rows of two bytes each).
    std::vector<BYTE> mask(16 * 2, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const DWORD pixel = PixelOf(picture[y][x]);
            pixels[y * 16 + x] = pixel;
            // The leftmost pixel is the highest bit of its byte. For x = 10, y = 3 the byte is 3 *
            // 2 + 1 = 7 and the bit is 0x80 >> 2 = 0x20.
            if ((pixel >> 24) == 0) mask[static_cast<size_t>(y * 2 + x / 8)] |= 0x80 >> (x % 8);
        }
    }
    ::GdiFlush();
    platform::UniqueBitmap monochrome(::CreateBitmap(16, 16, 1, 1, mask.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color.get();
    info.hbmMask = monochrome.get();
    // The icon gets its own copies of both bitmaps, so the two handles here can be released on
    // return.
    return ::CreateIconIndirect(&info);
}

}  // namespace

void AddTrayImages(platform::TImageList& list) {
    list.Add(IconOf(EnabledPicture));
    list.Add(IconOf(DisabledPicture));
}
