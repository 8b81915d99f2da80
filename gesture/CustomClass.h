// The delayed tooltip: shows a text with its top-left corner at a screen point
// 500 ms after the last request, and can be cancelled at any moment.
#pragma once

#include <memory>
#include <string>

#include "platform/Form.h"
#include "platform/HintWindow.h"
#include "platform/MeasureLabel.h"
#include "platform/Timer.h"

class TMyHintWindow : public platform::THintWindow {
public:
    explicit TMyHintWindow(platform::TForm* owner);
    ~TMyHintWindow() override;

    // Hides a shown tooltip at once and shows this text at (x, y) 500 ms after
    // the last such call. The text is copied into buffers the tooltip keeps, so a request
    // allocates nothing once they have grown to the texts shown.
    void ShowHintDelayed(const std::string& text, int x, int y);
    // A pending tooltip never shows; a shown one disappears.
    void CancelHint();
    // The delay timer's OnTimer: shows the pending tooltip.
    void DelayTimerTimer();

    bool Pending() const { return FDelayTimer->Enabled(); }
    const std::string& HintText() const { return FHintText; }
    const platform::TRect& HintRect() const { return FHintRect; }

protected:
    void NCPaint(HDC dc) override;

private:
    std::unique_ptr<platform::TMeasureLabel> FMeasureLabel;
    std::unique_ptr<platform::TTimer> FDelayTimer;
    std::string FHintText;
    platform::TRect FHintRect{0, 0, 0, 0};
};
