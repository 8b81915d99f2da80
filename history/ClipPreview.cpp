#include "history/ClipPreview.h"

namespace {

// Every occurrence of what, left to right, by with.
void ReplaceAll(std::string& text, const char* what, std::size_t whatLength, const char* with) {
    std::size_t at = 0;
    while ((at = text.find(what, at, whatLength)) != std::string::npos) {
        text.replace(at, whatLength, with);
        at += std::char_traits<char>::length(with);
    }
}

// The longest prefix of at most limit bytes that ends on a character boundary.
std::size_t CharacterBoundary(const std::string& text, std::size_t limit, UINT codePage) {
    std::size_t at = 0;
    while (at < limit) {
        const auto byte = static_cast<BYTE>(text[at]);
        const std::size_t step = ::IsDBCSLeadByteEx(codePage, byte) && at + 1 < text.size() ? 2 : 1;
        if (at + step > limit) break;
        at += step;
    }
    return at;
}

}  // namespace

std::string BuildClipPreview(const std::string& text, UINT codePage) {
    std::string preview = text;
    ReplaceAll(preview, "\r\n", 2, "  ");
    ReplaceAll(preview, "\n", 1, "  ");
    ReplaceAll(preview, "\t", 1, " ");
    if (preview.size() > PreviewLimit) {
        preview.resize(CharacterBoundary(preview, PreviewCut, codePage));
        preview += "...";
    }
    return preview;
}
