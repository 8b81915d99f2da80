/*
 * Keeps one slot's text either in FClipText or as a record of the cache file; FInMemory and
 * FCacheIndex together say which. SetClipText picks the place, GetClipText and ClipText read from
 * it, and ClearClip brings the slot back to empty. The page pictures are borrowed from two images
 * of the history window.
 */
#include "history/ClipImage.h"

#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "history/ClipPreview.h"
#include "history/StringList_Window.h"

namespace {

bool IsCacheIndex(int index) {
    return index >= 0 && index < HistorySlotCount;
}

// The picture of one of the history window's hidden holders; none before the window exists.
platform::TPictureRef WindowPicture(platform::TImage TStringListWindow::*holder) {
    if (!StringListWindow) return nullptr;
    return (StringListWindow->*holder).Picture();
}

}  // namespace

TClipImage::TClipImage(platform::TForm*) {
    FClipText.clear();
    SetAutoSize(true);
    ShowHint = false;
    FInMemory = true;
    FPrev = nullptr;
    FNext = nullptr;
    ClearClip();
}

TClipImage::~TClipImage() {
    FClipText.clear();
}

void TClipImage::FreeCacheRecord() {
    if (!FInMemory && IsCacheIndex(FCacheIndex)) CacheFree(FCacheIndex);
}

void TClipImage::SetClipText(std::string text) {
    FUsed = true;
    // Built before the text can be moved into FClipText below.
    Hint = BuildClipPreview(text);
    // Runs while the two fields still describe the earlier text; once they are reset, its record
    // could no longer be found.
    FreeCacheRecord();
    FCacheIndex = -1;
    FInMemory = true;
    FClipText.clear();
    if (g_b_SaveToCache) FCacheIndex = CacheWrite(text);
    if (IsCacheIndex(FCacheIndex)) {
        FInMemory = false;
    } else {
        // Not cached (the option is off, or the cache file refused it): the text stays here.
        FCacheIndex = -1;
        FClipText = std::move(text);
    }
    SetPicture(WindowPicture(&TStringListWindow::Image_Text));
}

std::string TClipImage::GetClipText() const {
    if (FInMemory) return FClipText;
    return IsCacheIndex(FCacheIndex) ? CacheRead(FCacheIndex) : std::string();
}

const std::string& TClipImage::ClipText(std::string& buffer) const {
    // This reference is to the slot's own string, so it shows any later change to the slot.
    if (FInMemory) return FClipText;
    buffer = GetClipText();
    return buffer;
}

void TClipImage::ClearClip() {
    FUsed = false;
    FClipText.clear();
    Hint = "Empty";
    SetPicture(WindowPicture(&TStringListWindow::Image_Empty));
    SetTop(-100);
    SetLeft(-100);
    // Comes before the resets below, which would hide the record from it.
    FreeCacheRecord();
    FInMemory = true;
    FCacheIndex = -1;
}
