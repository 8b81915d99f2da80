#include <gtest/gtest.h>

#include <thread>

#include "app/ClipboardReader.h"
#include "clipboard/ClipboardFixture.h"

namespace {

// Another thread that promises a text rendered on request and then pumps no messages for
// a while, so that a WM_RENDERFORMAT goes unanswered that long.
class SilentPromiser {
public:
    explicit SilentPromiser(DWORD silence) {
        ready_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, silence] {
            HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                            nullptr, nullptr);
            if (::OpenClipboard(window)) {
                ::EmptyClipboard();
                ::SetClipboardData(CF_TEXT, nullptr);
                ::CloseClipboard();
            }
            ::SetEvent(ready_);
            ::Sleep(silence);
            PumpFor(200);
            ::DestroyWindow(window);
        });
        ::WaitForSingleObject(ready_, 5000);
    }
    ~SilentPromiser() {
        thread_.join();
        ::CloseHandle(ready_);
    }

private:
    HANDLE ready_ = nullptr;
    std::thread thread_;
};

TEST(ClipboardReader, ReadsOnItsThreadAndReportsHere) {
    ClipboardUser other;
    ASSERT_TRUE(other.PutText("read elsewhere"));
    TClipboardReader reader;
    std::vector<TClipboardRead> reads;
    reader.OnRead = [&](const TClipboardRead& read) { reads.push_back(read); };
    reader.Request();
    reader.Request();  // under way: one more follows
    EXPECT_TRUE(reader.Busy());
    ASSERT_TRUE(PumpUntil([&] { return !reader.Busy(); }));
    ASSERT_EQ(reads.size(), 2u);
    for (const TClipboardRead& read : reads) {
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(read.text, "read elsewhere");
        EXPECT_EQ(read.sequence, ::GetClipboardSequenceNumber());
        EXPECT_FALSE(read.marked);
    }
}

TEST(ClipboardReader, AnOwnerThatNeverRendersIsGivenUpAndTheClipboardIsFreeAgain) {
    ClipboardUser other;
    TClipboardReader reader;
    std::vector<TClipboardRead> reads;
    reader.OnRead = [&](const TClipboardRead& read) { reads.push_back(read); };
    {
        SilentPromiser promiser(8000);
        const DWORD start = ::GetTickCount();
        reader.Request();
        ASSERT_TRUE(PumpUntil([&] { return !reads.empty(); }, 10000));
        EXPECT_LT(::GetTickCount() - start, 7000u);
        EXPECT_FALSE(reads[0].opened) << "the promised text is not read";
        EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "the clipboard is not left open";
        EXPECT_TRUE(other.PutText("after the promise"));
        reader.Request();
        // Under Wine the next read can wait until the owner pumps again; the one given up
        // then ends too, reporting nothing read.
        ASSERT_TRUE(PumpUntil([&] { return reads.back().opened; }, 15000));
        EXPECT_EQ(reads.back().text, "after the promise");
    }
    for (size_t i = 0; i + 1 < reads.size(); ++i) EXPECT_FALSE(reads[i].opened);
}

}  // namespace
