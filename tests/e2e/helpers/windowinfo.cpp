// windowinfo TITLE OUTFILE, or windowinfo --class CLASS OUTFILE: writes what a
// user sees of the top-level window: "visible enabled left top right bottom
// closex closey" (closex, closey: the middle of its close box), or "none".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const bool byClass = std::strcmp(__argv[1], "--class") == 0;
    if (byClass && __argc < 4) return 2;
    HWND window = byClass ? ::FindWindowA(__argv[2], nullptr) : ::FindWindowA(nullptr, __argv[1]);
    FILE* out = std::fopen(__argv[byClass ? 3 : 2], "w");
    if (!out) return 1;
    if (!window) {
        std::fprintf(out, "none\n");
    } else {
        RECT r{};
        ::GetWindowRect(window, &r);
        // A fixed frame, then the caption's buttons from the right.
        const int closeX =
            r.right - ::GetSystemMetrics(SM_CXFIXEDFRAME) - ::GetSystemMetrics(SM_CXSIZE) / 2 - 1;
        const int closeY =
            r.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
        std::fprintf(out, "%d %d %ld %ld %ld %ld %d %d\n", ::IsWindowVisible(window) ? 1 : 0,
                     ::IsWindowEnabled(window) ? 1 : 0, r.left, r.top, r.right, r.bottom, closeX,
                     closeY);
    }
    std::fclose(out);
    return 0;
}
