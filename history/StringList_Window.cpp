/*
 * Runs the history popup: it owns the slots and the images that mark the selection, loads and
 * saves the texts, and moves the selection. ShowList has ArrangeSlotRing compute the ring, turns
 * its indices into the slots' FNext and FPrev pointers and shows the window; keyboard-style steps
 * and mouse moves then both end in SelectSlot. The slots live from FormCreate to FormDestroy, and
 * FCurrent, FFirst and FFreeSlot merely point into them.
 */
#include "history/StringList_Window.h"

#include "gesture/Actionlist.h"
#include "gesture/CustomClass.h"
#include "history/CacheFile.h"
#include "platform/Picture.h"
#include "resources/resource.h"

// While this is null, a slot that is created, filled or cleared gets no picture, because the
// pictures are taken from the window it names.
TStringListWindow* StringListWindow = nullptr;

namespace {
// The form's design client size; the width becomes 218 once the slots exist.
constexpr int DesignWidth = 410;
constexpr int DesignHeight = 274;
constexpr int HintAbove = 20;
}  // namespace

TStringListWindow::TStringListWindow() {
    platform::TWindowParams params{"TStringListWindow"};
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.Width = DesignWidth;
    params.Height = DesignHeight;
    params.Left = 0;
    params.Top = 0;
    // Painted whole from an off-screen buffer: no class background, no redraw on resize.
    params.ClassStyle = 0;
    params.Background = nullptr;
    CreateHandle(params);
    Panel.SetWindow(Handle());

    // Image_Text and Image_Empty are never shown themselves: they hold the two page pictures that
    // the slots take over when they are filled or cleared.
    Image_Text.SetBounds(0, 0, 48, 48);
    Image_Text.SetCenter(true);
    Image_Text.SetVisible(false);
    Image_Text.ShowHint = false;
    Image_Text.SetPicture(platform::TPicture::FromResource(IDB_TEXTPAGE));
    Image_Empty.SetBounds(0, 0, 48, 48);
    Image_Empty.SetCenter(true);
    Image_Empty.SetVisible(false);
    Image_Empty.SetPicture(platform::TPicture::FromResource(IDB_EMPTYPAGE));

    Panel.Color = RGB(255, 255, 255);
    Panel.BevelOuter = platform::TPanelBevel::bvRaised;
    Panel.BevelInner = platform::TPanelBevel::bvLowered;

    const platform::TPictureRef arrow = platform::TPicture::FromResource(IDB_ARROW);
    // Both markers carry the same arrow; SelectSlot shows one of them, depending on the mode.
    for (platform::TImage* marker : {&Image_Copy, &Image_Paste}) {
        marker->SetParent(&Panel);
        marker->SetAutoSize(true);
        marker->SetEnabled(false);
        marker->SetTransparent(true);
        marker->SetPicture(arrow);
        marker->SetVisible(false);
    }
    Image_On.SetParent(&Panel);
    // SelectSlot later moves this image but keeps the size given here.
    Image_On.SetBounds(0, 0, 48, 48);
    Image_On.SetEnabled(false);
    Image_On.SetTransparent(true);
    Image_On.ShowHint = false;
    Image_On.SetVisible(false);

    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    OnHide = [this] { FormHide(); };
}

TStringListWindow::~TStringListWindow() {
    // The teardown runs first, while the whole window still exists.
    Hide();
    // Called from the destructor's body because the members, the slots among them, are destroyed
    // as soon as it ends.
    DoDestroy();
    // Cleared only if it still names this window, so that a pointer to another one survives.
    if (StringListWindow == this) StringListWindow = nullptr;
}

void TStringListWindow::FormCreate() {
    // Comes before the load, so that the loaded texts find slots to go into.
    InitializeSlots();
    if (g_b_SaveText) LoadHistory();
}

void TStringListWindow::FormDestroy() {
    // While the slots and the cache file that holds their texts still exist. After a load that
    // failed the file still holds texts that this run never had: it is not replaced.
    try {
        if (g_b_SaveText && !FHistoryLoadFailed) SaveHistory();
    } catch (...) {
        // A save that throws (no memory for a text) is shown by the caller; the cache file
        // still goes.
        FinalizeSlots();
        throw;
    }
    FinalizeSlots();
}

void TStringListWindow::FormHide() {
    // There is no hint window before FormCreate or after FormDestroy, and the destructor hides the
    // window in either state.
    if (FHintWindow) FHintWindow->CancelHint();
}

void TStringListWindow::InitializeSlots() {
    ::SetWindowPos(Handle(), nullptr, 0, 0, HistoryWindowWidth, DesignHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& slot : FSlots) slot = CreateSlot();
    // The slots joined the panel after these images and would cover them; raising the markers last
    // puts them above Image_On as well.
    Image_On.BringToFront();
    Image_Copy.BringToFront();
    Image_Paste.BringToFront();
    FHintWindow = std::make_unique<TMyHintWindow>(this);
}

std::unique_ptr<TClipImage> TStringListWindow::CreateSlot() {
    auto slot = std::make_unique<TClipImage>(this);
    // The handler keeps a pointer to this window, which stays valid because the window owns the
    // slot.
    slot->OnMouseMove = [this](platform::TImage* sender, WPARAM shift, int x, int y) {
        SlotMouseMove(sender, shift, x, y);
    };
    slot->SetParent(&Panel);
    return slot;
}

void TStringListWindow::FinalizeSlots() {
    CloseAndDeleteTempFile();
    // Cleared before the slots are destroyed, so that none of the three is left pointing at a
    // deleted slot.
    FCurrent = nullptr;
    FFirst = nullptr;
    FFreeSlot = nullptr;
    for (auto& slot : FSlots) slot.reset();
    FHintWindow.reset();
}

void TStringListWindow::SlotMouseMove(platform::TImage* sender, WPARAM, int, int) {
    // Moves within the selected slot are ignored, otherwise each one would ask for the hint again.
    // The cast holds because CreateSlot attaches this handler to slots only.
    if (sender != FCurrent) SelectSlot(static_cast<TClipImage*>(sender));
}

// Needs all slots to exist, so it may run only between FormCreate and FormDestroy.
void TStringListWindow::ArrangeSlots() {
    std::array<bool, HistorySlotCount> used{};
    for (int i = 0; i < HistorySlotCount; ++i) used[i] = FSlots[i] && FSlots[i]->FUsed;
    const TSlotRing ring = ArrangeSlotRing(used, FCopyMode);

    // Turns the ring's -1 into a null pointer; FCurrent thus becomes null for an empty history in
    // paste mode.
    auto slotAt = [this](int index) { return index < 0 ? nullptr : FSlots[index].get(); };
    FFirst = nullptr;
    FFreeSlot = nullptr;
    for (int i = 0; i < HistorySlotCount; ++i) {
        TClipImage* slot = FSlots[i].get();
        if (!FFirst && used[i]) FFirst = slot;
        if (!FFreeSlot && !used[i]) FFreeSlot = slot;
        // Slots outside the ring keep their links: nothing follows them.
        if (ring.Next[i] != TSlotRing::Unlinked) slot->FNext = slotAt(ring.Next[i]);
        if (ring.Prev[i] != TSlotRing::Unlinked) slot->FPrev = slotAt(ring.Prev[i]);
        slot->SetEnabled(ring.Enabled[i]);
    }
    FCurrent = slotAt(ring.Current);
    SetClientHeight(ring.Height);
    for (int i = 0; i < HistorySlotCount; ++i) {
        const POINT at = SlotPosition(i);
        // Slots outside the ring are placed too. With one row the window is 56 high, and the slots
        // from index 4 on start at y 60, below its edge.
        FSlots[i]->SetBounds(at.x, at.y, FSlots[i]->Width(), FSlots[i]->Height());
    }
}

// Makes a slot the current one and moves the frame, the marker and the hint to it; null hides them
// all. Needs the hint window that InitializeSlots creates.
void TStringListWindow::SelectSlot(TClipImage* slot) {
    FCurrent = slot;
    if (!slot) {
        Image_On.SetVisible(false);
        Image_Copy.SetVisible(false);
        Image_Paste.SetVisible(false);
        FHintWindow->CancelHint();
        return;
    }
    Image_On.SetVisible(true);
    Image_Copy.SetVisible(FCopyMode);
    Image_Paste.SetVisible(!FCopyMode);
    Image_On.SetBounds(slot->Left(), slot->Top(), Image_On.Width(), Image_On.Height());
    platform::TImage& marker = FCopyMode ? Image_Copy : Image_Paste;
    // For slot 0 at (7, 4) the copy marker goes to (7, 18) and the paste marker to (31, 18).
    const POINT at = MarkerPosition({Image_On.Left(), Image_On.Top()}, FCopyMode);
    marker.SetBounds(at.x, at.y, marker.Width(), marker.Height());
    const POINT corner = Position();
    // The hint is placed from the window's corner on the screen, not from the slot, so it stays
    // put while the selection moves.
    FHintWindow->ShowHintDelayed(slot->Hint, corner.x, corner.y - HintAbove);
}

void TStringListWindow::ShowList(bool copyMode) {
    // Set first, since both ArrangeSlots and SelectSlot go by it.
    FCopyMode = copyMode;
    // Also sets the window's height, which the centring below needs.
    ArrangeSlots();
    if (!FPlaced) {
        // Centred on the screen at the first showing, for the size the window has then.
        RECT bounds{};
        ::GetWindowRect(Handle(), &bounds);
        const int left = (::GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2;
        const int top = (::GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2;
        ::SetWindowPos(Handle(), nullptr, left, top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        FPlaced = true;
    }
    ::SetForegroundWindow(Handle());
    // Applied before Show, so that the window does not appear opaque first.
    SetAlphaBlend(g_b_Transparent);
    Show();
    // ArrangeSlots only set the pointer; this brings the frame, marker and hint in line with it
    // and with the mode.
    SelectSlot(FCurrent);
}

void TStringListWindow::SelectNext() {
    // The ring has no end: the last slot leads back to the first, and a lone slot to itself.
    // Without a current slot nothing happens.
    if (FCurrent) SelectSlot(FCurrent->FNext);
}

void TStringListWindow::SelectPrev() {
    if (FCurrent) SelectSlot(FCurrent->FPrev);
}

// Looks at the slots as they are now, whereas FFreeSlot dates from the last ArrangeSlots. Null
// when all are used.
TClipImage* TStringListWindow::FindFreeSlot() const {
    for (const auto& slot : FSlots) {
        if (slot && !slot->FUsed) return slot.get();
    }
    return nullptr;
}

int TStringListWindow::UsedSlotCount() const {
    int count = 0;
    for (const auto& slot : FSlots) {
        if (slot && slot->FUsed) ++count;
    }
    return count;
}

// Frees the cache records as well, but leaves the ring and the current slot as they were until the
// next ArrangeSlots.
void TStringListWindow::ClearAll() {
    for (auto& slot : FSlots) {
        if (slot) slot->ClearClip();
    }
}

void TStringListWindow::SetAlphaBlend(bool on) {
    FAlphaBlend = on;
    const LONG_PTR style = ::GetWindowLongPtrA(Handle(), GWL_EXSTYLE);
    // The layered style must be set before the alpha value, because SetLayeredWindowAttributes
    // works only on a layered window. The other style bits are kept.
    if (on) {
        ::SetWindowLongPtrA(Handle(), GWL_EXSTYLE, style | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(Handle(), 0, AlphaBlendValue, LWA_ALPHA);
    } else if (style & WS_EX_LAYERED) {
        ::SetWindowLongPtrA(Handle(), GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
}

void TStringListWindow::SetClientHeight(int height) {
    RECT bounds{};
    ::GetWindowRect(Handle(), &bounds);
    // The popup has no border or caption, so its outer height is also its client height. An
    // unchanged height causes no repaint.
    if (bounds.bottom - bounds.top == height) return;
    ::SetWindowPos(Handle(), nullptr, 0, 0, bounds.right - bounds.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

POINT TStringListWindow::Position() const {
    RECT bounds{};
    ::GetWindowRect(Handle(), &bounds);
    return {bounds.left, bounds.top};
}

void TStringListWindow::Dispatch(platform::TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            Panel.Paint();
            break;
        case WM_ERASEBKGND:
            // Tells Windows that the background is done, so nothing is drawn ahead of the panel's
            // own painting, which would flicker.
            message.Result = 1;
            break;
        case WM_MOUSEMOVE:
            // The coordinates are signed: without the casts, an x of -5 would arrive as 65531.
            Panel.MouseMove(message.WParam, {static_cast<short>(LOWORD(message.LParam)),
                                             static_cast<short>(HIWORD(message.LParam))});
            break;
        default:
            platform::TForm::Dispatch(message);
    }
}
