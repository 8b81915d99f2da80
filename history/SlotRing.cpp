/*
 * Works out the ring of slots, the preselected slot and the window's height from the used flags
 * and the mode alone. One pass chains the used slots in index order; afterwards the chain's ends
 * are joined, in copy mode through the first free slot if there is one.
 */
#include "history/SlotRing.h"

TSlotRing ArrangeSlotRing(const std::array<bool, HistorySlotCount>& used, bool copyMode) {
    TSlotRing ring;
    ring.Next.fill(TSlotRing::Unlinked);
    ring.Prev.fill(TSlotRing::Unlinked);
    int first = -1;
    int last = -1;
    int freeSlot = -1;
    for (int i = 0; i < HistorySlotCount; ++i) {
        ring.Enabled[i] = used[i];
        if (!used[i]) {
            if (freeSlot == -1) freeSlot = i;
            continue;
        }
        ++ring.Count;
        if (first == -1) {
            first = i;
        } else {
            ring.Prev[i] = last;
            ring.Next[last] = i;
        }
        last = i;
    }
    if (copyMode) {
        // With slots 0 and 1 used, the ring runs 0, 1, 2 and back to 0, slot 2 is preselected and
        // Count is 3.
        if (first != -1 && freeSlot != -1) {
            ring.Next[last] = freeSlot;
            ring.Next[freeSlot] = first;
            ring.Prev[first] = freeSlot;
            ring.Prev[freeSlot] = last;
            ring.Current = freeSlot;
            ring.Enabled[freeSlot] = true;
            ++ring.Count;
        } else if (first != -1) {
            ring.Prev[first] = last;
            ring.Next[last] = first;
            ring.Current = first;
        } else {
            ring.Current = 0;
            ring.Enabled[0] = true;
            ring.Prev[0] = 0;
            ring.Next[0] = 0;
        }
    } else if (first != -1) {
        // A single used slot is linked to itself.
        ring.Prev[first] = last;
        ring.Next[last] = first;
        ring.Current = first;
    }
    // Truncated toward zero, so an empty ring still shows one row.
    ring.Height = ((ring.Count - 1) / 4 + 1) * HistoryRowHeight;
    return ring;
}

// Four slots to a row: slot 5 lies at (61, 60).
POINT SlotPosition(int index) {
    return {(index % 4) * 54 + 7, (index / 4) * 56 + 4};
}

POINT MarkerPosition(POINT slot, bool copyMode) {
    return copyMode ? POINT{slot.x, slot.y + 14} : POINT{slot.x + 24, slot.y + 14};
}
