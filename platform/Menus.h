// Menu items, the pop-up menu built at run time and the menu bar of a form's
// resource.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace platform {

class TForm;

// One item. A caption of "-" makes it a separator line. While it belongs to a
// menu, its caption and enabled state are the Win32 menu's.
class TMenuItem {
public:
    TMenuItem() = default;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsLine() const { return caption_ == "-"; }

    // The command that the Win32 menu reports for this item; 0 while in none.
    UINT Command() const { return command_; }

    // What choosing the item does: runs OnClick with the item as sender.
    void Click();
    std::function<void(TMenuItem& sender)> OnClick;

    // Joins the Win32 menu as the given command; its text there is the caption
    // unless the menu gives one with an access key.
    void Attach(HMENU menu, UINT command);
    void SetMenuText(const std::string& text);

private:
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    HMENU menu_ = nullptr;
    UINT command_ = 0;
};

// Marks one letter of each caption, in order, as its access key ("&"): the first
// letter of a word that no earlier item took, else any other such letter.
// Separators and captions that already have one keep theirs.
std::vector<std::string> AutoAccessKeys(const std::vector<std::string>& captions);

class TPopupMenu {
public:
    TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;
    ~TPopupMenu();

    HMENU Handle() const { return menu_.get(); }

    // Appends the item, which the menu owns from now on.
    TMenuItem& Add(std::unique_ptr<TMenuItem> item);
    // Frees the item at that position.
    void Delete(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TMenuItem* Find(const std::string& name) const;

    bool AutoHotkeys = true;
    std::function<void(TPopupMenu& sender)> OnPopup;

    // Runs OnPopup and brings the menu's texts up to date, as before it is shown.
    void DoPopup();
    // Shows the menu at the screen point for the owner window and runs the
    // chosen item's OnClick after the menu has closed.
    void Popup(int x, int y, HWND owner);

    // Whoever refers to the menu learns here when it goes.
    void AddFreeNotification(const void* key, std::function<void()> onFree);
    void RemoveFreeNotification(const void* key);

private:
    UniqueMenu menu_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    UINT nextCommand_ = 1;
    std::vector<std::pair<const void*, std::function<void()>>> freeNotifications_;
};

// The menu bar that a form's template names: its items are bound by command ID,
// and the form runs a bound item's OnClick when it is chosen. The resource's
// captions are used as they are (access keys only where the resource sets them).
class TMainMenu {
public:
    explicit TMainMenu(TForm& form);
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();

    HMENU Handle() const { return menu_; }
    // The resource's item of that command ID; throws when there is none.
    TMenuItem& Item(UINT command);
    // Runs the bound item's OnClick; false when no item has that command.
    bool Click(UINT command);

private:
    TForm& form_;
    HMENU menu_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace platform
