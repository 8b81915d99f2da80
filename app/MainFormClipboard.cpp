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
// 20 ms, with every message dispatched between them.
template <typename Condition>
void PauseUntil(Condition done) {
    for (int pause = 0; pause < ClipboardWaitPauses; ++pause) {
        if (done()) return;
        ::Sleep(ClipboardWaitPause);
        platform::Application().ProcessMessages();
    }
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

void TMainMouseF::BringToForeground(HWND window) {
    if (!::SetForegroundWindow(window)) return;
    // The activation can land after the call returns (the history window held it a
    // moment ago); keys sent before it would reach the wrong window, so give it the
    // same few pauses as the clipboard, dispatching every message meanwhile.
    const HWND top = ::GetAncestor(window, GA_ROOT);
    PauseUntil([top] { return ::GetForegroundWindow() == top; });
}

void TMainMouseF::CopyFlow() {
    // The window under the pointer at the other button's press, itself: no climb.
    BringToForeground(FCopyWindow);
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
    BringToForeground(FPasteWindow);
    ActionPaste();
    // Ctrl+V is only queued: the emptying waits until the target has had time to paste.
    if (g_b_ClearClipboard) ScheduleClipboardClear(pasted);
}

HWND TMainMouseF::OutermostWindow(HWND window) {
    // GetParent gives a pop-up's owner too, so the climb passes through owners as well.
    while (HWND parent = ::GetParent(window)) window = parent;
    return window;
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
