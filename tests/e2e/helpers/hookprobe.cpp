// hookprobe DLLPATH LOGFILE: loads the hook library from DLLPATH, enables it for a
// hidden window "Tracehook Probe" and writes every hook message that window receives
// to LOGFILE, one flushed line each: NAME W X Y, W 1 when WParam is non-zero, X and Y
// the point read as signed halves (for UM_WHEEL: NAME W DELTA). The first line is
// ENABLED 1 or ENABLED 0; closing the window disables the hook and writes DISABLED.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Handle.h"
#include "tracehook/HookMessages.h"

namespace {

FILE* g_log = nullptr;
TSetMouseDisabled g_disable = nullptr;

const char* HookMessageName(UINT msg) {
    switch (msg) {
        case UM_OTHERUP:
            return "OTHERUP";
        case UM_OTHERDOWN:
            return "OTHERDOWN";
        case UM_GESTUREUP:
            return "GESTUREUP";
        case UM_GESTUREDOWN:
            return "GESTUREDOWN";
        case UM_RESERVED23:
            return "RESERVED23";
        case UM_RESERVED24:
            return "RESERVED24";
        case UM_WHEEL:
            return "WHEEL";
        case UM_OTHERDRAG:
            return "OTHERDRAG";
        case UM_STROKESTART:
            return "STROKESTART";
        case UM_MOUSEMOVE:
            return "MOUSEMOVE";
        case UM_RESERVED64:
            return "RESERVED64";
        default:
            return nullptr;
    }
}

void LogLine(const char* line) {
    if (!g_log) return;
    std::fputs(line, g_log);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const char* name = HookMessageName(msg)) {
        char line[128];
        const int hasWindow = wParam != 0 ? 1 : 0;
        if (msg == UM_WHEEL) {
            std::snprintf(line, sizeof(line), "%s %d %ld", name, hasWindow,
                          static_cast<long>(lParam));
        } else {
            const POINT p = UnpackPoint(lParam);
            std::snprintf(line, sizeof(line), "%s %d %ld %ld", name, hasWindow, p.x, p.y);
        }
        LogLine(line);
        return 0;
    }
    switch (msg) {
        case WM_CLOSE:
            if (g_disable) g_disable();
            g_disable = nullptr;
            LogLine("DISABLED");
            ::DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcA(window, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    g_log = std::fopen(__argv[2], "w");
    if (!g_log) return 2;

    WNDCLASSA wc{};
    wc.lpfnWndProc = &ProbeProc;
    wc.hInstance = instance;
    wc.lpszClassName = "TracehookProbe";
    ::RegisterClassA(&wc);
    // Hidden, so that it is never the window under the pointer.
    HWND window = ::CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "Tracehook Probe", WS_POPUP,
                                    0, 0, 1, 1, nullptr, nullptr, instance, nullptr);

    platform::UniqueModule library(::LoadLibraryA(__argv[1]));
    TSetMouseEnabled enable = nullptr;
    if (library) {
        enable = platform::ProcAddress<TSetMouseEnabled>(library.get(), "SetMouseEnabled");
        g_disable = platform::ProcAddress<TSetMouseDisabled>(library.get(), "SetMouseDisabled");
    }
    const bool enabled = window && enable && g_disable && enable(TracehookTag, window);
    if (!enabled) g_disable = nullptr;
    LogLine(enabled ? "ENABLED 1" : "ENABLED 0");

    MSG msg;
    while (enabled && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    std::fclose(g_log);
    return enabled ? 0 : 1;
}
