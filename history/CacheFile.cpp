#include "history/CacheFile.h"

#include <bitset>
#include <cstdint>

#include "gesture/Actionlist.h"
#include "history/RecordFile.h"
#include "platform/Application.h"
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

// The first steps of every operation; false when the file is not open.
bool LazyOpen() {
    if (g_h_TempFile == nullptr) OpenTempFile(s_CreatedThisRun ? OPEN_ALWAYS : CREATE_ALWAYS);
    if (g_h_TempFile == INVALID_HANDLE_VALUE) {
        g_h_TempFile = nullptr;
        return false;
    }
    return true;
}

}  // namespace

void InitializeTempFileName() {
    g_s_TempFileName = ExtractFilePath(platform::Application().ExeName()) + "Temp.dat";
}

void FinalizeTempFileName() {
    g_s_TempFileName.clear();
    g_s_TempFileName.shrink_to_fit();
}

int CacheWrite(const std::string& text) {
    if (!LazyOpen()) return -1;
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
    if (header.Kind == 0 || header.Mark == 0) {
        header = NewClipFileHeader(ClipFileKindCache);
        WriteClipFileHeader(g_h_TempFile, header);
    }

    int index = -1;
    for (int i = 0; i < ClipFileIndexCount && index == -1; ++i) {
        if (header.Offsets[i] == 0 && !s_Stale[i]) index = i;
    }
    if (index != -1) {
        header.Offsets[index] = header.EndOffset;
        s_Issued.set(index);
    }

    SetClipFilePosition(g_h_TempFile, header.EndOffset);
    WriteClipRecord(g_h_TempFile, text);
    WriteClipFileTrailer(g_h_TempFile);
    header.EndOffset += ClipRecordSize(text);
    WriteClipFileHeader(g_h_TempFile, header);

    // The limit in bytes is taken modulo 2^32: -1 KB is 4 GB less 1 KB and never reached.
    const std::uint32_t limit = static_cast<std::uint32_t>(g_i_CacheFileSize) * 1024u;
    if (limit < header.EndOffset) CacheCompact();
    return index;
}

std::string CacheRead(int index) {
    if (!LazyOpen() || !IsCacheIndex(index) || s_Stale[index]) return {};
    const ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
    if (header.Offsets[index] == 0) return {};
    return ReadClipRecord(g_h_TempFile, header.Offsets[index]);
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
    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
    header.Offsets[index] = 0;
    WriteClipFileHeader(g_h_TempFile, header);
    s_Issued.reset(index);
}

void CacheCompact() {
    if (g_h_TempFile == nullptr || g_h_TempFile == INVALID_HANDLE_VALUE) return;
    const std::string compactName = ExtractFilePath(g_s_TempFileName) + "Temptp.dat";
    platform::UniqueFile compact(CreateCacheFile(compactName, CREATE_ALWAYS));
    if (!compact) return;

    ClipFileHeader header = ReadClipFileHeader(g_h_TempFile);
    WriteClipFileHeader(compact.get(), header);
    std::uint32_t pos = ClipFileHeaderSize;
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        const std::string text = CacheRead(i);
        if (text.empty()) {
            header.Offsets[i] = 0;
            continue;
        }
        header.Offsets[i] = pos;
        WriteClipRecord(compact.get(), text);
        pos += ClipRecordSize(text);
    }
    WriteClipFileTrailer(compact.get());
    header.EndOffset = pos;
    WriteClipFileHeader(compact.get(), header);

    compact.reset();
    ::CloseHandle(g_h_TempFile);
    g_h_TempFile = nullptr;
    ::Sleep(20);
    // One step: "Temp.dat" is then either the compacted file or still the old one, whole, whose
    // header matches its records; either way it is reopened and work goes on with it.
    ::MoveFileExA(compactName.c_str(), g_s_TempFileName.c_str(), MOVEFILE_REPLACE_EXISTING);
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
