// clipfile PATH OUTFILE: puts the bytes of the file PATH on the clipboard as CF_TEXT, for texts
// too long for a command line; writes "ok" into OUTFILE when done, "failed" when the file or
// the clipboard refused.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool ReadWhole(const char* path, std::string& text) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    std::fclose(in);
    return true;
}

bool Put(HWND owner, const std::string& text) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return false;
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    for (int attempt = 0; !::OpenClipboard(owner); ++attempt) {
        if (attempt == 49) {
            ::GlobalFree(block);
            return false;
        }
        ::Sleep(20);
    }
    ::EmptyClipboard();
    const bool set = ::SetClipboardData(CF_TEXT, block) != nullptr;
    if (!set) ::GlobalFree(block);
    ::CloseClipboard();
    return set;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   instance, nullptr);
    std::string text;
    const bool ok = ReadWhole(__argv[1], text) && Put(owner, text);
    if (FILE* out = std::fopen(__argv[2], "w")) {
        std::fprintf(out, "%s\n", ok ? "ok" : "failed");
        std::fclose(out);
    }
    ::DestroyWindow(owner);
    return 0;
}
