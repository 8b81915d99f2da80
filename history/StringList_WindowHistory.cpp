// The history window's side of the history file: its slots' texts go to "SaveDate.dat" at
// exit and come back from it at start-up.
#include "history/HistoryFile.h"
#include "history/StringList_Window.h"

static_assert(HistorySlotCount == ClipFileIndexCount, "one record index per slot");

void TStringListWindow::SaveHistory() {
    HistoryTexts texts;
    for (int i = 0; i < HistorySlotCount; ++i) {
        if (FSlots[i]) texts[i] = FSlots[i]->GetClipText();
    }
    // A failed save leaves the previous file whole; nothing is reported.
    SaveHistoryFile(HistoryFileName(), texts);
}

void TStringListWindow::LoadHistory() {
    ClearAll();
    // Each text stored as a new clipboard text is, packed into the first free slots.
    for (const std::string& text : LoadHistoryFile(HistoryFileName())) {
        TClipImage* slot = FindFreeSlot();
        if (!slot) break;
        slot->SetClipText(text);
    }
}
