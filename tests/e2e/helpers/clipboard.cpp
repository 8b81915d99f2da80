// clipboard set TEXT OUTFILE: puts TEXT on the clipboard as CF_TEXT.
// clipboard mark FORMAT TEXT OUTFILE: the same, with the registered FORMAT announced beside it
//   (FORMAT "CanIncludeInClipboardHistory" carries the DWORD 0).
// clipboard get OUTFILE: writes "TEXT <text>" of the clipboard, or "NONE" without text.
// Each writes "ok" (or the text) into OUTFILE when done; "failed" when the clipboard refused.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HGLOBAL Block(const void* data, size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    std::memcpy(::GlobalLock(block), data, size);
    ::GlobalUnlock(block);
    return block;
}

bool Put(HWND owner, const std::string& text, const char* mark) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::OpenClipboard(owner)) break;
        ::Sleep(20);
        if (attempt == 49) return false;
    }
    ::EmptyClipboard();
    if (mark) {
        const UINT format = ::RegisterClipboardFormatA(mark);
        const DWORD zero = 0;
        ::SetClipboardData(format, Block(&zero, sizeof(zero)));
    }
    ::SetClipboardData(CF_TEXT, Block(text.c_str(), text.size() + 1));
    ::CloseClipboard();
    return true;
}

std::string Get(HWND owner) {
    for (int attempt = 0; attempt < 50 && !::OpenClipboard(owner); ++attempt) ::Sleep(20);
    std::string result = "NONE";
    if (HANDLE block = ::GetClipboardData(CF_TEXT)) {
        if (const char* text = static_cast<const char*>(::GlobalLock(block))) {
            result = std::string("TEXT ") + text;
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   instance, nullptr);
    const std::string command = __argv[1];
    std::string answer;
    if (command == "set" && __argc == 4) {
        answer = Put(owner, __argv[2], nullptr) ? "ok" : "failed";
    } else if (command == "mark" && __argc == 5) {
        answer = Put(owner, __argv[3], __argv[2]) ? "ok" : "failed";
    } else if (command == "get") {
        answer = Get(owner);
    } else {
        return 2;
    }
    if (FILE* out = std::fopen(__argv[__argc - 1], "w")) {
        std::fprintf(out, "%s\n", answer.c_str());
        std::fclose(out);
    }
    ::DestroyWindow(owner);
    return 0;
}
