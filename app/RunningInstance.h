// The single-instance search: a start finds a running copy of the program and asks it to
// show itself.
#pragma once

#include <windows.h>

// The program's title, borne by its main window and its message boxes.
inline constexpr const char* ProgramTitle = "Brenko Tracelet";
// The class of the main window, as its form resource names it.
inline constexpr const char* MainWindowClass = "TMainMouseF";

// The main window of a running copy of the program, or null. Only a window of the main
// window's class counts, so another program's window of the same title (a folder window
// named after the program, say) is never taken for a copy. A copy still in its start-up
// has no caption yet; while it shows an error box (captioned with the executable's name
// until the start-up sets the title), the box's thread leads to that copy's main window.
HWND FindRunningInstance();

// Posts the restore request to a running copy's main window; false when none runs.
bool RestoreRunningInstance();
