// "Setting.ini" on a nearly full disk: a save that cannot reach the disk whole reports
// "Unable to write to" and leaves the file as it was, byte for byte, with no copy left
// beside it; with room again, the same save writes every key and keeps the foreign lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "SmallDisk.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "settings/PreferenceForm.h"

namespace {

using settings_test::ReadFileText;
using settings_test::WriteFileText;

class SmallDiskSettingsTest : public settings_test::SettingsTest {
protected:
    std::string BaseFolder(std::string& reason) override { return smalldisk::Folder(reason); }

    void FillLeaving(std::uint64_t leave) { smalldisk::FillLeaving(Filler(), leave); }
    void Unfill() { ::DeleteFileA(Filler().c_str()); }
    std::string Filler() const { return folder_ + "filler.bin"; }

    // The names in the test's folder, the filler's aside.
    std::vector<std::string> FolderNames() const {
        return settings_test::FolderNames(folder_, "filler.bin");
    }

    // A settings file of 4,076 bytes as a user keeps it: the options first, a long block of
    // notes of their own, no gesture section yet; a save makes it longer than 4,096 bytes.
    static std::string UsersFile() {
        std::string text =
            "[Config]\r\nDrawLine=0\r\nShowHint=0\r\nCacheFileSize=512\r\n[Notes]\r\n";
        for (int line = 0; text.size() < 4076 - 200; ++line) {
            text += "Note" + std::to_string(line) + "=kept by hand, every word of it\r\n";
        }
        text += std::string(4076 - 2 - text.size() - 1, 'x').insert(0, ";") + "\r\n";
        return text;
    }
};

std::string ErrorOfSave(const std::string& file) {
    try {
        TPreferenceF::SaveSettings(file);
    } catch (const platform::Exception& error) {
        return error.Message();
    }
    return "";
}

TEST_F(SmallDiskSettingsTest, ASaveThatCannotReachTheDiskWholeLeavesTheFileAsItWas) {
    const std::string before = UsersFile();
    ASSERT_EQ(before.size(), 4076u);
    const struct {
        const char* what;
        std::uint64_t leave;
    } cases[] = {
        {"no room for a second copy", 0},
        {"room for a copy, not for the longer file", 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unfill();
        WriteFileText(file_, before);
        TPreferenceF::LoadSettings(file_);
        GestureActionDefine[gdUp] = 22;
        FillLeaving(c.leave);

        EXPECT_EQ(ErrorOfSave(file_), "Unable to write to " + file_);
        EXPECT_EQ(ReadFileText(file_), before) << "the old file, whole";
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"}) << "no copy is left";
    }

    // With room again the save goes through: every key, and the user's notes kept.
    Unfill();
    EXPECT_EQ(ErrorOfSave(file_), "");
    const std::string after = ReadFileText(file_);
    EXPECT_NE(after.find("[Notes]\r\nNote0=kept by hand, every word of it\r\n"), std::string::npos);
    EXPECT_NE(after.find("\r\n;xxxxxxxx"), std::string::npos);
    EXPECT_NE(after.find("[Setting]\r\nGesture1=22\r\n"), std::string::npos);
    EXPECT_NE(after.find("CacheFileSize=512\r\n"), std::string::npos);
    EXPECT_EQ(after.substr(after.size() - 13), "Gesture8=19\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});
    GestureActionDefine[gdUp] = 5;
    TPreferenceF::LoadSettings(file_);
    EXPECT_EQ(GestureActionDefine[gdUp], 22);
    EXPECT_FALSE(g_b_DrawLine);
}

// The keys are already there and fit; only the user's last lines, notes and a comment after
// the program's sections, are past what the disk can take.
TEST_F(SmallDiskSettingsTest, ASaveThatWouldCutTheLastLinesLeavesTheFileAsItWas) {
    const struct {
        const char* what;
        const char* lastLine;
    } cases[] = {
        {"a note", "Last=kept by hand"},
        {"a comment", "; kept by hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unfill();
        std::string before = settings_test::DefaultFileText;
        before += "[Notes]\r\n";
        while (before.size() < 4090 - 100) before += "; a note of the user's own, kept by hand\r\n";
        const std::string last = std::string(c.lastLine) + "\r\n";
        before += ";" + std::string(4090 - before.size() - last.size() - 3, 'x') + "\r\n" + last;
        ASSERT_EQ(before.size(), 4090u);
        WriteFileText(file_, before);
        // Longer values: the file grows past the page the disk has left by about 80 bytes.
        for (int d = gdUp; d <= gdLeftUp; ++d) GestureActionDefine[d] = -2147483647 - 1;
        g_i_CacheFileSize = -2147483647 - 1;
        FillLeaving(4096);

        EXPECT_EQ(ErrorOfSave(file_), "Unable to write to " + file_);
        EXPECT_EQ(ReadFileText(file_), before) << "the old file, whole";
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"}) << "no copy is left";
    }
}

// As the program ends: the dialog's teardown saves, the failure is shown once, the file
// keeps the gestures of the earlier run, and the next start loads them.
TEST_F(SmallDiskSettingsTest, AnExitOnAFullDiskShowsTheFailureAndKeepsTheGestures) {
    EXEPath = folder_;
    WriteFileText(file_, UsersFile() + "[Setting]\r\nGesture3=10\r\n");
    const std::string before = ReadFileText(file_);
    PreferenceF = platform::Application().CreateForm<TPreferenceF>();
    EXPECT_EQ(GestureActionDefine[gdRight], 10);
    FillLeaving(0);
    platform::Application().DestroyForms();
    PreferenceF = nullptr;
    EXPECT_EQ(shown_, std::vector<std::string>{"Unable to write to " + file_});
    EXPECT_EQ(ReadFileText(file_), before);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});

    GestureActionDefine[gdRight] = 17;
    TPreferenceF::LoadSettings(file_);
    EXPECT_EQ(GestureActionDefine[gdRight], 10) << "not the default gestures";
}

}  // namespace
