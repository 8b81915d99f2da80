// topwindows OUTFILE: writes every top-level window of this desktop, topmost first (the
// Z order), one line each: "window HANDLE OWNER VISIBLE ENABLED EXSTYLE FOREGROUND CLASS
// |CAPTION", the owner 0 for none and EXSTYLE in hex; the windows of the program's own
// classes and message boxes are followed by their child windows, one line each:
// "child HANDLE FOCUSED LEFT TOP RIGHT BOTTOM CLASS |TEXT".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Listing {
    FILE* out;
    HWND foreground;
    HWND focus;
};

std::string TextOf(HWND window) {
    char text[512] = {};
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
    for (char* c = text; *c; ++c) {
        if (*c == '\r' || *c == '\n') *c = ' ';
    }
    return text;
}

std::string ClassOf(HWND window) {
    char name[128] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK WriteChild(HWND child, LPARAM context) {
    auto* listing = reinterpret_cast<Listing*>(context);
    RECT r{};
    ::GetWindowRect(child, &r);
    std::fprintf(listing->out, "child %lu %d %ld %ld %ld %ld %s |%s\n",
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(child)),
                 child == listing->focus ? 1 : 0, r.left, r.top, r.right, r.bottom,
                 ClassOf(child).c_str(), TextOf(child).c_str());
    return TRUE;
}

BOOL CALLBACK WriteWindow(HWND window, LPARAM context) {
    auto* listing = reinterpret_cast<Listing*>(context);
    const std::string name = ClassOf(window);
    HWND owner = ::GetWindow(window, GW_OWNER);
    std::fprintf(listing->out, "window %lu %lu %d %d %lx %d %s |%s\n",
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)),
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)),
                 ::IsWindowVisible(window) ? 1 : 0, ::IsWindowEnabled(window) ? 1 : 0,
                 static_cast<unsigned long>(::GetWindowLongA(window, GWL_EXSTYLE)),
                 window == listing->foreground ? 1 : 0, name.c_str(), TextOf(window).c_str());
    if (name == "#32770" || name.rfind("TMainMouseF", 0) == 0 || name == "TPreferenceF" ||
        name == "TAboutF") {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
        listing->focus = ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
        ::EnumChildWindows(window, &WriteChild, context);
    }
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    // Written beside the file and moved into place whole, so that a reader never sees a part.
    const std::string partial = std::string(__argv[1]) + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) return 1;
    Listing listing{out, ::GetForegroundWindow(), nullptr};
    ::EnumWindows(&WriteWindow, reinterpret_cast<LPARAM>(&listing));
    std::fprintf(out, "end\n");
    std::fclose(out);
    return ::MoveFileExA(partial.c_str(), __argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
