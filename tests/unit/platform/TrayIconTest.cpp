/*
 * Tests the notification area icon against the running shell, so a desktop with a task bar is
 * needed. The fixture gives each test a new owner window, two images and a visible icon whose
 * events are written to one list. Clicks are imitated by sending the icon's window the callback
 * message that the shell would send, and the shell itself is asked whether it holds the icon.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/Menus.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

namespace {

using namespace platform;

// A form with a bare window and no template. It makes DestroyHandle public so that a test can take
// the window away while the form object lives on.
class OwnerForm : public TForm {
public:
    OwnerForm() { CreateHandle(TWindowParams{"TTrayOwnerForm"}); }
    using TForm::DestroyHandle;
};

// Whether the shell still knows the icon: only then does it accept a change.
bool ShellHas(const TTrayIcon& icon) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = icon.Handle();
    // The shell knows an icon by its window and id together, so both must match those used when it
    // was added.
    data.uID = TTrayIcon::IconId;
    // The tip text is left empty, so a successful probe also blanks the tip in the shell, while
    // Hint() of the icon is untouched.
    data.uFlags = NIF_TIP;
    return ::Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// Makes a 16 by 16 icon of one opaque colour. The alpha byte 0xFF makes the pixels solid, and both
// bitmaps can be deleted at the end because CreateIconIndirect copies them.
HICON SolidIcon(COLORREF color) {
    std::vector<DWORD> pixels(16 * 16, 0xFF000000 | color);
    // One bit per pixel: 16 pixels make 2 bytes a row, and 16 rows make 32 bytes.
    std::vector<BYTE> mask(16 * 2, 0);
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    HBITMAP monochrome = ::CreateBitmap(16, 16, 1, 1, mask.data());
    ICONINFO info{TRUE, 0, 0, monochrome, bitmap};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(bitmap);
    ::DeleteObject(monochrome);
    return icon;
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        images_.Add(SolidIcon(0x0000FF));
        images_.Add(SolidIcon(0x00FF00));
        icon_ = std::make_unique<TTrayIcon>(owner_);
        icon_->SetIcons(&images_);
        icon_->SetHint("Brenko Tracemark");
        icon_->OnRestore = [this] {
            events_.push_back("restore");
            owner_.Show();
        };
        icon_->OnMinimize = [this] { events_.push_back("minimize"); };
        icon_->SetVisible(true);
    }
    // In this message wParam carries the icon's id and lParam the mouse message. SendMessage
    // returns after the handling, so the events can be checked at once.
    void Mouse(UINT message) {
        ::SendMessageA(icon_->Handle(), TTrayIcon::CallbackMessage, TTrayIcon::IconId, message);
    }

    // The order of these members matters: they are destroyed from the bottom up, so icon_ goes
    // before the owner and the image list it refers to.
    TImageList images_{16, 16};
    OwnerForm owner_;
    std::unique_ptr<TTrayIcon> icon_;
    std::vector<std::string> events_;
};

TEST_F(TrayIconTest, ShowsTheImageOfItsIndexAndItsHint) {
    ASSERT_TRUE(icon_->Added()) << "the desktop's task bar holds the icon";
    EXPECT_TRUE(ShellHas(*icon_));
    EXPECT_EQ(icon_->CurrentIcon(), images_.Icon(0));
    icon_->SetIconIndex(1);
    EXPECT_EQ(icon_->CurrentIcon(), images_.Icon(1));
    icon_->SetHint("Brenko Tracelet -- Disabled");
    EXPECT_EQ(icon_->Hint(), "Brenko Tracelet -- Disabled");
    icon_->SetVisible(false);
    EXPECT_FALSE(ShellHas(*icon_));
    // A hidden icon is removed from the shell and reports no image; showing it again adds it anew.
    EXPECT_EQ(icon_->CurrentIcon(), nullptr);
    icon_->SetVisible(true);
    EXPECT_TRUE(ShellHas(*icon_));
}

TEST_F(TrayIconTest, LeftClickUpRestoresAndRightClickUpOpensTheMenu) {
    Mouse(WM_LBUTTONDOWN);
    EXPECT_TRUE(events_.empty()) << "only the release restores";
    Mouse(WM_LBUTTONUP);
    EXPECT_EQ(events_, std::vector<std::string>{"restore"});
    EXPECT_TRUE(owner_.Visible());
    icon_->Minimize();
    EXPECT_EQ(events_, (std::vector<std::string>{"restore", "minimize"}));

    auto menu = std::make_unique<TPopupMenu>();
    auto item = std::make_unique<TMenuItem>();
    item->SetCaption("Exit");
    menu->Add(std::move(item));
    bool poppedUp = false;
    // Noted by the timer while the menu is open, since its window is gone once the right click
    // returns.
    bool menuShown = false;
    menu->OnPopup = [&](TPopupMenu&) { poppedUp = true; };
    icon_->SetPopupMenu(menu.get());
    // The menu's own loop runs the timer; it closes the menu as a click elsewhere does.
    TTimer closer;
    closer.SetInterval(100);
    closer.OnTimer = [&] {
        closer.SetEnabled(false);
        // "#32768" is the window class that Windows uses for menus.
        HWND shown = ::FindWindowA("#32768", nullptr);
        menuShown = shown && ::IsWindowVisible(shown);
        ::EndMenu();
    };
    // Started before the right click, because that call does not return until the menu is closed.
    closer.SetEnabled(true);
    Mouse(WM_RBUTTONUP);
    EXPECT_TRUE(poppedUp);
    EXPECT_TRUE(menuShown);

    // A menu that goes is dropped: the next right click shows nothing.
    menu.reset();
    EXPECT_EQ(icon_->PopupMenu(), nullptr);
    // The closing timer is off by now, so a menu opened here would keep the test waiting.
    Mouse(WM_RBUTTONUP);
}

TEST_F(TrayIconTest, ComesBackWhenTheShellRestartsAndGoesWithItsOwner) {
    // The shell forgets the icon, as a restarted one does, then announces itself.
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = icon_->Handle();
    data.uID = TTrayIcon::IconId;
    // Removed behind the icon object's back, so it still believes it is added until the message
    // arrives.
    ASSERT_TRUE(::Shell_NotifyIconA(NIM_DELETE, &data));
    ASSERT_FALSE(ShellHas(*icon_));
    ::SendMessageA(icon_->Handle(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(ShellHas(*icon_));
    EXPECT_TRUE(icon_->Added());

    // The owner's window goes, and the icon leaves the notification area with it.
    HWND window = icon_->Handle();
    owner_.DestroyHandle();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(icon_->Added());
    // ShellHas would ask with the icon's present handle, so the question is put here with the
    // saved one.
    data.hWnd = window;
    data.uFlags = NIF_TIP;
    EXPECT_FALSE(::Shell_NotifyIconA(NIM_MODIFY, &data));
}

}  // namespace
