// sendkeys ACTION OUTFILE: sends one action's key chord with the program's own
// key sender, then writes "sent" (or "unknown") to OUTFILE.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "gesture/Actionlist.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const char* result = "unknown";
    for (int row = 1; row < MouseActionCount; ++row) {
        if (std::strcmp(MouseAction[row].Name, __argv[1]) == 0) {
            MouseAction[row].Handler();
            result = "sent";
            break;
        }
    }
    if (FILE* out = std::fopen(__argv[2], "w")) {
        std::fprintf(out, "%s\n", result);
        std::fclose(out);
    }
    return 0;
}
