// findwindow TITLE [OUTFILE]: exits 0 and writes the window handle when a
// top-level window with that title exists on this desktop, else exits 1.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    HWND window = ::FindWindowA(nullptr, __argv[1]);
    if (__argc >= 3) {
        if (FILE* out = std::fopen(__argv[2], "w")) {
            std::fprintf(out, "%lu\n",
                         static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
            std::fclose(out);
        }
    }
    return window && ::IsWindow(window) ? 0 : 1;
}
