// formlayout TITLE OUTFILE: writes the DPI that programs of this desktop see and
// the client size of the top-level window of that title ("dpi N client W H"),
// then one line for each control that shows itself and lies outside its
// parent's client area ("outside CLASS ID left top right bottom of W H"), or
// "none" when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    FILE* out = std::fopen(__argv[2], "w");
    if (!out) return 1;
    HWND form = ::FindWindowA(nullptr, __argv[1]);
    if (!form) {
        std::fprintf(out, "none\n");
        std::fclose(out);
        return 0;
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    RECT client{};
    ::GetClientRect(form, &client);
    std::fprintf(out, "dpi %d client %ld %ld\n", dpi, client.right, client.bottom);
    std::vector<HWND> controls;
    ::EnumChildWindows(form, &Collect, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
        if (!(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) continue;
        HWND parent = ::GetParent(control);
        RECT area{};
        ::GetClientRect(parent, &area);
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        if (r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom) continue;
        char name[64] = {};
        ::GetClassNameA(control, name, sizeof(name));
        std::fprintf(out, "outside %s %d %ld %ld %ld %ld of %ld %ld\n", name,
                     ::GetDlgCtrlID(control), r.left, r.top, r.right, r.bottom, area.right,
                     area.bottom);
    }
    std::fclose(out);
    return 0;
}
