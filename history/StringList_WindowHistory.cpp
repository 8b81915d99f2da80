// The history window's side of the history file: its slots' texts go to "SaveDate.dat" at
// exit and come back from it at start-up, one text at a time.
#include "history/HistoryFile.h"
#include "history/StringList_Window.h"

static_assert(HistorySlotCount == ClipFileIndexCount, "one record index per slot");

void TStringListWindow::SaveHistory() {
    // A failed save leaves the previous file whole; nothing is reported.
    SaveHistoryFile(HistoryFileName(), [this](int slot, std::string& buffer) -> const std::string& {
        if (!FSlots[slot]) {
            buffer.clear();
            return buffer;
        }
        return FSlots[slot]->ClipText(buffer);
    });
}

void TStringListWindow::LoadHistory() {
    ClearAll();
    // Failed until the whole file has come in: a load cut short by an exception (no memory for
    // a text) or by a read that the file refused keeps the file, and the texts that this run
    // never had, at exit.
    FHistoryLoadFailed = true;
    // Each text stored as a new clipboard text is, packed into the first free slots.
    FHistoryLoadFailed = !LoadHistoryFile(HistoryFileName(), [this](std::string text) {
        if (TClipImage* slot = FindFreeSlot()) slot->SetClipText(std::move(text));
    });
}
