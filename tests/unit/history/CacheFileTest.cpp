/*
 * Drives the cache-file functions against a real "Temp.dat" and compares the results with byte
 * images worked out by hand. The layout they pin down is a 64-byte header, whose last 48 bytes are
 * 12 record offsets, then records of an 8-byte head plus text, then 40 zeros after the end offset.
 * Stores append and take the lowest free index, frees zero an offset, and compaction rewrites the
 * live records in index order. The tests reach the file through the global handle and set the size
 * limit through a global, both of which the fixture resets around each test. Later tests damage
 * the header or block the open to show what is still read, stored or refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "CacheFixture.h"
#include "history/CacheFile.h"

namespace historytest {
namespace {

class CacheFileTest : public TempFolderTest {
protected:
    // Reads the header afresh from the open file, so it sees what the last store wrote. The handle
    // must be open, and the index is not checked: it has to be 0 to 11.
    static std::uint32_t OffsetOf(int index) {
        return ReadClipFileHeader(g_h_TempFile).Offsets[index];
    }
};

TEST_F(CacheFileTest, StoresFreesAndCompactsByteForByte) {
    // "abc" takes 8 + 3 = 11 bytes from 64, so "hello" starts at 75 and ends at 75 + 13 = 88. The
    // 40 zeros after that make 128 bytes.
    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_EQ(CacheWrite("hello"), 1);
    Bytes bytes = TempFileBytes();
    EXPECT_EQ(bytes, CacheImage(88, {64, 75}).Record("abc").Record("hello").Zeros(40).bytes);
    EXPECT_EQ(bytes.size(), 128u);

    // A free only zeroes the offset. The record's bytes and the end offset stay, so the file keeps
    // its size.
    CacheFree(0);
    bytes = TempFileBytes();
    EXPECT_EQ(bytes, CacheImage(88, {0, 75}).Record("abc").Record("hello").Zeros(40).bytes);
    EXPECT_EQ(bytes.size(), 128u);

    // The freed index 0 is reused but its old space is not: the record goes to the end at 88, and
    // the end moves by 10 to 98.
    EXPECT_EQ(CacheWrite("xy"), 0);
    bytes = TempFileBytes();
    EXPECT_EQ(bytes,
              CacheImage(98, {88, 75}).Record("abc").Record("hello").Record("xy").Zeros(40).bytes);
    EXPECT_EQ(bytes.size(), 138u);

    // Compaction drops "abc" and writes by index, not by position: "xy" comes first at 64, then
    // "hello" at 74, ending at 87.
    CacheCompact();
    ASSERT_NE(g_h_TempFile, nullptr);
    ASSERT_NE(g_h_TempFile, INVALID_HANDLE_VALUE);
    bytes = TempFileBytes();
    EXPECT_EQ(bytes, CacheImage(87, {64, 74}).Record("xy").Record("hello").Zeros(40).bytes);
    EXPECT_EQ(bytes.size(), 127u);
    EXPECT_FALSE(FileExists(CompactName()));
    EXPECT_EQ(CacheRead(0), "xy");
    EXPECT_EQ(CacheRead(1), "hello");
}

TEST_F(CacheFileTest, StoreThatPassesTheLimitCompactsTheFile) {
    // With a limit of 0 every end offset is too large, so the last store first appends "xy" and
    // then compacts, giving the same bytes as an explicit compaction.
    g_i_CacheFileSize = 0;
    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_EQ(CacheWrite("hello"), 1);
    CacheFree(0);
    EXPECT_EQ(CacheWrite("xy"), 0);
    EXPECT_EQ(TempFileBytes(),
              CacheImage(87, {64, 74}).Record("xy").Record("hello").Zeros(40).bytes);
}

// A dead record of 12 bytes lies before the stored text: a compaction drops it, so the new
// record then lies at 64 instead of 76.
TEST_F(CacheFileTest, CompactsOnlyWhenEndOffsetExceedsTheLimit) {
    // The pairs of lengths differ by one byte to fix the comparison as strictly greater. With a 1
    // KB limit, 940 characters end at 76 + 8 + 940 = 1024 and stay put, while 941 end at 1025 and
    // are compacted.
    struct Case {
        int limitKB;
        std::size_t textLength;  // EndOffset after the store: 84 + textLength
        bool compacts;
    };
    const Case cases[] = {
        {1, 1024 - 84, false},  // exactly 1024: not above
        {1, 1024 - 83, true},
        {256, 256 * 1024 - 84, false},
        {256, 256 * 1024 - 83, true},
        {0, 1, true},
        {-1, 1024 - 83, false},  // 4 GB less 1 KB
        {-1, 300 * 1024, false},
        {4194304, 1, true},  // 4194304 KB is 2^32 bytes: 0 modulo 2^32
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limitKB) + " KB, text of " +
                     std::to_string(c.textLength));
        CloseAndDeleteTempFile();
        // The widest limit is set for the preparation, so that the dead record is laid down the
        // same way whatever limit the case then tests.
        g_i_CacheFileSize = -1;
        ASSERT_EQ(CacheWrite("dead"), 0);
        CacheFree(0);
        g_i_CacheFileSize = c.limitKB;
        const std::string text(c.textLength, 't');
        ASSERT_EQ(CacheWrite(text), 0);
        const ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
        const std::uint32_t offset = c.compacts ? 64 : 76;
        EXPECT_EQ(header.Offsets[0], offset);
        EXPECT_EQ(header.EndOffset, offset + c.textLength + 8);
        EXPECT_EQ(TempFileBytes().size(), offset + c.textLength + 8 + 40);
        EXPECT_EQ(CacheRead(0), text);
    }
}

TEST_F(CacheFileTest, LimitOfZeroCompactsAtEveryStore) {
    g_i_CacheFileSize = 0;
    EXPECT_EQ(CacheWrite("first"), 0);
    EXPECT_EQ(CacheWrite("second"), 1);
    CacheFree(0);
    // The freed 13-byte record of "first" is still counted here; it goes only when the next store
    // compacts.
    EXPECT_EQ(TempFileBytes().size(), 64u + 13 + 14 + 40) << "a free alone does not compact";
    EXPECT_EQ(CacheWrite("third"), 0);
    EXPECT_EQ(TempFileBytes(),
              CacheImage(91, {64, 77}).Record("third").Record("second").Zeros(40).bytes);
    CacheFree(1);
    EXPECT_EQ(CacheWrite("fourth"), 1);
    EXPECT_EQ(TempFileBytes(),
              CacheImage(91, {64, 77}).Record("third").Record("fourth").Zeros(40).bytes);
}

TEST_F(CacheFileTest, LiveTextsAboveTheLimitAreNeverDropped) {
    // Records of 308 bytes pass 1024 at the fourth store: 64 + 4 * 308 = 1296. From then on each
    // store is over the limit with nothing dead to drop, and it must still succeed with its own
    // index.
    g_i_CacheFileSize = 1;
    std::string texts[ClipFileIndexCount];
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        texts[i] = std::string(300, static_cast<char>('a' + i));
        ASSERT_EQ(CacheWrite(texts[i]), i);
    }
    for (int i = 0; i < ClipFileIndexCount; ++i) EXPECT_EQ(CacheRead(i), texts[i]) << i;
    EXPECT_EQ(TempFileBytes().size(), 64u + 12 * 308 + 40);
}

TEST_F(CacheFileTest, FirstOperationEmptiesAFileLeftByAnEarlierRun) {
    const Bytes leftover = CacheImage(80, {64}).Record("old text").Zeros(40).bytes;
    // The field after holds the file's exact bytes straight after the operation, and index0 what a
    // following read of index 0 returns.
    struct Case {
        const char* what;
        void (*operation)();
        Bytes after;
        std::string index0;
    };
    // Even a read of an index out of range opens the file and so empties it. Reads leave it at
    // zero length, a free leaves a header of zeros, and a store writes a full header.
    const Case cases[] = {
        {"CacheRead(0)", [] { EXPECT_EQ(CacheRead(0), ""); }, {}, ""},
        {"CacheRead(-1)", [] { EXPECT_EQ(CacheRead(-1), ""); }, {}, ""},
        {"CacheFree(0)", [] { CacheFree(0); }, Bytes(64, 0), ""},
        {"CacheWrite", [] { EXPECT_EQ(CacheWrite("new"), 0); },
         CacheImage(75, {64}).Record("new").Zeros(40).bytes, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing first puts the handle back to its unopened state, so the bytes written next
        // count as left by an earlier run. The leftover must be in place before the operation
        // opens the file.
        CloseAndDeleteTempFile();
        WriteFileBytes(g_s_TempFileName, leftover);
        c.operation();
        EXPECT_EQ(TempFileBytes(), c.after);
        EXPECT_EQ(CacheRead(0), c.index0);
    }
}

TEST_F(CacheFileTest, TeardownClosesAndDeletesTheFile) {
    WriteFileBytes(g_s_TempFileName, Bytes(10, 'x'));
    CloseAndDeleteTempFile();
    EXPECT_FALSE(FileExists(g_s_TempFileName)) << "deleted even when this run never opened it";
    EXPECT_EQ(g_h_TempFile, nullptr);

    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_NE(g_h_TempFile, nullptr);
    CloseAndDeleteTempFile();
    EXPECT_EQ(g_h_TempFile, nullptr);
    EXPECT_FALSE(FileExists(g_s_TempFileName));

    CloseAndDeleteTempFile();  // nothing there: harmless
    EXPECT_FALSE(FileExists(g_s_TempFileName));
}

TEST_F(CacheFileTest, CacheFileIsHeldWithoutSharing) {
    EXPECT_EQ(CacheWrite("abc"), 0);
    // This open grants all sharing, so a refusal can only come from the program's own handle being
    // open without sharing.
    HANDLE other = ::CreateFileA(g_s_TempFileName.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
}

TEST_F(CacheFileTest, EmptyTextIsAnEightByteRecordThatCompactionDrops) {
    EXPECT_EQ(CacheWrite(""), 0);
    EXPECT_EQ(TempFileBytes(), CacheImage(72, {64}).Record("").Zeros(40).bytes);
    EXPECT_EQ(CacheRead(0), "");
    // The empty text holds index 0 although it has no characters, so this store gets index 1.
    // Compaction then zeroes offset 0 and moves "abc" from 72 to 64.
    EXPECT_EQ(CacheWrite("abc"), 1);
    CacheCompact();
    EXPECT_EQ(TempFileBytes(), CacheImage(75, {0, 64}).Record("abc").Zeros(40).bytes);
    EXPECT_EQ(CacheRead(1), "abc");
}

TEST_F(CacheFileTest, IndicesThatNameNoRecordReadEmptyAndFreeNothing) {
    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_EQ(CacheWrite("hello"), 1);
    CacheFree(0);
    const Bytes before = TempFileBytes();
    // Covers both sides of the valid range, a freed index, one never used, and the two extremes of
    // int. The smallest is written as a difference because 2147483648 does not fit an int.
    for (int index : {-1, 12, 0, 5, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CacheRead(index), "");
        CacheFree(index);
        EXPECT_EQ(TempFileBytes(), before);
    }
    EXPECT_EQ(CacheRead(1), "hello");
}

TEST_F(CacheFileTest, EveryIndexTakenStoresAsDeadBytes) {
    // Each text has its own length and letter, so a mixed-up index or offset shows in the
    // comparison.
    const auto text = [](int i) { return std::string(i + 1, static_cast<char>('a' + i)); };
    for (int i = 0; i < ClipFileIndexCount; ++i) ASSERT_EQ(CacheWrite(text(i)), i);
    const std::uint32_t end = ReadClipFileHeader(g_h_TempFile).EndOffset;
    // With no index left the record is still appended: 8 + 5 = 13 bytes that nothing names. The
    // caller learns of it only through the -1.
    EXPECT_EQ(CacheWrite("spare"), -1);
    EXPECT_EQ(ReadClipFileHeader(g_h_TempFile).EndOffset, end + 13);
    EXPECT_EQ(TempFileBytes().size(), end + 13 + 40);
    for (int i = 0; i < ClipFileIndexCount; ++i) EXPECT_EQ(CacheRead(i), text(i)) << i;
}

TEST_F(CacheFileTest, FreeOnAFileWithoutHeaderWritesZeros) {
    CacheFree(3);
    EXPECT_EQ(TempFileBytes(), Bytes(64, 0));
    // A header of zeros counts as no header, so this store writes a new one and starts at 64.
    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_EQ(TempFileBytes(), CacheImage(75, {64}).Record("abc").Zeros(40).bytes);
}

// Damage done to the open file through the program's own handle.
TEST_F(CacheFileTest, DamagedFileReadsWhatIsThere) {
    auto writeAt = [](std::uint32_t offset, std::uint32_t value) {
        SetClipFilePosition(g_h_TempFile, offset);
        const Bytes bytes = Image().U32(value).bytes;
        DWORD done = 0;
        ::WriteFile(g_h_TempFile, bytes.data(), 4, &done, nullptr);
    };
    auto cutAt = [](std::uint32_t length) {
        SetClipFilePosition(g_h_TempFile, length);
        ::SetEndOfFile(g_h_TempFile);
    };

    EXPECT_EQ(CacheWrite("abc"), 0);
    EXPECT_EQ(CacheWrite("hello"), 1);
    cutAt(88);  // no trailer
    // A record's length field lies 4 bytes into its head. The claimed 1000 runs past the end, so
    // the read is cut to the five bytes that are there.
    writeAt(75 + 4, 1000);
    EXPECT_EQ(CacheRead(1), "hello");
    // Added to the offset in 32 bits, this length would wrap to a small number and slip past a
    // plain end check.
    writeAt(75 + 4, 0xFFFFFFFF);
    EXPECT_EQ(CacheRead(1), "hello");
    // Six bytes from "abc" take in the first three of the next head, 0x0D 0 0, and the text
    // returned stops at the first zero.
    writeAt(64 + 4, 6);  // runs into the next record's head
    EXPECT_EQ(CacheRead(0), "abc\x0d");
    writeAt(16 + 4, 5000);  // offset beyond the end
    EXPECT_EQ(CacheRead(1), "");

    // Headers cut short: what is missing reads as zero.
    cutAt(20);
    EXPECT_EQ(CacheRead(0), "") << "its record now lies beyond the end";
    EXPECT_EQ(CacheRead(1), "") << "its offset is gone";
    cutAt(4);  // Mark missing: a new file, which the next store initialises
    EXPECT_EQ(CacheRead(0), "");
    EXPECT_EQ(CacheWrite("xy"), 0);
    EXPECT_EQ(TempFileBytes(), CacheImage(74, {64}).Record("xy").Zeros(40).bytes);
}

// A header whose EndOffset lies inside the header or past the file's end: the next records go
// to the file's real end, never over the header or another record.
TEST_F(CacheFileTest, DamagedEndOffsetStoresAtTheFilesRealEnd) {
    // The real end is 88 in a file of 128 bytes. The values lie below the 64-byte header, just
    // past the file, far past it, and so near 4 GB that adding a record's head wraps to 0.
    for (std::uint32_t endOffset : {0u, 12u, 63u, 129u, 5000u, 0xFFFFFFF8u}) {
        SCOPED_TRACE("EndOffset " + std::to_string(endOffset));
        CloseAndDeleteTempFile();
        ASSERT_EQ(CacheWrite("abc"), 0);
        ASSERT_EQ(CacheWrite("hello"), 1);
        ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
        header.EndOffset = endOffset;
        ASSERT_TRUE(WriteClipFileHeader(g_h_TempFile, header));

        EXPECT_EQ(CacheWrite("xy"), 2);
        EXPECT_EQ(CacheWrite("zz"), 3);
        // "xy" goes to 128, behind the old trailer, whose 40 zeros stay as dead bytes. The
        // corrected end is saved, so "zz" follows directly at 138.
        EXPECT_EQ(TempFileBytes(), CacheImage(148, {64, 75, 128, 138})
                                       .Record("abc")
                                       .Record("hello")
                                       .Zeros(40)
                                       .Record("xy")
                                       .Record("zz")
                                       .Zeros(40)
                                       .bytes);
        for (auto [index, text] : {std::pair{0, "abc"}, {1, "hello"}, {2, "xy"}, {3, "zz"}}) {
            EXPECT_EQ(CacheRead(index), text) << index;
        }
    }
}

// A store whose header write tore after 13 bytes: Kind, Mark, Reserved and the low byte of the
// new EndOffset reached the file, the rest stayed as it was. The old end 0x7F8 and the new
// 0x805 mix to 0x705, inside the live record of index 0, and the new record is dead bytes
// that no index names. The next store goes after the furthest live record, not over it.
TEST_F(CacheFileTest, TornEndOffsetNeverLetsAStoreOverwriteALiveRecord) {
    // Sized so that the record ends exactly at 0x7F8: 64 + 8 + 1968 = 2040. One more small record
    // then changes both low bytes of the end offset, which a tear can mix.
    const std::string text(0x7F8 - 72, 'q');
    ASSERT_EQ(CacheWrite(text), 0);
    const ClipFileHeader before = ReadClipFileHeader(g_h_TempFile);
    ASSERT_EQ(before.EndOffset, 0x7F8u);
    unsigned char old[ClipFileHeaderSize] = {};
    ::SetFilePointer(g_h_TempFile, 0, nullptr, FILE_BEGIN);
    DWORD done = 0;
    ASSERT_TRUE(::ReadFile(g_h_TempFile, old, sizeof old, &done, nullptr));

    ASSERT_EQ(CacheWrite("hello"), 1);
    ASSERT_EQ(ReadClipFileHeader(g_h_TempFile).EndOffset, 0x805u);
    // What the torn write left: its first 13 bytes, then the header before it.
    ::SetFilePointer(g_h_TempFile, 13, nullptr, FILE_BEGIN);
    // Byte 12 keeps the new 0x05 and byte 13 gets back the old 0x07, hence 0x705. Offsets[1] lies
    // at byte 20, so it returns to zero and index 1 is free again.
    ASSERT_TRUE(::WriteFile(g_h_TempFile, old + 13, sizeof old - 13, &done, nullptr));
    const ClipFileHeader torn = ReadClipFileHeader(g_h_TempFile);
    ASSERT_EQ(torn.EndOffset, 0x705u);
    ASSERT_EQ(torn.Offsets[1], 0u);

    EXPECT_EQ(CacheWrite("xyz"), 1);
    EXPECT_EQ(CacheRead(0), text);
    EXPECT_EQ(CacheRead(1), "xyz");
    EXPECT_EQ(OffsetOf(1), 0x7F8u) << "right after the live record";
    EXPECT_EQ(CacheWrite("more"), 2);
    EXPECT_EQ(CacheRead(0), text);
    EXPECT_EQ(CacheRead(1), "xyz");
    EXPECT_EQ(CacheRead(2), "more");
}

// A file that really reaches past 4 GB (sparse: it takes no space) with its end near 4 GB:
// a record that would carry the 32-bit end past 4 GB is refused, so the end never wraps
// round to land the next records on the header.
TEST_F(CacheFileTest, StoreThatWouldWrapThe32BitEndIsRefused) {
    ASSERT_EQ(CacheWrite("abc"), 0);
    ASSERT_EQ(CacheWrite("hello"), 1);
    LARGE_INTEGER size{};
    // The file must really be this long, or an end offset near 4 GB would count as damaged and the
    // store would move elsewhere instead of being refused.
    size.QuadPart = 0x100000000LL + 64;
    ASSERT_TRUE(::SetFilePointerEx(g_h_TempFile, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(g_h_TempFile)) << "a sparse file past 4 GB";
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
    header.EndOffset = 0xFFFFFFF0u;
    ASSERT_TRUE(WriteClipFileHeader(g_h_TempFile, header));

    // Three tries show that nothing accumulates. If the 10-byte records were accepted, the first
    // would end at 0xFFFFFFFA, the second would wrap to 4, and the third would overwrite Mark,
    // which is why the header fields are checked each time.
    for (const char* text : {"xy", "zz", "ww"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CacheWrite(text), -1);
        const ClipFileHeader now = ReadClipFileHeader(g_h_TempFile);
        EXPECT_EQ(now.EndOffset, 0xFFFFFFF0u);
        EXPECT_EQ(now.Kind, 1u);
        EXPECT_EQ(now.Mark, 1u);
        EXPECT_EQ(CacheRead(0), "abc");
        EXPECT_EQ(CacheRead(1), "hello");
    }
    // Freed, the space near 4 GB is still refused; the texts below it are untouched.
    CacheFree(1);
    EXPECT_EQ(CacheWrite("hello again"), -1);
    EXPECT_EQ(CacheRead(0), "abc");
}

TEST_F(CacheFileTest, FailedOpenStoresNothingAndTriesAgain) {
    // A folder under the file's name makes the open fail. The handle must then be null, not
    // INVALID_HANDLE_VALUE, and each later operation tries the open again.
    ASSERT_TRUE(::CreateDirectoryA(g_s_TempFileName.c_str(), nullptr));
    EXPECT_EQ(CacheWrite("abc"), -1);
    EXPECT_EQ(g_h_TempFile, nullptr);
    EXPECT_EQ(CacheRead(0), "");
    CacheFree(0);
    EXPECT_EQ(g_h_TempFile, nullptr);

    ASSERT_TRUE(::RemoveDirectoryA(g_s_TempFileName.c_str()));
    EXPECT_EQ(CacheWrite("hello"), 0);
    EXPECT_EQ(CacheRead(0), "hello");
}

TEST_F(CacheFileTest, FirstOpenAfterAFailedOneStillEmptiesALeftover) {
    HANDLE blocker = ::CreateFileA(g_s_TempFileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(blocker, INVALID_HANDLE_VALUE);
    const Bytes leftover = CacheImage(80, {64}).Record("old text").Zeros(40).bytes;
    DWORD done = 0;
    ::WriteFile(blocker, leftover.data(), static_cast<DWORD>(leftover.size()), &done, nullptr);
    // This open fails because the blocker shares nothing. It must not use up the emptying due at
    // the first open, or the next read would return "old text".
    EXPECT_EQ(CacheRead(0), "");
    EXPECT_EQ(g_h_TempFile, nullptr);
    ::CloseHandle(blocker);

    EXPECT_EQ(CacheRead(0), "") << "the earlier run's record is not taken as this run's";
    EXPECT_EQ(TempFileBytes(), Bytes{});
}

TEST_F(CacheFileTest, TempFileNameIsBesideTheExecutable) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string expected(path);
    expected = expected.substr(0, expected.find_last_of('\\') + 1) + "Temp.dat";

    // Replaces the fixture's name with one beside the test program. No cache operation may run
    // before the name is cleared, or it would create a file there; the fixture restores the saved
    // name afterwards.
    InitializeTempFileName();
    EXPECT_EQ(g_s_TempFileName, expected);
    FinalizeTempFileName();
    EXPECT_EQ(g_s_TempFileName, "");
}

}  // namespace
}  // namespace historytest
