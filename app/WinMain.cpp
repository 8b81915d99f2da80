// Entry point of Brenko Tracelet. For now it creates the hidden main window and
// the Preferences form, runs the message loop and, when the loop ends, has the
// main window give back what its start-up took; single instance, the history
// window, the About box and the real close come later.
#include <windows.h>

#include "app/MainForm.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "settings/PreferenceForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using platform::Application;
    InitializeActionList();
    try {
        Application().Initialize();
        Application().ShowMainForm = false;
        MainMouseF = Application().CreateForm<TMainMouseF>();
        PreferenceF = Application().CreateForm<TPreferenceF>();
        Application().SetTitle("Brenko Tracelet");
        MainMouseF->SetCaption("Brenko Tracelet");
        Application().Run();
        MainMouseF->FinalizeForm();
    } catch (...) {
        Application().HandleException();
    }
    Application().DestroyForms();
    PreferenceF = nullptr;
    MainMouseF = nullptr;
    FinalizeActionList();
    return 0;
}
