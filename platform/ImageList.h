// A list of same-sized icons, owned by the list and named by their index.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;
    ~TImageList();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(icons_.size()); }

    // Takes ownership of the icon; returns its index, or -1 for a null icon.
    int Add(HICON icon);
    // The icon of that index, loaded at the list's size from the program's
    // resources; -1 when the resource is missing.
    int AddResource(int iconId);
    // Null for an index outside the list.
    HICON Icon(int index) const;

private:
    int width_;
    int height_;
    std::vector<HICON> icons_;
};

}  // namespace platform
