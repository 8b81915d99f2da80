/*
 * Drives a real history window from outside and checks the current slot, the marker, the tooltip
 * and, in the last test, the painted pixels. Tests fill slots first, then open the window, because
 * ShowList picks the ring of selectable slots from what is used at that moment. ShowList(false)
 * offers the used slots for pasting; ShowList(true) also offers the first free slot, if one is
 * left, as the place to copy to. Selecting a slot starts a delay, so messages must be pumped
 * before its tooltip can show.
 */
#include <gtest/gtest.h>

#include <string>

#include "HistoryWindowFixture.h"
#include "platform/Handle.h"

namespace historytest {
namespace {

using StringListWindowTest = HistoryWindowTest;

// Only used slots can be chosen for pasting, so with none used the ring is empty: no current slot,
// no marker and no tooltip delay. The window still opens, one row high.
TEST_F(StringListWindowTest, PasteModeWithAnEmptyHistoryOffersNothing) {
    Window().ShowList(false);
    EXPECT_TRUE(Window().Visible());
    const RECT bounds = Bounds();
    EXPECT_EQ(bounds.right - bounds.left, 218);
    EXPECT_EQ(bounds.bottom - bounds.top, 56);
    EXPECT_EQ(Window().FCurrent, nullptr);
    EXPECT_FALSE(Window().Image_Paste.Visible());
    EXPECT_FALSE(Window().Image_On.Visible());
    EXPECT_FALSE(Tooltip().Pending());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slot(i).Top(), 4);
        EXPECT_FALSE(Slot(i).Enabled());
    }
    // With no current slot there is no link to follow, so both calls must leave FCurrent null. A
    // disabled slot under the pointer must not become current either.
    Window().SelectNext();
    Window().SelectPrev();
    EXPECT_EQ(Window().FCurrent, nullptr);
    HoverOver(0);
    EXPECT_EQ(Window().FCurrent, nullptr);
    EXPECT_FALSE(Tooltip().Pending());
}

// The first free slot joins the ring in copy mode, so there is a target even with nothing stored.
// The copy marker takes the slot's left edge, 7, and stands 14 below its top: 4 + 14 = 18.
TEST_F(StringListWindowTest, CopyModeWithAnEmptyHistoryOffersSlotZero) {
    Window().ShowList(true);
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    EXPECT_TRUE(Window().Image_Copy.Visible());
    EXPECT_FALSE(Window().Image_Paste.Visible());
    EXPECT_EQ(Window().Image_Copy.Left(), 7);
    EXPECT_EQ(Window().Image_Copy.Top(), 18);
    ASSERT_TRUE(WaitForTooltip());
    EXPECT_EQ(Tooltip().HintText(), "Empty");
    // A ring of one: the wheel selects slot 0 again and restarts the delay.
    Window().SelectNext();
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    EXPECT_FALSE(Tooltip().Showing());
    EXPECT_TRUE(Tooltip().Pending());
    // The tooltip is let up once more so that Pending after SelectPrev proves a new delay, not the
    // one SelectNext started.
    ASSERT_TRUE(WaitForTooltip());
    Window().SelectPrev();
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    EXPECT_TRUE(Tooltip().Pending());
}

// Slots 0 to 2 are used and 3 is the first free one, so the ring runs 3, 0, 1, 2 and closes. Next
// from 3 wraps to 0, Prev from 0 returns to 3, and Prev again reaches 2.
TEST_F(StringListWindowTest, RingOfFourInCopyModeWithThreeUsed) {
    Fill(3);
    Window().ShowList(true);
    EXPECT_EQ(Window().FCurrent, &Slot(3));
    Window().SelectNext();
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    Window().SelectPrev();
    EXPECT_EQ(Window().FCurrent, &Slot(3));
    Window().SelectPrev();
    EXPECT_EQ(Window().FCurrent, &Slot(2));
    EXPECT_EQ(Window().Image_Copy.Left(), Slot(2).Left());
    EXPECT_EQ(Window().Image_Copy.Top(), Slot(2).Top() + 14);
    EXPECT_EQ(Window().Image_On.Left(), Slot(2).Left());
    ASSERT_TRUE(WaitForTooltip());
    EXPECT_EQ(Tooltip().HintText(), "text 2");
    // 20 pixels above the window's top-left corner, on the screen.
    const RECT bounds = Bounds();
    EXPECT_EQ(Tooltip().BoundsRect().left, bounds.left);
    EXPECT_EQ(Tooltip().BoundsRect().top, bounds.top - 20);
}

// Four used slots fill exactly one row, and without a free slot in the ring the height stays 56.
// The paste marker stands 24 to the right of where the copy marker would be: (31, 18) instead of
// (7, 18).
TEST_F(StringListWindowTest, PasteModeMarkerStandsOnTheRightEdge) {
    Fill(4);
    Window().ShowList(false);
    EXPECT_EQ(Bounds().bottom - Bounds().top, 56);
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    EXPECT_TRUE(Window().Image_Paste.Visible());
    EXPECT_FALSE(Window().Image_Copy.Visible());
    EXPECT_EQ(Window().Image_Paste.Left(), 7 + 24);
    EXPECT_EQ(Window().Image_Paste.Top(), 4 + 14);
    EXPECT_FALSE(Slot(4).Enabled());
}

TEST_F(StringListWindowTest, HoveringSelectsRingSlotsOnly) {
    Fill(4);
    Window().ShowList(true);  // ring 0..4, slot 4 preselected
    ASSERT_EQ(Window().FCurrent, &Slot(4));
    ASSERT_TRUE(WaitForTooltip());

    // Another ring slot: selected, marker moved, delay restarted.
    HoverOver(1);
    EXPECT_EQ(Window().FCurrent, &Slot(1));
    EXPECT_EQ(Window().Image_Copy.Left(), Slot(1).Left());
    EXPECT_FALSE(Tooltip().Showing());
    EXPECT_TRUE(Tooltip().Pending());
    ASSERT_TRUE(WaitForTooltip());
    EXPECT_EQ(Tooltip().HintText(), "text 1");

    // Within the selected slot, over its marker, over a blank page outside the ring, and
    // over the panel between slots: nothing changes and the shown tooltip stays.
    const POINT onMarker{Window().Image_Copy.Left() + 5, Window().Image_Copy.Top() + 5};
    // Slot 1 lies at (61, 4), so the points are (91, 9), (66, 23), (81, 80) and (55, 30). Slot 5
    // is in the visible second row but past the ring of 0 to 4, and x 55 falls in the gap before
    // slot 1.
    for (POINT at : {POINT{Slot(1).Left() + 30, Slot(1).Top() + 5}, onMarker,
                     POINT{Slot(5).Left() + 20, Slot(5).Top() + 20}, POINT{55, 30}}) {
        HoverAt(at.x, at.y);
        EXPECT_EQ(Window().FCurrent, &Slot(1)) << at.x << "," << at.y;
        EXPECT_TRUE(Tooltip().Showing()) << at.x << "," << at.y;
        EXPECT_FALSE(Tooltip().Pending());
    }
    // The pointer over a marker reaches the slot beneath it.
    EXPECT_EQ(Window().Panel.ControlAt(onMarker), &Slot(1));
}

// Hide has to end the tooltip in both of its states, already showing and still waiting, while
// FCurrent keeps its slot.
TEST_F(StringListWindowTest, HidingKeepsTheSelectionAndCancelsTheTooltip) {
    Fill(2);
    Window().ShowList(false);
    HoverOver(1);
    ASSERT_TRUE(WaitForTooltip());
    Window().Hide();
    EXPECT_FALSE(Window().Visible());
    EXPECT_EQ(Window().FCurrent, &Slot(1));
    EXPECT_FALSE(Tooltip().Showing());
    EXPECT_FALSE(Tooltip().Pending());
    // Hidden before the delay ran out: it never shows.
    Window().ShowList(false);
    HoverOver(1);
    Window().Hide();
    // The condition never holds, so the pump runs to its limit and would dispatch a timer that had
    // outlived Hide.
    PumpUntil([] { return false; }, 700);
    EXPECT_FALSE(Tooltip().Showing());
}

// Clearing moves the slots off the panel but does not choose anew: slot 2 stays current and its
// marker stays at 115 + 24 = 139. A marker placed again from the moved slot would land at -100 +
// 24 = -76.
TEST_F(StringListWindowTest, ClearAllWhileShown) {
    Fill(5);
    Window().ShowList(false);
    HoverOver(2);
    Window().ClearAll();
    EXPECT_EQ(Window().UsedSlotCount(), 0);
    EXPECT_EQ(Window().FindFreeSlot(), &Slot(0));
    for (int i = 0; i < HistorySlotCount; ++i) {
        EXPECT_EQ(Slot(i).Left(), -100);
        EXPECT_EQ(Slot(i).Top(), -100);
        EXPECT_EQ(Slot(i).Hint, "Empty");
    }
    EXPECT_EQ(Window().FCurrent, &Slot(2));
    EXPECT_TRUE(Window().Image_Paste.Visible());
    EXPECT_EQ(Window().Image_Paste.Left(), 115 + 24);
}

// The first opening centres a window of 218 by 56. The second needs a third row for slot 8, so it
// is 168 high, and it grows downwards from the same corner instead of being centred again.
TEST_F(StringListWindowTest, SecondOpeningKeepsTheCorner) {
    Window().ShowList(false);
    const RECT first = Bounds();
    EXPECT_EQ(first.left, (::GetSystemMetrics(SM_CXSCREEN) - 218) / 2);
    EXPECT_EQ(first.top, (::GetSystemMetrics(SM_CYSCREEN) - 56) / 2);
    Window().Hide();
    Fill(8);
    Window().ShowList(true);
    const RECT second = Bounds();
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.bottom - second.top, 168);
    EXPECT_EQ(Window().FCurrent, &Slot(8));
}

// With no free slot left, copy mode has nothing to add: the ring is the twelve used slots, slot 0
// is preselected, and Prev from it wraps to 11.
TEST_F(StringListWindowTest, AllTwelveUsed) {
    Fill(12);
    EXPECT_EQ(Window().FindFreeSlot(), nullptr);
    EXPECT_EQ(Window().UsedSlotCount(), 12);
    Window().ShowList(true);
    EXPECT_EQ(Window().FCurrent, &Slot(0));
    Window().SelectPrev();
    EXPECT_EQ(Window().FCurrent, &Slot(11));
}

TEST_F(StringListWindowTest, TransparencyFollowsTheOptionAtEachOpening) {
    g_b_Transparent = true;
    Window().ShowList(false);
    BYTE alpha = 0;
    DWORD flags = 0;
    // This call fails on a window that is not layered, so the test stops here before alpha and
    // flags are judged.
    ASSERT_TRUE(::GetLayeredWindowAttributes(Window().Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
    Window().Hide();
    g_b_Transparent = false;
    Window().ShowList(false);
    EXPECT_FALSE(::GetWindowLongPtrA(Window().Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

// The styles are there from creation on, so they are checked without any ShowList. One set bit of
// the combined frame mask is enough to fail the test.
TEST_F(StringListWindowTest, BorderlessTopmostPopup) {
    const LONG_PTR style = ::GetWindowLongPtrA(Window().Handle(), GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrA(Window().Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_FALSE(Window().Visible());
}

}  // namespace
}  // namespace historytest

namespace historytest {
namespace {

// What the window shows, read back from its own surface after a paint.
class PaintedWindowTest : public HistoryWindowTest {
protected:
    // RDW_UPDATENOW has the window painted before RedrawWindow returns, so the pixel shows the
    // present state without a message pump. The point is in client coordinates, and the window
    // must be shown first.
    COLORREF PixelAt(int x, int y) {
        ::RedrawWindow(Window().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        platform::ScopedGetDC dc(Window().Handle());
        return ::GetPixel(dc.get(), x, y);
    }
};

// Three used slots in paste mode leave slot 3 outside the ring but inside the visible row, so one
// opening shows text pages, the marker and a blank page. The four pages start at x 7, 61, 115 and
// 169.
TEST_F(PaintedWindowTest, PagesAndTheArrowAreDrawnWithTheMagentaLeftOut) {
    Fill(3);
    Window().ShowList(false);  // slot 0 selected: the paste arrow at (31, 18)
    const COLORREF magenta = RGB(255, 0, 255);
    const COLORREF white = RGB(255, 255, 255);
    // A line of text on slot 1's page, and the white panel between the pages.
    EXPECT_EQ(PixelAt(61 + 9, 4 + 9), RGB(150, 150, 150));
    EXPECT_EQ(PixelAt(56, 30), white);
    // The arrow's body is green.
    const COLORREF body = PixelAt(31 + 10, 18 + 12);
    EXPECT_GT(GetGValue(body), 100);
    EXPECT_LT(GetRValue(body), 80);
    // Where the arrow is magenta, the page beneath shows, and past the page the panel.
    EXPECT_EQ(PixelAt(31, 18), white);
    EXPECT_EQ(PixelAt(31 + 20, 18 + 1), white);
    // The loops cover the marker's 24 by 24 pixels, x 31 to 54 and y 18 to 41. A single magenta
    // pixel would mean the marker's background was drawn instead of left out.
    for (int y = 18; y < 42; ++y) {
        for (int x = 31; x < 55; ++x) ASSERT_NE(PixelAt(x, y), magenta) << x << "," << y;
    }
    // The empty slot after the ring shows the blank page: its outline, no text.
    EXPECT_EQ(PixelAt(169 + 5, 4 + 20), RGB(96, 96, 96));
    EXPECT_EQ(PixelAt(169 + 9, 4 + 13), white);
}

}  // namespace
}  // namespace historytest
