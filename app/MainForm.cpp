#include "app/MainForm.h"

TMainMouseF* MainMouseF = nullptr;

namespace {
// Client area 312 x 111 in a fixed frame with a close box.
constexpr DWORD MainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
}  // namespace

TMainMouseF::TMainMouseF() {
    RECT frame{0, 0, 312, 111};
    ::AdjustWindowRectEx(&frame, MainStyle, TRUE, 0);
    platform::TWindowParams params{"TMainMouseF"};
    params.Style = MainStyle;
    params.Width = frame.right - frame.left;
    params.Height = frame.bottom - frame.top;
    CreateHandle(params);
}

TMainMouseF::~TMainMouseF() = default;

void TMainMouseF::Dispatch(platform::TMessage& message) { TForm::Dispatch(message); }
