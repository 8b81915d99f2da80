/*
 * Wraps Win32 menus in item objects that carry a caption, an enabled state and a click handler.
 * Items are tied to their menu entries by command number, and a chosen command is looked up in the
 * list to run Click. TPopupMenu creates its entries and numbers them itself, refreshing their
 * texts before each showing. TMainMenu wraps entries of an existing menu bar on demand, and
 * registers itself with the form for as long as it lives.
 */
#include "platform/Menus.h"

#include <cctype>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"

namespace platform {

namespace {

// The cast to unsigned char matters: toupper is undefined for negative values, which characters
// above 127 can be.
char KeyOf(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsKeyCandidate(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The letter after a single "&" of the caption, or 0.
char ManualAccessKey(const std::string& caption) {
    // A doubled "&" is a literal one and is skipped as a pair, so "Save && &Exit" gives 'E'. The
    // bound i + 1 ignores a lone "&" at the very end.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return KeyOf(caption[i + 1]);
    }
    return 0;
}

}  // namespace

// ---- TMenuItem ----------------------------------------------------------------

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    SetMenuText(caption);
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Before Attach only the field changes; Add and Item call SetEnabled again afterwards to pass
    // the state on.
    if (menu_) ::EnableMenuItem(menu_, command_, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TMenuItem::Click() {
    if (OnClick) OnClick(*this);
}

void TMenuItem::Attach(HMENU menu, UINT command) {
    menu_ = menu;
    command_ = command;
}

// Changes only what the menu shows and leaves caption_ alone, which lets DoPopup show access keys
// that Caption() does not report.
void TMenuItem::SetMenuText(const std::string& text) {
    if (!menu_) return;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    if (IsLine()) {
        info.fMask = MIIM_FTYPE;
        info.fType = MFT_SEPARATOR;
    } else {
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.fType = MFT_STRING;
        info.dwTypeData = const_cast<char*>(text.c_str());
    }
    ::SetMenuItemInfoA(menu_, command_, FALSE, &info);
}

// Keys set by hand are collected first, so an automatic key cannot take one even from a later
// caption. With "Copy", "Cut" and "&Undo", U is taken at the start, "Copy" becomes "&Copy", and
// "Cut" finds C and U taken and becomes "Cu&t".
std::vector<std::string> AutoAccessKeys(const std::vector<std::string>& captions) {
    std::vector<std::string> result = captions;
    std::string used;
    for (const std::string& caption : captions) {
        if (char key = ManualAccessKey(caption)) used += key;
    }
    for (std::string& caption : result) {
        if (caption == "-" || ManualAccessKey(caption)) continue;
        size_t chosen = std::string::npos;
        // First the first letters of words, then any letter or digit.
        for (int pass = 0; pass < 2 && chosen == std::string::npos; ++pass) {
            for (size_t i = 0; i < caption.size(); ++i) {
                const bool wordStart = i == 0 || caption[i - 1] == ' ';
                if (!IsKeyCandidate(caption[i]) || (pass == 0 && !wordStart)) continue;
                if (used.find(KeyOf(caption[i])) != std::string::npos) continue;
                chosen = i;
                break;
            }
        }
        // With every candidate taken, the caption stays without an access key.
        if (chosen == std::string::npos) continue;
        used += KeyOf(caption[chosen]);
        caption.insert(chosen, "&");
    }
    return result;
}

// ---- TPopupMenu ---------------------------------------------------------------

TPopupMenu::TPopupMenu() : menu_(::CreatePopupMenu()) {}

TPopupMenu::~TPopupMenu() {
    // The list is moved out first, so a callback that calls RemoveFreeNotification does not alter
    // the list being walked. The items still exist while the callbacks run.
    auto notifications = std::move(freeNotifications_);
    for (auto& notification : notifications) notification.second();
    while (!items_.empty()) Delete(Count() - 1);
}

TMenuItem& TPopupMenu::Add(std::unique_ptr<TMenuItem> item) {
    // Numbers start at 1 because TrackPopupMenu returns 0 when nothing was chosen. Delete does not
    // give numbers back, so the remaining items keep theirs.
    const UINT command = nextCommand_++;
    ::AppendMenuA(menu_.get(), item->IsLine() ? MF_SEPARATOR : MF_STRING, command,
                  item->IsLine() ? nullptr : item->Caption().c_str());
    item->Attach(menu_.get(), command);
    // Looks redundant, but only after Attach does the state reach the Win32 menu; an item disabled
    // beforehand is greyed here.
    item->SetEnabled(item->Enabled());
    items_.push_back(std::move(item));
    return *items_.back();
}

void TPopupMenu::Delete(int index) {
    // Items throws on an index out of range, negative ones included, before anything is removed.
    // The command must be read before erase destroys the item.
    TMenuItem& item = Items(index);
    ::DeleteMenu(menu_.get(), item.Command(), MF_BYCOMMAND);
    items_.erase(items_.begin() + index);
}

TMenuItem* TPopupMenu::Find(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->Name() == name) return item.get();
    }
    return nullptr;
}

void TPopupMenu::DoPopup() {
    // Runs before the captions are copied, so the handler can still add, delete or rename items.
    if (OnPopup) OnPopup(*this);
    std::vector<std::string> captions;
    for (const auto& item : items_) captions.push_back(item->Caption());
    // Keys are worked out anew from the plain captions each time. Were they stored in the items,
    // they would count as set by hand at the next showing.
    if (AutoHotkeys) captions = AutoAccessKeys(captions);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->SetMenuText(captions[i]);
}

void TPopupMenu::Popup(int x, int y, HWND owner) {
    DoPopup();
    // Needed for the menu to close when the user clicks elsewhere.
    ::SetForegroundWindow(owner);
    Application().ModalStarted();
    // TPM_RETURNCMD makes the call return the chosen command instead of posting WM_COMMAND, so the
    // click runs below, after ModalFinished.
    const UINT command = static_cast<UINT>(::TrackPopupMenu(
        menu_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    Application().ModalFinished();
    ::PostMessageA(owner, WM_NULL, 0, 0);
    if (command == 0) return;
    for (const auto& item : items_) {
        if (item->Command() == command) {
            item->Click();
            // Leaving at once also keeps the loop off a list that the handler may have changed.
            return;
        }
    }
}

void TPopupMenu::AddFreeNotification(const void* key, std::function<void()> onFree) {
    // Drops an earlier entry first, so a key has at most one callback.
    RemoveFreeNotification(key);
    freeNotifications_.emplace_back(key, std::move(onFree));
}

void TPopupMenu::RemoveFreeNotification(const void* key) {
    std::erase_if(freeNotifications_, [key](const auto& entry) { return entry.first == key; });
}

// ---- TMainMenu ----------------------------------------------------------------

TMainMenu::TMainMenu(TForm& form) : form_(form), menu_(::GetMenu(form.Handle())) {
    if (!menu_) throw Exception("The form has no menu");
    form_.SetMainMenu(this);
}

TMainMenu::~TMainMenu() {
    form_.SetMainMenu(nullptr);
}

// The first request for a command creates its item, later ones return the same object. References
// stay valid as the list grows, because it holds pointers.
TMenuItem& TMainMenu::Item(UINT command) {
    for (const auto& item : items_) {
        if (item->Command() == command) return *item;
    }
    char text[256] = {};
    // An entry without text also yields length 0, so only a state of -1 shows that the command
    // does not exist.
    if (::GetMenuStringA(menu_, command, text, sizeof(text), MF_BYCOMMAND) <= 0 &&
        ::GetMenuState(menu_, command, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
        throw Exception(FormatMessageText("Menu item %s not found", std::to_string(command)));
    }
    auto item = std::make_unique<TMenuItem>();
    // Set before Attach, so the text just read is not written back to the menu.
    item->SetCaption(text);
    item->Attach(menu_, command);
    item->SetEnabled((::GetMenuState(menu_, command, MF_BYCOMMAND) & MF_GRAYED) == 0);
    items_.push_back(std::move(item));
    return *items_.back();
}

// Finds only items already requested through Item; for other commands it returns false.
bool TMainMenu::Click(UINT command) {
    for (const auto& item : items_) {
        if (item->Command() == command) {
            item->Click();
            return true;
        }
    }
    return false;
}

}  // namespace platform
