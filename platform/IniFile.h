// A Windows profile file ("INI"), read and written key by key through the
// system's profile functions, as the settings file is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The integer a profile value gives: optional leading blanks, an optional sign,
// then decimal digits, or hexadecimal digits after "0x" or "$". Anything else,
// and any number outside the signed 32-bit range, gives no integer.
std::optional<int> ParseProfileInteger(std::string_view text);

class IniFile {
public:
    // Touches no file; every read and write names the file by this name.
    explicit IniFile(std::string fileName);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    // Flushes the system's cache of profile writes for the file.
    ~IniFile();

    const std::string& FileName() const { return fileName_; }

    // The longest value read; a longer one, as only a hand-edited file holds, reads as
    // missing (the default), so that it neither exhausts memory nor counts as a number.
    static constexpr std::size_t MaxValueLength = 64 * 1024;

    // Missing keys give the default; section and key names match in any case.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // A missing, empty or non-integer value gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // True when the value's integer is not 0; otherwise as ReadInteger.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Each write replaces one key's value, adding the key or section when missing.
    // A write the system refuses throws Exception("Unable to write to <file name>").
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    // The value's text, the default when the key is missing; none past MaxValueLength.
    std::optional<std::string> ReadValue(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const;

    std::string fileName_;
};

}  // namespace platform
