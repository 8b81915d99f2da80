/*
 * Turns typed text into a cache size in two steps: a tolerant integer parse, then a range check
 * that discards what lies outside.
 */
#include "settings/CacheSizeText.h"

#include <cstdint>

namespace {

constexpr int MinCacheSize = 1;
constexpr int MaxCacheSize = 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> LeadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so value stays near ten times 2^31 at most and the 64-bit
        // arithmetic cannot overflow.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<int> CacheSizeFromText(std::string_view text) {
    const std::optional<int> value = LeadingInteger(text);
    // Text without digits parses as 0 and fails the lower bound; "512 KB" gives 512, "2000" gives
    // nothing.
    if (!value || *value < MinCacheSize || *value > MaxCacheSize) return std::nullopt;
    return value;
}
