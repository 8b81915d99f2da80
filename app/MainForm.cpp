// The main window: its form, the message map and the monitoring status.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"

TMainMouseF* MainMouseF = nullptr;

namespace {

// Client area 312 x 111 in a fixed frame with a close box.
constexpr DWORD MainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

}  // namespace

TMainMouseF::TMainMouseF() {
    RECT frame{0, 0, 312, 111};
    ::AdjustWindowRectEx(&frame, MainStyle, TRUE, 0);
    platform::TWindowParams params{"TMainMouseF"};
    params.Style = MainStyle;
    params.Width = frame.right - frame.left;
    params.Height = frame.bottom - frame.top;
    CreateHandle(params);
    OnCreate = [this] { FormCreate(); };
}

TMainMouseF::~TMainMouseF() {
    // Normally FinalizeForm has given everything back; this covers an abandoned start.
    if (FEnabled) DisableMouse();
    DeleteLinePen();
    LeaveClipboardChain();
}

// ---- the message map -------------------------------------------------------

void TMainMouseF::Dispatch(platform::TMessage& message) {
    switch (message.Msg) {
        case WM_DRAWCLIPBOARD:
            WMDrawClipboard(message);
            break;
        case WM_CHANGECBCHAIN:
            WMChangeCBChain(message);
            break;
        case UM_OTHERUP:
            WMHookOtherUp(message);
            break;
        case UM_OTHERDOWN:
            WMHookOtherDown(message);
            break;
        case UM_GESTUREUP:
            WMHookGestureUp(message);
            break;
        case UM_GESTUREDOWN:
            WMHookGestureDown(message);
            break;
        case UM_RESERVED23:
            WMHookReserved23(message);
            break;
        case UM_RESERVED24:
            WMHookReserved24(message);
            break;
        case UM_WHEEL:
            WMHookWheel(message);
            break;
        case UM_OTHERDRAG:
            WMHookOtherDrag(message);
            break;
        case UM_STROKESTART:
            WMHookStrokeStart(message);
            break;
        case UM_MOUSEMOVE:
            WMHookMouseMove(message);
            break;
        case UM_RESERVED64:
            WMHookReserved64(message);
            break;
        default:
            TForm::Dispatch(message);
            break;
    }
}

// ---- monitoring status ------------------------------------------------------

void TMainMouseF::SetMouseStatus(bool enabled) {
    FStatus.TrayImage = enabled ? 0 : 1;
    FStatus.ButtonCaption = enabled ? "Disable" : "Enable";
    FStatus.LabelCaption = enabled ? "Enabled" : "Disabled";
    FStatus.TrayHint = enabled ? "Brenko Tracelet -- Enabled" : "Brenko Tracelet -- Disabled";
}
