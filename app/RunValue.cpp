/*
 * Compares, writes and deletes the start-with-Windows value in the current user's registry. Stored
 * text passes through RunValueNamesExe, which strips a pair of quotes and compares the paths as
 * wide strings. RunValueRegistered only reads, while ApplyRunValue changes the value just where it
 * disagrees with the box.
 */
#include "app/RunValue.h"

#include <windows.h>

#include <string_view>

#include "platform/Registry.h"

namespace {

std::wstring Wide(std::string_view text) {
    // MultiByteToWideChar treats a source length of zero as an error, so empty text returns early.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures. As the source length is given, the result counts no
    // terminator.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

// Two paths name the same file when they are equal but for letter case, as the file
// system compares names: character by character after upper-casing, never by language.
bool SamePath(std::string_view a, std::string_view b) {
    const std::wstring wideA = Wide(a);
    const std::wstring wideB = Wide(b);
    return ::CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                  static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::string RunValueText(const std::string& exeName) {
    return "\"" + exeName + "\"";
}

bool RunValueNamesExe(const std::string& value, const std::string& exeName) {
    std::string_view path = value;
    // The quotes themselves must be there as a pair, or not at all.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        // With the quotes, "C:\a.exe" has 10 characters; the 8 from position 1 are the path.
        path = path.substr(1, path.size() - 2);
    }
    // An empty value, or a bare pair of quotes, names no executable.
    return !path.empty() && SamePath(path, exeName);
}

bool RunValueRegistered(const std::string& exeName, const char* keyPath) {
    platform::TRegistry registry(KEY_READ);
    registry.RootKey = HKEY_CURRENT_USER;
    registry.OpenKey(keyPath, false);
    if (!registry.ValueExists(RunValueName)) return false;
    return RunValueNamesExe(registry.ReadString(RunValueName), exeName);
}

void ApplyRunValue(bool ticked, const std::string& exeName, const char* keyPath) {
    platform::TRegistry registry(KEY_ALL_ACCESS);
    registry.RootKey = HKEY_CURRENT_USER;
    registry.OpenKey(keyPath, false);
    const bool exists = registry.ValueExists(RunValueName);
    if (exists && ticked) {
        // A value already naming this executable, even unquoted, is left untouched.
        if (!RunValueNamesExe(registry.ReadString(RunValueName), exeName)) {
            registry.WriteString(RunValueName, RunValueText(exeName));
        }
    } else if (exists) {
        registry.DeleteValue(RunValueName);
    } else if (ticked) {
        registry.WriteString(RunValueName, RunValueText(exeName));
    }
}
