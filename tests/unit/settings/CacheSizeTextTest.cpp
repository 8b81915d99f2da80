// The leading-integer reading of a typed cache size and its 1 to 1024 range.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/CacheSizeText.h"

namespace {

struct TextCase {
    const char* text;
    std::optional<int> integer;    // LeadingInteger
    std::optional<int> cacheSize;  // CacheSizeFromText
};

const TextCase Cases[] = {
    {"1", 1, 1},
    {"1024", 1024, 1024},
    {"0", 0, std::nullopt},
    {"1025", 1025, std::nullopt},
    {"-5", -5, std::nullopt},
    {"", 0, std::nullopt},
    {"abc", 0, std::nullopt},
    {"12abc", 12, 12},
    {"  +7", 7, 7},
    {"\t\r\n 64 KB", 64, 64},
    {"+", 0, std::nullopt},
    {"- 5", 0, std::nullopt},
    {"+-5", 0, std::nullopt},
    {"5 6", 5, 5},
    {"0000512", 512, 512},
    {"2147483647", 2147483647, std::nullopt},
    {"-2147483648", -2147483647 - 1, std::nullopt},
    // Past the signed 32-bit range: no number at all, so the size stays.
    {"2147483648", std::nullopt, std::nullopt},
    {"-2147483649", std::nullopt, std::nullopt},
    {"4294967297", std::nullopt, std::nullopt},
    {"99999999999999999999999999", std::nullopt, std::nullopt},
    {"00000000000000000000000100", 100, 100},
};

TEST(CacheSizeText, ReadsTheLeadingIntegerAndKeepsTheRange) {
    for (const TextCase& c : Cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(LeadingInteger(c.text), c.integer);
        EXPECT_EQ(CacheSizeFromText(c.text), c.cacheSize);
    }
}

}  // namespace
