// target LOGFILE [TEXT]: a window "Tracelet Target" with an edit box that records every
// key and mouse-button message it receives, and its text after each change; with TEXT,
// the edit box starts holding that text, all of it selected.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

FILE* g_log = nullptr;
WNDPROC g_editProc = nullptr;
HWND g_edit = nullptr;

void Log(const char* format, unsigned value) {
    if (!g_log) return;
    std::fprintf(g_log, format, value);
    std::fputc('\n', g_log);
    std::fflush(g_log);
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

LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const char* name = KeyMessageName(msg)) {
        std::string line = std::string(name) + " %02X";
        Log(line.c_str(), static_cast<unsigned>(wParam & 0xFF));
    } else if (const char* button = ButtonMessageName(msg)) {
        Log((std::string(button) + " %u").c_str(), 0);
    } else if (msg == WM_CONTEXTMENU) {
        Log("CONTEXTMENU %u", 0);
        return 0;  // recorded, not shown: a menu would take the focus
    }
    return ::CallWindowProcA(g_editProc, window, msg, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE && g_log) {
                char text[4096] = {};
                ::GetWindowTextA(g_edit, text, sizeof(text));
                std::string escaped;
                for (const char* c = text; *c; ++c) {
                    if (*c == '\r')
                        escaped += "\\r";
                    else if (*c == '\n')
                        escaped += "\\n";
                    else
                        escaped += *c;
                }
                std::fprintf(g_log, "TEXT %s\n", escaped.c_str());
                std::fflush(g_log);
            }
            return 0;
        case WM_SETFOCUS:
            ::SetFocus(g_edit);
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
    if (__argc >= 2) g_log = std::fopen(__argv[1], "w");
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TraceletTarget";
    ::RegisterClassA(&wc);
    HWND main =
        ::CreateWindowExA(0, "TraceletTarget", "Tracelet Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                          100, 100, 600, 450, nullptr, nullptr, instance, nullptr);
    RECT client;
    ::GetClientRect(main, &client);
    g_edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                               WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 0,
                               0, client.right, client.bottom, main, nullptr, instance, nullptr);
    g_editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(g_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    if (__argc >= 3) {
        ::SetWindowTextA(g_edit, __argv[2]);
        ::SendMessageA(g_edit, EM_SETSEL, 0, -1);
    }
    ::SetForegroundWindow(main);
    ::SetFocus(g_edit);
    Log("READY %u", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(main)));

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (g_log) std::fclose(g_log);
    return 0;
}
