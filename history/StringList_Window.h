// The clipboard history window: a borderless, stay-on-top white window that owns the twelve
// history slots, shows the ones on offer as a grid of pages strung into a ring, marks the
// selected one with an arrow and previews its text in a delayed tooltip above the window.
#pragma once

#include <array>
#include <memory>

#include "history/ClipImage.h"
#include "history/SlotRing.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/ImagePanel.h"

class TMyHintWindow;

class TStringListWindow : public platform::TForm {
public:
    TStringListWindow();
    ~TStringListWindow() override;

    // Components of the form.
    platform::TImage Image_Text;
    platform::TImage Image_Empty;
    platform::TImagePanel Panel;
    platform::TImage Image_Copy;
    platform::TImage Image_Paste;
    platform::TImage Image_On;

    // The selected slot; kept when the window hides.
    TClipImage* FCurrent = nullptr;

    // Opens the hidden window in copy mode or paste mode with the preselected slot selected.
    void ShowList(bool copyMode);
    void SelectNext();
    void SelectPrev();
    // The first slot without a text; null when all twelve hold one.
    TClipImage* FindFreeSlot() const;
    int UsedSlotCount() const;
    // Empties all twelve slots.
    void ClearAll();

    TClipImage* Slot(int index) const { return FSlots[index].get(); }
    bool CopyMode() const { return FCopyMode; }
    TMyHintWindow* HintWindow() const { return FHintWindow.get(); }
    bool AlphaBlend() const { return FAlphaBlend; }
    static constexpr BYTE AlphaBlendValue = 128;

protected:
    void Dispatch(platform::TMessage& message) override;

private:
    void FormCreate();
    void FormDestroy();
    void FormHide();
    void InitializeSlots();
    void FinalizeSlots();
    // The history file "SaveDate.dat": the slots' texts written at exit, read back at start-up.
    void SaveHistory();
    void LoadHistory();
    std::unique_ptr<TClipImage> CreateSlot();
    void SlotMouseMove(platform::TImage* sender, WPARAM shift, int x, int y);
    void ArrangeSlots();
    void SelectSlot(TClipImage* slot);
    void SetAlphaBlend(bool on);
    void SetClientHeight(int height);
    POINT Position() const;

    TClipImage* FFirst = nullptr;
    TClipImage* FFreeSlot = nullptr;
    std::array<std::unique_ptr<TClipImage>, HistorySlotCount> FSlots;
    bool FCopyMode = false;
    std::unique_ptr<TMyHintWindow> FHintWindow;
    bool FAlphaBlend = false;
    bool FPlaced = false;             // centred at the first showing
    bool FHistoryLoadFailed = false;  // the history file could not be read whole at start-up
};

extern TStringListWindow* StringListWindow;
