// pingwindow TITLE SECONDS OUTFILE: writes "watching" to OUTFILE.ready, then for SECONDS
// seconds sends WM_NULL to the top-level window of that title every 50 ms and waits for each
// answer up to 5 s, the time after which Windows calls a window not responding. Writes
// "answered LONGEST_MS" when every message was answered, "timeout AT_MS" at the first that was
// not (AT_MS: when it was sent, from the start), or "missing".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 4) return 2;
    const std::string out = __argv[3];
    if (FILE* ready = std::fopen((out + ".ready").c_str(), "w")) {
        std::fprintf(ready, "watching\n");
        std::fclose(ready);
    }
    const DWORD length = static_cast<DWORD>(std::atoi(__argv[2])) * 1000;
    std::string result = "missing";
    if (HWND window = ::FindWindowA(nullptr, __argv[1])) {
        const DWORD start = ::GetTickCount();
        DWORD longest = 0;
        result.clear();
        while (result.empty() && ::GetTickCount() - start < length) {
            const DWORD sent = ::GetTickCount();
            DWORD_PTR reply = 0;
            if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &reply)) {
                result = "timeout " + std::to_string(sent - start);
                break;
            }
            const DWORD took = ::GetTickCount() - sent;
            if (took > longest) longest = took;
            ::Sleep(50);
        }
        if (result.empty()) result = "answered " + std::to_string(longest);
    }
    if (FILE* file = std::fopen(out.c_str(), "w")) {
        std::fprintf(file, "%s\n", result.c_str());
        std::fclose(file);
    }
    return 0;
}
