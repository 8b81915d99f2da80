// Shared by the settings tests: a fresh folder per test, whole-file reads and
// writes, and the globals saved and restored around each test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Handle.h"

namespace settings_test {

inline bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file's bytes, read past the profile functions and their cache.
inline std::string ReadFileText(const std::string& path) {
    platform::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return "<cannot open>";
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
        text.append(chunk, read);
    return text;
}

inline void WriteFileText(const std::string& path, const std::string& text) {
    platform::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    ASSERT_EQ(written, text.size());
}

// Opens the file with no sharing, so that every other open of it fails.
inline platform::UniqueFile HoldWithoutSharing(const std::string& path) {
    return platform::UniqueFile(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The names of the folder's entries, as the disk holds them, but for the one left out.
inline std::vector<std::string> FolderNames(const std::string& folder,
                                            const std::string& leftOut = "") {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != ".." && name != leftOut) names.push_back(name);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

inline void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());
}

struct SavedGlobals {
    int gestures[GestureDirectionCount];
    bool transparent, clearClipboard, useMouseWheel, saveToCache, autoAddClipboard, saveText,
        showHint, drawLine;
    int cacheFileSize;
    std::string exePath;

    void Take() {
        for (int d = 0; d < GestureDirectionCount; ++d) gestures[d] = GestureActionDefine[d];
        transparent = g_b_Transparent;
        clearClipboard = g_b_ClearClipboard;
        useMouseWheel = g_b_UseMouseWheel;
        saveToCache = g_b_SaveToCache;
        autoAddClipboard = g_b_AutoAddClipboard;
        saveText = g_b_SaveText;
        showHint = g_b_ShowHint;
        drawLine = g_b_DrawLine;
        cacheFileSize = g_i_CacheFileSize;
        exePath = EXEPath;
    }
    void Put() const {
        for (int d = 0; d < GestureDirectionCount; ++d) GestureActionDefine[d] = gestures[d];
        g_b_Transparent = transparent;
        g_b_ClearClipboard = clearClipboard;
        g_b_UseMouseWheel = useMouseWheel;
        g_b_SaveToCache = saveToCache;
        g_b_AutoAddClipboard = autoAddClipboard;
        g_b_SaveText = saveText;
        g_b_ShowHint = showHint;
        g_b_DrawLine = drawLine;
        g_i_CacheFileSize = cacheFileSize;
        EXEPath = exePath;
    }
};

// Each test gets its own empty folder (so no profile cache of an earlier test
// applies), the globals back as they were, and the shown errors recorded.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_.Take();
        savedOnException_ = platform::Application().OnException;
        platform::Application().OnException = [this](const std::string& text) {
            shown_.push_back(text);
        };
        static int counter = 0;
        std::string reason;
        const std::string base = BaseFolder(reason);
        if (base.empty()) GTEST_SKIP() << reason;
        folder_ = base + "tracelet-settings-" + std::to_string(::GetCurrentProcessId()) + "-" +
                  std::to_string(++counter) + "\\";
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
        file_ = folder_ + "Setting.ini";
    }
    void TearDown() override {
        saved_.Put();
        platform::Application().OnException = savedOnException_;
        if (!folder_.empty()) RemoveTree(folder_);
    }

    // Where the test's folder goes, with a trailing backslash: the temporary folder. Empty,
    // with the reason, when the place a test needs is not there; the test is then skipped.
    virtual std::string BaseFolder(std::string& reason) {
        char temp[MAX_PATH + 1] = {};
        if (::GetTempPathA(MAX_PATH, temp) == 0) reason = "no temporary folder";
        return temp;
    }

    std::string folder_;
    std::string file_;
    std::vector<std::string> shown_;

private:
    SavedGlobals saved_{};
    std::function<void(const std::string&)> savedOnException_;
};

// The text a save writes for the initial values, in a file it creates.
inline const char* const DefaultFileText =
    "[Setting]\r\n"
    "Gesture1=5\r\n"
    "Gesture2=14\r\n"
    "Gesture3=17\r\n"
    "Gesture4=10\r\n"
    "Gesture5=9\r\n"
    "Gesture6=21\r\n"
    "Gesture7=23\r\n"
    "Gesture8=19\r\n"
    "[Config]\r\n"
    "Transparent=0\r\n"
    "ClearClipboard=0\r\n"
    "UseMouseWheel=1\r\n"
    "SaveToCache=1\r\n"
    "gAutoAddClipboard=1\r\n"
    "SaveText=1\r\n"
    "ShowHint=1\r\n"
    "DrawLine=1\r\n"
    "CacheFileSize=256\r\n";

}  // namespace settings_test
