// The main window: hidden status window that receives the hook library's
// messages and runs the press state machine over them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "gesture/Actionlist.h"
#include "platform/Form.h"
#include "platform/Handle.h"
#include "tracehook/HookMessages.h"

class TMyHintWindow;

// What the window, its button and label and the tray icon show of monitoring.
struct TMouseStatus {
    std::string ButtonCaption = "Enable";
    std::string LabelCaption = "Enabled";
    std::string TrayHint = "Brenko Tracemark";
    int TrayImage = 1;
};

class TMainMouseF : public platform::TForm {
public:
    TMainMouseF();
    ~TMainMouseF() override;

    void InitializeForm();
    void FinalizeForm();

    bool LoadHookLibrary();
    void FreeHookLibrary();
    bool EnableMouse();
    void DisableMouse();

    // Clears the press state but FCancelled; a stroke still drawn is ended first, so
    // that no reset leaves its indicator or tooltip on the screen.
    void ResetMouseState();
    void CreateLinePen();
    void DeleteLinePen();
    void DrawGestureLine(TGestureDirection d, int x, int y);
    static TGestureDirection GetGestureDirection(int x0, int y0, int x, int y);
    void ShowGestureHint(TGestureDirection d);
    void ExecuteGestureAction(TGestureDirection d);

    const TMouseStatus& MouseStatus() const { return FStatus; }

protected:
    void Dispatch(platform::TMessage& message) override;

    void FormCreate();

    void WMHookOtherUp(platform::TMessage& message);
    void WMHookOtherDown(platform::TMessage& message);
    void WMHookGestureUp(platform::TMessage& message);
    void WMHookGestureDown(platform::TMessage& message);
    void WMHookReserved23(platform::TMessage&) {}
    void WMHookReserved24(platform::TMessage&) {}
    void WMHookWheel(platform::TMessage& message);
    void WMHookOtherDrag(platform::TMessage& message);
    void WMHookStrokeStart(platform::TMessage& message);
    void WMHookMouseMove(platform::TMessage& message);
    void WMHookReserved64(platform::TMessage&) {}

    // Ends a followed stroke (one not in list mode): the tooltip cancelled, the indicator
    // erased, then no stroke and no direction. Does nothing when no stroke is followed.
    void EraseStrokeFeedback();
    // Takes a shown gesture tooltip off the screen. The windows beneath paint what it
    // covered again, or get back bits saved under it, either way not as the indicator
    // left it; so that rectangle is left to them and kept out of the indicator's XOR
    // drawing until the stroke ends.
    void HideShownHint();
    // Monitoring status in the four places that show it together.
    void SetMouseStatus(bool enabled);
    // Whether the history window is on the screen.
    bool HistoryWindowShown() const;
    // Hides the history window when it is shown (its hiding cancels its preview).
    void HideHistoryWindow();

    platform::UniqueModule FHookModule;
    TSetMouseEnabled FSetMouseEnabled = nullptr;
    TSetMouseDisabled FSetMouseDisabled = nullptr;
    HDC FScreenDC = nullptr;
    platform::UniquePen FLinePen;
    bool FStrokeActive = false;
    bool FListMode = false;
    bool FOtherDrag = false;
    bool FEnabled = false;
    bool FMainShown = false;
    TGestureDirection FDirection = 0;
    // Where gesture tooltips were shown during the current stroke; empty when nowhere.
    RECT FHintArea{0, 0, 0, 0};
    HWND FNextViewer = nullptr;
    HWND FCopyWindow = nullptr;
    HWND FPasteWindow = nullptr;
    int FOriginX = 0;
    int FOriginY = 0;
    bool FOtherDown = false;
    bool FGestureDown = false;
    bool FClipboardSeen = false;
    bool FCancelled = false;
    bool FAllowClose = false;
    std::unique_ptr<TMyHintWindow> FHintWindow;

    TMouseStatus FStatus;
};

extern TMainMouseF* MainMouseF;
