// The main window's global hot keys: the toggle, the restore and Esc.
#include "app/MainForm.h"

#include "gesture/CustomClass.h"
#include "platform/Application.h"

namespace {

// Ctrl+Alt alone; Windows delivers it for a matching key code only.
constexpr UINT ToggleModifiers = MOD_CONTROL | MOD_ALT;
constexpr UINT ToggleKey = 0;
constexpr UINT RestoreModifiers = MOD_ALT;
constexpr UINT RestoreKey = 'Z';
constexpr UINT CancelModifiers = 0;
constexpr UINT CancelKey = VK_ESCAPE;

}  // namespace

bool TMainMouseF::RegisterHotKeys() {
    // Every registration is attempted; one that Windows refuses is left out.
    const bool toggle = ::RegisterHotKey(Handle(), HOTKEY_TOGGLE, ToggleModifiers, ToggleKey);
    const bool restore = ::RegisterHotKey(Handle(), HOTKEY_RESTORE, RestoreModifiers, RestoreKey);
    FHotKeysRegistered = true;
    // Esc only while there is something to cancel or hide; at start-up there is not.
    FCancelKeyWanted = false;
    UpdateCancelHotKey();
    return toggle && restore && (FCancelKeyRegistered || !FCancelKeyWanted);
}

void TMainMouseF::UnregisterHotKeys() {
    ::UnregisterHotKey(Handle(), HOTKEY_TOGGLE);
    ::UnregisterHotKey(Handle(), HOTKEY_RESTORE);
    ::UnregisterHotKey(Handle(), HOTKEY_CANCEL);
    FHotKeysRegistered = false;
    FCancelKeyWanted = false;
    FCancelKeyRegistered = false;
}

bool TMainMouseF::CancelKeyWanted() const {
    // While a dialog, a menu or an error box of ours is open, Esc is theirs.
    if (platform::Application().ModalLevel() > 0) return false;
    return HistoryWindowShown() || FStrokeActive || FMainShown;
}

void TMainMouseF::UpdateCancelHotKey() {
    if (!FHotKeysRegistered || !Handle()) return;
    const bool wanted = CancelKeyWanted();
    if (wanted == FCancelKeyWanted) return;
    FCancelKeyWanted = wanted;
    if (wanted) {
        // Refused (another program holds Esc): tried again when it is next wanted.
        FCancelKeyRegistered =
            ::RegisterHotKey(Handle(), HOTKEY_CANCEL, CancelModifiers, CancelKey) != FALSE;
    } else if (FCancelKeyRegistered) {
        ::UnregisterHotKey(Handle(), HOTKEY_CANCEL);
        FCancelKeyRegistered = false;
    }
}

void TMainMouseF::WMHotKey(platform::TMessage& message) {
    switch (static_cast<int>(message.WParam)) {
        case HOTKEY_TOGGLE:
            if (FEnabled) {
                DisableMouse();
            } else {
                EnableMouse();
            }
            break;
        case HOTKEY_RESTORE:
            TrayIcon->Restore();
            break;
        case HOTKEY_CANCEL:
            CancelHotKey();
            break;
        default:
            break;
    }
}

void TMainMouseF::CancelHotKey() {
    FCancelled = true;
    if (HistoryWindowShown()) {
        HideHistoryWindow();
        // A stroke still drawn goes with the list (in list mode none is).
        EraseStrokeFeedback();
        // A list that a wheel turn opened with no button held ends here: no
        // release is coming that could end it.
        if (!FGestureDown && !FOtherDown) ResetMouseState();
        return;
    }
    if (FStrokeActive) {
        EraseStrokeFeedback();
        ResetMouseState();
        return;
    }
    if (FMainShown) TrayIcon->Minimize();
}
