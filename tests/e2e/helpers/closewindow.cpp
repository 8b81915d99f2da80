// closewindow TITLE OUTFILE: asks the top-level window of that title to close,
// waits until its process has ended, then writes "closed" (or "missing") to OUTFILE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const char* result = "missing";
    if (HWND window = ::FindWindowA(nullptr, __argv[1])) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        if (process) {
            result = ::WaitForSingleObject(process, 20000) == WAIT_OBJECT_0 ? "closed" : "running";
            ::CloseHandle(process);
        }
    }
    if (FILE* out = std::fopen(__argv[2], "w")) {
        std::fprintf(out, "%s\n", result);
        std::fclose(out);
    }
    return 0;
}
