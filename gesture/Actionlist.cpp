/*
 * Holds the action table, the map from stroke directions to its rows, the option defaults and the
 * code that sends key chords. A direction code indexes GestureActionDefine, whose entry is a row
 * of MouseAction, and that row's handler calls PressKeys. The chords leave through g_KeySender, so
 * replacing its pointer redirects them all. InitializeActionList fills the strings at the start,
 * and FinalizeActionList empties them after the forms are gone.
 */
#include "gesture/Actionlist.h"

#include "platform/Application.h"

// A row's position is its identity: the map stores row numbers, so inserting or reordering rows
// changes what existing entries mean. Row 0 has no handler, so a caller must test for null before
// calling.
const TMouseActionItem MouseAction[MouseActionCount] = {
    {"Default", "Default mouse operation", "Execute default mouse click operation", nullptr},
    {"Backspace", "Backspace", "Execute press \"Backspace\" operation", ActionBackspace},
    {"Bold", "Ctrl + B", "Execute \"Ctrl + B\" operation", ActionBold},
    {"Close Child Window", "Ctrl + F4", "Execute \"Ctrl + F4\" operation", ActionCloseChildWindow},
    {"Close Main Window", "Alt + F4", "Execute \"Alt + F4\" operation", ActionCloseMainWindow},
    {"Copy", "Ctrl + C", "Execute \"Ctrl + C\" operation", ActionCopy},
    {"Cut", "Ctrl + X", "Execute \"Ctrl + X\" operation", ActionCut},
    {"Delete", "Delete", "Execute press \"Delete\" operation", ActionDelete},
    {"Down", "Down", "Execute press \"Down Arrow\" operation", ActionDown},
    {"Enter", "Enter", "Execute press \"Enter\" operation", ActionEnter},
    {"Find", "Ctrl + F", "Execute \"Ctrl + F\" operation", ActionFind},
    {"Italic", "Ctrl + I", "Execute \"Ctrl + I\" operation", ActionItalic},
    {"Left", "Left", "Execute press \"Left Arrow\" operation", ActionLeft},
    {"New", "Ctrl + N", "Execute \"Ctrl + N\" operation", ActionNew},
    {"Open", "Ctrl + O", "Execute \"Ctrl + O\" operation", ActionOpen},
    {"PageDown", "PageDown", "Execute press \"PageDown\" operation", ActionPageDown},
    {"PageUp", "PageUp", "Execute press \"PageUp\" operation", ActionPageUp},
    {"Paste", "Ctrl + V", "Execute \"Ctrl + V\" operation", ActionPaste},
    {"Right", "Right", "Execute press \"Right Arrow\" operation", ActionRight},
    {"Save", "Ctrl + S", "Execute \"Ctrl + S\" operation", ActionSave},
    {"Select All", "Ctrl + A", "Execute \"Ctrl + A\" operation", ActionSelectAll},
    {"Switch Application", "Alt + Tab", "Execute \"Alt + Tab\" operation", ActionSwitchApplication},
    {"Up", "Up", "Execute press \"Up Arrow\" operation", ActionUp},
    {"Undo", "Ctrl + Z", "Execute \"Ctrl + Z\" operation", ActionUndo},
};

// Indexed by direction code. Up (1) holds 5, the Copy row; Right (3) holds 17, Paste; Down (5)
// holds 9, Enter; Left (7) holds 23, Undo.
int GestureActionDefine[GestureDirectionCount] = {0, 5, 14, 17, 10, 9, 21, 23, 19};
std::string GestureString[GestureDirectionCount];

bool g_b_Transparent = false;
bool g_b_ClearClipboard = false;
bool g_b_UseMouseWheel = true;
bool g_b_SaveToCache = true;
bool g_b_AutoAddClipboard = true;
bool g_b_SaveText = true;
bool g_b_ShowHint = true;
bool g_b_DrawLine = true;
// In kilobytes: CacheWrite multiplies it by 1024, so 256 lets the cache reach 262144 bytes before
// it is compacted.
int g_i_CacheFileSize = 256;

std::string g_s_Version;

// Key events go to the system's keybd_event by default.
TKeySender g_KeySender = {&::keybd_event};

void InitializeActionList() {
    EXEPath = platform::ExeFolder();
    g_s_Version = " 1.0.1 Build on 20070913";
    // The order must follow the direction codes gdDefault to gdLeftUp, as the loop copies by
    // index.
    static const char* const names[GestureDirectionCount] = {
        "Default", "Up", "RightUp", "Right", "RightDown", "Down", "LeftDown", "Left", "LeftUp"};
    for (int d = 0; d < GestureDirectionCount; ++d) GestureString[d] = names[d];
}

void FinalizeActionList() {
    for (auto& name : GestureString) name.clear();
    g_s_Version.clear();
    EXEPath.clear();
}

namespace {
void Press(int key) {
    g_KeySender.KeybdEvent(static_cast<BYTE>(key), 0, 0, 0);
}
void Release(int key) {
    g_KeySender.KeybdEvent(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
}
}  // namespace

// Keys go down in order and come up in reverse, so the modifier is held around the key it
// modifies: Ctrl, B gives Ctrl down, B down, B up, Ctrl up. Zero means no key, and a third key is
// ignored when the second is zero.
void PressKeys(int first, int second, int third) {
    Press(first);
    if (second > 0) {
        Press(second);
        if (third > 0) {
            Press(third);
            Release(third);
        }
        Release(second);
    }
    Release(first);
}

void ActionBackspace() {
    PressKeys(VK_BACK, 0, 0);
}
// Letter keys have the codes of their upper-case characters. A lower-case 'b' (0x62) would be the
// numeric keypad's 2.
void ActionBold() {
    PressKeys(VK_CONTROL, 'B', 0);
}
void ActionCloseChildWindow() {
    PressKeys(VK_CONTROL, VK_F4, 0);
}
// VK_MENU is the Alt key.
void ActionCloseMainWindow() {
    PressKeys(VK_MENU, VK_F4, 0);
}
void ActionCopy() {
    PressKeys(VK_CONTROL, 'C', 0);
}
void ActionCut() {
    PressKeys(VK_CONTROL, 'X', 0);
}
void ActionDelete() {
    PressKeys(VK_DELETE, 0, 0);
}
void ActionDown() {
    PressKeys(VK_DOWN, 0, 0);
}
void ActionEnter() {
    PressKeys(VK_RETURN, 0, 0);
}
void ActionFind() {
    PressKeys(VK_CONTROL, 'F', 0);
}
void ActionItalic() {
    PressKeys(VK_CONTROL, 'I', 0);
}
void ActionLeft() {
    PressKeys(VK_LEFT, 0, 0);
}
void ActionNew() {
    PressKeys(VK_CONTROL, 'N', 0);
}
void ActionOpen() {
    PressKeys(VK_CONTROL, 'O', 0);
}
// VK_NEXT is Page Down, and VK_PRIOR below is Page Up.
void ActionPageDown() {
    PressKeys(VK_NEXT, 0, 0);
}
void ActionPageUp() {
    PressKeys(VK_PRIOR, 0, 0);
}
void ActionPaste() {
    PressKeys(VK_CONTROL, 'V', 0);
}
void ActionRight() {
    PressKeys(VK_RIGHT, 0, 0);
}
void ActionSave() {
    PressKeys(VK_CONTROL, 'S', 0);
}
void ActionSelectAll() {
    PressKeys(VK_CONTROL, 'A', 0);
}
// Alt is released right after Tab, which completes the switch at once instead of leaving the task
// list open.
void ActionSwitchApplication() {
    PressKeys(VK_MENU, VK_TAB, 0);
}
void ActionUp() {
    PressKeys(VK_UP, 0, 0);
}
void ActionUndo() {
    PressKeys(VK_CONTROL, 'Z', 0);
}
