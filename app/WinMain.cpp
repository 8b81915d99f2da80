// Entry point of Brenko Tracelet. For now it creates the hidden main window and
// runs the message loop; single instance and the other forms come later.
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
