#include "history/CacheFile.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>

#include "gesture/Actionlist.h"
#include "history/RecordFile.h"
#include "platform/FilePath.h"
#include "platform/Handle.h"

std::string g_s_TempFileName;
HANDLE g_h_TempFile = nullptr;

namespace {

// Once "Temp.dat" has been created in this run, a later open keeps what it holds: only the
// first open of a run empties a file left by an earlier run.
bool s_CreatedThisRun = false;

// Indices held from a file made anew mid-run are stale: read empty, free nothing, not reissued.
std::bitset<ClipFileIndexCount> s_Stale;
std::bitset<ClipFileIndexCount> s_Issued;  // handed out and not freed since

bool IsCacheIndex(int index) {
    return index >= 0 && index < ClipFileIndexCount;
}

HANDLE CreateCacheFile(const std::string& name, DWORD disposition) {
    return ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                         FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

// Opens "Temp.dat" into g_h_TempFile, whatever the result.
void OpenTempFile(DWORD disposition) {
    g_h_TempFile = CreateCacheFile(g_s_TempFileName, disposition);
    if (g_h_TempFile == INVALID_HANDLE_VALUE) return;
    const bool keptOld = disposition == OPEN_ALWAYS && ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (!keptOld) {
        s_Stale |= s_Issued;
        s_Issued.reset();
    }
    s_CreatedThisRun = true;
}

// The first steps of every operation; false when the file is not open. A file left closed by
// a failed reopen is opened again here first, so that a moment in which another process held
// it costs no text.
bool LazyOpen() {
    if (g_h_TempFile == INVALID_HANDLE_VALUE) g_h_TempFile = nullptr;
    if (g_h_TempFile == nullptr) OpenTempFile(s_CreatedThisRun ? OPEN_ALWAYS : CREATE_ALWAYS);
    if (g_h_TempFile == INVALID_HANDLE_VALUE) {
        g_h_TempFile = nullptr;
        return false;
    }
    return true;
}

// The text of an index's record in the open file; false when the file could not be read.
bool ReadIndex(int index, std::string& text) {
    text.clear();
    if (!IsCacheIndex(index) || s_Stale[index]) return true;
    ClipFileRead got;
    const ClipFileHeader header = ReadClipFileHeader(g_h_TempFile, &got);
    if (!got.Ok) return false;
    if (header.Offsets[index] == 0) return true;
    text = ReadClipRecord(g_h_TempFile, header.Offsets[index], &got);
    return got.Ok;
}

// Where the live record that lies furthest into the open file ends, as a reader takes it (its
// length limited to the file); the header's end when no record is live. None when the
// record's head cannot be read.
std::optional<std::uint64_t> FurthestLiveEnd(const ClipFileHeader& header, std::uint64_t length) {
    std::uint32_t furthest = 0;
    for (std::uint32_t offset : header.Offsets) furthest = std::max(furthest, offset);
    if (furthest == 0) return ClipFileHeaderSize;
    ClipFileRead got;
    const std::uint32_t textLength = ReadClipRecordLength(g_h_TempFile, furthest, &got);
    if (!got.Ok) return std::nullopt;
    const std::uint64_t textStart = std::uint64_t{furthest} + ClipRecordHeadSize;
    if (textStart > length) return length;
    return textStart + std::min<std::uint64_t>(textLength, length - textStart);
}

// Writes the open file's live records, packed in index order, into the new file; false at
// the first read or write that fails.
bool WriteCompactCopy(HANDLE compact) {
    ClipFileRead got;
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile, &got);
    if (!got.Ok || !WriteClipFileHeader(compact, header)) return false;
    std::uint64_t pos = ClipFileHeaderSize;
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        std::string text;
        // A record that cannot be read is a failure, never an empty slot.
        if (!ReadIndex(i, text)) return false;
        if (text.empty()) {
            header.Offsets[i] = 0;
            continue;
        }
        header.Offsets[i] = static_cast<std::uint32_t>(pos);
        if (!WriteClipRecord(compact, text)) return false;
        pos += ClipRecordSize(text);
    }
    if (!WriteClipFileTrailer(compact)) return false;
    header.EndOffset = static_cast<std::uint32_t>(pos);
    return WriteClipFileHeader(compact, header);
}

}  // namespace

void InitializeTempFileName() {
    g_s_TempFileName = platform::ExeFolder() + "Temp.dat";
}

void FinalizeTempFileName() {
    g_s_TempFileName.clear();
    g_s_TempFileName.shrink_to_fit();
}

int CacheWrite(const std::string& text) {
    if (!LazyOpen()) return -1;
    ClipFileRead got;
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile, &got);
    if (!got.Ok) return -1;
    if (header.Kind == 0 || header.Mark == 0) {
        header = NewClipFileHeader(ClipFileKindCache);
        if (!WriteClipFileHeader(g_h_TempFile, header)) return -1;
    }

    int index = -1;
    for (int i = 0; i < ClipFileIndexCount && index == -1; ++i) {
        if (header.Offsets[i] == 0 && !s_Stale[i]) index = i;
    }

    // A damaged end (inside the header, or past the file) would put the record over live
    // bytes: the record then goes to the file's real end. An end torn by a failed header
    // write can point inside live records: the record never goes below the furthest one.
    const std::optional<std::uint64_t> length = ClipFileLength(g_h_TempFile);
    if (!length) return -1;
    std::uint64_t at = header.EndOffset;
    if (at < ClipFileHeaderSize || at > *length) {
        at = std::max<std::uint64_t>(*length, ClipFileHeaderSize);
    }
    const std::optional<std::uint64_t> liveEnd = FurthestLiveEnd(header, *length);
    if (!liveEnd) return -1;
    at = std::max(at, *liveEnd);
    // Every offset, the trailer's end included, stays within 32 bits.
    const std::uint64_t end = at + ClipRecordSize(text);
    if (end + ClipFileTrailerSize > UINT32_MAX) return -1;

    // Until the header names it, a record written only in part is dead bytes that the next
    // store overwrites; the header stays as it was.
    if (!SetClipFilePosition(g_h_TempFile, static_cast<std::uint32_t>(at)) ||
        !WriteClipRecord(g_h_TempFile, text) || !WriteClipFileTrailer(g_h_TempFile)) {
        return -1;
    }
    if (index != -1) header.Offsets[index] = static_cast<std::uint32_t>(at);
    header.EndOffset = static_cast<std::uint32_t>(end);
    if (!WriteClipFileHeader(g_h_TempFile, header)) return -1;
    if (index != -1) s_Issued.set(index);

    // The limit in bytes is taken modulo 2^32: -1 KB is 4 GB less 1 KB and never reached.
    const std::uint32_t limit = static_cast<std::uint32_t>(g_i_CacheFileSize) * 1024u;
    if (limit < header.EndOffset) CacheCompact();
    return index;
}

std::string CacheRead(int index) {
    if (!LazyOpen()) return {};
    std::string text;
    ReadIndex(index, text);
    return text;
}

void CacheFree(int index) {
    const bool open = LazyOpen();
    if (!IsCacheIndex(index)) return;
    // A stale index names nothing in this file; its holder lets go of it here.
    if (s_Stale[index]) {
        s_Stale.reset(index);
        return;
    }
    if (!open) return;
    ClipFileRead got;
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile, &got);
    // A header that could not be read is never written back as zeros over the real one.
    if (!got.Ok) return;
    header.Offsets[index] = 0;
    if (WriteClipFileHeader(g_h_TempFile, header)) s_Issued.reset(index);
}

void CacheCompact() {
    if (g_h_TempFile == nullptr || g_h_TempFile == INVALID_HANDLE_VALUE) return;
    const std::string compactName = ExtractFilePath(g_s_TempFileName) + "Temptp.dat";
    {
        platform::UniqueFile compact(CreateCacheFile(compactName, CREATE_ALWAYS));
        if (!compact) return;
        // Nothing replaces "Temp.dat" unless every byte of the copy was written. No flush:
        // the file is deleted at exit and never read after a crash.
        if (!WriteCompactCopy(compact.get())) {
            compact.reset();
            ::DeleteFileA(compactName.c_str());
            return;
        }
    }

    ::CloseHandle(g_h_TempFile);
    g_h_TempFile = nullptr;
    ::Sleep(20);
    // One step: "Temp.dat" is then either the compacted file or still the old one, whole, whose
    // header matches its records; either way it is reopened and work goes on with it.
    if (!::MoveFileExA(compactName.c_str(), g_s_TempFileName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileA(compactName.c_str());
    }
    OpenTempFile(OPEN_ALWAYS);
    if (g_h_TempFile != INVALID_HANDLE_VALUE) SetClipFilePosition(g_h_TempFile, 0);
}

void CloseAndDeleteTempFile() {
    if (g_h_TempFile != nullptr && g_h_TempFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(g_h_TempFile);
    }
    g_h_TempFile = nullptr;
    ::DeleteFileA(g_s_TempFileName.c_str());
    s_CreatedThisRun = false;
    s_Issued.reset();
    s_Stale.reset();
}
