// ourwindows TITLE OUTFILE: lists the visible top-level windows of the process that owns the
// top-level window of that title, one line "CLASS LEFT TOP RIGHT BOTTOM TEXT" each, then "END";
// "none" when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Listing {
    DWORD process;
    FILE* out;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM param) {
    const auto* listing = reinterpret_cast<const Listing*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != listing->process || !::IsWindowVisible(window)) return TRUE;
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    RECT r{};
    ::GetWindowRect(window, &r);
    std::fprintf(listing->out, "%s %ld %ld %ld %ld %s\n", name, r.left, r.top, r.right, r.bottom,
                 text);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    // Written under another name and renamed whole, so a reader never sees half a list.
    const std::string path = __argv[2];
    const std::string partial = path + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) return 1;
    HWND main = ::FindWindowA(nullptr, __argv[1]);
    if (!main) {
        std::fprintf(out, "none\n");
    } else {
        Listing listing{0, out};
        ::GetWindowThreadProcessId(main, &listing.process);
        ::EnumWindows(&ListWindow, reinterpret_cast<LPARAM>(&listing));
        std::fprintf(out, "END\n");
    }
    std::fclose(out);
    return ::MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
