// Entry point of Brenko Tracelet. For now it creates the hidden main window, the
// Preferences dialog and the About box, runs the message loop and, when the loop
// ends, has the main window give back what its start-up took; single instance,
// the history window and the real close come later.
#include <windows.h>

#include "app/MainForm.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using platform::Application;
    InitializeActionList();
    try {
        Application().Initialize();
        Application().ShowMainForm = false;
        MainMouseF = Application().CreateForm<TMainMouseF>();
        PreferenceF = Application().CreateForm<TPreferenceF>();
        // The history window is created here, third, so that its load follows the
        // settings just read.
        AboutF = Application().CreateForm<TAboutF>();
        Application().SetTitle("Brenko Tracelet");
        MainMouseF->SetCaption("Brenko Tracelet");
        Application().Run();
        MainMouseF->FinalizeForm();
    } catch (...) {
        Application().HandleException();
    }
    Application().DestroyForms();
    AboutF = nullptr;
    PreferenceF = nullptr;
    MainMouseF = nullptr;
    FinalizeActionList();
    return 0;
}
