// Compaction faults provoked for real: another handle holds a file without sharing, a folder
// stands where a file should be, or a mapped view keeps "Temp.dat" from being replaced.
#include <gtest/gtest.h>

#include <string>

#include "CacheFixture.h"
#include "history/CacheFile.h"

namespace historytest {
namespace {

class CacheFaultTest : public TempFolderTest {
protected:
    void TearDown() override {
        if (held_ != nullptr) ::CloseHandle(held_);
        if (view_ != nullptr) ::UnmapViewOfFile(view_);
        TempFolderTest::TearDown();
    }

    // abc under index 0 at 76, hello under 1 at 87, and a freed record of 12 bytes before them.
    void StoreTwoTextsAfterADeadOne() {
        ASSERT_EQ(CacheWrite("gone"), 0);
        CacheFree(0);
        ASSERT_EQ(CacheWrite("abc"), 0);
        ASSERT_EQ(CacheWrite("hello"), 1);
    }

    // A second handle to the open "Temp.dat", as another process holding it open would have.
    void HoldTempFileOpen() {
        ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), g_h_TempFile, ::GetCurrentProcess(),
                                      &held_, 0, FALSE, DUPLICATE_SAME_ACCESS));
    }
    void Release() {
        ::CloseHandle(held_);
        held_ = nullptr;
    }

    // A mapped view of "Temp.dat": the file cannot be replaced while it exists, yet it can be
    // opened again once the program's handle is closed.
    void MapTempFile() {
        HANDLE mapping = ::CreateFileMappingA(g_h_TempFile, nullptr, PAGE_READONLY, 0, 0, nullptr);
        ASSERT_NE(mapping, nullptr);
        view_ = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        ::CloseHandle(mapping);
        ASSERT_NE(view_, nullptr);
    }
    void Unmap() {
        ::UnmapViewOfFile(view_);
        view_ = nullptr;
    }

    HANDLE held_ = nullptr;
    void* view_ = nullptr;
};

TEST_F(CacheFaultTest, CompactionStopsWhenTemptpCannotBeCreated) {
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder named Temptp.dat" : "Temptp.dat held without sharing");
        CloseAndDeleteTempFile();
        g_i_CacheFileSize = 256;
        StoreTwoTextsAfterADeadOne();
        if (folder) {
            ASSERT_TRUE(::CreateDirectoryA(CompactName().c_str(), nullptr));
        } else {
            held_ = ::CreateFileA(CompactName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held_, INVALID_HANDLE_VALUE);
        }
        const HANDLE open = g_h_TempFile;

        g_i_CacheFileSize = 0;
        EXPECT_EQ(CacheWrite("xy"), 2);
        EXPECT_EQ(g_h_TempFile, open) << "Temp.dat stays open";
        const Bytes expected = CacheImage(110, {76, 87, 100})
                                   .Record("gone")
                                   .Record("abc")
                                   .Record("hello")
                                   .Record("xy")
                                   .Zeros(40)
                                   .bytes;
        EXPECT_EQ(TempFileBytes(), expected) << "uncompacted, the new record appended";

        // Once Temptp.dat can be created, the next store past the limit compacts.
        if (folder) {
            ASSERT_TRUE(::RemoveDirectoryA(CompactName().c_str()));
        } else {
            Release();  // the test's empty Temptp.dat stays: the compaction empties and reuses it
        }
        EXPECT_EQ(CacheWrite("z"), 3);
        EXPECT_EQ(TempFileBytes(), CacheImage(107, {64, 75, 88, 98})
                                       .Record("abc")
                                       .Record("hello")
                                       .Record("xy")
                                       .Record("z")
                                       .Zeros(40)
                                       .bytes);
        EXPECT_FALSE(FileExists(CompactName()));
    }
}

// The program's handle swapped for one that may only write: every read of "Temp.dat" fails.
// Read as empty, the records would be dropped and the file replaced by an empty copy.
TEST_F(CacheFaultTest, CompactionThatCannotReadTempDatKeepsItWhole) {
    StoreTwoTextsAfterADeadOne();
    const Bytes before = TempFileBytes();
    ::CloseHandle(g_h_TempFile);
    g_h_TempFile = ::CreateFileA(g_s_TempFileName.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(g_h_TempFile, INVALID_HANDLE_VALUE);
    const HANDLE writeOnly = g_h_TempFile;

    CacheCompact();
    EXPECT_EQ(g_h_TempFile, writeOnly) << "Temp.dat stays open";
    EXPECT_FALSE(FileExists(CompactName()));
    EXPECT_EQ(CacheWrite("xy"), -1) << "a header that cannot be read takes no record";
    CacheFree(0);  // and is never overwritten with zeros

    ::CloseHandle(g_h_TempFile);
    g_h_TempFile = nullptr;
    EXPECT_EQ(ReadFileBytes(g_s_TempFileName), before);
}

TEST_F(CacheFaultTest, TempDatThatCannotBeReplacedIsReopenedWhole) {
    StoreTwoTextsAfterADeadOne();
    MapTempFile();
    g_i_CacheFileSize = 0;
    EXPECT_EQ(CacheWrite("xy"), 2);

    ASSERT_NE(g_h_TempFile, nullptr);
    ASSERT_NE(g_h_TempFile, INVALID_HANDLE_VALUE) << "the old Temp.dat is open again";
    EXPECT_EQ(TempFileBytes(), CacheImage(110, {76, 87, 100})
                                   .Record("gone")
                                   .Record("abc")
                                   .Record("hello")
                                   .Record("xy")
                                   .Zeros(40)
                                   .bytes);
    EXPECT_EQ(CacheRead(0), "abc");
    EXPECT_EQ(CacheRead(1), "hello");
    EXPECT_EQ(CacheRead(2), "xy");
    EXPECT_FALSE(FileExists(CompactName())) << "the copy that could not replace it is deleted";

    // Work goes on with the old file; once it can be replaced, the next store compacts it.
    CacheFree(1);
    Unmap();
    EXPECT_EQ(CacheWrite("z"), 1);
    EXPECT_EQ(TempFileBytes(),
              CacheImage(94, {64, 75, 84}).Record("abc").Record("z").Record("xy").Zeros(40).bytes);
    EXPECT_FALSE(FileExists(CompactName()));
}

// The held handle makes the replace fail and then the reopen. The next operation opens the
// file again before it gives up: once the holder has let go, no text is lost, and while it
// still holds the file that operation fails and the one after the release succeeds.
TEST_F(CacheFaultTest, FailedReopenLosesNothingStoredBefore) {
    for (bool heldLonger : {false, true}) {
        SCOPED_TRACE(heldLonger ? "held past the next operation" : "released at once");
        CloseAndDeleteTempFile();
        g_i_CacheFileSize = 256;
        StoreTwoTextsAfterADeadOne();
        HoldTempFileOpen();
        g_i_CacheFileSize = 0;
        EXPECT_EQ(CacheWrite("xy"), 2);
        EXPECT_EQ(g_h_TempFile, INVALID_HANDLE_VALUE);
        g_i_CacheFileSize = 256;

        if (heldLonger) {
            EXPECT_EQ(CacheRead(0), "") << "the file is still held";
            EXPECT_EQ(g_h_TempFile, nullptr);
        }
        Release();  // the other holder lets go: the failure has passed
        EXPECT_EQ(CacheRead(0), "abc");
        ASSERT_NE(g_h_TempFile, nullptr);
        EXPECT_NE(g_h_TempFile, INVALID_HANDLE_VALUE);
        EXPECT_EQ(CacheRead(1), "hello");
        EXPECT_EQ(CacheRead(2), "xy");
        EXPECT_EQ(CacheWrite("z"), 3);
        EXPECT_EQ(CacheRead(3), "z");
        EXPECT_EQ(CacheRead(0), "abc");
    }
}

// Each kind of operation, as the first after a failed reopen, reopens the file and does its
// work there.
TEST_F(CacheFaultTest, EveryOperationAfterAFailedReopenReopensTheFile) {
    for (const char* operation : {"write", "read", "free"}) {
        SCOPED_TRACE(operation);
        CloseAndDeleteTempFile();
        g_i_CacheFileSize = 256;
        StoreTwoTextsAfterADeadOne();
        HoldTempFileOpen();
        g_i_CacheFileSize = 0;
        ASSERT_EQ(CacheWrite("xy"), 2);
        ASSERT_EQ(g_h_TempFile, INVALID_HANDLE_VALUE);
        g_i_CacheFileSize = 256;
        Release();

        const std::string op = operation;
        if (op == "write") {
            EXPECT_EQ(CacheWrite("z"), 3);
        } else if (op == "read") {
            EXPECT_EQ(CacheRead(1), "hello");
        } else {
            CacheFree(1);
        }
        EXPECT_EQ(CacheRead(0), "abc");
        EXPECT_EQ(CacheRead(1), op == "free" ? "" : "hello");
        EXPECT_EQ(CacheRead(2), "xy");
        EXPECT_EQ(CacheRead(3), op == "write" ? "z" : "");
    }
}

TEST_F(CacheFaultTest, TeardownAfterAFailedReopenClosesNothingAndDeletes) {
    StoreTwoTextsAfterADeadOne();
    HoldTempFileOpen();
    g_i_CacheFileSize = 0;
    CacheWrite("xy");
    ASSERT_EQ(g_h_TempFile, INVALID_HANDLE_VALUE);
    Release();

    CloseAndDeleteTempFile();
    EXPECT_EQ(g_h_TempFile, nullptr);
    EXPECT_FALSE(FileExists(g_s_TempFileName));
}

// The file is lost after a failed reopen (deleted while nothing held it), so the next open
// creates it anew while slots still hold indices 0 (abc) and 1 (hello) of the lost file.
TEST_F(CacheFaultTest, IndicesOfALostFileReadEmptyAndFreeNothing) {
    StoreTwoTextsAfterADeadOne();
    HoldTempFileOpen();
    g_i_CacheFileSize = 0;
    EXPECT_EQ(CacheWrite("xy"), 2);  // a third slot holds index 2
    ASSERT_EQ(g_h_TempFile, INVALID_HANDLE_VALUE);
    Release();
    ASSERT_TRUE(::DeleteFileA(g_s_TempFileName.c_str()));
    g_i_CacheFileSize = 256;
    EXPECT_EQ(CacheRead(0), "");  // fails: the operation after a failed reopen

    // A fourth slot stores a text: no index still held from the lost file is handed out.
    EXPECT_EQ(CacheWrite("new"), 3);
    EXPECT_EQ(TempFileBytes(), CacheImage(75, {0, 0, 0, 64}).Record("new").Zeros(40).bytes);
    for (int index : {0, 1, 2}) EXPECT_EQ(CacheRead(index), "") << index;

    // The slot of abc stores again: freeing its old index touches nothing in the new file.
    const Bytes before = TempFileBytes();
    CacheFree(0);
    EXPECT_EQ(TempFileBytes(), before);
    EXPECT_EQ(CacheWrite("abc2"), 0);
    EXPECT_EQ(CacheRead(0), "abc2");
    EXPECT_EQ(CacheRead(3), "new");

    // The slot of hello is cleared: nothing in the new file is freed.
    CacheFree(1);
    EXPECT_EQ(CacheRead(0), "abc2");
    EXPECT_EQ(CacheRead(3), "new");
    EXPECT_EQ(CacheWrite("z"), 1) << "index 1 is free again once its holder let go";

    // The slot of xy lets go as well.
    CacheFree(2);
    EXPECT_EQ(CacheWrite("w"), 2);
    for (auto [index, text] : {std::pair{0, "abc2"}, {1, "z"}, {2, "w"}, {3, "new"}}) {
        EXPECT_EQ(CacheRead(index), text) << index;
    }
}

}  // namespace
}  // namespace historytest
