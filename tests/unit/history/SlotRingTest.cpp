/*
 * Checks the slot order as plain data, without a window. ArrangeSlotRing takes the used slots and
 * the mode and gives the preselected slot, the Next and Prev links, the enabled flags and the
 * window height; the table compares all of these for several fill levels, and two further tests
 * cover unlinked slots and pixel places.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "history/SlotRing.h"

namespace {

std::array<bool, HistorySlotCount> FirstUsed(int count) {
    std::array<bool, HistorySlotCount> used{};
    for (int i = 0; i < count; ++i) used[i] = true;
    return used;
}

// The ring from the preselected slot along Next until it closes, and back along Prev.
std::vector<int> Walk(const TSlotRing& ring, const std::array<int, HistorySlotCount>& links) {
    std::vector<int> order;
    // A negative Current means that the ring is empty, and there is no link to follow.
    if (ring.Current < 0) return order;
    int at = ring.Current;
    do {
        // The walk ends when the ring closes, at a negative link, or after 13 entries. A ring that
        // never returns to its start thus gives a list longer than the twelve slots and fails the
        // comparison instead of hanging.
        order.push_back(at);
        at = links[at];
    } while (at != ring.Current && at >= 0 && order.size() <= HistorySlotCount);
    return order;
}

// For example, 4 used slots in copy mode add slot 4 and start there: 4, 0, 1, 2, 3. Slot 4 opens a
// second row, so the height is 2 * 56 = 112. A current of -1 stands for no selection.
struct RingCase {
    int used;
    bool copyMode;
    int current;
    std::vector<int> forward;  // from the preselected slot along Next
    int enabledCount;
    int height;
};

class SlotRingTable : public ::testing::TestWithParam<RingCase> {};

TEST_P(SlotRingTable, RingPreselectionEnabledSlotsAndHeight) {
    const RingCase& c = GetParam();
    const TSlotRing ring = ArrangeSlotRing(FirstUsed(c.used), c.copyMode);
    EXPECT_EQ(ring.Current, c.current);
    EXPECT_EQ(Walk(ring, ring.Next), c.forward);
    // Prev runs the same ring backwards.
    std::vector<int> backward = Walk(ring, ring.Prev);
    // Both walks start at the same slot, so only the rest is turned round: 3, 2, 1, 0 becomes 3,
    // 0, 1, 2. An empty list has no second element to start from.
    if (!backward.empty()) std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, c.forward);
    int enabled = 0;
    for (int i = 0; i < HistorySlotCount; ++i) {
        const bool inRing = std::find(c.forward.begin(), c.forward.end(), i) != c.forward.end();
        EXPECT_EQ(ring.Enabled[i], inRing) << "slot " << i;
        enabled += ring.Enabled[i];
    }
    EXPECT_EQ(enabled, c.enabledCount);
    EXPECT_EQ(ring.Height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    UsedCounts, SlotRingTable,
    ::testing::Values(RingCase{0, false, -1, {}, 0, 56},                        //
                      RingCase{0, true, 0, {0}, 1, 56},                         //
                      RingCase{3, false, 0, {0, 1, 2}, 3, 56},                  //
                      RingCase{3, true, 3, {3, 0, 1, 2}, 4, 56},                //
                      RingCase{4, false, 0, {0, 1, 2, 3}, 4, 56},               //
                      RingCase{4, true, 4, {4, 0, 1, 2, 3}, 5, 112},            //
                      RingCase{8, false, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 8, 112},  //
                      RingCase{8, true, 8, {8, 0, 1, 2, 3, 4, 5, 6, 7}, 9, 168},
                      RingCase{12, false, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12, 168},
                      RingCase{12, true, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12, 168}));

TEST(SlotRing, SlotsOutsideTheRingAreLeftUnlinked) {
    // Three used slots plus the free slot 3 make up the ring, so the unlinked ones begin at 4.
    const TSlotRing ring = ArrangeSlotRing(FirstUsed(3), true);
    for (int i = 4; i < HistorySlotCount; ++i) {
        EXPECT_EQ(ring.Next[i], TSlotRing::Unlinked);
        EXPECT_EQ(ring.Prev[i], TSlotRing::Unlinked);
    }
}

// Columns are 54 apart from x 7 and rows 56 apart from y 4. Slot 11 is column 3 of row 2: 7 + 162
// = 169 and 4 + 112 = 116.
TEST(SlotRing, GridAndMarkerPlaces) {
    EXPECT_EQ(SlotPosition(0).x, 7);
    EXPECT_EQ(SlotPosition(3).x, 169);
    EXPECT_EQ(SlotPosition(4).y, 60);
    EXPECT_EQ(SlotPosition(11).x, 169);
    EXPECT_EQ(SlotPosition(11).y, 116);
    const POINT copy = MarkerPosition(SlotPosition(0), true);
    EXPECT_EQ(copy.x, 7);
    EXPECT_EQ(copy.y, 18);
    const POINT paste = MarkerPosition(SlotPosition(5), false);
    EXPECT_EQ(paste.x, 61 + 24);
    EXPECT_EQ(paste.y, 60 + 14);
}

}  // namespace
