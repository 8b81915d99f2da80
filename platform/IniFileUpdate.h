// A profile file written whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Collects key writes for a profile file and makes them in one step at Commit: the
// writes go into a copy beside the file (its name plus ".tmp"), made by the system's
// profile functions from the file itself, so that its comments and other lines stay;
// the copy is read back from the disk, and only when it holds every key written and
// everything else the file held does it replace the file, in one move. Otherwise the file
// stays as it was, byte for byte, and the copy is deleted.
class IniFileUpdate {
public:
    explicit IniFileUpdate(std::string fileName);
    IniFileUpdate(const IniFileUpdate&) = delete;
    IniFileUpdate& operator=(const IniFileUpdate&) = delete;
    ~IniFileUpdate();

    const std::string& FileName() const { return fileName_; }
    const std::string& CopyName() const { return copyName_; }

    // Each replaces one key's value at Commit, adding the key or section when missing.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // Makes the writes; throws Exception("Unable to write to <file name>") when the file
    // could not be replaced with all of them, and then nothing of them is in the file.
    void Commit();

    // A section's name and its entries as the profile functions give them.
    struct Section {
        std::string Name;
        std::vector<std::string> Entries;
    };

private:
    struct Write {
        std::string Section, Key, Value;
    };

    bool WriteCopy() const;
    static std::string EntryName(const std::string& entry);
    std::vector<std::string> Untouched(const Section& section) const;
    bool CopyHolds(const std::vector<Section>& before) const;

    std::string fileName_;
    std::string copyName_;
    std::vector<Write> writes_;
};

}  // namespace platform
