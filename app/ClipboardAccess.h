// CF_TEXT access to the system clipboard, opened in the name of an owner window.
#pragma once

#include <windows.h>

#include <string>

// The text of a clipboard block: up to its first zero byte, and never past its
// size, so that a block without a terminating zero is not read beyond its end.
std::string ClipboardBlockText(const void* data, SIZE_T size);

// The clipboard's CF_TEXT text; empty when there is none or the clipboard cannot be opened.
std::string ReadClipboardText(HWND owner);

// The same, read for the history: empty also while the clipboard carries a mark
// that its contents are not for a clipboard history (what password managers set).
std::string ReadClipboardTextForHistory(HWND owner);

// Replaces the clipboard's contents with the text as CF_TEXT. False when the
// clipboard cannot be opened or the text's block cannot be made or handed over.
bool WriteClipboardText(HWND owner, const std::string& text);

// Empties the clipboard; false when it cannot be opened.
bool EmptyClipboardAs(HWND owner);

// Where the text's block comes from; tests make the allocation or the lock fail.
struct TClipboardMemory {
    HGLOBAL(WINAPI* Alloc)(UINT flags, SIZE_T bytes);
    LPVOID(WINAPI* Lock)(HGLOBAL block);
};
extern TClipboardMemory g_ClipboardMemory;
