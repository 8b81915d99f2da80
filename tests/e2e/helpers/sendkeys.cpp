// sendkeys ACTION: sends one action's key chord with the program's own key sender.
#include <windows.h>

#include <cstring>

#include "gesture/Actionlist.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    for (int row = 1; row < MouseActionCount; ++row) {
        if (std::strcmp(MouseAction[row].Name, __argv[1]) == 0) {
            MouseAction[row].Handler();
            return 0;
        }
    }
    return 1;
}
