/*
 * Converts headers and records to and from bytes one number at a time, so the layout in the file
 * does not depend on the machine's byte order. Reads go into zero-filled buffers and keep their
 * outcome in a ClipFileRead. The header functions and the record readers seek first, while
 * WriteClipRecord and WriteClipFileTrailer write at the current position, which their caller must
 * have set.
 */
#include "history/RecordFile.h"

#include <algorithm>

namespace {

void PutU32(unsigned char* at, std::uint32_t value) {
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetU32(const unsigned char* at) {
    std::uint32_t value = 0;
    // Starts at the highest byte, so that each shift makes room for the next lower one.
    for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// Reads into a zero-filled buffer; a short file leaves zeros, a failed read is reported.
void Read(HANDLE file, void* buffer, DWORD size, ClipFileRead& got) {
    // Nothing is read after an earlier failure, so a failed seek is never followed by a read from
    // the wrong place.
    if (!got.Ok || size == 0) return;
    DWORD done = 0;
    if (!::ReadFile(file, buffer, size, &done, nullptr)) got.Ok = false;
    // Adds up over several reads: a whole record with 5 text bytes counts 13.
    got.Bytes += done;
}

bool Write(HANDLE file, const void* data, std::size_t size) {
    if (size == 0) return true;
    // WriteFile takes a 32-bit size; a larger one would be cut by the cast below.
    if (size > MAXDWORD) return false;
    DWORD done = 0;
    return ::WriteFile(file, data, static_cast<DWORD>(size), &done, nullptr) && done == size;
}

}  // namespace

ClipFileHeader NewClipFileHeader(std::uint32_t kind) {
    ClipFileHeader header;
    header.Kind = kind;
    header.Mark = 1;
    header.EndOffset = ClipFileHeaderSize;
    return header;
}

std::optional<std::uint64_t> ClipFileLength(HANDLE file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool SetClipFilePosition(HANDLE file, std::uint32_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = offset;  // offsets of 2 GB and more count as unsigned
    return ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

ClipFileHeader ReadClipFileHeader(HANDLE file, ClipFileRead* got) {
    unsigned char bytes[ClipFileHeaderSize] = {};
    ClipFileRead read;
    // If the seek fails, the bytes stay zero and the returned header names no records.
    read.Ok = SetClipFilePosition(file, 0);
    Read(file, bytes, sizeof bytes, read);
    if (got) *got = read;
    ClipFileHeader header;
    header.Kind = GetU32(bytes);
    header.Mark = GetU32(bytes + 4);
    header.Reserved = GetU32(bytes + 8);
    header.EndOffset = GetU32(bytes + 12);
    for (int i = 0; i < ClipFileIndexCount; ++i) header.Offsets[i] = GetU32(bytes + 16 + 4 * i);
    return header;
}

bool WriteClipFileHeader(HANDLE file, const ClipFileHeader& header) {
    unsigned char bytes[ClipFileHeaderSize] = {};
    PutU32(bytes, header.Kind);
    PutU32(bytes + 4, header.Mark);
    PutU32(bytes + 8, header.Reserved);
    PutU32(bytes + 12, header.EndOffset);
    for (int i = 0; i < ClipFileIndexCount; ++i) PutU32(bytes + 16 + 4 * i, header.Offsets[i]);
    return SetClipFilePosition(file, 0) && Write(file, bytes, sizeof bytes);
}

bool WriteClipRecord(HANDLE file, const std::string& text) {
    // The head counts too, so the longest text that fits has 4,294,967,287 bytes.
    if (ClipRecordSize(text) > UINT32_MAX) return false;
    const ClipRecord record{static_cast<std::uint32_t>(ClipRecordSize(text)),
                            static_cast<std::uint32_t>(text.size())};
    unsigned char head[ClipRecordHeadSize] = {};
    PutU32(head, record.RecordSize);
    PutU32(head + 4, record.TextLength);
    return Write(file, head, sizeof head) && Write(file, text.data(), text.size());
}

bool WriteClipFileTrailer(HANDLE file) {
    const unsigned char zeros[ClipFileTrailerSize] = {};
    return Write(file, zeros, sizeof zeros);
}

std::uint32_t ReadClipRecordLength(HANDLE file, std::uint32_t offset, ClipFileRead* got) {
    unsigned char head[ClipRecordHeadSize] = {};
    ClipFileRead read;
    read.Ok = SetClipFilePosition(file, offset);
    Read(file, head, sizeof head, read);
    if (got) *got = read;
    return GetU32(head + 4);
}

std::string ReadClipRecord(HANDLE file, std::uint32_t offset, ClipFileRead* got) {
    ClipFileRead read;
    // RecordSize is not relied on: the text's length alone, and the bytes that are there.
    const std::uint32_t textLength = ReadClipRecordLength(file, offset, &read);

    // A damaged length never takes more than the bytes that are there.
    const std::optional<std::uint64_t> length = ClipFileLength(file);
    if (!length) read.Ok = false;
    // Added in 64 bits, so that an offset near 4 GB does not wrap round to a small number.
    const std::uint64_t textStart = std::uint64_t{offset} + ClipRecordHeadSize;
    // In a file of 128 bytes, a record at 77 has its text at 85 and so at most 43 bytes of it,
    // even if its head claims 1000.
    const std::uint64_t available = length && *length >= textStart ? *length - textStart : 0;
    const auto size = static_cast<DWORD>(std::min<std::uint64_t>(textLength, available));

    std::string text(size, '\0');
    // Needs no seek: reading the head left the position at the first text byte.
    Read(file, text.data(), size, read);
    if (got) *got = read;
    if (!read.Ok) return {};
    // Without a NUL, find gives npos, which is larger than any size, and the text keeps its full
    // length.
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}
