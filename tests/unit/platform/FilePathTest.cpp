/*
 * Compares the folder part of a path in two ways: ExtractFilePath against a table of literal
 * paths, and platform::ExeFolder against the running module's own path.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/FilePath.h"

namespace {

TEST(FilePathTest, ExtractFilePathCutsAfterTheLastBackslashOrDriveColon) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Tools\\x.exe", "C:\\Tools\\"},
        {"C:\\x.exe", "C:\\"},
        {"D:\\a b\\c.d\\Tracelet.exe", "D:\\a b\\c.d\\"},
        {"\\\\server\\share\\Tracelet.exe", "\\\\server\\share\\"},
        {"C:x.exe", "C:\\"},
        {"Tracelet.exe", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
}

TEST(FilePathTest, ExeFolderIsTheFolderOfTheRunningExecutable) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string expected(path);
    // The + 1 keeps the backslash: C:\a\t.exe becomes C:\a\.
    expected.erase(expected.find_last_of('\\') + 1);
    EXPECT_EQ(platform::ExeFolder(), expected);
}

}  // namespace
