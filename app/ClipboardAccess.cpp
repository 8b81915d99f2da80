// CF_TEXT access to the system clipboard.
#include "app/ClipboardAccess.h"

#include <cstring>

TClipboardMemory g_ClipboardMemory = {&::GlobalAlloc, &::GlobalLock};

namespace {

// OpenClipboard / CloseClipboard for the lifetime of a scope.
class ScopedClipboard {
public:
    explicit ScopedClipboard(HWND owner) noexcept : open_(::OpenClipboard(owner) != FALSE) {}
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;
    ~ScopedClipboard() {
        if (open_) ::CloseClipboard();
    }
    bool Open() const noexcept { return open_; }

private:
    bool open_;
};

// GlobalLock / GlobalUnlock for the lifetime of a scope.
class ScopedGlobalLock {
public:
    ScopedGlobalLock(HGLOBAL block, LPVOID data) noexcept : block_(block), data_(data) {}
    ScopedGlobalLock(const ScopedGlobalLock&) = delete;
    ScopedGlobalLock& operator=(const ScopedGlobalLock&) = delete;
    ~ScopedGlobalLock() {
        if (data_) ::GlobalUnlock(block_);
    }
    LPVOID get() const noexcept { return data_; }

private:
    HGLOBAL block_;
    LPVOID data_;
};

// The registered formats by which password managers and similar programs mark a
// clipboard change as not for a clipboard history.
struct HistoryMarkers {
    UINT ExcludeFromMonitoring =
        ::RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    UINT ViewerIgnore = ::RegisterClipboardFormatA("Clipboard Viewer Ignore");
    UINT CanIncludeInHistory = ::RegisterClipboardFormatA("CanIncludeInClipboardHistory");
};
const HistoryMarkers& Markers() {
    static const HistoryMarkers markers;
    return markers;
}

bool Available(UINT format) {
    return format != 0 && ::IsClipboardFormatAvailable(format) != FALSE;
}

// The formats on the clipboard, asked for in one call; each question is a round trip to
// the system, and a new text is read on every clipboard change.
class FormatList {
public:
    FormatList() noexcept {
        complete_ = ::GetUpdatedClipboardFormats(formats_, MaxFormats, &count_) != FALSE;
    }
    bool Has(UINT format) const noexcept {
        if (format == 0) return false;
        if (!complete_) return Available(format);
        for (UINT i = 0; i < count_; ++i)
            if (formats_[i] == format) return true;
        return false;
    }

private:
    static constexpr UINT MaxFormats = 64;
    UINT formats_[MaxFormats] = {};
    UINT count_ = 0;
    bool complete_ = false;
};

// With the clipboard open: whether "CanIncludeInClipboardHistory" holds the DWORD 0.
bool HistoryRefused(UINT format) {
    HANDLE block = ::GetClipboardData(format);
    if (!block) return false;
    ScopedGlobalLock lock(block, ::GlobalLock(block));
    if (!lock.get() || ::GlobalSize(block) < sizeof(DWORD)) return false;
    DWORD value = 0;
    std::memcpy(&value, lock.get(), sizeof(value));
    return value == 0;
}

std::string ReadText(HWND owner, bool forHistory) {
    bool historyMarkPresent = false;
    if (forHistory) {
        const FormatList formats;
        if (!formats.Has(CF_TEXT)) return {};
        const HistoryMarkers& markers = Markers();
        if (formats.Has(markers.ExcludeFromMonitoring) || formats.Has(markers.ViewerIgnore))
            return {};
        historyMarkPresent = formats.Has(markers.CanIncludeInHistory);
    } else if (!::IsClipboardFormatAvailable(CF_TEXT)) {
        return {};
    }
    std::string result;
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return result;
    if (historyMarkPresent && HistoryRefused(Markers().CanIncludeInHistory)) return result;
    HANDLE block = ::GetClipboardData(CF_TEXT);
    if (block) {
        ScopedGlobalLock lock(block, ::GlobalLock(block));
        if (lock.get()) result = ClipboardBlockText(lock.get(), ::GlobalSize(block));
    }
    return result;
}

}  // namespace

std::string ClipboardBlockText(const void* data, SIZE_T size) {
    if (!data) return {};
    const char* text = static_cast<const char*>(data);
    const void* zero = std::memchr(text, 0, size);
    const SIZE_T length = zero ? static_cast<SIZE_T>(static_cast<const char*>(zero) - text) : size;
    return std::string(text, length);
}

std::string ReadClipboardText(HWND owner) {
    return ReadText(owner, false);
}

std::string ReadClipboardTextForHistory(HWND owner) {
    return ReadText(owner, true);
}

bool WriteClipboardText(HWND owner, const std::string& text) {
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return false;
    ::EmptyClipboard();
    HGLOBAL block = g_ClipboardMemory.Alloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!block) return false;
    {
        ScopedGlobalLock lock(block, g_ClipboardMemory.Lock(block));
        if (!lock.get()) {
            ::GlobalFree(block);
            return false;
        }
        std::memcpy(lock.get(), text.c_str(), text.size() + 1);
    }
    // From here the clipboard owns the block; only a refusal leaves it ours to free.
    if (!::SetClipboardData(CF_TEXT, block)) {
        ::GlobalFree(block);
        return false;
    }
    return true;
}

bool EmptyClipboardAs(HWND owner) {
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return false;
    ::EmptyClipboard();
    return true;
}
