// The main window: a hidden status window behind its tray icon that receives
// the hook library's messages and runs the press state machine over them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/ClipboardReader.h"
#include "gesture/Actionlist.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Handle.h"
#include "platform/Timer.h"
#include "platform/ImageList.h"
#include "platform/Menus.h"
#include "platform/TrayIcon.h"
#include "tracehook/HookMessages.h"

class TClipImage;
class TMyHintWindow;

// The global hot keys' identifiers.
constexpr int HOTKEY_TOGGLE = 0x560;
constexpr int HOTKEY_RESTORE = 0x561;
constexpr int HOTKEY_CANCEL = 0x562;

class TMainMouseF : public platform::TForm {
public:
    TMainMouseF();
    ~TMainMouseF() override;

    // The form's components. The image list comes first, so that it outlives
    // the tray icon that shows its images.
    platform::TImageList ImageList{16, 16};
    std::unique_ptr<platform::TTrayIcon> TrayIcon;
    std::unique_ptr<platform::TMainMenu> MainMenu;
    std::unique_ptr<platform::TPanel> Panel;
    platform::TMenuItem* Close1 = nullptr;
    platform::TMenuItem* Exit1 = nullptr;
    platform::TMenuItem* Preferences1 = nullptr;
    platform::TMenuItem* HelpFile1 = nullptr;
    platform::TMenuItem* About1 = nullptr;
    std::unique_ptr<platform::TCheckBox> CheckBox_Run;
    std::unique_ptr<platform::TLabel> Label1;
    std::unique_ptr<platform::TLabel> Label2;
    std::unique_ptr<platform::TLabel> Label_Clipboard;
    std::unique_ptr<platform::TButton> Button_Clear;
    std::unique_ptr<platform::TButton> Button_Control;
    std::unique_ptr<platform::TLabel> Label_Control;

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

    // The clipboard as CF_TEXT, opened in the main window's name.
    std::string GetClipboardText();
    bool SetClipboardText(const std::string& text);

    // Status and the two buttons.
    void TrayIconRestore();
    void TrayIconMinimize();
    void Button_ControlClick();
    void Button_ClearClick();

    // Hot keys.
    bool RegisterHotKeys();
    void UnregisterHotKeys();
    void WMHotKey(platform::TMessage& message);

    // Menus and closing.
    void BuildTrayMenu();
    void FreeTrayMenu();
    void TrayMenuPopup(platform::TPopupMenu& sender);
    void TrayMenuClick(platform::TMenuItem& sender);
    void Close1Click();
    void Exit1Click();
    void Preferences1Click();
    void HelpFile1Click();
    void About1Click();
    void FormCloseQuery(bool& canClose);
    void WMQueryEndSession(platform::TMessage& message);

    platform::TPopupMenu* TrayMenu() const { return FTrayMenu.get(); }
    bool MainShown() const { return FMainShown; }

protected:
    void Dispatch(platform::TMessage& message) override;

    void FormCreate();
    void FormClose(platform::TCloseAction& action);
    void FormDestroy();
    void WMRestoreInstance(platform::TMessage& message);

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
    void WMDrawClipboard(platform::TMessage& message);
    void WMChangeCBChain(platform::TMessage& message);

    // Membership of the clipboard viewer chain, from start-up to shutdown.
    void JoinClipboardChain();
    void LeaveClipboardChain();
    // Passes a message of the viewer chain on to the next viewer, without waiting long for
    // one that does not answer.
    void PassOnClipboardMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // Waits for the clipboard notification that a flow's own change brings.
    void WaitForClipboard();
    // Before Ctrl+C: the notification is awaited, and the clipboard's present contents noted.
    void AwaitCopiedText();
    // After the copy flow's wait: the copied text into the selected slot, when Ctrl+C
    // changed the clipboard.
    void StoreCopiedText();
    // A new clipboard text into the first free history slot, unless it is marked as not for
    // history; read on the clipboard reader's thread.
    void StoreNewClipboardText();
    void RequestClipboardRead();
    // What a read of the clipboard found, handed over on this thread.
    void ClipboardRead(const TClipboardRead& read);
    void CopyFlow();
    void PasteFlow();
    // The top-level window that contains the window: the last of its parents, no owners.
    static HWND OutermostWindow(HWND window);
    // Brings the top-level window that contains the window to the foreground and waits, for
    // the flows' few pauses, until keys sent would all reach it; false when they would not.
    static bool BringToForeground(HWND window);
    // Empties the clipboard a while after a paste, unless it has changed since.
    void ScheduleClipboardClear(DWORD pastedSequence);
    void ClearPastedClipboard();

    // Ends a followed stroke (one not in list mode): the tooltip cancelled, the indicator
    // erased, then no stroke and no direction. Does nothing when no stroke is followed.
    void EraseStrokeFeedback();
    // Takes a shown gesture tooltip off the screen. The windows beneath paint what it
    // covered again in their own time, and may put back more of their pixels than that;
    // so the indicator is not drawn again until they have (see DrawIndicator).
    void HideShownHint();
    // Erases the indicator that is on the screen, leaving out what is not there of it.
    void EraseIndicator();
    // Draws the indicator of FDirection now, or, while the windows beneath still have to
    // paint what a tooltip uncovered, as soon as they have.
    void DrawIndicator();
    // Whether a window still has to paint part of the rectangle.
    static bool RepaintPending(const RECT& area);
    // The repaint timer's OnTimer: watches the uncovered area and draws the waiting indicator.
    void RepaintTimerTimer();
    // Monitoring status in the four places that show it together, in the order
    // that enabling and disabling each give.
    void SetMouseStatus(bool enabled);
    // The usage label: used history slots over 12.
    void SetUsageText();
    // Whether the history window is on the screen.
    bool HistoryWindowShown() const;
    // Hides the history window when it is shown (its hiding cancels its preview).
    void HideHistoryWindow();
    // Opens or steps the history window; before it exists there is nothing to work.
    void OpenHistoryWindow(bool copyMode);
    void StepHistoryWindow(LPARAM rotation);
    int UsedSlotCount() const;
    void ClearHistory();

    // Esc is held only while there is something here that it cancels or hides.
    bool CancelKeyWanted() const;
    void UpdateCancelHotKey();
    void CancelHotKey();

    // The dialogs that the menus show, modally and only when not visible.
    static void ShowModalUnlessVisible(platform::TForm* dialog);
    static platform::TForm* AboutBox();
    static bool PreferencesVisible();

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
    // The indicator on the screen (gdNone for none), and the part of it that is not there
    // (kept out of its drawing, or covered by the tooltip since).
    TGestureDirection FDrawnDirection = gdNone;
    RECT FDrawnHole{0, 0, 0, 0};
    // What hidden tooltips uncovered, until the windows beneath have painted it again.
    RECT FRepaintArea{0, 0, 0, 0};
    platform::TTimer FRepaintTimer;
    int FRepaintTicks = 0;
    int FQuietTicks = 0;
    HWND FNextViewer = nullptr;
    HWND FCopyWindow = nullptr;
    HWND FPasteWindow = nullptr;
    int FOriginX = 0;
    int FOriginY = 0;
    bool FOtherDown = false;
    bool FGestureDown = false;
    bool FClipboardSeen = false;
    // The clipboard's sequence number whose contents were last stored, or refused, or put
    // there by this program: a notification of the same contents stores nothing.
    DWORD FStoredSequence = 0;
    // The copy flow whose text is still being read: the slot that receives it, and the
    // clipboard's sequence number before its Ctrl+C.
    bool FCopyPending = false;
    TClipImage* FCopySlot = nullptr;
    DWORD FCopyBefore = 0;
    TClipboardReader FClipboardReader;
    bool FCancelled = false;
    bool FAllowClose = false;
    // Set while a close started by the session's end runs.
    bool FEndingSession = false;
    std::unique_ptr<TMyHintWindow> FHintWindow;

    // The delayed emptying after a paste, and the clipboard's sequence number
    // while it still holds what the paste put there.
    platform::TTimer FClearTimer;
    DWORD FPastedSequence = 0;
    bool FInClipboardChain = false;
    std::unique_ptr<platform::TPopupMenu> FTrayMenu;
    bool FHotKeysRegistered = false;
    bool FCancelKeyWanted = false;
    bool FCancelKeyRegistered = false;
};

extern TMainMouseF* MainMouseF;
