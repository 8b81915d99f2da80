// LoadSettings and SaveSettings on real files in a fresh folder.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SettingsFixture.h"
#include "gesture/Actionlist.h"
#include "platform/Exception.h"
#include "settings/PreferenceForm.h"

namespace {

using settings_test::DefaultFileText;
using settings_test::FileExists;
using settings_test::FolderExists;
using settings_test::HoldWithoutSharing;
using settings_test::ReadFileText;
using settings_test::WriteFileText;

// Checks how LoadSettings and SaveSettings carry the gesture map and nine options between the
// globals and an ini file, including number parsing, name matching and refused writes. Files are
// written and read back as raw bytes, and saves are compared by their whole text, so key order and
// foreign lines count as well as values. The globals are the shared state: a key that is missing
// or holds no integer leaves its global alone, so earlier values matter. The exception is entry
// gdDefault, which has no key and is 0 after a load.
class SettingsFileTest : public settings_test::SettingsTest {};

// Entry d is the action for direction d: entry 0 has no key, and entries 1 to 8 match Gesture1=5
// to Gesture8=19 in DefaultFileText. The index is printed to tell which direction failed.
void ExpectInitialGestures() {
    const int expected[GestureDirectionCount] = {0, 5, 14, 17, 10, 9, 21, 23, 19};
    for (int d = 0; d < GestureDirectionCount; ++d)
        EXPECT_EQ(GestureActionDefine[d], expected[d]) << d;
}

// The nine options at their initial values, SaveText as given.
void ExpectInitialOptions(bool saveText = true) {
    EXPECT_FALSE(g_b_Transparent);
    EXPECT_FALSE(g_b_ClearClipboard);
    EXPECT_TRUE(g_b_UseMouseWheel);
    EXPECT_TRUE(g_b_SaveToCache);
    EXPECT_TRUE(g_b_AutoAddClipboard);
    EXPECT_EQ(g_b_SaveText, saveText);
    EXPECT_TRUE(g_b_ShowHint);
    EXPECT_TRUE(g_b_DrawLine);
    EXPECT_EQ(g_i_CacheFileSize, 256);
}

TEST_F(SettingsFileTest, WithoutAFileTheGlobalsKeepTheirValuesAndTheSaveWritesEveryKey) {
    TPreferenceF::LoadSettings(file_);
    EXPECT_FALSE(FileExists(file_)) << "loading never creates the file";
    ExpectInitialGestures();
    ExpectInitialOptions();

    TPreferenceF::SaveSettings(file_);
    EXPECT_EQ(ReadFileText(file_), DefaultFileText);
}

TEST_F(SettingsFileTest, AFileWithOneOptionChangesOnlyThatOneAndTheSaveAddsTheRest) {
    // SaveText starts as true, so the 0 shows a change; the line also stays first in its section
    // after the save, ahead of Transparent.
    WriteFileText(file_, "[Config]\r\nSaveText=0\r\n");
    TPreferenceF::LoadSettings(file_);
    ExpectInitialGestures();
    ExpectInitialOptions(/*saveText=*/false);

    TPreferenceF::SaveSettings(file_);
    // New keys go to the end of their section, a new section to the end of the file.
    EXPECT_EQ(ReadFileText(file_),
              "[Config]\r\n"
              "SaveText=0\r\n"
              "Transparent=0\r\n"
              "ClearClipboard=0\r\n"
              "UseMouseWheel=1\r\n"
              "SaveToCache=1\r\n"
              "gAutoAddClipboard=1\r\n"
              "ShowHint=1\r\n"
              "DrawLine=1\r\n"
              "CacheFileSize=256\r\n"
              "[Setting]\r\n"
              "Gesture1=5\r\n"
              "Gesture2=14\r\n"
              "Gesture3=17\r\n"
              "Gesture4=10\r\n"
              "Gesture5=9\r\n"
              "Gesture6=21\r\n"
              "Gesture7=23\r\n"
              "Gesture8=19\r\n");
}

TEST_F(SettingsFileTest, ValueTextsAsTheFileHoldsThem) {
    // The same text under a boolean that starts true, one that starts false and
    // the integer: no integer leaves all three as they were.
    struct Case {
        const char* text;
        bool isInteger;
        int value;
    };
    // A leading space, a plus sign and the hex forms $ and 0x are read as numbers, while trailing
    // letters spoil the whole text, so 12abc is not 12. The range is that of a signed 32-bit int:
    // -2147483648 is taken, 2147483648 is one too many, and 4294967296 must not wrap round to 0.
    const Case cases[] = {
        {"2", true, 2},           {"-1", true, -1},
        {"1", true, 1},           {"0", true, 0},
        {"0x0", true, 0},         {"true", false, 0},
        {"yes", false, 0},        {"", false, 0},
        {" 7", true, 7},          {"+7", true, 7},
        {"$1F", true, 31},        {"0x1f", true, 31},
        {"12abc", false, 0},      {"4294967296", false, 0},
        {"2147483648", false, 0}, {"-2147483648", true, INT_MIN},
        {"5000", true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.text + "\"");
        WriteFileText(file_, std::string("[Config]\r\nDrawLine=") + c.text + "\r\nTransparent=" +
                                 c.text + "\r\nCacheFileSize=" + c.text + "\r\n");
        // Set anew for each case, as the load leaves them alone when the text is no integer: "yes"
        // must end as true, false and 256, while "-1" gives true, true and -1.
        g_b_DrawLine = true;
        g_b_Transparent = false;
        g_i_CacheFileSize = 256;
        TPreferenceF::LoadSettings(file_);
        EXPECT_EQ(g_b_DrawLine, c.isInteger ? c.value != 0 : true);
        EXPECT_EQ(g_b_Transparent, c.isInteger ? c.value != 0 : false);
        EXPECT_EQ(g_i_CacheFileSize, c.isInteger ? c.value : 256);
    }
}

TEST_F(SettingsFileTest, NamesMatchInAnyCaseAndForeignLinesSurviveASave) {
    WriteFileText(file_,
                  "; kept by hand\r\n"
                  "[other]\r\n"
                  "Colour=blue\r\n"
                  "[setting]\r\n"
                  "gesture3=0\r\n"
                  "Unused=abc\r\n"
                  "[CONFIG]\r\n"
                  "; options\r\n"
                  "drawline=0\r\n"
                  "USEMOUSEWHEEL=0\r\n"
                  "gautoaddclipboard=0\r\n");
    TPreferenceF::LoadSettings(file_);
    EXPECT_EQ(GestureActionDefine[gdRight], 0) << "Right maps to Default";
    EXPECT_FALSE(g_b_DrawLine);
    EXPECT_FALSE(g_b_UseMouseWheel);
    EXPECT_FALSE(g_b_AutoAddClipboard);
    EXPECT_TRUE(g_b_ShowHint);

    // Changed after the load so that the save has something to replace: drawline=0 becomes
    // drawline=1 under the file's own spelling, while the missing Gesture1 is added after
    // Unused=abc, the last line of [setting].
    g_b_DrawLine = true;
    TPreferenceF::SaveSettings(file_);
    // Keys found in another case are replaced where they stand, never doubled.
    EXPECT_EQ(ReadFileText(file_),
              "; kept by hand\r\n"
              "[other]\r\n"
              "Colour=blue\r\n"
              "[setting]\r\n"
              "gesture3=0\r\n"
              "Unused=abc\r\n"
              "Gesture1=5\r\n"
              "Gesture2=14\r\n"
              "Gesture4=10\r\n"
              "Gesture5=9\r\n"
              "Gesture6=21\r\n"
              "Gesture7=23\r\n"
              "Gesture8=19\r\n"
              "[CONFIG]\r\n"
              "; options\r\n"
              "drawline=1\r\n"
              "USEMOUSEWHEEL=0\r\n"
              "gautoaddclipboard=0\r\n"
              "Transparent=0\r\n"
              "ClearClipboard=0\r\n"
              "SaveToCache=1\r\n"
              "SaveText=1\r\n"
              "ShowHint=1\r\n"
              "CacheFileSize=256\r\n");
}

// A hand-edited value of a megabyte leaves its global as it was; the rest of the file loads.
TEST_F(SettingsFileTest, AHugeValueCountsAsNoNumberAndTheRestLoads) {
    // Read as numbers these would be 3 and 0, so a parser that accepted them would change Gesture1
    // from 5 and turn SaveText off. Gesture2 and DrawLine stand after the long lines and show that
    // reading goes on past them.
    WriteFileText(file_, "[Setting]\r\nGesture1=" + std::string(1024 * 1024, '0') +
                             "3\r\nGesture2=7\r\n[Config]\r\nSaveText=" +
                             std::string(1024 * 1024, '0') + "\r\nDrawLine=0\r\n");
    TPreferenceF::LoadSettings(file_);
    EXPECT_EQ(GestureActionDefine[1], 5);
    EXPECT_EQ(GestureActionDefine[2], 7);
    EXPECT_TRUE(g_b_SaveText);
    EXPECT_FALSE(g_b_DrawLine);
}

TEST_F(SettingsFileTest, OnlyTheLowerCaseKeyNamesTheAutoAddOption) {
    // Names match in any case, but the leading g is part of this one: without it the line is a
    // foreign key, and its 0 leaves the option on.
    WriteFileText(file_, "[Config]\r\nAutoAddClipboard=0\r\n");
    TPreferenceF::LoadSettings(file_);
    EXPECT_TRUE(g_b_AutoAddClipboard);
}

// Neither the load nor the save checks a range: 99 and -5 are stored as they are and stay in the
// file, and a cache size of 0 is kept, not replaced by 256.
TEST_F(SettingsFileTest, GestureValuesAreStoredAndWrittenBackUnchecked) {
    WriteFileText(file_,
                  "[Setting]\r\n"
                  "Gesture0=7\r\n"
                  "Gesture2=99\r\n"
                  "Gesture5=-5\r\n"
                  "[Config]\r\n"
                  "CacheFileSize=0\r\n");
    // Neither this 3 nor the file's Gesture0=7 may remain, as the load sets the entry to 0. The
    // save treats the Gesture0 line as foreign text, so it still reads 7 when the global holds 4.
    GestureActionDefine[gdDefault] = 3;
    TPreferenceF::LoadSettings(file_);
    EXPECT_EQ(GestureActionDefine[gdDefault], 0) << "Gesture0 is no key of the map";
    EXPECT_EQ(GestureActionDefine[gdRightUp], 99);
    EXPECT_EQ(GestureActionDefine[gdDown], -5);
    EXPECT_EQ(GestureActionDefine[gdRight], 17);
    EXPECT_EQ(g_i_CacheFileSize, 0);

    GestureActionDefine[gdDefault] = 4;  // never written, whatever it holds
    TPreferenceF::SaveSettings(file_);
    EXPECT_EQ(ReadFileText(file_),
              "[Setting]\r\n"
              "Gesture0=7\r\n"
              "Gesture2=99\r\n"
              "Gesture5=-5\r\n"
              "Gesture1=5\r\n"
              "Gesture3=17\r\n"
              "Gesture4=10\r\n"
              "Gesture6=21\r\n"
              "Gesture7=23\r\n"
              "Gesture8=19\r\n"
              "[Config]\r\n"
              "CacheFileSize=0\r\n"
              "Transparent=0\r\n"
              "ClearClipboard=0\r\n"
              "UseMouseWheel=1\r\n"
              "SaveToCache=1\r\n"
              "gAutoAddClipboard=1\r\n"
              "SaveText=1\r\n"
              "ShowHint=1\r\n"
              "DrawLine=1\r\n");
}

TEST_F(SettingsFileTest, WhatOneRunSavesTheNextLoads) {
    // Entry 0 has to be 0 here, since it is never saved and a load sets it to 0. The others differ
    // from their initial values, with a zero, a negative and a large number among them.
    const int map[GestureDirectionCount] = {0, 23, 1, 0, 22, -1, 1000, 6, 2};
    for (int d = 0; d < GestureDirectionCount; ++d) GestureActionDefine[d] = map[d];
    g_b_Transparent = true;
    g_b_ClearClipboard = true;
    g_b_UseMouseWheel = false;
    g_b_SaveToCache = false;
    g_b_AutoAddClipboard = false;
    g_b_SaveText = false;
    g_b_ShowHint = false;
    g_b_DrawLine = false;
    g_i_CacheFileSize = -7;
    TPreferenceF::SaveSettings(file_);

    // Back to the initial values, so that a key missed by the save or the load shows below as a
    // wrong value.
    const int initial[GestureDirectionCount] = {0, 5, 14, 17, 10, 9, 21, 23, 19};
    for (int d = 0; d < GestureDirectionCount; ++d) GestureActionDefine[d] = initial[d];
    g_b_Transparent = g_b_ClearClipboard = false;
    g_b_UseMouseWheel = g_b_SaveToCache = g_b_AutoAddClipboard = g_b_SaveText = g_b_ShowHint =
        g_b_DrawLine = true;
    g_i_CacheFileSize = 256;
    TPreferenceF::LoadSettings(file_);

    for (int d = 0; d < GestureDirectionCount; ++d) EXPECT_EQ(GestureActionDefine[d], map[d]) << d;
    EXPECT_TRUE(g_b_Transparent);
    EXPECT_TRUE(g_b_ClearClipboard);
    EXPECT_FALSE(g_b_UseMouseWheel);
    EXPECT_FALSE(g_b_SaveToCache);
    EXPECT_FALSE(g_b_AutoAddClipboard);
    EXPECT_FALSE(g_b_SaveText);
    EXPECT_FALSE(g_b_ShowHint);
    EXPECT_FALSE(g_b_DrawLine);
    EXPECT_EQ(g_i_CacheFileSize, -7);
}

// Root writes to read-only files, so the refusal comes from a file held open
// without sharing or from a folder in the file's place. The save is whole or
// nothing: one error, and no key of it reaches the file.
TEST_F(SettingsFileTest, ARefusedWriteEndsTheSaveWithOneErrorAndLeavesTheFileAsItWas) {
    const std::string oldText = "[Config]\r\nSaveText=0\r\n";
    WriteFileText(file_, oldText);
    // Both globals now differ from the file, so a save that got through in part would show as
    // SaveText=1 or a Gesture1=22 line.
    g_b_SaveText = true;
    GestureActionDefine[gdUp] = 22;
    int raised = 0;
    {
        // The handle lives only for this block: ReadFileText and the load below need the file free
        // again.
        platform::UniqueFile held = HoldWithoutSharing(file_);
        ASSERT_TRUE(held);
        try {
            TPreferenceF::SaveSettings(file_);
        } catch (const platform::Exception& error) {
            ++raised;
            EXPECT_EQ(error.Message(), "Unable to write to " + file_);
        }
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ReadFileText(file_), oldText);
    // Nothing refused is held back to reach the file later.
    g_b_SaveText = true;
    // SaveText comes back as 0 from the file, while Gesture1 is not in it, so the 22 stays in
    // memory only.
    TPreferenceF::LoadSettings(file_);
    EXPECT_FALSE(g_b_SaveText);
    EXPECT_EQ(GestureActionDefine[gdUp], 22);
    EXPECT_EQ(ReadFileText(file_), oldText);
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceRefusesTheSave) {
    ASSERT_TRUE(::CreateDirectoryA(file_.c_str(), nullptr));
    try {
        TPreferenceF::SaveSettings(file_);
        FAIL() << "the save must raise";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + file_);
    }
    EXPECT_TRUE(FolderExists(file_));
    TPreferenceF::LoadSettings(file_);  // reads defaults, raises nothing
    ExpectInitialGestures();
}

}  // namespace
