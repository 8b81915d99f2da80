/*
 * Turns a static control into a clickable link and gives it a tooltip. The constructor sets the
 * font, subclasses the window for the cursor and registers the label as a tool of its own tooltip
 * window. After that the work is driven by messages: Command turns a click code into OnClick, and
 * CtlColor supplies the colours for painting. The font, tooltip and hint text belong to the
 * object, while the label's window outlives it, so the destructor detaches what it attached.
 */
#include "platform/LinkLabel.h"

#include <commctrl.h>

#include "platform/PointFont.h"

namespace platform {

namespace {

constexpr UINT_PTR CursorSubclassId = 1;
constexpr COLORREF LinkColor = RGB(0, 0, 255);

// Returning TRUE ends the handling of WM_SETCURSOR, so the class cursor does not replace the hand.
// Hits outside the client area go down the subclass chain.
LRESULT CALLBACK LinkCursorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
    }
    return ::DefSubclassProc(window, msg, wParam, lParam);
}

// The result points into text, so the string must stay alive and unchanged until the message that
// uses the structure has returned.
TTTOOLINFOA ToolInfo(HWND owner, HWND label, std::string& text) {
    TTTOOLINFOA tool{};
    // The V2 size leaves out the structure's last field, which version 5 of the common controls
    // does not accept.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = text.data();
    return tool;
}

}  // namespace

TLinkLabel::TLinkLabel(TForm& form, int id) : TLabel(form, id) {
    LOGFONTA face{};
    face.lfHeight = PointsToFontHeight(8);
    face.lfWeight = FW_NORMAL;
    face.lfUnderline = TRUE;
    face.lfCharSet = ANSI_CHARSET;
    lstrcpynA(face.lfFaceName, "Tahoma", LF_FACESIZE);
    font_.reset(::CreateFontIndirectA(&face));
    ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    SetAutoSize(true);
    ::SetWindowSubclass(Handle(), &LinkCursorProc, CursorSubclassId, 0);

    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    tooltip_.reset(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                     WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form.Handle(),
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr));
    TTTOOLINFOA tool = ToolInfo(form.Handle(), Handle(), hint_);
    ::SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

TLinkLabel::~TLinkLabel() {
    ::RemoveWindowSubclass(Handle(), &LinkCursorProc, CursorSubclassId);
    // The label keeps its window until the form goes; it must not keep our font.
    ::SendMessageA(Handle(), WM_SETFONT, 0, FALSE);
}

void TLinkLabel::SetHint(const std::string& hint) {
    // The tool is found again by the same owner and label handles as in the constructor; only its
    // text differs.
    hint_ = hint;
    TTTOOLINFOA tool = ToolInfo(Form().Handle(), Handle(), hint_);
    ::SendMessageA(tooltip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool TLinkLabel::Command(WORD code) {
    // Other codes are left unhandled. A click counts as handled even when OnClick is empty.
    if (code != STN_CLICKED) return false;
    if (OnClick) OnClick();
    return true;
}

bool TLinkLabel::CtlColor(HDC dc, LRESULT& brush) {
    ::SetTextColor(dc, LinkColor);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    brush = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

}  // namespace platform
