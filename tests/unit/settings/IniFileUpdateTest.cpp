// A profile file written whole or not at all, on real files: Wine finds file names in
// any letter case, so the file, its copy and a copy left by an earlier run are each
// one file whatever case they were written in.
#include "platform/IniFileUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "platform/IniFile.h"
#include "platform/Exception.h"

namespace {

using platform::IniFileUpdate;
using settings_test::FileExists;
using settings_test::FolderExists;
using settings_test::ReadFileText;
using settings_test::WriteFileText;

class IniFileUpdateTest : public settings_test::SettingsTest {
protected:
    // The names in the test's folder, as the disk holds them.
    std::vector<std::string> FolderNames() const {
        return settings_test::FolderNames(folder_);
    }

    std::string ErrorOfCommit(IniFileUpdate& update) {
        try {
            update.Commit();
        } catch (const platform::Exception& error) {
            return error.Message();
        }
        return "";
    }
};

TEST_F(IniFileUpdateTest, TheCopyLiesBesideTheFileAndIsGoneAfterTheCommit) {
    IniFileUpdate update(file_);
    EXPECT_EQ(update.CopyName(), file_ + ".tmp");
    update.WriteInteger("Config", "CacheFileSize", -5);
    update.WriteBool("Config", "DrawLine", false);
    update.WriteString("Other", "Name", "text");
    EXPECT_FALSE(FileExists(file_)) << "nothing is written before the commit";
    EXPECT_EQ(ErrorOfCommit(update), "");
    EXPECT_EQ(ReadFileText(file_),
              "[Config]\r\nCacheFileSize=-5\r\nDrawLine=0\r\n[Other]\r\nName=text\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});
}

TEST_F(IniFileUpdateTest, AFileInOtherLetterCaseIsReplacedNotDoubled) {
    WriteFileText(folder_ + "setting.INI", "; mine\r\n[config]\r\ndrawline=1\r\n");
    IniFileUpdate update(file_);
    update.WriteBool("Config", "DrawLine", false);
    EXPECT_EQ(ErrorOfCommit(update), "");
    const std::vector<std::string> names = FolderNames();
    ASSERT_EQ(names.size(), 1u) << "one settings file, no copy";
    EXPECT_EQ(::lstrcmpiA(names[0].c_str(), "Setting.ini"), 0) << names[0];
    EXPECT_EQ(ReadFileText(file_), "; mine\r\n[config]\r\ndrawline=0\r\n");
}

TEST_F(IniFileUpdateTest, ACopyLeftByAnEarlierRunIsReplaced) {
    const std::string before = "[Config]\r\nShowHint=0\r\n";
    WriteFileText(file_, before);
    WriteFileText(folder_ + "SETTING.INI.TMP", "[Broken]\r\nhalf a li");
    IniFileUpdate update(file_);
    update.WriteBool("Config", "ShowHint", true);
    EXPECT_EQ(ErrorOfCommit(update), "");
    EXPECT_EQ(ReadFileText(file_), "[Config]\r\nShowHint=1\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});

    // The same without a file: the copy left behind is no part of the new one.
    ::DeleteFileA(file_.c_str());
    WriteFileText(folder_ + "Setting.ini.tmp", "[Broken]\r\nhalf a li");
    IniFileUpdate fresh(file_);
    fresh.WriteBool("Config", "ShowHint", false);
    EXPECT_EQ(ErrorOfCommit(fresh), "");
    EXPECT_EQ(ReadFileText(file_), "[Config]\r\nShowHint=0\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});
}

// Lines of a hand-edited file that the profile functions read in their own way still
// let the save through, and the key then reads as written.
TEST_F(IniFileUpdateTest, HandEditedLinesOfTheWrittenKeyDoNotStopTheSave) {
    const char* const files[] = {
        "[Config]\r\nDrawLine\r\nShowHint=0\r\n",
        "[Config]\r\nDrawLine=1\r\nShowHint=0\r\nDrawLine=1\r\n",
        "[Config]\r\n  DrawLine =  1 \r\nShowHint=0\r\n[config]\r\nDrawLine=1\r\n",
        "[Config]\r\nShowHint=0\r\nDrawLine=1",
        "; colour = blue \r\n[Config]\r\n  ;  DrawLine = 1 , the old value\r\nShowHint = 0\r\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        WriteFileText(file_, text);
        IniFileUpdate update(file_);
        update.WriteBool("Config", "DrawLine", false);
        EXPECT_EQ(ErrorOfCommit(update), "");
        const platform::IniFile ini(file_);
        EXPECT_FALSE(ini.ReadBool("Config", "DrawLine", true));
        EXPECT_FALSE(ini.ReadBool("Config", "ShowHint", true));
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"Setting.ini"});
    }
}

TEST_F(IniFileUpdateTest, ACopyThatCannotBeMadeLeavesTheFileAsItWas) {
    const std::string before = "[Config]\r\nShowHint=0\r\n";
    WriteFileText(file_, before);
    ASSERT_TRUE(::CreateDirectoryA((file_ + ".tmp").c_str(), nullptr));
    IniFileUpdate update(file_);
    update.WriteBool("Config", "ShowHint", true);
    EXPECT_EQ(ErrorOfCommit(update), "Unable to write to " + file_);
    EXPECT_EQ(ReadFileText(file_), before);
    EXPECT_TRUE(FolderExists(file_ + ".tmp")) << "a folder of the user's is not removed";
}

}  // namespace
