/*
 * Reads and writes string values under one open registry key at a time. OpenKey must succeed
 * before values can be used; without a key, reading and writing throw, while ValueExists and
 * DeleteValue return false. The access rights given to the constructor apply to each later
 * opening.
 */
#include "platform/Registry.h"

#include <vector>

#include "platform/Exception.h"

namespace platform {

TRegistry::TRegistry(REGSAM access) : access_(access) {}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    // The previous key is closed first, so after a failed opening no key is open, not the old one.
    CloseKey();
    HKEY opened = nullptr;
    LONG result;
    // Creating also opens a key that already exists.
    if (canCreate) {
        result = ::RegCreateKeyExA(RootKey, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   access_, nullptr, &opened, nullptr);
    } else {
        result = ::RegOpenKeyExA(RootKey, key.c_str(), 0, access_, &opened);
    }
    if (result != ERROR_SUCCESS) return false;
    key_.reset(opened);
    return true;
}

void TRegistry::CloseKey() {
    key_.reset();
}

bool TRegistry::ValueExists(const std::string& name) const {
    if (!key_) return false;
    return ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& name) const {
    DWORD type = 0;
    DWORD size = 0;
    // This first query passes no buffer and only fetches the type and the size in bytes.
    if (!key_ || ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) !=
                     ERROR_SUCCESS) {
        throw Exception(FormatMessageText("Failed to get data for '%s'", name));
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw Exception(FormatMessageText("Invalid data type for '%s'", name));
    }
    // The value may grow between the two queries: ask again until the buffer holds it.
    std::vector<char> data(size + 1);
    for (;;) {
        // Goes in as the room available and comes back as the bytes stored. One byte is held back
        // for the terminator: a 6-byte value gets a 7-byte buffer.
        DWORD got = static_cast<DWORD>(data.size() - 1);
        const LONG result = ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(data.data()), &got);
        if (result == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA the call has put the needed size in got, so the next try fits
            // unless the value grew again.
            data.assign(got + 1, '\0');
            continue;
        }
        if (result != ERROR_SUCCESS) {
            throw Exception(FormatMessageText("Failed to get data for '%s'", name));
        }
        // Checked again because the value may have been replaced by another type since the first
        // query.
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            throw Exception(FormatMessageText("Invalid data type for '%s'", name));
        }
        // Registry strings need not be stored with a terminator. The result ends at the first zero
        // byte, so a stored one is not counted twice; REG_EXPAND_SZ text comes back unexpanded.
        data[got] = '\0';
        return std::string(data.data());
    }
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The stored size includes the terminator: "abc" is written as 4 bytes.
    if (!key_ || ::RegSetValueExA(key_.get(), name.c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS) {
        throw Exception(FormatMessageText("Failed to set data for '%s'", name));
    }
}

bool TRegistry::DeleteValue(const std::string& name) {
    // A value that does not exist also gives false, not an exception.
    return key_ && ::RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
