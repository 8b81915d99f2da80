// The registry class and the start-with-Windows value, on the real HKEY_CURRENT_USER
// of the test's own Wine prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "app/RunValue.h"
#include "platform/Exception.h"
#include "platform/Registry.h"

namespace {

const std::string Exe = "C:\\Program Files\\Brenko Tracelet\\Tracelet.exe";
// Nothing may create this key: the tests that use it depend on opening it failing.
constexpr const char* MissingKey = "Software\\Brenko Tracelet Tests\\No Such Key";

// A value as read back from the registry. For REG_DWORD the data stays empty, so such values are
// compared by type alone.
struct StoredValue {
    DWORD type;
    std::string data;
};

// Works on the real value under RunKeyPath. Each test starts and ends without that value, and one
// that was there before is not put back.
class RunValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        HKEY key = nullptr;
        // RegCreateKeyEx opens the key if it exists and creates it otherwise, so the tests do not
        // depend on earlier use of the account.
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, RunKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        key_.reset(key);
        Remove();
    }
    void TearDown() override { Remove(); }

    // The result is ignored because the value is often not there, which is just the state wanted.
    void Remove() { ::RegDeleteValueA(key_.get(), RunValueName); }
    // The size counts the closing zero, as registry strings are stored with it. The assertion
    // returns from this helper only; the test that called it goes on.
    void Store(DWORD type, const std::string& data) {
        ASSERT_EQ(::RegSetValueExA(key_.get(), RunValueName, 0, type,
                                   reinterpret_cast<const BYTE*>(data.c_str()),
                                   static_cast<DWORD>(data.size() + 1)),
                  ERROR_SUCCESS);
    }
    void StoreDword(DWORD value) {
        ASSERT_EQ(::RegSetValueExA(key_.get(), RunValueName, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
    }
    // Reads past the registry class under test, through Win32 itself. A failed query counts as no
    // value.
    std::optional<StoredValue> Stored() const {
        char data[1024] = {};
        // One byte less than the buffer, so the last zero stays and the text is terminated even if
        // the stored data is not.
        DWORD size = sizeof data - 1;
        DWORD type = 0;
        if (::RegQueryValueExA(key_.get(), RunValueName, nullptr, &type,
                               reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return StoredValue{type, type == REG_DWORD ? std::string() : std::string(data)};
    }

    platform::UniqueHkey key_;
};

// Returns the message of a platform exception, or an empty string when the action throws none, so
// comparing with "" means that it must succeed. Exceptions of other types pass through.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::Exception& error) {
        return error.Message();
    }
    return "";
}

}  // namespace

TEST(RunValueText, NamesThisExecutableWithOrWithoutQuotes) {
    EXPECT_EQ(RunValueText(Exe), "\"" + Exe + "\"");
    // A value names the program if it is the bare path or the path within a pair of quotes. A
    // single quote at either end or an argument after the path makes it something else.
    const struct {
        std::string value;
        bool names;
    } cases[] = {
        {Exe, true},
        {"\"" + Exe + "\"", true},
        // Windows paths ignore letter case: a start from a typed path gives its own.
        {"c:\\program files\\brenko tracelet\\tracelet.exe", true},
        {"\"C:\\PROGRAM FILES\\BRENKO TRACELET\\TRACELET.EXE\"", true},
        {"c:\\program files\\brenko tracelet\\tracelet.ex", false},
        {"\"\"", false},
        {"\"" + Exe, false},
        {Exe + "\"", false},
        {"\"" + Exe + "\" /min", false},
        {"C:\\Other\\Tracelet.exe", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RunValueNamesExe(c.value, Exe), c.names) << c.value;
}

TEST_F(RunValueTest, RegistryReadsTextAndReportsOtherTypes) {
    platform::TRegistry registry(KEY_READ);
    // false means that the key is not created when missing; SetUp has made sure that it exists.
    ASSERT_TRUE(registry.OpenKey(RunKeyPath, false));
    EXPECT_FALSE(registry.ValueExists(RunValueName));
    // Reading a missing value throws, while ValueExists merely answers false.
    EXPECT_EQ(ErrorOf([&] { registry.ReadString(RunValueName); }),
              "Failed to get data for 'Brenko Tracelet'");

    Store(REG_SZ, Exe);
    EXPECT_TRUE(registry.ValueExists(RunValueName));
    EXPECT_EQ(registry.ReadString(RunValueName), Exe);
    Store(REG_EXPAND_SZ, "%SystemRoot%\\x.exe");
    // The text comes back as stored: the variable is not expanded even for REG_EXPAND_SZ.
    EXPECT_EQ(registry.ReadString(RunValueName), "%SystemRoot%\\x.exe");
    StoreDword(7);
    EXPECT_EQ(ErrorOf([&] { registry.ReadString(RunValueName); }),
              "Invalid data type for 'Brenko Tracelet'");
}

TEST_F(RunValueTest, RegistryWithoutItsKeyFindsNothingAndRefusesWrites) {
    platform::TRegistry registry(KEY_ALL_ACCESS);
    // A failed open gives false and no exception. Without a key, looking up and deleting also
    // answer false, and only the write throws.
    EXPECT_FALSE(registry.OpenKey(MissingKey, false));
    EXPECT_FALSE(registry.ValueExists(RunValueName));
    EXPECT_FALSE(registry.DeleteValue(RunValueName));
    EXPECT_EQ(ErrorOf([&] { registry.WriteString(RunValueName, Exe); }),
              "Failed to set data for 'Brenko Tracelet'");
    // Opening without creation never made the key.
    HKEY probe = nullptr;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, MissingKey, 0, KEY_READ, &probe), ERROR_SUCCESS);
}

TEST_F(RunValueTest, StartUpTicksTheBoxOnlyForThisExecutable) {
    // No value at all means an unticked box, not an error.
    EXPECT_FALSE(RunValueRegistered(Exe));
    const struct {
        DWORD type;
        std::string data;
        bool ticked;
    } cases[] = {
        {REG_SZ, Exe, true},
        {REG_SZ, RunValueText(Exe), true},
        {REG_EXPAND_SZ, Exe, true},
        {REG_SZ, "c:\\program files\\brenko tracelet\\tracelet.exe", true},
        {REG_EXPAND_SZ, "\"C:\\PROGRAM FILES\\Brenko Tracelet\\tracelet.EXE\"", true},
        {REG_SZ, "C:\\Other\\Tracelet.exe", false},
        {REG_SZ, "", false},
    };
    for (const auto& c : cases) {
        // Storing overwrites the previous row's value and type, so nothing has to be removed
        // between rows.
        Store(c.type, c.data);
        EXPECT_EQ(RunValueRegistered(Exe), c.ticked) << c.data;
    }
    // A value of the wrong type is reported as an error and not taken for an unticked box.
    StoreDword(1);
    EXPECT_EQ(ErrorOf([] { RunValueRegistered(Exe); }), "Invalid data type for 'Brenko Tracelet'");
    // The number is still stored under the normal key, where this call would throw; false shows
    // that the given key was used and that its absence is no error.
    EXPECT_FALSE(RunValueRegistered(Exe, MissingKey));
}

TEST_F(RunValueTest, CloseMakesTheValueMatchTheBox) {
    const std::string quoted = RunValueText(Exe);
    // An empty before or after stands for no value in the registry. Ticked rows end with a value
    // that names the program, unticked rows with none, whatever the type was.
    const struct {
        std::optional<StoredValue> before;
        bool ticked;
        std::optional<StoredValue> after;
    } cases[] = {
        {std::nullopt, false, std::nullopt},
        {std::nullopt, true, StoredValue{REG_SZ, quoted}},
        // A value that already names this program is left as it is (its type shows no write).
        {StoredValue{REG_EXPAND_SZ, Exe}, true, StoredValue{REG_EXPAND_SZ, Exe}},
        {StoredValue{REG_EXPAND_SZ, quoted}, true, StoredValue{REG_EXPAND_SZ, quoted}},
        {StoredValue{REG_SZ, "C:\\Other\\Tracelet.exe"}, true, StoredValue{REG_SZ, quoted}},
        // This executable in other letter case is the user's value: kept when ticked.
        {StoredValue{REG_SZ, "c:\\program files\\brenko tracelet\\tracelet.exe"}, true,
         StoredValue{REG_SZ, "c:\\program files\\brenko tracelet\\tracelet.exe"}},
        {StoredValue{REG_SZ, "\"C:\\PROGRAM FILES\\BRENKO TRACELET\\TRACELET.EXE\""}, true,
         StoredValue{REG_SZ, "\"C:\\PROGRAM FILES\\BRENKO TRACELET\\TRACELET.EXE\""}},
        {StoredValue{REG_SZ, "c:\\program files\\brenko tracelet\\tracelet.exe"}, false,
         std::nullopt},
        {StoredValue{REG_SZ, Exe}, false, std::nullopt},
        {StoredValue{REG_DWORD, ""}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Clears the last row's result, since a row without a before value relies on finding
        // nothing.
        Remove();
        if (c.before) {
            if (c.before->type == REG_DWORD) {
                // The number itself does not matter: unticking has to delete the value without
                // reading it as text.
                StoreDword(3);
            } else {
                Store(c.before->type, c.before->data);
            }
        }
        ApplyRunValue(c.ticked, Exe);
        const auto after = Stored();
        // Stops the test on a mismatch, because c.after is dereferenced below whenever a value was
        // found.
        ASSERT_EQ(after.has_value(), c.after.has_value()) << c.ticked;
        if (after) {
            // Tells a kept value from a rewritten one: a write would turn REG_EXPAND_SZ into
            // REG_SZ even where the text stays the same.
            EXPECT_EQ(after->type, c.after->type);
            EXPECT_EQ(after->data, c.after->data);
        }
    }
}

TEST_F(RunValueTest, CloseFailsWhereTheValueCannotBeWritten) {
    StoreDword(3);
    // Ticking has to read the present value first, and a number there stops it. The value must
    // then still be the number, not half replaced.
    EXPECT_EQ(ErrorOf([] { ApplyRunValue(true, Exe); }), "Invalid data type for 'Brenko Tracelet'");
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->type, static_cast<DWORD>(REG_DWORD));

    // Without the key: an unticked box changes nothing, a ticked one cannot be kept.
    EXPECT_EQ(ErrorOf([] { ApplyRunValue(false, Exe, MissingKey); }), "");
    // With no key to write to, the failure must reach the caller instead of being lost.
    EXPECT_EQ(ErrorOf([] { ApplyRunValue(true, Exe, MissingKey); }),
              "Failed to set data for 'Brenko Tracelet'");
}
