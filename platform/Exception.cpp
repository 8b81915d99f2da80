/*
 * Builds message texts by putting one argument in place of the first "%s" only.
 */
#include "platform/Exception.h"

namespace platform {

std::string FormatMessageText(const char* format, const std::string& argument) {
    std::string text(format);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace platform
