/*
 * Pins down the byte layout of clip files and how the readers treat damaged ones. A file is a
 * 64-byte header (four 32-bit numbers, then twelve offsets), the records, and a trailer of 40 zero
 * bytes; a record is its total size, its text length and the text without a terminator. The
 * writers append in call order, while the readers go by offset and report through ClipFileRead
 * whether the read worked and how many bytes came. Handles are opened unshared, so one must be
 * closed before the file is opened again.
 */
#include <gtest/gtest.h>

#include <string>

#include "CacheFixture.h"
#include "history/RecordFile.h"
#include "platform/Handle.h"

namespace historytest {
namespace {

class RecordFileTest : public TempFolderTest {
protected:
    // Writes the bytes to a file of the test folder and opens it as the record readers do.
    platform::UniqueFile FileWith(const Bytes& bytes) {
        // Every call reuses this name, so the handle of an earlier call must be gone by then. The
        // loops below keep it in a variable that ends with each round.
        const std::string name = folder_ + "Record.dat";
        WriteFileBytes(name, bytes);
        return Open(name, OPEN_EXISTING);
    }
    platform::UniqueFile Open(const std::string& name, DWORD disposition) {
        platform::UniqueFile file(::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                                nullptr));
        // ASSERT macros need a function that returns void, so a failed open is only recorded here
        // and the empty handle goes back to the test.
        EXPECT_TRUE(file) << name;
        return file;
    }
};

// The numbers follow from the record sizes: "abc" takes 8 + 3 = 11 bytes from 64 to 75, "hello"
// takes 13 and ends at 88, and the 40 bytes of trailer make 128.
TEST_F(RecordFileTest, WritesHeaderRecordsAndTrailerLittleEndian) {
    const std::string name = folder_ + "Written.dat";
    {
        auto file = Open(name, CREATE_ALWAYS);
        ClipFileHeader header = NewClipFileHeader(ClipFileKindHistory);
        // Without records the end of the data lies right behind the header's own 64 bytes.
        EXPECT_EQ(header.EndOffset, 64u);
        header.Reserved = 0x04030201;  // shows the byte order
        header.Offsets[0] = 64;
        header.Offsets[11] = 75;
        header.EndOffset = 88;
        WriteClipFileHeader(file.get(), header);
        WriteClipRecord(file.get(), "abc");
        WriteClipRecord(file.get(), "hello");
        WriteClipFileTrailer(file.get());
    }
    Image expected;
    // Offsets 1 to 10 were never set, so they appear as 40 zero bytes between the 64 and the 75.
    expected.U32(2).U32(1).Text("\x01\x02\x03\x04").U32(88).U32(64).Zeros(40).U32(75);
    expected.Record("abc").Record("hello").Zeros(40);
    const Bytes bytes = ReadFileBytes(name);
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_EQ(bytes.size(), 128u);

    auto file = Open(name, OPEN_EXISTING);
    const ClipFileHeader header = ReadClipFileHeader(file.get());
    EXPECT_EQ(header.Kind, 2u);
    EXPECT_EQ(header.Mark, 1u);
    EXPECT_EQ(header.Reserved, 0x04030201u);
    EXPECT_EQ(header.EndOffset, 88u);
    EXPECT_EQ(header.Offsets[0], 64u);
    EXPECT_EQ(header.Offsets[11], 75u);
    EXPECT_EQ(ReadClipRecord(file.get(), 64), "abc");
    EXPECT_EQ(ReadClipRecord(file.get(), 75), "hello");
}

TEST_F(RecordFileTest, HeaderCutShortReadsMissingBytesAsZero) {
    const Bytes whole =
        Image().U32(0x44332211).U32(0x0201).U32(7).U32(88).U32(64).U32(0x0A0B004B).Zeros(40).bytes;
    struct Case {
        std::size_t length;
        std::uint32_t kind, mark, reserved, endOffset, offset0, offset1;
    };
    // A cut inside a number keeps its low bytes, which come first in the file. Three bytes 11 22
    // 33 give Kind 0x00332211, five bytes leave Mark its 0x01, and 22 bytes leave Offsets[1] the
    // bytes 4B 00, which is 75.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {3, 0x00332211, 0, 0, 0, 0, 0},
        {5, 0x44332211, 0x01, 0, 0, 0, 0},
        {16, 0x44332211, 0x0201, 7, 88, 0, 0},
        {22, 0x44332211, 0x0201, 7, 88, 64, 75},
        {64, 0x44332211, 0x0201, 7, 88, 64, 0x0A0B004B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file of " + std::to_string(c.length) + " bytes");
        auto file = FileWith(Bytes(whole.begin(), whole.begin() + c.length));
        ClipFileRead got;
        const ClipFileHeader header = ReadClipFileHeader(file.get(), &got);
        EXPECT_TRUE(got.Ok) << "a short file is no failed read";
        // Since Ok stays true for a cut header, Bytes is what tells a caller that it is
        // incomplete.
        EXPECT_EQ(got.Bytes, c.length);
        EXPECT_EQ(header.Kind, c.kind);
        EXPECT_EQ(header.Mark, c.mark);
        EXPECT_EQ(header.Reserved, c.reserved);
        EXPECT_EQ(header.EndOffset, c.endOffset);
        EXPECT_EQ(header.Offsets[0], c.offset0);
        EXPECT_EQ(header.Offsets[1], c.offset1);
        for (int i = 2; i < ClipFileIndexCount; ++i) EXPECT_EQ(header.Offsets[i], 0u);
    }
}

// Every damaged length is bounded by the file: a reader that trusted 0xFFFFFFFF would ask
// this 32-bit process for a 4 GB buffer and throw.
TEST_F(RecordFileTest, RecordReadIsBoundedByTheFileAndEndsAtTheFirstNul) {
    // The bytes are the whole file, offset is where the record's head is looked for, and text is
    // what must come back.
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t offset;
        std::string text;
    };
    // The text starts 8 bytes after the offset and ends at the stored length, the end of the file
    // or the first NUL, whichever comes first. A length of 4 with three bytes left gives "abc". A
    // head that does not fit gives an empty text: offset 4 in a file of 11 bytes leaves 7 of the 8
    // needed.
    const Case cases[] = {
        {"a whole record", Image().Zeros(4).Record("abc").Zeros(40).bytes, 4, "abc"},
        {"RecordSize is not read", Image().U32(0xFFFFFFFF).U32(3).Text("abc").bytes, 0, "abc"},
        {"length one past the end", Image().U32(12).U32(4).Text("abc").bytes, 0, "abc"},
        {"length far past the end", Image().U32(108).U32(100).Text("abcdef").bytes, 0, "abcdef"},
        {"length 4 GB less 1", Image().U32(7).U32(0xFFFFFFFF).Text("abc").bytes, 0, "abc"},
        {"length 2 GB", Image().U32(8).U32(0x80000000).Text("abc").bytes, 0, "abc"},
        {"length shorter than the text", Image().U32(10).U32(2).Text("abc").bytes, 0, "ab"},
        {"text up to its first NUL", Image().U32(13).U32(5).Text(std::string("ab\0cd", 5)).bytes, 0,
         "ab"},
        {"empty text", Image().U32(8).U32(0).Text("abc").bytes, 0, ""},
        {"head exactly at the end", Image().Zeros(8).bytes, 8, ""},
        {"head cut short", Image().U32(0).U32(3).Text("abc").bytes, 4, ""},
        {"offset beyond the end", Image().Record("abc").bytes, 100, ""},
        {"offset of 2 GB and more", Image().Record("abc").bytes, 0x80000000u, ""},
        {"offset 4 GB less 1", Image().Record("abc").bytes, 0xFFFFFFFFu, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = FileWith(c.bytes);
        ClipFileRead got;
        EXPECT_EQ(ReadClipRecord(file.get(), c.offset, &got), c.text);
        // Damage in the contents is no failed read, so Ok holds even where nothing could be
        // returned.
        EXPECT_TRUE(got.Ok);
    }
}

// A read that the system fails (here: a handle that may only write) is told apart from a
// short file, which reads as zeros.
TEST_F(RecordFileTest, FailedReadsAreReportedNotTakenForAShortFile) {
    const std::string name = folder_ + "Record.dat";
    WriteFileBytes(name, Image().Header(ClipFileKindHistory, 75, {64}).Record("abc").bytes);
    {
        auto file = Open(name, OPEN_EXISTING);
        ClipFileRead got;
        EXPECT_EQ(ReadClipRecord(file.get(), 64, &got), "abc");
        EXPECT_TRUE(got.Ok);
        // The count covers the record's head and text: 8 + 3.
        EXPECT_EQ(got.Bytes, 11u);
        // The full 64 bytes arrive although a record was read just before, so the header read does
        // not depend on where the last read ended. The count is replaced, not added to.
        ReadClipFileHeader(file.get(), &got);
        EXPECT_TRUE(got.Ok);
        EXPECT_EQ(got.Bytes, 64u);
    }
    platform::UniqueFile writeOnly(::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writeOnly);
    ClipFileRead got;
    ReadClipFileHeader(writeOnly.get(), &got);
    EXPECT_FALSE(got.Ok);
    EXPECT_EQ(got.Bytes, 0u);
    // An empty text is also what an empty or damaged record gives, so only Ok reveals the failure.
    EXPECT_EQ(ReadClipRecord(writeOnly.get(), 64, &got), "");
    EXPECT_FALSE(got.Ok);
}

// Every writer says whether all its bytes reached the file.
TEST_F(RecordFileTest, WritersReportARefusedWrite) {
    const std::string name = folder_ + "Record.dat";
    // The file is filled with zeros so that any byte a refused writer still got through would show
    // in the comparison below.
    WriteFileBytes(name, Bytes(64, 0));
    platform::UniqueFile readOnly(::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(WriteClipFileHeader(readOnly.get(), NewClipFileHeader(ClipFileKindCache)));
    EXPECT_FALSE(WriteClipRecord(readOnly.get(), "abc"));
    // Even an empty text has an 8-byte head to write, so this must fail like the others.
    EXPECT_FALSE(WriteClipRecord(readOnly.get(), ""));
    EXPECT_FALSE(WriteClipFileTrailer(readOnly.get()));
    // The unshared handle has to go before the file can be read back.
    readOnly.reset();
    EXPECT_EQ(ReadFileBytes(name), Bytes(64, 0));

    // The same three calls succeed on a writable handle, which shows that the refusals came from
    // the access rights and not from the arguments.
    auto file = Open(name, OPEN_EXISTING);
    EXPECT_TRUE(WriteClipFileHeader(file.get(), NewClipFileHeader(ClipFileKindCache)));
    EXPECT_TRUE(WriteClipRecord(file.get(), ""));
    EXPECT_TRUE(WriteClipFileTrailer(file.get()));
}

}  // namespace
}  // namespace historytest
