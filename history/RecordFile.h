// The record file shared by the cache "Temp.dat" and the history "SaveDate.dat": a 64-byte
// header naming up to twelve records by index, the records, and a 40-byte zero trailer.
// Every number is an unsigned 32-bit little-endian integer; texts are ANSI bytes without a NUL.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// One index per history slot.
constexpr int ClipFileIndexCount = 12;

constexpr std::uint32_t ClipFileHeaderSize = 64;
constexpr std::uint32_t ClipRecordHeadSize = 8;
constexpr std::uint32_t ClipFileTrailerSize = 40;

constexpr std::uint32_t ClipFileKindCache = 1;    // "Temp.dat"
constexpr std::uint32_t ClipFileKindHistory = 2;  // "SaveDate.dat"

struct ClipFileHeader {
    std::uint32_t Kind = 0;
    std::uint32_t Mark = 0;  // 1 once a writer has initialised the header
    std::uint32_t Reserved = 0;
    std::uint32_t EndOffset = 0;  // where the next record goes: the end of the last one
    std::uint32_t Offsets[ClipFileIndexCount] = {};  // 0: the index names no record
};
static_assert(sizeof(ClipFileHeader) == ClipFileHeaderSize);

// The head of a record; the TextLength text bytes follow it directly.
struct ClipRecord {
    std::uint32_t RecordSize = 0;  // TextLength + 8
    std::uint32_t TextLength = 0;
};
static_assert(sizeof(ClipRecord) == ClipRecordHeadSize);

// What a read got. Ok is false only when the system failed a step (seek, size or read); a
// file that is merely short reads Ok with fewer Bytes, the rest of the buffer left zero.
struct ClipFileRead {
    bool Ok = true;
    std::uint32_t Bytes = 0;  // bytes read from the file
};

// An initialised header of the given kind with no records.
ClipFileHeader NewClipFileHeader(std::uint32_t kind);

// The size of the record that holds a text, counted past 32 bits.
inline std::uint64_t ClipRecordSize(const std::string& text) {
    return std::uint64_t{text.size()} + ClipRecordHeadSize;
}

// The file's length; none when the system cannot tell it.
std::optional<std::uint64_t> ClipFileLength(HANDLE file);

// Sets the file position, counted from the file's beginning; false when the system refuses.
bool SetClipFilePosition(HANDLE file, std::uint32_t offset);

// Reads the header at offset 0; bytes the file lacks read as zero.
ClipFileHeader ReadClipFileHeader(HANDLE file, ClipFileRead* got = nullptr);

// The writers: each is true only when every byte was written.
// The header at offset 0.
bool WriteClipFileHeader(HANDLE file, const ClipFileHeader& header);
// A record (head, then text) at the current position.
bool WriteClipRecord(HANDLE file, const std::string& text);
// The 40 zero bytes that end a file, at the current position.
bool WriteClipFileTrailer(HANDLE file);

// The TextLength in the head of the record at offset, as read into a zero-filled head.
std::uint32_t ReadClipRecordLength(HANDLE file, std::uint32_t offset, ClipFileRead* got = nullptr);

// The text of the record at offset: at most the bytes that follow its head in the file, up to
// its first NUL byte; the empty text when the head does not lie wholly inside the file.
std::string ReadClipRecord(HANDLE file, std::uint32_t offset, ClipFileRead* got = nullptr);
