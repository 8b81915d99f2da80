// closewindow TITLE HOW OUTFILE: asks the top-level window of that title to
// close, waits until its process has ended, then writes the outcome to OUTFILE:
// "closed" or "running" (and, for a session end, the window's answer), or "missing".
// HOW is "close" (WM_CLOSE posted) or "endsession" (WM_QUERYENDSESSION sent, as
// Windows asks before a log-off).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 4) return 2;
    std::string result = "missing";
    if (HWND window = ::FindWindowA(nullptr, __argv[1])) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
        std::string answer;
        if (std::strcmp(__argv[2], "endsession") == 0) {
            DWORD_PTR reply = 0;
            const LRESULT sent = ::SendMessageTimeoutA(
                window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &reply);
            answer = sent ? " " + std::to_string(reply) : " timeout";
        } else {
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        }
        if (process) {
            result = ::WaitForSingleObject(process, 20000) == WAIT_OBJECT_0 ? "closed" : "running";
            ::CloseHandle(process);
        }
        result += answer;
    }
    if (FILE* out = std::fopen(__argv[3], "w")) {
        std::fprintf(out, "%s\n", result.c_str());
        std::fclose(out);
    }
    return 0;
}
