// The main window: its form, the message map and the monitoring status.
#include "app/MainForm.h"

#include <string>

#include "app/MainFormIds.h"
#include "gesture/CustomClass.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"
#include "resources/resource.h"

// Builds the main window from its dialog template, connects its parts to the form's methods, and
// routes the window messages it receives. The constructor sets up components and callbacks, and
// from then on work arrives either as a component event or through Dispatch. Dispatch hands each
// message to one handler or to the base form, then brings the Esc hot key up to date. The status
// and usage methods only write to the display: FEnabled decides what the control button does, and
// the history window supplies the slot count.
TMainMouseF* MainMouseF = nullptr;

namespace {

// Serves here only as the total in the usage text; changing it does not resize the history window.
constexpr int HistoryCapacity = 12;

}  // namespace

TMainMouseF::TMainMouseF() {
    CreateFromTemplate(IDD_MAINFORM, "TMainMouseF");
    // Image 0 while monitoring is on, image 1 while it is off.
    ImageList.AddResource(IDI_TRAY_ENABLED);
    // The order of the two calls matters, because SetIconIndex picks the images by position.
    ImageList.AddResource(IDI_TRAY_DISABLED);

    TrayIcon = std::make_unique<platform::TTrayIcon>(*this);
    TrayIcon->SetHint("Brenko Tracemark");
    TrayIcon->SetIcons(&ImageList);
    TrayIcon->RestoreOn = platform::TIconMouse::imLeftClickUp;
    TrayIcon->PopupMenuOn = platform::TIconMouse::imRightClickUp;
    TrayIcon->OnRestore = [this] { TrayIconRestore(); };
    TrayIcon->OnMinimize = [this] { TrayIconMinimize(); };

    MainMenu = std::make_unique<platform::TMainMenu>(*this);
    // These pointers are borrowed from MainMenu, which must stay alive as long as they are used.
    Close1 = &MainMenu->Item(IDM_CLOSE1);
    Exit1 = &MainMenu->Item(IDM_EXIT1);
    Preferences1 = &MainMenu->Item(IDM_PREFERENCES1);
    HelpFile1 = &MainMenu->Item(IDM_HELPFILE1);
    About1 = &MainMenu->Item(IDM_ABOUT1);
    Close1->OnClick = [this](platform::TMenuItem&) { Close1Click(); };
    Exit1->OnClick = [this](platform::TMenuItem&) { Exit1Click(); };
    Preferences1->OnClick = [this](platform::TMenuItem&) { Preferences1Click(); };
    HelpFile1->OnClick = [this](platform::TMenuItem&) { HelpFile1Click(); };
    About1->OnClick = [this](platform::TMenuItem&) { About1Click(); };

    Panel = std::make_unique<platform::TPanel>(*this, IDC_PANEL);
    Panel->SetBevelInner(platform::TBevelCut::bvLowered);
    Panel->SetBevelOuter(platform::TBevelCut::bvNone);
    CheckBox_Run = std::make_unique<platform::TCheckBox>(*this, IDC_CHECKBOX_RUN);
    Label1 = std::make_unique<platform::TLabel>(*this, IDC_LABEL1);
    Label2 = std::make_unique<platform::TLabel>(*this, IDC_LABEL2);
    Label_Clipboard = std::make_unique<platform::TLabel>(*this, IDC_LABEL_CLIPBOARD);
    Button_Clear = std::make_unique<platform::TButton>(*this, IDC_BUTTON_CLEAR);
    Button_Control = std::make_unique<platform::TButton>(*this, IDC_BUTTON_CONTROL);
    Label_Control = std::make_unique<platform::TLabel>(*this, IDC_LABEL_CONTROL);
    Button_Clear->OnClick = [this] { Button_ClearClick(); };
    Button_Control->OnClick = [this] { Button_ControlClick(); };

    // Assigned after CreateFromTemplate, so nothing raised while the window is being created can
    // reach FormCreate through this handler.
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](platform::TCloseAction& action) { FormClose(action); };
    OnDestroy = [this] { FormDestroy(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };

    // Esc is given up while a modal loop of ours runs, and taken again after it.
    platform::Application().OnModalBegin = [this] { UpdateCancelHotKey(); };
    platform::Application().OnModalEnd = [this] { UpdateCancelHotKey(); };

    // The disabled image until monitoring starts; the icon stays while the window exists.
    TrayIcon->SetIconIndex(1);
    TrayIcon->SetVisible(true);
}

TMainMouseF::~TMainMouseF() {
    // Both callbacks capture this form, so they are cleared first; a modal loop run later would
    // otherwise call into a destroyed object.
    platform::Application().OnModalBegin = nullptr;
    platform::Application().OnModalEnd = nullptr;
    // Normally FinalizeForm has given everything back; this covers an abandoned start.
    if (FEnabled) DisableMouse();
    // These calls are made without a check, so each has to cope with having nothing left to give
    // back, as after FinalizeForm.
    UnregisterHotKeys();
    DeleteLinePen();
    LeaveClipboardChain();
}

// ---- the message map -------------------------------------------------------

void TMainMouseF::Dispatch(platform::TMessage& message) {
    // Each case leaves with break rather than return, so that the hot key update after the switch
    // runs whichever handler was chosen. A new case must do the same.
    switch (message.Msg) {
        // Windows notifies only the first viewer of the chain, so the two chain messages have to
        // be passed on for later viewers to see them.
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
        // The handlers of the reserved messages are empty, so these messages end here and do not
        // reach TForm::Dispatch.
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
        case WM_HOTKEY:
            WMHotKey(message);
            break;
        case WM_QUERYENDSESSION:
            WMQueryEndSession(message);
            break;
        case UM_RESTORE:
            WMRestoreInstance(message);
            break;
        default:
            TForm::Dispatch(message);
            break;
    }
    // A stroke started or ended, the history window opened or closed: Esc follows.
    UpdateCancelHotKey();
}

// ---- monitoring status ------------------------------------------------------

void TMainMouseF::SetMouseStatus(bool enabled) {
    // Changes only what is shown; FEnabled is left alone, so the caller keeps the two in step.
    if (enabled) {
        TrayIcon->SetIconIndex(0);
        // The button names what the next click does and the label the present state, hence
        // "Disable" beside "Enabled".
        Button_Control->SetCaption("Disable");
        Label_Control->SetCaption("Enabled");
        TrayIcon->SetHint("Brenko Tracelet -- Enabled");
    } else {
        Button_Control->SetCaption("Enable");
        Label_Control->SetCaption("Disabled");
        TrayIcon->SetHint("Brenko Tracelet -- Disabled");
        TrayIcon->SetIconIndex(1);
    }
}

void TMainMouseF::SetUsageText() {
    // With three slots in use this reads "3 / 12". The label does not follow the history by
    // itself, so it is set again after a change.
    Label_Clipboard->SetCaption(std::to_string(UsedSlotCount()) + " / " +
                                std::to_string(HistoryCapacity));
}

// ---- the history window -------------------------------------------------------

int TMainMouseF::UsedSlotCount() const {
    // Before the history window exists the count is 0, which gives "0 / 12".
    return StringListWindow ? StringListWindow->UsedSlotCount() : 0;
}

void TMainMouseF::ClearHistory() {
    if (StringListWindow) StringListWindow->ClearAll();
}

// ---- the tray icon's events and the two buttons --------------------------------

void TMainMouseF::TrayIconRestore() {
    // Set before Show, so that code run by messages during the showing already finds MainShown()
    // true.
    FMainShown = true;
    Show();
    SetUsageText();
    UpdateCancelHotKey();
}

void TMainMouseF::TrayIconMinimize() {
    FMainShown = false;
    Hide();
    UpdateCancelHotKey();
}

void TMainMouseF::Button_ControlClick() {
    if (FEnabled) {
        DisableMouse();
    } else {
        EnableMouse();
    }
}

void TMainMouseF::Button_ClearClick() {
    // Cleared before the text is set, since the text takes its count from the history window at
    // that moment.
    ClearHistory();
    SetUsageText();
}
