// RAII ownership of Win32 handles: one template, one traits struct per kind.
#pragma once

#include <windows.h>

#include <utility>

namespace platform {

// Owns one handle: the destructor, reset and move assignment close it through Traits::Close, while
// release gives it up unclosed. Traits::Invalid marks the empty state, which is not passed to
// Close.
template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() noexcept : value_(Traits::Invalid()) {}
    explicit UniqueHandle(Type value) noexcept : value_(value) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // The source is emptied first, then the handle held here is closed, so one owner remains.
        if (this != &other) reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    Type get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::Invalid(); }

    // Closes the held handle before storing the new one, so value must not be the handle already
    // held.
    void reset(Type value = Traits::Invalid()) noexcept {
        if (value_ != Traits::Invalid()) Traits::Close(value_);
        value_ = value;
    }
    Type release() noexcept { return std::exchange(value_, Traits::Invalid()); }

private:
    Type value_;
};

// For handle kinds whose empty value is null. CloseFn is a template argument, so the owner stores
// no function pointer, and its result is dropped.
template <typename T, typename Fn, Fn CloseFn>
struct NullTraits {
    using Type = T;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type value) noexcept { CloseFn(value); }
};

// CreateFile reports failure with INVALID_HANDLE_VALUE and not null, so files need their own empty
// value; a null put in here would count as a handle.
struct FileTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type value) noexcept { ::CloseHandle(value); }
};

// Takes HGDIOBJ, to which HPEN, HFONT and HBITMAP convert, so one function closes them all. The
// object must not be selected into a DC at that point.
inline void DeleteGdiObject(HGDIOBJ object) noexcept {
    ::DeleteObject(object);
}

using UniqueFile = UniqueHandle<FileTraits>;
using UniqueKernelHandle =
    UniqueHandle<NullTraits<HANDLE, decltype(&::CloseHandle), &::CloseHandle>>;
using UniqueHkey = UniqueHandle<NullTraits<HKEY, decltype(&::RegCloseKey), &::RegCloseKey>>;
using UniquePen = UniqueHandle<NullTraits<HPEN, decltype(&DeleteGdiObject), &DeleteGdiObject>>;
using UniqueFont = UniqueHandle<NullTraits<HFONT, decltype(&DeleteGdiObject), &DeleteGdiObject>>;
using UniqueBitmap =
    UniqueHandle<NullTraits<HBITMAP, decltype(&DeleteGdiObject), &DeleteGdiObject>>;
using UniqueMenu = UniqueHandle<NullTraits<HMENU, decltype(&::DestroyMenu), &::DestroyMenu>>;
using UniqueHook =
    UniqueHandle<NullTraits<HHOOK, decltype(&::UnhookWindowsHookEx), &::UnhookWindowsHookEx>>;
using UniqueModule = UniqueHandle<NullTraits<HMODULE, decltype(&::FreeLibrary), &::FreeLibrary>>;
using UniqueWindow = UniqueHandle<NullTraits<HWND, decltype(&::DestroyWindow), &::DestroyWindow>>;

// An export of a module as the function type it is known to have; null when missing.
template <typename Function>
Function ProcAddress(HMODULE module, const char* name) {
    // Through the generic function pointer type, which any function pointer converts from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// GetDC / ReleaseDC for the lifetime of a scope.
class ScopedGetDC {
public:
    // A null window gives the DC of the whole screen; window_ is kept because ReleaseDC needs the
    // same window again.
    explicit ScopedGetDC(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    ~ScopedGetDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// SelectObject that puts the previous object back at the end of the scope.
class ScopedSelectObject {
public:
    // Must end before the DC is released and before the selected object is deleted, so declare it
    // after both.
    ScopedSelectObject(HDC dc, HGDIOBJ object) noexcept
        : dc_(dc), old_(::SelectObject(dc, object)) {}
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
    ~ScopedSelectObject() {
        // SelectObject reports failure as null or, for regions, HGDI_ERROR; in neither case is
        // there an object to put back.
        if (old_ && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint / EndPaint for a WM_PAINT handler.
class ScopedPaint {
public:
    // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
    explicit ScopedPaint(HWND window) noexcept : window_(window) {
        dc_ = ::BeginPaint(window, &ps_);
    }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;
    ~ScopedPaint() { ::EndPaint(window_, &ps_); }
    HDC dc() const noexcept { return dc_; }
    const PAINTSTRUCT& info() const noexcept { return ps_; }

private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

}  // namespace platform
