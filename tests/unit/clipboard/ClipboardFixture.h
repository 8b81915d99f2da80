// What the clipboard tests share: a window of "another program" that writes and
// reads the real clipboard, and a viewer that records what reaches it.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>
#include "Pump.h"

// A plain top-level window that uses the clipboard as another program would.
class ClipboardUser {
public:
    ClipboardUser() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TraceletClipboardUser";
        ::RegisterClassA(&wc);
        window_ = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    }
    ClipboardUser(const ClipboardUser&) = delete;
    ClipboardUser& operator=(const ClipboardUser&) = delete;
    ~ClipboardUser() { ::DestroyWindow(window_); }
    HWND Handle() const { return window_; }

    // One clipboard change: the blocks of the given formats, each as its bytes; a
    // format without bytes is only announced (rendered on request, as marks often are).
    struct Item {
        UINT format;
        std::string bytes;
    };
    bool Put(const std::vector<Item>& items) {
        if (!::OpenClipboard(window_)) return false;
        ::EmptyClipboard();
        for (const Item& item : items) {
            if (item.bytes.empty()) {
                ::SetClipboardData(item.format, nullptr);
                continue;
            }
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, item.bytes.size());
            std::memcpy(::GlobalLock(block), item.bytes.data(), item.bytes.size());
            ::GlobalUnlock(block);
            ::SetClipboardData(item.format, block);
        }
        ::CloseClipboard();
        return true;
    }
    // A text as a program puts it there: CF_TEXT with its terminating zero.
    bool PutText(const std::string& text) { return Put({{CF_TEXT, Zero(text)}}); }
    static std::string Zero(const std::string& text) { return text + std::string(1, '\0'); }

    std::string Text() const {
        std::string result;
        if (!::OpenClipboard(window_)) return "<not opened>";
        if (HANDLE block = ::GetClipboardData(CF_TEXT)) {
            result = static_cast<const char*>(::GlobalLock(block));
            ::GlobalUnlock(block);
        }
        ::CloseClipboard();
        return result;
    }
    static bool HoldsText() { return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

private:
    HWND window_ = nullptr;
};

// A clipboard viewer of its own that records its notifications and passes them on, or,
// while it holds them, passes them on only when released.
class RecordingViewer {
public:
    RecordingViewer() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordingViewer::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TraceletRecordingViewer";
        ::RegisterClassA(&wc);
        window_ = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, wc.hInstance, this);
    }
    RecordingViewer(const RecordingViewer&) = delete;
    RecordingViewer& operator=(const RecordingViewer&) = delete;
    ~RecordingViewer() {
        Leave();
        ::DestroyWindow(window_);
    }
    HWND Handle() const { return window_; }

    void Join() {
        next = ::SetClipboardViewer(window_);
        joined_ = true;
    }
    void Leave() {
        if (!joined_) return;
        joined_ = false;
        ::ChangeClipboardChain(window_, next);
    }

    HWND next = nullptr;
    int draws = 0;
    bool hold = false;
    int held = 0;
    // Passes on the notifications held so far, one after the other.
    void Release() {
        for (; held > 0; --held)
            if (next) ::SendMessageA(next, WM_DRAWCLIPBOARD, 0, 0);
    }
    struct Change {
        HWND leaving, following;
    };
    std::vector<Change> changes;
    // Counts from here on, once what is pending has been handled.
    void Recount() {
        PumpFor(20);
        draws = 0;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            ::SetWindowLongPtrA(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<RecordingViewer*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && msg == WM_DRAWCLIPBOARD) {
            ++self->draws;
            if (self->hold)
                ++self->held;
            else if (self->next)
                ::SendMessageA(self->next, msg, wParam, lParam);
            return 0;
        }
        if (self && msg == WM_CHANGECBCHAIN) {
            self->changes.push_back(
                {reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam)});
            if (reinterpret_cast<HWND>(wParam) == self->next)
                self->next = reinterpret_cast<HWND>(lParam);
            else if (self->next)
                ::SendMessageA(self->next, msg, wParam, lParam);
            return 0;
        }
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }

    HWND window_ = nullptr;
    bool joined_ = false;
};
