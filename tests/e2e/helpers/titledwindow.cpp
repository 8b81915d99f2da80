// titledwindow CLASS TITLE LOGFILE: another program's visible top-level window of that
// class and title (a folder window named after the program, say). Writes "READY" to
// LOGFILE, then "MESSAGE <hex>" for each of the program's private messages (the WM_APP
// range) that reaches it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

FILE* g_log = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_APP && msg <= 0xBFFF) {
        std::fprintf(g_log, "MESSAGE %04X\n", msg);
        std::fflush(g_log);
        return 0;
    }
    if (msg == WM_DESTROY) ::PostQuitMessage(0);
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 4) return 2;
    g_log = std::fopen(__argv[3], "w");
    if (!g_log) return 1;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = __argv[1];
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(0, __argv[1], __argv[2], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                    40, 420, 300, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    std::fprintf(g_log, "READY\n");
    std::fflush(g_log);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    std::fclose(g_log);
    return 0;
}
