// The main window's start-up and shutdown.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"

// The window itself is not shown here; InitializeForm does all the set-up, and FinalizeForm takes
// it down again from FormClose.
void TMainMouseF::FormCreate() {
    InitializeForm();
}

void TMainMouseF::FormClose(platform::TCloseAction&) {
    FinalizeForm();
}

void TMainMouseF::InitializeForm() {
    platform::Application().ShowMainForm = false;
    BuildTrayMenu();
    CreateLinePen();
    ResetMouseState();
    RegisterHotKeys();
    FHintWindow = std::make_unique<TMyHintWindow>(this);
    JoinClipboardChain();
    // Cleared first, so that EnableMouse starts from the disabled state.
    FEnabled = false;
    EnableMouse();
    FMainShown = false;
    FAllowClose = false;
}

void TMainMouseF::FinalizeForm() {
    // Monitoring stops while the hook library is still loaded, before FreeHookLibrary.
    DisableMouse();
    FreeHookLibrary();
    UnregisterHotKeys();
    DeleteLinePen();
    FHintWindow.reset();
    FreeTrayMenu();
    LeaveClipboardChain();
}
