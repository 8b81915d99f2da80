/*
 * Exercises the clipboard reader against a real clipboard, with the tests in the role of the
 * window thread that asks for a text and pumps messages until OnRead has delivered it. A second
 * thread can own the clipboard with a text that is only promised, so that the reader meets an
 * owner that is slow or does not answer. The tests look at what was reported, at how long it took
 * and at whether any window still has the clipboard open in the meantime.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/ClipboardReader.h"
#include "clipboard/ClipboardFixture.h"

namespace {

// Another thread that promises a text rendered on request. Silent: it then pumps no
// messages for a while. Otherwise it pumps, but takes that while to render the text.
class Promiser {
public:
    // Returns once the thread has signalled ready_, so the promise stands on the clipboard before
    // the test asks for a read. The wait ends after 5 seconds in any case, and the event is
    // signalled even if the clipboard could not be opened.
    Promiser(bool silent, DWORD pause) {
        ready_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, silent, pause] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &Promiser::Proc;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.lpszClassName = "TraceletPromiser";
            ::RegisterClassA(&wc);
            HWND window = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                            nullptr, wc.hInstance, nullptr);
            ::SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(pause));
            // EmptyClipboard makes this window the owner, and the null handle given for CF_TEXT
            // then means delayed rendering: Windows sends WM_RENDERFORMAT here when somebody asks
            // for the text.
            if (::OpenClipboard(window)) {
                ::EmptyClipboard();
                ::SetClipboardData(CF_TEXT, nullptr);
                ::CloseClipboard();
            }
            ::SetEvent(ready_);
            if (silent) ::Sleep(pause);
            PumpFor(silent ? 200 : pause * 2);
            ::DestroyWindow(window);
        });
        ::WaitForSingleObject(ready_, 5000);
    }
    ~Promiser() {
        // The thread signals ready_, so it must have ended before the handle is closed. The join
        // lasts until its pumping is over.
        thread_.join();
        ::CloseHandle(ready_);
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Whoever asked for the text is held up during this sleep, since the request is a sent
        // message.
        if (msg == WM_RENDERFORMAT) {
            ::Sleep(static_cast<DWORD>(::GetWindowLongPtrA(window, GWLP_USERDATA)));
            return 0;  // renders nothing
        }
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }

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

TEST(ClipboardReader, AnOwnerThatPumpsNoMessagesIsAwaitedWithTheClipboardClosed) {
    ClipboardUser other;
    TClipboardReader reader;
    std::vector<TClipboardRead> reads;
    reader.OnRead = [&](const TClipboardRead& read) { reads.push_back(read); };
    Promiser promiser(true, 8000);
    reader.Request();
    PumpFor(1500);
    EXPECT_TRUE(reader.Busy()) << "the read waits for the owner";
    EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "with the clipboard closed";
    // Another program's change ends the wait: its text is read at once.
    ASSERT_TRUE(other.PutText("after the promise"));
    ASSERT_TRUE(PumpUntil([&] { return !reads.empty(); }, 5000));
    EXPECT_TRUE(reads[0].opened);
    EXPECT_EQ(reads[0].text, "after the promise");
}

TEST(ClipboardReader, AnOwnerThatDoesNotRenderInTimeIsGivenUpAndTheClipboardIsFreeAgain) {
    ClipboardUser other;
    TClipboardReader reader;
    std::vector<TClipboardRead> reads;
    reader.OnRead = [&](const TClipboardRead& read) { reads.push_back(read); };
    {
        // Rendering takes four times HoldLimit and the test allows less than three, so waiting for
        // the owner to finish cannot pass.
        Promiser promiser(false, TClipboardReader::HoldLimit * 4);
        const DWORD start = ::GetTickCount();
        reader.Request();
        ASSERT_TRUE(PumpUntil([&] { return !reads.empty(); }, 10000));
        EXPECT_LT(::GetTickCount() - start, TClipboardReader::HoldLimit * 3);
        EXPECT_FALSE(reads[0].opened) << "the promised text is not read";
        EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "the clipboard is not left open";
        EXPECT_TRUE(other.PutText("after the promise"));
        reader.Request();
        // Under Wine the next read of the process waits until the owner has answered the
        // first; the one given up then ends too, reporting nothing read.
        ASSERT_TRUE(PumpUntil([&] { return reads.back().opened; }, 15000));
        EXPECT_EQ(reads.back().text, "after the promise");
    }
    // Only the last read may have succeeded; the bound i + 1 < size leaves it out.
    for (size_t i = 0; i + 1 < reads.size(); ++i) EXPECT_FALSE(reads[i].opened);
}

}  // namespace
