// runvalue set DATA OUTFILE | runvalue get OUTFILE | runvalue delete OUTFILE: the
// start-with-Windows value "Brenko Tracelet" of this prefix's current user. Writes "ok"
// (set, delete), the value's text or "none" (get), or "failed".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* ValueName = "Brenko Tracelet";

// The result starts as "failed", so an unknown verb or a "set" with the wrong argument count
// reports that without touching the value.
std::string Run(int argc, char** argv) {
    HKEY key = nullptr;
    // Opens the key or creates it when absent, so "get" without a key yet ends in "none", not
    // "failed".
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return "failed";
    }
    std::string result = "failed";
    if (std::strcmp(argv[1], "set") == 0 && argc == 4) {
        const std::string data = argv[2];
        // The size counts the terminating null, as REG_SZ requires: "abc" is stored as 4 bytes.
        if (::RegSetValueExA(key, ValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS) {
            result = "ok";
        }
    } else if (std::strcmp(argv[1], "get") == 0) {
        char data[1024] = {};
        // Holding back one zeroed byte keeps the text terminated even if the stored value has no
        // null; data over 1023 bytes yields "failed".
        DWORD size = sizeof data - 1;
        const LONG status = ::RegQueryValueExA(key, ValueName, nullptr, nullptr,
                                               reinterpret_cast<BYTE*>(data), &size);
        result = status == ERROR_SUCCESS          ? std::string(data)
                 : status == ERROR_FILE_NOT_FOUND ? "none"
                                                  : "failed";
    } else if (std::strcmp(argv[1], "delete") == 0) {
        const LONG status = ::RegDeleteValueA(key, ValueName);
        // An absent value counts as deleted, so the command can be repeated.
        if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) result = "ok";
    }
    ::RegCloseKey(key);
    return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const std::string result = Run(__argc, __argv);
    // OUTFILE is last in every form: index 3 for "set", 2 for "get" and "delete".
    if (FILE* out = std::fopen(__argv[__argc - 1], "w")) {
        std::fprintf(out, "%s\n", result.c_str());
        std::fclose(out);
    }
    return 0;
}
