// CF_TEXT access to the system clipboard, opened in the name of an owner window.
#pragma once

#include <windows.h>

#include <string>

// The text of a clipboard block: up to its first zero byte, and never past its
// size, so that a block without a terminating zero is not read beyond its end.
std::string ClipboardBlockText(const void* data, SIZE_T size);

// One read of the clipboard, made while it is open, so that its sequence number, its
// marks and its text belong to the same contents.
struct TClipboardRead {
    bool opened = false;  // false: the clipboard could not be opened, or was closed early
    DWORD sequence = 0;   // the clipboard's sequence number once the text was read
    bool marked = false;  // marked as not for a clipboard history (what password managers set)
    std::string text;     // CF_TEXT; empty when there is none
};

// Reads the clipboard that the calling thread has open. closedEarly, when given, is set
// (by this thread, while a call waits for the clipboard's owner) when the clipboard was
// closed meanwhile: nothing more is read from it then.
TClipboardRead ReadOpenClipboard(const bool* closedEarly = nullptr);

// Opens the clipboard in the owner's name, reads it and closes it.
TClipboardRead ReadClipboard(HWND owner);

// The clipboard's CF_TEXT text; empty when there is none or the clipboard cannot be opened.
std::string ReadClipboardText(HWND owner);

// Replaces the clipboard's contents with the text as CF_TEXT. False when the
// clipboard cannot be opened or the text's block cannot be made or handed over.
// sequence, when given, receives the clipboard's sequence number of the new contents.
bool WriteClipboardText(HWND owner, const std::string& text, DWORD* sequence = nullptr);

// Empties the clipboard; false when it cannot be opened.
bool EmptyClipboardAs(HWND owner);

// Where the text's block comes from; tests make the allocation or the lock fail.
struct TClipboardMemory {
    HGLOBAL(WINAPI* Alloc)(UINT flags, SIZE_T bytes);
    LPVOID(WINAPI* Lock)(HGLOBAL block);
};
extern TClipboardMemory g_ClipboardMemory;
