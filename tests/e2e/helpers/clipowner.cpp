// Clipboard owners and viewers that misbehave, for the tests of a hostile desktop. Each
// writes "ok" (or what it measured) into OUTFILE, its last argument, once it is in place.
// clipowner busy TEXT SECONDS OUTFILE: puts TEXT on the clipboard, then pumps no messages
//   for SECONDS (a program busy right after its copy), then pumps until closed.
// clipowner delayed SECONDS OUTFILE: announces a delayed-rendered CF_TEXT, then pumps no
//   messages for SECONDS, so a WM_RENDERFORMAT goes unanswered that long; then renders
//   "rendered late" on request.
// clipowner hungviewer WINDOWTITLE SECONDS OUTFILE: joins the clipboard viewer chain, waits
//   until the window of that title has joined after it, then pumps no messages for SECONDS.
// clipowner slowviewer MILLISECONDS OUTFILE: joins the viewer chain at its head and passes
//   each notification on to the next viewer only that long after it came.
// clipowner churn COUNT PREFIX OUTFILE: puts COUNT texts PREFIX0, PREFIX1, ... on the
//   clipboard back to back.
// clipowner selfnext WINDOWTITLE OUTFILE: joins the viewer chain, waits until the window of
//   that title has joined after it, then leaves the chain naming that window as its next.
// clipowner probe OUTFILE: times the clipboard calls of a reader, one line each.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* g_out = nullptr;
HWND g_next = nullptr;
DWORD g_delay = 0;

void Answer(const std::string& text) {
    if (FILE* out = std::fopen(g_out, "w")) {
        std::fprintf(out, "%s\n", text.c_str());
        std::fclose(out);
    }
}

LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RENDERFORMAT && wParam == CF_TEXT) {
        const char text[] = "rendered late";
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
        std::memcpy(::GlobalLock(block), text, sizeof text);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_TEXT, block);
        return 0;
    }
    if (msg == WM_DESTROYCLIPBOARD || msg == WM_RENDERALLFORMATS) return 0;
    if (msg == WM_DRAWCLIPBOARD) {
        ::Sleep(g_delay);
        if (g_next) ::SendMessageA(g_next, msg, wParam, lParam);
        return 0;
    }
    if (msg == WM_CHANGECBCHAIN) {
        if (reinterpret_cast<HWND>(wParam) == g_next)
            g_next = reinterpret_cast<HWND>(lParam);
        else if (g_next)
            ::SendMessageA(g_next, msg, wParam, lParam);
        return 0;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

HWND MakeWindow(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = instance;
    wc.lpszClassName = "TraceletClipOwner";
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, wc.lpszClassName, "Tracelet Clip Owner", WS_POPUP, 0, 0, 1, 1,
                             nullptr, nullptr, instance, nullptr);
}

bool Open(HWND owner) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::OpenClipboard(owner)) return true;
        ::Sleep(20);
    }
    return false;
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

// Pumps until the window of that title is the head of the viewer chain, at most 30 s.
HWND AwaitJoined(const char* title) {
    for (int i = 0; i < 1500; ++i) {
        PumpMessages();
        HWND main = ::FindWindowA(nullptr, title);
        if (main && ::GetClipboardViewer() == main) return main;
        ::Sleep(20);
    }
    return nullptr;
}

bool PutText(HWND owner, const std::string& text) {
    if (!Open(owner)) return false;
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    return true;
}

void PumpForever() {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
}

// Times one call in milliseconds.
template <typename Call>
DWORD Timed(Call call) {
    const DWORD start = ::GetTickCount();
    call();
    return ::GetTickCount() - start;
}

std::string Probe(HWND window, bool openFirst) {
    char line[512];
    UINT formats[64];
    UINT count = 0;
    std::string report;
    auto add = [&](const char* name, DWORD ms) {
        std::snprintf(line, sizeof line, "%s %lu\n", name, static_cast<unsigned long>(ms));
        report += line;
    };
    add("GetClipboardSequenceNumber", Timed([] { ::GetClipboardSequenceNumber(); }));
    if (openFirst) {
        add("OpenClipboard", Timed([&] { ::OpenClipboard(window); }));
        add("open:IsClipboardFormatAvailable",
            Timed([] { ::IsClipboardFormatAvailable(CF_TEXT); }));
        add("open:EnumClipboardFormats", Timed([] {
                for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f)) {
                }
            }));
        add("open:GetClipboardData", Timed([] { ::GetClipboardData(CF_TEXT); }));
        add("CloseClipboard", Timed([] { ::CloseClipboard(); }));
    }
    add("GetClipboardOwner", Timed([] { ::GetClipboardOwner(); }));
    {
        HWND open = ::GetOpenClipboardWindow();
        DWORD pid = 0;
        char name[64] = "";
        if (open) {
            ::GetWindowThreadProcessId(open, &pid);
            ::GetClassNameA(open, name, sizeof name);
        }
        std::snprintf(line, sizeof line, "open by %p %s pid %lu (mine %lu)\n",
                      static_cast<void*>(open), name, static_cast<unsigned long>(pid),
                      static_cast<unsigned long>(::GetCurrentProcessId()));
        report += line;
    }
    add("IsClipboardFormatAvailable", Timed([] { ::IsClipboardFormatAvailable(CF_TEXT); }));
    add("GetUpdatedClipboardFormats",
        Timed([&] { ::GetUpdatedClipboardFormats(formats, 64, &count); }));
    add("CountClipboardFormats", Timed([] { ::CountClipboardFormats(); }));
    bool opened = false;
    add("OpenClipboard", Timed([&] { opened = ::OpenClipboard(window) != FALSE; }));
    if (opened) {
        add("open:IsClipboardFormatAvailable",
            Timed([] { ::IsClipboardFormatAvailable(CF_TEXT); }));
        add("open:EnumClipboardFormats", Timed([] {
                for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f)) {
                }
            }));
        add("open:GetUpdatedClipboardFormats",
            Timed([&] { ::GetUpdatedClipboardFormats(formats, 64, &count); }));
        add("open:GetClipboardData", Timed([] { ::GetClipboardData(CF_TEXT); }));
        add("CloseClipboard", Timed([] { ::CloseClipboard(); }));
    }
    return report;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    g_out = __argv[__argc - 1];
    const std::string command = __argv[1];
    HWND window = MakeWindow(instance);
    if (command == "busy" && __argc == 5) {
        if (!PutText(window, __argv[2])) return Answer("failed"), 1;
        Answer("ok");
        ::Sleep(static_cast<DWORD>(std::atoi(__argv[3])) * 1000);
        PumpForever();
    } else if (command == "delayed" && __argc == 4) {
        if (!Open(window)) return Answer("failed"), 1;
        ::EmptyClipboard();
        ::SetClipboardData(CF_TEXT, nullptr);
        ::CloseClipboard();
        Answer("ok");
        ::Sleep(static_cast<DWORD>(std::atoi(__argv[2])) * 1000);
        PumpForever();
    } else if (command == "hungviewer" && __argc == 5) {
        ::SetClipboardViewer(window);
        if (!AwaitJoined(__argv[2])) return Answer("not joined"), 1;
        Answer("ok");
        ::Sleep(static_cast<DWORD>(std::atoi(__argv[3])) * 1000);
        PumpForever();
    } else if (command == "selfnext" && __argc == 4) {
        ::SetClipboardViewer(window);
        HWND main = AwaitJoined(__argv[2]);
        if (!main) return Answer("not joined"), 1;
        // Leaves as if the window behind it were the one ahead of it.
        ::ChangeClipboardChain(window, main);
        Answer("ok");
        PumpForever();
    } else if (command == "slowviewer" && __argc == 4) {
        g_delay = static_cast<DWORD>(std::atoi(__argv[2]));
        g_next = ::SetClipboardViewer(window);
        Answer("ok");
        PumpForever();
    } else if (command == "churn" && __argc == 5) {
        const int count = std::atoi(__argv[2]);
        for (int i = 0; i < count; ++i)
            if (!PutText(window, __argv[3] + std::to_string(i))) return Answer("failed"), 1;
        Answer("ok");
    } else if (command == "probe" && __argc == 3) {
        Answer(Probe(window, false));
    } else if (command == "probeopen" && __argc == 3) {
        Answer(Probe(window, true));
    } else {
        return 2;
    }
    return 0;
}
