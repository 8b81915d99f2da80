// findwindow TITLE [OUTFILE], or findwindow --class CLASS TITLE [OUTFILE]: exits 0 and
// writes the window handle when a top-level window with that title (and class) exists on
// this desktop, else exits 1.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    const bool byClass = std::strcmp(__argv[1], "--class") == 0;
    if (byClass && __argc < 4) return 2;
    const int outArg = byClass ? 4 : 2;
    HWND window = byClass ? ::FindWindowA(__argv[2], __argv[3]) : ::FindWindowA(nullptr, __argv[1]);
    if (__argc > outArg) {
        if (FILE* out = std::fopen(__argv[outArg], "w")) {
            std::fprintf(out, "%lu\n",
                         static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
            std::fclose(out);
        }
    }
    return window && ::IsWindow(window) ? 0 : 1;
}
