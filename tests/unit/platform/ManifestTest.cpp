// The program's manifest, read from the built Tracelet.exe, and its effect on a
// process that carries it (the test programs link the same resources).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/Handle.h"

namespace {

// The products are in <build>/bin, this test in <build>/unit-bin.
std::string BuiltProgramPath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/"));
    folder.erase(folder.find_last_of("\\/"));
    return folder + "\\bin\\Tracelet.exe";
}

// Looks for resource 1 of type 24, the manifest type. A null module means the running executable,
// and a failed step gives an empty string.
std::string ManifestOf(HMODULE module) {
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!found) return {};
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return {};
    // Resource data has no terminating zero, so the length comes from SizeofResource; the copy
    // stays valid after the module is released.
    return std::string(static_cast<const char*>(data), ::SizeofResource(module, found));
}

TEST(ManifestTest, TheProgramDeclaresSystemDpiAwarenessAndItsWindowsVersions) {
    const std::string path = BuiltProgramPath();
    // Mapped as data, so none of the program's code runs; the mapping has to last until ManifestOf
    // has copied the text.
    platform::UniqueModule program(
        ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(program) << path;
    const std::string manifest = ManifestOf(program.get());
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    const char* const versions[] = {
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
    };
    for (const char* id : versions) {
        // Matches the whole element literally, so different spacing or quoting in the manifest
        // would fail too.
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos)
            << id;
    }
}

TEST(ManifestTest, AProcessWithTheManifestIsDpiAware) {
    // Checked first, since without a manifest in this process the next result would say nothing
    // about it.
    ASSERT_FALSE(ManifestOf(nullptr).empty()) << "this test carries the program's resources";
    EXPECT_TRUE(::IsProcessDPIAware());
}

}  // namespace
