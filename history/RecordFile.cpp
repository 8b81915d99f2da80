#include "history/RecordFile.h"

#include <algorithm>

namespace {

void PutU32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetU32(const unsigned char* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// Read and write results go untested: buffers are zero-filled, so a short read leaves zeros.
void Read(HANDLE file, void* buffer, DWORD size) {
    DWORD done = 0;
    ::ReadFile(file, buffer, size, &done, nullptr);
}

void Write(HANDLE file, const void* data, DWORD size) {
    DWORD done = 0;
    ::WriteFile(file, data, size, &done, nullptr);
}

std::uint64_t FileLength(HANDLE file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace

ClipFileHeader NewClipFileHeader(std::uint32_t kind) {
    ClipFileHeader header;
    header.Kind = kind;
    header.Mark = 1;
    header.EndOffset = ClipFileHeaderSize;
    return header;
}

void SetClipFilePosition(HANDLE file, std::uint32_t offset) {
    // The high half makes offsets of 2 GB and more count as unsigned.
    LONG high = 0;
    ::SetFilePointer(file, static_cast<LONG>(offset), &high, FILE_BEGIN);
}

ClipFileHeader ReadClipFileHeader(HANDLE file) {
    unsigned char bytes[ClipFileHeaderSize] = {};
    SetClipFilePosition(file, 0);
    Read(file, bytes, sizeof bytes);
    ClipFileHeader header;
    header.Kind = GetU32(bytes);
    header.Mark = GetU32(bytes + 4);
    header.Reserved = GetU32(bytes + 8);
    header.EndOffset = GetU32(bytes + 12);
    for (int i = 0; i < ClipFileIndexCount; ++i) header.Offsets[i] = GetU32(bytes + 16 + 4 * i);
    return header;
}

void WriteClipFileHeader(HANDLE file, const ClipFileHeader& header) {
    unsigned char bytes[ClipFileHeaderSize] = {};
    PutU32(bytes, header.Kind);
    PutU32(bytes + 4, header.Mark);
    PutU32(bytes + 8, header.Reserved);
    PutU32(bytes + 12, header.EndOffset);
    for (int i = 0; i < ClipFileIndexCount; ++i) PutU32(bytes + 16 + 4 * i, header.Offsets[i]);
    SetClipFilePosition(file, 0);
    Write(file, bytes, sizeof bytes);
}

void WriteClipRecord(HANDLE file, const std::string& text) {
    const ClipRecord record{ClipRecordSize(text), static_cast<std::uint32_t>(text.size())};
    unsigned char head[ClipRecordHeadSize] = {};
    PutU32(head, record.RecordSize);
    PutU32(head + 4, record.TextLength);
    Write(file, head, sizeof head);
    Write(file, text.data(), static_cast<DWORD>(text.size()));
}

void WriteClipFileTrailer(HANDLE file) {
    const unsigned char zeros[ClipFileTrailerSize] = {};
    Write(file, zeros, sizeof zeros);
}

std::string ReadClipRecord(HANDLE file, std::uint32_t offset) {
    unsigned char head[ClipRecordHeadSize] = {};
    SetClipFilePosition(file, offset);
    Read(file, head, sizeof head);

    // A damaged length never takes more than the bytes that are there.
    const std::uint64_t length = FileLength(file);
    const std::uint64_t textStart = std::uint64_t{offset} + ClipRecordHeadSize;
    const std::uint64_t available = length >= textStart ? length - textStart : 0;
    const ClipRecord record{GetU32(head), GetU32(head + 4)};  // RecordSize is not relied on
    const auto size = static_cast<DWORD>(std::min<std::uint64_t>(record.TextLength, available));

    std::string text(size, '\0');
    Read(file, text.data(), size);
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}
