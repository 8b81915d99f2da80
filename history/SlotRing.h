// The history window's arrangement as pure functions: which slots form the ring and in what
// order, which one is preselected, how tall the window is and where each slot and marker lies.
#pragma once

#include <windows.h>

#include <array>

constexpr int HistorySlotCount = 12;
constexpr int HistoryWindowWidth = 218;
constexpr int HistoryRowHeight = 56;

struct TSlotRing {
    static constexpr int Unlinked = -1;
    // The ring's links by slot index; Unlinked for a slot outside the ring (it keeps its links).
    std::array<int, HistorySlotCount> Next;
    std::array<int, HistorySlotCount> Prev;
    std::array<bool, HistorySlotCount> Enabled;
    int Current = -1;  // the preselected slot; -1 for none
    int Count = 0;     // slots in the ring (an empty history in copy mode counts 0)
    int Height = HistoryRowHeight;
};

// The ring for the slots' used flags: the used slots in index order, followed in copy mode by
// the first free one.
TSlotRing ArrangeSlotRing(const std::array<bool, HistorySlotCount>& used, bool copyMode);

// Slot i's place on the panel.
POINT SlotPosition(int index);
// Where the copy or paste marker lies for a selected slot at the given place.
POINT MarkerPosition(POINT slot, bool copyMode);
