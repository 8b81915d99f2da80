/*
 * Drives the slots of a history window through storing, overwriting, clearing and teardown, and
 * checks that each slot's state agrees with the cache file on disk. A stored text lives either in
 * that file, reached through FCacheIndex, or in the slot itself with FInMemory set and an index of
 * -1; GetClipText returns it from either place. LiveRecords reads the file's header independently
 * of the slots, so a record that no slot refers to any more still shows up in the count. Tests
 * that expect cached storage don't set g_b_SaveToCache themselves and so rely on the fixture
 * starting with it on.
 */
#include <gtest/gtest.h>

#include <string>

#include "HistoryWindowFixture.h"

namespace historytest {
namespace {

// The cache indices that the cache file's header names a record for.
int LiveRecords() {
    const Bytes bytes = TempFileBytes();
    if (bytes.size() < ClipFileHeaderSize) return 0;
    int live = 0;
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        std::uint32_t offset = 0;
        // Offsets are little-endian 32-bit values from byte 16 on, so index 2 occupies bytes 24 to
        // 27. Zero marks an index without a record.
        for (int b = 0; b < 4; ++b) offset |= std::uint32_t(bytes[16 + 4 * i + b]) << (8 * b);
        live += offset != 0;
    }
    return live;
}

using ClipImageTest = HistoryWindowTest;

TEST_F(ClipImageTest, NewSlotIsEmptyOutOfView) {
    TClipImage& slot = Slot(0);
    EXPECT_FALSE(slot.FUsed);
    EXPECT_TRUE(slot.FInMemory);
    EXPECT_EQ(slot.FCacheIndex, -1);
    EXPECT_EQ(slot.Hint, "Empty");
    EXPECT_EQ(slot.Left(), -100);
    EXPECT_EQ(slot.Top(), -100);
    EXPECT_EQ(slot.Picture(), Window().Image_Empty.Picture());
    EXPECT_EQ(slot.GetClipText(), "");
    EXPECT_EQ(slot.FPrev, nullptr);
    EXPECT_EQ(slot.FNext, nullptr);
}

TEST_F(ClipImageTest, CachedStoreKeepsTheWholeTextInTheFile) {
    const std::string text = "first line\r\nsecond\tline " + std::string(60, 'z');
    Slot(0).SetClipText(text);
    EXPECT_TRUE(Slot(0).FUsed);
    EXPECT_FALSE(Slot(0).FInMemory);
    EXPECT_EQ(Slot(0).FCacheIndex, 0);
    EXPECT_EQ(Slot(0).FClipText, "");
    EXPECT_EQ(Slot(0).GetClipText(), text);
    // The CR LF becomes two spaces and the tab one, giving 24 characters before the z's; 23 more
    // reach the 47 that are kept ahead of the dots.
    EXPECT_EQ(Slot(0).Hint, "first line  second line " + std::string(23, 'z') + "...");
    EXPECT_EQ(Slot(0).Picture(), Window().Image_Text.Picture());
    EXPECT_TRUE(FileExists(g_s_TempFileName));
}

TEST_F(ClipImageTest, StoringIntoACachedSlotFreesItsRecordFirst) {
    Slot(0).SetClipText("old");
    Slot(1).SetClipText("neighbour");
    Slot(0).SetClipText("new");
    // The freed index 0 is the first free one, so a free-then-write reuses it.
    EXPECT_EQ(Slot(0).FCacheIndex, 0);
    EXPECT_EQ(Slot(1).FCacheIndex, 1);
    // A record left behind by the overwrite would make this 3.
    EXPECT_EQ(LiveRecords(), 2);
    EXPECT_EQ(Slot(0).GetClipText(), "new");
    EXPECT_EQ(Slot(1).GetClipText(), "neighbour");
}

TEST_F(ClipImageTest, OptionSwitchedBetweenStores) {
    Slot(0).SetClipText("cached");
    // The option decides only where the next store goes; reading follows the slot's own state.
    g_b_SaveToCache = false;
    EXPECT_EQ(Slot(0).GetClipText(), "cached");  // still read from the cache file
    Slot(0).SetClipText("in memory");
    EXPECT_TRUE(Slot(0).FInMemory);
    EXPECT_EQ(Slot(0).FCacheIndex, -1);
    EXPECT_EQ(Slot(0).GetClipText(), "in memory");
    EXPECT_EQ(LiveRecords(), 0);  // the old record was freed
    g_b_SaveToCache = true;
    Slot(0).SetClipText("cached again");
    EXPECT_FALSE(Slot(0).FInMemory);
    EXPECT_EQ(Slot(0).GetClipText(), "cached again");
    EXPECT_EQ(LiveRecords(), 1);
}

TEST_F(ClipImageTest, ClearFreesTheRecordAndMovesOutOfView) {
    Fill(2);
    Window().ShowList(false);
    Slot(1).ClearClip();
    EXPECT_FALSE(Slot(1).FUsed);
    EXPECT_EQ(Slot(1).FCacheIndex, -1);
    EXPECT_EQ(Slot(1).Hint, "Empty");
    EXPECT_EQ(Slot(1).Left(), -100);
    EXPECT_EQ(Slot(1).Picture(), Window().Image_Empty.Picture());
    EXPECT_EQ(LiveRecords(), 1);
}

TEST_F(ClipImageTest, FailedCacheStoreKeepsTheTextInMemory) {
    // A folder standing where "Temp.dat" goes: the cache file cannot be made.
    ASSERT_TRUE(::CreateDirectoryA(g_s_TempFileName.c_str(), nullptr));
    const std::string text = "must not be lost";
    Slot(0).SetClipText(text);
    EXPECT_TRUE(Slot(0).FUsed);
    EXPECT_TRUE(Slot(0).FInMemory);
    EXPECT_EQ(Slot(0).FCacheIndex, -1);
    EXPECT_EQ(Slot(0).GetClipText(), text);
    // At 16 bytes the text is below the 50-byte preview limit, so the hint shows it uncut.
    EXPECT_EQ(Slot(0).Hint, text);
    EXPECT_EQ(Slot(0).Picture(), Window().Image_Text.Picture());
    EXPECT_EQ(Window().UsedSlotCount(), 1);
    // Stored again once the file can be made, the text moves to the cache.
    ASSERT_TRUE(::RemoveDirectoryA(g_s_TempFileName.c_str()));
    Slot(0).SetClipText("cached now");
    EXPECT_FALSE(Slot(0).FInMemory);
    EXPECT_EQ(Slot(0).GetClipText(), "cached now");
}

TEST_F(ClipImageTest, TeardownClosesAndDeletesTheCacheFile) {
    Fill(3);
    // Without this check, the absence tested after teardown could pass for a file that was never
    // created.
    ASSERT_TRUE(FileExists(g_s_TempFileName));
    TearDownWindowNow();
    EXPECT_FALSE(FileExists(g_s_TempFileName));
    // Null is the closed state; a failed reopen leaves INVALID_HANDLE_VALUE instead.
    EXPECT_EQ(g_h_TempFile, nullptr);
}

}  // namespace
}  // namespace historytest
