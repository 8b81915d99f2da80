#include "platform/IniFileUpdate.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "platform/Exception.h"
#include "platform/Handle.h"

namespace platform {

namespace {

// The largest text read back from a profile file in one piece.
constexpr DWORD MaxListSize = 64 * 1024 * 1024;

// Section and key names match in any letter case, as the profile functions match them.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A list of zero-ended texts, as GetPrivateProfileSectionNamesA and GetPrivateProfileSectionA
// give it, read whole; none when it does not fit the largest buffer.
template <typename Read>
std::optional<std::vector<std::string>> ReadList(Read read) {
    std::vector<char> buffer(4096);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = read(buffer.data(), size);
        // A list cut to the buffer comes back as size - 2 characters: read it again whole.
        if (length + 2 < size) {
            std::vector<std::string> items;
            for (DWORD at = 0; at < length && buffer[at] != '\0';) {
                const std::string item(buffer.data() + at);
                items.push_back(item);
                at += static_cast<DWORD>(item.size()) + 1;
            }
            return items;
        }
        if (buffer.size() >= MaxListSize) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

// Every named section of the file and its entries, read through the profile functions;
// none when a list is too long to read. A missing file has no sections.
std::optional<std::vector<IniFileUpdate::Section>> ReadSections(const std::string& fileName) {
    const auto names = ReadList([&](char* buffer, DWORD size) {
        return ::GetPrivateProfileSectionNamesA(buffer, size, fileName.c_str());
    });
    if (!names) return std::nullopt;
    std::vector<IniFileUpdate::Section> sections;
    for (const std::string& name : *names) {
        const auto entries = ReadList([&](char* buffer, DWORD size) {
            return ::GetPrivateProfileSectionA(name.c_str(), buffer, size, fileName.c_str());
        });
        if (!entries) return std::nullopt;
        sections.push_back({name, *entries});
    }
    return sections;
}

// Writes the system may hold for the file reach it, and what it keeps of the file is
// dropped, so that the next read comes from the disk. Its result is not looked at: a write
// that did not reach the disk shows in the read-back of the copy, which every save makes.
void FlushProfile(const std::string& fileName) {
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName.c_str());
}

// The file's bytes; empty for a missing file, none when it cannot be read whole.
std::optional<std::string> ReadWhole(const std::string& fileName) {
    HANDLE file = ::CreateFileA(fileName.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return std::string();
        return std::nullopt;
    }
    UniqueFile owned(file);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > MaxListSize) return std::nullopt;
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() &&
        (!::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
         read != text.size())) {
        return std::nullopt;
    }
    return text;
}

// The comment lines of a file's text, in order, each without its blanks: the profile
// functions give no comments but keep them in the file, maybe with blanks taken out
// (around a '=', say).
std::vector<std::string> CommentLines(const std::string& text) {
    std::vector<std::string> comments;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line;
        for (std::size_t i = at; i < end; ++i) {
            if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line += text[i];
        }
        if (!line.empty() && line[0] == ';') comments.push_back(line);
        at = end + 1;
    }
    return comments;
}

// What the section lists cannot show: the comments are all there, and a file that ended
// with a line end still does, so its last line is whole.
bool KeepsTheRest(const std::string& before, const std::string& after) {
    const auto endsLine = [](const std::string& text) {
        return !text.empty() && text.back() == '\n';
    };
    if ((before.empty() || endsLine(before)) && !endsLine(after)) return false;
    return CommentLines(before) == CommentLines(after);
}

}  // namespace

IniFileUpdate::IniFileUpdate(std::string fileName)
    : fileName_(std::move(fileName)), copyName_(fileName_ + ".tmp") {}

IniFileUpdate::~IniFileUpdate() = default;

void IniFileUpdate::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
    writes_.push_back({section, key, value});
}

void IniFileUpdate::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFileUpdate::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// The name of a section entry: the text before its '=', or all of it.
std::string IniFileUpdate::EntryName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// The entries of a section that no write names, in their order.
std::vector<std::string> IniFileUpdate::Untouched(const Section& section) const {
    std::vector<std::string> entries;
    for (const std::string& entry : section.Entries) {
        bool written = false;
        for (const Write& write : writes_) {
            if (SameName(write.Section, section.Name) && SameName(write.Key, EntryName(entry))) {
                written = true;
                break;
            }
        }
        if (!written) entries.push_back(entry);
    }
    return entries;
}

// Whether the copy holds what it must, as the profile functions read it from the disk:
// every key written with its value, and every other entry of the file, in its section and
// in its order. Where the profile functions put a new key is theirs to decide.
bool IniFileUpdate::CopyHolds(const std::vector<Section>& before) const {
    const auto after = ReadSections(copyName_);
    if (!after) return false;
    for (const Section& section : before) {
        const Section* found = nullptr;
        for (const Section& candidate : *after) {
            if (SameName(candidate.Name, section.Name)) {
                found = &candidate;
                break;
            }
        }
        if (!found || Untouched(*found) != Untouched(section)) return false;
    }
    for (const Write& write : writes_) {
        const std::string missing = write.Value + "?";  // never the value itself
        std::vector<char> buffer(write.Value.size() + 3);
        const DWORD length = ::GetPrivateProfileStringA(
            write.Section.c_str(), write.Key.c_str(), missing.c_str(), buffer.data(),
            static_cast<DWORD>(buffer.size()), copyName_.c_str());
        if (std::string(buffer.data(), length) != write.Value) return false;
    }
    return true;
}

// The copy: the file as it is (when there is one), then every write into it.
bool IniFileUpdate::WriteCopy() const {
    FlushProfile(copyName_);
    const DWORD attributes = ::GetFileAttributesA(fileName_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
        if (!::DeleteFileA(copyName_.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
            return false;
        }
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) ||
               !::CopyFileA(fileName_.c_str(), copyName_.c_str(), FALSE)) {
        return false;
    }
    for (const Write& write : writes_) {
        if (!::WritePrivateProfileStringA(write.Section.c_str(), write.Key.c_str(),
                                          write.Value.c_str(), copyName_.c_str())) {
            return false;
        }
    }
    FlushProfile(copyName_);
    return true;
}

void IniFileUpdate::Commit() {
    FlushProfile(fileName_);
    const auto beforeText = ReadWhole(fileName_);
    const auto before = ReadSections(fileName_);
    bool done = beforeText && before && WriteCopy();
    if (done) {
        // Read back from the disk: a copy cut short by a full disk lacks some of it.
        const auto copyText = ReadWhole(copyName_);
        done = copyText && CopyHolds(*before) && KeepsTheRest(*beforeText, *copyText);
    }
    // The one step that replaces the file; a refused move leaves the old file as it was.
    if (done) {
        done = ::MoveFileExA(copyName_.c_str(), fileName_.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    FlushProfile(copyName_);
    FlushProfile(fileName_);
    if (!done) {
        // The failure is reported below either way, and the file itself is untouched; a copy
        // that cannot be deleted now is replaced by the next save (CopyFileA overwrites it).
        ::DeleteFileA(copyName_.c_str());
        throw Exception(FormatMessageText("Unable to write to %s", fileName_));
    }
}

}  // namespace platform
