// Entry point of Brenko Tracelet. For now it creates the hidden main window and
// the Preferences form and runs the message loop until an exit closes the main
// window for real; single instance, the history window and the About box come later.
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
    } catch (...) {
        Application().HandleException();
    }
    Application().DestroyForms();
    PreferenceF = nullptr;
    MainMouseF = nullptr;
    FinalizeActionList();
    return 0;
}
