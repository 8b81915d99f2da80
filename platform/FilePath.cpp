#include "platform/FilePath.h"

#include "platform/Application.h"

std::string EXEPath;

std::string ExtractFilePath(const std::string& fileName) {
    const auto cut = fileName.find_last_of("\\:");
    if (cut == std::string::npos) return {};
    std::string folder = fileName.substr(0, cut + 1);
    // A file in a drive's root folder named "C:x.exe" still gives "C:\".
    if (folder.back() == ':') folder += '\\';
    return folder;
}

namespace platform {

const std::string& ExeFolder() {
    static const std::string folder = ExtractFilePath(Application().ExeName());
    return folder;
}

}  // namespace platform
