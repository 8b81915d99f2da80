#include "app/RunningInstance.h"

#include <string>

#include "tracehook/HookMessages.h"

namespace {

std::string ClassOf(HWND window) {
    char name[64] = {};
    const int length = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

// Titles match in any letter case, as the system's window search matches them.
bool TitledAsProgram(HWND window) {
    char text[64] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return ::lstrcmpiA(text, ProgramTitle) == 0;
}

BOOL CALLBACK FindMainWindowOfThread(HWND window, LPARAM found) {
    if (ClassOf(window) != MainWindowClass) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A window titled as the program whose thread holds a main window: a running copy's
// message box. The main window found stands in for it.
BOOL CALLBACK FindCopyBehindTitledWindow(HWND window, LPARAM found) {
    if (!TitledAsProgram(window)) return TRUE;
    HWND main = nullptr;
    ::EnumThreadWindows(::GetWindowThreadProcessId(window, nullptr), &FindMainWindowOfThread,
                        reinterpret_cast<LPARAM>(&main));
    if (!main) return TRUE;
    *reinterpret_cast<HWND*>(found) = main;
    return FALSE;
}

}  // namespace

HWND FindRunningInstance() {
    HWND main = ::FindWindowA(MainWindowClass, ProgramTitle);
    if (::IsWindow(main)) return main;
    HWND behind = nullptr;
    ::EnumWindows(&FindCopyBehindTitledWindow, reinterpret_cast<LPARAM>(&behind));
    return ::IsWindow(behind) ? behind : nullptr;
}

bool RestoreRunningInstance() {
    HWND running = FindRunningInstance();
    if (!running) return false;
    ::PostMessageA(running, UM_RESTORE, 0, 0);
    return true;
}
