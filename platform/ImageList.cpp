/*
 * Stores icon handles in the order added, so an index stays good for the list's life.
 */
#include "platform/ImageList.h"

namespace platform {

TImageList::~TImageList() {
    for (HICON icon : icons_) ::DestroyIcon(icon);
}

int TImageList::Add(HICON icon) {
    if (!icon) return -1;
    icons_.push_back(icon);
    return Count() - 1;
}

int TImageList::AddResource(int iconId) {
    // Loaded without LR_SHARED, as the destructor destroys the icon; a failed load reaches Add as
    // null.
    return Add(
        static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId),
                                        IMAGE_ICON, width_, height_, LR_DEFAULTCOLOR)));
}

HICON TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return icons_[static_cast<size_t>(index)];
}

}  // namespace platform
