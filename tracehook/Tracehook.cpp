// Tracehook.dll: reports the mouse to the program's main window.
#include <windows.h>

#include "tracehook/HookMessages.h"

extern "C" BOOL WINAPI SetMouseEnabled(DWORD tag, HWND window) {
    (void)tag;
    (void)window;
    return FALSE;
}

extern "C" void WINAPI SetMouseDisabled() {}
