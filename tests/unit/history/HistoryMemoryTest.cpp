// A history file whose texts cannot all be held in the process at once: the real history
// window loads and saves it one text at a time, and a load that memory cuts short keeps the
// file at exit. The process's free address space is taken first (reserved, never committed),
// all but a little more than room for two texts, as in a 32-bit process near its end.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "gesture/Actionlist.h"
#include "history/HistoryFile.h"
#include "history/StringList_Window.h"
#include "platform/Application.h"

namespace historytest {
namespace {

constexpr std::size_t TextSize = 24u << 20;  // twelve of them are 288 MB
constexpr std::size_t Block = 64u << 20;

// Reserves the process's free address space, then gives back `blocks` blocks of 64 MB and 64
// of 1 MB (the system's own small needs, a file's open among them, take from those), so that
// little more than that is left to allocate. Released when destroyed.
class AddressSpaceTaken {
public:
    explicit AddressSpaceTaken(int blocks) {
        std::vector<void*> large;
        while (void* at = ::VirtualAlloc(nullptr, Block, MEM_RESERVE, PAGE_NOACCESS)) {
            large.push_back(at);
        }
        std::vector<void*> small;
        while (void* at = ::VirtualAlloc(nullptr, 1u << 20, MEM_RESERVE, PAGE_NOACCESS)) {
            small.push_back(at);
        }
        while (void* at = ::VirtualAlloc(nullptr, 64u << 10, MEM_RESERVE, PAGE_NOACCESS)) {
            reserved_.push_back(at);
        }
        for (std::size_t i = 0; i < large.size(); ++i) {
            if (i < static_cast<std::size_t>(blocks)) {
                ::VirtualFree(large[i], 0, MEM_RELEASE);
            } else {
                reserved_.push_back(large[i]);
            }
        }
        for (std::size_t i = 0; i < small.size(); ++i) {
            if (i < 64) {
                ::VirtualFree(small[i], 0, MEM_RELEASE);
            } else {
                reserved_.push_back(small[i]);
            }
        }
    }
    ~AddressSpaceTaken() {
        for (void* at : reserved_) ::VirtualFree(at, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> reserved_;
};

char Letter(int slot) {
    return static_cast<char>('a' + slot);
}

class HistoryMemoryTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        savedExePath_ = EXEPath;
        savedSaveText_ = g_b_SaveText;
        savedSaveToCache_ = g_b_SaveToCache;
        savedOnException_ = platform::Application().OnException;
        EXEPath = folder_;
        g_b_SaveText = true;
        platform::Application().OnException = [this](const std::string& text) {
            shown_.push_back(text);
        };
        WriteHistory();
    }
    void TearDown() override {
        Destroy();
        taken_.reset();
        EXEPath = savedExePath_;
        g_b_SaveText = savedSaveText_;
        g_b_SaveToCache = savedSaveToCache_;
        platform::Application().OnException = savedOnException_;
        TempFolderTest::TearDown();
    }

    std::string Name() const { return folder_ + "SaveDate.dat"; }
    std::string CopyName() const { return folder_ + "SaveDate.copy"; }

    // Twelve records of 24 MB, slot i's all of letter i, written record by record; and a copy.
    void WriteHistory() {
        HANDLE file = ::CreateFileA(Name().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::uint32_t record = TextSize + 8;
        std::vector<std::uint32_t> offsets;
        for (int i = 0; i < ClipFileIndexCount; ++i) offsets.push_back(64 + i * record);
        Image head;
        head.Header(ClipFileKindHistory, 64 + ClipFileIndexCount * record, offsets);
        DWORD done = 0;
        ::WriteFile(file, head.bytes.data(), 64, &done, nullptr);
        std::string text(TextSize, ' ');
        for (int i = 0; i < ClipFileIndexCount; ++i) {
            Image recordHead;
            recordHead.U32(record).U32(TextSize);
            text.assign(TextSize, Letter(i));
            ASSERT_TRUE(::WriteFile(file, recordHead.bytes.data(), 8, &done, nullptr));
            ASSERT_TRUE(::WriteFile(file, text.data(), TextSize, &done, nullptr));
            ASSERT_EQ(done, TextSize);
        }
        const char zeros[40] = {};
        ::WriteFile(file, zeros, sizeof zeros, &done, nullptr);
        ::CloseHandle(file);
        ASSERT_TRUE(::CopyFileA(Name().c_str(), CopyName().c_str(), FALSE));
    }

    // Leaves room for about two texts, then creates the window as the start-up does.
    TStringListWindow& CreateWithLittleRoom() {
        taken_ = std::make_unique<AddressSpaceTaken>(2);
        window_ = std::make_unique<TStringListWindow>();
        StringListWindow = window_.get();
        window_->DoCreate();
        return *window_;
    }
    void Destroy() {
        window_.reset();
        StringListWindow = nullptr;
    }
    void GiveRoomBack() { taken_.reset(); }

    // Slot i holds its whole text of letter i.
    static bool HoldsItsText(const TClipImage& slot, int i) {
        std::string buffer;
        const std::string& text = slot.ClipText(buffer);
        return text.size() == TextSize && text.find_first_not_of(Letter(i)) == std::string::npos;
    }

    // Whether the history file is still byte for byte the one written at the start.
    bool FileKept() const {
        HANDLE a = ::CreateFileA(Name().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        HANDLE b = ::CreateFileA(CopyName().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        bool same = a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE;
        std::vector<char> x(1u << 20), y(1u << 20);
        while (same) {
            DWORD gotX = 0, gotY = 0;
            same = ::ReadFile(a, x.data(), x.size(), &gotX, nullptr) &&
                   ::ReadFile(b, y.data(), y.size(), &gotY, nullptr) && gotX == gotY &&
                   std::equal(x.begin(), x.begin() + gotX, y.begin());
            if (gotX == 0) break;
        }
        if (a != INVALID_HANDLE_VALUE) ::CloseHandle(a);
        if (b != INVALID_HANDLE_VALUE) ::CloseHandle(b);
        return same;
    }

    std::vector<std::string> shown_;

private:
    std::unique_ptr<AddressSpaceTaken> taken_;
    std::unique_ptr<TStringListWindow> window_;
    std::string savedExePath_;
    bool savedSaveText_ = true;
    bool savedSaveToCache_ = true;
    std::function<void(const std::string&)> savedOnException_;
};

// With the texts in the cache file, the whole history loads and is saved again, although
// twelve texts never fit in memory together.
TEST_F(HistoryMemoryTest, CachedHistoryTooLargeToHoldLoadsAndSavesWhole) {
    g_b_SaveToCache = true;
    TStringListWindow& window = CreateWithLittleRoom();
    EXPECT_EQ(shown_, std::vector<std::string>{});
    EXPECT_EQ(window.UsedSlotCount(), ClipFileIndexCount);
    for (int i = 0; i < ClipFileIndexCount; ++i) EXPECT_TRUE(HoldsItsText(*window.Slot(i), i)) << i;
    Destroy();
    GiveRoomBack();
    EXPECT_TRUE(FileKept()) << "the exit writes the same twelve records";
    EXPECT_FALSE(FileExists(HistoryTempFileName(Name())));
}

// With the texts held in memory, the load runs out of room part way: the failure is shown,
// the slots keep what came in, and the exit leaves the file, with every text, as it was.
TEST_F(HistoryMemoryTest, LoadCutShortByMemoryKeepsTheFileAtExit) {
    g_b_SaveToCache = false;
    TStringListWindow& window = CreateWithLittleRoom();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find("bad_alloc"), std::string::npos) << shown_[0];
    const int loaded = window.UsedSlotCount();
    EXPECT_LT(loaded, ClipFileIndexCount);
    for (int i = 0; i < loaded; ++i) EXPECT_TRUE(HoldsItsText(*window.Slot(i), i)) << i;
    Destroy();
    GiveRoomBack();
    EXPECT_TRUE(FileKept()) << "the texts that did not load stay on disk";
    EXPECT_FALSE(FileExists(HistoryTempFileName(Name())));
}

}  // namespace
}  // namespace historytest
