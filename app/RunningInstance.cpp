#include "app/RunningInstance.h"

#include <string>

#include "platform/Application.h"
#include "tracehook/HookMessages.h"

namespace {

std::string ClassOf(HWND window) {
    char name[64] = {};
    const int length = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

// Titles match in any letter case, as the system's window search matches them. A copy's
// boxes bear the program's title, or during its start-up the executable's name, which is
// this start's own title until it names itself.
bool TitledAsProgram(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    if (::lstrcmpiA(text, ProgramTitle) == 0) return true;
    const std::string startTitle = platform::Application().Title();
    return !startTitle.empty() && ::lstrcmpiA(text, startTitle.c_str()) == 0;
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
