// Shared data of the program: the action table, the gesture map, the direction
// names, the options, the program folder and version, and the key-chord sender.
#pragma once

#include <windows.h>

#include <string>

#include "platform/FilePath.h"

// Stroke direction code: 0 to 8 index the map and the names, 9 is "no direction yet".
using TGestureDirection = int;
constexpr TGestureDirection gdDefault = 0;
constexpr TGestureDirection gdUp = 1;
constexpr TGestureDirection gdRightUp = 2;
constexpr TGestureDirection gdRight = 3;
constexpr TGestureDirection gdRightDown = 4;
constexpr TGestureDirection gdDown = 5;
constexpr TGestureDirection gdLeftDown = 6;
constexpr TGestureDirection gdLeft = 7;
constexpr TGestureDirection gdLeftUp = 8;
constexpr TGestureDirection gdNone = 9;

constexpr int GestureDirectionCount = 9;  // codes 0 to 8
constexpr int MouseActionCount = 24;

using TActionHandler = void (*)();

struct TMouseActionItem {
    const char* Name;
    const char* KeyText;
    const char* Description;
    TActionHandler Handler;
};

extern const TMouseActionItem MouseAction[MouseActionCount];
extern int GestureActionDefine[GestureDirectionCount];
extern std::string GestureString[GestureDirectionCount];

// A map entry names a row only from 0 to 23; anything else means no action.
inline bool IsMouseActionIndex(int index) {
    return index >= 0 && index < MouseActionCount;
}

extern bool g_b_Transparent;
extern bool g_b_ClearClipboard;
extern bool g_b_UseMouseWheel;
extern bool g_b_SaveToCache;
extern bool g_b_AutoAddClipboard;
extern bool g_b_SaveText;
extern bool g_b_ShowHint;
extern bool g_b_DrawLine;
extern int g_i_CacheFileSize;

extern std::string g_s_Version;

void InitializeActionList();
void FinalizeActionList();

// Where key events go; tests record them instead of sending them.
struct TKeySender {
    void(WINAPI* KeybdEvent)(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo);
};
extern TKeySender g_KeySender;

void PressKeys(int first, int second, int third);

void ActionBackspace();
void ActionBold();
void ActionCloseChildWindow();
void ActionCloseMainWindow();
void ActionCopy();
void ActionCut();
void ActionDelete();
void ActionDown();
void ActionEnter();
void ActionFind();
void ActionItalic();
void ActionLeft();
void ActionNew();
void ActionOpen();
void ActionPageDown();
void ActionPageUp();
void ActionPaste();
void ActionRight();
void ActionSave();
void ActionSelectAll();
void ActionSwitchApplication();
void ActionUp();
void ActionUndo();
