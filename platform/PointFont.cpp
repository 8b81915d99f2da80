/*
 * Converts point sizes to pixels at the screen's resolution and creates fonts from them.
 */
#include "platform/PointFont.h"

#include <cstring>

namespace platform {

int PointsToFontHeight(int points) {
    ScopedGetDC screen(nullptr);
    // The minus sign asks for character height without internal leading. At 96 dpi, 8 points give
    // -11.
    return -::MulDiv(points, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
}

UniqueFont CreatePointFont(const std::string& face, int points) {
    LOGFONTA font{};
    font.lfHeight = PointsToFontHeight(points);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Longer names are cut to 31 characters; the zeroed structure supplies the terminator.
    std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return UniqueFont(::CreateFontIndirectA(&font));
}

}  // namespace platform
