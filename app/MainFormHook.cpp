// The main window's control of the hook library.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"
#include "platform/FilePath.h"

// ---- hook library control --------------------------------------------------

bool TMainMouseF::LoadHookLibrary() {
    if (FHookModule) return true;
    // By its full path beside the executable, never through the search path.
    const std::string path = platform::ExeFolder() + "Tracehook.dll";
    FHookModule.reset(::LoadLibraryA(path.c_str()));
    if (!FHookModule) {
        FreeHookLibrary();
        return false;
    }
    FSetMouseEnabled =
        platform::ProcAddress<TSetMouseEnabled>(FHookModule.get(), "SetMouseEnabled");
    if (!FSetMouseEnabled) {
        FreeHookLibrary();
        return false;
    }
    FSetMouseDisabled =
        platform::ProcAddress<TSetMouseDisabled>(FHookModule.get(), "SetMouseDisabled");
    if (!FSetMouseDisabled) {
        FreeHookLibrary();
        return false;
    }
    return true;
}

void TMainMouseF::FreeHookLibrary() {
    FHookModule.reset();
    FSetMouseEnabled = nullptr;
    FSetMouseDisabled = nullptr;
}

bool TMainMouseF::EnableMouse() {
    if (FEnabled) return true;
    if (!FHookModule) LoadHookLibrary();
    if (FHookModule) FEnabled = FSetMouseEnabled(TracehookTag, Handle()) != FALSE;
    // Without the library, or when it refused, the status says plainly: disabled.
    SetMouseStatus(FEnabled);
    return FEnabled;
}

void TMainMouseF::DisableMouse() {
    if (!FHookModule) return;
    if (FEnabled) FSetMouseDisabled();
    FEnabled = false;
    // Its selected slot stays; no copy or paste runs.
    HideHistoryWindow();
    if (FStrokeActive) EraseStrokeFeedback();
    ResetMouseState();
    SetMouseStatus(false);
    UpdateCancelHotKey();
}
