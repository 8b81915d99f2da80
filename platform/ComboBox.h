// A drop-down list bound to its dialog item: items in the order added, one
// selection, and OnChange for the user's choice only.
#pragma once

#include <functional>
#include <string>

#include "platform/Controls.h"

namespace platform {

class TComboBox : public TControl {
public:
    TComboBox(TForm& form, int id);

    // Empties the list and its text.
    void Clear();
    void AddItem(const std::string& text);
    int ItemCount() const;
    std::string Item(int index) const;
    // The selected item, -1 when none is.
    int ItemIndex() const;
    // Selects from code (an index outside the list selects nothing); runs no OnChange.
    void SetItemIndex(int index);
    std::string Text() const { return Caption(); }

    // The user chose an item (CBN_SELCHANGE).
    std::function<void()> OnChange;
    bool Command(WORD code) override;
};

}  // namespace platform
