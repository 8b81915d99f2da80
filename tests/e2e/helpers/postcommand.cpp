// postcommand TITLE ID OUTFILE: posts WM_COMMAND with that ID to the top-level
// window of that title, as a menu item or a button of it does, and writes
// "posted" or "missing" to OUTFILE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 4) return 2;
    HWND window = ::FindWindowA(nullptr, __argv[1]);
    const int id = std::atoi(__argv[2]);
    const bool posted = window && ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    if (FILE* out = std::fopen(__argv[3], "w")) {
        std::fprintf(out, "%s\n", posted ? "posted" : "missing");
        std::fclose(out);
    }
    return 0;
}
