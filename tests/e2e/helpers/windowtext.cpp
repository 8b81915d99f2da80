// windowtext TITLE OUTFILE: writes the text of every child window of the top-level
// window of that title, one per line (or "none" when there is no such window).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

BOOL CALLBACK WriteChildText(HWND child, LPARAM out) {
    char text[512] = {};
    ::SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
    std::fprintf(reinterpret_cast<FILE*>(out), "%s\n", text);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    FILE* out = std::fopen(__argv[2], "w");
    if (!out) return 1;
    if (HWND window = ::FindWindowA(nullptr, __argv[1])) {
        ::EnumChildWindows(window, &WriteChildText, reinterpret_cast<LPARAM>(out));
    } else {
        std::fprintf(out, "none\n");
    }
    std::fclose(out);
    return 0;
}
