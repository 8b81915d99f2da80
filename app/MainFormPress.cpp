// The main window's press state machine over the hook library's messages.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "history/StringList_Window.h"

// ---- the press state machine -----------------------------------------------

bool TMainMouseF::HistoryWindowShown() const {
    return StringListWindow && StringListWindow->Visible();
}

void TMainMouseF::HideHistoryWindow() {
    if (HistoryWindowShown()) StringListWindow->Hide();
}

void TMainMouseF::ResetMouseState() {
    EraseStrokeFeedback();
    FOtherDown = false;
    FGestureDown = false;
    FStrokeActive = false;
    FListMode = false;
    FOtherDrag = false;
    FDirection = gdNone;
}

void TMainMouseF::EraseStrokeFeedback() {
    // In list mode moves are not followed: nothing of the stroke is on the screen.
    if (!FStrokeActive || FListMode) return;
    // The erase goes first, leaving out what the tooltip covers; the tooltip's going then
    // uncovers no piece of the line.
    EraseIndicator();
    HideShownHint();
    if (FHintWindow) FHintWindow->CancelHint();
    FStrokeActive = false;
    FDirection = gdNone;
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
        OpenHistoryWindow(true);
        return;
    }
    const POINT at = UnpackPoint(message.LParam);
    // A stroke still drawn here lost its release: it ends before the new press is recorded.
    EraseStrokeFeedback();
    FGestureDown = true;
    FStrokeActive = false;
    FPasteWindow = reinterpret_cast<HWND>(message.WParam);
    FOriginX = at.x;
    FOriginY = at.y;
    FCancelled = false;
}

void TMainMouseF::WMHookStrokeStart(platform::TMessage&) {
    // Only a recorded gesture press has a stroke, drawn from its press point.
    if (!FGestureDown) return;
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
    EraseIndicator();
    HideShownHint();
    ShowGestureHint(d);
    FDirection = d;
    DrawIndicator();
}

void TMainMouseF::WMHookGestureUp(platform::TMessage&) {
    // Every release hides the window, also one whose press is not recorded (the copy-mode
    // press, or one that a reset cleared): nothing is left for the grid to offer that press.
    HideHistoryWindow();
    if (!FEnabled || !FGestureDown) {
        ResetMouseState();
        return;
    }
    FGestureDown = false;
    if (FListMode && !FCancelled) {
        PasteFlow();
    } else if (FStrokeActive && !FCancelled) {
        const TGestureDirection d = FDirection;
        EraseStrokeFeedback();
        ExecuteGestureAction(d);
    }
    ResetMouseState();
}

void TMainMouseF::WMHookOtherDown(platform::TMessage& message) {
    if (!FEnabled) {
        ResetMouseState();
        return;
    }
    if (FGestureDown && !FStrokeActive && !HistoryWindowShown()) {
        // Both buttons: the history window opens in paste mode, and this press is recorded too.
        FListMode = true;
        OpenHistoryWindow(false);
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
    HideHistoryWindow();
    if (!FEnabled || !FOtherDown) {
        ResetMouseState();
        return;
    }
    FOtherDown = false;
    if (FListMode && !FCancelled) CopyFlow();
    // A stroke followed after a drag of this button ends without an action.
    if (FStrokeActive && !FListMode) EraseStrokeFeedback();
    ResetMouseState();
}

void TMainMouseF::WMHookWheel(platform::TMessage& message) {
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
    if (HistoryWindowShown()) {
        StepHistoryWindow(message.LParam);
    } else {
        OpenHistoryWindow(FOtherDown);
    }
}
