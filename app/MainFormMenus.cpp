// The main window's tray menu, its menu bar commands and its closing.
#include "app/MainForm.h"

#include <shellapi.h>

#include "platform/Application.h"
#include "settings/AboutForm.h"
#include "settings/PreferenceForm.h"

namespace {

struct TrayMenuRow {
    const char* Caption;
    const char* Name;
};

// In menu order; the enabling rules address the first four.
constexpr TrayMenuRow TrayMenuRows[] = {
    {"Main Window...", "Main"},
    {"Preferences Window...", "Preferences"},
    {"Enable Brenko Tracelet", "Enable"},
    {"Disable Brenko Tracelet", "Disable"},
    {"-", ""},
    {"About...", "About"},
    {"-", ""},
    {"Exit", "Exit"},
};

}  // namespace

// ---- the dialogs the menus show -----------------------------------------------

void TMainMouseF::ShowModalUnlessVisible(platform::TForm* dialog) {
    // A form that does not exist yet (during start-up) is not shown.
    if (dialog && !dialog->Visible()) dialog->ShowModal();
}

platform::TForm* TMainMouseF::AboutBox() {
    return AboutF;
}

bool TMainMouseF::PreferencesVisible() {
    return PreferenceF && PreferenceF->Visible();
}

// ---- the tray menu ---------------------------------------------------------------

void TMainMouseF::BuildTrayMenu() {
    FTrayMenu = std::make_unique<platform::TPopupMenu>();
    FTrayMenu->OnPopup = [this](platform::TPopupMenu& sender) { TrayMenuPopup(sender); };
    for (const TrayMenuRow& row : TrayMenuRows) {
        auto item = std::make_unique<platform::TMenuItem>();
        item->SetCaption(row.Caption);
        item->SetName(row.Name);
        item->OnClick = [this](platform::TMenuItem& sender) { TrayMenuClick(sender); };
        FTrayMenu->Add(std::move(item));
    }
    TrayIcon->SetPopupMenu(FTrayMenu.get());
}

void TMainMouseF::FreeTrayMenu() {
    if (!FTrayMenu) return;
    for (int i = FTrayMenu->Count() - 1; i >= 0; --i) FTrayMenu->Delete(i);
    // The tray icon learns that its menu is gone.
    FTrayMenu.reset();
}

void TMainMouseF::TrayMenuPopup(platform::TPopupMenu&) {
    FTrayMenu->Items(0).SetEnabled(!(FMainShown || PreferencesVisible()));
    FTrayMenu->Items(1).SetEnabled(!PreferencesVisible());
    FTrayMenu->Items(2).SetEnabled(!FEnabled);
    FTrayMenu->Items(3).SetEnabled(FEnabled);
}

void TMainMouseF::TrayMenuClick(platform::TMenuItem& sender) {
    const std::string& name = sender.Name();
    if (name == "About") {
        ShowModalUnlessVisible(AboutBox());
    } else if (name == "Enable") {
        EnableMouse();
    } else if (name == "Disable") {
        DisableMouse();
    } else if (name == "Exit") {
        FAllowClose = true;
        Close();
    } else if (name == "Preferences") {
        ShowModalUnlessVisible(PreferenceF);
    } else if (name == "Main") {
        TrayIcon->Restore();
    }
}

// ---- the menu bar ------------------------------------------------------------------

void TMainMouseF::Close1Click() {
    Close();
}

void TMainMouseF::Exit1Click() {
    FAllowClose = true;
    Close();
}

void TMainMouseF::Preferences1Click() {
    ShowModalUnlessVisible(PreferenceF);
}

void TMainMouseF::About1Click() {
    ShowModalUnlessVisible(AboutBox());
}

void TMainMouseF::HelpFile1Click() {
    // Beside the executable, never through the current folder; no message when missing.
    const std::string file = EXEPath + "HELP.CHM";
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = Handle();
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = "";
    info.nShow = SW_SHOWNORMAL;
    ::ShellExecuteExA(&info);
}

// ---- closing -----------------------------------------------------------------------

void TMainMouseF::FormCloseQuery(bool& canClose) {
    canClose = FAllowClose;
    // A shown Preferences dialog ends as its Cancel button ends it.
    if (PreferencesVisible()) PreferenceF->Close();
    TrayIcon->Minimize();
}

void TMainMouseF::WMQueryEndSession(platform::TMessage& message) {
    message.Result = 1;
    FAllowClose = true;
    FEndingSession = true;
    try {
        Close();
    } catch (...) {
        FEndingSession = false;
        throw;
    }
    FEndingSession = false;
}
