/*
 * Shows a tooltip once requests have paused for the delay. ShowHintDelayed stores the text and its
 * rectangle and restarts a timer, whose tick shows them; CancelHint stops the timer and drops the
 * window.
 */
#include "gesture/CustomClass.h"

#include <utility>

namespace {
// A COLORREF is ordered blue, green, red, so this is a pale yellow.
constexpr COLORREF HintColor = 0x00E1FFFF;
constexpr UINT HintDelay = 500;
}  // namespace

TMyHintWindow::TMyHintWindow(platform::TForm* owner) : platform::THintWindow(owner) {
    FHintText.clear();
    FMeasureLabel = std::make_unique<platform::TMeasureLabel>("Tahoma", 8);
    SetColor(HintColor);
    SetFont("Tahoma", 8);
    FDelayTimer = std::make_unique<platform::TTimer>();
    FDelayTimer->SetEnabled(false);
    FDelayTimer->SetInterval(HintDelay);
    FDelayTimer->OnTimer = [this] { DelayTimerTimer(); };
}

TMyHintWindow::~TMyHintWindow() {
    FMeasureLabel.reset();
    FDelayTimer.reset();
    FHintText.clear();
}

void TMyHintWindow::ShowHintDelayed(const std::string& text, int x, int y) {
    ReleaseHandle();
    FMeasureLabel->SetCaption(text);
    const int w = FMeasureLabel->Width();
    const int h = FMeasureLabel->Height();
    // Leaves 6 pixels of width and 2 of height around the text: 50 by 13 at (100, 200) gives {100,
    // 200, 156, 215}.
    FHintRect = {x, y, x + w + 6, y + h + 2};
    FHintText = text;
    // Restarts the count: only the last of a quick series of requests shows.
    FDelayTimer->SetEnabled(false);
    FDelayTimer->SetEnabled(true);
}

void TMyHintWindow::DelayTimerTimer() {
    // Stopped first, so that each request shows once.
    FDelayTimer->SetEnabled(false);
    ActivateHint(FHintRect, FHintText);
}

void TMyHintWindow::CancelHint() {
    FDelayTimer->SetEnabled(false);
    ReleaseHandle();
}

void TMyHintWindow::NCPaint(HDC) {
    // No frame: only the client area is painted again.
    if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}
