// The About box shown as the menus show it: its version line at every show, its
// layout, its OK button and close box, and the link to the maker's page.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "gesture/Actionlist.h"
#include "platform/Application.h"
#include "settings/AboutForm.h"

namespace {

using namespace dialog_test;

// One recorded call to the shell. The texts are copied, since the pointers need not outlive the
// call.
struct ShellCall {
    HWND parent;
    std::string verb, file, parameters;
    bool noFolder;
    INT show;
};
std::vector<ShellCall> g_shellCalls;

HINSTANCE WINAPI RecordShellExecute(HWND parent, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                    LPCSTR folder, INT show) {
    // A null text is recorded as "<null>", so that it can be told from an empty one.
    g_shellCalls.push_back({parent, verb ? verb : "<null>", file ? file : "<null>",
                            parameters ? parameters : "<null>", folder == nullptr, show});
    // What the shell gives when there is no browser for the address.
    return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeActionList();
        // Saved so that TearDown can put the real function back; the recorder is in place before
        // the form is created, so no click can start a browser.
        savedShell_ = g_AboutShell;
        g_AboutShell.Execute = &RecordShellExecute;
        g_shellCalls.clear();
        AboutF = platform::Application().CreateForm<TAboutF>();
    }
    void TearDown() override {
        platform::Application().DestroyForms();
        // The form is destroyed by the application object, so the global pointer is cleared
        // straight after it.
        AboutF = nullptr;
        g_AboutShell = savedShell_;
    }
    TShellExecuter savedShell_{};
};

TEST_F(AboutBoxTest, EveryShowBuildsTheVersionLineAndOkOrTheCloseBoxEndIt) {
    TAboutF& about = *AboutF;
    EXPECT_FALSE(about.Visible());
    const std::string line = "Brenko Tracelet 1.0.1 Build on 20070913";
    // One way to end the box: end runs while the box is open, and result is what the modal call
    // must then return.
    struct ShowCase {
        const char* how;
        std::function<void()> end;
        int result;
    };
    const ShowCase cases[] = {
        {"OK", [&] { Click(*about.Button); }, platform::mrOk},
        {"close box", [&] { ::SendMessageA(about.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         platform::mrCancel},
    };
    for (const ShowCase& c : cases) {
        std::string shown;
        int width = 0;
        // Caption and width are read before c.end() closes the box. Both cases use the same form
        // object, so the second round also shows that the box can be opened again.
        const int result = ShowModalAndRun(about, [&] {
            shown = about.Label_Version->Caption();
            width = about.Label_Version->Width();
            c.end();
        });
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_EQ(shown, line) << c.how;
        EXPECT_EQ(width, TextWidth(about.Label_Version->Font(), line)) << "nothing cut off";
        EXPECT_FALSE(about.Visible());
    }
    // The line is rebuilt from the version text at every show.
    g_s_Version = " 2.0";
    // The blank before the number belongs to the version text, which is put straight after the
    // program's name.
    ShowModalAndRun(about, [&] {
        EXPECT_EQ(about.Label_Version->Caption(), "Brenko Tracelet 2.0");
        Click(*about.Button);
    });
}

TEST_F(AboutBoxTest, LayoutAndTexts) {
    TAboutF& about = *AboutF;
    RECT client;
    ::GetClientRect(about.Handle(), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, 352);
    EXPECT_EQ(client.bottom, 180);
    EXPECT_EQ(about.Caption(), "About Brenko Tracelet");
    const LONG style = ::GetWindowLongA(about.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // None of the three bits may be set: the box can be moved and closed but not resized.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

    // bounds holds left, top, width and height. Label_Name is given as the group box's corner plus
    // an offset: 51 + 0 across and 48 + 40 down.
    struct Place {
        const char* name;
        const platform::TControl* control;
        std::vector<int> bounds;
    };
    const Place places[] = {
        {"GroupBox", about.GroupBox.get(), {51, 48, 250, 81}},
        {"Label_Name", about.Label_Name.get(), {51 + 0, 48 + 40, 249, 13}},
        {"Button", about.Button.get(), {138, 144, 75, 25}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const std::vector<int> actual = Bounds(*p.control);
        // Each number may be off by one pixel.
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], p.bounds[i], 1) << "bounds " << i;
    }
    EXPECT_EQ(about.Button->Caption(), "OK");
    EXPECT_FALSE(about.Button->Default());
    EXPECT_EQ(about.GroupBox->Caption(), "");
    EXPECT_TRUE(::GetWindowLongA(about.Label_Name->Handle(), GWL_STYLE) & SS_CENTER);
    EXPECT_LE(TextWidth(about.Label_Name->Font(), about.Label_Name->Caption()),
              about.Label_Name->Width())
        << "one line that fits";
    // Only the maker's name is looked for, so the rest of this text can change without breaking
    // the test.
    EXPECT_NE(about.Label1->Caption().find("Brenko Software"), std::string::npos);
    // Labels size to their text from their place.
    struct LabelPlace {
        const platform::TLabel* label;
        int left, top;
    };
    for (const LabelPlace& l :
         {LabelPlace{about.Label_Version.get(), 8, 8}, LabelPlace{about.Label1.get(), 8, 24},
          LabelPlace{about.Label_Web.get(), 16, 152}}) {
        SCOPED_TRACE(l.label->Caption());
        EXPECT_NEAR(l.label->Left(), l.left, 1);
        EXPECT_NEAR(l.label->Top(), l.top, 1);
        EXPECT_EQ(l.label->Width(), TextWidth(l.label->Font(), l.label->Caption()));
        EXPECT_EQ(l.label->Height(), 13);
        // 8 points at 96 DPI are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign means
        // character height without the internal leading.
        EXPECT_EQ(FaceAndHeight(l.label->Font()), "Tahoma -11");
    }
    EXPECT_EQ(about.Label_Web->Caption(), "Brenko Software");
}

TEST_F(AboutBoxTest, TheLinkLooksAndActsAsALinkAndTheBoxStaysOpen) {
    TAboutF& about = *AboutF;
    platform::TLinkLabel& link = *about.Label_Web;
    LOGFONTA face{};
    ::GetObjectA(link.Font(), sizeof(face), &face);
    EXPECT_STREQ(face.lfFaceName, "Tahoma");
    EXPECT_TRUE(face.lfUnderline);
    EXPECT_EQ(link.Hint(), "https://www.brenko.example/");
    char hint[64] = {};
    TTTOOLINFOA tool{};
    // The size of the structure without its last field, which older common controls also accept;
    // they reject a larger one.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The hint window finds the tool by this pair, the form's window and the link's handle as id,
    // so both must match what was registered.
    tool.hwnd = about.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(link.Handle());
    tool.lpszText = hint;
    ::SendMessageA(link.HintWindow(), TTM_GETTEXTA, sizeof(hint), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(hint, "https://www.brenko.example/") << "the hint window shows the address";

    bool stillOpen = false;
    // Zero also means that no blue pixel was found yet: the break leaves only the inner loop, and
    // the outer one stops on this value.
    COLORREF textColour = 0;
    HCURSOR cursor = nullptr;
    // The callback only collects what it sees while the box is open; the checks follow after the
    // box has closed.
    const int result = ShowModalAndRun(about, [&] {
        ::UpdateWindow(about.Handle());
        // The pointer over the link takes the hand.
        ::SendMessageA(link.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // Read straight after the message, before another one can change the pointer.
        cursor = ::GetCursor();
        // Its text is drawn in blue: look for a blue pixel in the label's client area.
        HDC dc = ::GetDC(link.Handle());
        RECT area;
        ::GetClientRect(link.Handle(), &area);
        for (int y = 0; y < area.bottom && !textColour; ++y) {
            for (int x = 0; x < area.right; ++x) {
                if (::GetPixel(dc, x, y) == RGB(0, 0, 255)) {
                    textColour = RGB(0, 0, 255);
                    break;
                }
            }
        }
        ::ReleaseDC(link.Handle(), dc);
        // A click of the user on the link.
        ::SendMessageA(link.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        ::SendMessageA(link.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        // Taken between the click on the link and the click on OK, so it shows what the link alone
        // did.
        stillOpen = about.Visible();
        Click(*about.Button);
    });
    // LoadCursor gives the shared system cursor, so comparing the handles is enough.
    EXPECT_EQ(cursor, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    EXPECT_EQ(textColour, RGB(0, 0, 255));
    EXPECT_TRUE(stillOpen) << "the failed open shows nothing and the box stays";
    EXPECT_EQ(result, platform::mrOk);
    // One click must give one call, and the index below needs that entry.
    ASSERT_EQ(g_shellCalls.size(), 1u);
    const ShellCall& call = g_shellCalls[0];
    EXPECT_EQ(call.parent, about.Handle());
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, "https://www.brenko.example/");
    // An empty string, not a null pointer, which would have been recorded as "<null>".
    EXPECT_EQ(call.parameters, "");
    EXPECT_TRUE(call.noFolder);
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
}

TEST_F(AboutBoxTest, TheGroupBoxFrameShowsBehindTheCentredLine) {
    TAboutF& about = *AboutF;
    EXPECT_TRUE(about.Label_Name->Transparent());
    const RECT frame = about.GroupBox->BoundsRect();
    const RECT line = about.Label_Name->BoundsRect();
    // The line has to cover both sides of the frame, or the search for gaps below would prove
    // nothing.
    ASSERT_LE(line.left, frame.left + 1) << "the line lies across both sides of the frame";
    ASSERT_GE(line.right, frame.right - 1);
    std::vector<std::string> gaps;
    bool textDrawn = false;
    ShowModalAndRun(about, [&] {
        ::UpdateWindow(about.Handle());
        HDC dc = ::GetDC(about.Handle());
        // The line's top is about 48 + 40 = 88, so this row is about 84, well inside a frame that
        // runs from 48 to 129.
        const int above = line.top - 4;  // on the frame's sides, above the line
        // Two columns on each side, as the frame's edge is two pixels wide; right is exclusive, so
        // its last columns are right - 2 and right - 1.
        for (const int x : {frame.left, frame.left + 1, frame.right - 2, frame.right - 1}) {
            // Each column is compared with its own colour above the line. A label that filled its
            // background would differ from it in the rows it covers.
            const COLORREF side = ::GetPixel(dc, x, above);
            for (int y = line.top; y < line.bottom; ++y) {
                if (::GetPixel(dc, x, y) != side) {
                    gaps.push_back(std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
        // Guards against an empty success: a label that drew nothing would leave the frame whole
        // too.
        for (int y = line.top; y < line.bottom && !textDrawn; ++y) {
            for (int x = line.left; x < line.right; ++x) {
                if (::GetPixel(dc, x, y) == ::GetSysColor(COLOR_WINDOWTEXT)) textDrawn = true;
            }
        }
        // If the frame were not drawn, the reference colour would be the plain background and no
        // gap could ever be found.
        EXPECT_NE(::GetPixel(dc, frame.left, above), ::GetSysColor(COLOR_BTNFACE))
            << "the frame's left side is drawn";
        ::ReleaseDC(about.Handle(), dc);
        Click(*about.Button);
    });
    EXPECT_TRUE(gaps.empty()) << gaps.size() << " points of the frame are missing, first "
                              << (gaps.empty() ? "" : gaps[0]);
    EXPECT_TRUE(textDrawn);
}

}  // namespace
