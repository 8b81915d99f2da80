/*
 * Checks the bitmaps and icons linked into the test executable. Bitmaps are loaded through
 * TPicture, icons through Win32 at an exact size. Because LoadImage scales an image when the
 * wanted size is absent, loading alone cannot prove that a size is stored; the last test therefore
 * reads the icon group directories themselves.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/Handle.h"
#include "platform/Picture.h"
#include "resources/resource.h"

#include <vector>

namespace {

struct BitmapCase {
    int id;
    int width;
    int height;
    COLORREF bottomLeft;
};

class ArtworkBitmaps : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(ArtworkBitmaps, SizeAndTransparentColour) {
    const auto picture = platform::TPicture::FromResource(GetParam().id);
    // Size and colour mean nothing for an empty picture, so the test ends here if loading gave
    // none.
    ASSERT_FALSE(picture->Empty());
    EXPECT_EQ(picture->Width(), GetParam().width);
    EXPECT_EQ(picture->Height(), GetParam().height);
    EXPECT_EQ(picture->TransparentColor(), GetParam().bottomLeft);
}

INSTANTIATE_TEST_SUITE_P(History, ArtworkBitmaps,
                         ::testing::Values(BitmapCase{IDB_TEXTPAGE, 42, 48, RGB(255, 255, 255)},
                                           BitmapCase{IDB_EMPTYPAGE, 42, 48, RGB(255, 255, 255)},
                                           BitmapCase{IDB_ARROW, 24, 24, RGB(255, 0, 255)}));

// The same id may come with several sizes, as one icon resource can hold several images.
struct IconCase {
    int id;
    int size;
};

class ArtworkIcons : public ::testing::TestWithParam<IconCase> {};

TEST_P(ArtworkIcons, LoadsAtItsSizeWithAMask) {
    HICON icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                                 MAKEINTRESOURCEA(GetParam().id), IMAGE_ICON,
                                                 GetParam().size, GetParam().size, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    // GetIconInfo hands out new bitmaps that the caller must delete; these owners do so even when
    // a later assertion leaves the test.
    platform::UniqueBitmap colour(info.hbmColor);
    platform::UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    ASSERT_TRUE(::GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap));
    EXPECT_EQ(bitmap.bmWidth, GetParam().size);
    EXPECT_EQ(bitmap.bmHeight, GetParam().size);
    // 32 bits a pixel leave room for an alpha channel beside the three colours.
    EXPECT_EQ(bitmap.bmBitsPixel, 32);
    ::DestroyIcon(icon);
}

INSTANTIATE_TEST_SUITE_P(TrayAndApplication, ArtworkIcons,
                         ::testing::Values(IconCase{IDI_TRAY_ENABLED, 16},
                                           IconCase{IDI_TRAY_DISABLED, 16},
                                           IconCase{IDI_APPICON, 48}, IconCase{IDI_APPICON, 32},
                                           IconCase{IDI_APPICON, 16}));

}  // namespace

namespace {

#pragma pack(push, 2)
// One entry as it lies in the resource, 14 bytes long. Without the packing the compiler would pad
// it to 16, and each entry after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The sizes that an icon resource holds images for, as its group directory lists them.
std::vector<int> IconSizes(int id) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14));
    // An unknown id gives an empty list, which fails the comparison in the test without a crash.
    if (!found) return {};
    const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
    // The directory starts with three WORDs, the third being the count, so the count is at byte 4
    // and the entries begin at byte 6.
    const WORD count = *reinterpret_cast<const WORD*>(data + 4);
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(data + 6);
    std::vector<int> sizes;
    // The width is a single byte and cannot hold 256, which is stored as 0.
    for (WORD i = 0; i < count; ++i) sizes.push_back(entries[i].width ? entries[i].width : 256);
    return sizes;
}

TEST(ArtworkIconGroups, EachIconHoldsItsOwnSizes) {
    // The order counts too: the images must be listed from the largest to the smallest.
    EXPECT_EQ(IconSizes(IDI_APPICON), (std::vector<int>{48, 32, 16}));
    EXPECT_EQ(IconSizes(IDI_TRAY_ENABLED), (std::vector<int>{16}));
    EXPECT_EQ(IconSizes(IDI_TRAY_DISABLED), (std::vector<int>{16}));
}

}  // namespace
