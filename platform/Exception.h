// The platform's exception: a message text that the application object shows.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Formats a platform message such as "Unable to write to %s" with one text.
std::string FormatMessageText(const char* format, const std::string& argument);

}  // namespace platform
