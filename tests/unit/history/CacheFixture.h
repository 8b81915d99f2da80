// Test helpers for the record files: a private temporary folder that holds "Temp.dat", byte
// images of record files, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "history/RecordFile.h"
#include "SmallDisk.h"

namespace historytest {

using Bytes = std::vector<unsigned char>;

// Builds the bytes of a record file field by field.
struct Image {
    Bytes bytes;

    Image& U32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    Image& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Image& Zeros(std::size_t count) {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
    Image& Header(std::uint32_t kind, std::uint32_t endOffset, std::vector<std::uint32_t> offsets) {
        U32(kind).U32(1).U32(0).U32(endOffset);
        offsets.resize(ClipFileIndexCount, 0);
        for (auto offset : offsets) U32(offset);
        return *this;
    }
    Image& Record(const std::string& text) {
        return U32(static_cast<std::uint32_t>(text.size()) + 8)
            .U32(static_cast<std::uint32_t>(text.size()))
            .Text(text);
    }
};

// A cache file image: header of kind 1 with these figures.
inline Image CacheImage(std::uint32_t endOffset, std::vector<std::uint32_t> offsets) {
    Image image;
    image.Header(ClipFileKindCache, endOffset, std::move(offsets));
    return image;
}

inline Bytes ReadAll(HANDLE file) {
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file, &size);
    Bytes bytes(static_cast<std::size_t>(size.QuadPart));
    ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    DWORD done = 0;
    if (!bytes.empty()) {
        ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    }
    bytes.resize(done);
    return bytes;
}

inline bool FileExists(const std::string& name) {
    const DWORD attributes = ::GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline Bytes ReadFileBytes(const std::string& name) {
    HANDLE file = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open " << name;
        return {};
    }
    Bytes bytes = ReadAll(file);
    ::CloseHandle(file);
    return bytes;
}

inline void WriteFileBytes(const std::string& name, const Bytes& bytes) {
    HANDLE file = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    DWORD done = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    ::CloseHandle(file);
}

// The cache file's bytes: through the program's own handle while it holds the file open
// without sharing, else by name.
inline Bytes TempFileBytes() {
    if (g_h_TempFile != nullptr && g_h_TempFile != INVALID_HANDLE_VALUE) {
        return ReadAll(g_h_TempFile);
    }
    return ReadFileBytes(g_s_TempFileName);
}

// A fresh folder for each test, with g_s_TempFileName pointing into it and the option at its
// default; the test's files, the folder and the globals are put back afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedName_ = g_s_TempFileName;
        savedLimit_ = g_i_CacheFileSize;
        std::string reason;
        const std::string base = BaseFolder(reason);
        if (base.empty()) GTEST_SKIP() << reason;
        static int counter = 0;
        folder_ = base + "tracelet-history-" + std::to_string(::GetCurrentProcessId()) + "-" +
                  std::to_string(++counter) + "\\";
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
        g_s_TempFileName = folder_ + "Temp.dat";
        g_i_CacheFileSize = 256;
    }

    void TearDown() override {
        CloseAndDeleteTempFile();
        if (!folder_.empty()) RemoveTree(folder_);
        g_s_TempFileName = savedName_;
        g_i_CacheFileSize = savedLimit_;
    }

    // Where the test's folder goes: the temporary folder. Empty, with the reason, when the
    // place a test needs is not there; the test then reports itself skipped.
    virtual std::string BaseFolder(std::string& reason) {
        char base[MAX_PATH] = {};
        if (::GetTempPathA(MAX_PATH, base) == 0) reason = "no temporary folder";
        return base;
    }

    std::string CompactName() const { return folder_ + "Temptp.dat"; }

    static void RemoveTree(const std::string& folder) {
        WIN32_FIND_DATAA entry{};
        HANDLE find = ::FindFirstFileA((folder + "*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = entry.cFileName;
                if (name == "." || name == "..") continue;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(folder + name + "\\");
                } else {
                    ::DeleteFileA((folder + name).c_str());
                }
            } while (::FindNextFileA(find, &entry));
            ::FindClose(find);
        }
        ::RemoveDirectoryA(folder.c_str());
    }

    std::string folder_;

private:
    std::string savedName_;
    int savedLimit_ = 0;
};

// The same on the nearly full disk of the test run; skipped where there is none.
class SmallDiskTest : public TempFolderTest {
protected:
    std::string BaseFolder(std::string& reason) override { return smalldisk::Folder(reason); }

    // Fills the disk until at most `leave` bytes stay free.
    void FillLeaving(std::uint64_t leave) { smalldisk::FillLeaving(folder_ + "filler.bin", leave); }
    // Gives the disk's space back.
    void Unfill() { ::DeleteFileA((folder_ + "filler.bin").c_str()); }
};

}  // namespace historytest
