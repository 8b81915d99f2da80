/*
 * Tests forms built from a dialog template, their controls and their menus on real windows. The
 * form tests construct a fresh SampleTemplateForm and compare what its controls report with what
 * Win32 measures, draws or stores. Clicks, keys and menu commands go in as window messages, so a
 * handler runs only if the form's own message routing finds it. The popup menu tests need no form:
 * access keys are checked first as plain strings, then in the HMENU that the menu fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/SampleDialog.h"
#include "platform/SampleTemplateForm.h"
#include "platform/Timer.h"

namespace {

using namespace platform;

// RECT has no equality operator, so the four edges go into a vector that gtest can compare and
// print.
std::vector<int> Rect(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom)};
}

// Asks GDI for the face of the font once it is selected, so a substitute for a font that is not
// installed shows up under its own name.
std::string FaceOf(HFONT font) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(dc, sizeof(face), face);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return face;
}

// Measures a single line: GetTextExtentPoint32 does not break lines, so the text must hold no line
// break.
int TextWidth(HFONT font, const std::string& text) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return size.cx;
}

TEST(TemplateForm, BuildsInTahomaDialogUnitsAndLabelsSizeToTheirText) {
    SampleTemplateForm form;
    // Tahoma 8 at 96 DPI: 4 units across are 6 pixels, 8 units down 13 pixels.
    EXPECT_EQ(Rect(form.Pixels(0, 0, 4, 8)), (std::vector<int>{0, 0, 6, 13}));
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    // 300 by 163 pixels is what 200 by 100 dialog units come to: 200 * 6 / 4 = 300, and 100 * 13 /
    // 8 = 162.5, rounded up.
    EXPECT_EQ(Rect(client), (std::vector<int>{0, 0, 300, 163}));
    // The four numbers are left, top, width and height in dialog units: 40 across gives 60 pixels,
    // and a width of 50 gives 75.
    EXPECT_EQ(Rect(form.Ok->BoundsRect()), Rect(form.Pixels(40, 70, 50, 14)));
    EXPECT_EQ(Rect(form.Panel->BoundsRect()), Rect(client));
    // The label's box in the template is larger; it shrinks to its one line of text.
    EXPECT_EQ(form.Label->Left(), 24);
    EXPECT_EQ(FaceOf(form.Label->Font()), "Tahoma");
    EXPECT_EQ(form.Label->Width(), TextWidth(form.Label->Font(), "Mouse State :"));
    EXPECT_EQ(form.Label->Height(), 13);
    form.Label->SetCaption("Mouse State :\nsecond line");
    // The line break in the caption makes a second line of 13 pixels, and the label grows as soon
    // as the caption is set.
    EXPECT_EQ(form.Label->Height(), 26);
    // From here on the size is frozen, so the one-letter caption below must leave the height of
    // two lines.
    form.Label->SetAutoSize(false);
    form.Label->SetCaption("x");
    EXPECT_EQ(form.Label->Height(), 26) << "no longer sized";
    EXPECT_EQ(form.Label->Caption(), "x");
    EXPECT_EQ(form.Caption(), "Sample");
    EXPECT_FALSE(form.Visible()) << "a template form starts hidden";
}

TEST(TemplateForm, ClicksReachTheBoundHandlersAndSetTheModalResult) {
    SampleTemplateForm form;
    std::vector<std::string> clicks;
    form.Ok->OnClick = [&] { clicks.push_back("ok"); };
    // The handler reads the box's state while the click is handled, so "checked" for the first
    // click shows that the box toggles before OnClick runs.
    form.Check->OnClick = [&] { clicks.push_back(form.Check->Checked() ? "checked" : "clear"); };
    ::SendMessageA(form.Check->Handle(), BM_CLICK, 0, 0);
    ::SendMessageA(form.Check->Handle(), BM_CLICK, 0, 0);
    // Ticking from code must not count as a click: the list expected below has no second
    // "checked".
    form.Check->SetChecked(true);
    EXPECT_TRUE(form.Check->Checked());
    form.Ok->SetEnabled(false);
    EXPECT_FALSE(form.Ok->Enabled());
    form.Ok->SetEnabled(true);
    ::SendMessageA(form.Ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"checked", "clear", "ok"}));
    // The result is set although the form was never shown modally, so it comes from the click
    // alone.
    EXPECT_EQ(form.ModalResult(), mrOk);
}

// Enter and Esc pressed in the modal form end it through its default and cancel buttons.
TEST(TemplateForm, EnterAndEscInTheModalLoopAnswerThroughTheButtons) {
    for (const auto& [key, expected] : {std::pair{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}}) {
        SampleTemplateForm form;
        int okClicks = 0;
        form.Ok->OnClick = [&] { ++okClicks; };
        // The timer has to be running before ShowModal, which returns only when the form has
        // ended; the modal loop itself dispatches the tick.
        TTimer timer;
        timer.SetInterval(50);
        // The key is copied by name because a structured binding cannot be captured in a lambda
        // before C++20.
        timer.OnTimer = [&, key = key] {
            // One tick is enough: a second would post the key again.
            timer.SetEnabled(false);
            // The focus sits on the check box, so neither key reaches a button directly. The key
            // is posted, not sent, because the modal loop can only turn it into a button's answer
            // when it takes the message from the queue.
            HWND focus = form.Check->Handle();
            ::SetFocus(focus);
            ::PostMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        };
        timer.SetEnabled(true);
        EXPECT_EQ(form.ShowModal(), expected) << "key " << key;
        // Esc has to end the form without running the OK handler.
        EXPECT_EQ(okClicks, expected == mrOk ? 1 : 0);
    }
}

// Reads the bevel's colours back from the screen, so the form is made topmost first: a window
// lying over it would supply the pixels instead.
TEST(TemplateForm, PanelDrawsItsLoweredBevel) {
    SampleTemplateForm form;
    ::SetWindowPos(form.Handle(), HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::UpdateWindow(form.Handle());
    // Handles the messages still queued by the showing, so that painting is done before the pixels
    // are read.
    Application().ProcessMessages();
    RECT panel;
    ::GetWindowRect(form.Panel->Handle(), &panel);
    HDC screen = ::GetDC(nullptr);
    // Inside the label's and buttons' gaps: the bevel's shadow top left, its light bottom right.
    const COLORREF topLeft = ::GetPixel(screen, panel.left, panel.top + 60);
    // The right and bottom edges of a RECT lie just outside the window, so right - 1 is its last
    // column.
    const COLORREF bottomRight = ::GetPixel(screen, panel.right - 1, panel.bottom - 2);
    // Three pixels in is past the bevel, where the panel's plain face shows.
    const COLORREF face = ::GetPixel(screen, panel.left + 3, panel.top + 60);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(topLeft, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(bottomRight, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(face, ::GetSysColor(COLOR_BTNFACE));
}

// A chosen menu item arrives as WM_COMMAND with its id in the low word and zero in the high word
// and in lParam, so the test sends that and opens no menu.
TEST(TemplateForm, MenuBarItemsRunTheirHandlersByCommand) {
    SampleTemplateForm form;
    std::vector<std::string> chosen;
    // Item gives a reference to the menu's own item, so the handler set here is the one that the
    // command runs.
    TMenuItem& first = form.Menu->Item(IDM_SAMPLE_FIRST);
    first.OnClick = [&](TMenuItem& sender) { chosen.push_back(sender.Caption()); };
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(form.Menu->Item(IDM_SAMPLE_SECOND).Enabled());
    ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_SAMPLE_FIRST, 0), 0);
    ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_SAMPLE_SECOND, 0), 0);
    EXPECT_EQ(chosen, std::vector<std::string>{"First"});
    // An unknown id throws, so a caller never has to test the returned reference.
    EXPECT_THROW(form.Menu->Item(4242), Exception);
}

TEST(TemplateForm, AMissingTemplateOrControlIsAnError) {
    class Missing : public TForm {
    public:
        Missing() { CreateFromTemplate(4242, "TMissingForm"); }
    };
    // The exception leaves the constructor after the TForm part is complete, so the destructor of
    // TForm still runs.
    EXPECT_THROW(Missing{}, Exception);
    SampleTemplateForm form;
    // The form is valid here; only the control id is unknown to it.
    EXPECT_THROW(TLabel(form, 4242), Exception);
}

// Keys are given in caption order, and a letter goes to one item only. In the first case "Enable
// Brenko Tracelet" takes the E, so "Exit" falls back to its x, and separators stay unmarked.
TEST(PopupMenu, AccessKeysGoToFreeWordStartsFirst) {
    struct Case {
        std::vector<std::string> captions, expected;
    };
    const Case cases[] = {
        {{"Main Window...", "Preferences Window...", "Enable Brenko Tracelet",
          "Disable Brenko Tracelet", "-", "About...", "-", "Exit"},
         {"&Main Window...", "&Preferences Window...", "&Enable Brenko Tracelet",
          "&Disable Brenko Tracelet", "-", "&About...", "-", "E&xit"}},
        // A later word's start before a letter inside the first word.
        {{"Open", "Open Window"}, {"&Open", "Open &Window"}},
        // Manual keys are kept and not given again; "&&" is a plain ampersand.
        {{"Sa&ve", "Save", "A && B"}, {"Sa&ve", "&Save", "&A && B"}},
        {{"ab", "ab", "ab"}, {"&ab", "a&b", "ab"}},
    };
    // In the last case the first two items use up a and b, so the third "ab" is left without a
    // key.
    for (const Case& c : cases) EXPECT_EQ(AutoAccessKeys(c.captions), c.expected);
}

TEST(PopupMenu, ItemsCarryNameEnabledStateAndTheirTextsIntoTheWin32Menu) {
    auto menu = std::make_unique<TPopupMenu>();
    int popups = 0;
    // Disabling an item inside the event checks that a change made there still reaches the Win32
    // menu: item 0 is expected to be grayed below.
    menu->OnPopup = [&](TPopupMenu&) {
        ++popups;
        menu->Items(0).SetEnabled(false);
    };
    for (const char* caption : {"Main Window...", "-", "Exit"}) {
        auto item = std::make_unique<TMenuItem>();
        item->SetCaption(caption);
        item->SetName(std::string(caption) == "-" ? "" : caption);
        menu->Add(std::move(item));
    }
    menu->DoPopup();
    EXPECT_EQ(popups, 1);
    HMENU handle = menu->Handle();
    // The checks below go by position, so a wrong count ends the test here.
    ASSERT_EQ(::GetMenuItemCount(handle), 3);
    char text[64] = {};
    ::GetMenuStringA(handle, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "&Main Window...");
    EXPECT_TRUE(::GetMenuState(handle, 0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(handle, 1, MF_BYPOSITION) & MF_SEPARATOR);
    ::GetMenuStringA(handle, 2, text, sizeof(text), MF_BYPOSITION);
    // No earlier caption has taken the E in this menu, so "Exit" gets its first letter.
    EXPECT_STREQ(text, "&Exit");
    EXPECT_EQ(menu->Items(0).Caption(), "Main Window...") << "the caption keeps no key mark";
    EXPECT_EQ(menu->Find("Exit"), &menu->Items(2));

    bool told = false;
    menu->AddFreeNotification(&told, [&] { told = true; });
    menu->Delete(2);
    // The handle fetched before the deletion is still the menu's own, and it follows the change.
    EXPECT_EQ(::GetMenuItemCount(handle), 2);
    EXPECT_EQ(menu->Find("Exit"), nullptr);
    // The menu is destroyed here by hand while the flag still exists: told is declared after menu,
    // so at the end of the scope it would go first and the callback would write to a dead
    // variable.
    menu.reset();
    EXPECT_TRUE(told);
}

}  // namespace
