// Reading the cache size that the user types into the Preferences dialog.
#pragma once

#include <optional>
#include <string_view>

// The integer at the start of a text: leading white space, one optional sign,
// then the decimal digits up to the first other character. A text without such
// digits gives 0; digits past the signed 32-bit range give nothing.
std::optional<int> LeadingInteger(std::string_view text);

// The cache size in KB that a typed text sets: its leading integer when it lies
// in 1 to 1024, otherwise nothing (the size stays as it was).
std::optional<int> CacheSizeFromText(std::string_view text);
