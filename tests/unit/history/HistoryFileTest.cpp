// The history file "SaveDate.dat" on real files: the layout byte for byte, damaged files, and
// saves that fail for real, after which the previous file is as it was.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "history/HistoryFile.h"
#include "platform/Handle.h"

namespace historytest {
namespace {

using Texts = std::vector<std::string>;

HistoryTexts Slots(std::initializer_list<std::string> texts) {
    HistoryTexts slots;
    int i = 0;
    for (const auto& text : texts) slots[i++] = text;
    return slots;
}

// A history file image: header of kind 2 with these figures.
Image HistoryImage(std::uint32_t endOffset, std::vector<std::uint32_t> offsets) {
    Image image;
    image.Header(ClipFileKindHistory, endOffset, std::move(offsets));
    return image;
}

class HistoryFileTest : public TempFolderTest {
protected:
    std::string Name() const { return folder_ + "SaveDate.dat"; }
    std::string TempName() const { return folder_ + "SaveDate.tmp"; }

    // A previous run's file, and a check that it is still byte for byte what it was.
    void WritePrevious() {
        previous_ = HistoryImage(88, {64, 75}).Record("old").Record("texts").Zeros(40).bytes;
        WriteFileBytes(Name(), previous_);
    }
    void ExpectPreviousKept() {
        EXPECT_EQ(ReadFileBytes(Name()), previous_);
        EXPECT_FALSE(FileExists(TempName())) << "no temporary file is left";
    }

    Bytes previous_;
};

TEST_F(HistoryFileTest, SavesTheSlotsTextsByteForByte) {
    ASSERT_TRUE(SaveHistoryFile(Name(), Slots({"abc", "", "hello"})));
    const Bytes bytes = ReadFileBytes(Name());
    EXPECT_EQ(bytes, HistoryImage(88, {64, 0, 75}).Record("abc").Record("hello").Zeros(40).bytes);
    EXPECT_EQ(bytes.size(), 128u);
    EXPECT_EQ(LoadHistoryFile(Name()), (Texts{"abc", "hello"})) << "packed in index order";
    EXPECT_FALSE(FileExists(TempName()));

    ASSERT_TRUE(SaveHistoryFile(Name(), HistoryTexts{}));
    EXPECT_EQ(ReadFileBytes(Name()), HistoryImage(64, {}).Zeros(40).bytes);
    EXPECT_EQ(ReadFileBytes(Name()).size(), 104u);
    EXPECT_EQ(LoadHistoryFile(Name()), Texts{});

    HistoryTexts full;
    for (int i = 0; i < ClipFileIndexCount; ++i) full[i] = std::string(i + 1, 'a' + i);
    ASSERT_TRUE(SaveHistoryFile(Name(), full));
    EXPECT_EQ(LoadHistoryFile(Name()), Texts(full.begin(), full.end()));
}

// Each damaged file loads what the reading rules yield, and never more than the file holds.
TEST_F(HistoryFileTest, DamagedFilesLoadWhatTheirRecordsYield) {
    const Bytes good = HistoryImage(88, {64, 0, 75}).Record("abc").Record("hello").Zeros(40).bytes;
    auto with = [](Bytes bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
        return bytes;
    };
    auto cut = [](const Bytes& bytes, std::size_t length) {
        return Bytes(bytes.begin(), bytes.begin() + length);
    };
    std::vector<std::uint32_t> twelve(ClipFileIndexCount, 64);
    struct Case {
        const char* what;
        Bytes bytes;
        Texts texts;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"shorter than 16 bytes", cut(good, 15), {}},
        {"shorter than 64 bytes", cut(good, 40), {}},
        // Offsets[0] names 24, inside the cut header: its record is read from the bytes there.
        {"shorter than 64 with a record inside",
         Image().U32(2).U32(1).U32(0).U32(0).U32(24).U32(0).Record("abc").bytes,
         {"abc"}},
        {"kind 1, as a copy of the cache file", with(good, 0, ClipFileKindCache), {"abc", "hello"}},
        {"mark and end offset 0", with(with(good, 4, 0), 12, 0), {"abc", "hello"}},
        {"an offset at the end", with(good, 16 + 8, 128), {"abc"}},
        {"an offset past the end", with(good, 16, 5000), {"hello"}},
        {"an offset of 4 GB less 1", with(good, 16, 0xFFFFFFFF), {"hello"}},
        {"a length past its record", with(good, 64 + 4, 6), {"abc\x0d", "hello"}},
        {"a length past the end", with(cut(good, 88), 75 + 4, 1000), {"abc", "hello"}},
        {"a length of 0xFFFFFFFF", with(cut(good, 88), 75 + 4, 0xFFFFFFFF), {"abc", "hello"}},
        {"a text with an inner NUL",
         HistoryImage(77, {64}).Record(std::string("ab\0cd", 5)).Zeros(40).bytes,
         {"ab"}},
        {"an empty record takes no slot",
         HistoryImage(85, {64, 72}).Record("").Record("hello").Zeros(40).bytes,
         {"hello"}},
        {"a record of only a NUL",
         HistoryImage(77, {64, 73}).Record(std::string(1, '\0')).Record("xy").Zeros(40).bytes,
         {"xy"}},
        {"all twelve offsets at one record", HistoryImage(75, twelve).Record("abc").Zeros(40).bytes,
         Texts(ClipFileIndexCount, "abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(Name(), c.bytes);
        EXPECT_EQ(LoadHistoryFile(Name()), c.texts);
    }
}

TEST_F(HistoryFileTest, NoFileOrOneThatCannotBeOpenedLoadsNothing) {
    EXPECT_EQ(LoadHistoryFile(Name()), Texts{});
    ASSERT_TRUE(::CreateDirectoryA(Name().c_str(), nullptr));
    EXPECT_EQ(LoadHistoryFile(Name()), Texts{}) << "a folder of that name is no file";
    ASSERT_TRUE(::RemoveDirectoryA(Name().c_str()));

    WritePrevious();
    platform::UniqueFile held(::CreateFileA(Name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(LoadHistoryFile(Name()), Texts{});
    held.reset();
    EXPECT_EQ(LoadHistoryFile(Name()), (Texts{"old", "texts"}));
}

// The load tells whether the file was read whole: a missing file or a folder was, a file that
// exists and cannot be opened was not; and it hands over one text at a time, in index order.
TEST_F(HistoryFileTest, LoadTellsWhetherTheFileWasReadWhole) {
    auto load = [this](Texts& texts) {
        return LoadHistoryFile(Name(), [&texts](std::string text) { texts.push_back(text); });
    };
    Texts texts;
    EXPECT_TRUE(load(texts)) << "no file";
    ASSERT_TRUE(::CreateDirectoryA(Name().c_str(), nullptr));
    EXPECT_TRUE(load(texts)) << "a folder of that name";
    ASSERT_TRUE(::RemoveDirectoryA(Name().c_str()));
    EXPECT_EQ(texts, Texts{});

    WritePrevious();
    platform::UniqueFile held(::CreateFileA(Name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(load(texts)) << "held without sharing";
    EXPECT_EQ(texts, Texts{});
    held.reset();
    EXPECT_TRUE(load(texts));
    EXPECT_EQ(texts, (Texts{"old", "texts"}));

    // A store that throws ends the load there; the file is closed again.
    int stored = 0;
    EXPECT_THROW(LoadHistoryFile(Name(),
                                 [&stored](std::string) {
                                     if (++stored == 2) throw std::bad_alloc();
                                 }),
                 std::bad_alloc);
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(SaveHistoryFile(Name(), Slots({"new"}))) << "nothing holds the file";
}

// A text source that throws part way, as a text too large for memory does: the exception
// passes on, no temporary file is left and the previous file stays whole.
TEST_F(HistoryFileTest, SaveWhoseSourceThrowsKeepsThePreviousFile) {
    WritePrevious();
    const std::string first = "first";
    EXPECT_THROW(SaveHistoryFile(Name(),
                                 [&first](int slot, std::string&) -> const std::string& {
                                     if (slot == 1) throw std::bad_alloc();
                                     return first;
                                 }),
                 std::bad_alloc);
    ExpectPreviousKept();
}

// Saves that fail for real: the new texts are not saved, and the previous file stays whole.
TEST_F(HistoryFileTest, FailedSaveKeepsThePreviousFile) {
    struct Case {
        const char* what;
        bool holdFile;
        bool folderAtTemp;
    };
    for (const Case c : {Case{"SaveDate.dat held without sharing", true, false},
                         Case{"a folder where the temporary file goes", false, true}}) {
        SCOPED_TRACE(c.what);
        WritePrevious();
        platform::UniqueFile held;
        if (c.holdFile) {
            held.reset(::CreateFileA(Name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
        }
        if (c.folderAtTemp) {
            ASSERT_TRUE(::CreateDirectoryA(TempName().c_str(), nullptr));
        }

        EXPECT_FALSE(SaveHistoryFile(Name(), Slots({"new", "history"})));
        held.reset();
        EXPECT_EQ(ReadFileBytes(Name()), previous_);
        if (c.folderAtTemp) {
            ASSERT_TRUE(::RemoveDirectoryA(TempName().c_str()));
        }
        EXPECT_FALSE(FileExists(TempName())) << "no temporary file is left";
    }
}

TEST_F(HistoryFileTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    WritePrevious();
    WriteFileBytes(TempName(), HistoryImage(80, {64}).Record("half saved").bytes);
    EXPECT_EQ(LoadHistoryFile(Name()), (Texts{"old", "texts"}));

    ASSERT_TRUE(SaveHistoryFile(Name(), Slots({"new"})));
    EXPECT_EQ(ReadFileBytes(Name()), HistoryImage(75, {64}).Record("new").Zeros(40).bytes);
    EXPECT_FALSE(FileExists(TempName()));
}

class SmallDiskHistoryTest : public SmallDiskTest {
protected:
    std::string Name() const { return folder_ + "SaveDate.dat"; }
};

// The texts do not fit on the disk: the save fails and the previous file stays whole.
TEST_F(SmallDiskHistoryTest, SaveThatDoesNotFitKeepsThePreviousFile) {
    HistoryTexts before;
    for (int i = 0; i < 4; ++i) before[i] = std::string(2000, 'a' + i);
    ASSERT_TRUE(SaveHistoryFile(Name(), before));
    const Bytes previous = ReadFileBytes(Name());
    FillLeaving(8 * 1024);

    HistoryTexts after;
    for (int i = 0; i < ClipFileIndexCount; ++i) after[i] = std::string(3000, 'm' + i % 10);
    EXPECT_FALSE(SaveHistoryFile(Name(), after));
    EXPECT_EQ(ReadFileBytes(Name()), previous);
    EXPECT_FALSE(FileExists(folder_ + "SaveDate.tmp"));
    EXPECT_EQ(LoadHistoryFile(Name()), Texts(before.begin(), before.begin() + 4));

    // What fits is saved, over the same full disk.
    EXPECT_TRUE(SaveHistoryFile(Name(), Slots({"small"})));
    EXPECT_EQ(LoadHistoryFile(Name()), Texts{"small"});
}

}  // namespace
}  // namespace historytest
