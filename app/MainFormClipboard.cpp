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
// How long a viewer that does not answer may hold up the passing on of a chain message.
constexpr UINT ViewerTimeout = 250;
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
    // The program's own contents are never stored as a new text, whenever their notification comes.
    return WriteClipboardText(Handle(), text, &FStoredSequence);
}

// ---- the viewer chain ----------------------------------------------------------

void TMainMouseF::JoinClipboardChain() {
    // Joining sends a notification at once; FClipboardSeen is still false, so it is not stored.
    FNextViewer = ::SetClipboardViewer(Handle());
    if (FNextViewer == Handle()) FNextViewer = nullptr;
    FInClipboardChain = true;
}

void TMainMouseF::LeaveClipboardChain() {
    if (!FInClipboardChain) return;
    FInClipboardChain = false;
    ::ChangeClipboardChain(Handle(), FNextViewer);
}

void TMainMouseF::PassOnClipboardMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!FNextViewer || FNextViewer == Handle()) return;
    // A viewer that has stopped answering would otherwise freeze this window for good; the
    // message still reaches it when it answers again.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(FNextViewer, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                          ViewerTimeout, &result);
}

void TMainMouseF::WMChangeCBChain(platform::TMessage& message) {
    const HWND leaving = reinterpret_cast<HWND>(message.WParam);
    const HWND following = reinterpret_cast<HWND>(message.LParam);
    if (leaving == FNextViewer) {
        // A viewer that names this window as its next would close the chain into a loop.
        FNextViewer = following == Handle() ? nullptr : following;
    } else {
        PassOnClipboardMessage(WM_CHANGECBCHAIN, message.WParam, message.LParam);
    }
}

void TMainMouseF::WMDrawClipboard(platform::TMessage&) {
    PassOnClipboardMessage(WM_DRAWCLIPBOARD, 0, 0);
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
    // Contents already stored or refused (a late notification, or one of several that
    // came for the same change) are not read again.
    if (::GetClipboardSequenceNumber() == FStoredSequence) return;
    RequestClipboardRead();
}

void TMainMouseF::RequestClipboardRead() {
    if (!FClipboardReader.OnRead)
        FClipboardReader.OnRead = [this](const TClipboardRead& read) { ClipboardRead(read); };
    FClipboardReader.Request();
}

void TMainMouseF::ClipboardRead(const TClipboardRead& read) {
    if (!read.opened) {
        // Nothing was read; unless another read follows, a copy still waiting gets nothing.
        if (!FClipboardReader.Busy()) FCopyPending = false;
        return;
    }
    if (FCopyPending && read.sequence != FCopyBefore) {
        // What Ctrl+C copied: the user asked for it, so no mark is looked at.
        FCopyPending = false;
        FStoredSequence = read.sequence;
        if (!read.text.empty() && FCopySlot && StringListWindow) FCopySlot->SetClipText(read.text);
        return;
    }
    if (read.sequence == FStoredSequence) return;
    FStoredSequence = read.sequence;
    if (!g_b_AutoAddClipboard || read.marked || read.text.empty() || !StringListWindow) return;
    // The same text twice fills two slots; a full history replaces nothing.
    if (TClipImage* slot = StringListWindow->FindFreeSlot()) slot->SetClipText(read.text);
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
    // A notification that never came must not take the next change with it; should it
    // come late, the flow's own change is known by its sequence number.
    FClipboardSeen = true;
}

void TMainMouseF::AwaitCopiedText() {
    FClipboardSeen = false;
    FCopyBefore = ::GetClipboardSequenceNumber();
}

void TMainMouseF::StoreCopiedText() {
    // Read only now: a wheel turn during the wait may have opened the window anew.
    TClipImage* slot = StringListWindow ? StringListWindow->FCurrent : nullptr;
    // Ctrl+C that copied nothing leaves the clipboard, and so the slot, as it was.
    if (!slot || ::GetClipboardSequenceNumber() == FCopyBefore) return;
    FCopySlot = slot;
    FCopyPending = true;
    RequestClipboardRead();
    // Mostly the text is there at once; one whose owner keeps the reader waiting is stored
    // when it comes.
    PauseUntil([this] { return !FCopyPending; });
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
    AwaitCopiedText();
    ActionCopy();
    WaitForClipboard();
    StoreCopiedText();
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
