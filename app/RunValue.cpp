#include "app/RunValue.h"

#include "platform/Registry.h"

std::string RunValueText(const std::string& exeName) {
    return "\"" + exeName + "\"";
}

bool RunValueNamesExe(const std::string& value, const std::string& exeName) {
    return value == exeName || value == RunValueText(exeName);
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
        if (!RunValueNamesExe(registry.ReadString(RunValueName), exeName)) {
            registry.WriteString(RunValueName, RunValueText(exeName));
        }
    } else if (exists) {
        registry.DeleteValue(RunValueName);
    } else if (ticked) {
        registry.WriteString(RunValueName, RunValueText(exeName));
    }
}
