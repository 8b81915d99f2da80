// The notification-area icon of a form: hint, image from an image list, restore
// on a left click, pop-up menu on a right click. It listens on a hidden window of
// its own, owned by the form's, so it leaves the notification area when the
// form's window is destroyed, and it comes back when the shell restarts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/Menus.h"

namespace platform {

enum class TIconMouse { imNone, imLeftClickUp, imRightClickUp };

class TTrayIcon {
public:
    explicit TTrayIcon(TForm& owner);
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;
    ~TTrayIcon();

    // The window that the shell reports clicks on the icon to, and its message.
    HWND Handle() const { return window_; }
    static constexpr UINT CallbackMessage = WM_APP + 1;
    static constexpr UINT IconId = 1;

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TImageList* Icons() const { return icons_; }
    void SetIcons(TImageList* icons);
    int IconIndex() const { return iconIndex_; }
    void SetIconIndex(int index);
    // The icon that the notification area shows now (null while none).
    HICON CurrentIcon() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Whether the shell holds the icon.
    bool Added() const { return added_; }

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    TIconMouse RestoreOn = TIconMouse::imLeftClickUp;
    TIconMouse PopupMenuOn = TIconMouse::imRightClickUp;

    // Runs OnRestore, then brings the owner's window to the foreground when it shows.
    void Restore();
    // Runs OnMinimize.
    void Minimize();
    std::function<void()> OnRestore;
    std::function<void()> OnMinimize;

    // What the icon does with a mouse message that the shell reports.
    void IconMouse(UINT mouseMessage);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Update(DWORD operation);
    void Remove();

    TForm& owner_;
    HWND window_ = nullptr;
    UINT taskbarCreated_;
    std::string hint_;
    TImageList* icons_ = nullptr;
    int iconIndex_ = 0;
    bool visible_ = false;
    bool added_ = false;
    TPopupMenu* popupMenu_ = nullptr;
};

}  // namespace platform
