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

// With the clipboard open: whether one of the marks is among its formats.
bool Marked(const bool* closedEarly) {
    const HistoryMarkers& markers = Markers();
    bool refusable = false;
    for (UINT format = ::EnumClipboardFormats(0); format; format = ::EnumClipboardFormats(format)) {
        if (format == markers.ExcludeFromMonitoring || format == markers.ViewerIgnore) return true;
        if (format == markers.CanIncludeInHistory) refusable = true;
    }
    if (!refusable) return false;
    // "CanIncludeInClipboardHistory" refuses only with the DWORD 0.
    HANDLE block = ::GetClipboardData(markers.CanIncludeInHistory);
    if (!block || (closedEarly && *closedEarly)) return false;
    ScopedGlobalLock lock(block, ::GlobalLock(block));
    if (!lock.get() || ::GlobalSize(block) < sizeof(DWORD)) return false;
    DWORD value = 0;
    std::memcpy(&value, lock.get(), sizeof(value));
    return value == 0;
}

// With the clipboard open: its CF_TEXT text, empty when there is none.
std::string OpenClipboardText() {
    HANDLE block = ::GetClipboardData(CF_TEXT);
    if (!block) return {};
    ScopedGlobalLock lock(block, ::GlobalLock(block));
    return lock.get() ? ClipboardBlockText(lock.get(), ::GlobalSize(block)) : std::string();
}

}  // namespace

std::string ClipboardBlockText(const void* data, SIZE_T size) {
    if (!data) return {};
    const char* text = static_cast<const char*>(data);
    const void* zero = std::memchr(text, 0, size);
    const SIZE_T length = zero ? static_cast<SIZE_T>(static_cast<const char*>(zero) - text) : size;
    return std::string(text, length);
}

TClipboardRead ReadOpenClipboard(const bool* closedEarly) {
    TClipboardRead read;
    read.opened = true;
    read.marked = Marked(closedEarly);
    if (closedEarly && *closedEarly) return TClipboardRead{};
    // A text rendered on request can make the owner wait here, and be closed meanwhile.
    if (!read.marked) read.text = OpenClipboardText();
    if (closedEarly && *closedEarly) return TClipboardRead{};
    // Taken last: rendering on request may itself count as a change.
    read.sequence = ::GetClipboardSequenceNumber();
    return read;
}

TClipboardRead ReadClipboard(HWND owner) {
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return {};
    return ReadOpenClipboard();
}

std::string ReadClipboardText(HWND owner) {
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return {};
    return OpenClipboardText();
}

namespace {

bool PutClipboardText(HWND owner, const std::string& text) {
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

}  // namespace

bool WriteClipboardText(HWND owner, const std::string& text, DWORD* sequence) {
    if (!PutClipboardText(owner, text)) return false;
    // Taken once closed: the closing still counts (Wine adds the formats it derives then).
    if (sequence) *sequence = ::GetClipboardSequenceNumber();
    return true;
}

bool EmptyClipboardAs(HWND owner) {
    ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return false;
    ::EmptyClipboard();
    return true;
}
