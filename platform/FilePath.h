// File names: the folder part of a path, and the executable's own folder, beside which the
// program keeps its files and finds its hook library.
#pragma once

#include <string>

// The executable's folder with its trailing backslash: set at start-up from ExeFolder() and
// cleared after the last form is gone; the settings and history files are named from it.
extern std::string EXEPath;

// The folder of a file path with its trailing backslash (or drive colon).
std::string ExtractFilePath(const std::string& fileName);

namespace platform {

// The executable's folder with its trailing backslash, worked out once from its path.
const std::string& ExeFolder();

}  // namespace platform
