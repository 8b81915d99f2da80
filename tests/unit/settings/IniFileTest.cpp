/*
 * Checks how integers are read out of profile text and how IniFile reads and writes a real file on
 * disk. The first test passes texts straight to ParseProfileInteger; the others use file_ from the
 * fixture, most of them by putting raw text there or by comparing the raw text after a write.
 * Reads are given a default such as -3 that the stored text could not yield, so a refused value
 * can be told from one that was read. IniFile objects live in inner blocks where the file is
 * examined after their destruction.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "SettingsFixture.h"
#include "platform/Exception.h"

namespace {

using platform::IniFile;
using platform::ParseProfileInteger;
using settings_test::FileExists;
using settings_test::ReadFileText;
using settings_test::WriteFileText;

TEST(ParseProfileIntegerTest, WhichIntegerATextGives) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // The range applies to the signed value, not to the digits: "-0x80000000" is -2147483648 and
    // fits, while "0x80000000" is +2147483648 and is refused instead of being taken as a negative
    // bit pattern. Blanks may lead but not trail, so " 7" gives 7 and "7 " gives nothing. Letters
    // without a hex prefix, as in "1F", make the whole text invalid.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"2", 2},
        {"-1", -1},
        {"+7", 7},
        {" 7", 7},
        {"   -12", -12},
        {"\t5", 5},
        {"007", 7},
        {"0x0", 0},
        {"0x1f", 31},
        {"0X1F", 31},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"+0x10", 16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0x7FFFFFFF", INT_MAX},
        {"-0x80000000", INT_MIN},
        {"$00000000000000000001", 1},
        // Not an integer: the caller's default stays.
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"true", std::nullopt},
        {"yes", std::nullopt},
        {"on", std::nullopt},
        {"7abc", std::nullopt},
        {"12 KB", std::nullopt},
        {"7 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"- 7", std::nullopt},
        {"--7", std::nullopt},
        {"0x1G", std::nullopt},
        {"0x-1", std::nullopt},
        {"$-1", std::nullopt},
        {"1F", std::nullopt},
        // Outside the signed 32-bit range, in either base.
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x80000000", std::nullopt},
        {"0xFFFFFFFF", std::nullopt},
        {"$100000000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseProfileInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

class IniFileTest : public settings_test::SettingsTest {};

TEST_F(IniFileTest, ReadingAMissingFileGivesDefaultsAndCreatesNothing) {
    {
        // The block ends the object's life before the file is looked for, so a file made by its
        // destructor would be noticed too.
        IniFile ini(file_);
        EXPECT_EQ(ini.FileName(), file_);
        EXPECT_EQ(ini.ReadInteger("Config", "CacheFileSize", 42), 42);
        // Asking for both defaults shows that the answer comes from the argument and not from a
        // fixed value.
        EXPECT_TRUE(ini.ReadBool("Config", "DrawLine", true));
        EXPECT_FALSE(ini.ReadBool("Config", "DrawLine", false));
        EXPECT_EQ(ini.ReadString("Config", "Name", "none"), "none");
    }
    EXPECT_FALSE(FileExists(file_))
        << "neither the object nor its reads nor its deletion make a file";
}

TEST_F(IniFileTest, ValuesLongerThanAnyFirstBufferAreReadWhole) {
    // Cut short, the first text would read as 0 and the second would lose its digits.
    const std::string zeros(600, '0');
    // The first value is 602 characters and ends in "7x", so reading it whole makes it invalid and
    // gives -3. The second gives 42 only if its last two characters arrive.
    WriteFileText(file_, "[Config]\r\nTrailing=" + zeros + "7x\r\nLong=" + zeros + "42\r\n");
    IniFile ini(file_);
    EXPECT_EQ(ini.ReadInteger("Config", "Trailing", -3), -3);
    EXPECT_EQ(ini.ReadInteger("Config", "Long", -3), 42);
    EXPECT_EQ(ini.ReadString("Config", "Long", ""), zeros + "42");
}

// Values up to the bound read whole; one past it reads as missing, however many of its digits
// would make a number, and the keys after it still read.
TEST_F(IniFileTest, ValuesPastTheBoundReadAsMissing) {
    const std::size_t bound = IniFile::MaxValueLength;
    // Exactly the bound in length: bound - 1 zeros and one digit. The next text is one character
    // longer, and reading only its first bound characters would give 0 instead of the default.
    const std::string fits = std::string(bound - 1, '0') + "7";
    const std::string past = std::string(bound, '0') + "7";
    WriteFileText(file_, "[Config]\r\nFits=" + fits + "\r\nPast=" + past +
                             "\r\nHuge=" + std::string(4 * bound, '0') + "9\r\nAfter=42\r\n");
    IniFile ini(file_);
    EXPECT_EQ(ini.ReadInteger("Config", "Fits", -3), 7);
    EXPECT_EQ(ini.ReadString("Config", "Fits", ""), fits);
    EXPECT_EQ(ini.ReadInteger("Config", "Past", -3), -3);
    // The default is true because a value cut down to zeros would read as false.
    EXPECT_EQ(ini.ReadBool("Config", "Past", true), true);
    EXPECT_EQ(ini.ReadString("Config", "Past", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Config", "Huge", -3), -3);
    EXPECT_EQ(ini.ReadInteger("Config", "After", -3), 42);
}

TEST_F(IniFileTest, WritesSignedDecimalAndOneOrZero) {
    {
        IniFile ini(file_);
        ini.WriteInteger("S", "Negative", -1);
        ini.WriteInteger("S", "Lowest", INT_MIN);
        ini.WriteInteger("S", "Size", 256);
        ini.WriteBool("S", "Yes", true);
        ini.WriteBool("S", "No", false);
        ini.WriteString("S", "Text", "hello");
    }
    // The whole text is compared, so the order of the keys, the line ends and the absence of
    // blanks around "=" are part of what is checked.
    EXPECT_EQ(
        ReadFileText(file_),
        "[S]\r\nNegative=-1\r\nLowest=-2147483648\r\nSize=256\r\nYes=1\r\nNo=0\r\nText=hello\r\n");
    IniFile ini(file_);
    // Section and key are asked for in another letter case than they were written in, and must
    // still be found.
    EXPECT_EQ(ini.ReadInteger("s", "lowest", 0), INT_MIN);
    EXPECT_TRUE(ini.ReadBool("S", "YES", false));
    EXPECT_FALSE(ini.ReadBool("S", "no", true));
}

TEST_F(IniFileTest, ARefusedWriteThrowsWithTheFullFileName) {
    // A folder that holds the file's name makes the write fail without depending on access rights.
    ASSERT_TRUE(::CreateDirectoryA(file_.c_str(), nullptr));
    IniFile ini(file_);
    try {
        ini.WriteInteger("Setting", "Gesture1", 5);
        FAIL() << "a folder in the file's place must refuse the write";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + file_);
    }
}

}  // namespace
