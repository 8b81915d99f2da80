// Entry point of Brenko Tracelet: one instance only; the four forms in order, the
// message loop, and at the end the forms destroyed last created first, which writes
// the program's files.
#include <windows.h>

#include "app/EntryFrame.h"
#include "app/MainForm.h"
#include "app/RunningInstance.h"
#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

namespace {

void CreateFormsAndRun() {
    using platform::Application;
    Application().Initialize();
    // Each form's global is set before its creation handler runs. The main window's
    // start-up runs while the other three are still null, and every handler of the
    // main window works without a form that does not exist yet (the Preferences
    // dialog, the history window, the About box): messages dispatched by a start-up
    // error box do nothing with the missing forms.
    Application().CreateForm(MainMouseF);
    Application().CreateForm(PreferenceF);
    Application().CreateForm(StringListWindow);
    Application().CreateForm(AboutF);
    Application().SetTitle(ProgramTitle);
    MainMouseF->SetCaption(ProgramTitle);
    Application().Run();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (RestoreRunningInstance()) return 0;
    using platform::Application;
    InitializeActionList();
    InitializeTempFileName();
    RunInExceptionFrame(&CreateFormsAndRun);
    Application().DestroyForms();
    AboutF = nullptr;
    StringListWindow = nullptr;
    PreferenceF = nullptr;
    MainMouseF = nullptr;
    FinalizeTempFileName();
    FinalizeActionList();
    return 0;
}
