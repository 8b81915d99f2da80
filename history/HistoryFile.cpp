/*
 * Saves the slot texts by writing a complete temporary file and moving it over the history file,
 * and loads them by following the offsets in the header. WriteHistory writes the header twice:
 * first to fill its 64 bytes, and at the end with the offsets and the end position that only the
 * written records give. Texts pass one at a time through the caller's functions; the array and
 * vector overloads wrap these.
 */
#include "history/HistoryFile.h"

#include <windows.h>

#include <cstdint>

#include "platform/FilePath.h"
#include "platform/Handle.h"

namespace {

bool IsFile(const std::string& name) {
    const DWORD attributes = ::GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The header, the records at their offsets and the trailer; false at the first write that
// does not reach the file whole.
bool WriteHistory(HANDLE file, const HistoryTextSource& textOf) {
    ClipFileHeader header = NewClipFileHeader(ClipFileKindHistory);
    if (!WriteClipFileHeader(file, header)) return false;
    // Texts of 5 and 3 bytes in slots 0 and 2 give records at 64 and 77 and an EndOffset of 88;
    // the trailer then ends the file at 128.
    std::uint64_t pos = ClipFileHeaderSize;
    std::string buffer;
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        const std::string& text = textOf(i, buffer);
        // The slot's offset stays 0, which a load skips.
        if (text.empty()) continue;
        // Every offset, the trailer's end included, stays within 32 bits.
        if (pos + ClipRecordSize(text) + ClipFileTrailerSize > UINT32_MAX) return false;
        header.Offsets[i] = static_cast<std::uint32_t>(pos);
        if (!SetClipFilePosition(file, header.Offsets[i]) || !WriteClipRecord(file, text)) {
            return false;
        }
        pos += ClipRecordSize(text);
        // The next text is read into a buffer of its own size, not into this one's.
        std::string().swap(buffer);
    }
    // Written at the current position: after the last record, or right after the header when all
    // texts were empty.
    if (!WriteClipFileTrailer(file)) return false;
    header.EndOffset = static_cast<std::uint32_t>(pos);
    return WriteClipFileHeader(file, header);
}

}  // namespace

std::string HistoryFileName() {
    return EXEPath + "SaveDate.dat";
}

std::string HistoryTempFileName(const std::string& fileName) {
    return ExtractFilePath(fileName) + "SaveDate.tmp";
}

bool SaveHistoryFile(const std::string& fileName, const HistoryTextSource& textOf) {
    const std::string tempName = HistoryTempFileName(fileName);
    {
        // CREATE_ALWAYS: a leftover of a run that was killed mid-save is emptied and reused.
        platform::UniqueFile file(::CreateFileA(tempName.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                nullptr));
        if (!file) return false;
        bool written = false;
        try {
            // Flushed before the move, so that the new contents are on disk before they take the
            // old file's name.
            written = WriteHistory(file.get(), textOf) && ::FlushFileBuffers(file.get());
        } catch (...) {
            // The file is open without sharing, so it must be closed before it can be deleted by
            // name.
            file.reset();
            ::DeleteFileA(tempName.c_str());
            throw;
        }
        if (!written) {
            file.reset();
            ::DeleteFileA(tempName.c_str());
            return false;
        }
    }
    // The block above has closed the handle; the move would fail on a file still held without
    // sharing.
    if (!::MoveFileExA(tempName.c_str(), fileName.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(tempName.c_str());
        return false;
    }
    return true;
}

bool SaveHistoryFile(const std::string& fileName, const HistoryTexts& texts) {
    return SaveHistoryFile(
        fileName, [&texts](int slot, std::string&) -> const std::string& { return texts[slot]; });
}

bool LoadHistoryFile(const std::string& fileName, const HistoryTextSink& store) {
    if (!IsFile(fileName)) return true;
    platform::UniqueFile file(::CreateFileA(fileName.c_str(), GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    ClipFileRead got;
    const ClipFileHeader header = ReadClipFileHeader(file.get(), &got);
    if (!got.Ok) return false;
    for (int i = 0; i < ClipFileIndexCount; ++i) {
        if (header.Offsets[i] == 0) continue;
        std::string text = ReadClipRecord(file.get(), header.Offsets[i], &got);
        if (!got.Ok) return false;
        // The index is not passed on: records at indices 0 and 5 arrive simply as the first and
        // second text.
        if (!text.empty()) store(std::move(text));
    }
    return true;
}

std::vector<std::string> LoadHistoryFile(const std::string& fileName) {
    std::vector<std::string> texts;
    // After a failed read the vector still holds the texts that came before it.
    LoadHistoryFile(fileName, [&texts](std::string text) { texts.push_back(std::move(text)); });
    return texts;
}
