// What the clipboard benchmark and its writer program share: the names of a mapping
// and two events derived from one base name, and the block in the mapping.
#pragma once

#include <windows.h>

#include <string>

struct ClipboardWriterBlock {
    LONGLONG changeStart = 0;  // QueryPerformanceCounter before OpenClipboard
    LONGLONG changeEnd = 0;    // and after CloseClipboard
    DWORD size = 0;            // bytes of the next text, 'x' repeated
    LONG quit = 0;             // set before "go": the writer ends
};

inline std::string WriterMappingName(const std::string& base) {
    return base + "-block";
}
inline std::string WriterGoName(const std::string& base) {
    return base + "-go";
}
inline std::string WriterDoneName(const std::string& base) {
    return base + "-done";
}
