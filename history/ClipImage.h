// One slot of the clipboard history: a picture on the history window that holds at most one
// text, in memory or as one record of the cache file, with a one-line preview as its hint.
#pragma once

#include <string>

#include "platform/Form.h"
#include "platform/Image.h"

class TClipImage : public platform::TImage {
public:
    // An empty slot, in memory, unlinked, with the blank page, at (-100, -100).
    explicit TClipImage(platform::TForm* owner);
    // Frees no cache record: the history window has deleted the cache file by then.
    ~TClipImage() override;

    // Stores a non-empty text, replacing any earlier one (whose record is freed first). Taken
    // by value: a text kept in memory is moved into the slot, never held twice.
    void SetClipText(std::string text);
    std::string GetClipText() const;
    // The slot's text without a copy of a text held in memory: that text itself, else the
    // text read from the cache file into buffer.
    const std::string& ClipText(std::string& buffer) const;
    void ClearClip();

    bool FInMemory = true;
    std::string FClipText;
    int FCacheIndex = -1;
    bool FUsed = false;
    TClipImage* FPrev = nullptr;
    TClipImage* FNext = nullptr;

private:
    void FreeCacheRecord();
};
