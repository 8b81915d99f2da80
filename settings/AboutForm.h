// The About box: the product's name and version, and a link to the maker's web page.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Frames.h"
#include "platform/LinkLabel.h"
#include "platform/WordWrapLabel.h"

class TAboutF : public platform::TForm {
public:
    TAboutF();

    // The components of the form, built from its resource.
    std::unique_ptr<platform::TGroupBox> GroupBox;
    std::unique_ptr<platform::TButton> Button;
    std::unique_ptr<platform::TWordWrapLabel> Label_Name;
    std::unique_ptr<platform::TLinkLabel> Label_Web;
    std::unique_ptr<platform::TLabel> Label_Version;
    std::unique_ptr<platform::TLabel> Label1;

    // The maker's web page, opened by the link and shown as its hint.
    static const char* const WebAddress;

private:
    void FormShow();
    void Label_WebClick();
};

extern TAboutF* AboutF;

// Where the link's shell call goes; tests record it instead of starting a browser.
struct TShellExecuter {
    HINSTANCE(WINAPI* Execute)
    (HWND parent, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
};
extern TShellExecuter g_AboutShell;
