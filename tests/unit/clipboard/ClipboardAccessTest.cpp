/*
 * Exercises the main form's clipboard code against the real system clipboard. A ClipboardUser
 * window plays the other program: one side writes, the other reads, and sequence numbers show
 * whether a change happened. The chain tests link RecordingViewer windows around the form and
 * follow which window each notification reaches. All windows live on the test's own thread, so
 * messages must be pumped before counts or delayed clearing are checked. The clipboard is shared
 * by the whole desktop, so each test first puts there what it relies on.
 */
#include <gtest/gtest.h>

#include "app/ClipboardAccess.h"
#include "app/MainForm.h"
#include "clipboard/ClipboardFixture.h"

namespace {

// The using declarations make these members public here, so the tests drive the main form's own
// code and read its state directly.
class ClipboardForm : public TMainMouseF {
public:
    using TMainMouseF::FNextViewer;
    using TMainMouseF::FStoredSequence;
    using TMainMouseF::JoinClipboardChain;
    using TMainMouseF::LeaveClipboardChain;
    using TMainMouseF::ScheduleClipboardClear;
};

TEST(ClipboardBlockText, StopsAtTheFirstZeroAndNeverPassesTheBlock) {
    // The bytes after each block's size are not zero: a read past it would take them.
    const char buffer[] = "abc\0defXYZ";
    struct Case {
        SIZE_T size;
        std::string expected;
    };
    // The expected text ends at the first zero or at the size, whichever comes first: size 2 cuts
    // "abc" to "ab", while 4 and 10 both stop at the zero in index 3.
    const Case cases[] = {{0, ""}, {2, "ab"}, {3, "abc"}, {4, "abc"}, {10, "abc"}};
    for (const Case& c : cases) EXPECT_EQ(ClipboardBlockText(buffer, c.size), c.expected) << c.size;
    const char unterminated[] = {'d', 'e', 'f', 'X', 'Y', 'Z'};
    // With no zero inside the first three bytes, only the size can end the text; running on would
    // give "defXYZ".
    EXPECT_EQ(ClipboardBlockText(unterminated, 3), "def");
    EXPECT_EQ(ClipboardBlockText(nullptr, 5), "");
}

TEST(ClipboardAccess, TextsGoBothWaysThroughTheRealClipboard) {
    ClipboardForm form;
    ClipboardUser other;
    const std::string big(1 << 20, 'q');
    // The samples cover line breaks and a tab, bytes above 0x7F, and a block of 1,048,576
    // characters.
    for (const std::string& text : {std::string("hello"), std::string("line 1\r\nline 2\t!"),
                                    std::string("\xE4\xF6\xFC ANSI"), big}) {
        ASSERT_TRUE(form.SetClipboardText(text));
        // The program's own contents are known by the sequence number they have once closed.
        EXPECT_EQ(form.FStoredSequence, ::GetClipboardSequenceNumber());
        EXPECT_EQ(other.Text(), text);
        // The differing suffix proves that the form reads the new contents and not its own earlier
        // text.
        ASSERT_TRUE(other.PutText(text + " back"));
        EXPECT_EQ(form.GetClipboardText(), text + " back");
        const TClipboardRead read = ReadClipboard(other.Handle());
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(read.text, text + " back");
        EXPECT_EQ(read.sequence, ::GetClipboardSequenceNumber()) << "a read changes nothing";
    }
    // An empty text is a block with one zero byte, and reads back empty.
    ASSERT_TRUE(form.SetClipboardText(""));
    EXPECT_TRUE(ClipboardUser::HoldsText());
    EXPECT_EQ(other.Text(), "");
    EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "every access closes the clipboard";
}

TEST(ClipboardAccess, NonTextAndUnterminatedBlocks) {
    ClipboardForm form;
    ClipboardUser other;
    // Only a private format is on the clipboard, so there is no text to find; the empty list below
    // leaves no format at all.
    ASSERT_TRUE(other.Put({{::RegisterClipboardFormatA("Tracelet Test Picture"), "PIXELS"}}));
    EXPECT_EQ(form.GetClipboardText(), "");
    ASSERT_TRUE(other.Put({}));
    EXPECT_EQ(form.GetClipboardText(), "");

    // A block without a terminating zero is read no further than its end. (Wine
    // terminates such a text block itself, in its last byte.)
    for (size_t size : {1u, 6u, 16u, 64u, 4096u, 65536u}) {
        const std::string bytes(size, 'z');
        ASSERT_TRUE(other.Put({{CF_TEXT, bytes}}));
        const std::string text = form.GetClipboardText();
        // Both outcomes are accepted: a 6-byte block gives six letters if left alone, or five if
        // its last byte was overwritten with a zero.
        EXPECT_LE(text.size(), size);
        EXPECT_GE(text.size() + 1, size);
        EXPECT_EQ(text.find_first_not_of('z'), std::string::npos) << size;
    }
}

TEST(ClipboardAccess, ClipboardHeldOpenElsewhere) {
    ClipboardForm form;
    ClipboardUser other;
    ASSERT_TRUE(other.PutText("kept"));
    // While one window has the clipboard open, opening it for another window fails, even on the
    // same thread. Both form calls must report that and leave the contents alone.
    ASSERT_TRUE(::OpenClipboard(other.Handle()));
    EXPECT_EQ(form.GetClipboardText(), "");
    EXPECT_FALSE(form.SetClipboardText("refused"));
    ::CloseClipboard();
    EXPECT_EQ(other.Text(), "kept");
}

// The text's block cannot be made or locked: the clipboard is closed again, and false.
HGLOBAL WINAPI FailAlloc(UINT, SIZE_T) {
    return nullptr;
}
LPVOID WINAPI FailLock(HGLOBAL) {
    return nullptr;
}

TEST(ClipboardAccess, FailedBlockClosesTheClipboardAndReportsFalse) {
    ClipboardForm form;
    ClipboardUser other;
    // The allocation functions are global, so the saved set is put back after each round;
    // otherwise later tests would fail too.
    const TClipboardMemory saved = g_ClipboardMemory;
    for (int failure = 0; failure < 2; ++failure) {
        SCOPED_TRACE(failure == 0 ? "allocation" : "lock");
        ASSERT_TRUE(other.PutText("before"));
        g_ClipboardMemory = saved;
        if (failure == 0) g_ClipboardMemory.Alloc = &FailAlloc;
        if (failure == 1) g_ClipboardMemory.Lock = &FailLock;
        EXPECT_FALSE(form.SetClipboardText("after"));
        g_ClipboardMemory = saved;
        EXPECT_EQ(::GetOpenClipboardWindow(), nullptr);
        // Compared with "after" and not "before", since the old contents may already have been
        // emptied when the block fails.
        EXPECT_NE(other.Text(), "after");
        EXPECT_TRUE(other.PutText("usable")) << "nobody holds the clipboard";
    }
    g_ClipboardMemory = saved;
}

TEST(ClipboardAccess, MarksThatKeepATextOutOfTheHistory) {
    ClipboardForm form;
    ClipboardUser other;
    const UINT exclude = ::RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    const UINT ignore = ::RegisterClipboardFormatA("Clipboard Viewer Ignore");
    const UINT canInclude = ::RegisterClipboardFormatA("CanIncludeInClipboardHistory");
    const std::string zero(4, '\0');
    // The explicit length keeps all four bytes; without it the string would end at the first zero.
    // Read as a little-endian DWORD, this is 1.
    const std::string one("\x01\0\0\0", 4);
    struct Case {
        const char* name;
        std::vector<ClipboardUser::Item> marks;
        bool forHistory;
    };
    const Case cases[] = {
        {"no mark", {}, true},
        {"no mark, the text given as Unicode only", {{CF_UNICODETEXT, ""}}, true},
        {"exclude from monitoring, announced", {{exclude, ""}}, false},
        {"exclude from monitoring, with data", {{exclude, zero}}, false},
        {"viewer ignore, announced", {{ignore, ""}}, false},
        {"viewer ignore, with data", {{ignore, "x"}}, false},
        {"history refused", {{canInclude, zero}}, false},
        {"history allowed", {{canInclude, one}}, true},
        {"history mark too short", {{canInclude, "\0"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ClipboardUser::Item> items = c.marks;
        // The Unicode case replaces its placeholder with six UTF-16 letters and a terminator, 14
        // bytes, and adds no CF_TEXT: Windows converts it when text is requested. The empty check
        // comes first because the unmarked case has no item 0.
        if (!items.empty() && items[0].format == CF_UNICODETEXT)
            items[0].bytes = std::string("s\0e\0c\0r\0e\0t\0\0\0", 14);
        else
            items.push_back({CF_TEXT, ClipboardUser::Zero("secret")});
        ASSERT_TRUE(other.Put(items));
        // A marked text is not even read: the history is given nothing of it.
        const TClipboardRead read = ReadClipboard(form.Handle());
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(read.marked, !c.forHistory);
        EXPECT_EQ(read.text, c.forHistory ? "secret" : "");
        EXPECT_EQ(form.GetClipboardText(), "secret") << "a copy the user asks for still reads it";
    }
}

TEST(ClipboardChain, ViewersJoiningAndLeavingAroundTheMainWindow) {
    // Chain from the head: B, main, A, C, D.
    RecordingViewer d, c, a, b;
    // Each new viewer becomes the head of the chain, so the windows join in reverse order.
    d.Join();
    c.Join();
    a.Join();
    ClipboardForm form;
    form.JoinClipboardChain();
    EXPECT_EQ(form.FNextViewer, a.Handle());
    b.Join();
    EXPECT_EQ(b.next, form.Handle());

    ClipboardUser other;
    // Joining itself triggers a notification, so the counters restart after those have been
    // handled.
    for (RecordingViewer* v : {&a, &c, &d}) v->Recount();
    ASSERT_TRUE(other.PutText("one"));
    PumpFor(50);
    EXPECT_EQ(a.draws, 1);
    EXPECT_EQ(c.draws, 1);
    EXPECT_EQ(d.draws, 1);

    // C, behind the main window's next viewer, leaves: the main window passes it on.
    c.Leave();
    // The notice travels from B through the form to A, whose next window is C; A then links to D,
    // and the form's own link stays.
    EXPECT_EQ(form.FNextViewer, a.Handle());
    ASSERT_EQ(a.changes.size(), 1u);
    EXPECT_EQ(a.changes[0].leaving, c.Handle());
    EXPECT_EQ(a.next, d.Handle());

    // A, the main window's next viewer, leaves: the main window follows the chain.
    a.Leave();
    EXPECT_EQ(form.FNextViewer, d.Handle());
    // Still one: the form handles this notice by relinking and does not send it on to the leaving
    // window.
    EXPECT_EQ(a.changes.size(), 1u);

    for (RecordingViewer* v : {&a, &c, &d}) v->Recount();
    ASSERT_TRUE(other.PutText("two"));
    PumpFor(50);
    EXPECT_EQ(d.draws, 1) << "the notification reaches the viewer behind the main window";
    EXPECT_EQ(a.draws, 0);
    EXPECT_EQ(c.draws, 0);

    b.Leave();
    form.LeaveClipboardChain();
    d.Leave();
    d.Recount();
    ASSERT_TRUE(other.PutText("three"));
    PumpFor(50);
    EXPECT_EQ(d.draws, 0) << "nobody is left in the chain";
}

TEST(ClipboardChain, AViewerNamingTheMainWindowAsItsNextIsNotFollowedIntoALoop) {
    RecordingViewer behind;
    behind.Join();
    ClipboardForm form;
    form.JoinClipboardChain();
    ASSERT_EQ(form.FNextViewer, behind.Handle());
    // It leaves as if the main window came after it.
    ::SendMessageA(form.Handle(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(behind.Handle()),
                   reinterpret_cast<LPARAM>(form.Handle()));
    // Storing its own handle would make the form send every later notification to itself without
    // end, so the link is cut instead.
    EXPECT_EQ(form.FNextViewer, nullptr);
    ClipboardUser other;
    ASSERT_TRUE(other.PutText("no loop"));
    PumpFor(50);
    form.LeaveClipboardChain();
}

TEST(ClipboardClear, EmptiedAfterThePauseOnlyWhenUntouched) {
    ClipboardForm form;
    ClipboardUser other;

    ASSERT_TRUE(form.SetClipboardText("pasted"));
    // The sequence number identifies the contents to be cleared; a later change gives the
    // clipboard another number.
    form.ScheduleClipboardClear(::GetClipboardSequenceNumber());
    EXPECT_EQ(other.Text(), "pasted") << "the target still finds the text";
    PumpFor(300);
    EXPECT_EQ(other.Text(), "pasted");
    // Polls for up to 100 rounds of 50 ms, about five seconds, and stops as soon as the text is
    // gone.
    for (int i = 0; i < 100 && ClipboardUser::HoldsText(); ++i) PumpFor(50);
    EXPECT_FALSE(ClipboardUser::HoldsText()) << "emptied once the pause is over";

    // Another program's change within the pause keeps the clipboard as it left it.
    ASSERT_TRUE(form.SetClipboardText("pasted again"));
    form.ScheduleClipboardClear(::GetClipboardSequenceNumber());
    ASSERT_TRUE(other.PutText("copied meanwhile"));
    PumpFor(1200);
    EXPECT_EQ(other.Text(), "copied meanwhile");
}

}  // namespace
