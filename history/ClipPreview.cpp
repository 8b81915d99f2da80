#include "history/ClipPreview.h"

namespace {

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
    // Only the first bytes can show: the preview is built from them, until it is past the
    // limit, never from a copy of the whole text. One pass gives what the three replacements
    // in turn give: CR LF, then a lone LF, become two spaces; a tab becomes one space.
    std::string preview;
    preview.reserve(PreviewLimit + 2);
    for (std::size_t i = 0; i < text.size() && preview.size() <= PreviewLimit; ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            preview += "  ";
            ++i;
        } else if (c == '\n') {
            preview += "  ";
        } else if (c == '\t') {
            preview += ' ';
        } else {
            preview += c;
        }
    }
    if (preview.size() > PreviewLimit) {
        preview.resize(CharacterBoundary(preview, PreviewCut, codePage));
        preview += "...";
    }
    return preview;
}
