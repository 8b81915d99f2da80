// The real history window reads "SaveDate.dat" when it is created and writes it when it is
// destroyed, each only while SaveText is on at that moment; loaded texts are stored as new
// clipboard texts are, in the cache file or in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "gesture/Actionlist.h"
#include "history/HistoryFile.h"
#include "history/StringList_Window.h"

namespace historytest {
namespace {

using Texts = std::vector<std::string>;

class HistoryWindowFileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        savedExePath_ = EXEPath;
        savedSaveText_ = g_b_SaveText;
        savedSaveToCache_ = g_b_SaveToCache;
        EXEPath = folder_;
    }
    void TearDown() override {
        Destroy();
        EXEPath = savedExePath_;
        g_b_SaveText = savedSaveText_;
        g_b_SaveToCache = savedSaveToCache_;
        TempFolderTest::TearDown();
    }

    // Creates the window as the entry point does at start-up.
    TStringListWindow& Create() {
        window_ = std::make_unique<TStringListWindow>();
        StringListWindow = window_.get();
        window_->DoCreate();
        return *window_;
    }
    // Destroys it as the end of the run does.
    void Destroy() {
        window_.reset();
        StringListWindow = nullptr;
    }

    Texts SlotTexts() const {
        Texts texts;
        for (int i = 0; i < HistorySlotCount; ++i) texts.push_back(window_->Slot(i)->GetClipText());
        return texts;
    }
    static Texts Padded(Texts texts) {
        texts.resize(HistorySlotCount);
        return texts;
    }

    std::string Name() const { return folder_ + "SaveDate.dat"; }

    // A file of an earlier run, its texts in slots 0 and 3.
    Bytes WriteEarlierRun() {
        HistoryTexts texts;
        texts[0] = "earlier one";
        texts[3] = "earlier two";
        EXPECT_TRUE(SaveHistoryFile(Name(), texts));
        return ReadFileBytes(Name());
    }

private:
    std::unique_ptr<TStringListWindow> window_;
    std::string savedExePath_;
    bool savedSaveText_ = true;
    bool savedSaveToCache_ = true;
};

TEST_F(HistoryWindowFileTest, SaveTextAtStartUpAndAtExitDecideLoadAndSave) {
    struct Case {
        bool atStart, atExit;
        Texts loaded;  // the slots after creation
        Texts saved;   // the file after destruction; empty: the earlier run's file untouched
    };
    const Case cases[] = {
        {true, true, {"earlier one", "earlier two"}, {"earlier one", "earlier two", "this run"}},
        {true, false, {"earlier one", "earlier two"}, {}},
        {false, true, {}, {"this run"}},
        {false, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("SaveText ") + (c.atStart ? "on" : "off") + " at start-up, " +
                     (c.atExit ? "on" : "off") + " at exit");
        const Bytes earlier = WriteEarlierRun();
        g_b_SaveToCache = true;
        g_b_SaveText = c.atStart;
        TStringListWindow& window = Create();
        EXPECT_EQ(SlotTexts(), Padded(c.loaded));
        EXPECT_EQ(window.UsedSlotCount(), static_cast<int>(c.loaded.size()));

        // A new clipboard text of this run, held in the cache file.
        window.FindFreeSlot()->SetClipText("this run");
        g_b_SaveText = c.atExit;
        Destroy();
        EXPECT_FALSE(FileExists(g_s_TempFileName)) << "the cache file is gone after the save";
        if (c.saved.empty()) {
            EXPECT_EQ(ReadFileBytes(Name()), earlier);
        } else {
            EXPECT_EQ(LoadHistoryFile(Name()), c.saved);
        }
    }
}

// Loading as new clipboard texts are stored: with the cache option on, the first text
// creates "Temp.dat" and the three take cache indices 0 to 2; with it off, none is created.
TEST_F(HistoryWindowFileTest, LoadedTextsGoToTheCacheOrToMemoryAsTheOptionSays) {
    for (bool toCache : {true, false}) {
        SCOPED_TRACE(toCache ? "SaveToCache on" : "SaveToCache off");
        HistoryTexts texts;
        texts[1] = "abc";
        texts[4] = "hello";
        texts[11] = "xy";
        ASSERT_TRUE(SaveHistoryFile(Name(), texts));
        g_b_SaveText = true;
        g_b_SaveToCache = toCache;
        TStringListWindow& window = Create();

        EXPECT_EQ(SlotTexts(), Padded({"abc", "hello", "xy"}));
        EXPECT_EQ(FileExists(g_s_TempFileName), toCache);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(window.Slot(i)->FInMemory, !toCache) << i;
            EXPECT_EQ(window.Slot(i)->FCacheIndex, toCache ? i : -1) << i;
        }
        if (toCache) {
            EXPECT_EQ(TempFileBytes(), CacheImage(98, {64, 75, 88})
                                           .Record("abc")
                                           .Record("hello")
                                           .Record("xy")
                                           .Zeros(40)
                                           .bytes);
        }
        Destroy();
        EXPECT_EQ(LoadHistoryFile(Name()), (Texts{"abc", "hello", "xy"}));
    }
}

// The save reads the texts through the cache file before the teardown closes and deletes it;
// a text the cache lost gives the empty text and no record.
TEST_F(HistoryWindowFileTest, SaveReadsCachedTextsBeforeTheCacheFileGoes) {
    g_b_SaveText = true;
    g_b_SaveToCache = true;
    TStringListWindow& window = Create();
    window.FindFreeSlot()->SetClipText("abc");
    window.FindFreeSlot()->SetClipText("lost");
    window.FindFreeSlot()->SetClipText("hello");
    CacheFree(window.Slot(1)->FCacheIndex);  // the record behind slot 1 is gone
    ASSERT_EQ(window.Slot(1)->GetClipText(), "");
    Destroy();

    Image expected;
    expected.Header(ClipFileKindHistory, 88, {64, 0, 75}).Record("abc").Record("hello").Zeros(40);
    EXPECT_EQ(ReadFileBytes(Name()), expected.bytes);
    EXPECT_FALSE(FileExists(g_s_TempFileName));
}

// Another process holds the history file without sharing while the program starts: nothing
// loads, and the exit leaves the earlier run's texts in the file instead of replacing them.
TEST_F(HistoryWindowFileTest, AFileThatCouldNotBeReadAtStartUpIsKeptAtExit) {
    const Bytes earlier = WriteEarlierRun();
    g_b_SaveText = true;
    g_b_SaveToCache = true;
    HANDLE held = ::CreateFileA(Name().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TStringListWindow& window = Create();
    ::CloseHandle(held);
    EXPECT_EQ(window.UsedSlotCount(), 0);

    window.FindFreeSlot()->SetClipText("this run");
    Destroy();
    EXPECT_EQ(ReadFileBytes(Name()), earlier);
    EXPECT_FALSE(FileExists(g_s_TempFileName));
}

// Another process holds "Temp.dat" for a moment while a store compacts it, so the reopen
// fails; once it has let go, a paste still gets each text and the exit saves them all.
TEST_F(HistoryWindowFileTest, AFailedReopenCostsNoText) {
    g_b_SaveText = true;
    g_b_SaveToCache = true;
    TStringListWindow& window = Create();
    window.FindFreeSlot()->SetClipText("abc");
    HANDLE held = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), g_h_TempFile, ::GetCurrentProcess(), &held,
                                  0, FALSE, DUPLICATE_SAME_ACCESS));
    g_i_CacheFileSize = 0;
    window.FindFreeSlot()->SetClipText("hello");
    ASSERT_EQ(g_h_TempFile, INVALID_HANDLE_VALUE) << "the reopen failed";
    ::CloseHandle(held);

    EXPECT_EQ(window.Slot(0)->GetClipText(), "abc") << "what a paste puts on the clipboard";
    EXPECT_EQ(window.Slot(1)->GetClipText(), "hello");
    Destroy();
    EXPECT_EQ(LoadHistoryFile(Name()), (Texts{"abc", "hello"}));
}

}  // namespace
}  // namespace historytest
