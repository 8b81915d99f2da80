// target LOGFILE [OPTIONS] [TEXT]: a window "Tracelet Target" with an edit box that records every
// key and mouse-button message it receives, and its text after each change; with TEXT, the
// edit box starts holding that text, all of it selected. Options:
//   --popup  the target also owns a pop-up "Tracelet Popup" with an edit box of its own, which
//            records the same with "POPUP " in front of each line;
//   --modal  as --popup, and the owner is disabled, as under a modal dialog;
//   --right  the target's main window stands at the desktop's right, not at its left;
//   --slow   the target takes 50 ms over each deactivation, as a busy application does;
//   --trace  every key and character message that any window of the target takes from its
//            queue, and every change of activation and focus, as a TRACE line with the time,
//            the window, the Ctrl key's state and the focus and foreground at that moment.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

FILE* g_log = nullptr;
WNDPROC g_editProc = nullptr;
HWND g_main = nullptr;
HWND g_edit = nullptr;
HWND g_popup = nullptr;
HWND g_popupEdit = nullptr;
bool g_trace = false;
bool g_slow = false;
LARGE_INTEGER g_start{};
LARGE_INTEGER g_frequency{};

void Line(const std::string& text) {
    if (!g_log) return;
    std::fputs(text.c_str(), g_log);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

std::string Prefix(HWND edit) {
    return edit == g_popupEdit ? "POPUP " : "";
}

const char* KeyMessageName(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN:
            return "KEYDOWN";
        case WM_KEYUP:
            return "KEYUP";
        case WM_SYSKEYDOWN:
            return "SYSKEYDOWN";
        case WM_SYSKEYUP:
            return "SYSKEYUP";
        default:
            return nullptr;
    }
}

const char* ButtonMessageName(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            return "LBUTTONDOWN";
        case WM_LBUTTONUP:
            return "LBUTTONUP";
        case WM_RBUTTONDOWN:
            return "RBUTTONDOWN";
        case WM_RBUTTONUP:
            return "RBUTTONUP";
        case WM_MBUTTONDOWN:
            return "MBUTTONDOWN";
        case WM_MBUTTONUP:
            return "MBUTTONUP";
        default:
            return nullptr;
    }
}

std::string Role(HWND window) {
    if (!window) return "none";
    if (window == g_main) return "main";
    if (window == g_edit) return "edit";
    if (window == g_popup) return "popup";
    if (window == g_popupEdit) return "popupedit";
    char text[32];
    std::snprintf(text, sizeof(text), "other:%lX",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

void Trace(const char* what, HWND window, unsigned value) {
    if (!g_trace) return;
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    const double ms = (now.QuadPart - g_start.QuadPart) * 1000.0 / g_frequency.QuadPart;
    char text[256];
    std::snprintf(text, sizeof(text), "TRACE %.1f %s %02X %s ctrl=%d focus=%s fg=%s", ms, what,
                  value, Role(window).c_str(), (::GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0,
                  Role(::GetFocus()).c_str(), Role(::GetForegroundWindow()).c_str());
    Line(text);
}

void LogText(HWND edit) {
    char text[4096] = {};
    ::GetWindowTextA(edit, text, sizeof(text));
    std::string escaped;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r')
            escaped += "\\r";
        else if (*c == '\n')
            escaped += "\\n";
        else
            escaped += *c;
    }
    Line(Prefix(edit) + "TEXT " + escaped);
}

LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    char text[64];
    if (const char* name = KeyMessageName(msg)) {
        std::snprintf(text, sizeof(text), "%s %02X", name, static_cast<unsigned>(wParam & 0xFF));
        Line(Prefix(window) + text);
    } else if (const char* button = ButtonMessageName(msg)) {
        Line(Prefix(window) + button + " 0");
    } else if (msg == WM_CONTEXTMENU) {
        Line(Prefix(window) + "CONTEXTMENU 0");
        return 0;  // recorded, not shown: a menu would take the focus
    } else if (msg == WM_SETFOCUS) {
        Trace("SETFOCUS", window, 0);
    } else if (msg == WM_KILLFOCUS) {
        Trace("KILLFOCUS", window, 0);
    }
    return ::CallWindowProcA(g_editProc, window, msg, wParam, lParam);
}

// The main window and the pop-up: each hands its focus to its edit box.
LRESULT CALLBACK FrameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND edit = window == g_popup ? g_popupEdit : g_edit;
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) LogText(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_SETFOCUS:
            Trace("SETFOCUS", window, 0);
            if (edit) ::SetFocus(edit);
            return 0;
        case WM_ACTIVATE:
            Trace(LOWORD(wParam) == WA_INACTIVE ? "DEACTIVATE" : "ACTIVATE", window, 0);
            if (g_slow && LOWORD(wParam) == WA_INACTIVE) ::Sleep(50);
            break;
        case WM_CLOSE:
            if (window == g_popup) return 0;  // the pop-up lives as long as its owner
            break;
        case WM_DESTROY:
            if (window == g_main) ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

HWND CreateEdit(HWND parent, HINSTANCE instance) {
    RECT client;
    ::GetClientRect(parent, &client);
    HWND edit =
        ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 0, 0,
                          client.right, client.bottom, parent, nullptr, instance, nullptr);
    g_editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    return edit;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::QueryPerformanceFrequency(&g_frequency);
    ::QueryPerformanceCounter(&g_start);
    if (__argc >= 2) g_log = std::fopen(__argv[1], "w");
    bool popup = false;
    bool modal = false;
    int left = 100;
    const char* text = nullptr;
    for (int i = 2; i < __argc; ++i) {
        if (std::strcmp(__argv[i], "--popup") == 0) {
            popup = true;
        } else if (std::strcmp(__argv[i], "--modal") == 0) {
            popup = modal = true;
        } else if (std::strcmp(__argv[i], "--right") == 0) {
            left = 400;
        } else if (std::strcmp(__argv[i], "--slow") == 0) {
            g_slow = true;
        } else if (std::strcmp(__argv[i], "--trace") == 0) {
            g_trace = true;
        } else {
            text = __argv[i];
        }
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TraceletTarget";
    ::RegisterClassA(&wc);
    g_main =
        ::CreateWindowExA(0, "TraceletTarget", "Tracelet Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          left, 100, 600, 450, nullptr, nullptr, instance, nullptr);
    g_edit = CreateEdit(g_main, instance);
    if (text) {
        ::SetWindowTextA(g_edit, text);
        ::SendMessageA(g_edit, EM_SETSEL, 0, -1);
    }
    HWND active = g_main;
    if (popup) {
        g_popup = ::CreateWindowExA(0, "TraceletTarget", "Tracelet Popup",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 560, 150, 360,
                                    220, g_main, nullptr, instance, nullptr);
        g_popupEdit = CreateEdit(g_popup, instance);
        if (modal) ::EnableWindow(g_main, FALSE);
        active = g_popup;
    }
    ::SetForegroundWindow(active);
    ::SetFocus(active == g_popup ? g_popupEdit : g_edit);
    char ready[64];
    std::snprintf(ready, sizeof(ready), "READY %u",
                  static_cast<unsigned>(reinterpret_cast<UINT_PTR>(g_main)));
    Line(ready);

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (const char* name = KeyMessageName(msg.message)) {
            Trace(name, msg.hwnd, static_cast<unsigned>(msg.wParam & 0xFF));
        } else if (msg.message == WM_CHAR) {
            Trace("CHAR", msg.hwnd, static_cast<unsigned>(msg.wParam & 0xFF));
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (g_log) std::fclose(g_log);
    return 0;
}
