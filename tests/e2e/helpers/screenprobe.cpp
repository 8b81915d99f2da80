// screenprobe LEFT TOP WIDTH HEIGHT OUTFILE: reads a rectangle of the screen back and
// lists the tooltips on it, from a process of its own in the same desktop. OUTFILE gets
// one line "HINT LEFT TOP RIGHT BOTTOM TEXT" per visible window of the tooltip class,
// then "PIXELS LEFT TOP WIDTH HEIGHT" and one line per screen row: the pixels as
// six-digit hexadecimal RRGGBB values without separators.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/mainform/ScreenCapture.h"

namespace {

BOOL CALLBACK ListHint(HWND window, LPARAM out) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    if (std::strcmp(name, "THintWindow") != 0 || !::IsWindowVisible(window)) return TRUE;
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    RECT r{};
    ::GetWindowRect(window, &r);
    std::fprintf(reinterpret_cast<FILE*>(out), "HINT %ld %ld %ld %ld %s\n", r.left, r.top, r.right,
                 r.bottom, text);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 6) return 2;
    const int left = std::atoi(__argv[1]);
    const int top = std::atoi(__argv[2]);
    const int width = std::atoi(__argv[3]);
    const int height = std::atoi(__argv[4]);
    if (width <= 0 || height <= 0) return 2;
    const std::vector<DWORD> pixels = CaptureScreen(left, top, width, height);

    // Written under another name and renamed whole, so a reader never sees half a file.
    const std::string path = __argv[5];
    const std::string partial = path + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) return 2;
    ::EnumWindows(&ListHint, reinterpret_cast<LPARAM>(out));
    std::fprintf(out, "PIXELS %d %d %d %d\n", left, top, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::fprintf(
                out, "%06lX",
                static_cast<unsigned long>(pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF));
        }
        std::fputc('\n', out);
    }
    std::fclose(out);
    return ::MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 2;
}
