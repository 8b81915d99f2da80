// The main window's start-up and shutdown.
#include "app/MainForm.h"

#include "app/RunValue.h"
#include "gesture/CustomClass.h"
#include "platform/Application.h"
#include "platform/Exception.h"

void TMainMouseF::FormCreate() {
    InitializeForm();
}

void TMainMouseF::FormClose(platform::TCloseAction&) {
    FinalizeForm();
}

void TMainMouseF::FormDestroy() {
    // Everything was given back when the window closed for real.
}

void TMainMouseF::WMRestoreInstance(platform::TMessage&) {
    TrayIcon->Restore();
}

void TMainMouseF::InitializeForm() {
    platform::Application().ShowMainForm = false;
    BuildTrayMenu();
    CreateLinePen();
    ResetMouseState();
    RegisterHotKeys();
    FHintWindow = std::make_unique<TMyHintWindow>(this);
    JoinClipboardChain();
    FEnabled = false;
    EnableMouse();
    FMainShown = false;
    CheckBox_Run->SetChecked(false);
    if (RunValueRegistered(platform::Application().ExeName())) CheckBox_Run->SetChecked(true);
    FAllowClose = false;
}

void TMainMouseF::FinalizeForm() {
    try {
        ApplyRunValue(CheckBox_Run->Checked(), platform::Application().ExeName());
    } catch (const platform::Exception&) {
        // A failed write abandons the close and leaves the program in the tray; but
        // when the session is ending the program cannot stay, so the value is left
        // as it is and the shutdown goes on, with the history and settings written.
        if (!FEndingSession) throw;
    }
    DisableMouse();
    FreeHookLibrary();
    UnregisterHotKeys();
    DeleteLinePen();
    FHintWindow.reset();
    FreeTrayMenu();
    LeaveClipboardChain();
}
