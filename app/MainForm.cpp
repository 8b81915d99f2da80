#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"

TMainMouseF* MainMouseF = nullptr;

namespace {

// Client area 312 x 111 in a fixed frame with a close box.
constexpr DWORD MainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

constexpr COLORREF LineColor = 0x00FF00FF;

// Start and end of each direction's line, relative to the press point.
struct LineOffsets {
    int startX, startY, endX, endY;
};
constexpr LineOffsets DirectionLines[GestureDirectionCount] = {
    {0, 0, 0, 0},        // Default: a circle only
    {0, -4, 0, -100},    // Up
    {3, -3, 70, -70},    // RightUp
    {4, 0, 100, 0},      // Right
    {3, 3, 70, 70},      // RightDown
    {0, 3, 0, 100},      // Down
    {-3, 3, -70, 70},    // LeftDown
    {-4, 0, -100, 0},    // Left
    {-3, -3, -70, -70},  // LeftUp
};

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
}

void TMainMouseF::FormCreate() {
    InitializeForm();
}

void TMainMouseF::InitializeForm() {
    platform::Application().ShowMainForm = false;
    CreateLinePen();
    ResetMouseState();
    FHintWindow = std::make_unique<TMyHintWindow>(this);
    FEnabled = false;
    EnableMouse();
    FMainShown = false;
    FAllowClose = false;
}

void TMainMouseF::FinalizeForm() {
    DisableMouse();
    FreeHookLibrary();
    DeleteLinePen();
    FHintWindow.reset();
}

// ---- hook library control --------------------------------------------------

bool TMainMouseF::LoadHookLibrary() {
    if (FHookModule) return true;
    // By its full path beside the executable, never through the search path.
    const std::string path = ExtractFilePath(platform::Application().ExeName()) + "Tracehook.dll";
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
    // The history window, once it exists, is hidden here.
    if (FStrokeActive) EraseStrokeFeedback();
    ResetMouseState();
    SetMouseStatus(false);
}

void TMainMouseF::SetMouseStatus(bool enabled) {
    FStatus.TrayImage = enabled ? 0 : 1;
    FStatus.ButtonCaption = enabled ? "Disable" : "Enable";
    FStatus.LabelCaption = enabled ? "Enabled" : "Disabled";
    FStatus.TrayHint = enabled ? "Brenko Tracelet -- Enabled" : "Brenko Tracelet -- Disabled";
}

// ---- the message map -------------------------------------------------------

void TMainMouseF::Dispatch(platform::TMessage& message) {
    switch (message.Msg) {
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

// ---- the press state machine -----------------------------------------------

void TMainMouseF::ResetMouseState() {
    FOtherDown = false;
    FGestureDown = false;
    FStrokeActive = false;
    FListMode = false;
    FOtherDrag = false;
    FDirection = gdNone;
}

void TMainMouseF::EraseStrokeFeedback() {
    DrawGestureLine(FDirection, FOriginX, FOriginY);
    if (FHintWindow) FHintWindow->CancelHint();
}

void TMainMouseF::WMHookGestureDown(platform::TMessage& message) {
    if (!FEnabled) {
        ResetMouseState();
        return;
    }
    if (FOtherDown && !FOtherDrag) {
        // Both buttons: the press works the history window in copy mode and is not recorded.
        if (HistoryWindowShown()) return;
        FListMode = true;
        return;
    }
    const POINT at = UnpackPoint(message.LParam);
    FGestureDown = true;
    FStrokeActive = false;
    FPasteWindow = reinterpret_cast<HWND>(message.WParam);
    FOriginX = at.x;
    FOriginY = at.y;
    FCancelled = false;
}

void TMainMouseF::WMHookStrokeStart(platform::TMessage&) {
    FStrokeActive = true;
}

void TMainMouseF::WMHookOtherDrag(platform::TMessage&) {
    FOtherDrag = true;
}

void TMainMouseF::WMHookMouseMove(platform::TMessage& message) {
    if (!FEnabled) {
        ResetMouseState();
        return;
    }
    const POINT at = UnpackPoint(message.LParam);
    if (!FStrokeActive || FListMode || FCancelled) return;
    const TGestureDirection d = GetGestureDirection(FOriginX, FOriginY, at.x, at.y);
    if (d == FDirection) return;
    ShowGestureHint(d);
    DrawGestureLine(FDirection, FOriginX, FOriginY);
    DrawGestureLine(d, FOriginX, FOriginY);
    FDirection = d;
}

void TMainMouseF::WMHookGestureUp(platform::TMessage&) {
    if (!FEnabled || !FGestureDown) {
        ResetMouseState();
        return;
    }
    FGestureDown = false;
    // The history window, once it exists, is hidden here when shown.
    if (FListMode && !FCancelled) {
        // The paste from the history window's selected slot runs here.
    } else if (FStrokeActive && !FCancelled) {
        if (FHintWindow) FHintWindow->CancelHint();
        DrawGestureLine(FDirection, FOriginX, FOriginY);
        ExecuteGestureAction(FDirection);
    }
    ResetMouseState();
}

void TMainMouseF::WMHookOtherDown(platform::TMessage& message) {
    if (!FEnabled) {
        ResetMouseState();
        return;
    }
    if (FGestureDown && !FStrokeActive && !HistoryWindowShown()) {
        // Both buttons: the history window opens here in paste mode.
        FListMode = true;
    }
    if (FGestureDown && FStrokeActive) {
        // The other button ends the stroke without an action.
        EraseStrokeFeedback();
        FStrokeActive = false;
        return;
    }
    if (!FStrokeActive) {
        FCopyWindow = reinterpret_cast<HWND>(message.WParam);
        FOtherDown = true;
        FCancelled = false;
    }
}

void TMainMouseF::WMHookOtherUp(platform::TMessage&) {
    if (!FEnabled || !FOtherDown) {
        ResetMouseState();
        return;
    }
    FOtherDown = false;
    // The history window, once it exists, is hidden here when shown, and when
    // FListMode is on and FCancelled off the copy into its selected slot runs here.
    if (FStrokeActive && !FListMode) EraseStrokeFeedback();
    ResetMouseState();
}

void TMainMouseF::WMHookWheel(platform::TMessage&) {
    if (!FEnabled) {
        ResetMouseState();
        return;
    }
    if (!g_b_UseMouseWheel || FCancelled) return;
    if (FStrokeActive && !FListMode) {
        EraseStrokeFeedback();
        FStrokeActive = false;
    }
    FListMode = true;
    // The history window is stepped here when shown, or opened (copy mode when
    // FOtherDown, paste mode otherwise).
}

// ---- classification, indicator, tooltip and action --------------------------

TGestureDirection TMainMouseF::GetGestureDirection(int x0, int y0, int x, int y) {
    const int dx = x - x0;
    const int dy = y - y0;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    const int hx = ax / 2;
    const int hy = ay / 2;
    if (ax < 4 && ay < 4) return gdDefault;
    if (hy > ax) return dy > 0 ? gdDown : gdUp;
    if (ay < hx) return dx > 0 ? gdRight : gdLeft;
    if (dx > 0) return dy > 0 ? gdRightDown : gdRightUp;
    return dy > 0 ? gdLeftDown : gdLeftUp;
}

void TMainMouseF::ShowGestureHint(TGestureDirection d) {
    if (!g_b_ShowHint || !FHintWindow) return;
    const int i = GestureActionDefine[d];
    if (!IsMouseActionIndex(i)) {
        FHintWindow->CancelHint();
        return;
    }
    FHintWindow->ShowHintDelayed(MouseAction[i].KeyText, FOriginX + 5, FOriginY + 5);
}

void TMainMouseF::ExecuteGestureAction(TGestureDirection d) {
    if (d < 0 || d >= GestureDirectionCount) return;
    const int i = GestureActionDefine[d];
    if (!IsMouseActionIndex(i)) return;
    if (MouseAction[i].Handler) MouseAction[i].Handler();
}

void TMainMouseF::CreateLinePen() {
    FLinePen.reset(::CreatePen(PS_SOLID, 2, LineColor));
    FScreenDC = ::GetDC(nullptr);
    ::SelectObject(FScreenDC, ::GetStockObject(NULL_BRUSH));
    ::SetROP2(FScreenDC, R2_XORPEN);
    ::SelectObject(FScreenDC, FLinePen.get());
}

void TMainMouseF::DeleteLinePen() {
    if (FScreenDC) {
        ::ReleaseDC(nullptr, FScreenDC);
        FScreenDC = nullptr;
    }
    FLinePen.reset();
}

void TMainMouseF::DrawGestureLine(TGestureDirection d, int x, int y) {
    if (!g_b_DrawLine) return;
    if (d < 0 || d >= GestureDirectionCount) return;
    if (d == gdDefault) {
        ::Ellipse(FScreenDC, x - 8, y - 8, x + 8, y + 8);
        return;
    }
    const LineOffsets& line = DirectionLines[d];
    ::Ellipse(FScreenDC, x - 4, y - 4, x + 4, y + 4);
    ::MoveToEx(FScreenDC, x + line.startX, y + line.startY, nullptr);
    ::LineTo(FScreenDC, x + line.endX, y + line.endY);
}
