// The start-with-Windows value: "Brenko Tracelet" under the current user's Run key.
#pragma once

#include <string>

// The Run key under HKEY_CURRENT_USER; the program opens it and never creates it.
inline constexpr const char* RunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* RunValueName = "Brenko Tracelet";

// The text the program stores: the executable's path in double quotes, so that a
// path with spaces names this program and nothing else.
std::string RunValueText(const std::string& exeName);

// Whether a stored text names this executable: the path in any letter case (Windows
// paths ignore it, and a start from a typed path gives its own), with or without the
// double quotes around it.
bool RunValueNamesExe(const std::string& value, const std::string& exeName);

// Start-up: whether the Run value names this executable. A key that cannot be
// opened counts as no value; a value that is not text, or cannot be read, throws
// the registry's error.
bool RunValueRegistered(const std::string& exeName, const char* keyPath = RunKeyPath);

// A real close: makes the Run value match the box. Ticked: written when missing or
// naming something else (one naming this executable in other letter case is kept);
// unticked: deleted when present. Throws the registry's error when the write fails
// (a key that cannot be opened with full access included).
void ApplyRunValue(bool ticked, const std::string& exeName, const char* keyPath = RunKeyPath);
