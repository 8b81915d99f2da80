// A registry key reached value by value, as the start-with-Windows value is kept.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Handle.h"

namespace platform {

class TRegistry {
public:
    // Opens keys with the given access rights under RootKey (HKEY_CURRENT_USER at first).
    explicit TRegistry(REGSAM access = KEY_ALL_ACCESS);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry() = default;

    HKEY RootKey = HKEY_CURRENT_USER;

    // Opens the key under RootKey, creating it only when canCreate is set. A key
    // that cannot be opened gives false, and every later operation finds no value.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    bool KeyOpen() const { return static_cast<bool>(key_); }

    bool ValueExists(const std::string& name) const;
    // The value as text (REG_SZ or REG_EXPAND_SZ, up to its first zero byte).
    // Throws Exception("Invalid data type for '<name>'") for a value of another
    // type, and Exception("Failed to get data for '<name>'") when it cannot be read.
    std::string ReadString(const std::string& name) const;
    // Stores the text as REG_SZ with its terminating zero; throws
    // Exception("Failed to set data for '<name>'") when that fails.
    void WriteString(const std::string& name, const std::string& value);
    // Removes the value; false when it could not be removed.
    bool DeleteValue(const std::string& name);

private:
    REGSAM access_;
    UniqueHkey key_;
};

}  // namespace platform
