// A one-shot action for tests that drive a modal loop: it runs from whatever message loop
// runs after the delay (a dialog's, a menu's, a message box's).
#pragma once

#include <functional>
#include <utility>

#include "platform/Timer.h"

class After {
public:
    After(UINT milliseconds, std::function<void()> action) : action_(std::move(action)) {
        timer_.SetInterval(milliseconds);
        timer_.OnTimer = [this] {
            timer_.SetEnabled(false);
            action_();
        };
        timer_.SetEnabled(true);
    }

private:
    std::function<void()> action_;
    platform::TTimer timer_;
};
