// Entry point of Brenko Tracelet. For now it creates the hidden main window, the
// Preferences dialog, the history window and the About box and runs the message
// loop until an exit closes the main window for real; single instance comes later.
#include <windows.h>

#include "app/MainForm.h"
#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using platform::Application;
    InitializeActionList();
    InitializeTempFileName();
    try {
        Application().Initialize();
        Application().ShowMainForm = false;
        MainMouseF = Application().CreateForm<TMainMouseF>();
        PreferenceF = Application().CreateForm<TPreferenceF>();
        Application().CreateForm(StringListWindow);
        AboutF = Application().CreateForm<TAboutF>();
        Application().SetTitle("Brenko Tracelet");
        MainMouseF->SetCaption("Brenko Tracelet");
        Application().Run();
    } catch (...) {
        Application().HandleException();
    }
    Application().DestroyForms();
    AboutF = nullptr;
    StringListWindow = nullptr;
    PreferenceF = nullptr;
    MainMouseF = nullptr;
    FinalizeTempFileName();
    FinalizeActionList();
    return 0;
}
