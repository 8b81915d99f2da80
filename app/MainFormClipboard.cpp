// The main window's use of the clipboard: the viewer chain, the storing of new
// clipboard texts, and the copy and paste flows of the history window.
#include "app/ClipboardAccess.h"
#include "app/MainForm.h"
#include "gesture/Actionlist.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"

namespace {

// The clipboard wait: at most this many pauses of this length.
constexpr int ClipboardWaitPauses = 12;
constexpr DWORD ClipboardWaitPause = 20;
// How long a pasted text stays on the clipboard before the emptying, so that the
// target window has handled its Ctrl+V.
constexpr UINT ClearAfterPaste = 500;

// The flows' wait: the condition tested before each of at most twelve pauses of
// 20 ms, with every message dispatched between them; true when it ended by the condition.
template <typename Condition>
bool PauseUntil(Condition done) {
    for (int pause = 0; pause < ClipboardWaitPauses; ++pause) {
        if (done()) return true;
        ::Sleep(ClipboardWaitPause);
        platform::Application().ProcessMessages();
    }
    return false;
}

// Whether keys sent now all reach the top-level window: it is the foreground window, and its
// own thread has taken the activation and put the keyboard focus inside it. Until then the
// system has the foreground but no focus to give keys to, and drops them or hands them on.
bool KeysReach(HWND top) {
    if (!top || ::GetForegroundWindow() != top) return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &info)) return false;
    return info.hwndActive == top && info.hwndFocus &&
           ::GetAncestor(info.hwndFocus, GA_ROOT) == top;
}

}  // namespace

// ---- clipboard access --------------------------------------------------------

std::string TMainMouseF::GetClipboardText() {
    return ReadClipboardText(Handle());
}

bool TMainMouseF::SetClipboardText(const std::string& text) {
    return WriteClipboardText(Handle(), text);
}

// ---- the viewer chain ----------------------------------------------------------

void TMainMouseF::JoinClipboardChain() {
    // Joining sends a notification at once; FClipboardSeen is still false, so it is not stored.
    FNextViewer = ::SetClipboardViewer(Handle());
    FInClipboardChain = true;
}

void TMainMouseF::LeaveClipboardChain() {
    if (!FInClipboardChain) return;
    FInClipboardChain = false;
    ::ChangeClipboardChain(Handle(), FNextViewer);
}

void TMainMouseF::WMChangeCBChain(platform::TMessage& message) {
    const HWND leaving = reinterpret_cast<HWND>(message.WParam);
    if (leaving == FNextViewer) {
        FNextViewer = reinterpret_cast<HWND>(message.LParam);
    } else if (FNextViewer) {
        ::SendMessageA(FNextViewer, WM_CHANGECBCHAIN, message.WParam, message.LParam);
    }
}

void TMainMouseF::WMDrawClipboard(platform::TMessage&) {
    ::SendMessageA(FNextViewer, WM_DRAWCLIPBOARD, 0, 0);
    if (!FClipboardSeen) {
        // The notification of a flow's own change (or of joining the chain) is not stored.
        FClipboardSeen = true;
        return;
    }
    if (!g_b_AutoAddClipboard) return;
    StoreNewClipboardText();
}

void TMainMouseF::StoreNewClipboardText() {
    // Before the history window exists there is no slot to store into.
    if (!StringListWindow) return;
    const std::string text = ReadClipboardTextForHistory(Handle());
    if (text.empty()) return;
    // The same text twice fills two slots; a full history replaces nothing.
    if (TClipImage* slot = StringListWindow->FindFreeSlot()) slot->SetClipText(text);
}

// ---- the history window as the list side works it ----------------------------

void TMainMouseF::OpenHistoryWindow(bool copyMode) {
    if (StringListWindow) StringListWindow->ShowList(copyMode);
}

void TMainMouseF::StepHistoryWindow(LPARAM rotation) {
    if (!StringListWindow) return;
    // Only the sign of the rotation counts, read as a signed 32-bit value.
    if (static_cast<LONG>(rotation) < 0) {
        StringListWindow->SelectNext();
    } else {
        StringListWindow->SelectPrev();
    }
}

// ---- the flows ---------------------------------------------------------------

void TMainMouseF::WaitForClipboard() {
    PauseUntil([this] { return FClipboardSeen; });
}

bool TMainMouseF::BringToForeground(HWND window) {
    // Only a top-level window can be the foreground one: the one that contains the window.
    const HWND top = ::GetAncestor(window, GA_ROOT);
    if (!top) return false;
    // Refused or not, the wait tells: the history window's hiding may have activated it.
    ::SetForegroundWindow(top);
    // The activation and the focus land in the target's thread a moment later; keys sent
    // before would go nowhere, or to another window, in part. No keys rather than a part.
    return PauseUntil([top] { return KeysReach(top); }) || KeysReach(top);
}

void TMainMouseF::CopyFlow() {
    // The window under the pointer at the other button's press; without it nothing is copied.
    if (!BringToForeground(FCopyWindow)) return;
    FClipboardSeen = false;
    ActionCopy();
    WaitForClipboard();
    const std::string text = GetClipboardText();
    // Read only now: a wheel turn during the wait may have opened the window anew.
    TClipImage* slot = StringListWindow ? StringListWindow->FCurrent : nullptr;
    if (!text.empty() && slot) slot->SetClipText(text);
}

void TMainMouseF::PasteFlow() {
    TClipImage* slot = StringListWindow ? StringListWindow->FCurrent : nullptr;
    if (!slot) return;
    const std::string text = slot->GetClipText();
    FClipboardSeen = false;
    if (!SetClipboardText(text)) return;
    const DWORD pasted = ::GetClipboardSequenceNumber();
    WaitForClipboard();
    FPasteWindow = OutermostWindow(FPasteWindow);
    if (!BringToForeground(FPasteWindow)) return;
    ActionPaste();
    // Ctrl+V is only queued: the emptying waits until the target has had time to paste.
    if (g_b_ClearClipboard) ScheduleClipboardClear(pasted);
}

HWND TMainMouseF::OutermostWindow(HWND window) {
    // Parents only: an owned pop-up or a modal dialog under the pointer takes the paste itself,
    // where its disabled or hidden owner would take it nowhere.
    return ::GetAncestor(window, GA_ROOT);
}

// ---- emptying the clipboard after a paste ------------------------------------

void TMainMouseF::ScheduleClipboardClear(DWORD pastedSequence) {
    FPastedSequence = pastedSequence;
    FClearTimer.SetEnabled(false);
    FClearTimer.SetInterval(ClearAfterPaste);
    FClearTimer.OnTimer = [this] { ClearPastedClipboard(); };
    FClearTimer.SetEnabled(true);
}

void TMainMouseF::ClearPastedClipboard() {
    FClearTimer.SetEnabled(false);
    // Only while the clipboard still holds what the paste put there.
    if (::GetClipboardSequenceNumber() != FPastedSequence) return;
    EmptyClipboardAs(Handle());
}
