// The cache file on a nearly full disk: every text either stays readable or its store
// reports -1, and a compaction that cannot be written leaves "Temp.dat" as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CacheFixture.h"
#include "history/CacheFile.h"
#include "history/RecordFile.h"

namespace historytest {
namespace {

class SmallDiskCacheTest : public SmallDiskTest {
protected:
    // The 64 header bytes of the open cache file.
    static Bytes HeaderBytes() {
        Bytes bytes = TempFileBytes();
        bytes.resize(ClipFileHeaderSize);
        return bytes;
    }
};

TEST_F(SmallDiskCacheTest, StoreThatDoesNotFitReportsMinusOneAndLeavesTheHeader) {
    ASSERT_EQ(CacheWrite("abc"), 0);
    FillLeaving(8 * 1024);
    const Bytes header = HeaderBytes();

    EXPECT_EQ(CacheWrite(std::string(20000, 'x')), -1);
    EXPECT_EQ(HeaderBytes(), header) << "the header names nothing of the short record";
    EXPECT_EQ(CacheRead(0), "abc");

    // A text that fits goes where the short record began, and nothing else moved.
    EXPECT_EQ(CacheWrite("hello"), 1);
    EXPECT_EQ(ReadClipFileHeader(g_h_TempFile).Offsets[1], 75u);
    EXPECT_EQ(CacheRead(0), "abc");
    EXPECT_EQ(CacheRead(1), "hello");
}

// Six texts live in a file with dead bytes; the disk has room for less than a copy of them.
TEST_F(SmallDiskCacheTest, CompactionThatCannotBeWrittenKeepsTempDatWhole) {
    std::string texts[6];
    ASSERT_EQ(CacheWrite(std::string(3000, '-')), 0);
    CacheFree(0);
    for (int i = 0; i < 6; ++i) {
        texts[i] = std::string(4000, static_cast<char>('a' + i));
        ASSERT_EQ(CacheWrite(texts[i]), i);
    }
    FillLeaving(12 * 1024);
    const Bytes before = TempFileBytes();
    const HANDLE open = g_h_TempFile;

    CacheCompact();
    EXPECT_EQ(g_h_TempFile, open) << "Temp.dat stays open";
    EXPECT_EQ(TempFileBytes(), before);
    EXPECT_FALSE(FileExists(CompactName())) << "the broken copy is deleted";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CacheRead(i), texts[i]) << i;

    // With room again, the next compaction drops the dead record.
    Unfill();
    CacheCompact();
    EXPECT_EQ(TempFileBytes().size(), 64u + 6 * 4008 + 40);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CacheRead(i), texts[i]) << i;
}

// Stores and frees as slots make them until the disk is full and after: each text a store
// accepted reads back whole, whatever the limit makes compaction do.
TEST_F(SmallDiskCacheTest, NoAcceptedTextIsLostWhileTheDiskFills) {
    struct Case {
        const char* what;
        int limitKb;
        std::size_t textSize;
        std::uint64_t leave;
    };
    const Case cases[] = {
        {"no compaction", -1, 3000, 16 * 1024},
        {"a compaction at every store", 0, 3000, 24 * 1024},
        {"a compaction past 8 KB", 8, 2000, 20 * 1024},
        {"texts larger than what is free", 4, 9000, 12 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAndDeleteTempFile();
        Unfill();
        g_i_CacheFileSize = c.limitKb;
        FillLeaving(c.leave);

        std::map<int, std::string> held;  // what the slots hold: index to text
        int refused = 0;
        for (int round = 0; round < 40; ++round) {
            if (held.size() == ClipFileIndexCount || round % 3 == 2) {
                if (!held.empty()) {
                    CacheFree(held.begin()->first);
                    held.erase(held.begin());
                }
            } else {
                const std::string text(c.textSize + round % 7, static_cast<char>('a' + round % 26));
                const Bytes header = g_h_TempFile != nullptr ? HeaderBytes() : Bytes{};
                const int index = CacheWrite(text);
                if (index == -1) {
                    ++refused;
                    if (!header.empty()) {
                        EXPECT_EQ(HeaderBytes(), header) << "round " << round;
                    }
                } else {
                    EXPECT_EQ(held.count(index), 0u) << "index " << index << " handed out twice";
                    held[index] = text;
                }
            }
            ASSERT_NE(g_h_TempFile, INVALID_HANDLE_VALUE) << "round " << round;
            EXPECT_FALSE(FileExists(CompactName())) << "round " << round;
            for (const auto& [index, text] : held) {
                ASSERT_EQ(CacheRead(index), text) << "round " << round << ", index " << index;
            }
        }
        EXPECT_GT(refused, 0) << "the disk became full";

        // Space given back: stores succeed again and every held text is still there.
        Unfill();
        if (held.size() == ClipFileIndexCount) {
            CacheFree(held.begin()->first);
            held.erase(held.begin());
        }
        const int index = CacheWrite("after");
        ASSERT_NE(index, -1);
        held[index] = "after";
        for (const auto& [i, text] : held) EXPECT_EQ(CacheRead(i), text) << i;
    }
}

}  // namespace
}  // namespace historytest
