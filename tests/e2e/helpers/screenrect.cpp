// Where something is on the screen, so that a scenario can click it for real.
//   screenrect window TITLE ID OUTFILE       the control with that ID in the window
//                                            (at any depth): "left top right bottom"
//                                            and, for a list, "itemheight topindex"
//   screenrect shown TITLE OUTFILE           the top-level window of that title, if shown
//   screenrect tab TITLE ID INDEX OUTFILE    that tab of the tab strip with that ID
//   screenrect droplist OUTFILE              the dropped list of a combo box
//   screenrect tray CLASS ICONID OUTFILE     the notification icon of the window of
//                                            that class
//   screenrect menu OUTFILE                  the pop-up menu that is shown
// Writes "none" when there is no such thing.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
    int id;
    HWND found;
};

BOOL CALLBACK FindById(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    if (::GetDlgCtrlID(window) == search->id && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Control(const char* title, int id) {
    HWND top = ::FindWindowA(nullptr, title);
    if (!top) return nullptr;
    Search search{id, nullptr};
    ::EnumChildWindows(top, &FindById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Text(const RECT& r) {
    char text[96];
    std::snprintf(text, sizeof(text), "%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string ScreenRect(HWND window) {
    RECT r;
    ::GetWindowRect(window, &r);
    return Text(r);
}

// TCM_GETITEMRECT into a buffer of the tab strip's own process.
std::string TabRect(HWND tabs, int index) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(tabs, &processId);
    HANDLE process =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return "none";
    void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    std::string result = "none";
    RECT r{};
    if (remote &&
        ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(remote)) &&
        ::ReadProcessMemory(process, remote, &r, sizeof(r), nullptr)) {
        ::MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
        result = Text(r);
    }
    if (remote) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return result;
}

std::string Answer(int argc, char** argv) {
    const std::string what = argv[1];
    if (what == "window" && argc >= 5) {
        HWND control = Control(argv[2], std::atoi(argv[3]));
        if (!control) return "none";
        std::string text = ScreenRect(control);
        char className[32] = {};
        ::GetClassNameA(control, className, sizeof(className));
        if (lstrcmpiA(className, "ComboBox") == 0) {
            text += " " + std::to_string(::SendMessageA(control, CB_GETITEMHEIGHT, 0, 0)) + " " +
                    std::to_string(::SendMessageA(control, CB_GETTOPINDEX, 0, 0));
        }
        return text;
    }
    if (what == "shown" && argc >= 4) {
        HWND top = ::FindWindowA(nullptr, argv[2]);
        return top && ::IsWindowVisible(top) ? ScreenRect(top) : "none";
    }
    if (what == "tab" && argc >= 6) {
        HWND tabs = Control(argv[2], std::atoi(argv[3]));
        return tabs ? TabRect(tabs, std::atoi(argv[4])) : "none";
    }
    if (what == "droplist") {
        HWND list = ::FindWindowA("ComboLBox", nullptr);
        if (!list || !::IsWindowVisible(list)) return "none";
        RECT r;
        ::GetClientRect(list, &r);
        ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return Text(r) + " " + std::to_string(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)) + " " +
               std::to_string(::SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    }
    if (what == "tray" && argc >= 5) {
        HWND owner = ::FindWindowA(argv[2], nullptr);
        if (!owner) owner = ::FindWindowExA(HWND_MESSAGE, nullptr, argv[2], nullptr);
        if (!owner) return "none";
        NOTIFYICONIDENTIFIER icon{};
        icon.cbSize = sizeof(icon);
        icon.hWnd = owner;
        icon.uID = static_cast<UINT>(std::atoi(argv[3]));
        RECT r{};
        if (SUCCEEDED(::Shell_NotifyIconGetRect(&icon, &r))) return Text(r);
        // Wine's taskbar cannot say (E_NOTIMPL); it lays the icons out from its
        // right end in square slots of its height, the first icon rightmost, and
        // the program's is the only icon on a scenario's desktop.
        HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
        if (!taskbar || !::IsWindowVisible(taskbar)) return "none";
        ::GetWindowRect(taskbar, &r);
        r.left = r.right - (r.bottom - r.top);
        return Text(r);
    }
    if (what == "menu") {
        HWND menu = ::FindWindowA("#32768", nullptr);
        return menu && ::IsWindowVisible(menu) ? ScreenRect(menu) : "none";
    }
    return "none";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const std::string answer = Answer(__argc, __argv);
    if (FILE* out = std::fopen(__argv[__argc - 1], "w")) {
        std::fprintf(out, "%s\n", answer.c_str());
        std::fclose(out);
    }
    return answer == "none" ? 1 : 0;
}
