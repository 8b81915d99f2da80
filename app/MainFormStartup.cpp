// The main window's start-up and shutdown.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"

void TMainMouseF::FormCreate() {
    InitializeForm();
}

void TMainMouseF::InitializeForm() {
    platform::Application().ShowMainForm = false;
    CreateLinePen();
    ResetMouseState();
    FHintWindow = std::make_unique<TMyHintWindow>(this);
    JoinClipboardChain();
    FEnabled = false;
    EnableMouse();
    FMainShown = false;
    FAllowClose = false;
}

void TMainMouseF::FinalizeForm() {
    DisableMouse();
    FreeHookLibrary();
    DeleteLinePen();
    FHintWindow.reset();
    LeaveClipboardChain();
}
