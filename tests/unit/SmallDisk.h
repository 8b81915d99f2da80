// A nearly full disk for unit tests: the 64 KB tmpfs that the ctest fixture of
// tests/fixtures/small-disk mounts for test suites named SmallDisk*, its Windows path given in
// TRACELET_SMALL_DISK. Without it the test is skipped with the reason, never passed.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace smalldisk {

// Larger than this, the folder is not the small disk.
constexpr std::uint64_t MaxSize = 1024 * 1024;

inline std::uint64_t FreeBytes(const std::string& folder) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!::GetDiskFreeSpaceExA(folder.c_str(), &available, &total, &free)) return 0;
    return available.QuadPart;
}

inline std::uint64_t TotalBytes(const std::string& folder) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!::GetDiskFreeSpaceExA(folder.c_str(), &available, &total, &free)) return 0;
    return total.QuadPart;
}

// The small disk's folder with a trailing backslash, or empty with the reason there is none.
inline std::string Folder(std::string& reason) {
    const char* given = std::getenv("TRACELET_SMALL_DISK");
    if (given == nullptr || *given == '\0') {
        reason = "no small disk: TRACELET_SMALL_DISK is not set (run through ctest)";
        return {};
    }
    const std::string folder = std::string(given) + "\\";
    const std::string note = std::string(given) + ".unavailable";
    HANDLE file = ::CreateFileA(note.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char text[512] = {};
        DWORD done = 0;
        ::ReadFile(file, text, sizeof text - 1, &done, nullptr);
        ::CloseHandle(file);
        reason = std::string(text, done);
        return {};
    }
    const std::uint64_t total = TotalBytes(folder);
    if (total == 0 || total > MaxSize) {
        reason = folder + " is not a small disk (" + std::to_string(total) + " bytes)";
        return {};
    }
    return folder;
}

// Writes a filler file into the folder until at most `leave` bytes of the disk stay free.
inline void FillLeaving(const std::string& fillerName, std::uint64_t leave) {
    HANDLE file = ::CreateFileA(fillerName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << fillerName;
    const std::string folder = fillerName.substr(0, fillerName.find_last_of('\\') + 1);
    const std::vector<char> chunk(512, 'f');
    for (;;) {
        const std::uint64_t free = FreeBytes(folder);
        if (free <= leave) break;
        const DWORD size = static_cast<DWORD>(std::min<std::uint64_t>(free - leave, chunk.size()));
        DWORD done = 0;
        if (!::WriteFile(file, chunk.data(), size, &done, nullptr) || done == 0) break;
    }
    ::CloseHandle(file);
}

}  // namespace smalldisk
