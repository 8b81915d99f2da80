// The entry point's exception frame.
#pragma once

#include <functional>

// Runs the steps; an exception that leaves them is shown by the application object,
// the platform's own with its text and anything else as an empty one, and the rest
// of the steps is skipped.
void RunInExceptionFrame(const std::function<void()>& steps);
