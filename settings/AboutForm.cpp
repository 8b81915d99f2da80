/*
 * Builds the About dialog from its template and wires its controls. The constructor creates the
 * window first, because the controls are built on its items, and ends by hooking the handlers:
 * showing the form fills in the version line, and a click on the link passes the web address to
 * the shell through g_AboutShell.
 */
#include "settings/AboutForm.h"

#include <shellapi.h>

#include "gesture/Actionlist.h"
#include "platform/ClientSize.h"
#include "settings/SettingsIds.h"

TAboutF* AboutF = nullptr;
TShellExecuter g_AboutShell = {&::ShellExecuteA};

const char* const TAboutF::WebAddress = "https://www.brenko.example/";

namespace {

constexpr int ClientWidth = 352;
constexpr int ClientHeight = 180;

}  // namespace

TAboutF::TAboutF() {
    using namespace platform;
    CreateFromTemplate(IDD_ABOUT, "TAboutF");
    SetClientSizeCentred(*this, ClientWidth, ClientHeight);

    GroupBox = std::make_unique<TGroupBox>(*this, IDC_ABOUT_GROUPBOX);
    Button = std::make_unique<TButton>(*this, IDC_ABOUT_BUTTON);
    Label_Name = std::make_unique<TWordWrapLabel>(*this, IDC_ABOUT_LABEL_NAME);
    Label_Web = std::make_unique<TLinkLabel>(*this, IDC_ABOUT_LABEL_WEB);
    Label_Version = std::make_unique<TLabel>(*this, IDC_ABOUT_LABEL_VERSION);
    Label1 = std::make_unique<TLabel>(*this, IDC_ABOUT_LABEL1);

    // The group box's frame shows through the line that lies across it.
    Label_Name->SetTransparent(true);
    // The modal result ends the dialog, so the button needs no click handler.
    Button->SetModalResult(mrOk);
    Label_Web->SetHint(WebAddress);
    Label_Web->OnClick = [this] { Label_WebClick(); };
    OnShow = [this] { FormShow(); };
}

void TAboutF::FormShow() {
    // Set on showing, not in the constructor, so the caption has the g_s_Version of that moment.
    Label_Version->SetCaption("Brenko Tracelet" + g_s_Version);
}

void TAboutF::Label_WebClick() {
    // The shell opens the address in the default browser; a failure shows nothing.
    g_AboutShell.Execute(Handle(), "open", WebAddress, "", nullptr, SW_SHOWNORMAL);
}
